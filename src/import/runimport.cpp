#include "import/runimport.h"

#include <QElapsedTimer>
#include <malloc.h>
#include <memory>
#include <optional>

#include "data/statements.h"
#include "data/keys.h"
#include "import/heldfollow.h"
#include "import/heldimport.h"
#include "import/importsql.h"
#include "import/poststeps.h"
#include "import/stagedcolumns.h"
#include "import/templates.h"
#include "import/textload.h"
#include "import/transmittals.h"
#include "totals/modw3.h"
#include "platform/bulkjournal.h"
#include "platform/heldrows.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"
#include "work/records.h"

namespace imports {

namespace {

// The page cache, in KiB, once the held rows outgrow their room in memory
// and until they are all read and judged: the blocks written to the file
// then are read back only by the post, and the names check reads the
// payer's recipients once, so pages kept would only add to the peak the
// held rows and their names' keys reach. (Rows staged as they are read
// keep the import's cache: the checks read them back.)
constexpr int kHeldReadingKib = 4096;

// The years corrected that a W-2c import's staged rows name.
QStringList StagedYears(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  QStringList years;
  if (m.year.isEmpty()) return years;
  if (!Each(batch, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ?").arg(m.year, m.staging), {companyId},
            [&](const sql::ForwardCursor &row) { years << row.value(0).toString(); }))
    years.clear();
  return years;
}

class Run {
 public:
  Run(const ImportRequest &r, const Progress &p)
      : functions_(db().IsOpen() ? db().GetDBHandle() : nullptr),
        request_(r),
        progress_(p),
        journal_(db().IsOpen() ? std::make_unique<sql::BulkJournalScope>(*db().GetDBHandle()) : nullptr) {}

  // Rows staged by `stage` that the check refuses with the reader's note,
  // by rowid (the lines of a text file's record that it names).
  std::map<qint64, QString> &RefusedByReader() { return refusedByReader_; }

  // Stages the rows with `stage`, then checks and posts them; stagedClean:
  // `stage` is CopyToStaging.
  template <typename Stage>
  ImportOutcome Go(Stage stage, bool stagedClean, const std::optional<StagedColumns> *seen = nullptr) {
    if (!Begin()) return Fail(step_);
    step_ = QStringLiteral("copying the rows into the staging table");
    if (!stage(batch_, *module_) || batch_.Failed()) return Fail(step_);
    return CheckAndPost(stagedClean, seen && *seen ? &**seen : nullptr);
  }

  // The rows judged as they are read: those that pass are held, and are
  // posted from memory where the checks over the staged rows would list
  // none of them and leave each as the judge does; the others are staged
  // as they come and checked there, apart from the rows held where
  // nothing those checks find can reach them (RowJudge::PassesApart),
  // else with every row staged.
  // A text file's source (`again`) stages a row as its load does; where
  // its rows could not all be held (`unheld` says so once they are read),
  // or the checks of its rows apart would keep one, the file is staged
  // again by `stage` and the checks take every row from there.
  struct Restage {
    const bool &unheld;
    std::function<bool(DBBatch &, const ModuleDef &)> stage;
  };

