// Every test program runs under this guard of the C library's file calls:
// the calls that write, truncate, rename, link, remove a file or change
// its mode (open, openat, creat and fopen with a mode that writes, their
// 64-bit and fortified forms and the library's own names __open, __open64
// and _IO_fopen, truncate, rename, renameat, renameat2, link, linkat,
// unlink, unlinkat, remove, chmod, fchmod, fchmodat), and dup2, dup3,
// __dup2, close and __close, which could put another file under a
// database's descriptor, are defined
// here, ahead of the C library's, so that Qt, the standard library, the
// engine, the workbook writer, the system's libraries and the program reach
// them as they reach the library's own. Every call is judged, whoever makes
// it, by what it changes; a call fails the running test, naming the call,
// the path and its caller, when it changes
// - a file of a database this process has open or one of its journal files
//   (known by the file itself, through any link, second name, descriptor's
//   name or the process's folders in /proc), and the engine did not make
//   the call; a part file named like the output road's put in its place
//   among them; or a descriptor of one made to stand for another file, or
//   the engine's own descriptor closed by another caller (its number is the
//   next open's) or handed to another file's open;
// - any file outside the test's scratch folders (the system's folder for
//   temporary files, where every test makes its own), its links followed,
//   but the output road's part files;
// - a file's mode so that others may read it.
// A link or a rename is judged at both of its names. Reads pass at the
// cost of a look at the flags.
#include "filewriteguard.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sqldatabase.h"

