#include "print/ui/printruns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "data/appinfo.h"
#include "data/columnscache.h"
#include "data/statements.h"
#include "data/globals.h"
#include "forms/table/table.h"
#include "platform/prompt.h"
#include "platform/sqltable.h"
#include "print/printforms.h"
#include "print/printquery.h"
#include "print/printset.h"
#include "print/transmittals.h"
#include "print/ui/cutlines.h"
#include "print/ui/frmtaxprint.h"

namespace print_ui {

namespace {

const QString kTitle = QStringLiteral("Tax Form Printing");

ReportRunner &runnerSetting() {
  static ReportRunner runner;
  return runner;
}

std::function<std::optional<QString>()> &printerSetting() {
  static std::function<std::optional<QString>()> printer;
  return printer;
}

bool RunReport(const QString &report, print::Runner runner, const richconst::ReportChoices &choices,
               const report::Rows *rows = nullptr) {
  if (runnerSetting()) return runnerSetting()(report, runner, choices, rows);
  switch (runner) {
    case print::Runner::Preview:
      return richconst::PreviewTaxForms(report, choices, rows);
    case print::Runner::PrePrinted:
      return richconst::PrintTaxForms(report, choices, rows);
    case print::Runner::Plain:
      return richconst::PrintTaxFormsPlain(report, choices, rows);
  }
  return false;
}

void Tell(const QString &text) { prompt::msgBox(text, prompt::OKOnly | prompt::Information, kTitle); }

void TellFailure(bool preview) {
  prompt::msgBox(preview ? QStringLiteral("The forms could not be made ready for the preview.")
                         : QStringLiteral("The forms could not be made ready for printing. Nothing more was printed."),
                 prompt::OKOnly | prompt::Critical, appinfo::kAppTitle);
}

// The screen's choices a report runner reads.
richconst::ReportChoices ReportChoicesOf(const frmTaxPrint &s, const QString &form) {
  richconst::ReportChoices c;
  c.paper = s.optLaser->isChecked() ? richconst::ReportChoices::Paper::Blank
                                    : richconst::ReportChoices::Paper::PrePrinted;
  c.offsetDown1 = QString::number(s.Twips().down);
  c.offsetDown2 = QString::number(s.Twips().nextForm);
  c.offsetLeftRight = QString::number(s.Twips().right);
  if (printerSetting()) c.printer = printerSetting()();
  return c;
}

// The screen is disabled while a run goes on: a box counts as its own
// state says.
print::RunChoices RunChoicesOf(frmTaxPrint &s, bool preview) {
  print::RunChoices c;
  c.preview = preview;
  c.blankPaper = s.optLaser->isChecked();
  c.layout = s.opt2Up->isChecked()      ? print::SheetLayout::TwoUp
             : s.opt3Up->isChecked()    ? print::SheetLayout::ThreeUp
             : s.opt4Horiz->isChecked() ? print::SheetLayout::FourHorizontal
             : s.opt4Vert->isChecked()  ? print::SheetLayout::FourBox
                                        : print::SheetLayout::None;
  const std::pair<QCheckBox *, char> boxes[] = {{s.chkA, 'A'}, {s.chkB, 'B'}, {s.chkC, 'C'},
                                                {s.chkD, 'D'}, {s.chk1, '1'}, {s.chk2, '2'}};
  for (const auto &[box, copy] : boxes)
    if (box->isEnabledTo(&s) && box->isChecked()) c.copies += QLatin1Char(copy);
  c.combined = c.blankPaper && s.chkB2->isVisibleTo(&s) && s.chkB2->isChecked();
  c.irsApproval = s.chkSSA->isChecked();
  c.secondForm = s.chkSecondForm->isChecked();
  c.recipientTinLast4 = s.optYes->isChecked();
  return c;
}

std::vector<print::ReturnKey> ChosenKeys(const std::vector<print::ReturnKey> &keys) {
  std::vector<print::ReturnKey> chosen;
  for (const auto &k : keys)
    if (!IsFillerKey(k)) chosen.push_back(k);
  return chosen;
}

// Whether to go on with the texts the paper will cut: asked when there are
// any.
bool AcceptCutLines(const QStringList &lines, bool preview) {
  if (lines.isEmpty()) return true;
  const QString crlf = QStringLiteral("\r\n");
  constexpr int kShown = 15;
  QString list = lines.mid(0, kShown).join(crlf);
  if (lines.size() > kShown) list += crlf + QStringLiteral("... and %1 more.").arg(lines.size() - kShown);
  const QString verb = preview ? QStringLiteral("preview") : QStringLiteral("print");
  return prompt::msgBox(QStringLiteral("These texts are longer than their boxes on the form and will be cut:") + crlf +
                            crlf + list + crlf + crlf +
                            QStringLiteral("Click OK to %1 them as they are, or Cancel to shorten them first.").arg(verb),
                        prompt::OKCancel | prompt::Exclamation, kTitle) == prompt::OK;
}

// The rows of a whole run, put into the print table once: the filler rows
// the jobs take, then the chosen returns (each once); each job's rows are
// picked from them as its own print table would have held them (the blank
// filler, its returns, then the closing rows its filler keys stand for).
// The returns' rows are read as each job needs them and forgotten after it,
// so a run of many returns holds only one job's rows; the few filler rows
// are read once. The returns may be added a part at a time (a preview shows
// its first page while the rest are added): each part's rows are read once
// as it is added, for the check of cut texts, and kept for the job that
// reads them next.
class RunRows {
 public:
  // The filler rows and the first `returns` chosen returns (all of them by
  // default; more when the first ones add no row).
  bool build(const print::PrintForm &form, PayerId payer, const std::vector<print::PlannedJob> &jobs,
             const print::ClosingChoice &closing, bool preview, std::size_t returns = std::size_t(-1)) {
    form_ = &form;
    payer_ = payer;
    preview_ = preview;
    bool blank = false, first = false, last = false;
    {
      std::set<std::pair<qint64, QString>> seen;
      for (const print::PlannedJob &job : jobs) {
        blank = blank || job.blankFirst;
        for (const auto &k : job.keys) {
          if (!IsFillerKey(k)) {
            if (seen.insert({k.persId, k.idClient}).second) keys_.push_back(k);
          } else if (k.idClient == QLatin1String("98")) {
            first = true;
          } else {
            last = true;
          }
        }
        if (!reports_.contains(job.report)) reports_ << job.report;
      }
    }
    order_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return Less(keys_[a], keys_[b]); });
    spans_.assign(keys_.size(), {});
    bool ok = print::ClearPrintTable(form);
    const auto filler = [&](Span &span, const std::function<bool()> &add) {
      if (!ok) return;
      ok = add();
      const int rows = ok ? Count(form) : rows_;
      span = {rows_, rows - rows_};
      rows_ = rows;
    };
    if (blank) filler(blank_, [&] { return print::AddFiller(form, print::Filler::Blank); });
    if (first)
      filler(first_, [&] { return print::AddClosingRow(form, payer, print::Closing::First, closing); });
    if (last) filler(last_, [&] { return print::AddClosingRow(form, payer, print::Closing::Last, closing); });
    fillerRows_ = rows_;
    if (ok) ok = addReturns(returns);
    while (ok && rows_ == 0 && !complete()) ok = addReturns(returns);
    if (ok) ok = print::PrepareTempPrint(form);
    if (ok) ok = readied();
    if (!ok) {
      TellFailure(preview);
      return false;
    }
    if (!reader_.open(reports_, {}, preview)) return false;
    readTo_ = fillerRows_;
    return reader_.read(0, fillerRows_, fillers_) && readAdded();
  }