  ImportOutcome GoHeld(const RowSource &rows, const Progress &holding, const Restage *again = nullptr) {
    if (!Begin()) return Fail(step_);
    step_ = QStringLiteral("copying the rows into the staging table");
    std::optional<HeldImport> kept(std::in_place, *module_);
    HeldImport &held = *kept;
    // Past a few blocks the rows' bytes go to a table of the file, inside
    // the import's transaction: undone with it on a failure, dropped before
    // it commits otherwise.
    held.rows.spillInto(*db().GetDBHandle(), HeldRowsRoom().resident, kHeldReadingKib);
    RowJudge judge(batch_, *module_, request_.payer.companyId, request_.allSsn, request_.append);
    judge.ProveHeldFrom(&held.rows);
    const bool whole = WholeStagingScope::Active();
    std::optional<StageAt> at;
    if (!whole) {
      at.emplace(batch_, *module_, request_.payer.companyId);
      if (!at->ok()) return Fail(step_);
    }
    std::vector<QString> loaded;
    const StageRow stage = [&](qsizetype place, const QStringList &cells, const std::vector<QString> &values) {
      if (!again) return at->Row(place, values);
      loaded.assign(module_->columns.size(), QString());
      for (std::size_t i = 0; i < module_->columns.size(); ++i) {
        const StageColumn &c = module_->columns[i];
        if (!module_->year.isEmpty() && c.name == module_->year)
          loaded[i] = request_.year;
        else if (c.sheet > 0 && c.sheet <= cells.size())
          loaded[i] = cells.at(c.sheet - 1);
      }
      return at->Row(place, loaded);
    };
    if (!HoldRows(*module_, request_.payer.companyId, rows, request_.year, holding, judge, held,
                  whole ? StageRow() : stage) ||
        batch_.Failed() || held.rows.failed())
      return Fail(step_);
    const bool unheld = again && again->unheld;
    const bool apart = judge.PassesApart();
    // What the walk of the payer's recipients proved of them holds until
    // one is written; only a post of the rows as the judge held them may
    // use it.
    HeldProof proof = judge.TakeHeldProof();
    std::optional<HeldProof::Scope> proving(std::in_place, proof);
    held.rows.endSpillCache();
    // The names' clean-up of the post finds nothing to rewrite in a row
    // the judge passed; where only rows staged may need it, the rows the
    // checks keep are looked at below.
    const bool served = !whole && !unheld && apart && judge.Passed() > 0 &&
                        (!held.failing.empty() || NamesNeedNoClean(*module_, &held.seen)) && ServedAsStaged();
    if (!served) {
      proving.reset();
      if (again) {
        if (!held.rows.dropSpilled()) return Fail(step_);
        kept.reset();
        at.reset();
        // Every record of the file was staged as its load stages it.
        if (!unheld && !whole && judge.Passed() == 0) return CheckAndPost(false, nullptr);
        return Restaged(*again);
      }
      if (whole ? !StageHeld(batch_, *module_, held) : !at->Held(held, held.passing)) return Fail(step_);
      at.reset();
      if (held.rows.failed() || !held.rows.dropSpilled()) return Fail(step_);
      return CheckAndPost(true, &held.seen);
    }
    at.reset();
    step_ = QStringLiteral("checking the rows");
    sql::HeldPlaces posted = std::move(held.passing);
    bool carried = judge.JudgesComplete();
    if (held.failing.empty()) {
      if (!ClearErrors()) return Fail(step_);
      out_.counts.original = out_.counts.total = judge.Passed();
    } else {
      // The rows staged are checked alone, a text file's as its load's;
      // those the checks keep are posted beside the held rows, in their
      // places, as the checks leave them.
      if (!CleanStaging(batch_, *module_, *request_.type, request_.payer.companyId, out_.counts, progress_,
                        request_.allSsn, request_.append, !again, again ? nullptr : &held.seen, &refusedByReader_))
        return Fail(step_);
      std::vector<qsizetype> checked;
      if (!KeepChecked(held, checked)) return Fail(step_);
      if (!checked.empty()) proving.reset();
      if (again && !checked.empty()) {
        // What was seen of a text file's rows is of them as the copy forms
        // them, not as its load stages them: the post takes every row from
        // the staging table.
        if (!held.rows.dropSpilled()) return Fail(step_);
        kept.reset();
        return Restaged(*again);
      }
      out_.counts.original += judge.Passed();
      out_.counts.total += judge.Passed();
      if (!checked.empty() && !NamesNeedNoClean(*module_, &held.seen)) {
        // The names' clean-up may rewrite a row the checks kept: the rows
        // that passed join them in the staging table as the checks would
        // leave them, and the post takes every row from there.
        CleanHeld(judge, held);
        StageAt passed(batch_, *module_, request_.payer.companyId);
        if (!passed.Held(held, posted) || !held.rows.dropSpilled()) return Fail(step_);
        step_ = QStringLiteral("posting the returns");
        QElapsedTimer post;
        post.start();
        if (!SaveTaxRecords(batch_, request_, progress_, &held.seen, &out_.moved)) return Fail(step_);
        out_.postMs = post.elapsed();
        return Finish();
      }
      sql::HeldPlaces both;
      auto p = posted.begin();
      for (const qsizetype k : checked) {
        for (; p != posted.end() && *p < k; ++p) both.push_back(*p);
        both.push_back(k);
      }
      for (; p != posted.end(); ++p) both.push_back(*p);
      posted = std::move(both);
      // The judge told only of the rows it passed whether their returns
      // are finished; the post tests the others' itself.
      carried = carried && checked.empty();
    }
    CleanHeld(judge, held);
    if (carried) held.seen.CarryUnfinished(std::move(held.unfinished));
    step_ = QStringLiteral("posting the returns");
    QElapsedTimer post;
    post.start();
    {
      const sql::HeldRowsTable table(*db().GetDBHandle(), module_->staging, held.rows, std::move(posted),
                                     held.company);
      if (!table.ok() || !SaveTaxRecords(batch_, request_, progress_, &held.seen, &out_.moved)) return Fail(step_);
    }
    // A block that could not be read back left its rows' values empty.
    if (held.rows.failed() || !held.rows.dropSpilled()) return Fail(step_);
    out_.postMs = post.elapsed();
    return Finish();
  }

