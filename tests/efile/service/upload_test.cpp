// The e-file run against the stand-in service: what the service receives
// is the text built, and returns and payers are marked only after it
// answered that the upload succeeded.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSize>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <string_view>

#include "data/statements.h"
#include "data/vbconst.h"
#include "efile/service/efilebuilds.h"
#include "efile/service/efilerun.h"
#include "efile/service/requestlog.h"
#include "efile/service/servicesite.h"
#include "efile/service/storedaccount.h"
#include "efile/service/upload.h"
#include "efile/service/uploadbody.h"
#include "efile/service/uploadrecord.h"
#include "efile/servicesettings.h"
#include "efile/ssa/efw2build.h"
#include "efile/ssa/efw2build.h"
#include "platform/drives.h"
#include "platform/https.h"
#include "platform/waitdialog.h"
#include "totals/mod1096.h"
#include "data/dbobj.h"
#include "faultvfs.h"
#include "servicefixture.h"
#include "work/records.h"

#include <sqlite3.h>
#include "writecheck.h"

namespace {

using efileservice::RunResult;
const QString kUser = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");

// A stand-in for the IRS build of one form: a line per return it takes.
// It takes the payer's returns 1 and 2 only, as a build that stages some
// of a payer's returns would.
efileservice::BuiltFile stubIrsBuild(const efileservice::BuildRequest &r, QIODevice &text) {
  efileservice::BuiltFile out;
  QByteArray lines = "T2014 stub\r\n";
  for (const qint64 payer : r.payers) {
    // As a build reads the mark (the stub's own rule, a test's read).
    const work::FactWriter reading(work::Scope::TestReads);
    auto c = db().Connection().query(
        sql::Hold::Compared,
        QStringLiteral("SELECT PERSID, ID_CLIENT FROM [1099MISC] WHERE COMPFEDID = ? AND EFILE = 'N' AND PERSID <= 2 "
                       "ORDER BY PERSID"),
        {payer});
    if (c->eof()) continue;
    out.payersBuilt << payer;
    lines += "A" + QByteArray::number(payer) + "\r\n";
    for (; !c->eof(); c->moveNext()) {
      out.returns.append({payer, c->value(0).toLongLong(), c->value(1).toString()});
      lines += "B" + QByteArray::number(payer) + " " + QByteArray::number(c->value(0).toLongLong()) + "\r\n";
    }
  }
  text.write(lines + "F\r\n");
  return out;
}

class UploadTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    exec(QStringLiteral("INSERT INTO EfileAccount (Efile_EMAIL, UserID, AccountCreated) VALUES ('a@b.test', ?, '-1')"),
         {kUser});
    stub_.emplace(QStringLiteral("1099MISC"), stubIrsBuild);
  }
  void TearDown() override {
    stub_.reset();
    ServiceTest::TearDown();
  }
  std::optional<efileservice::ReplacedBuild> stub_;
  static RunResult runW2() {
    return efileservice::RunEfile({QStringLiteral("W-2"), {QStringLiteral("W2"), {1}, {}}, kUser});
  }
  static QStringList efileMarks(const QString &table) {
    return column(QStringLiteral("SELECT EFILE FROM %1 ORDER BY COMPFEDID, PERSID").arg(table));
  }
  static QString filed(int payer, const QString &form) {
    return scalar(QStringLiteral("SELECT Filed FROM EfileLog WHERE CompanyID = ? AND TaxForm = ?"), {payer, form})
        .toString();
  }
};

TEST_F(UploadTest, AW2UploadSendsTheBuiltTextAndMarksAfterSuccess) {
  addW2Payer();
  const RunResult r = runW2();
  ASSERT_EQ(r.stage, RunResult::Stage::Filed) << r.message().toStdString();
  EXPECT_EQ(r.message(), QStringLiteral("Your file has been uploaded."));
  EXPECT_EQ(r.returnsFiled, 2);

  // The service received exactly the wage file, CR LF line ends included.
  ASSERT_EQ(service_->received().size(), 1);
  EXPECT_EQ(service_->received()[0].method, QStringLiteral("UploadData"));
  const QByteArray body = service_->received()[0].body;
  EXPECT_TRUE(body.contains("\\r\\n"));
  const QJsonObject sent = QJsonDocument::fromJson(body).object();
  EXPECT_EQ(sent.value(QStringLiteral("userId")).toString(), kUser);
  const QString data = sent.value(QStringLiteral("data")).toString();
  const QStringList lines = data.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7);  // RA RE RW RW RT RF and the end
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("RA")));
  EXPECT_TRUE(lines[2].startsWith(QLatin1String("RW222334444")));
  EXPECT_TRUE(lines[2].contains(QLatin1String("O'BRIEN")));
  EXPECT_EQ(lines[2].size(), 692);
  // The text sent is the one the tables still hold.
  EXPECT_EQ(count(QStringLiteral("Efile_SSA_RW")), 2);

  EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"Y", "Y"}));
  EXPECT_EQ(filed(1, QStringLiteral("W2")), QStringLiteral("-1"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM W3 WHERE COMPFEDID = 1 AND FILING = 'E'")).toInt(), 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'")).toInt(), 0);
  // The partner page of the answer is kept with the account.
  EXPECT_EQ(efileservice::LoadAccountIds().partnerAddress,
            QStringLiteral("https://partner.example.test/Secure/PrintForms.aspx"));
}

