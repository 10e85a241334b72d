// Test helper: opens a database as the program does and, for each number
// read from standard input, commits a row with it into table probe and
// answers "ok N"; for -1 it answers "outside N", how many descriptors of
// the database's files (the file, its journal, its shared memory) were
// closed by code other than the engine's since it started. Closing any
// descriptor of a file drops every lock the process holds on it. It stops
// only when it is killed.
#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/dbobj.h"

namespace {

std::string g_watched;  // the database's path, as the system names it
std::atomic<int> g_outside{0};

bool watched(int fd) {
  if (g_watched.empty()) return false;
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  return std::strncmp(target, g_watched.c_str(), g_watched.size()) == 0;
}

}  // namespace

// Every close of this process passes here, the engine's among them (its
// calls come from its own library).
extern "C" int close(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "close"));
  if (watched(fd)) {
    Dl_info info{};
    if (!::dladdr(__builtin_return_address(0), &info) || !info.dli_fname || !std::strstr(info.dli_fname, "sqlcipher"))
      ++g_outside;
  }
  return real(fd);
}

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  g_watched = QFileInfo(path).canonicalFilePath().toStdString();
  DBObj::Instance().DatabaseName(path);
  if (!DBObj::Instance().OpenDB()) return 1;
  std::printf("open\n");
  std::fflush(stdout);
  long long n = 0;
  while (std::scanf("%lld", &n) == 1) {
    if (n < 0) {
      std::printf("outside %d\n", g_outside.load());
    } else {
      if (db().Exec(QStringLiteral("INSERT INTO probe (n) VALUES (?)"), {n}) != 0) return 1;
      std::printf("ok %lld\n", n);
    }
    std::fflush(stdout);
  }
  for (;;) std::getchar();
}
