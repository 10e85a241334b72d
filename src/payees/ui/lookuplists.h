#pragma once
// The lookup lists of the payee screen and the routines that fill and size
// them; other screens with the same lists may use them too.
#include <QString>

class QComboBox;

namespace payees_ui {

// Appends a blank entry and then each distinct value of one column (its
// table and column are the program's own names), in ascending order.
void FillCombo(const QString &table, const QString &field, QComboBox *list);
// Appends a blank entry and then one entry per row in the order of
// orderField: the name, "  " + "  --  ", the code and five blanks. The
// code also travels as the entry's data.
void FillCodeCombo(const QString &table, const QString &codeField, const QString &nameField,
                   const QString &orderField, QComboBox *list);
// The code and the name an entry of a code list carries; both empty for
// the blank entry and for text too short to be an entry.
QString CodeOfEntry(const QString &entry);
QString NameOfEntry(const QString &entry);

// A list of more than 8 entries drops down showing up to 16 of them.
void SetComboDropHeight(QComboBox *list);

// Selects the first entry that begins with the list's text (letter case
// ignored); without a match nothing changes. True when one was selected.
bool AutoComplete(QComboBox *list);

}  // namespace payees_ui