  bool complete() const { return added_ >= keys_.size(); }

  // Adds the next `returns` chosen returns to the table and reads their
  // rows; false (told) when they could not be added or read.
  bool more(std::size_t returns) {
    reader_.close();
    if (!addReturns(returns) || !print::PrepareTempPrint(*form_, readied_) || !readied()) {
      TellFailure(preview_);
      return false;
    }
    return readAdded();
  }

  // Whether the user goes on with the cut texts found (asked once, when
  // any were found).
  bool acceptCut() {
    if (!accepted_) accepted_ = AcceptCutLines(cut_, preview_);
    return *accepted_;
  }

  // The rows of one job, in the order its forms print; false when they
  // cannot be read. Every return must be added.
  bool of(const print::PlannedJob &job, report::Rows &out) {
    out.columns = reader_.columns();
    out.values = {};
    return appendOf(job, out.values);
  }
  // The same rows added after those `into` holds.
  bool appendOf(const print::PlannedJob &job, report::RowList &into) {
    bool ok = true;
    if (job.blankFirst) ok = add(blank_, into);
    for (const auto &k : job.keys)
      if (!IsFillerKey(k))
        if (const Span *span = find(k)) ok = ok && add(*span, into);
    for (const auto &k : job.keys)
      if (IsFillerKey(k)) ok = ok && add(k.idClient == QLatin1String("98") ? first_ : last_, into);
    return ok;
  }

