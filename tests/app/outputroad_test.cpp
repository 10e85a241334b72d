// Every save of the program and every output of its tools goes by one road,
// and no road takes the place of a database. Each is given, in turn, the
// database the program has open, its journal, a closed database, a file
// another process holds locked, a folder, a read-only file and a disk with
// no room: each is refused (or fails) naming the file, the file of that name
// is as it was, and nothing is left beside it. An earlier output of the
// road's own kind is replaced, owner-only.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <cstdio>
#include <functional>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "efile/problems.h"
#include "efile/ui/frmefileproblems.h"
#include "import/importtypes.h"
#include "import/templates.h"
#include "platform/outputfile.h"
#include "platform/settings.h"
#include "platform/sqlfile.h"
#include "programfolder_fixture.h"
#include "reports/exportdata.h"
#include "reports/workbook.h"
#include "sampleservice.h"
#include "testrows.h"

namespace {

// Read by another process: a descriptor of the open database closed here
// would drop this process's locks on it.
QByteArray md5(const QString &path) {
  if (QFileInfo(path).isDir()) return "folder";
  if (!QFileInfo::exists(path)) return "missing";
  QProcess p;
  p.start(QStringLiteral("md5sum"), {path});
  p.waitForFinished();
  return p.readAllStandardOutput().split(' ').value(0);
}

// What a road did with one target.
struct Outcome {
  bool written = false;
  QString message;  // the refusal or failure as the user (or the tool's caller) reads it
};

// A road: what it writes and how it is driven.
struct Road {
  QString name;
  platform::OutputKind kind;
  std::function<Outcome(const QString &path)> write;
};

// What a refusal of a file not of the road's kind says.
QString NotOfKind(platform::OutputKind kind) {
  switch (kind) {
    case platform::OutputKind::Pdf:
      return QStringLiteral("is not a PDF document");
    case platform::OutputKind::Workbook:
      return QStringLiteral("is not a workbook");
    case platform::OutputKind::Text:
      return QStringLiteral("is not a text file");
    case platform::OutputKind::Database:
      break;
  }
  return QStringLiteral("already exists");
}

class OutputRoadTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    prompts_->allowAny();
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder() + QStringLiteral("config"));
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("out")));
    // The database the tools read: closed, W-2s of one payer in it.
    openDatabase();
    addW2Payer();
    DBObj::Instance().CloseDB();
    source_ = folder() + QStringLiteral("source.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), source_));
    // The program's own database stays open throughout, as while it runs.
    openDatabase();
  }
  void TearDown() override {
    platform::SetOutputRoomForTests(std::nullopt);
    releaseLock();
    DBObj::Instance().CloseDB();
    ProgramFolderTest::TearDown();
  }

  void addW2Payer() {
    testrows::AddPayer(1, {{QStringLiteral("Name"), QStringLiteral("Acme Tools")},
                           {QStringLiteral("Address1"), QStringLiteral("12 Oak St")},
                           {QStringLiteral("City"), QStringLiteral("Dayton")},
                           {QStringLiteral("State"), QStringLiteral("OH")},
                           {QStringLiteral("Zip"), QStringLiteral("45402")},
                           {QStringLiteral("Comp_ID"), QStringLiteral("31-1234567")}});
    testrows::AddTransmittal("W3", 1, "P", {{"E_NAME", "Acme Tools"}, {"E_FEDID", "31-1234567"}, {"941_CHKBX", "X"}});
    testrows::AddPayee(1, 1, {{QStringLiteral("SSN"), QStringLiteral("222-33-4444")},
                              {QStringLiteral("FNAME"), QStringLiteral("Mary")},
                              {QStringLiteral("LNAME"), QStringLiteral("Reed")},
                              {QStringLiteral("CITY"), QStringLiteral("Dayton")},
                              {QStringLiteral("STATE"), QStringLiteral("OH")},
                              {QStringLiteral("ZIP"), QStringLiteral("45402")},
                              {QStringLiteral("W2"), -1}});
    testrows::AddReturn(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                        {{QStringLiteral("EE_SSN"), QStringLiteral("222-33-4444")},
                         {QStringLiteral("EE_FNAME"), QStringLiteral("Mary")},
                         {QStringLiteral("EE_LNAME"), QStringLiteral("Reed")},
                         {QStringLiteral("EE_ADDR1"), QStringLiteral("5 Elm Rd")},
                         {QStringLiteral("E_NAME"), QStringLiteral("Acme Tools")},
                         {QStringLiteral("WAGES"), QStringLiteral("1000.50")},
                         {QStringLiteral("FEDTX_WH"), QStringLiteral("100")},
                         {QStringLiteral("EFILE"), QStringLiteral("N")}});
    // The e-file service's settings, in the store the tools read.
    const QString ini = folder() + QStringLiteral("config/") + appinfo::kAppTitle + QLatin1Char('/') +
                        appinfo::kAppTitle + QStringLiteral(".ini");
    QDir().mkpath(QFileInfo(ini).absolutePath());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SampleEfileServiceIni());
  }

  QString out(const QString &name) const { return folder() + QStringLiteral("out/") + name; }

  // Files the road left in the output folder beside the targets.
  QStringList leftBeside() const {
    QStringList left = QDir(folder() + QStringLiteral("out")).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    left.removeIf([](const QString &n) { return !n.startsWith(QLatin1Char('.')); });
    return left;
  }

  // Holds a lock on the file from another process, as a program that has
  // it open does.
  void lockFromOutside(const QString &path) {
    // The lock is the shell's open file, which the sleep it becomes keeps:
    // it ends with the process.
    locker_.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9<\"$0\"; flock 9; echo held; exec sleep 600"), path});
    ASSERT_TRUE(locker_.waitForReadyRead(20000)) << "flock did not take the lock";
  }
  void releaseLock() {
    if (locker_.state() == QProcess::NotRunning) return;
    locker_.kill();
    locker_.waitForFinished();
  }

  // Runs a tool; its standard error is its message.
  Outcome runTool(const QString &tool, const QStringList &args) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(tool, args);
    Outcome o;
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      o.message = QStringLiteral("the tool did not end");
      return o;
    }
    o.written = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    o.message = QString::fromLocal8Bit(p.readAllStandardError());
    return o;
  }

  // A tool's run with its output on a disk with no room left: a small disk
  // of the system's own, made for the run in a mount namespace of its own,
  // holding the earlier file (when there is one) and filled to its last
  // byte. Answers the outcome, the target's hash and the disk's listing
  // read after the run; nothing when the system makes no such disk here.
  struct FullDiskRun {
    Outcome outcome;
    QByteArray hash;
    QStringList listing;
  };
  std::optional<FullDiskRun> runToolOnFullDisk(const QString &tool, const QStringList &args, const QString &earlierFile,
                                               const QString &target) {
    const QString disk = QFileInfo(target).absolutePath();
    QDir().mkpath(disk);
    const QString report = folder() + QStringLiteral("fulldisk.txt");
    QFile::remove(report);
    const QString script = QStringLiteral(
        "report=$1; disk=$2; earlier=$3; target=$4; shift 4\n"
        "mount -t tmpfs -o size=1m tmpfs \"$disk\" || exit 90\n"
        "if [ -n \"$earlier\" ]; then cp \"$earlier\" \"$target\" || exit 91; fi\n"
        "dd if=/dev/zero of=\"$disk/fill\" bs=4096 2>/dev/null\n"
        "dd if=/dev/zero of=\"$disk/fill2\" bs=1 2>/dev/null\n"
        "\"$@\"; rc=$?\n"
        "{ md5sum \"$target\" 2>/dev/null || echo missing; ls -A \"$disk\"; } > \"$report\"\n"
        "exit $rc\n");
    QStringList args2 = ::geteuid() == 0 ? QStringList{QStringLiteral("-m")} : QStringList{QStringLiteral("-rm")};
    args2 << QStringLiteral("sh") << QStringLiteral("-c") << script << QStringLiteral("sh") << report << disk
          << earlierFile << target << tool << args;
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(QStringLiteral("unshare"), args2);
    QFile r(report);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() == 90 ||
        p.exitCode() == 91 || !r.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
      return std::nullopt;
    }
    QStringList lines = QString::fromLocal8Bit(r.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    FullDiskRun run{{p.exitCode() == 0, QString::fromLocal8Bit(p.readAllStandardError())},
                    lines.value(0).section(QLatin1Char(' '), 0, 0).toLatin1(), lines.mid(1)};
    return run;
  }

  // Whether this machine lets a test mount a small disk of its own (a mount
  // namespace needs a privilege that some build machines withhold). Where it
  // does not, the tools' full-disk case is left to the saves' own seam.
  static bool SmallDiskCanBeMade(const QString &folder) {
    static const bool can = [&] {
      QDir().mkpath(folder);
      QStringList args = ::geteuid() == 0 ? QStringList{QStringLiteral("-m")} : QStringList{QStringLiteral("-rm")};
      args << QStringLiteral("sh") << QStringLiteral("-c") << QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\"")
           << QStringLiteral("sh") << folder;
      QProcess p;
      p.start(QStringLiteral("unshare"), args);
      return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return can;
  }

  // Every target in turn given to the road; fullDisk runs it with no room.
  // fullDisk is given the earlier output ("" for a road that replaces none).
  void sweep(const Road &road, const std::function<std::optional<Outcome>(const QString &earlier)> &fullDisk) {
    const QString kindRefusal = NotOfKind(road.kind);
    QDir(folder() + QStringLiteral("out")).removeRecursively();
    QDir().mkpath(folder() + QStringLiteral("out"));
    int made = 0;
    const auto earlier = [&](const QString &name) {
      const QString path = out(name + QString::number(++made));
      const Outcome first = road.write(path);
      EXPECT_TRUE(first.written) << "the earlier output: " << first.message.toStdString();
      return path;
    };
    struct Case {
      const char *name;
      std::function<QString()> make;
      QString says;
    };
    const Case cases[] = {
        {"the database in use", [&] { return databasePath(); }, QString()},
        {"its journal", [&] { return databasePath() + QStringLiteral("-wal"); }, QStringLiteral("is a journal file of the database")},
        {"a closed database",
         [&] {
           const QString path = out(QStringLiteral("closed.mdb"));
           QFile::remove(path);
           EXPECT_TRUE(QFile::copy(source_, path));
           return path;
         },
         kindRefusal},
        {"a file another process holds locked",
         [&] {
           const QString path = earlier(QStringLiteral("locked"));
           lockFromOutside(path);
           return path;
         },
         QStringLiteral("is in use by another program")},
        {"a folder",
         [&] {
           const QString path = out(QStringLiteral("folder"));
           QDir().mkpath(path);
           return path;
         },
         QStringLiteral("is a folder, not a file")},
        {"a read-only file",
         [&] {
           const QString path = earlier(QStringLiteral("readonly"));
           ::chmod(QFile::encodeName(path).constData(), 0400);
           return path;
         },
         QStringLiteral("is read-only")},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(road.name.toStdString() + ", " + c.name);
      const QString target = c.make();
      const QByteArray before = md5(target), database = md5(databasePath());
      const Outcome o = road.write(target);
      releaseLock();
      EXPECT_FALSE(o.written);
      EXPECT_TRUE(o.message.contains(QDir::toNativeSeparators(target))) << o.message.toStdString();
      EXPECT_FALSE(o.message.contains(QRegularExpression(QStringLiteral("\\b\\d{3,} - "))))
          << "told in words, not by an engine's number: " << o.message.toStdString();
      if (!c.says.isEmpty()) {
        EXPECT_TRUE(o.message.contains(c.says)) << o.message.toStdString();
      }
      EXPECT_EQ(md5(target), before);
      EXPECT_EQ(md5(databasePath()), database);
      EXPECT_TRUE(db().IsOpen());
      EXPECT_EQ(leftBeside(), QStringList());
    }
    {
      SCOPED_TRACE(road.name.toStdString() + ", a full disk");
      const bool replaces = road.kind != platform::OutputKind::Database;
      const QString earlierFile = replaces ? earlier(QStringLiteral("full")) : QString();
      if (const auto o = fullDisk(earlierFile)) {
        EXPECT_FALSE(o->written);
        EXPECT_TRUE(o->message.contains(QStringLiteral("the disk is full")) ||
                    o->message.contains(QStringLiteral("database or disk is full")))
            << o->message.toStdString();
        if (!earlierFile.isEmpty()) {
          EXPECT_TRUE(o->message.contains(QFileInfo(earlierFile).fileName())) << "names its file: " << o->message.toStdString();
        }
      }
      EXPECT_EQ(leftBeside(), QStringList());
    }
    {
      SCOPED_TRACE(road.name.toStdString() + ", its own earlier output");
      const QString target = earlier(QStringLiteral("again"));
      const QByteArray before = md5(target);
      const Outcome o = road.write(target);
      if (road.kind == platform::OutputKind::Database) {
        EXPECT_FALSE(o.written) << "a backup replaces no file";
        EXPECT_TRUE(o.message.contains(QStringLiteral("already exists"))) << o.message.toStdString();
        EXPECT_EQ(md5(target), before);
      } else {
        EXPECT_TRUE(o.written) << o.message.toStdString();
      }
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "it holds names and TINs: its owner's only";
      EXPECT_EQ(leftBeside(), QStringList());
    }
  }

  std::vector<Road> inProcessRoads() {
    const reports::Sheet sheet{{QStringLiteral("TIN"), QStringLiteral("Name")},
                               {{QStringLiteral("222-33-4444"), QStringLiteral("Mary O'Brien")}}};
    ScriptedPrompts *prompts = prompts_.get();
    return {
        {QStringLiteral("the CSV export"), platform::OutputKind::Text,
         [sheet](const QString &path) {
           Outcome o;
           o.written = reports::WriteFile(path, reports::CsvText(QStringLiteral("Payees"), sheet), &o.message);
           return o;
         }},
        {QStringLiteral("the workbook export"), platform::OutputKind::Workbook,
         [sheet](const QString &path) {
           Outcome o;
           o.written = reports::WriteWorkbook(path, sheet, &o.message);
           return o;
         }},
        {QStringLiteral("the import template"), platform::OutputKind::Workbook,
         [](const QString &path) {
           Outcome o;
           o.written = imports::WriteTemplate(*imports::FindImportType(QStringLiteral("W2")), path, &o.message);
           return o;
         }},
        {QStringLiteral("the problems list"), platform::OutputKind::Text,
         [prompts](const QString &path) {
           efile_ui::frmEfileProblems *list = efile_ui::frmEfileProblems::Open(
               QStringLiteral("W-2"), {efile::Problem{QStringLiteral("Acme"), QStringLiteral("Mary"), QStringLiteral("W-2"),
                                                     QStringLiteral("Box 1"), QStringLiteral("is empty"), QString()}});
           const size_t before = prompts->seen().size();
           prompts->file(prompt::Kind::SaveFile, path);
           QTest::mouseClick(list->cmdSave, Qt::LeftButton);
           Outcome o;
           const auto &seen = prompts->seen();
           for (size_t i = before; i < seen.size(); ++i)
             if (seen[i].kind == prompt::Kind::Message) o.message = seen[i].text;
           o.written = o.message.isEmpty();
           return o;
         }},
        {QStringLiteral("the backup"), platform::OutputKind::Database,
         [this](const QString &path) {
           Outcome o;
           platform::OutputFile file(path, platform::OutputKind::Database);
           try {
             if (file.open(&o.message)) {
               sql::copyVerifiedDatabase(source_, file, appinfo::DatabasePassword());
               o.written = file.commit(&o.message);
             }
           } catch (const std::exception &e) {
             o.message = QString::fromUtf8(e.what());
           }
           return o;
         }},
    };
  }

  // A tool's road: its arguments writing to a path.
  Road toolRoad(const QString &tool, platform::OutputKind kind, const std::function<QStringList(const QString &)> &args) {
    return {QFileInfo(tool).fileName(), kind, [this, tool, args](const QString &path) { return runTool(tool, args(path)); }};
  }
  void sweepTool(const QString &tool, platform::OutputKind kind, const std::function<QStringList(const QString &)> &args) {
    const Road road = toolRoad(tool, kind, args);
    sweep(road, [&](const QString &earlierFile) -> std::optional<Outcome> {
      // The small disk is a folder of its own; the earlier file is copied
      // onto it under the name the tool is given.
      const QString target = out(QStringLiteral("disk/") +
                                 (earlierFile.isEmpty() ? QStringLiteral("new") : QFileInfo(earlierFile).fileName()));
      if (!SmallDiskCanBeMade(out(QStringLiteral("probe")))) {
        std::fprintf(stderr, "note: this machine makes no small disk for a test (unshare and mount); "
                             "the tools' full-disk case is not run here\n");
        return std::nullopt;
      }
      const auto run = runToolOnFullDisk(tool, args(target), earlierFile, target);
      if (!run) {
        ADD_FAILURE() << "no small disk could be made for the run (unshare and mount)";
        return std::nullopt;
      }
      EXPECT_EQ(run->hash, earlierFile.isEmpty() ? QByteArray("missing") : md5(earlierFile)) << "the earlier file is whole";
      QStringList left = run->listing;
      left.removeIf([&](const QString &n) { return n == QLatin1String("fill") || n == QLatin1String("fill2") ||
                                                   n == QFileInfo(target).fileName(); });
      EXPECT_EQ(left, QStringList()) << "nothing is left beside it";
      return run->outcome;
    });
  }

  QString source_;
  QProcessEnvironment env_;
  QProcess locker_;
};