 private:
  // The rows the checks of the staged rows kept: each takes its place
  // among the held rows with the values the checks left in it (`kept`,
  // their places in order).
  bool KeepChecked(HeldImport &held, std::vector<qsizetype> &kept) {
    QStringList names;
    for (const StageColumn &c : module_->columns) names << c.name;
    const QByteArray company = QByteArray::number(request_.payer.companyId);
    std::vector<QString> texts(module_->columns.size());
    return Each(batch_,
                QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? ORDER BY rowid")
                    .arg(names.join(u','), module_->staging),
                {request_.payer.companyId}, [&](const sql::ForwardCursor &row) {
                  const qsizetype place = row.value(0).toLongLong() - 1;
                  if (place < 0 || place >= held.rows.size()) {
                    batch_.Fail();
                    return;
                  }
                  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = row.value(int(i) + 1).toString();
                  held.rows.replace(place, texts, company);
                  kept.push_back(place);
                });
  }

  // A text file staged again by its load, every row checked from there.
  ImportOutcome Restaged(const Restage &again) {
    step_ = QStringLiteral("copying the rows into the staging table");
    if (!batch_.Run(QStringLiteral("DELETE FROM %1").arg(module_->staging), QStringLiteral("Delete Payer's tax info")) ||
        !again.stage(batch_, *module_) || batch_.Failed())
      return Fail(step_);
    return CheckAndPost(false, nullptr);
  }

  // The type's module and its staging table, made and emptied.
  bool Begin() {
    const ImportType *type = request_.type;
    module_ = type ? type->module() : nullptr;
    if (!module_ || request_.payer.companyId <= 0) {
      step_ = QStringLiteral("preparing the import");
      return false;
    }
    // The unit could not begin (the file stayed locked): no step ran.
    if (batch_.FailedToBegin()) {
      step_ = QStringLiteral("beginning its work on the database file");
      return false;
    }
    cache_.emplace(*db().GetDBHandle(), kImportCacheKib);
    step_ = QStringLiteral("making the staging table");
    if (!KeepStagingTable(batch_, *module_)) return false;
    step_ = QStringLiteral("emptying the staging table");
    if (!batch_.Run(QStringLiteral("DELETE FROM %1").arg(module_->staging), QStringLiteral("Delete Payer's tax info")))
      return false;
    // The payer's earlier error list of the type goes before any row is
    // staged (the checks list this import's errors in its place), so the
    // rows staged take its pages rather than the file growing by them.
    return batch_.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
                      QStringLiteral("Reset TempPayeeErr table"), {request_.payer.companyId, T(type->listText)});
  }

  ImportOutcome CheckAndPost(bool stagedClean, const StagedColumns *saw) {
    const ImportType *type = request_.type;
    step_ = QStringLiteral("checking the rows");
    if (!CleanStaging(batch_, *module_, *type, request_.payer.companyId, out_.counts, progress_, request_.allSsn,
                      request_.append, stagedClean, saw, &refusedByReader_))
      return Fail(step_);
    step_ = QStringLiteral("posting the returns");
    QElapsedTimer post;
    post.start();
    if (out_.counts.total > 0 && !SaveTaxRecords(batch_, request_, progress_, saw, &out_.moved)) return Fail(step_);
    out_.postMs = post.elapsed();
    return Finish();
  }