namespace {

std::atomic<bool> armed{false};
thread_local int inside = 0;  // a call made by the guard itself passes
thread_local int damaging = 0;  // DamagingOnPurpose scopes of the thread
thread_local std::vector<std::string> keptFolders;  // WritingKeptFiles scopes of the thread

std::mutex &foldersLock() {
  static std::mutex m;
  return m;
}
std::vector<std::string> &forbidden() {
  static std::vector<std::string> folders;
  return folders;
}

std::string scratchRoot() {
  const char *tmp = std::getenv("TMPDIR");
  std::string root = tmp && *tmp ? tmp : "/tmp";
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool under(const std::string &path, const std::string &folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The path made absolute (against the folder of dirfd where it is
// relative) and read as the kernel reads it: each folder's link followed
// before a ".." after it steps back ("link/.." is the folder above the
// link's target, not the folder the link is in); the last name is left as
// it is (the caller follows it or not). From a name that does not exist
// on, the rest is taken as written: the call itself fails there.
std::string absolute(int dirfd, const char *path) {
  std::string full;
  if (path[0] != '/') {
    char base[4096];
    ssize_t n = -1;
    if (dirfd == AT_FDCWD) {
      if (getcwd(base, sizeof base)) n = ssize_t(std::strlen(base));
    } else {
      n = readlink(("/proc/self/fd/" + std::to_string(dirfd)).c_str(), base, sizeof base - 1);
    }
    if (n > 0) full.assign(base, size_t(n));
    full += '/';
  }
  full += path;
  const auto split = [](const std::string &text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size()) {
      const size_t next = std::min(text.find('/', at), text.size());
      if (next > at) out.push_back(text.substr(at, next - at));
      at = next + 1;
    }
    return out;
  };
  const auto joined = [](const std::vector<std::string> &parts) {
    std::string out;
    for (const std::string &p : parts) out += '/' + p;
    return out.empty() ? std::string("/") : out;
  };
  std::vector<std::string> todo = split(full);
  std::reverse(todo.begin(), todo.end());  // the next name at the back
  std::vector<std::string> parts;
  bool onDisk = true;
  int links = 0;
  while (!todo.empty()) {
    const std::string part = todo.back();
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
    const bool last = std::all_of(todo.begin(), todo.end(), [](const std::string &p) { return p == "."; });
    if (last || !onDisk) continue;
    char target[PATH_MAX];
    const ssize_t n = readlink(joined(parts).c_str(), target, sizeof target - 1);
    if (n < 0) {
      struct stat st {};
      onDisk = ::lstat(joined(parts).c_str(), &st) == 0;
      continue;
    }
    // The kernel gives up after 40 links; so does the call.
    if (++links > 40) {
      onDisk = false;
      continue;
    }
    parts.pop_back();
    const std::string to(target, size_t(n));
    if (to[0] == '/') parts.clear();
    std::vector<std::string> more = split(to);
    todo.insert(todo.end(), more.rbegin(), more.rend());
  }
  return joined(parts);
}

std::string baseName(const std::string &path) { return path.substr(path.rfind('/') + 1); }

// The output road writes "dir/.name.XXXXXX" and renames it to "dir/name".
bool isPart(const std::string &path) {
  const std::string name = baseName(path);
  return name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.';
}

// A database this process has open, or one of its journal files: by the
// file a name reaches (the engine's list, by device and inode), or by its
// name for a journal not made yet.
bool isEngineFile(const std::string &path) {
  if (sql::Database::holdsFile(path.c_str())) return true;
  std::string file = path;
  for (const char *suffix : {"-wal", "-shm", "-journal"}) {
    const size_t n = std::strlen(suffix);
    if (file.size() > n && file.compare(file.size() - n, n, suffix) == 0) {
      file.resize(file.size() - n);
      return sql::Database::holdsFile(file.c_str());
    }
  }
  return false;
}

// The name a path reaches: a descriptor's name (/proc/self/fd/N) read,
// the links of its folders followed, and of the file itself too unless
// the call acts on the name (unlink, rename, link).
std::string reached(const std::string &full, bool followFile) {
  char real[PATH_MAX];
  if (followFile && ::realpath(full.c_str(), real)) return real;
  const size_t slash = full.rfind('/');
  if (slash == 0 || slash == std::string::npos) return full;
  if (!::realpath(full.substr(0, slash).c_str(), real)) return full;
  return std::string(real) + full.substr(slash);
}

bool moduleOf(const void *address, Dl_info *info) { return dladdr(address, info) != 0 && info->dli_fname; }

bool isEngine(const void *caller) {
  Dl_info info{};
  return moduleOf(caller, &info) && std::strstr(info.dli_fname, "libsqlcipher") != nullptr;
}

// The libraries a call passes through on its way from its caller.
bool isPassage(const char *module) {
  for (const char *lib : {"libc.so", "libstdc++", "libQt6", "libgcc_s", "ld-linux"})
    if (std::strstr(module, lib)) return true;
  return false;
}

// The name of the function of the test program at offset, from the
// program's own table of symbols (its functions are not exported): read
// only when a failure is told.
std::string functionAt(size_t offset) {
  FILE *f = std::fopen("/proc/self/exe", "rb");
  if (!f) return {};
  std::string found;
  std::vector<char> data;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    data.resize(size_t(std::ftell(f)));
    std::rewind(f);
    if (std::fread(data.data(), 1, data.size(), f) != data.size()) data.clear();
  }
  std::fclose(f);
  if (data.size() < sizeof(Elf64_Ehdr)) return {};
  const auto *head = reinterpret_cast<const Elf64_Ehdr *>(data.data());
  if (head->e_shoff + size_t(head->e_shnum) * sizeof(Elf64_Shdr) > data.size()) return {};
  const auto *sections = reinterpret_cast<const Elf64_Shdr *>(data.data() + head->e_shoff);
  for (int i = 0; i < head->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_SYMTAB || sections[i].sh_link >= head->e_shnum) continue;
    const Elf64_Shdr &names = sections[sections[i].sh_link];
    const auto *symbols = reinterpret_cast<const Elf64_Sym *>(data.data() + sections[i].sh_offset);
    const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; ++k) {
      const Elf64_Sym &sym = symbols[k];
      if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || offset < sym.st_value || offset >= sym.st_value + sym.st_size)
        continue;
      found = data.data() + names.sh_offset + sym.st_name;
      break;
    }
  }
  return found;
}

std::string plainName(const char *mangled) {
  int status = 0;
  char *plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return out;
}

