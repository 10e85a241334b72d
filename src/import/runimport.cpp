#include "import/runimport.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

#include "data/statements.h"
#include "data/keys.h"
#include "import/importsql.h"
#include "import/poststeps.h"
#include "import/stagedcolumns.h"
#include "import/textload.h"
#include "import/transmittals.h"
#include "platform/bulkjournal.h"
#include "work/records.h"

namespace imports {

namespace {

// The page cache an import runs with (KiB). An import writes the staged
// rows, the recipients and the returns in one transaction and reads each of
// them again in later passes; at a hundred thousand rows they outgrow the
// program's 64 MB, and every page pushed out is enciphered, written and then
// read and deciphered again. The larger cache keeps them: it raised the
// peak of a 100,000-row import by about 3 MB.
constexpr int kImportCacheKib = 131072;

// The years corrected that a W-2c import's staged rows name.
QStringList StagedYears(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  QStringList years;
  if (m.year.isEmpty()) return years;
  Recordset rows;
  if (!Read(batch, rows, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ?").arg(m.year, m.staging),
            {companyId}))
    return years;
  for (; !rows->eof(); rows->moveNext()) years << rows->value(0).toString();
  db().CloseSnap(rows);
  return years;
}

class Run {
 public:
  Run(const ImportRequest &r, const Progress &p)
      : request_(r),
        progress_(p),
        journal_(db().IsOpen() ? std::make_unique<sql::BulkJournalScope>(*db().GetDBHandle()) : nullptr) {}

  // Stages the rows with `stage`, then checks and posts them; stagedClean:
  // `stage` is CopyToStaging.
  template <typename Stage>
  ImportOutcome Go(Stage stage, bool stagedClean, const std::optional<StagedColumns> *seen = nullptr) {
    const ImportType *type = request_.type;
    const ModuleDef *m = type ? type->module() : nullptr;
    if (!m || request_.payer.companyId <= 0) return Fail(QStringLiteral("preparing the import"));
    const int id = request_.payer.companyId;
    const sql::PageCacheScope cache(*db().GetDBHandle(), kImportCacheKib);
    step_ = QStringLiteral("making the staging table");
    if (!KeepStagingTable(batch_, *m)) return Fail(step_);
    step_ = QStringLiteral("emptying the staging table");
    batch_.Run(QStringLiteral("DELETE FROM %1").arg(m->staging), QStringLiteral("Delete Payer's tax info"));
    step_ = QStringLiteral("copying the rows into the staging table");
    if (!stage(batch_, *m) || batch_.Failed()) return Fail(step_);
    step_ = QStringLiteral("checking the rows");
    const StagedColumns *saw = seen && *seen ? &**seen : nullptr;
    if (!CleanStaging(batch_, *m, *type, id, out_.counts, progress_, request_.allSsn, request_.append,
                      stagedClean, saw))
      return Fail(step_);
    step_ = QStringLiteral("posting the returns");
    QElapsedTimer post;
    post.start();
    if (out_.counts.total > 0 && !SaveTaxRecords(batch_, request_, progress_, saw)) return Fail(step_);
    out_.postMs = post.elapsed();
    step_ = QStringLiteral("emptying the staging table");
    batch_.Run(QStringLiteral("DELETE FROM %1").arg(m->staging), QStringLiteral("Delete Payer's tax info"));
    if (!batch_.Commit()) return Fail(step_);
    if (out_.counts.total > 0) work::records().returnsWritten(id, type->code);
    return out_;
  }

 private:
  ImportOutcome Fail(const QString &step) {
    batch_.Fail();
    batch_.Commit();
    out_.state = ImportOutcome::State::Failed;
    out_.failedStep = step;
    return out_;
  }

  const ImportRequest &request_;
  const Progress &progress_;
  // The import's one transaction writes through a rollback journal: the
  // staged rows, the recipients and the returns are written to the file
  // once rather than into the log and again at its checkpoint.
  std::unique_ptr<sql::BulkJournalScope> journal_;
  DBBatch batch_;
  ImportOutcome out_;
  QString step_;
};

}  // namespace

bool SaveTaxRecords(DBBatch &batch, const ImportRequest &request, const Progress &progress,
                    const StagedColumns *seen) {
  const ImportType &type = *request.type;
  const ModuleDef *m = type.module();
  const int id = request.payer.companyId;
  if (!m) return false;
  if (progress) progress(QStringLiteral(" Save tax records..."));
  const QStringList years = StagedYears(batch, *m, id);
  batch.Run(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE CompanyID = ? AND %1 <> 0").arg(Quoted(type.code)),
            QStringLiteral("Reset Person Switch"), {id});
  bool countriesTidy = false;
  return ClearTransmittal(batch, type, id, years) &&
         PostStaging(batch, *m, request.payer, request.append, progress, seen, &countriesTidy) &&
         RebuildTransmittal(batch, type, request.payer, years) && (countriesTidy || TidyCountries(batch, id));
}

ImportOutcome ImportReturnRows(const ImportRequest &request, const RowSource &rows, const Progress &progress) {
  Run run(request, progress);
  std::optional<StagedColumns> seen;
  return run.Go([&](DBBatch &batch, const ModuleDef &m) {
    seen.emplace(m);
    return CopyToStaging(batch, m, request.payer.companyId, rows, request.year, progress, &*seen);
  }, true, &seen);
}

ImportOutcome ImportReturnText(const ImportRequest &request, const QString &path, const TextOptions &options,
                               const Progress &progress) {
  Run run(request, progress);
  QString loadError;
  ImportOutcome out = run.Go([&](DBBatch &batch, const ModuleDef &m) {
    const TextLoad load = LoadDelimitedText(batch, path, m.staging, options.delimiter, options.qualifier,
                                            options.firstRowNames, [&](int percent) {
                                              if (progress) progress(QStringLiteral("%1% Complete").arg(percent));
                                            },
                                            request.payer.companyId);
    if (!load.ok) {
      loadError = load.error;
      return false;
    }
    if (!m.year.isEmpty())
      batch.Run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COALESCE(%2, '') = ''").arg(m.staging, m.year),
                QStringLiteral("Update Year"), {T(request.year)});
    return !batch.Failed();
  }, false);
  if (!loadError.isEmpty()) out.failedStep = QStringLiteral("reading the file (%1)").arg(loadError);
  return out;
}

}  // namespace imports