TEST_F(UploadTest, TheRequestLogHoldsNoSecretNorRecordData) {
  addW2Payer();
  ASSERT_EQ(runW2().stage, RunResult::Stage::Filed);
  const QString log = requestLog();
  EXPECT_TRUE(log.startsWith(QLatin1String("[FORM = W-2]\r\nDATE = ")));
  EXPECT_TRUE(log.contains(QLatin1String("\r\nPARTNER WEBSITE = https://partner.example.test/Secure/PrintForms.aspx\r\n") +
                           QString(80, QLatin1Char('=')) + QLatin1String("\r\n")));
  for (const char *secret : {"1a2b3c4d", "222334444", "222-33-4444", "333445555", "BRIEN", "12345678", "012345678"})
    EXPECT_FALSE(log.contains(QLatin1String(secret), Qt::CaseInsensitive)) << secret;
  const auto perms = QFile::permissions(efileservice::RequestLogPath());
  EXPECT_TRUE(perms & QFile::ReadOwner);
  EXPECT_EQ(perms & 0x00FF, 0) << "group or others may read the log";
}

// Every way an upload can fail leaves returns, payers and transmittals as
// they were, and says what happened.
// Only a refusal the service states, or a failure before the body left,
// settles the upload as not filed; once the body may have arrived the
// record stays and the user is told to check before sending again.
TEST_F(UploadTest, AFailedOrRefusedUploadMarksNothing) {
  using A = EfileTestService::Answer;
  struct Case {
    const char *name;
    std::function<void(ServiceTest &, EfileTestService &)> arrange;
    RunResult::Stage stage;
    const char *message;
    bool mayHaveArrived = false;  // the upload stays recorded, its outcome not known
  };
  // Where a redirect points: it must receive nothing.
  EfileTestService elsewhere;
  ASSERT_TRUE(elsewhere.start()) << elsewhere.error().toStdString();
  elsewhere.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadAccepted(), 0});
  // Presses Cancel while the service holds the whole body.
  struct LateCanceller : web::Waiter {
    void begin(const QString &, const std::function<void()> &cancel) override { QTimer::singleShot(500, cancel); }
    void end() override {}
  } lateCanceller;
  const std::vector<Case> cases{
      {"refused", [](ServiceTest &, EfileTestService &s) {
         s.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadRefused(QStringLiteral("Record 3: bad TIN")), 0});
       }, RunResult::Stage::UploadRefused,
       // The record the service names by its place is named by its employee.
       "There are errors in your upload file.\r\n\r\nRecord 3 (MARY O'BRIEN): bad TIN"},
      {"malformed", [](ServiceTest &, EfileTestService &s) {
         s.answer(QStringLiteral("UploadData"), A{200, "<html>Successful:true", 0});
       }, RunResult::Stage::UploadFailed, "answer that could not be read.", true},
      {"http error", [](ServiceTest &, EfileTestService &s) {
         s.answer(QStringLiteral("UploadData"), A{500, EfileTestService::UploadAccepted(), 0});
       }, RunResult::Stage::UploadFailed, "answered 500", true},
      {"redirect", [&elsewhere](ServiceTest &, EfileTestService &s) {
         s.answer(QStringLiteral("UploadData"),
                  A{307, "", 0, "Location: " + elsewhere.baseAddress().toLatin1() +
                                    "/WebService/TaxFormImportService.svc/json/UploadData\r\n"});
       }, RunResult::Stage::UploadFailed, "answered 307", true},
      {"cancelled after the body", [&lateCanceller](ServiceTest &, EfileTestService &s) {
         s.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadAccepted(), 1500});
         web::setWaiter(&lateCanceller);
       }, RunResult::Stage::UploadFailed, "The upload was cancelled after your file was sent.", true},
      {"timeout", [](ServiceTest &, EfileTestService &s) {
         s.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadAccepted(), 4000});
       }, RunResult::Stage::UploadFailed, "did not answer within 2 seconds", true},
      {"untrusted certificate", [](ServiceTest &t, EfileTestService &) { t.setSetting("ServiceCertificate", {}); },
       RunResult::Stage::UploadFailed, "call Customer service: 1-800-555-0199 for assistance."},
      {"no support phone set", [](ServiceTest &t, EfileTestService &) {
         t.setSetting("ServiceCertificate", {});
         t.setSetting("SupportPhone", {});
       }, RunResult::Stage::UploadFailed, "Please check your internet connection."},
      {"connection refused", [](ServiceTest &t, EfileTestService &) {
         t.setSetting("ServiceAddress", QStringLiteral("https://127.0.0.1:%1").arg(EfileTestService::ClosedPort()));
       }, RunResult::Stage::UploadFailed, "Please check your internet connection"},
      {"plain http address", [](ServiceTest &t, EfileTestService &s) {
         t.setSetting("ServiceAddress", QStringLiteral("http://127.0.0.1:%1").arg(s.port()));
       }, RunResult::Stage::UploadFailed, "is not an https address"},
  };
  addW2Payer();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    setSetting("ServiceAddress", service_->baseAddress());
    setSetting("ServiceCertificate", service_->certificateFile());
    c.arrange(*this, *service_);
    const RunResult r = runW2();
    web::setWaiter(nullptr);
    EXPECT_EQ(r.stage, c.stage);
    EXPECT_TRUE(r.message().contains(QLatin1String(c.message))) << r.message().toStdString();
    if (std::string_view(c.name) == "no support phone set") {
      EXPECT_TRUE(r.message().endsWith(QLatin1String("Please check your internet connection."))) << "no empty phone quoted";
      setSetting("SupportPhone", QStringLiteral("1-800-555-0199"));
    }
    EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
    EXPECT_EQ(filed(1, QStringLiteral("W2")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM W3 WHERE FILING = 'E'")).toInt(), 0);
    const QList<efileservice::PendingUpload> pending = efileservice::PendingUploads();
    EXPECT_EQ(pending.size(), c.mayHaveArrived ? 1 : 0);
    EXPECT_EQ(r.message().contains(QLatin1String("may have reached the e-file service")), c.mayHaveArrived);
    for (const auto &u : pending) efileservice::SettleAsNotFiled(u.key);
  }
  EXPECT_TRUE(elsewhere.received().isEmpty()) << "a redirect re-sent the file";
}

