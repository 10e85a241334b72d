#pragma once
// The rule of each box an import fills, read from the form table's box
// rows: a value the box's screen would not save is refused with its
// reason. The import's checks of box values read the rules here, so a rule
// a box row gains (a length, a sign, the years of a date, the keys it
// takes) reaches the imports without being written again.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "forms/table/boxes.h"

namespace imports {

struct ModuleDef;

// A staged column and the box of the return column it fills.
struct BoxOfColumn {
  QString column;
  const formtable::Box *box = nullptr;
  bool capitals = false;  // the post writes its values in capitals
};

// The staged columns the module reads into the form's boxes (as the box
// takes it, or trimmed, or in capitals), each once with the first box it
// fills, in the order of the module's return columns.
std::vector<BoxOfColumn> BoxesOfColumns(const ModuleDef &m);

// The last year a date box takes: the tax year, or as many years after it
// as the box allows (the 5498's RMD date).
int LastYearOf(const formtable::Box &b);

// Whether the box's values are judged by TextFault: the typed boxes of the
// return (texts and codes that are not chosen from a list); amounts, marks,
// dates and listed codes have steps of their own.
bool IsTextRuled(const formtable::Box &b);

// Why a value is none the text box takes, as its screen's box would not
// take it ("" when it takes it): a character outside printable text, a
// character its keys refuse, a text of digits and points that is no number
// (two points, no digit). `column` names the staged column in the reason.
// Its length is the rule of every column's length (RulesOf), which takes
// the box's own where it holds less than the staging column.
QString TextFault(const formtable::Box &b, const QString &value, const QString &column);

// Why a value holding a character that stands for bytes no text means
// (richconst::HasUnreadableCharacter) refuses its row, naming its column.
QString UnreadableCharacterNote(const QString &column);

// Whether a staged value (its UTF-8 bytes) plainly passes TextFault:
// printable ASCII that keeps to the box's keys once the blanks at either
// end are off. Every value TextFault refuses fails it (and few
// others), so rows that cannot fail are not read.
bool PlainlyKeepsToBox(const formtable::Box &b, QByteArrayView value);

// What a mark cell says, as the user meant it, blanks at its ends aside and
// letters in either case: "X", "Y", "Yes", "True" and "1" mark the box;
// nothing, "N", "No", "False" and "0" leave it empty; any other text is no
// answer the box takes.
enum class MarkMeant { Marked, Empty, Unknown };
MarkMeant MeantMark(QStringView value);
// The spellings of a mark given or left empty, in capitals, as the engine's
// UPPER(TRIM(...)) of a staged value gives them.
const QStringList &MarkSpellings();

// Printable ASCII only: no NUL, no control character, nothing past '~'.
bool IsPrintableAscii(QByteArrayView value);

}  // namespace imports
