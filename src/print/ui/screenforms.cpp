#include "print/ui/screenforms.h"

#include "forms/table/table.h"
#include "print/printforms.h"

namespace print_ui {

namespace {

using print::LineRange;

struct Row {
  const char *code, *entry, *display;
  FormGroup group;
  LineRange lines;
  bool ssn, twoUpAtOnce;
  LayoutChoice layout;
  bool copies12;
  CopyD copyD;
  bool hideSecondForm;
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
    {"W2", "W-2", "W2", W2F, LineRange::Lines175, false, false, TWO, true, KEPT, true, ""},
    {"W3", "W-3", "W3", W2F, NONE, false, false, TWO, true, KEPT, true, ""},
    {"W2C", "W-2C", "W2C", W2F, NONE, false, false, TWO, false, KEPT, true, ""},
    {"W3C", "W-3C", "W3C", W2F, NONE, false, false, TWO, false, KEPT, true, ""},
    {"1098", "1098", "1098", OTH, L150, true, false, THREE, false, OFF, false, "1098.pdf"},
    {"1098E", "1098-E", "1098-E", OTH, L150, true, false, THREE, false, OFF, false, "1098E.pdf"},
    {"1098T", "1098-T", "1098-T", OTH, L150, true, false, THREE, false, OFF, false, "1098t.pdf"},
    {"1099A", "1099-A", "1099-A", F99, L150, true, false, THREE, false, OFF, false, "1099a.pdf"},
    {"1099B", "1099-B", "1099-B", F99, L150, true, true, ALREADY, false, OFF, true, "1099b.pdf"},
    {"1099C", "1099-C", "1099-C", F99, L150, true, false, THREE, false, OFF, false, "1099c.pdf"},
    {"1099CAP", "1099-CAP", "1099-CAP", F99, L150, false, false, THREE, false, OFF, false, "1099cap.pdf"},
    {"1099DIV", "1099-DIV", "1099-DIV", F99, L150, true, true, ALREADY, false, OFF, true, "1099div.pdf"},
    {"1099G", "1099-G", "1099-G", F99, L150, true, false, THREE, false, OFF, false, "1099g.pdf"},
    {"1099INT", "1099-INT", "1099-INT", F99, L150, true, false, TWO, false, OFF, true, "1099int.pdf"},
    {"1099LTC", "1099-LTC", "1099-LTC", F99, L150, false, false, THREE, false, KEPT, false, "1099ltc.pdf"},
    {"1099MISC", "1099-MISC", "1099-MISC", F99, LineRange::Lines075, true, true, ALREADY, true, OFF, true,
     "1099misc.pdf"},
    {"1099OID", "1099-OID", "1099-OID", F99, L150, true, true, ALREADY, false, CopyD::KeptWith1096, true,
     "1099oid.pdf"},
    {"1099PATR", "1099-PATR", "1099-PATR", F99, L150, true, false, THREE, false, OFF, false, "1099patr.pdf"},
    {"1099Q", "1099-Q", "1099-Q", F99, L150, true, false, THREE, false, OFF, false, "1099q.pdf"},
    {"1099R", "1099-R", "1099-R", F99, LineRange::Lines100, true, true, ALREADY, true, KEPT, true, ""},
    {"1099S", "1099-S", "1099-S", F99, L150, true, false, THREE, false, OFF, false, "1099s.pdf"},
    {"1099MSA", "1099-SA", "1099-SA", F99, L150, true, false, THREE, false, OFF, false, "1099sa.pdf"},
    {"3921", "3921", "3921", OTH, NONE, false, false, THREE, false, KEPT, false, "3921.pdf"},
    {"3922", "3922", "3922", OTH, NONE, false, false, THREE, false, OFF, false, "3922.pdf"},
    {"5498", "5498", "5498", OTH, NONE, true, false, TWO, false, OFF, true, "5498.pdf"},
    {"5498ESA", "5498-ESA", "5498-ESA", OTH, NONE, true, false, THREE, false, OFF, false, "5498esa.pdf"},
    {"5498MSA", "5498-SA", "5498-SA", OTH, NONE, true, false, THREE, false, OFF, false, "5498sa.pdf"},
    {"W2G", "W-2G", "W2G", OTH, L150, false, false, LayoutChoice::KeepSelection, true, KEPT, true, "w2g.pdf"},
    {"1099H", "", "1099H", F99, NONE, false, false, THREE, false, OFF, false, "1099h.pdf"},
};

std::vector<ScreenForm> Build() {
  std::vector<ScreenForm> forms;
  for (const Row &r : kRows) {
    ScreenForm f;
    f.code = QString::fromLatin1(r.code);
    f.entry = QString::fromLatin1(r.entry);
    f.displayName = QString::fromLatin1(r.display);
    f.group = r.group;
    f.lines = r.lines;
    f.ssnQuestion = r.ssn;
    f.twoUpAtOnce = r.twoUpAtOnce;
    f.layout = r.layout;
    f.copies12 = r.copies12;
    f.copyD = r.copyD;
    f.hideSecondForm = r.hideSecondForm;
    f.instructions = QString::fromLatin1(r.instructions);
    const formtable::Entry *type = formtable::Find(f.code);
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

const ScreenForm *FindScreenFormByEntry(const QString &entry) {
  if (entry.isEmpty()) return nullptr;
  for (const ScreenForm &f : ScreenForms())
    if (f.entry == entry) return &f;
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