// The block the stand-in service prints sets every setting the program reads.
TEST_F(UploadTest, TheStandInServicePrintsEverySetting) {
  const QString block = service_->settingsBlock();
  EXPECT_TRUE(block.startsWith(QLatin1String("[Efile]\n")));
  QStringList keys{QStringLiteral("ServiceAddress"), QStringLiteral("ServiceCertificate"), QStringLiteral("SupportPhone")};
  for (const auto &s : efile::ServiceSettings()) keys << QString::fromLatin1(s.key);
  for (const QString &key : keys) EXPECT_TRUE(block.contains(QLatin1Char('\n') + key + QLatin1Char('='))) << key.toStdString();
}

// A program that stops between the service's answer and the marks leaves
// the upload's record: what was sent, for which payers, of which form.
TEST_F(UploadTest, AnUploadStoppedBeforeItsMarksStaysRecorded) {
  struct Stopped {};
  addW2Payer();
  addMiscPayer(5, 2);
  const struct {
    const char *form, *caption;
    qint64 payer;
    QStringList returns;
  } cases[] = {
      {"W2", "W-2", 1, {"1:1:1", "1:2:1"}},
      {"1099MISC", "1099-MISC", 5, {"5:1:1", "5:2:1"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    efileservice::SetAnswerSeam([] { throw Stopped{}; });
    bool stopped = false;
    try {
      efileservice::RunEfile({QString::fromLatin1(c.caption), {QString::fromLatin1(c.form), {c.payer}, {}}, kUser});
    } catch (const Stopped &) {
      stopped = true;
    }
    efileservice::SetAnswerSeam({});
    ASSERT_TRUE(stopped);
    const QList<efileservice::PendingUpload> pending = efileservice::PendingUploads();
    ASSERT_EQ(pending.size(), 1);
    const efileservice::PendingUpload &u = pending[0];
    EXPECT_EQ(u.formCode, QString::fromLatin1(c.form));
    EXPECT_EQ(u.formCaption, QString::fromLatin1(c.caption));
    EXPECT_EQ(u.payers, (QList<qint64>{c.payer}));
    EXPECT_EQ(u.payerNames.size(), 1);
    EXPECT_FALSE(u.sentAt.isEmpty());
    QStringList sent;
    for (const auto &r : u.returns) sent << QStringLiteral("%1:%2:%3").arg(r.companyId).arg(r.persId).arg(r.idClient);
    EXPECT_EQ(sent, c.returns);
    EXPECT_EQ(filed(int(c.payer), QString::fromLatin1(c.form)), QStringLiteral("0"));

    // Told that the service has it, the marks follow as after an answer.
    ASSERT_TRUE(efileservice::SettleAsFiled(u.formCode, u.payers, u.returns, u.key));
    EXPECT_TRUE(efileservice::PendingUploads().isEmpty());
    EXPECT_EQ(filed(int(c.payer), QString::fromLatin1(c.form)), QStringLiteral("-1"));
  }
  EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"Y", "Y"}));
  EXPECT_EQ(efileMarks(QStringLiteral("[1099MISC]")), (QStringList{"Y", "Y"}));
}

// The service's answer reaches the request log without TINs.
// Over a slow link the upload takes many times the time limit; it goes on
// while bytes move, the wait is told how much of the body left, and only
// silence for the limit ends it.
TEST_F(UploadTest, ASlowLinkFinishesTheUploadAndTheWaitShowsBytesSent) {
  struct Watcher : web::Waiter {
    void begin(const QString &, const std::function<void()> &) override {}
    void progress(qint64 sent, qint64 total) override { steps.append({sent, total}); }
    void end() override {}
    QList<QPair<qint64, qint64>> steps;
  } watcher;
  // The rate is high enough for what the system's socket buffers take at
  // once (a few MB on this machine's loopback) to leave them within the
  // limit; the body takes twice the limit and more.
  ASSERT_TRUE(service_->throttle(4 * 1024 * 1024)) << service_->error().toStdString();
  setSetting("ServiceAddress", service_->baseAddress());
  QBuffer text;
  text.setData(QByteArray("RW 123456789 A SLOW LINK\r\n").repeated(600 * 1024));  // about 15 MB: 4 s
  text.open(QIODevice::ReadOnly);
  web::setWaiter(&watcher);
  QElapsedTimer clock;
  clock.start();
  const efileservice::UploadOutcome sent = efileservice::Upload(QStringLiteral("W-2"), kUser, text);
  const qint64 took = clock.elapsed();
  web::setWaiter(nullptr);
  EXPECT_EQ(sent.kind, efileservice::UploadOutcome::Kind::Accepted) << sent.message.toStdString();
  EXPECT_GT(took, 3000) << "the link was not slow: the test shows nothing";
  ASSERT_EQ(service_->received().size(), 1);
  ASSERT_GT(watcher.steps.size(), 2);
  const qint64 total = service_->received().first().body.size();
  EXPECT_EQ(watcher.steps.last(), qMakePair(total, total));
  EXPECT_LT(watcher.steps.first().first, total / 2) << "progress came only at the end";
}