// The first frame that is neither the guard nor a library the call passes
// through: the program's or a test's own code, or another library (the
// engine, the workbook writer, fonts, the display), named in the failure.
struct Caller {
  std::string name;
  bool system = false;
};

Caller callerOf(const void *caller) {
  void *frames[48];
  const int n = backtrace(frames, 48);
  Dl_info self{};
  moduleOf(reinterpret_cast<void *>(&moduleOf), &self);
  // The frames from the one the intercepted call returns to.
  int i = 0;
  while (i < n && frames[i] != caller) ++i;
  if (i == n) i = 0;
  for (; i < n; ++i) {
    Dl_info info{};
    if (!moduleOf(frames[i], &info) || isPassage(info.dli_fname)) continue;
    Caller c;
    c.system = info.dli_fbase != self.dli_fbase;
    const size_t offset = size_t(static_cast<const char *>(frames[i]) - static_cast<const char *>(info.dli_fbase));
    const std::string own = c.system || info.dli_sname ? std::string() : functionAt(offset - 1);
    if (info.dli_sname) c.name = plainName(info.dli_sname);
    else if (!own.empty()) c.name = plainName(own.c_str());
    char at[32];
    std::snprintf(at, sizeof at, "+%#zx", offset);
    c.name += (c.name.empty() ? "" : " at ") + std::string(info.dli_fname) + at;
    return c;
  }
  return {"(unknown)", false};
}

bool startsWith(const std::string &path, const char *prefix) { return path.compare(0, std::strlen(prefix), prefix) == 0; }

const char *const kHeld = "a file of a database this process has open";

// What is wrong with a change of the file, or nothing.
const char *faultOf(const std::string &given, const void *caller, bool followFile) {
  const auto held = [caller] { return isEngine(caller) || damaging > 0 ? nullptr : kHeld; };
  // A name in /dev or /proc that is a link (a descriptor's name,
  // /proc/self/fd/N or /dev/fd/N; the process's folders, /proc/self/cwd and
  // /proc/self/root) is the file it reaches, judged as that file; one that
  // reaches no file elsewhere (a terminal, a pipe, the process's own
  // settings) passes.
  std::string name = given;
  if (startsWith(given, "/dev/") || startsWith(given, "/proc/")) {
    char named[PATH_MAX];
    name = followFile && ::realpath(given.c_str(), named) ? std::string(named) : reached(given, false);
    if (startsWith(name, "/dev/") || startsWith(name, "/proc/")) return nullptr;
  }
  if (isEngineFile(name)) return held();
  const std::string full = name != given ? name : reached(given, followFile);
  if (full != name && isEngineFile(full)) return held();
  if (startsWith(full, "/dev/")) return nullptr;
  const std::string root = reached(scratchRoot(), true);
  // The folder itself: an unnamed file made in it, named by linkat.
  bool outside = full != root && !under(full, root);
  {
    const std::lock_guard lock(foldersLock());
    for (const std::string &f : forbidden())
      if (under(full, f) || under(full, reached(f, true))) outside = true;
  }
  for (const std::string &f : keptFolders)
    if (under(full, f) || under(full, reached(f, true))) outside = false;
  return outside && !isPart(full) ? "a file outside the test's scratch folder" : nullptr;
}

// The font library's cache of a font folder, changed by the library: it
// rebuilds one that a font installed meanwhile left stale, wherever the
// machine keeps it, and locks each cache it reads by opening it to write.
// The file is the library's, not the program's (the tests give the library
// a cache folder of their own, where it writes what it rebuilds).
bool fontCache(const std::string &path, const void *caller) {
  const std::string name = baseName(path);
  return (name.find(".cache-") != std::string::npos || name == "CACHEDIR.TAG") &&
         callerOf(caller).name.find("libfontconfig.so") != std::string::npos;
}

void fail(const char *call, const std::string &full, const std::string &other, const char *fault,
          const void *caller) {
  const Caller c = callerOf(caller);
  ADD_FAILURE() << call << " changed " << full << (other.empty() ? "" : " " + other) << " (" << fault
                << "), called from " << c.name;
}