TEST_F(OutputRoadTest, EverySaveRefusesADatabaseAndAFileNotOfItsKindAndKeepsTheEarlierFileOnAFullDisk) {
  for (const Road &road : inProcessRoads()) {
    sweep(road, [&](const QString &earlierFile) -> std::optional<Outcome> {
      const QString target = earlierFile.isEmpty() ? out(QStringLiteral("new-on-full-disk")) : earlierFile;
      platform::SetOutputRoomForTests(16);
      const QByteArray before = md5(target);
      const Outcome o = road.write(target);
      platform::SetOutputRoomForTests(std::nullopt);
      EXPECT_EQ(md5(target), before) << "the earlier file is whole";
      return o;
    });
  }
}

TEST_F(OutputRoadTest, TheEfileTextToolTakesTheSameRoad) {
  sweepTool(QStringLiteral(VANTREL_EFILETEXT), platform::OutputKind::Text,
            [this](const QString &path) { return QStringList{source_, QStringLiteral("--out"), path}; });
}

TEST_F(OutputRoadTest, ThePdfToolsTakeTheSameRoad) {
  const QString page = folder() + QStringLiteral("page.htm");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><head><title>Quick</title></head><body><p>A page.</p></body></html>");
  f.close();
  sweepTool(QStringLiteral(VANTREL_MAKEPDF), platform::OutputKind::Pdf,
            [page](const QString &path) { return QStringList{page, path}; });
  sweepTool(QStringLiteral(VANTREL_FORMPDF), platform::OutputKind::Pdf, [this](const QString &path) {
    return QStringList{source_, QStringLiteral("--form"), QStringLiteral("W2"), QStringLiteral("--copy"), QStringLiteral("B"),
                       QStringLiteral("--paper"), QStringLiteral("blank"), QStringLiteral("--out"), path};
  });
}