  ImportOutcome Finish() {
    // The rows of held recipients who kept their records are listed, and posted.
    out_.counts.listed += out_.moved.kept;
    step_ = QStringLiteral("emptying the staging table");
    batch_.Run(QStringLiteral("DELETE FROM %1").arg(module_->staging), QStringLiteral("Delete Payer's tax info"));
    // The post rebuilt the payer's transmittal with the returns it wrote.
    if (out_.counts.total > 0)
      work::records().returnsWrittenWithTransmittal(request_.payer.companyId, request_.type->code);
    if (!batch_.Commit()) return Fail(step_);
    return out_;
  }

  // What the checks leave in the error lists when they list no row: the
  // payer's earlier errors of the type gone. The progress is theirs.
  bool ClearErrors() {
    const ImportType &type = *request_.type;
    const auto say = [&](const QString &text) {
      if (progress_) progress_(text);
    };
    say(QStringLiteral("Clean up %1 tax...").arg(type.listText));
    say(QStringLiteral("Format %1 tax...").arg(type.listText));
    say(QStringLiteral("Check SSN format . . ."));
    say(QStringLiteral("Check duplicate . . ."));
    batch_.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Reset PayeeCntErr table"));
    batch_.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
               QStringLiteral("Reset TempPayeeErr table"), {request_.payer.companyId, T(type.listText)});
    say(QStringLiteral("Check %1 errors...").arg(module_->noun));
    return !batch_.Failed();
  }

  // The staging table's columns are the held rows' (the staged columns in
  // the module's order, then the payer key), so the rows can stand in for it.
  bool ServedAsStaged() const {
    QList<sql::ColumnDef> have;
    try {
      if (sql::Database *d = db().GetDBHandle()) have = d->columns(module_->staging);
    } catch (const sql::Error &) {
      return false;
    }
    if (have.size() != qsizetype(module_->columns.size()) + 1) return false;
    for (qsizetype i = 0; i < have.size(); ++i) {
      const QString want = i < qsizetype(module_->columns.size()) ? module_->columns[std::size_t(i)].name
                                                                  : QStringLiteral("COMPFEDID");
      if (have[i].name.compare(want, Qt::CaseInsensitive) != 0) return false;
    }
    return true;
  }

  ImportOutcome Fail(const QString &step) {
    batch_.Fail();
    batch_.Commit();
    out_.state = ImportOutcome::State::Failed;
    out_.failedStep = step;
    return out_;
  }

  // What the import's statements call (each row's recipient and number
  // among them) is let go when the import ends, not kept by the connection.
  sql::FunctionsScope functions_;
  const ImportRequest &request_;
  const Progress &progress_;
  // The import's one transaction writes through a rollback journal: the
  // staged rows, the recipients and the returns are written to the file
  // once rather than into the log and again at its checkpoint.
  std::unique_ptr<sql::BulkJournalScope> journal_;
  std::optional<sql::PageCacheScope> cache_;
  DBBatch batch_;
  const ModuleDef *module_ = nullptr;
  ImportOutcome out_;
  QString step_;
  std::map<qint64, QString> refusedByReader_;
};

}  // namespace

bool SaveTaxRecords(DBBatch &batch, const ImportRequest &request, const Progress &progress,
                    const StagedColumns *seen, MovedRecipients *moved) {
  const ImportType &type = *request.type;
  const ModuleDef *m = type.module();
  const int id = request.payer.companyId;
  if (!m) return false;
  if (progress) progress(QStringLiteral(" Save tax records..."));
  const QStringList years = StagedYears(batch, *m, id);
  bool countriesTidy = false;
  std::optional<std::vector<qint64>> namesToGive;
  const std::optional<HeldKept> kept = KeepHeldFacts(batch, *m, id);
  // Added to, the W-3's paper build may read only the new W-2s.
  std::optional<modW3::OldW2s> oldW2s;
  const bool foldW2s = request.append && type.transmittal == Transmittal::W3;
  return kept && ClearTransmittal(batch, type, id, years) &&
         // The type's switch of every recipient of the payer is reset, whether
         // the rows replace its returns or add to them, and set again for each
         // that holds one.
         PostStaging(batch, *m, request.payer, request.append, progress, seen, &countriesTidy, moved, true,
                     &namesToGive, foldW2s ? &oldW2s : nullptr) &&
         EmptyOrderTables(batch) &&
         RebuildTransmittal(batch, type, request.payer, years, request.append, oldW2s ? &*oldW2s : nullptr) &&
         (countriesTidy || TidyCountries(batch, id)) &&
         // A held recipient keeps his names on every road, whatever letter
         // case the rows spell them in (a row of other names was refused):
         // each held recipient the post changed: every return of his
         // follows, and the new returns take their records' names (each
         // return the post found naming him as his record does takes none
         // after).
         FollowHeld(batch, *m, type, id, request.append, *kept, moved, namesToGive);
}