// The wait is up, with its Cancel, for the whole upload: after the last
// byte of the body left it stays and says it waits for the answer, until
// the answer came; closing it then cancels the upload.
TEST_F(UploadTest, TheWaitStaysUpUntilTheServiceHasAnswered) {
  setSetting("ServiceTimeout", QStringLiteral("10"));
  service_->answer(QStringLiteral("UploadData"), {200, EfileTestService::UploadAccepted(), 1500});
  struct Look {
    bool visible;
    QString text;
    QSize size;
    QStringList cut;  // the lines wider than their label
  };
  const auto waitWindow = []() -> QDialog * {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->findChild<QProgressBar *>()) return d;
    return nullptr;
  };
  web::installWaitDialog();
  for (const bool closeWhileWaiting : {false, true}) {
    SCOPED_TRACE(closeWhileWaiting ? "closed while waiting" : "answered");
    QBuffer text;
    text.setData(QByteArray("RW 123456789 A SLOW LINK\r\n").repeated(40 * 1024));
    text.open(QIODevice::ReadOnly);
    QList<Look> looks;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QDialog *d = waitWindow();
      if (!d) return;
      QStringList texts, cut;
      for (const QLabel *l : d->findChildren<QLabel *>()) {
        texts << l->text();
        if (d->isVisible() && l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
          cut << l->text();
      }
      looks.append({d->isVisible(), texts.join(u'|'), d->size(), cut});
      if (closeWhileWaiting && d->isVisible() && texts.join(u'|').contains(QLatin1String("waiting for the answer")))
        d->close();
    });
    watch.start(50);
    const efileservice::UploadOutcome sent = efileservice::Upload(QStringLiteral("W-2"), kUser, text);
    watch.stop();
    EXPECT_EQ(waitWindow(), nullptr) << "the wait outlived the request";
    ASSERT_FALSE(looks.isEmpty()) << sent.message.toStdString();
    EXPECT_TRUE(looks.first().text.startsWith(QLatin1String("Please wait while your file is uploading...")));
    EXPECT_TRUE(looks.last().visible) << "the wait went away before the answer";
    // Shown, it reads whole and keeps its size as its line changes.
    for (const Look &look : looks) {
      if (!look.visible) continue;
      EXPECT_TRUE(look.cut.isEmpty()) << look.cut.join(u'|').toStdString();
      EXPECT_EQ(look.size, looks.last().size) << look.text.toStdString();
    }
    EXPECT_TRUE(looks.last().text.contains(QLatin1String("waiting for the answer"))) << looks.last().text.toStdString();
    EXPECT_EQ(sent.kind, closeWhileWaiting ? efileservice::UploadOutcome::Kind::Cancelled
                                           : efileservice::UploadOutcome::Kind::Accepted)
        << sent.message.toStdString();
  }
  web::setWaiter(nullptr);
}

// An answer past its bound is not held, the run fails saying so, and the
// upload stays recorded since the whole file had left; the log keeps a
// bounded entry.
TEST_F(UploadTest, AHugeAnswerIsNotHeldAndTheUploadStaysRecorded) {
  addW2Payer();
  service_->answer(QStringLiteral("UploadData"), {200, QByteArray(9 * 1024 * 1024, 'x'), 0});
  const RunResult r = runW2();
  EXPECT_EQ(r.stage, RunResult::Stage::UploadFailed);
  EXPECT_TRUE(r.message().contains(QLatin1String("sent an answer larger than"))) << r.message().toStdString();
  EXPECT_TRUE(r.message().contains(QLatin1String("may have reached the e-file service")));
  EXPECT_FALSE(r.message().contains(QLatin1String("internet connection"))) << "the link worked";
  EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
  EXPECT_EQ(efileservice::PendingUploads().size(), 1);
  EXPECT_LT(QFileInfo(efileservice::RequestLogPath()).size(), 256 * 1024);
}