  // The rows of one job handed on a few at a time as of() gives them, the
  // returns added to the table as the job comes to them; the user is asked
  // about cut texts once the last return is added (stop when he cancels).
  class Stream {
   public:
    Stream(RunRows &rows, const print::PlannedJob &job) : rows_(rows), job_(job) {}
    report::Feed next(report::RowList &into) {
      constexpr int kRows = 200;
      const qsizetype before = into.size();
      if (step_ == 0) {
        ++step_;
        if (job_.blankFirst && !rows_.add(rows_.blank_, into)) return report::Feed::Stop;
      }
      while (key_ < job_.keys.size() && into.size() - before < kRows) {
        const print::ReturnKey &k = job_.keys[key_];
        if (!IsFillerKey(k)) {
          const std::size_t at = rows_.placeOf(k);
          if (at < rows_.keys_.size() && at >= rows_.added_) {
            if (!rows_.more(kPart) || !rows_.cutAccepted()) return report::Feed::Stop;
            continue;
          }
          if (at < rows_.keys_.size() && !rows_.add(rows_.spans_[at], into)) return report::Feed::Stop;
        }
        ++key_;
      }
      if (key_ < job_.keys.size()) return report::Feed::More;
      // Every key of the job is read: any return no job of this one named
      // is added too, so that the cut texts are asked about over them all.
      while (!rows_.complete())
        if (!rows_.more(kPart)) return report::Feed::Stop;
      if (!rows_.cutAccepted()) return report::Feed::Stop;
      for (const auto &k : job_.keys)
        if (IsFillerKey(k) && !rows_.add(k.idClient == QLatin1String("98") ? rows_.first_ : rows_.last_, into))
          return report::Feed::Stop;
      return report::Feed::Done;
    }

   private:
    RunRows &rows_;
    const print::PlannedJob &job_;
    int step_ = 0;
    std::size_t key_ = 0;
  };

  // The chosen returns of a job that printed, each noted once; then all
  // of them, in the order of their keys.
  void notePrinted(const print::PlannedJob &job) {
    for (const auto &k : job.keys)
      if (!IsFillerKey(k))
        if (const std::size_t at = placeOf(k); at < keys_.size() && spans_[at].rows > 0) spans_[at].printed = true;
  }
  std::vector<print::ReturnKey> printed() const {
    std::vector<print::ReturnKey> out;
    for (std::size_t i : order_)
      if (spans_[i].printed) out.push_back(keys_[i]);
    return out;
  }

  const QStringList &columns() const { return reader_.columns(); }
  // The table is let go of before it is emptied.
  void close() { reader_.close(); }

  // The returns a part after the first adds: few enough that the preview
  // answers the user between parts.
  static constexpr std::size_t kPart = 2000;

