/*
 * Fills, searches and reads the combo boxes of the payer windows, and checks a state against the
 * States table. The list readers put up a message when a table cannot be read and hand back a list
 * without its rows, so callers need no error path of their own. The selecting routines share one
 * convention: index -1 stands for no entry.
 */
#include "payers/ui/payerscreen.h"

#include <QComboBox>
#include <QLineEdit>

#include "data/rowwalk.h"
#include "data/statements.h"
#include "data/readfailure.h"
#include "data/richconst.h"
#include "data/stored.h"
#include "platform/prompt.h"

namespace payers_ui {

namespace {
// A list the file could not give is said, never shown as an empty one.
void SayNotRead(const QString &table) {
  prompt::msgBox(ReadFailure(QStringLiteral("The %1 list could not be read").arg(table)), prompt::Exclamation, kPayerData);
}
}  // namespace

QStringList ListFromTable(const QString &table, const QString &column) {
  QStringList out{QString()};
  // Names cannot be bound as SQL parameters, so they are joined into the text; values from a user
  // must not be passed here.
  if (!rowwalk::Each(QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") + table +
                         QStringLiteral(" WHERE ") + column + QStringLiteral(" IS NOT NULL ORDER BY ") + column,
                     {}, [&](const sql::ForwardCursor &row) { out << stored::Text(row, column); })) {
    SayNotRead(table);
    // Rows read before the failure are dropped, leaving just the blank entry.
    return {QString()};
  }
  return out;
}

QVector<Country> CountryList() {
  QVector<Country> out;
  if (!rowwalk::Each(QStringLiteral("SELECT CountryName, CountryCode, IDNumber FROM SSA_Country ORDER BY IDNumber"), {},
                     [&out](const sql::ForwardCursor &row) {
                       const QString name = stored::Shown(row, QStringLiteral("CountryName"));
                       const QString code = stored::Shown(row, QStringLiteral("CountryCode"));
                       out.push_back(
                           {name + QStringLiteral("  ") + QStringLiteral("  --  ") + code + QStringLiteral("     "), code});
                     })) {
    SayNotRead(QStringLiteral("SSA_Country"));
    return {};
  }
  return out;
}

// Undoes the layout made by CountryList for a two-character code: trimming takes the last five
// blanks, and the 8 characters cut are "  --  " and the code. "Canada    --  CA     " trims to 16
// characters, and the first 8 give "Canada".
QString CountryNameOf(const QString &entry) {
  const QString t = entry.trimmed();
  return t.left(std::max<qsizetype>(0, t.size() - 8)).trimmed();
}

// The code is compared from entry 1 on, and the name is tried only when no code matched. With
// neither found, the selection is cleared.
void SelectCountry(QComboBox *combo, const QString &code, const QString &name) {
  int found = -1;
  for (int i = 1; i < combo->count() && found < 0; ++i)
    if (!code.isEmpty() && combo->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0) found = i;
  if (found < 0 && !name.isEmpty()) found = FindPrefix(combo, name);
  combo->setCurrentIndex(found);
}

int FindPrefix(const QComboBox *combo, const QString &text) {
  // Every string starts with the empty one, so without this an empty text would match entry 0.
  if (text.isEmpty()) return -1;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) return i;
  return -1;
}

void SelectText(QComboBox *combo, const QString &text) {
  if (text.isEmpty() || text == QStringLiteral("Type (For W2 Only)") || text == QStringLiteral("Kind (For W3 Only)")) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(QString());
    return;
  }
  // This match takes the whole text but ignores case. A fixed list gets an unknown value appended,
  // so its index is the last one.
  int i = combo->findText(text, Qt::MatchFixedString);
  if (i < 0 && !combo->isEditable()) {
    combo->addItem(text);
    i = combo->count() - 1;
  }
  combo->setCurrentIndex(i);
  // Set after the index, so the box shows the stored spelling even where the matching entry
  // differs in case.
  if (combo->isEditable()) combo->setEditText(text);
}

// Gives an empty text for any widget that is neither a line edit nor a combo box.
QString TextOf(const QWidget *box) {
  if (const auto *e = qobject_cast<const QLineEdit *>(box)) return e->text();
  if (const auto *c = qobject_cast<const QComboBox *>(box)) return c->currentText();
  return {};
}

bool IsKnownState(const QString &state) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state}))
    return false;
  // The answer is taken before the snapshot is closed, as the cursor is not to be read afterwards.
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  return found;
}

}  // namespace payers_ui
