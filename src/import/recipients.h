#pragma once
// The recipients-list import: the sheet "RecipientList" (columns A to P:
// TIN, first, middle, last name, suffix, second name line, two address
// lines, city, state, ZIP, province, postal code, country code, phone,
// account number) staged in ImportPayees, checked, and posted as the
// payer's recipients, replacing them (overwrite) or added to them. One
// transaction: a failure changes nothing.
#include <QList>
#include <QStringList>
#include <array>

#include "import/importpayer.h"
#include "import/outcome.h"
#include "platform/sheet/sheetreader.h"

namespace imports {

inline const QString kRecipientsSheet = QStringLiteral("RecipientList");
constexpr int kRecipientColumns = 16;

// The sheet's columns as staged, with the most characters of each a row
// keeps; a longer cell is cut to them and its row listed. They are the
// payee screen's (payees/textlengths.h), so that no road takes a
// recipient's text shorter than another. Width 0: never cut, for the
// values the import judges whole (a TIN by its rules, a country code by
// the list of countries, a phone laid out in its form); a city keeps what
// the IRS record carries, more than the screen's box types (a stored city
// shows there whole).
struct RecipientColumn {
  const char *name;
  int width;
};
const std::array<RecipientColumn, kRecipientColumns> &RecipientColumns();

// rows: the sheet's record rows, sheet row 2 first, staged as the source
// reads them; a source that fails fails the import at "reading the
// recipients".
ImportOutcome ImportRecipientRows(const ImportPayer &payer, bool append, const RowSource &rows,
                                  const Progress &progress);

// How the sheet's number cells are read: a TIN and a ZIP kept as plain
// numbers get back the leading zeros they lost, as in every form's import.
sheet::ColumnReading RecipientSheetReading();

}  // namespace imports
