#pragma once
// Where a return puts its recipient's names. A business is often named in
// the last-name box alone; a form with a second name line carries it
// there, as the entry screens, the recipient screen's save, both imports
// and the roll-over all place it, and the people rule judges the names so
// placed.
#include <QString>

namespace formtable {
struct Entry;
}

namespace payees {

struct ReturnNames {
  QString first, last, name2;
};

// The form shows the recipient's second name line.
bool ShowsName2(const formtable::Entry &form);

// A business named in the last-name box alone (a TIN laid out as an EIN, no
// first name, no second name line) is named on the second name line of a
// form that shows one; other names stay as they are.
ReturnNames PlacedNames(bool showsName2, const QString &tin, ReturnNames names);

// The same placing over SQL expressions of the TIN and the names (each
// already trimmed): the expressions of the last name and the second name
// line as the return carries them.
struct PlacedNamesSql {
  QString last, name2;
};
PlacedNamesSql PlacedNamesIn(const QString &tin, const QString &first, const QString &last, const QString &name2);

// Where a suffix goes: a person's (an SSN's, whatever else his name
// holds) second name line that holds a suffix alone ("JR", "Sr.", "III")
// is his suffix, and that line then empty: a suffix is no company's name.
// Every road that stores a recipient from a second name line (the imports,
// the roll-over) places it so, so that one person is stored one way and
// found again by his names. The suffix as stored ("JR"); empty where the
// line holds none, or the TIN is no SSN's (11 characters).
QString SuffixOnNameLine2(const QString &tin, const QString &name2);

}  // namespace payees
