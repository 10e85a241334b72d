#include "print/ui/screenforms.h"

#include <algorithm>

#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "print/printforms.h"

namespace print_ui {

namespace {

// The form list's order: the W-2 family first, each return before its
// transmittal and the W-2 and W-3 before their corrections, then the
// other types by their names, then those the list does not name (1099-H).
bool ListsBefore(const formtable::Entry *a, const formtable::Entry *b) {
  const auto rank = [](const formtable::Entry *e) {
    if (e->tableOnly) return 2;
    return e->print.group == formtable::PrintGroup::W2Family ? 0 : 1;
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  if (rank(a) == 0) {
    const bool ca = a->code.endsWith(QLatin1Char('C')), cb = b->code.endsWith(QLatin1Char('C'));
    if (ca != cb) return cb;
    return a->code < b->code;
  }
  return a->displayName < b->displayName;
}

std::vector<ScreenForm> Build() {
  std::vector<const formtable::Entry *> listed;
  for (const formtable::Entry &e : formtable::Every())
    if (e.print.onScreen) listed.push_back(&e);
  std::stable_sort(listed.begin(), listed.end(), ListsBefore);
  std::vector<ScreenForm> forms;
  for (const formtable::Entry *type : listed) {
    const formtable::PrintFacts &r = type->print;
    ScreenForm f;
    f.code = type->code;
    // A type the program keeps no screen for is not on the form list.
    f.entry = type->tableOnly ? QString() : type->displayName;
    f.displayName = r.codeInMessages || type->tableOnly ? f.code : type->displayName;
    f.group = r.group;
    f.lines = r.lines;
    f.ssnQuestion = r.ssnQuestion;
    f.layout = r.layout;
    f.twoUpAtOnce = r.layout == LayoutChoice::AlreadyTwoUp;
    f.copies12 = r.copies12;
    f.copyD = r.copyD;
    f.secondFormChoice = r.secondFormChoice;
    f.instructions = r.instructions;
    f.efiled = !type->transmittal && !type->tableOnly && type->efile != formtable::EFile::None;
    const print::PrintForm *p = print::FindPrintForm(f.code);
    f.perSheet = (p && p->fillers == print::Fillers::Two) || !p ? 3 : 2;
    if (f.group == FormGroup::W2Family) f.perSheet = 2;
    // Two forms to a sheet print on the second form through the copies'
    // own choice, so the screen's is hidden; so do the W-2 family's.
    f.hideSecondForm = f.group == FormGroup::W2Family || (p && p->fillers == print::Fillers::One);
    forms.push_back(f);
  }
  return forms;
}

}  // namespace

const std::vector<ScreenForm> &ScreenForms() {
  static const std::vector<ScreenForm> forms = Build();
  return forms;
}

const ScreenForm *FindScreenForm(const QString &code) {
  for (const ScreenForm &f : ScreenForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

Instructions InstructionsFor(const QString &code, bool copyB, bool copyC, W2Layout layout) {
  const QString c = code.toUpper();
  if (c == QLatin1String("1099R")) {
    if (copyB) return {QStringLiteral("1099r-b.pdf"), {}};
    if (copyC) return {QStringLiteral("1099r-c.pdf"), {}};
    return {{}, QStringLiteral("Please select Copy B or C to view/print tax instructions for 1099-R.")};
  }
  if (c == QLatin1String("W2")) {
    switch (layout) {
      case W2Layout::TwoUp:
        if (copyB) return {QStringLiteral("w2-b.pdf"), {}};
        if (copyC) return {QStringLiteral("w2-c.pdf"), {}};
        return {{}, QStringLiteral("Please select Copy B or C to view/print tax instructions for W-2.")};
      case W2Layout::ThreeUp: return {QStringLiteral("W2-3up.pdf"), {}};
      case W2Layout::FourHorizontal: return {QStringLiteral("W2-4hor.pdf"), {}};
      case W2Layout::FourBox: return {QStringLiteral("W2-4vertical.pdf"), {}};
      case W2Layout::None: return {};
    }
  }
  const ScreenForm *f = FindScreenForm(c);
  return {f ? f->instructions : QString(), {}};
}

}  // namespace print_ui