// A long answer that fits its bound is logged cut to an entry's bound, with
// a line saying how much was left out.
// A time limit set past the longest a request holds is the longest, not
// a number that overflows and turns the limit off.
// A time limit that is no whole number of seconds is not taken for 60: the
// upload says what is wrong with it and sends nothing.
TEST_F(UploadTest, ATimeLimitThatIsNoWholeNumberOfSecondsIsNamedAndNothingSent) {
  addW2Payer();
  for (const char *value : {"0", "-5", "2.5", "ten"}) {
    SCOPED_TRACE(value);
    setSetting("ServiceTimeout", QString::fromLatin1(value));
    const RunResult r = runW2();
    EXPECT_EQ(r.stage, RunResult::Stage::UploadFailed);
    EXPECT_TRUE(r.message().startsWith(QStringLiteral("The setting ServiceTimeout in [Efile] is \"%1\": it must be a whole "
                                                    "number from 1 to 2147483. Nothing was sent.")
                                         .arg(QLatin1String(value))))
        << r.message().toStdString();
    EXPECT_FALSE(r.message().contains(QLatin1String("internet connection"))) << r.message().toStdString();
    EXPECT_TRUE(service_->received().isEmpty());
    EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
    for (const auto &u : efileservice::PendingUploads()) efileservice::SettleAsNotFiled(u.key);
  }
}

TEST_F(UploadTest, ATimeLimitPastTheLongestIsTheLongest) {
  setSetting("ServiceTimeout", QStringLiteral("3000000"));
  EXPECT_EQ(efileservice::TimeoutSeconds(), efileservice::kLongestTimeoutSeconds);
  setSetting("ServiceTimeout", QStringLiteral("10"));
  EXPECT_EQ(efileservice::TimeoutSeconds(), 10);
}

TEST(RequestLog, AnEntryIsBounded) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log.txt"));
  ASSERT_TRUE(efileservice::AppendToLog(path, {QStringLiteral("RESPONSE = ") + QString(300000, QLatin1Char('y'))}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray logged = f.readAll();
  EXPECT_LT(logged.size(), 70000);
  EXPECT_TRUE(logged.startsWith("RESPONSE = yyy"));
  EXPECT_TRUE(logged.contains("characters not logged)")) << logged.right(200).constData();
}

TEST_F(UploadTest, TinsInTheAnswerAreMaskedInTheLog) {
  addW2Payer();
  service_->answer(QStringLiteral("UploadData"),
                   {200, EfileTestService::UploadRefused(QStringLiteral("Record 3: SSN 222-33-4444, EIN 31-1234567 and "
                                                                        "222334444 do not match; line 1234567890")),
                    0});
  EXPECT_EQ(runW2().stage, RunResult::Stage::UploadRefused);
  const QString log = requestLog();
  EXPECT_TRUE(log.contains(QLatin1String("SSN ***-**-****, EIN **-******* and *********"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QLatin1String("Record 3")));
  EXPECT_TRUE(log.contains(QLatin1String("1234567890")));  // ten digits are no TIN
}

TEST_F(UploadTest, ACancelledUploadMarksNothing) {
  struct Canceller : web::Waiter {
    void begin(const QString &caption, const std::function<void()> &cancel) override {
      this->caption = caption;
      cancel();
    }
    void end() override {}
    QString caption;
  } canceller;
  web::setWaiter(&canceller);
  addW2Payer();
  const RunResult r = runW2();
  web::setWaiter(nullptr);
  EXPECT_EQ(canceller.caption, QStringLiteral("Please wait while your file is uploading..."));
  EXPECT_EQ(r.stage, RunResult::Stage::Cancelled);
  EXPECT_EQ(r.message(), QStringLiteral("The upload was cancelled; nothing was sent.")) << "a cancel is no failure to report";
  EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
  // Cancelled before anything left: nothing is left to settle.
  EXPECT_TRUE(efileservice::PendingUploads().isEmpty());
}

TEST_F(UploadTest, A1099MiscUploadOfTwoPayersMarksOnlyTheReturnsTheTextCarries) {
  addMiscPayer(5, 3);
  addMiscPayer(6, 1);
  const RunResult r = efileservice::RunEfile({QStringLiteral("1099-MISC"), {QStringLiteral("1099MISC"), {5, 6}, {}}, kUser});
  ASSERT_EQ(r.stage, RunResult::Stage::Filed) << r.message().toStdString();
  const QJsonObject sent = QJsonDocument::fromJson(service_->received().value(0).body).object();
  EXPECT_EQ(sent.value(QStringLiteral("data")).toString(),
            QStringLiteral("T2014 stub\r\nA5\r\nB5 1\r\nB5 2\r\nA6\r\nB6 1\r\nF\r\n"));
  // Payer 5's third return was not in the text: it stays to be filed.
  EXPECT_EQ(efileMarks(QStringLiteral("[1099MISC]")), (QStringList{"Y", "Y", "N", "Y"}));
  EXPECT_EQ(filed(5, QStringLiteral("1099MISC")), QStringLiteral("-1"));
  EXPECT_EQ(filed(6, QStringLiteral("1099MISC")), QStringLiteral("-1"));
  // The 1096 rows follow: two e-filed and one paper return of payer 5.
  EXPECT_EQ(column(QStringLiteral("SELECT FILING || ':' || totCount || ':' || TotalAmt FROM [1096] WHERE COMPFEDID = 5 "
                                  "ORDER BY FILING")),
            (QStringList{"E:2:200.00", "P:1:100.00"}));
  EXPECT_EQ(column(QStringLiteral("SELECT FILING FROM [1096] WHERE COMPFEDID = 6")), (QStringList{"E"}));
}

// A 1099 e-filed and corrected on paper since stays on the 1096's e-file row
// as it was filed: the next upload adds the returns it carries to what the
// row stated, and counts no corrected amount.
TEST_F(UploadTest, The1096sEfileRowKeepsWhatWasFiledAfterAPaperCorrection) {
  addMiscPayer(5, 3);
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 5 AND PERSID = 1"));
  }
  ASSERT_EQ(MOD1096::Build1096Efile(5, QStringLiteral("1099MISC")), MOD1096::Stored::Created);
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET CORRECTED = 'X', RENTS = '150.00', FEDTX_WH = '15' WHERE COMPFEDID = 5 "
                        "AND PERSID = 1"));
  }
  const RunResult r = efileservice::RunEfile({QStringLiteral("1099-MISC"), {QStringLiteral("1099MISC"), {5}, {}}, kUser});
  ASSERT_EQ(r.stage, RunResult::Stage::Filed) << r.message().toStdString();
  EXPECT_EQ(efileMarks(QStringLiteral("[1099MISC]")), (QStringList{"Y", "Y", "N"}));
  EXPECT_EQ(column(QStringLiteral("SELECT FILING || ':' || totCount || ':' || TotalAmt || ':' || FEDTAX FROM [1096] "
                                  "WHERE COMPFEDID = 5 ORDER BY FILING")),
            (QStringList{"E:2:200.00:20.00", "P:1:100.00:10.00"}));
}

