// Drives, child processes, waits and the one-copy lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/drives.h"
#include "platform/process.h"
#include "platform/singleinstance.h"

namespace {

TEST(Drives, NetworkLocationsAreKnownByShareNameOrFileSystem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString local = dir.path();
  struct Case {
    QString path;
    std::optional<std::int64_t> fsType;  // what statfs is made to report; none: the real answer
    int kind;
  } cases[] = {
      {"//server/share/w2014.mdb", std::nullopt, platform::DriveRemote},
      {"\\\\server\\share\\w2014.mdb", std::nullopt, platform::DriveRemote},
      {local, 0x6969, platform::DriveRemote},        // NFS
      {local, 0xFF534D42, platform::DriveRemote},    // CIFS
      {local, 0xFE534D42, platform::DriveRemote},    // SMB2
      {local, 0x517B, platform::DriveRemote},        // SMB
      {local, 0xEF53, platform::DriveFixed},         // ext4
      {local, 0x01021994, platform::DriveRamDisk},   // tmpfs
      {local, 0x12345678, platform::DriveFixed},     // unknown local file system
      {local + "/no/such/folder", std::nullopt, platform::DriveNoRoot},
  };
  for (const auto &c : cases) {
    platform::setFileSystemTypeProbe([&c](const QString &) { return c.fsType; });
    EXPECT_EQ(platform::driveInfo(c.path).kind, c.kind) << c.path.toStdString();
  }
  platform::setFileSystemTypeProbe({});
  const auto info = platform::driveInfo(local);
  EXPECT_GT(info.spaceTotal, 0);
  EXPECT_GE(info.spaceTotal, info.spaceFree);
  EXPECT_GE(info.spaceFree, info.spaceAvailable);
}

class ChildTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString script(const QString &name, const QByteArray &body) {
    const QString p = dir.filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return p;
  }
  bool appears(const QString &file, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (QFile::exists(file)) return true;
      platform::pause(20);
    }
    return QFile::exists(file);
  }
  QTemporaryDir dir;
};

TEST_F(ChildTest, TheWaitEndsWhenTheChildHasFinished) {
  const QString done = dir.filePath("done");
  const QString p = script("client.exe", "sleep 0.2; touch '" + done.toUtf8() + "'");
  EXPECT_EQ(platform::runChildAndWait(p, {}, 60000), platform::ChildResult::Finished);
  EXPECT_TRUE(QFile::exists(done)) << "the wait lasted until the child's last step";
  EXPECT_EQ(platform::runChildAndWait(dir.filePath("absent.exe"), {}, 60000), platform::ChildResult::Missing);
}

TEST_F(ChildTest, AChildStillRunningAtTheLimitIsLeftToFinish) {
  const QString late = dir.filePath("late");
  const QString p = script("slow.exe", "sleep 1; touch '" + late.toUtf8() + "'");
  EXPECT_EQ(platform::runChildAndWait(p, {}, 100), platform::ChildResult::TimedOut);
  EXPECT_FALSE(QFile::exists(late));
  EXPECT_TRUE(appears(late, 10000)) << "the child was not killed";
}

TEST(Processes, ARunningProgramIsFoundByItsExactNameInAnyCase) {
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_TRUE(platform::isProcessRunning(self));
  EXPECT_TRUE(platform::isProcessRunning(self.toUpper()));
  EXPECT_FALSE(platform::isProcessRunning(self + "x"));
  EXPECT_FALSE(platform::isProcessRunning(self.mid(1)));
}

TEST(Pause, EventsRunDuringTheWait) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  platform::pause(0);
  EXPECT_FALSE(ran) << "a wait of 0 returns at once";
  platform::pause(20);
  EXPECT_TRUE(ran);
}

TEST(InstanceLock, OnlyOneHolderAtATime) {
  QTemporaryDir dir;
  const QString lock = dir.filePath("program.lock");
  {
    const mode_t mask = ::umask(0);  // the widest the system would give
    platform::InstanceLock first(lock);
    ::umask(mask);
    EXPECT_EQ(first.state(), platform::InstanceLock::State::Acquired);
    EXPECT_EQ(QFileInfo(lock).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                 QFile::WriteOther),
              QFile::Permissions()) << "the lock file is its owner's only";
    platform::InstanceLock second(lock);
    EXPECT_EQ(second.state(), platform::InstanceLock::State::HeldByAnother);
  }
  platform::InstanceLock again(lock);
  EXPECT_EQ(again.state(), platform::InstanceLock::State::Acquired);
  platform::InstanceLock nowhere(dir.filePath("no/such/folder/program.lock"));
  EXPECT_EQ(nowhere.state(), platform::InstanceLock::State::Unavailable);
}

}  // namespace
