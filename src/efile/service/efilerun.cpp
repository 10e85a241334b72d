#include "efile/service/efilerun.h"

#include "data/dbobj.h"
#include "efile/service/efilemarks.h"
#include "efile/service/upload.h"
#include "platform/transaction.h"

namespace efileservice {

namespace {

// Everything a successful upload changes, kept whole or not at all.
bool markFiled(const QString &form, const BuiltFile &built) {
  try {
    sql::Transaction tx(db().Connection());
    if (!MarkReturnsEfiled(form, built.returns)) return false;
    for (const qint64 payer : built.payersBuilt)
      if (!SetPayerFiled(payer, form, true) || !RebuildTransmittals(payer, form)) return false;
    tx.commit();
    return true;
  } catch (const sql::Error &) {
    return false;
  }
}

}  // namespace

RunResult RunEfile(const RunRequest &request, const std::function<void(const QString &)> &step) {
  RunResult out;
  auto show = [&](const QString &caption) {
    if (step) step(caption);
  };
  const BuildFunction build = FindBuild(request.build.form);
  if (!build) {
    out.message = QStringLiteral("The %1 e-file is not available in this version.").arg(request.formCaption);
    return out;
  }
  show(QStringLiteral("Create %1 File...").arg(request.formCaption));
  const BuiltFile built = build(request.build);
  out.notices = built.notices;
  if (!built.status.ok()) {
    out.stage = RunResult::Stage::BuildRefused;
    out.message = built.status.message.isEmpty()
                      ? QStringLiteral("The e-file could not be made; nothing was sent or marked.")
                      : built.status.message;
    show(QString());
    return out;
  }
  show(QStringLiteral("Please wait while your file is uploading..."));
  const UploadOutcome sent = Upload(request.formCaption, request.userId, built.text);
  show(QString());
  out.answered = sent.kind != UploadOutcome::Kind::Failed && sent.kind != UploadOutcome::Kind::Cancelled;
  out.checkInAddress = sent.reply.checkInAddress;
  out.partnerAddress = sent.reply.partnerAddress;
  out.message = sent.message;
  if (sent.kind == UploadOutcome::Kind::Cancelled) {
    out.stage = RunResult::Stage::Cancelled;
    return out;
  }
  if (sent.kind == UploadOutcome::Kind::Failed) {
    out.stage = RunResult::Stage::UploadFailed;
    return out;
  }
  if (sent.kind == UploadOutcome::Kind::Refused) {
    out.stage = RunResult::Stage::UploadRefused;
    return out;
  }
  if (!markFiled(request.build.form, built)) {
    out.stage = RunResult::Stage::MarkFailed;
    out.message = QStringLiteral(
        "Your file has been uploaded, but its returns could not be marked as e-filed. Do not e-file them again; "
        "check the status of your e-filed forms first.");
    return out;
  }
  out.stage = RunResult::Stage::Filed;
  out.returnsFiled = int(built.returns.size());
  return out;
}

}  // namespace efileservice
