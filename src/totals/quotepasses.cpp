/*
 * Each public call pairs one form's column list with the shared Pass, which looks the requested
 * table up among that form's print copies and hands the match to stored::QuotePass. The lists are
 * built on first use and kept for later calls.
 */
#include "totals/quotepasses.h"

#include <QStringList>

#include "data/stored.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"

namespace {

struct PassForm {
  QStringList copies;  // the print copies a pass may change
  QStringList fields;
};

QStringList cols(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

const PassForm &W3Form() {
  static const PassForm f{cols("TempW3 TempPrintW3"), cols("E_Name E_Name2 E_ADDRLN1 E_ADDRLN2 E_CSZ CONTACT_NAME")};
  return f;
}
const PassForm &W3CForm() {
  static const PassForm f{cols("TempW3C TempPrintW3C"),
                          cols("E_Name E_Name2 E_ADDRLN1 E_ADDRLN2 E_CSZ CONTACT DESC1 DESC2")};
  return f;
}
const PassForm &Form1096() {
  static const PassForm f{cols("TempPrint1096"), cols("P_Name P_Name2 P_ADDRLN1 P_ADDRLN2 P_CSZ P_CONTACT")};
  return f;
}

// Only a print copy is ever changed, never the stored rows.
bool Pass(const PassForm &form, const QString &copy, bool restore) {
  QString table;
  for (const auto &c : form.copies)
    if (c.compare(copy, Qt::CaseInsensitive) == 0) table = c;
  // A name outside the form's list answers false before any statement runs. For the W-3, "tempw3"
  // matches whatever its case, while "W3" is refused. The statement gets the list's own spelling,
  // not the caller's text.
  if (table.isEmpty()) return false;
  return stored::QuotePass(table, form.fields, restore,
                           (restore ? QStringLiteral("Restore quotes ") : QStringLiteral("Escape quotes ")) + table);
}

}  // namespace

namespace modW3 {
bool RestoreQuotesW3(const QString &printCopy) { return Pass(W3Form(), printCopy, true); }
}  // namespace modW3

namespace modW3C {
bool RestoreQuotesW3C(const QString &printCopy) { return Pass(W3CForm(), printCopy, true); }
}  // namespace modW3C

namespace MOD1096 {
bool RestoreQuotes1096(const QString &printCopy) { return Pass(Form1096(), printCopy, true); }
}  // namespace MOD1096