 private:
  struct Span {
    int first = 0, rows = 0;
    bool printed = false;
  };
  static int Count(const print::PrintForm &form) {
    try {
      return db().Connection().scalar(QStringLiteral("SELECT count(*) FROM ") + sql::quoteIdentifier(form.printTable)).toInt();
    } catch (const sql::Error &) {
      return 0;
    }
  }
  static bool Less(const print::ReturnKey &a, const print::ReturnKey &b) {
    return a.persId != b.persId ? a.persId < b.persId : a.idClient < b.idClient;
  }
  // A chosen return's place among the keys; keys_.size() for a key the run
  // does not hold.
  std::size_t placeOf(const print::ReturnKey &k) const {
    const auto it = std::lower_bound(order_.begin(), order_.end(), k,
                                     [&](std::size_t i, const print::ReturnKey &key) { return Less(keys_[i], key); });
    return it != order_.end() && keys_[*it] == k ? *it : keys_.size();
  }
  const Span *find(const print::ReturnKey &k) const {
    const std::size_t at = placeOf(k);
    return at < keys_.size() ? &spans_[at] : nullptr;
  }
  // The next returns into the table, each with the rows it added.
  bool addReturns(std::size_t returns) {
    const std::size_t first = added_, last = first + std::min(returns, keys_.size() - first);
    if (first == last) return true;
    std::vector<int> added;
    const std::vector<print::ReturnKey> part(keys_.begin() + std::ptrdiff_t(first), keys_.begin() + std::ptrdiff_t(last));
    if (!print::AddReturns(*form_, payer_, part, &added)) return false;
    for (std::size_t i = first; i < last; ++i) {
      const int rows = i - first < added.size() ? added[i - first] : 0;
      spans_[i].first = rows_;
      spans_[i].rows = rows;
      rows_ += rows;
    }
    added_ = last;
    return true;
  }
  // Notes the table's last row as readied for the report files.
  bool readied() {
    try {
      readied_ = db().Connection().scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM ") +
                                          sql::quoteIdentifier(form_->printTable)).toLongLong();
      return true;
    } catch (const sql::Error &) {
      return false;
    }
  }
  // The rows of the returns added last, read once: their cut texts noted,
  // the rows kept by the reader for the job that reads them next.
  bool readAdded() {
    const int from = readTo_, to = rows_;
    readTo_ = to;
    if (!preview_) return true;  // a print run checks its jobs' rows before its first job
    report::Rows part;
    part.columns = reader_.columns();
    if (!reader_.read(from, to - from, part.values)) return false;
    const report::Rows fillers{part.columns, fillers_};
    for (const QString &report : reports_) {
      if (!fillersChecked_) NoteCutTexts(form_->code, report, fillers, cut_);
      NoteCutTexts(form_->code, report, part, cut_);
    }
    fillersChecked_ = true;
    return true;
  }
  bool cutAccepted() { return !complete() || acceptCut(); }
  bool add(const Span &span, report::RowList &into) {
    if (span.first < fillerRows_) {
      for (int r = span.first; r < span.first + span.rows && r < fillers_.size(); ++r) into.appendRowOf(fillers_, r);
      return true;
    }
    return reader_.read(span.first, span.rows, into);
  }

  const print::PrintForm *form_ = nullptr;
  PayerId payer_ = 0;
  bool preview_ = false;
  QStringList reports_;
  std::vector<print::ReturnKey> keys_;  // the chosen returns in the order added
  std::vector<std::size_t> order_;      // their places, in the order of their keys
  std::vector<Span> spans_;             // by place
  std::size_t added_ = 0;               // the returns added so far
  int rows_ = 0;                        // the table's rows so far
  int readTo_ = 0;                      // the rows read for the check so far
  int fillerRows_ = 0;
  qint64 readied_ = 0;
  richconst::RunRowReader reader_;
  report::RowList fillers_;
  Span blank_, first_, last_;
  QStringList cut_;
  bool fillersChecked_ = false;
  std::optional<bool> accepted_;
};

// The returns a preview's first part adds: enough for its first pages.
constexpr std::size_t kPreviewFirstReturns = 200;