// A change of one file (to empty), or a new name for one (a move, a link):
// either name may be at fault.
void check(const char *call, int dirfd, const char *path, const void *caller, int toDirfd = AT_FDCWD,
           const char *to = nullptr) {
  if (!armed.load(std::memory_order_relaxed) || inside > 0 || !path || !*path) return;
  ++inside;
  const std::string full = absolute(dirfd, path);
  const bool naming = to != nullptr || std::strcmp(call, "unlink") == 0 || std::strcmp(call, "unlinkat") == 0 ||
                      std::strcmp(call, "remove") == 0;
  const char *fault = faultOf(full, caller, !naming);
  std::string target;
  if (to && *to) {
    target = absolute(toDirfd, to);
    // The output road puts its part file in its place under its name.
    const std::string name = baseName(target);
    const bool placed = isPart(full) && baseName(full).compare(1, name.size() + 1, name + ".") == 0;
    // Never in the place of a database's file, whatever the part is named.
    const char *const atTarget = fault ? nullptr : faultOf(target, caller, false);
    if (atTarget && (!placed || atTarget == kHeld)) fault = atTarget;
  }
  if (fault && fault != kHeld && fontCache(full, caller) && (target.empty() || fontCache(target, caller)))
    fault = nullptr;
  if (fault == nullptr) {
  } else if (!target.empty() && faultOf(full, caller, !naming) == nullptr) {
    // The new name is at fault.
    fail(call, target, "from " + full, fault, caller);
  } else {
    fail(call, full, target.empty() ? std::string() : "to " + target, fault, caller);
  }
  --inside;
}

// A descriptor made to stand for another file (dup2, dup3): where it was a
// database's, the engine's reads and writes go to that other file.
void checkDescriptor(const char *call, int oldfd, int fd, const void *caller) {
  if (!armed.load(std::memory_order_relaxed) || inside > 0 || fd < 0 || oldfd == fd) return;
  ++inside;
  char named[PATH_MAX];
  if (::realpath(("/proc/self/fd/" + std::to_string(fd)).c_str(), named) && isEngineFile(named) &&
      !isEngine(caller) && damaging == 0)
    fail(call, named, "(its descriptor " + std::to_string(fd) + ")", kHeld, caller);
  --inside;
}

// The descriptors the engine opened and has not closed. Another caller's
// close of one frees its number, which the next open takes: the engine's
// reads and writes then go to that file. So a close of one but the
// engine's fails, and so does an open by anybody else that is handed one.
std::mutex &descriptorsLock() {
  static std::mutex m;
  return m;
}
std::vector<bool> &engineDescriptors() {
  static std::vector<bool> held;
  return held;
}

bool engineHolds(int fd) {
  const std::lock_guard lock(descriptorsLock());
  const auto &held = engineDescriptors();
  return fd >= 0 && size_t(fd) < held.size() && held[size_t(fd)];
}

void markEngine(int fd, bool holds) {
  const std::lock_guard lock(descriptorsLock());
  auto &held = engineDescriptors();
  if (size_t(fd) >= held.size()) held.resize(size_t(fd) + 1);
  held[size_t(fd)] = holds;
}

std::string descriptorName(int fd) {
  char named[PATH_MAX];
  return ::realpath(("/proc/self/fd/" + std::to_string(fd)).c_str(), named) ? std::string(named)
                                                                            : "descriptor " + std::to_string(fd);
}

int opened(const char *call, int fd, const void *caller) {
  if (fd < 0 || inside > 0) return fd;
  ++inside;
  if (isEngine(caller)) markEngine(fd, true);
  else if (armed.load(std::memory_order_relaxed) && damaging == 0 && engineHolds(fd))
    fail(call, descriptorName(fd), "(the engine's descriptor " + std::to_string(fd) + ", which it still holds, given to another file)",
         kHeld, caller);
  --inside;
  return fd;
}

FILE *opened(const char *call, FILE *f, const void *caller) {
  if (f) opened(call, fileno(f), caller);
  return f;
}

