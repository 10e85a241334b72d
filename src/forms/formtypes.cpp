/*
 * Builds the table of form types once, on the first call of All(), and answers lookups from it.
 * Return() and Transmittal() each fill a row with the values their kind shares, and Build() then
 * lets a small lambda change that row before it is stored, so an entry states only what differs.
 * The finished list sits in a constant static, so the references from All() and the pointers from
 * Find() stay valid while the program runs.
 */
#include "forms/formtypes.h"

#include "platform/sqltable.h"

namespace formtypes {

namespace {

// One return type with the columns most of them share; the table below
// changes what differs.
FormType Return(const char *code, const char *display, const char *tinColumn, const char *question, EFile efile,
                const char *shortCode) {
  FormType t;
  t.code = QString::fromLatin1(code);
  t.displayName = QString::fromLatin1(display);
  // The prefixes and the TIN column are set independently: a type that changes payeePrefix in its
  // lambda must also pass the matching column, as the 1099C does with "D_" and "D_SSN".
  t.payerPrefix = QStringLiteral("P_");
  t.payeePrefix = QStringLiteral("R_");
  t.tinColumn = QString::fromLatin1(tinColumn);
  t.newQuestion = QString::fromLatin1(question);
  t.efile = efile;
  // Passed in because the codes shorten by no single rule: 1099MISC gives "99MISC", but 5498 gives
  // "54" and 3921 gives "21".
  t.shortCode = QString::fromLatin1(shortCode);
  t.summarisedOn1096 = true;
  t.printedReset = PrintedReset::Return;
  // Worked out before the type's lambda runs, so the question has to come in as an argument; set
  // in the lambda, it would leave countGroup false. The 1098T passes "", which gives countGroup
  // false and makes oneReturnPerPayee() true.
  t.countGroup = !t.newQuestion.isEmpty();
  return t;
}

// The prefixes, TIN column, question and short code stay empty, and efile and printedReset keep
// their None defaults. One argument drives both the noun and the EIN check, so a summary that
// counts employees also refuses a payer without an EIN.
FormType Transmittal(const char *code, const char *display, bool employees) {
  FormType t;
  t.code = QString::fromLatin1(code);
  t.displayName = QString::fromLatin1(display);
  t.transmittal = true;
  t.employeesNoun = employees;
  t.needsEin = employees;
  t.linkOnDeactivate = false;
  return t;
}

std::vector<FormType> Build() {
  std::vector<FormType> all;
  // The row arrives by value and is changed before it is moved into the list, so a lambda has the
  // last word over anything Return() set.
  const auto add = [&all](FormType t, auto &&change) {
    change(t);
    all.push_back(std::move(t));
  };
  const auto same = [](FormType &) {};

  // Undoes the defaults meant for the 1099 kind, the 1096 totals and the printed reset, as well as
  // setting the W-2's own flags.
  add(Return("W2", "W-2", "EE_SSN", "W-2 form for the same employee?", EFile::SSA, "2"), [](FormType &t) {
    t.payerPrefix = QStringLiteral("E_");
    t.payeePrefix = QStringLiteral("EE_");
    t.employeesNoun = t.employeesPosition = t.needsEin = t.finishedByYear = true;
    t.summarisedOn1096 = false;
    t.linkOnDeactivate = false;
    t.clearOnPayerChoice = t.clearEmpWithoutPayee = t.recountAfterSave = true;
    t.indexOnOpen = false;
    t.printedReset = PrintedReset::None;
    t.setStateID = t.w3Task = true;
  });
  // With no TIN column to search by, this type depends on byPersId to find its returns.
  add(Return("W2C", "W-2C", "", "W-2C form for the same employee?", EFile::None, "2C"), [](FormType &t) {
    t.payerPrefix = QStringLiteral("E_");
    t.payeePrefix = QStringLiteral("EE_");
    t.employeesNoun = t.needsEin = t.finishedByYear = true;
    t.summarisedOn1096 = false;
    t.linkOnDeactivate = false;
    t.clearOnPayerChoice = t.byPersId = t.clearEmpWithoutPayee = t.cancelClearsAll = true;
    t.printedReset = PrintedReset::None;
    t.tabs = true;
  });
  // Shares the E_ and EE_ prefixes with the W-2 but otherwise stays with the 1099 kind: it keeps
  // summarisedOn1096, PrintedReset::Return and a completed return marked by FINISHED.
  add(Return("W2G", "W-2G", "EE_SSN", "W-2G form for the same winner?", EFile::None, "2G"), [](FormType &t) {
    t.payerPrefix = QStringLiteral("E_");
    t.payeePrefix = QStringLiteral("EE_");
    t.clearOnPayerChoice = t.clearBeforeLoad = true;
    t.indexOnOpen = false;
    t.setStateID = t.displayDate = true;
  });
  add(Return("1098", "1098", "R_SSN", "1098 form for the same payer?", EFile::IRS, "98"), same);
  add(Return("1098E", "1098-E", "R_SSN", "1098E form for the same borrower?", EFile::None, "98E"), same);
  add(Return("1098T", "1098-T", "R_SSN", "", EFile::IRS, "98T"),
      [](FormType &t) { t.printedReset = PrintedReset::AllOfPayee; });
  add(Return("1099A", "1099-A", "R_SSN", "1099A form for the same borrower?", EFile::None, "99A"),
      [](FormType &t) { t.displayDate = true; });
  add(Return("1099B", "1099-B", "R_SSN", "1099B form for the same recipient?", EFile::IRS, "99B"), same);
  add(Return("1099C", "1099-C", "D_SSN", "1099C form for the same debtor?", EFile::IRS, "99C"), [](FormType &t) {
    t.payerPrefix = QStringLiteral("C_");
    t.payeePrefix = QStringLiteral("D_");
    t.displayDate = true;
  });
  add(Return("1099CAP", "1099-CAP", "R_SSN", "1099CAP form for the same shareholder?", EFile::None, "99CAP"),
      [](FormType &t) { t.displayDate = true; });
  add(Return("1099DIV", "1099-DIV", "R_SSN", "1099DIV form for the same recipient?", EFile::IRS, "99DIV"), same);
  add(Return("1099G", "1099-G", "R_SSN", "", EFile::None, "99G"),
      [](FormType &t) { t.printedReset = PrintedReset::AllOfPayee; });
  add(Return("1099INT", "1099-INT", "R_SSN", "1099INT form for the same recipient?", EFile::IRS, "99INT"), same);
  add(Return("1099LTC", "1099-LTC", "PO_SSN", "1099LTC form for the same policyholder?", EFile::None, "99LTC"),
      [](FormType &t) {
        t.payerPrefix = QStringLiteral("PA_");
        t.payeePrefix = QStringLiteral("PO_");
        t.displayDate = true;
      });
  add(Return("1099MISC", "1099-MISC", "R_SSN", "1099MISC form for the same recipient?", EFile::IRS, "99MISC"),
      [](FormType &t) { t.setStateID = true; });
  // Code and display name differ in more than the hyphen: lookups and the table use 1099MSA, while
  // titles and notices read 1099-SA. The 5498MSA is split the same way.
  add(Return("1099MSA", "1099-SA", "R_SSN", "1099MSA form for the same recipient?", EFile::None, "99MSA"), same);
  add(Return("1099OID", "1099-OID", "R_SSN", "1099OID form for the same recipient?", EFile::None, "99OID"), same);
  add(Return("1099PATR", "1099-PATR", "R_SSN", "1099PATR form for the same recipient?", EFile::None, "99PATR"),
      same);
  add(Return("1099Q", "1099-Q", "R_SSN", "", EFile::None, "99Q"),
      [](FormType &t) { t.printedReset = PrintedReset::AllOfPayee; });
  add(Return("1099R", "1099-R", "R_SSN", "1099R form for the same recipient?", EFile::IRS, "99R"),
      [](FormType &t) { t.setStateID = true; });
  add(Return("1099S", "1099-S", "R_SSN", "1099S form for the same recipient?", EFile::IRS, "99S"),
      [](FormType &t) { t.displayDate = t.clearTax = true; });
  add(Return("3921", "3921", "R_SSN", "3921 form for the same employee?", EFile::None, "21"),
      [](FormType &t) { t.displayDate = t.clearTax = true; });
  add(Return("3922", "3922", "R_SSN", "3922 form for the same employee?", EFile::None, "22"),
      [](FormType &t) { t.displayDate = t.clearTax = true; });
  // Has a New question, so a payee may have several returns, and a corrected save still marks all
  // of them as not printed.
  add(Return("5498", "5498", "R_SSN", "5498 form for the same participant?", EFile::None, "54"), [](FormType &t) {
    t.printedReset = PrintedReset::AllOfPayee;
    t.displayDate = true;
  });
  add(Return("5498ESA", "5498-ESA", "R_SSN", "", EFile::None, "54ESA"), [](FormType &t) {
    t.printedReset = PrintedReset::AllOfPayee;
    t.switchResetOnDelete = true;
  });
  add(Return("5498MSA", "5498-SA", "R_SSN", "", EFile::None, "54MSA"), [](FormType &t) {
    t.printedReset = PrintedReset::AllOfPayee;
    t.switchResetOnDelete = true;
  });

  all.push_back(Transmittal("W3", "W-3", true));
  all.push_back(Transmittal("W3C", "W-3C", true));
  // Held in a local first, since Transmittal() takes no lambda and the 1096 differs from the W-3
  // and W-3C in two more flags.
  FormType summary = Transmittal("1096", "1096", false);
  summary.summarisedOn1096 = true;
  summary.linkOnUnload = false;
  all.push_back(std::move(summary));
  return all;
}

}  // namespace

// The code names both the return table and the PERSON column. A name such as 1099MISC starts with
// a digit, which standard SQL accepts only when quoted.
QString FormType::table() const { return sql::quoteIdentifier(code); }
QString FormType::switchColumn() const { return sql::quoteIdentifier(code); }

const std::vector<FormType> &All() {
  // Initialised by the first caller, and C++ makes other threads wait until Build() has finished.
  static const std::vector<FormType> all = Build();
  return all;
}

// Takes the form code, not the display name: "W2" is found, "W-2" and "w2" are not. The pointer
// leads into the static list and must not be deleted.
const FormType *Find(const QString &code) {
  for (const auto &t : All())
    if (t.code == code) return &t;
  return nullptr;
}

// Only words the notice; the caller decides from efile whether it applies.
QString NoEFileNotice(const FormType &type) {
  return QStringLiteral("Tax Form ") + type.displayName +
         QStringLiteral(" --- This software does not support E-File for this form type.");
}

}  // namespace formtypes