// The run rebuilds each payer's 1096 rows with the marks, in the same
// transaction; the program's follower of the returns written, hearing of
// the marks after, leaves the paper row as the run left it rather than
// build it again.
TEST_F(UploadTest, AnUploadWritesEachOfThePayers1096RowsOnce) {
  MOD1096::Follow1096();
  addMiscPayer(5, 3);
  addMiscPayer(6, 1);
  std::map<sqlite3_int64, int> writes;  // by the row of [1096]
  db().Connection().watchRows(&writes, {[](const char *table) { return QLatin1String(table) == QLatin1String("1096"); },
                                        [&](int, const char *, qint64 row) { ++writes[row]; }});
  const RunResult r = efileservice::RunEfile({QStringLiteral("1099-MISC"), {QStringLiteral("1099MISC"), {5, 6}, {}}, kUser});
  db().Connection().unwatchRows(&writes);
  ASSERT_EQ(r.stage, RunResult::Stage::Filed) << r.message().toStdString();
  EXPECT_EQ(column(QStringLiteral("SELECT COMPFEDID || FILING || ':' || totCount FROM [1096] ORDER BY COMPFEDID, "
                                  "FILING")),
            (QStringList{"5E:2", "5P:1", "6E:1"}));
  EXPECT_EQ(writes.size(), 3u);
  for (const auto &[row, n] : writes) EXPECT_EQ(n, 1) << "row " << row << " written " << n << " times";
}

TEST_F(UploadTest, ARefusedBuildSendsNothing) {
  addW2Payer();
  efile::SetServiceSetting(efile::ServiceValue::PIN, QString());
  const RunResult r = runW2();
  EXPECT_EQ(r.stage, RunResult::Stage::BuildRefused);
  EXPECT_TRUE(r.message().contains(QLatin1String("PIN")));
  EXPECT_TRUE(service_->received().isEmpty());
  EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
}

// A run refused for problems of its recipients says every refused sentence of its list, one a line, in the order noted
// and without the notices the list holds beside them; the build as the
// e-file text tool runs it says the same.
TEST_F(UploadTest, ARefusedRunSaysEveryRefusedSentenceOfItsList) {
  addW2Payer();
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_LNAME = ''"));
    exec(QStringLiteral("UPDATE PERSON SET CITY = '' WHERE PersID = 2"));
  }
  const RunResult r = runW2();
  ASSERT_EQ(r.stage, RunResult::Stage::BuildRefused);
  QStringList refused;
  int notices = 0;
  for (const efile::Problem &p : r.problems) {
    if (p.notice) ++notices;
    else refused << p.message;
  }
  EXPECT_GE(refused.size(), 2) << r.message().toStdString();
  EXPECT_GE(notices, 1) << "the city left blank is listed beside the refusals";
  EXPECT_EQ(r.message(), refused.join(QLatin1Char('\n')));
  QBuffer text;
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  const efw2::Build built = efw2::BuildEfw2({{1}, {}}, text);
  EXPECT_TRUE(built.status.words().ofProblems());
  EXPECT_EQ(built.status.message(), r.message());
  EXPECT_TRUE(service_->received().isEmpty());
}

// The text waits for its upload in a file of the program folder that only
// its owner reads from its first byte, and that is gone when the run ends,
// however it ends; one left behind by a run that never ended goes too.
// A build stopped on a full disk says so, whatever the engine called it.
TEST_F(UploadTest, ABuildStoppedOnAFullDiskNamesTheDisk) {
  const efileservice::ReplacedBuild refusing(QStringLiteral("1099MISC"), [](const efileservice::BuildRequest &, QIODevice &) {
    efileservice::BuiltFile out;
    out.status = result::Result::Refusal(QStringLiteral("The IRS e-file could not be built: not an error"));
    return out;
  });
  addMiscPayer(5, 1);
  platform::setFreeSpaceProbe([](const QString &) { return std::optional<qint64>(0); });
  const RunResult r = efileservice::RunEfile({QStringLiteral("1099-MISC"), {QStringLiteral("1099MISC"), {5}, {}}, kUser});
  platform::setFreeSpaceProbe({});
  EXPECT_EQ(r.stage, RunResult::Stage::BuildRefused);
  EXPECT_EQ(r.message(), QStringLiteral("The e-file could not be made: the disk is full. Nothing was sent or marked."));
  EXPECT_TRUE(service_->received().isEmpty());
}

