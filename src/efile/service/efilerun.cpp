#include "efile/service/efilerun.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <optional>

#include "data/savefailure.h"
#include "data/statements.h"
#include "data/vbconst.h"
#include "efile/recordlayout.h"
#include "efile/service/upload.h"
#include "efile/service/uploadbody.h"
#include "efile/service/uploadrecord.h"
#include "platform/drives.h"

namespace efileservice {

namespace {

std::function<void()> &answerSeam() {
  static std::function<void()> seam;
  return seam;
}

// The record text waits for its upload in the program folder, in a file
// only its owner reads (it holds names and TINs), removed when the run
// ends however it ends; one left by a run that never ended goes at the
// next run.
const QString kTextPattern = QStringLiteral("efile-upload-*.txt");

// The payee a record line names: the employee of a wage record, the payee
// of an IRS payee record; empty for any other record.
QString PayeeOf(const QString &line) {
  const efile::RecordPair *pair = efile::RecordOfLine(line);
  if (!pair) return {};
  const auto field = [&](const char *name) { return efile::FieldText(*pair, line, QLatin1String(name)).simplified(); };
  if (pair->agency == efile::Agency::IRS) return field("Payee_Name1");
  if (pair->work != QLatin1String("SSA_RW")) return {};
  return QStringList{field("Employee_FName"), field("Employee_MI"), field("Employee_LName")}
      .join(QLatin1Char(' '))
      .simplified();
}

// The service names a refused record by its place in the text ("Record 3:
// bad TIN"); the user is told whose record that is.
QString NamingRecipients(const QString &details, QIODevice &text) {
  static const QRegularExpression record(QStringLiteral("\\bRecord (\\d+)\\b"));
  QString out;
  qsizetype from = 0;
  for (auto it = record.globalMatch(details); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += details.mid(from, m.capturedEnd() - from);
    from = m.capturedEnd();
    const qint64 wanted = m.captured(1).toLongLong();
    if (wanted <= 0 || !text.seek(0)) continue;
    QString line;
    for (qint64 n = 1; n <= wanted && !text.atEnd(); ++n) line = QString::fromLatin1(text.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (const QString who = PayeeOf(line); !who.isEmpty()) out += QStringLiteral(" (%1)").arg(who);
  }
  return out + details.mid(from);
}

void removeLeftTexts() {
  QDir folder(VBConst::AppPath());
  for (const QString &name : folder.entryList({kTextPattern}, QDir::Files | QDir::Hidden)) folder.remove(name);
}

}  // namespace

void SetAnswerSeam(std::function<void()> seam) { answerSeam() = std::move(seam); }

namespace {

// Takes the text of a build that only checks, and keeps none of it.
class DroppedText : public QIODevice {
 public:
  DroppedText() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *, qint64 size) override { return size; }
};

}  // namespace

std::optional<efile::ProblemList> CheckAgain(const BuildRequest &request) {
  const BuildFunction build = FindBuild(request.form);
  if (!build) return std::nullopt;
  DroppedText text;
  const BuiltFile built = build(request, text);
  // A refusal without a problem listed (a failed statement) tells nothing
  // of the selection.
  if (!built.status.ok() && built.problems.isEmpty()) return std::nullopt;
  return built.problems;
}

RunResult RunEfile(const RunRequest &request, const std::function<void(const QString &)> &step) {
  RunResult out;
  auto show = [&](const QString &caption) {
    if (step) step(caption);
  };
  const BuildFunction build = FindBuild(request.build.form);
  if (!build) {
    out.said = QStringLiteral("The %1 e-file is not available in this version.").arg(request.formCaption);
    return out;
  }
  show(QStringLiteral("Create %1 File...").arg(request.formCaption));
  removeLeftTexts();
  QTemporaryFile text(VBConst::AppPath() + QString(kTextPattern).replace(QLatin1Char('*'), QStringLiteral("XXXXXX")));
  if (!text.open()) {
    out.stage = RunResult::Stage::BuildRefused;
    out.said = QStringLiteral("The e-file text could not be written in the program folder: %1. Nothing was sent or "
                              "marked.")
                   .arg(text.errorString());
    show(QString());
    return out;
  }
  // The steps after the build (the list of returns built read back, the
  // upload recorded, the returns marked, the transmittal rebuilt) each pass
  // over the returns once, in the order they are stored: a small page cache
  // serves them, rather than the program's own filling with a hundred
  // thousand returns' pages. The build sets its own while it runs.
  std::optional<sql::PageCacheScope> cache;
  if (sql::Database *d = db().GetDBHandle()) cache.emplace(*d, sql::PageCacheScope::kReadOnceKib);
  // The body's size is tallied as the text is written, not measured after.
  TalliedText tallied(text);
  const BuiltFile built = build(request.build, tallied);
  out.notices = built.notices;
  out.problems = built.problems;  // shared, not copied
  if (!built.status.ok()) {
    out.stage = RunResult::Stage::BuildRefused;
    out.said = built.status.words().isEmpty()
                   ? efile::StatusText(QStringLiteral("The e-file could not be made; nothing was sent or marked."))
                   : built.status.words();
    // A disk that filled stops a build in many ways, some of which the
    // engine words as no cause at all: the cause is named.
    // The database may stand on another disk than the program folder.
    if (built.problems.isEmpty()) {
      QString cause = WriteFaultCause();
      if (cause.isEmpty() && (platform::volumeNearlyFull(VBConst::AppPath()) || (db().GetDBHandle() && platform::volumeNearlyFull(db().GetDBHandle()->path()))))
        cause = QStringLiteral("the disk is full");
      if (!cause.isEmpty())
        out.said = QStringLiteral("The e-file could not be made: %1. Nothing was sent or marked.").arg(cause);
    }
    show(QString());
    return out;
  }
  if (!text.flush()) {
    out.stage = RunResult::Stage::BuildRefused;
    out.said = QStringLiteral("The e-file text could not be written: %1. Nothing was sent or marked.")
                   .arg(text.errorString());
    show(QString());
    return out;
  }
  const std::optional<QString> record = RecordUpload(request.build.form, request.formCaption, built.returns);
  if (!record) {
    out.stage = RunResult::Stage::NotRecorded;
    out.said = QStringLiteral("The upload could not be recorded in the database, so nothing was sent or marked.");
    show(QString());
    return out;
  }
  show(QStringLiteral("Please wait while your file is uploading..."));
  const UploadOutcome sent = Upload(request.formCaption, request.userId, text, &tallied.tally());
  if (answerSeam()) answerSeam()();
  show(QString());
  out.answered = sent.answered;
  out.checkInAddress = sent.reply.checkInAddress;
  out.partnerAddress = sent.reply.partnerAddress;
  out.said = sent.kind == UploadOutcome::Kind::Refused ? NamingRecipients(sent.message, text) : sent.message;
  if (sent.kind != UploadOutcome::Kind::Accepted) {
    out.stage = sent.kind == UploadOutcome::Kind::Refused ? RunResult::Stage::UploadRefused : RunResult::Stage::UploadFailed;
    if (sent.mayHaveArrived) {
      // The record stays: the next run asks the user before it sends again.
      out.said = out.message() + kMayHaveArrived;
    } else {
      if (sent.kind == UploadOutcome::Kind::Cancelled) out.stage = RunResult::Stage::Cancelled;
      SettleAsNotFiled(*record);
    }
    return out;
  }
  if (!SettleAsFiled(request.build.form, built.payersBuilt, built.returns, *record)) {
    out.stage = RunResult::Stage::MarkFailed;
    out.said = QStringLiteral(
        "Your file has been uploaded, but its returns could not be marked as e-filed. Do not e-file them again; "
        "check the status of your e-filed forms first.");
    return out;
  }
  out.stage = RunResult::Stage::Filed;
  out.returnsFiled = int(built.returns.size());
  return out;
}

}  // namespace efileservice