void closing(const char *call, int fd, const void *caller) {
  if (fd < 0 || inside > 0 || !engineHolds(fd)) return;
  ++inside;
  if (isEngine(caller)) markEngine(fd, false);
  else if (armed.load(std::memory_order_relaxed) && damaging == 0)
    fail(call, descriptorName(fd), "(the engine's descriptor " + std::to_string(fd) + ", whose number the next open takes)",
         kHeld, caller);
  --inside;
}

// A file's mode changed: a change outside the scratch folder fails as a
// change; a mode that lets others read a file of an open database (by the
// file, whatever its name) or an output's part file fails wherever it is.
void checkMode(const char *call, int dirfd, const char *path, mode_t mode, const void *caller) {
  if (!armed.load(std::memory_order_relaxed) || inside > 0 || !path || !*path) return;
  ++inside;
  const std::string full = absolute(dirfd, path);
  const char *fault = faultOf(full, caller, true);
  // The engine's files are narrowed to their owner by the program itself.
  if (fault && std::strcmp(fault, "a file outside the test's scratch folder") != 0) fault = nullptr;
  char named[PATH_MAX];
  if (!fault && (mode & (S_IRGRP | S_IROTH)) != 0 && damaging == 0 && ::realpath(full.c_str(), named) &&
      (isEngineFile(named) || isPart(named)))
    fault = "its mode lets others read a database's or an output's file";
  if (fault) fail(call, full, {}, fault, caller);
  --inside;
}

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

bool writes(const char *mode) { return mode && (std::strpbrk(mode, "wa+") != nullptr); }

template <typename F>
F next(const char *name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

class Arming : public ::testing::Environment {
 public:
  void SetUp() override { armed = true; }
  void TearDown() override { armed = false; }
};

[[maybe_unused]] const auto *const kArmed = ::testing::AddGlobalTestEnvironment(new Arming);

}  // namespace

namespace filewriteguard {

OutsideScratch::OutsideScratch(const std::string &folder) : folder_(absolute(AT_FDCWD, folder.c_str())) {
  const std::lock_guard lock(foldersLock());
  forbidden().push_back(folder_);
}

DamagingOnPurpose::DamagingOnPurpose() { ++damaging; }
DamagingOnPurpose::~DamagingOnPurpose() { --damaging; }

WritingKeptFiles::WritingKeptFiles(const std::string &folder) { keptFolders.push_back(absolute(AT_FDCWD, folder.c_str())); }
WritingKeptFiles::~WritingKeptFiles() { keptFolders.pop_back(); }

OutsideScratch::~OutsideScratch() {
  const std::lock_guard lock(foldersLock());
  auto &f = forbidden();
  for (auto it = f.begin(); it != f.end(); ++it)
    if (*it == folder_) {
      f.erase(it);
      break;
    }
}

}  // namespace filewriteguard

#define VT_CALLER __builtin_return_address(0)

extern "C" {

int open(const char *path, int flags, ...) {
  static const auto real = next<int (*)(const char *, int, ...)>("open");
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags)) check("open", AT_FDCWD, path, VT_CALLER);
  return opened("open", real(path, flags, mode), VT_CALLER);
}

int open64(const char *path, int flags, ...) {
  static const auto real = next<int (*)(const char *, int, ...)>("open64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags)) check("open64", AT_FDCWD, path, VT_CALLER);
  return opened("open64", real(path, flags, mode), VT_CALLER);
}

// The library's own names of open, which a caller may reach directly.
int __open(const char *path, int flags, ...) {
  static const auto real = next<int (*)(const char *, int, ...)>("__open");
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags)) check("__open", AT_FDCWD, path, VT_CALLER);
  return opened("__open", real(path, flags, mode), VT_CALLER);
}