// One job of a preview, its rows handed to the window as they are read.
bool PreviewJob(const print::PlannedJob &job, const richconst::ReportChoices &choices, RunRows &rows) {
  RunRows::Stream stream(rows, job);
  if (runnerSetting()) {
    report::Rows all;
    all.columns = rows.columns();
    report::Feed fed = report::Feed::More;
    while (fed == report::Feed::More) fed = stream.next(all.values);
    return fed == report::Feed::Done && runnerSetting()(job.report, job.runner, choices, &all);
  }
  return richconst::PreviewTaxForms(job.report, choices,
                                    richconst::RowStream{rows.columns(), [&](report::RowList &into) {
                                                           return stream.next(into);
                                                         }});
}

// Before a print run: the returns whose texts the paper will cut, and
// whether to go on with them so.
// A row's cut texts are its own whatever job it prints in, so the rows of
// jobs one after another on the same report are checked together, a few
// thousand at a time: the report is set up once for them, not once a job.
bool AcceptCutTexts(const print::PrintForm &form, const std::vector<print::PlannedJob> &jobs, RunRows &rows) {
  constexpr qsizetype kCheckedRows = 2000;
  QStringList lines;
  report::Rows part;
  part.columns = rows.columns();
  QString report;
  const auto check = [&] {
    if (part.values.size() > 0) NoteCutTexts(form.code, report, part, lines);
    part.values = {};
  };
  for (const print::PlannedJob &job : jobs) {
    if (job.report != report || part.values.size() >= kCheckedRows) {
      check();
      report = job.report;
    }
    if (!rows.appendOf(job, part.values)) break;
  }
  check();
  return AcceptCutLines(lines, false);
}

}  // namespace

bool RunReturnJobs(const ReturnRun &run) {
  const print::PrintForm *form = print::FindPrintForm(run.form);
  const print::RunForm *plan = print::FindRunForm(run.form);
  if (!form || !plan) return false;
  // The jobs of the run share the report files and the tables' columns,
  // and a print run's pages go to the printer (or a PDF) as one document.
  richconst::ReportRunScope reports;
  dbcolumns::RunScope columns;
  // The run passes over its returns once or twice each: the file's pages
  // are not kept for it beyond what one pass needs.
  std::optional<sql::PageCacheScope> cache;
  if (sql::Database *d = db().GetDBHandle()) cache.emplace(*d, sql::PageCacheScope::kReadOnceKib);
  std::optional<richconst::PrintDocumentScope> document;
  if (!run.choices.preview) document.emplace();
  const richconst::ReportChoices &report = run.report;
  const std::vector<print::PlannedJob> jobs = print::PlanJobs(*plan, run.choices, run.keys);
  if (jobs.empty()) return false;
  // The print table is built once for every job of the run and emptied
  // after it: rows left in it would be printed again by a later run. Its
  // rows are read job by job, so that it can be emptied is tried before
  // the first job. A preview's table is built a part at a time as its
  // window reads on, so that the first page shows at once.
  RunRows rows;
  const bool built = run.choices.preview
                         ? rows.build(*form, run.payer, jobs, run.closing, true, kPreviewFirstReturns)
                         : rows.build(*form, run.payer, jobs, run.closing, false);
  const auto empty = [&] {
    rows.close();
    return print::ClearPrintTable(*form);
  };
  if (!built) {
    (void)empty();
    return false;
  }
  if (!print::PrintTableEmpties(*form)) {
    (void)empty();
    prompt::msgBox(QStringLiteral("The print table could not be emptied. Nothing was printed."),
                   prompt::OKOnly | prompt::Critical, appinfo::kAppTitle);
    return false;
  }
  // A preview asks about cut texts once every return is in: before its
  // first window when the first part held them all, else over the window.
  if (run.choices.preview ? rows.complete() && !rows.acceptCut() : !AcceptCutTexts(*form, jobs, rows)) {
    (void)empty();
    return false;
  }
  report::Rows jobRows;
  bool stopped = false;
  for (const print::PlannedJob &job : jobs) {
    richconst::ReportChoices choices = report;
    choices.truncateTin = job.truncatesTin;
    if (run.choices.preview) {
      if (!PreviewJob(job, choices, rows)) {
        stopped = true;
        break;
      }
      continue;
    }
    const bool ran = rows.of(job, jobRows) && RunReport(job.report, job.runner, choices, &jobRows);
    if (ran) rows.notePrinted(job);
    if (!ran) {
      stopped = true;
      break;
    }
  }
  jobRows = {};
  if (!empty())
    prompt::msgBox(QStringLiteral("The print table could not be emptied."), prompt::OKOnly | prompt::Critical,
                   appinfo::kAppTitle);
  // The returns of the jobs that ran are marked printed once their pages
  // went out, whatever stopped the run after them.
  const std::vector<print::ReturnKey> printed = rows.printed();
  if (!document || !document->finish() || printed.empty()) return !stopped;
  if (!print::SetPrinted(*form, run.payer, printed, true))
    prompt::msgBox(QStringLiteral("The pages were printed, but their returns could not be marked printed."),
                   prompt::OKOnly | prompt::Critical, appinfo::kAppTitle);
  return true;
}