// The base database's maker: its database replaces no file, its schema
// source only a text file.
TEST_F(OutputRoadTest, TheDatabaseMakerTakesTheSameRoad) {
  const QStringList schema = QString::fromUtf8(VANTREL_SCHEMA_FILES).split(QLatin1Char('|'));
  sweepTool(QStringLiteral(VANTREL_MAKEDB), platform::OutputKind::Database,
            [schema](const QString &path) { return QStringList{path} + schema; });
  int made = 0;
  sweepTool(QStringLiteral(VANTREL_MAKEDB), platform::OutputKind::Text, [this, schema, &made](const QString &path) {
    const QString database = folder() + QStringLiteral("made/%1.mdb").arg(++made);
    QDir().mkpath(QFileInfo(database).absolutePath());
    return QStringList{QStringLiteral("--schema-source"), path, database} + schema;
  });
}

// Every tool lists its part file where the program lists its own, while it
// writes: a run killed half-way leaves it (names and TINs) beside its
// target, a start while the writer still runs leaves it to the writer, and
// the next start after it was killed removes it, the program's or the same
// tool's.
TEST_F(OutputRoadTest, APartFileAKilledToolLeftGoesAtTheNextStart) {
  const QString page = folder() + QStringLiteral("page.htm");
  {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p>A page.</p></body></html>");
  }
  const QStringList schema = QString::fromUtf8(VANTREL_SCHEMA_FILES).split(QLatin1Char('|'));
  const struct {
    const char *tool;
    const char *target;
    std::function<QStringList(const QString &)> args;
  } tools[] = {
      {VANTREL_EFILETEXT, "w2.txt", [this](const QString &path) { return QStringList{source_, QStringLiteral("--out"), path}; }},
      {VANTREL_FORMPDF, "w2.pdf",
       [this](const QString &path) {
         return QStringList{source_, QStringLiteral("--form"), QStringLiteral("W2"), QStringLiteral("--copy"),
                            QStringLiteral("B"), QStringLiteral("--paper"), QStringLiteral("blank"),
                            QStringLiteral("--out"), path};
       }},
      {VANTREL_MAKEPDF, "quick.pdf", [page](const QString &path) { return QStringList{page, path}; }},
      {VANTREL_MAKEDB, "base.mdb", [schema](const QString &path) { return QStringList{path} + schema; }},
  };
  // The store the tools and the program list their part files in.
  const QString store = folder() + QStringLiteral("config/") + appinfo::kAppTitle + QLatin1Char('/') +
                        appinfo::kAppTitle + QStringLiteral(".ini");
  // The program's start, in a process of its own reading the user's store
  // the tools read: how many part files it removed.
  const auto programStarts = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder() + QStringLiteral("config"));
      platform::useSettingsFile(QString());
      ::_exit(platform::StartListingOutputParts(appinfo::kAppTitle));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const auto listed = [&] {
    QSettings read(store, QSettings::IniFormat);
    read.beginGroup(QStringLiteral("OutputParts"));
    return read.childKeys();
  };
  for (const auto &t : tools) {
    for (const bool byTheProgram : {true, false}) {
      const QString tool = QString::fromUtf8(t.tool);
      SCOPED_TRACE(QFileInfo(tool).fileName().toStdString() + (byTheProgram ? ", then the program" : ", then itself"));
      QDir(folder() + QStringLiteral("out")).removeRecursively();
      QDir().mkpath(folder() + QStringLiteral("out"));
      const QString target = out(QString::fromUtf8(t.target));
      QProcessEnvironment env = env_;
      env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_HOLDWRITE));
      env.insert(QStringLiteral("VANTREL_HOLD_WRITE_INTO"), QLatin1Char('.') + QFileInfo(target).fileName() + QLatin1Char('.'));
      QProcess run;
      run.setProcessEnvironment(env);
      run.setReadChannel(QProcess::StandardError);
      run.start(tool, t.args(target));
      QByteArray said;
      while (!said.contains("held\n") && run.state() != QProcess::NotRunning && run.waitForReadyRead(60000))
        said += run.readAllStandardError();
      ASSERT_TRUE(said.contains("held\n")) << "the run was not held while it wrote: " << said.toStdString();
      const QStringList parts = leftBeside().filter(QLatin1Char('.') + QFileInfo(target).fileName() + QLatin1Char('.'));
      ASSERT_EQ(parts.size(), 1) << leftBeside().join(QLatin1Char(' ')).toStdString();
      EXPECT_EQ(listed().size(), 1) << "listed while it is written";

      EXPECT_EQ(programStarts(), 0) << "its writer still runs";
      EXPECT_TRUE(leftBeside().contains(parts[0]));

      ::kill(pid_t(run.processId()), SIGKILL);
      run.waitForFinished();
      ASSERT_TRUE(leftBeside().contains(parts[0])) << "a killed run leaves its part file";
      EXPECT_FALSE(QFileInfo::exists(target));

      if (byTheProgram) {
        EXPECT_EQ(programStarts(), 1);
      } else {
        const Outcome again = runTool(tool, t.args(out(QStringLiteral("again-") + QString::fromUtf8(t.target))));
        EXPECT_TRUE(again.written) << again.message.toStdString();
      }
      EXPECT_FALSE(leftBeside().contains(parts[0])) << "the dead writer's part file is removed";
      EXPECT_EQ(listed(), QStringList());
    }
  }
}

}  // namespace