// The database outside the program folder, on a disk that fills while the
// build stages its records (the program folder's disk has room): the
// message names the full disk, not the engine's "not an error", and
// nothing is sent or marked.
TEST_F(UploadTest, ABuildOnAFullDiskOutsideTheProgramFolderNamesTheDisk) {
  addW2Payer();
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  QTemporaryDir elsewhere;
  const QString path = elsewhere.filePath(QStringLiteral("w2014.mdb"));
  ASSERT_TRUE(QFile::copy(databasePath(), path));
  DBObj::Instance().DatabaseName(path);
  ASSERT_TRUE(DBObj::Instance().OpenDB());
  RunResult r;
  {
    FailingWrites full(path, SQLITE_FULL);
    prompts_->message("The database file cannot be written: the disk is full.");
    r = runW2();
  }
  EXPECT_EQ(r.stage, RunResult::Stage::BuildRefused);
  EXPECT_EQ(r.message(), QStringLiteral("The e-file could not be made: the disk is full. Nothing was sent or marked."));
  EXPECT_TRUE(service_->received().isEmpty());
  EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
  // Closed before its folder goes.
  DBObj::Instance().CloseDB();
}

// Faults the free space does not show are named by what the system said of
// them, never as the engine's bare "disk I/O error".
TEST_F(UploadTest, ABuildStoppedByTheDiskNamesTheFaultKind) {
  addW2Payer();
  FailingWrites::installFileSystem();
  for (const auto &k : kDiskFaultKinds) {
    SCOPED_TRACE(k.name);
    DBObj::Instance().CloseDB();
    openDatabase();
    RunResult r;
    {
      FailingWrites fault(databasePath(), SQLITE_IOERR_WRITE, k.systemError);
      prompts_->message(QStringLiteral("The database file cannot be written: %1.").arg(QLatin1String(k.cause)));
      r = runW2();
      // The build itself, as the e-file text tool runs it, names it too.
      QBuffer text;
      text.open(QIODevice::WriteOnly);
      const efw2::Build built = efw2::BuildEfw2({{1}, {}}, text);
      EXPECT_FALSE(built.status.ok());
      EXPECT_TRUE(built.status.message().endsWith(QLatin1String(k.cause))) << built.status.message().toStdString();
    }
    prompts_->verifyDone();
    EXPECT_EQ(r.stage, RunResult::Stage::BuildRefused);
    EXPECT_EQ(r.message(),
              QStringLiteral("The e-file could not be made: %1. Nothing was sent or marked.").arg(QLatin1String(k.cause)));
    EXPECT_TRUE(service_->received().isEmpty());
    EXPECT_EQ(efileMarks(QStringLiteral("W2")), (QStringList{"N", "N"}));
  }
}

TEST_F(UploadTest, TheTextWaitsInAnOwnerOnlyFileGoneWhenTheRunEnds) {
  struct Stopped {};
  QString path;
  QFileDevice::Permissions permissions;
  bool refuse = false;
  const efileservice::ReplacedBuild watching(QStringLiteral("1099MISC"), [&](const efileservice::BuildRequest &r, QIODevice &text) {
    // The build writes through the tally of the body to the file.
    auto *tallied = dynamic_cast<efileservice::TalliedText *>(&text);
    auto *file = tallied ? qobject_cast<QFileDevice *>(&tallied->file()) : nullptr;
    path = file ? file->fileName() : QString();
    permissions = file ? file->permissions() : QFileDevice::Permissions();
    efileservice::BuiltFile out = stubIrsBuild(r, text);
    if (refuse) out.status = result::Result::Refusal(QStringLiteral("Box 7 is too wide."));
    return out;
  });
  addMiscPayer(5, 2);
  const QString folder = VBConst::AppPath();
  const struct {
    const char *name;
    std::function<void()> arrange;
    RunResult::Stage stage;
  } cases[] = {
      {"build refused", [&] { refuse = true; }, RunResult::Stage::BuildRefused},
      {"no connection", [&] {
         setSetting("ServiceAddress", QStringLiteral("https://127.0.0.1:%1").arg(EfileTestService::ClosedPort()));
       }, RunResult::Stage::UploadFailed},
      {"refused by the service", [&] {
         service_->answer(QStringLiteral("UploadData"), {200, EfileTestService::UploadRefused(QStringLiteral("bad")), 0});
       }, RunResult::Stage::UploadRefused},
      {"stopped after the answer", [] { efileservice::SetAnswerSeam([] { throw Stopped{}; }); },
       RunResult::Stage::NoBuild /* never: the run stops */},
      {"filed", [] {}, RunResult::Stage::Filed},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QFile left(folder + QStringLiteral("efile-upload-Ab12Cd.txt"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("RW222334444\r\n");
    left.close();
    refuse = false;
    path.clear();
    setSetting("ServiceAddress", service_->baseAddress());
    service_->answer(QStringLiteral("UploadData"), {200, EfileTestService::UploadAccepted(), 0});
    c.arrange();
    try {
      EXPECT_EQ(efileservice::RunEfile({QStringLiteral("1099-MISC"), {QStringLiteral("1099MISC"), {5}, {}}, kUser}).stage,
                c.stage);
    } catch (const Stopped &) {
      for (const auto &u : efileservice::PendingUploads()) efileservice::SettleAsNotFiled(u.key);
    }
    efileservice::SetAnswerSeam({});
    ASSERT_TRUE(path.startsWith(folder)) << path.toStdString();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_EQ(permissions & 0x00FF, 0) << "group or others may read the text";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("efile-upload-*")}, QDir::Files | QDir::Hidden), QStringList());
  }
  EXPECT_EQ(efileMarks(QStringLiteral("[1099MISC]")), (QStringList{"Y", "Y"}));
}