namespace {

// The returns of one type on the screen's choices.
bool RunReturns(frmTaxPrint &s, const RunRequest &r) {
  ReturnRun run;
  run.form = r.form;
  run.payer = r.payer;
  run.keys = r.keys;
  run.choices = RunChoicesOf(s, r.preview);
  run.report = ReportChoicesOf(s, r.form);
  run.closing = {s.chkVoid->isChecked(), s.chkTotal->isChecked(), s.chkSecondForm->isChecked()};
  return RunReturnJobs(run);
}

// The Yes/No/Cancel question of a transmittal for the payees chosen in the
// printed list.
int AskPayeesOnly(const char *form, bool preview, size_t n) {
  const QString verb = preview ? QStringLiteral("preview") : QStringLiteral("print");
  const QString f = QLatin1String(form);
  const QString crlf = QStringLiteral("\r\n");
  return prompt::msgBox(QStringLiteral("Would you like to %1 %2 form for %3 payee(s) only?").arg(verb, f).arg(n) + crlf +
                            QStringLiteral("Click YES to %1 %2 form for those payees.").arg(verb, f) + crlf +
                            QStringLiteral("Click NO to %1 %2 form for the payer.").arg(verb, f) + crlf +
                            QStringLiteral("Click CANCEL to terminate this process."),
                        prompt::YesNoCancel | prompt::Question, kTitle);
}

print::Runner PrintRunner(bool preview, bool blank) {
  return preview ? print::Runner::Preview : blank ? print::Runner::Plain : print::Runner::PrePrinted;
}

// A transmittal's report, once the user has said to go on with the texts
// the paper will cut of it (asked when there are any).
void RunTransmittal(const QString &code, const QString &reportName, bool preview, print::Runner runner,
                    const richconst::ReportChoices &choices) {
  report::Rows rows;
  QStringList lines;
  // Rows that cannot be read are the run's to report.
  if (!richconst::ReadReportRows(reportName, rows)) NoteCutTexts(code, reportName, rows, lines);
  if (!AcceptCutLines(lines, preview)) return;
  RunReport(reportName, runner, choices);
}

void RunW3(frmTaxPrint &s, const RunRequest &r) {
  const print::Filing method = s.FilingMethod();
  const QString state = s.cboState->isVisible() ? s.cboState->currentText().trimmed() : QString();
  const std::vector<print::ReturnKey> keys = ChosenKeys(r.keys);
  bool built = false;
  bool chosen = false;
  if (keys.empty()) {
    built = print::BuildPrintW3(r.payer, method, state);
  } else if (r.fromPrintedList) {
    const int answer = AskPayeesOnly("W-3", r.preview, keys.size());
    if (answer == prompt::Cancel) return;
    chosen = answer == prompt::Yes;
    built = chosen ? print::BuildChosenW3(r.payer, keys, state) : print::BuildPrintW3(r.payer, method, state);
  } else {
    return;
  }
  if (!built) {
    TellFailure(r.preview);
  } else {
    // The W-3 of e-filed W-2s is the SSA's own form, printed on blank
    // paper; the screen's paper choice is the user's and stays as chosen.
    const bool paper = method == print::Filing::Paper;
    richconst::ReportChoices choices = ReportChoicesOf(s, QStringLiteral("W3"));
    if (!paper) choices.paper = richconst::ReportChoices::Paper::Blank;
    RunTransmittal(QStringLiteral("W3"), paper ? QStringLiteral("rptw3pre.rpt") : QStringLiteral("rptw3_ssa.rpt"),
                   r.preview, r.preview ? print::Runner::Preview : print::Runner::PrePrinted, choices);
  }
  if (chosen) (void)print::ClearPrintTable(*print::FindPrintForm(QStringLiteral("W2")));
}

void RunW3C(frmTaxPrint &s, const RunRequest &r) {
  const QString state = s.cboState3C->isVisible() ? s.cboState3C->currentText().trimmed() : QString();
  if (!print::BuildPrintW3C(r.payer, s.cboYear->currentText().trimmed(), state)) return TellFailure(r.preview);
  const bool blank = s.optLaser->isChecked();
  RunTransmittal(QStringLiteral("W3C"), blank ? print::kW3CBlankReport : print::kW3CPreReport, r.preview,
                 PrintRunner(r.preview, blank), ReportChoicesOf(s, QStringLiteral("W3C")));
}

void Run1096(frmTaxPrint &s, const RunRequest &r) {
  const print::Filing method = s.FilingMethod();
  const std::vector<print::ReturnKey> keys = ChosenKeys(r.keys);
  const bool blank = s.optLaser->isChecked();
  const bool corrected = s.chkCorrected->isChecked();
  bool built = false;
  bool gathered = false;
  if (corrected) {
    if (keys.empty())
      return Tell(r.preview ? QStringLiteral("Please select payee(s) to preview their 1096 correction.")
                            : QStringLiteral("Please select payee(s) to print their 1096 correction."));
    gathered = true;
    built = print::ClearPrintSet() &&
            print::GatherReturns(r.link, r.payer, keys, print::SetKind::Corrected) &&
            print::BuildPrintSet1096(r.link, r.payer, true);
    if (built)
      Tell(r.preview ? QStringLiteral("You are about to preview 1096 tax form correction.")
                     : QStringLiteral("You are about to print 1096 tax correction."));
  } else {
    bool payees = false;
    if (r.fromPrintedList && !keys.empty()) {
      const int answer = AskPayeesOnly("1096", r.preview, keys.size());
      if (answer == prompt::Cancel) return;
      payees = answer == prompt::Yes;
    }
    gathered = payees;
    built = payees ? print::ClearPrintSet() &&
                         print::GatherReturns(r.link, r.payer, keys, print::SetKind::ByMethod, method) &&
                         print::BuildPrintSet1096(r.link, r.payer, false)
                   : print::BuildPrint1096(r.payer, method, r.link);
  }
  if (built) {
    const bool pre = !blank && (corrected || method == print::Filing::Paper);
    RunTransmittal(QStringLiteral("1096"), pre ? QStringLiteral("rpt1096pre.rpt") : QStringLiteral("rpt1096laser.rpt"),
                   r.preview, r.preview ? print::Runner::Preview : print::Runner::PrePrinted,
                   ReportChoicesOf(s, QStringLiteral("1096")));
  } else {
    TellFailure(r.preview);
  }
  if (gathered) (void)print::ClearPrintSet();
}

}  // namespace

void SetReportRunner(ReportRunner runner) { runnerSetting() = std::move(runner); }

bool RunRequested(frmTaxPrint &screen, const RunRequest &request) {
  // A transmittal marks nothing printed: its lists show the same after it.
  if (request.form == QLatin1String("1096"))
    Run1096(screen, request);
  else if (request.form == QLatin1String("W3"))
    RunW3(screen, request);
  else if (request.form == QLatin1String("W3C"))
    RunW3C(screen, request);
  else
    return RunReturns(screen, request);
  return true;
}

void InstallPrintRuns(std::function<std::optional<QString>()> printer) {
  printerSetting() = std::move(printer);
  hooks().run = RunRequested;
}

}  // namespace print_ui