int __open64(const char *path, int flags, ...) {
  static const auto real = next<int (*)(const char *, int, ...)>("__open64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags)) check("__open64", AT_FDCWD, path, VT_CALLER);
  return opened("__open64", real(path, flags, mode), VT_CALLER);
}

int openat(int dirfd, const char *path, int flags, ...) {
  static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags)) check("openat", dirfd, path, VT_CALLER);
  return opened("openat", real(dirfd, path, flags, mode), VT_CALLER);
}

int openat64(int dirfd, const char *path, int flags, ...) {
  static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags)) check("openat64", dirfd, path, VT_CALLER);
  return opened("openat64", real(dirfd, path, flags, mode), VT_CALLER);
}

int __open_2(const char *path, int flags) {
  static const auto real = next<int (*)(const char *, int)>("__open_2");
  if (writes(flags)) check("open", AT_FDCWD, path, VT_CALLER);
  return opened("open", real(path, flags), VT_CALLER);
}

int __open64_2(const char *path, int flags) {
  static const auto real = next<int (*)(const char *, int)>("__open64_2");
  if (writes(flags)) check("open64", AT_FDCWD, path, VT_CALLER);
  return opened("open64", real(path, flags), VT_CALLER);
}

int __openat_2(int dirfd, const char *path, int flags) {
  static const auto real = next<int (*)(int, const char *, int)>("__openat_2");
  if (writes(flags)) check("openat", dirfd, path, VT_CALLER);
  return opened("openat", real(dirfd, path, flags), VT_CALLER);
}

int __openat64_2(int dirfd, const char *path, int flags) {
  static const auto real = next<int (*)(int, const char *, int)>("__openat64_2");
  if (writes(flags)) check("openat64", dirfd, path, VT_CALLER);
  return opened("openat64", real(dirfd, path, flags), VT_CALLER);
}

int creat(const char *path, mode_t mode) {
  static const auto real = next<int (*)(const char *, mode_t)>("creat");
  check("creat", AT_FDCWD, path, VT_CALLER);
  return opened("creat", real(path, mode), VT_CALLER);
}

int creat64(const char *path, mode_t mode) {
  static const auto real = next<int (*)(const char *, mode_t)>("creat64");
  check("creat64", AT_FDCWD, path, VT_CALLER);
  return opened("creat64", real(path, mode), VT_CALLER);
}

FILE *fopen(const char *path, const char *mode) {
  static const auto real = next<FILE *(*)(const char *, const char *)>("fopen");
  if (writes(mode)) check("fopen", AT_FDCWD, path, VT_CALLER);
  return opened("fopen", real(path, mode), VT_CALLER);
}

FILE *fopen64(const char *path, const char *mode) {
  static const auto real = next<FILE *(*)(const char *, const char *)>("fopen64");
  if (writes(mode)) check("fopen64", AT_FDCWD, path, VT_CALLER);
  return opened("fopen64", real(path, mode), VT_CALLER);
}

// The library's old name of fopen.
FILE *_IO_fopen(const char *path, const char *mode) {
  static const auto real = next<FILE *(*)(const char *, const char *)>("_IO_fopen");
  if (writes(mode)) check("_IO_fopen", AT_FDCWD, path, VT_CALLER);
  return opened("_IO_fopen", real(path, mode), VT_CALLER);
}

FILE *freopen(const char *path, const char *mode, FILE *stream) {
  static const auto real = next<FILE *(*)(const char *, const char *, FILE *)>("freopen");
  if (writes(mode)) check("freopen", AT_FDCWD, path, VT_CALLER);
  return opened("freopen", real(path, mode, stream), VT_CALLER);
}

FILE *freopen64(const char *path, const char *mode, FILE *stream) {
  static const auto real = next<FILE *(*)(const char *, const char *, FILE *)>("freopen64");
  if (writes(mode)) check("freopen64", AT_FDCWD, path, VT_CALLER);
  return opened("freopen64", real(path, mode, stream), VT_CALLER);
}

int truncate(const char *path, off_t length) {
  static const auto real = next<int (*)(const char *, off_t)>("truncate");
  check("truncate", AT_FDCWD, path, VT_CALLER);
  return real(path, length);
}

