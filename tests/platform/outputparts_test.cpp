// The workbook road takes the place of a workbook only, whatever package or
// compound file stands at the name; a part file a killed run left beside
// its target is removed at the next start, and one still being written is
// not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "../support/testzip.h"
#include "platform/outputfile.h"
#include "platform/settings.h"

namespace {

// Opening write-only empties a file already there, and the destructor closes this one on return,
// so the bytes are on disk before the caller goes on. A failed assertion leaves just this helper,
// not the test that called it.
void write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The argument is what follows "application/vnd.", so "ms-excel.sheet.macroEnabled.main+xml" gives
// the full type of a macro workbook. The zips below hold no /main.xml part; it is the declared
// type that tells them apart.
QByteArray contentTypes(const char *mainType) {
  return QByteArray(R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                    R"(<Default Extension="xml" ContentType="application/xml"/><Override PartName="/main.xml" )"
                    R"(ContentType="application/vnd.)") +
         mainType + R"("/></Types>)";
}

// A compound-document file of 512-byte sectors: its allocation table in
// sector 0, its directory (the root and the streams named) in sector 1.
QByteArray compound(const QStringList &streams) {
  // The header takes the first 512 bytes, so sector n starts at (n + 1) * 512: the table at 512,
  // the directory at 1024. Cut to 600 bytes, the file keeps its header and 88 bytes of the table
  // but loses the directory the header points to.
  QByteArray file(512 * 3, '\0');
  const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, file.data() + at); };
  const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, file.data() + at); };
  file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  // Major version 3, the little-endian mark, and sector sizes as powers of two: 2^9 = 512 bytes,
  // and 2^6 = 64 for the small ones.
  put16(0x1A, 3), put16(0x1C, 0xFFFE), put16(0x1E, 9), put16(0x20, 6);
  // One table sector, the directory starting at sector 1, and no table of small sectors.
  put32(0x2C, 1), put32(0x30, 1), put32(0x3C, 0xFFFFFFFE);
  // The header's list of table sectors names sector 0; its other 108 places are marked free.
  put32(0x4C, 0);
  for (int i = 1; i < 109; ++i) put32(0x4C + i * 4, 0xFFFFFFFF);
  const int fat = 512, dir = 1024;
  // Sector 0 is marked as the table itself and sector 1 as the end of its chain, so the directory
  // is one sector long.
  put32(fat, 0xFFFFFFFD), put32(fat + 4, 0xFFFFFFFE);
  for (int i = 2; i < 128; ++i) put32(fat + i * 4, 0xFFFFFFFF);
  QStringList names = QStringList{QStringLiteral("Root Entry")} + streams;
  // A sector holds four entries of 128 bytes, so the root leaves room for three streams; further
  // names are dropped.
  for (int e = 0; e < names.size() && e < 4; ++e) {
    const int at = dir + e * 128;
    for (int c = 0; c < names[e].size(); ++c) put16(at + c * 2, names[e].at(c).unicode());
    // The length is in bytes and counts the closing null, which the zero fill supplies: "Book"
    // gives (4 + 1) * 2 = 10.
    put16(at + 0x40, quint16((names[e].size() + 1) * 2));
    // Type 5 is the root storage, 2 a stream.
    file[at + 0x42] = e == 0 ? 5 : 2;
  }
  return file;
}