TEST(UploadReply, MembersAreReadByName) {
  using efileservice::ReadUploadReply;
  auto r = ReadUploadReply(EfileTestService::UploadAccepted(QStringLiteral("HTTPS://Site.test/SECURE/in.aspx")));
  EXPECT_TRUE(r.successful);
  EXPECT_EQ(r.checkInAddress, QStringLiteral("https://site.test/secure/in.aspx"));
  EXPECT_EQ(r.partnerAddress, QStringLiteral("https://site.test/Secure/PrintForms.aspx"));
  r = ReadUploadReply(R"({"UploadDataResult":{"Details":["Record 3: bad TIN"],"Successful":"TRUE","PartnerWebAddress":"https://p.test/x"}})");
  EXPECT_TRUE(r.successful);
  EXPECT_EQ(r.details, QStringLiteral("Record 3: bad TIN"));
  EXPECT_EQ(r.partnerAddress, QStringLiteral("/Secure/PrintForms.aspx"));
  r = ReadUploadReply(R"({"UploadDataResult":{"Details":[],"Successful":false}})");
  EXPECT_TRUE(r.readable);
  EXPECT_FALSE(r.successful);
  EXPECT_TRUE(r.partnerAddress.isEmpty());
  EXPECT_FALSE(ReadUploadReply("Successful:true").readable);
}

// The body streamed from the text's file is, byte for byte, what the JSON
// serialiser makes of the whole object, its size known before it is read:
// measured from the file, or tallied as the text was written to it.
TEST(UploadBody, IsTheSerialisersJsonOfTheTextStreamedFromItsFile) {
  // The body as it is read, in reads of a size no block has; and its size
  // as announced before the first read.
  const auto streamed = [](const QString &userId, const QByteArray &data, bool tallied = false) {
    QBuffer text;
    std::optional<efileservice::BodyTally> tally;
    if (tallied) {
      // Written as a build writes it, in pieces whose ends fall anywhere.
      text.open(QIODevice::ReadWrite);
      efileservice::TalliedText out(text);
      for (qsizetype at = 0, piece = 1; at < data.size(); at += piece, piece = piece % 997 + 1)
        out.write(data.mid(at, piece));
      tally = out.tally();
    } else {
      text.setData(data);
      text.open(QIODevice::ReadOnly);
    }
    text.seek(data.size() / 2);  // read from the start wherever the file stands
    std::optional<efileservice::UploadBodyDevice> made;
    if (tally) made.emplace(userId, text, *tally);
    else made.emplace(userId, text);
    efileservice::UploadBodyDevice &body = *made;
    QByteArray sent;
    char block[1000];
    for (qint64 n; (n = body.read(block, sizeof block)) > 0;) sent.append(block, n);
    return std::tuple{sent, body.measured() ? body.bodySize() : -1, body.textLines(), body.textCharacters()};
  };
  EXPECT_EQ(std::get<0>(streamed(QStringLiteral("u\"1"), "RW O\"BRIEN\r\n")),
            QByteArray(R"({"data":"RW O\"BRIEN\r\n","userId":"u\"1"})"));

  QByteArray every;  // every Latin-1 character, CR LF among them
  for (int c = 0; c < 256; ++c) every += char(c);
  // A long text whose line ends and escapes straddle the blocks it is read in.
  QByteArray longText;
  while (longText.size() < 300000)
    longText += QByteArray("RW O\"BRIEN \\ \x01\xE9\r\n").repeated(1 + longText.size() % 7);
  const struct {
    const char *name;
    QString userId;
    QByteArray text;
    qint64 lines;
  } cases[] = {
      {"every character", QStringLiteral("1a2b\\ \u00e9"), every + "\r\n", 1},
      {"empty", kUser, "", 0},
      {"long", kUser, longText, longText.count("\r\n")},
  };
  for (const auto &c : cases)
    for (const bool tallied : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (tallied ? ", tallied as written" : ", measured from the file"));
      const auto [sent, announced, lines, characters] = streamed(c.userId, c.text, tallied);
      const QByteArray expected = QJsonDocument(QJsonObject{{QStringLiteral("userId"), c.userId},
                                                            {QStringLiteral("data"), QString::fromLatin1(c.text)}})
                                      .toJson(QJsonDocument::Compact);
      EXPECT_EQ(sent, expected);
      EXPECT_EQ(announced, expected.size());
      EXPECT_EQ(lines, c.lines);
      EXPECT_EQ(characters, c.text.size());
    }
}

}  // namespace
