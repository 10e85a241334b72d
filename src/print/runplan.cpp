#include "print/runplan.h"

#include "print/printforms.h"

namespace print {

namespace {

// What a type's run does that another's does not. Keys per job follow the
// type's sheet (the print table's fillers); file names follow the print
// table's name ("Print99MISC" → "rpt99misc_b_pre.rpt") but for the W-2
// family.
struct RunFacts {
  const char *code;
  const char *copies;
  bool combined = false;
  const char *preAs = "";
  const char *previewPreAs = "";
};

const RunFacts kRunFacts[] = {
    {"W2G", "ABCD12", false, "CBDB1B2B", "CBDB1B2B"},
    {"1098", "ABC"},
    {"1098E", "ABC"},
    {"1098T", "ABC"},
    {"1099A", "ABC"},
    {"1099B", "ABC"},
    {"1099C", "ABC"},
    {"1099CAP", "ABC"},
    {"1099DIV", "ABC"},
    {"1099G", "ABC", false, "CA", "CA"},
    {"1099INT", "ABC"},
    {"1099LTC", "ABCD"},
    {"1099MISC", "ABC12", true, "1C2C", "1C2C"},
    {"1099MSA", "ABC"},
    {"1099OID", "ABC"},
    {"1099PATR", "ABC"},
    {"1099Q", "ABC"},
    {"1099R", "ABCD12", false, "D1", "DA"},
    {"1099S", "ABC"},
    {"3921", "ABCD"},
    {"3922", "ABC"},
    {"5498", "ABC"},
    {"5498ESA", "ABC"},
    {"5498MSA", "ABC"},
};

int KeysPerSheet(Fillers f) { return f == Fillers::Two ? 3 : f == Fillers::One ? 2 : 1; }

std::vector<RunForm> Build() {
  std::vector<RunForm> forms;
  RunForm w2;
  w2.code = QStringLiteral("W2");
  w2.prePattern = QStringLiteral("rptw2%1pre.rpt");
  w2.blankPattern = QStringLiteral("rptw2%1lazer.rpt");
  w2.copies = QStringLiteral("ABCD12");
  w2.preAs = w2.previewPreAs = QStringLiteral("DA1A2C");
  w2.w2 = true;
  forms.push_back(w2);
  RunForm w2c;
  w2c.code = QStringLiteral("W2C");
  w2c.prePattern = QStringLiteral("rptw2corr_%1_pre.rpt");
  w2c.blankPattern = QStringLiteral("rptw2corr_%1_laser.rpt");
  w2c.perJob = 1;
  w2c.copies = QStringLiteral("ABCD12");
  // The employee's copies B, C and 2 have pre-printed files of their own
  // (the SSN as the print choice says, as on blank paper); the employer's
  // Copy D and the state's Copy 1 print on Copy A's, with the whole SSN.
  w2c.preAs = w2c.previewPreAs = QStringLiteral("DA1A");
  w2c.blankCopyA = true;
  w2c.perKey = true;
  forms.push_back(w2c);
  for (const RunFacts &facts : kRunFacts) {
    const PrintForm *p = FindPrintForm(QLatin1String(facts.code));
    if (!p) continue;
    RunForm f;
    f.code = p->code;
    const QString stem = p->printCode.toLower();
    f.prePattern = QStringLiteral("rpt") + stem + QStringLiteral("_%1_pre.rpt");
    f.blankPattern = QStringLiteral("rpt") + stem + QStringLiteral("_%1_lazer.rpt");
    f.perJob = KeysPerSheet(p->fillers);
    f.copies = QLatin1String(facts.copies);
    f.combined = facts.combined;
    f.preAs = QLatin1String(facts.preAs);
    f.previewPreAs = QLatin1String(facts.previewPreAs);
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
      add({sheet, c.preview ? Runner::Preview : c.blankPaper ? Runner::Plain : Runner::PrePrinted, {}, false});
    for (QChar copy : {QLatin1Char('D'), QLatin1Char('1')})
      if (ticked(copy)) add(CopyJob(form, c, copy));
    return jobs;
  }
  for (QChar copy : form.copies) {
    if (ticked(copy)) add(CopyJob(form, c, copy));
    // The preview shows the combined sheet after Copy C.
    if (copy == QLatin1Char('C') && c.preview && form.combined && c.combined)
      add({form.blankPattern.arg(QStringLiteral("b2")),
           Runner::Preview, {}, false});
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
    for (const ReturnKey &key : keys)
      jobs.push_back({form.blankPattern.arg(QStringLiteral("b2")),
                      Runner::Plain, {key}, false});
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
