#include "print/printforms.h"

#include "forms/table/menu.h"
#include "forms/table/table.h"

namespace print {

namespace {

QStringList Split(const char *names) {
  return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The print facts of one type; everything else comes from the form tables.
// A type whose state lines print blank without their state tax names the
// tax column of each line (the lines are the entry's own) and what else its
// lines blank beside their state and state number ('#' the line number).
struct Facts {
  const char *code;
  Fillers fillers;
  const char *stateTax = "";
  const char *stateMore = "";
  const char *notCopied = "";
};

const Facts kFacts[] = {
    {"W2", Fillers::One},
    {"W2C", Fillers::None},
    {"W2G", Fillers::One, "Box15", "Box14"},
    {"1098", Fillers::Two},
    {"1098E", Fillers::Two, "", "", "R_NAME2"},
    {"1098T", Fillers::Two, "", "", "R_NAME2"},
    {"1099A", Fillers::Two},
    {"1099B", Fillers::One, "BOX16_1 BOX16_2"},
    {"1099C", Fillers::Two},
    {"1099CAP", Fillers::Two, "", "", "R_NAME2"},
    {"1099DIV", Fillers::One, "STATETAX STATETAX2"},
    {"1099G", Fillers::Two, "STATE_TAX STATETAX2"},
    {"1099INT", Fillers::One, "STATETAX STATETAX2"},
    {"1099LTC", Fillers::Two},
    {"1099MISC", Fillers::One, "STATETX1 STATETX2", "P_STATEID#B STATEINC#"},
    {"1099MSA", Fillers::Two, "", "", "P_NAME2"},
    {"1099OID", Fillers::One},
    {"1099PATR", Fillers::Two},
    {"1099Q", Fillers::Two},
    {"1099R", Fillers::One, "TXT10_1 TXT10_2", "TXTSTATELN_#B TXT12_#"},
    {"1099S", Fillers::Two},
    {"3921", Fillers::Two, "", "", "PERSID"},
    {"3922", Fillers::Two, "", "", "PERSID"},
    {"5498", Fillers::One, "", "", "PERSID ID_CLIENT"},
    {"5498ESA", Fillers::Two, "", "", "PERSID ID_CLIENT R_NAME2"},
    {"5498MSA", Fillers::Two, "", "", "PERSID ID_CLIENT R_NAME2"},
};

// The type's state lines as the print blanks them: the entry's state and
// state number columns and the print's own further columns.
std::vector<StateLine> Lines(const formtable::Entry &type, const Facts &facts) {
  std::vector<StateLine> lines;
  const QStringList taxes = Split(facts.stateTax);
  const std::vector<formtable::StateLine> &own = type.stateLines;
  for (int i = 0; i < int(taxes.size()) && i < int(own.size()); ++i) {
    StateLine line{taxes[i], {own[size_t(i)].state, own[size_t(i)].id}};
    for (QString b : Split(facts.stateMore)) line.blanks << b.replace(QLatin1Char('#'), QString::number(i + 1));
    lines.push_back(line);
  }
  return lines;
}

std::vector<PrintForm> Build() {
  std::vector<PrintForm> forms;
  for (const formtable::Entry &type : formtable::All()) {
    if (type.transmittal) continue;
    const Facts *facts = nullptr;
    for (const Facts &f : kFacts)
      if (type.code == QLatin1String(f.code)) facts = &f;
    if (!facts) continue;
    PrintForm p;
    p.code = type.code;
    p.returnTable = type.code;
    p.data = formtable::DataEntry(type.code);
    p.printTable = p.data ? p.data->printTable : QStringLiteral("Print") + type.code;
    p.printCode = p.printTable.mid(5);
    const QString r = type.payeePrefix();
    p.tinColumn = r + QStringLiteral("SSN");
    p.maskedColumn = r + QStringLiteral("FULLNAME");
    p.firstName = r + QStringLiteral("FNAME");
    p.lastName = r + QStringLiteral("LNAME");
    const bool w2Family = r == QLatin1String("EE_");
    p.name2 = w2Family ? QString() : r + QStringLiteral("NAME2");
    p.einShown = !w2Family;
    p.acctColumn = !w2Family                          ? QStringLiteral("ACCT_NO")
                   : type.code == QLatin1String("W2") ? QStringLiteral("CONTR_NO")
                                                      : QString();
    p.fillers = facts->fillers;
    p.selection = type.code == QLatin1String("W2C") ? Selection::Any
                  : type.finishedByYear             ? Selection::YearMark
                                                    : Selection::Finished;
    p.stateLines = Lines(type, *facts);
    p.notCopied = Split(facts->notCopied);
    forms.push_back(p);
  }
  return forms;
}

}  // namespace

const std::vector<PrintForm> &PrintForms() {
  static const std::vector<PrintForm> forms = Build();
  return forms;
}

const PrintForm *FindPrintForm(const QString &code) {
  for (const PrintForm &f : PrintForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

const QStringList &AllPrintTables() {
  static const QStringList tables = [] {
    QStringList t;
    for (const PrintForm &f : PrintForms()) t << f.printTable;
    for (const formtable::Entry &e : formtable::Every())
      if (e.tableOnly && !e.printTable.isEmpty()) t << e.printTable;
    return t;
  }();
  return tables;
}

}  // namespace print
