#include "print/ui/screenforms.h"

#include "forms/table/table.h"
#include "print/printforms.h"

namespace print_ui {

namespace {

using print::LineRange;

// The print screen's facts of a type; its display name is the form table's.
struct Row {
  const char *code;
  bool codeInMessages;  // messages call it by its code ("W2"), not its display name
  FormGroup group;
  LineRange lines;
  bool ssn, twoUpAtOnce;
  LayoutChoice layout;
  bool copies12;
  CopyD copyD;
  bool hideSecondForm;
  bool secondFormChoice;
  const char *instructions;
};

constexpr auto W2F = FormGroup::W2Family;
constexpr auto F99 = FormGroup::Info1099;
constexpr auto OTH = FormGroup::Other;
constexpr auto L150 = LineRange::Lines150;
constexpr auto NONE = LineRange::None;
constexpr auto THREE = LayoutChoice::ThreeUp;
constexpr auto TWO = LayoutChoice::TwoUp;
constexpr auto ALREADY = LayoutChoice::AlreadyTwoUp;
constexpr auto OFF = CopyD::Disabled;
constexpr auto KEPT = CopyD::Kept;

// In the order of the form list.
const Row kRows[] = {
    {"W2", true, W2F, LineRange::Lines175, false, false, TWO, true, KEPT, true, true, ""},
    {"W3", true, W2F, NONE, false, false, TWO, true, KEPT, true, false, ""},
    {"W2C", true, W2F, NONE, false, false, TWO, false, KEPT, true, false, ""},
    {"W3C", true, W2F, NONE, false, false, TWO, false, KEPT, true, false, ""},
    {"1098", false, OTH, L150, true, false, THREE, false, OFF, false, false, "1098.pdf"},
    {"1098E", false, OTH, L150, true, false, THREE, false, OFF, false, false, "1098E.pdf"},
    {"1098T", false, OTH, L150, true, false, THREE, false, OFF, false, false, "1098t.pdf"},
    {"1099A", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099a.pdf"},
    {"1099B", false, F99, L150, true, true, ALREADY, false, OFF, true, true, "1099b.pdf"},
    {"1099C", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099c.pdf"},
    {"1099CAP", false, F99, L150, false, false, THREE, false, OFF, false, false, "1099cap.pdf"},
    {"1099DIV", false, F99, L150, true, true, ALREADY, false, OFF, true, true, "1099div.pdf"},
    {"1099G", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099g.pdf"},
    {"1099INT", false, F99, L150, true, false, TWO, false, OFF, true, false, "1099int.pdf"},
    {"1099LTC", false, F99, L150, false, false, THREE, false, KEPT, false, false, "1099ltc.pdf"},
    {"1099MISC", false, F99, LineRange::Lines075, true, true, ALREADY, true, OFF, true, true, "1099misc.pdf"},
    {"1099OID", false, F99, L150, true, true, ALREADY, false, CopyD::KeptWith1096, true, false, "1099oid.pdf"},
    {"1099PATR", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099patr.pdf"},
    {"1099Q", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099q.pdf"},
    {"1099R", false, F99, LineRange::Lines100, true, true, ALREADY, true, KEPT, true, true, ""},
    {"1099S", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099s.pdf"},
    {"1099MSA", false, F99, L150, true, false, THREE, false, OFF, false, false, "1099sa.pdf"},
    {"3921", false, OTH, NONE, false, false, THREE, false, KEPT, false, false, "3921.pdf"},
    {"3922", false, OTH, NONE, false, false, THREE, false, OFF, false, false, "3922.pdf"},
    {"5498", false, OTH, NONE, true, false, TWO, false, OFF, true, true, "5498.pdf"},
    {"5498ESA", false, OTH, NONE, true, false, THREE, false, OFF, false, false, "5498esa.pdf"},
    {"5498MSA", false, OTH, NONE, true, false, THREE, false, OFF, false, false, "5498sa.pdf"},
    {"W2G", true, OTH, L150, false, false, LayoutChoice::KeepSelection, true, KEPT, true, true, "w2g.pdf"},
    {"1099H", false, F99, NONE, false, false, THREE, false, OFF, false, false, "1099h.pdf"},
};

std::vector<ScreenForm> Build() {
  std::vector<ScreenForm> forms;
  for (const Row &r : kRows) {
    ScreenForm f;
    f.code = QString::fromLatin1(r.code);
    const formtable::Entry *type = formtable::Find(f.code);
    f.entry = type ? type->displayName : QString();
    f.displayName = r.codeInMessages || !type ? f.code : type->displayName;
    f.group = r.group;
    f.lines = r.lines;
    f.ssnQuestion = r.ssn;
    f.twoUpAtOnce = r.twoUpAtOnce;
    f.layout = r.layout;
    f.copies12 = r.copies12;
    f.copyD = r.copyD;
    f.hideSecondForm = r.hideSecondForm;
    f.secondFormChoice = r.secondFormChoice;
    f.instructions = QString::fromLatin1(r.instructions);
    f.efiled = type && !type->transmittal && type->efile != formtable::EFile::None;
    const print::PrintForm *p = print::FindPrintForm(f.code);
    f.perSheet = (p && p->fillers == print::Fillers::Two) || !p ? 3 : 2;
    if (f.group == FormGroup::W2Family) f.perSheet = 2;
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
