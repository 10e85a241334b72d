#pragma once
// A stand-in for the file reader helper: a shell script run in its place
// for as long as the object lives ("kill -SEGV $$" crashes, "exec sleep
// 30" falls silent).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class HelperScript {
 public:
  explicit HelperScript(const QByteArray &body);
  ~HelperScript();
  HelperScript(const HelperScript &) = delete;
  HelperScript &operator=(const HelperScript &) = delete;

 private:
  QTemporaryDir dir_;
  QString before_;
};