QString ImportOutcome::MovedMessage() const {
  if (!imported() || moved.count <= 0) return {};
  QString names = moved.names.join(QStringLiteral(", "));
  if (moved.count > moved.names.size()) names += QStringLiteral(" and %1 more").arg(moved.count - moved.names.size());
  return moved.count == 1
             ? QStringLiteral("1 recipient already on file took a new address from this import: %1. The "
                              "recipient's record and all the recipient's returns have it.")
                   .arg(names)
             : QStringLiteral("%1 recipients already on file took a new address from this import: %2. Their "
                              "records and all their returns have it.")
                   .arg(moved.count)
                   .arg(names);
}

// The program stays the size it was before the import, and the screens
// after it read the pages they show from the file.
void GiveBackImportMemory() {
  DropOrderTables();
  DropHeldFollowTables();
  if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
  malloc_trim(0);
}

ImportOutcome ImportReturnRows(const ImportRequest &request, const RowSource &rows, const Progress &progress) {
  ImportOutcome out;
  {
    Run run(request, progress);
    out = run.GoHeld(rows, progress);
  }
  GiveBackImportMemory();
  return out;
}

namespace {

ImportOutcome GoText(Run &run, const ImportRequest &request, const QString &path, const TextOptions &options,
                     const Progress &progress) {
  QString loadError;
  const auto stage = [&](DBBatch &batch, const ModuleDef &m) {
    TextLoad load = LoadDelimitedText(batch, path, m.staging, TemplateColumns(m), options.delimiter, options.qualifier,
                                      m.TextBreaks(), options.firstRowNames, [&](int percent) {
                                        if (progress) progress(QStringLiteral("%1% Complete").arg(percent));
                                      },
                                      request.payer.companyId, options.encoding);
    if (!load.ok) {
      loadError = load.error;
      return false;
    }
    run.RefusedByReader() = std::move(load.refused);
    if (!m.year.isEmpty())
      UpdateBySlices(batch, m.staging,
                     QStringLiteral("UPDATE %1 SET %2 = ? WHERE COALESCE(%2, '') = '' AND rowid BETWEEN ? AND ?")
                         .arg(m.staging, m.year),
                     QStringLiteral("Update Year"), {T(request.year)});
    return !batch.Failed();
  };
  // A file whose every record passes as it is read is posted from memory,
  // as a workbook's rows are; one record that does not, and it is staged
  // whole as below and checked there.
  const ModuleDef *module = request.type ? request.type->module() : nullptr;
  ImportOutcome out;
  if (module) {
    bool unheld = false;
    const Run::Restage again{unheld, stage};
    out = run.GoHeld(HeldTextRows(*module, path, options.delimiter, options.qualifier, options.firstRowNames,
                                  [&](int percent) {
                                    if (progress) progress(QStringLiteral("%1% Complete").arg(percent));
                                  },
                                  unheld, options.encoding),
                     {}, &again);
  } else {
    out = run.Go(stage, false);
  }
  if (!loadError.isEmpty()) out.failedStep = QStringLiteral("reading the file (%1)").arg(loadError);
  return out;
}

}  // namespace

ImportOutcome ImportReturnText(const ImportRequest &request, const QString &path, const TextOptions &options,
                               const Progress &progress) {
  ImportOutcome out;
  {
    Run run(request, progress);
    out = GoText(run, request, path, options, progress);
  }
  GiveBackImportMemory();
  return out;
}

}  // namespace imports