int truncate64(const char *path, off64_t length) {
  static const auto real = next<int (*)(const char *, off64_t)>("truncate64");
  check("truncate64", AT_FDCWD, path, VT_CALLER);
  return real(path, length);
}

int rename(const char *from, const char *to) {
  static const auto real = next<int (*)(const char *, const char *)>("rename");
  check("rename", AT_FDCWD, from, VT_CALLER, AT_FDCWD, to);
  return real(from, to);
}

int renameat(int fromfd, const char *from, int tofd, const char *to) {
  static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
  check("renameat", fromfd, from, VT_CALLER, tofd, to);
  return real(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char *from, int tofd, const char *to, unsigned int flags) {
  static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
  check("renameat2", fromfd, from, VT_CALLER, tofd, to);
  return real(fromfd, from, tofd, to, flags);
}

// A new name for a file: the file the name is made for is written (an
// unnamed file given its name, as Qt's copies and saves do), and the file
// it names can be written through it.
int link(const char *from, const char *to) {
  static const auto real = next<int (*)(const char *, const char *)>("link");
  check("link", AT_FDCWD, from, VT_CALLER, AT_FDCWD, to);
  return real(from, to);
}

int linkat(int fromfd, const char *from, int tofd, const char *to, int flags) {
  static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
  // An unnamed file (AT_EMPTY_PATH, or its descriptor's name) is nobody's
  // file yet: its new name alone is judged.
  if ((flags & AT_EMPTY_PATH) || *from == 0) check("linkat", tofd, to, VT_CALLER);
  else check("linkat", fromfd, from, VT_CALLER, tofd, to);
  return real(fromfd, from, tofd, to, flags);
}

int chmod(const char *path, mode_t mode) {
  static const auto real = next<int (*)(const char *, mode_t)>("chmod");
  checkMode("chmod", AT_FDCWD, path, mode, VT_CALLER);
  return real(path, mode);
}

int fchmodat(int dirfd, const char *path, mode_t mode, int flags) {
  static const auto real = next<int (*)(int, const char *, mode_t, int)>("fchmodat");
  checkMode("fchmodat", dirfd, path, mode, VT_CALLER);
  return real(dirfd, path, mode, flags);
}

int fchmod(int fd, mode_t mode) {
  static const auto real = next<int (*)(int, mode_t)>("fchmod");
  checkMode("fchmod", AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), mode, VT_CALLER);
  return real(fd, mode);
}

int dup2(int oldfd, int fd) {
  static const auto real = next<int (*)(int, int)>("dup2");
  checkDescriptor("dup2", oldfd, fd, VT_CALLER);
  return real(oldfd, fd);
}

int __dup2(int oldfd, int fd) {
  static const auto real = next<int (*)(int, int)>("__dup2");
  checkDescriptor("__dup2", oldfd, fd, VT_CALLER);
  return real(oldfd, fd);
}

int dup3(int oldfd, int fd, int flags) {
  static const auto real = next<int (*)(int, int, int)>("dup3");
  checkDescriptor("dup3", oldfd, fd, VT_CALLER);
  return real(oldfd, fd, flags);
}

// A descriptor given up: another caller's close of the engine's frees its
// number for the next open.
int close(int fd) {
  static const auto real = next<int (*)(int)>("close");
  closing("close", fd, VT_CALLER);
  return real(fd);
}

int __close(int fd) {
  static const auto real = next<int (*)(int)>("__close");
  closing("__close", fd, VT_CALLER);
  return real(fd);
}

int unlink(const char *path) {
  static const auto real = next<int (*)(const char *)>("unlink");
  check("unlink", AT_FDCWD, path, VT_CALLER);
  return real(path);
}

int unlinkat(int dirfd, const char *path, int flags) {
  static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
  check("unlinkat", dirfd, path, VT_CALLER);
  return real(dirfd, path, flags);
}

int remove(const char *path) {
  static const auto real = next<int (*)(const char *)>("remove");
  check("remove", AT_FDCWD, path, VT_CALLER);
  return real(path);
}

}  // extern "C"
