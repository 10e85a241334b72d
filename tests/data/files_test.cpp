#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "data/files.h"
#include "data/richconst_errorlog.h"
#include "programfolder_fixture.h"

struct FilesTestAccess {
  static void setBlockSize(files &f, short size) { f.blockSize_ = size; }
  static qint64 bytesLeft(const files &f) { return f.bytesLeft_; }
};

namespace {

class FilesTest : public ProgramFolderTest {
 protected:
  QString path(const QString &name) const { return folder() + name; }
  void write(const QString &name, const QByteArray &bytes) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray read(const QString &name) {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // The messages of error.log, in order.
  QStringList logged() {
    QStringList out;
    const QString text = QString::fromUtf8(read("error.log"));
    if (text == "<missing>") return out;
    for (const QString &line : text.split("\r\n", Qt::SkipEmptyParts)) out << line.section('\t', 2);
    return out;
  }
  // A files object holding the named file of the program folder.
  void adopt(files &f, const QString &name) {
    if (!QFile::exists(path(name))) write(name, "");
    f.Name(path(name));
  }
};

TEST_F(FilesTest, ErrorLogLineHasDateTimeAndMessage) {
  EXPECT_TRUE(richconst::WriteErrorLog(true, "not written"));
  EXPECT_FALSE(QFile::exists(path("error.log")));
  EXPECT_FALSE(richconst::WriteErrorLog(false, "first"));
  EXPECT_FALSE(richconst::WriteErrorLog(false, "second"));
  const QString text = QString::fromUtf8(read("error.log"));
  const QRegularExpression line(R"(^\d\d-\d\d-\d{4}\t\d\d:\d\d:\d\d\tfirst\r\n\d\d-\d\d-\d{4}\t\d\d:\d\d:\d\d\tsecond\r\n$)");
  EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
}

TEST_F(FilesTest, OpenRefusesWrongModeAndAccessWithALogLine) {
  const struct {
    short mode, access;
    const char *message;
  } cases[] = {
      {0, 0, "FilesObject.FileOpen: ReadOnly Access Specified for Append Mode!"},
      {0, 2, "FilesObject.FileOpen: ReadWrite Access Specified for Append Mode!"},
      {0, -1, "FilesObject.FileOpen: Access Method not set!"},
      {1, 7, "FilesObject.FileOpen: Access Method not set!"},
      {2, 1, "FilesObject.FileOpen: Write Access Specified for Input Mode!"},
      {2, 2, "FilesObject.FileOpen: Read Write Access Specified for Input Mode!"},
      {3, 0, "FilesObject.FileOpen: Read Access Specified for Output Mode!"},
      {3, 2, "FilesObject.FileOpen: Read Write Access Specified for Output Mode!"},
      {-1, 1, "FilesObject.FileOpen: Mode not set!"},
      {9, 1, "FilesObject.FileOpen: Mode not set!"},
  };
  QStringList expected;
  for (const auto &c : cases) {
    files f;
    adopt(f, "data.txt");
    f.Mode(c.mode);
    f.Access(c.access);
    EXPECT_EQ(f.FileOpen(), -1) << c.message;
    EXPECT_FALSE(f.IsOpen());
    expected << c.message;
  }
  files unnamed;
  unnamed.Mode(files::ModeOutput);
  unnamed.Access(files::AccessWrite);
  EXPECT_EQ(unnamed.FileOpen(), 0);
  expected << "FilesObject.FileOpen: FileName Not Initialized!";
  EXPECT_EQ(logged(), expected);
}

TEST_F(FilesTest, OpenModesReadAndWriteAsNamed) {
  write("data.txt", "0123456789");
  files f;
  f.Name(path("data.txt"));
  EXPECT_EQ(f.Title(), "data.txt");
  EXPECT_EQ(f.Path() + "/", folder());

  f.Mode(files::ModeBinary);
  f.Access(files::AccessWrite);
  const short n = f.FileOpen();
  EXPECT_GT(n, 0);
  f.Device()->write("ab");
  f.FileClose();
  EXPECT_EQ(read("data.txt"), "ab23456789");  // binary writing keeps the rest

  f.Mode(files::ModeAppend);
  EXPECT_GT(f.FileOpen(), 0);
  f.Device()->write("!");
  f.FileClose();
  EXPECT_EQ(read("data.txt"), "ab23456789!");

  f.Mode(files::ModeOutput);
  EXPECT_GT(f.FileOpen(), 0);
  f.Device()->write("new");
  f.FileClose();
  f.Mode(files::ModeBinary);
  f.Access(files::AccessReadWrite);
  EXPECT_GT(f.FileOpen(), 0);
  // Changing the access of an open file opens it again.
  f.Access(files::AccessRead);
  ASSERT_TRUE(f.IsOpen());
  EXPECT_EQ(f.Device()->readAll(), "new");
  f.FileClose();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Length(), 3);
  EXPECT_TRUE(f.DateTime().isValid());
  EXPECT_TRUE(logged().isEmpty());
}

TEST_F(FilesTest, MissingFileOffersToCreateIt) {
  files f;
  prompts_->message("does not exist.  Create it?", prompt::No);
  f.Name(path("later.txt"));
  EXPECT_EQ(f.Name(), "");

  prompts_->message("does not exist.  Create it?", prompt::Yes);
  f.Name(path("gone.txt"));
  EXPECT_EQ(f.Name(), path("gone.txt"));
  QFile::remove(path("gone.txt"));

  f.Mode(files::ModeInput);
  f.Access(files::AccessRead);
  prompts_->message("The file \"" + path("gone.txt") + "\" does not exist.  Create it?", prompt::Cancel)
      .message("FilesObject.FileOpen: Got unknown error - 53");
  EXPECT_EQ(f.FileOpen(), 0);
  EXPECT_EQ(f.FileError(), 4);
  EXPECT_FALSE(QFile::exists(path("gone.txt")));

  prompts_->message("does not exist.  Create it?", prompt::OK);
  EXPECT_GT(f.FileOpen(), 0);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_TRUE(QFile::exists(path("gone.txt")));
  EXPECT_EQ(prompts_->seen().back().title, "File Error");
}

TEST_F(FilesTest, CopyReplacesTheDestinationWhole) {
  QByteArray big(70000, '\0');
  for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7 % 251);
  write("big.bin", big);
  write("copy.bin", QByteArray(90000, 'x'));
  files f;
  f.Name(path("big.bin"));
  ASSERT_TRUE(f.FileCopy(path("copy.bin")));
  EXPECT_EQ(read("copy.bin"), big);
  EXPECT_EQ(f.Name(), path("big.bin"));
  ASSERT_TRUE(f.FileCopy(path("adopted.bin"), true));
  EXPECT_EQ(f.Name(), path("adopted.bin"));
  EXPECT_EQ(read("adopted.bin"), big);

