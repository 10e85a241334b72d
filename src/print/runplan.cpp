#include "print/runplan.h"

#include "forms/table/table.h"
#include "print/printforms.h"

namespace print {

namespace {

int KeysPerSheet(Fillers f) { return f == Fillers::Two ? 3 : f == Fillers::One ? 2 : 1; }

// Every type with a print table, as its entry's print facts say. Keys per
// job follow the type's sheet (the print table's fillers); file names
// follow the print table's name ("Print99MISC" -> "rpt99misc_b_pre.rpt")
// unless the entry names its own.
std::vector<RunForm> Build() {
  std::vector<RunForm> forms;
  for (const PrintForm &p : PrintForms()) {
    const formtable::Entry *type = formtable::Find(p.code);
    if (!type) continue;
    const formtable::PrintFacts &facts = type->print;
    RunForm f;
    f.code = p.code;
    const QString stem = QStringLiteral("rpt") + p.printCode.toLower();
    f.prePattern = facts.prePattern.isEmpty() ? stem + QStringLiteral("_%1_pre.rpt") : facts.prePattern;
    f.blankPattern = facts.blankPattern.isEmpty() ? stem + QStringLiteral("_%1_lazer.rpt") : facts.blankPattern;
    f.perJob = KeysPerSheet(p.fillers);
    f.copies = facts.copies;
    f.combined = facts.combined;
    f.preAs = facts.preAs;
    f.previewPreAs = facts.previewPreAs;
    f.blankCopyA = facts.blankCopyA;
    f.w2 = facts.w2Sheets;
    f.perKey = facts.perKey;
    for (QChar copy : facts.copies)
      if (type->sheet.forRecipient(copy)) f.recipientCopies += copy;
    forms.push_back(f);
  }
  return forms;
}

// The copy whose file a copy uses, from pairs "copy, file's copy".
QChar FileCopy(const QString &pairs, QChar copy) {
  for (int i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == copy) return pairs[i + 1];
  return copy;
}

QString Name(const QString &pattern, QChar copy) { return pattern.arg(QString(copy).toLower()); }

// Whether the copies named print the TIN truncated: asked for, and every
// one of them goes to the recipient.
bool TruncatesTin(const RunForm &form, const RunChoices &c, const QString &copies) {
  if (!c.recipientTinLast4 || copies.isEmpty()) return false;
  for (QChar copy : copies)
    if (!form.recipientCopies.contains(copy)) return false;
  return true;
}

// A job of a sheet of several copies, one record under each.
PlannedJob SheetJob(const RunForm &form, const RunChoices &c, const QString &report, Runner runner,
                    const QString &copies) {
  PlannedJob job;
  job.report = report;
  job.runner = runner;
  job.truncatesTin = TruncatesTin(form, c, copies);
  return job;
}

// The report and runner of one copy.
PlannedJob CopyJob(const RunForm &form, const RunChoices &c, QChar copy) {
  PlannedJob job;
  const bool copyA = copy == QLatin1Char('A');
  if (form.w2 && copyA && c.preview && c.blankPaper && c.irsApproval && c.layout == SheetLayout::TwoUp) {
    job.report = QStringLiteral("rptw2_ssa.rpt");
  } else if (c.blankPaper && (!copyA || form.blankCopyA)) {
    job.report = Name(form.blankPattern, copy);
    job.runner = Runner::Plain;
  } else {
    job.report = Name(form.prePattern, FileCopy(c.preview ? form.previewPreAs : form.preAs, copy));
    job.runner = Runner::PrePrinted;
  }
  if (c.preview) job.runner = Runner::Preview;
  // The copy printed decides, not the file it prints on (a payer's copy
  // printed on Copy A's form keeps the whole TIN).
  job.truncatesTin = TruncatesTin(form, c, QString(copy));
  return job;
}

// The multi-form sheet of a W-2 layout other than 2-up (B, C and 2 on one
// page); empty for none.
QString W2Sheet(SheetLayout layout, bool blank) {
  const char *name = layout == SheetLayout::ThreeUp          ? "3hor"
                     : layout == SheetLayout::FourHorizontal ? "4hor"
                     : layout == SheetLayout::FourBox        ? "4vert"
                                                             : nullptr;
  if (!name) return {};
  return QStringLiteral("rptw2") + QLatin1String(name) + (blank ? QStringLiteral("lazer.rpt") : QStringLiteral("pre.rpt"));
}

// The jobs of one set of keys for every ticked copy, in run order.
std::vector<PlannedJob> CopyJobs(const RunForm &form, const RunChoices &c, const std::vector<ReturnKey> &keys) {
  std::vector<PlannedJob> jobs;
  const bool sheets = form.w2 && c.layout != SheetLayout::TwoUp;
  auto ticked = [&](QChar copy) { return c.copies.contains(copy) && form.copies.contains(copy); };
  auto add = [&](PlannedJob job) {
    job.keys = keys;
    jobs.push_back(job);
  };
  if (sheets) {
    // Copy A, the layout's sheet for B, C and 2, then D and 1.
    if (ticked(QLatin1Char('A'))) add(CopyJob(form, c, QLatin1Char('A')));
    const QString sheet = W2Sheet(c.layout, c.blankPaper);
    if (!sheet.isEmpty() && (ticked(QLatin1Char('B')) || ticked(QLatin1Char('C')) || ticked(QLatin1Char('2'))))
      add(SheetJob(form, c, sheet, c.preview ? Runner::Preview : c.blankPaper ? Runner::Plain : Runner::PrePrinted,
                   QStringLiteral("BC2")));
    for (QChar copy : {QLatin1Char('D'), QLatin1Char('1')})
      if (ticked(copy)) add(CopyJob(form, c, copy));
    return jobs;
  }
  for (QChar copy : form.copies) {
    if (ticked(copy)) add(CopyJob(form, c, copy));
    // The preview shows the combined sheet after Copy C.
    if (copy == QLatin1Char('C') && c.preview && form.combined && c.combined)
      add(SheetJob(form, c, form.blankPattern.arg(QStringLiteral("b2")), Runner::Preview, QStringLiteral("B2")));
  }
  return jobs;
}

}  // namespace

const std::vector<RunForm> &RunForms() {
  static const std::vector<RunForm> forms = Build();
  return forms;
}

const RunForm *FindRunForm(const QString &code) {
  for (const RunForm &f : RunForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

std::vector<PlannedJob> PlanJobs(const RunForm &form, const RunChoices &c, const std::vector<ReturnKey> &keys) {
  std::vector<PlannedJob> jobs;
  if (keys.empty()) return jobs;
  const bool combinedOnly = form.combined && c.combined && !c.preview;
  const bool twoUpSheet = form.perJob == 2 && (!form.w2 || c.layout == SheetLayout::TwoUp);
  const bool blankFirst = keys.size() == 1 && c.secondForm && !(form.combined && c.combined) && twoUpSheet;
  if (c.preview) {
    jobs = CopyJobs(form, c, keys);
  } else if (combinedOnly) {
    for (const ReturnKey &key : keys) {
      jobs.push_back(
          SheetJob(form, c, form.blankPattern.arg(QStringLiteral("b2")), Runner::Plain, QStringLiteral("B2")));
      jobs.back().keys = {key};
    }
  } else if (form.perKey || (form.w2 && c.layout != SheetLayout::TwoUp)) {
    for (const ReturnKey &key : keys)
      for (PlannedJob &job : CopyJobs(form, c, {key})) jobs.push_back(job);
  } else {
    for (QChar copy : form.copies) {
      if (!c.copies.contains(copy)) continue;
      RunChoices one = c;
      one.copies = QString(copy);
      for (size_t s = 0; s < keys.size(); s += size_t(form.perJob)) {
        const std::vector<ReturnKey> part(keys.begin() + long(s),
                                          keys.begin() + long(std::min(keys.size(), s + size_t(form.perJob))));
        for (PlannedJob &job : CopyJobs(form, one, part)) jobs.push_back(job);
      }
    }
  }
  for (PlannedJob &job : jobs) job.blankFirst = blankFirst;
  return jobs;
}

}  // namespace print