TEST(OutputKinds, TheWorkbookRoadReplacesOnlyAWorkbook) {
  QTemporaryDir dir;
  const struct {
    const char *name;
    QByteArray bytes;
    bool replaced;
  } cases[] = {
      {"an .xlsx workbook",
       testzip::Zip({{"[Content_Types].xml", contentTypes("openxmlformats-officedocument.spreadsheetml.sheet.main+xml")},
                     {"xl/workbook.xml", "<workbook/>"}})
           .bytes,
       true},
      {"a macro workbook, its content types stored",
       testzip::Zip({{"[Content_Types].xml", contentTypes("ms-excel.sheet.macroEnabled.main+xml"), false}}).bytes, true},
      {"an .ods workbook",
       testzip::Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false}, {"content.xml", "<x/>"}})
           .bytes,
       true},
      {"a legacy workbook", compound({QStringLiteral("Workbook"), QStringLiteral("\x05SummaryInformation")}), true},
      {"an older legacy workbook", compound({QStringLiteral("Book")}), true},
      {"a Word document",
       testzip::Zip({{"[Content_Types].xml",
                      contentTypes("openxmlformats-officedocument.wordprocessingml.document.main+xml")},
                     {"word/document.xml", "<document/>"}})
           .bytes,
       false},
      {"a presentation",
       testzip::Zip({{"[Content_Types].xml",
                      contentTypes("openxmlformats-officedocument.presentationml.presentation.main+xml")}})
           .bytes,
       false},
      {"a text document package",
       testzip::Zip({{"mimetype", "application/vnd.oasis.opendocument.text", false}}).bytes, false},
      {"a zip of other files", testzip::Zip({{"notes.txt", "names and TINs"}}).bytes, false},
      {"a damaged zip", QByteArray("PK\x03\x04 not a zip at all", 22), false},
      {"a legacy Word document", compound({QStringLiteral("WordDocument"), QStringLiteral("1Table")}), false},
      {"a compound file whose directory leads nowhere", compound({}).left(600), false},
  };
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets the same .xlsx ending, so the name cannot decide the outcome.
    const QString path = dir.filePath(QStringLiteral("out%1.xlsx").arg(++n));
    write(path, c.bytes);
    const auto refusal = platform::OutputRefusal(path, platform::OutputKind::Workbook);
    EXPECT_EQ(!refusal, c.replaced) << (refusal ? refusal->toStdString() : "taken");
    if (refusal) {
      EXPECT_TRUE(refusal->contains(QStringLiteral("is not a workbook"))) << refusal->toStdString();
    }
    QString why;
    // Writing must come to the same verdict as asking did. The new bytes differ from those of
    // every case, so the comparison below shows whether the file was replaced.
    EXPECT_EQ(platform::WriteOutput(path, platform::OutputKind::Workbook, "PK\x03\x04new", &why), c.replaced)
        << why.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll() == c.bytes, !c.replaced);
  }
}

class LeftParts : public ::testing::Test {
 protected:
  // The settings file is moved into the temporary folder before the list is named, so the entries
  // land there.
  void SetUp() override {
    platform::useSettingsFile(dir_.filePath(QStringLiteral("settings.ini")));
    platform::ListOutputPartsIn(QStringLiteral("Parts Test"));
  }
  void TearDown() override {
    platform::ListOutputPartsIn(QString());
    platform::useSettingsFile(QString());
  }
  // The leading dot makes a part file hidden on Unix; without the Hidden filter the list would
  // come back empty. The target list.txt does not match the pattern.
  QStringList beside() const {
    return QDir(dir_.path()).entryList({QStringLiteral(".list.txt.*")}, QDir::Files | QDir::Hidden);
  }
  // A process that writes the list's part file and waits, held, until it
  // is killed.
  pid_t writerHeld() {
    // The pipe lets the parent wait until the part file has been written.
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
      platform::OutputFile out(dir_.filePath(QStringLiteral("list.txt")), platform::OutputKind::Text);
      if (!out.open()) ::_exit(1);
      out.device().write("400-11-1111 Ann Lee\n");
      out.flush();
      (void)!::write(ready[1], "x", 1);
      // Never leaving this loop keeps the destructor of the open output from running, so its part
      // file stays.
      for (;;) ::pause();
    }
    char c;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]), ::close(ready[1]);
    return pid;
  }
  QTemporaryDir dir_;
};

TEST_F(LeftParts, AKilledRunsPartFileGoesAtTheNextStartAndARunningOnesStays) {
  const pid_t writer = writerHeld();
  ASSERT_GT(writer, 0);
  ASSERT_EQ(beside().size(), 1);
  EXPECT_EQ(platform::RemoveLeftOutputParts(), 0) << "its writer still runs";
  EXPECT_EQ(beside().size(), 1);

  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  // SIGKILL gives the writer no chance to clean up, and waiting for it first makes sure it is gone
  // before the next sweep.
  ASSERT_EQ(beside().size(), 1) << "a killed run leaves its part file";
  // A finished file at the target's name must survive the sweep, which may take the part file
  // alone.
  write(dir_.filePath(QStringLiteral("list.txt")), "the user's own list\n");
  EXPECT_EQ(platform::RemoveLeftOutputParts(), 1);
  EXPECT_EQ(beside(), QStringList());
  EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("list.txt"))));
  EXPECT_EQ(platform::settingKeys(QStringLiteral("Parts Test"), QStringLiteral("OutputParts")), QStringList());

  // A run that ends, placed or refused, leaves nothing listed.
  ASSERT_TRUE(platform::WriteOutput(dir_.filePath(QStringLiteral("b.txt")), platform::OutputKind::Text, "b"));
  {
    // Leaving the block destroys an output that was opened but never placed.
    platform::OutputFile dropped(dir_.filePath(QStringLiteral("c.txt")), platform::OutputKind::Text);
    ASSERT_TRUE(dropped.open());
  }
  EXPECT_EQ(platform::settingKeys(QStringLiteral("Parts Test"), QStringLiteral("OutputParts")), QStringList());
  EXPECT_EQ(platform::RemoveLeftOutputParts(), 0);
}

}  // namespace