  files missing;
  write("m.txt", "");
  missing.Name(path("m.txt"));
  QFile::remove(path("m.txt"));
  EXPECT_FALSE(missing.FileCopy(path("x.txt")));
  EXPECT_EQ(logged(), QStringList{"FilesObject.DoFileCopy: Attempting copy/move operation on non-existant file - " +
                                  path("m.txt") + " - "});
}

TEST_F(FilesTest, RenameAndMoveNeverReplaceSilently) {
  write("a.txt", "A");
  write("b.txt", "B");
  files f;
  f.Name(path("a.txt"));
  prompts_->message("The file \"" + path("a.txt") + "\" already exists.  Replace it?", prompt::Cancel);
  EXPECT_FALSE(f.FileRename(path("b.txt")));
  EXPECT_EQ(read("b.txt"), "B");
  EXPECT_EQ(f.Name(), path("a.txt"));

  prompts_->message("already exists.  Replace it?", prompt::OK);
  EXPECT_TRUE(f.FileRename(path("b.txt")));
  EXPECT_EQ(read("b.txt"), "A");
  EXPECT_FALSE(QFile::exists(path("a.txt")));
  EXPECT_EQ(f.Name(), path("b.txt"));

  ASSERT_TRUE(QDir(folder()).mkdir("sub"));
  EXPECT_TRUE(f.FileMove(folder() + "sub"));
  EXPECT_EQ(f.Name(), path("sub/b.txt"));
  EXPECT_EQ(read("sub/b.txt"), "A");

  files unnamed;
  EXPECT_FALSE(unnamed.FileRename(path("c.txt")));
  EXPECT_FALSE(unnamed.FileMove(folder()));
  EXPECT_EQ(logged(), (QStringList{"FilesObject.FileRename: File Name not initialized!",
                                   "FilesObject.FileMove: File Name not initialized!"}));
}

TEST_F(FilesTest, DeletedObjectRefusesUntilRenewed) {
  files f;
  adopt(f, "d.txt");
  ASSERT_TRUE(f.FileDelete());
  EXPECT_FALSE(QFile::exists(path("d.txt")));
  prompts_->message("You have deleted the file \"" + path("d.txt") +
                    "\". You must reinitialize the FilesObject with a new valid file name before proceeding.");
  EXPECT_EQ(f.Name(), "");
  EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  // Adopting another name does not lift it.
  write("e.txt", "");
  f.Name(path("e.txt"));
  prompts_->message("You have deleted the file");
  EXPECT_EQ(f.FileOpen(), 0);
}

