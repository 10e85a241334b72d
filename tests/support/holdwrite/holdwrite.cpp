// Test helper, loaded into a tool by LD_PRELOAD: the first write into a file
// whose name starts with VANTREL_HOLD_WRITE_INTO (a hidden part file's
// start, ".w2.txt.") is written, "held" is told on the standard error, and
// the process then waits until it is killed: a run caught half-way through
// its output, at a moment the test chooses rather than one it races for.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool writesInto(int fd, const char *start) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  const char *name = std::strrchr(target, '/');
  return name && std::strncmp(name + 1, start, std::strlen(start)) == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size) {
  using Write = ssize_t (*)(int, const void *, size_t);
  static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
  static bool held = false;
  const char *start = std::getenv("VANTREL_HOLD_WRITE_INTO");
  if (held || !start || !*start || fd == STDERR_FILENO || !writesInto(fd, start)) return real(fd, data, size);
  held = true;
  const ssize_t n = real(fd, data, size);
  static const char kHeld[] = "held\n";
  (void)!real(STDERR_FILENO, kHeld, sizeof kHeld - 1);
  for (;;) ::pause();
  return n;
}