TEST_F(FilesTest, SmallRefusals) {
  files f;
  adopt(f, "p.txt");
  prompts_->message("Not allowed to do this!");
  f.Path("/elsewhere");
  EXPECT_EQ(f.Path() + "/", folder());

  files unnamed;
  EXPECT_FALSE(unnamed.FileExists());
  EXPECT_FALSE(unnamed.FileDelete());
  EXPECT_FALSE(f.FileDelete(path("nothing.txt")));
  EXPECT_FALSE(unnamed.FileCreate(""));
  EXPECT_EQ(unnamed.Length(), 0);
  EXPECT_EQ(logged(), (QStringList{"FilesObject.FileExists: File Name not initialized!",
                                   "FilesObject.FileDelete: File Name not initialized!",
                                   "FilesObject.FileDelete: Invalid File Name Specified!",
                                   "FilesObject.FileCreate: File Name not specified!",
                                   "FilesObject: FileName Not Initialized!"}));

  // A file deleted by name, not the object's own.
  write("other.txt", "x");
  EXPECT_TRUE(f.FileDelete(path("other.txt")));
  EXPECT_FALSE(QFile::exists(path("other.txt")));
}

TEST_F(FilesTest, ExistsSeesNormalFilesOnly) {
  write("plain.txt", "");
  write(".hidden", "");
  ASSERT_TRUE(QDir(folder()).mkdir("folder"));
  files f;
  EXPECT_TRUE(f.FileExists(path("plain.txt")));
  EXPECT_TRUE(f.FileExists(path("pl*.t?t")));
  EXPECT_FALSE(f.FileExists(path(".hidden")));
  EXPECT_FALSE(f.FileExists(path("folder")));
  EXPECT_FALSE(f.FileExists(path("none.txt")));
}

TEST_F(FilesTest, CreateAsksBeforeOverwriting) {
  write("c.txt", "keep");
  files f;
  prompts_->message("The file \"" + path("c.txt") + "\" already exists in the current directory.  Over write it?",
                    prompt::No);
  EXPECT_FALSE(f.FileCreate(path("c.txt")));
  EXPECT_EQ(read("c.txt"), "keep");
  prompts_->message("Over write it?", prompt::Yes);
  EXPECT_TRUE(f.FileCreate(path("c.txt")));
  EXPECT_EQ(read("c.txt"), "");
  EXPECT_EQ(f.Name(), path("c.txt"));
}

TEST_F(FilesTest, RecordsComeOutWholeAcrossBlocks) {
  const struct {
    QByteArray content;
    const char *delimiter;
    QStringList records;
  } cases[] = {
      {"A\r\n\r\nB", "\r\n", {"A"}},  // an empty line ends the reading
      {"alpha\r\nbeta\r\ngamma", "\r\n", {"alpha", "beta", "gamma"}},
      {"alpha\r\nbeta\r\n", "\r\n", {"alpha", "beta"}},
      {"one||two||three||", "||", {"one", "two", "three"}},
      {"\xc3\xa9t\xc3\xa9;x", ";", {QString::fromUtf8("\xc3\xa9t\xc3\xa9"), "x"}},
      {"", "\r\n", {}},
  };
  for (const auto &c : cases) {
    write("r.txt", c.content);
    // Every block size, so records and delimiters fall across block ends.
    for (short size = 1; size <= 8; ++size) {
      files f;
      f.Name(path("r.txt"));
      FilesTestAccess::setBlockSize(f, size);
      QStringList got;
      for (int guard = 0; guard < 20; ++guard) {
        const QString r = f.GetRecord(QString::fromLatin1(c.delimiter));
        if (r.isEmpty()) break;
        got << r;
      }
      EXPECT_EQ(got, c.records) << c.content.toStdString() << " block " << size;
      EXPECT_FALSE(f.IsOpen());
    }
  }
}

TEST_F(FilesTest, AmountDoneFollowsTheBlocksRead) {
  write("r.txt", "aaaa\r\nbbbb\r\ncccc\r\n");  // 18 bytes
  files f;
  f.Name(path("r.txt"));
  EXPECT_EQ(f.AmountDone(), 0);
  FilesTestAccess::setBlockSize(f, 6);
  EXPECT_EQ(f.GetRecord(), "aaaa");
  // The first block ends with its delimiter, so the next one is read at once.
  EXPECT_EQ(f.AmountDone(), 67);
  EXPECT_EQ(f.GetRecord(), "bbbb");
  EXPECT_EQ(f.AmountDone(), 100);
  f.Abort();
  EXPECT_FALSE(f.IsOpen());
  // A later reading starts again from the top with the usual block size.
  EXPECT_EQ(f.GetRecord(), "aaaa");
  EXPECT_EQ(f.AmountDone(), 100);
  prompts_->message("Empty delilmiter");
  files g;
  g.Name(path("r.txt"));
  EXPECT_EQ(g.GetRecord(""), "");
  EXPECT_FALSE(g.IsOpen());
}

}  // namespace
