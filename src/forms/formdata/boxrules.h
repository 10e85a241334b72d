#pragma once
// The rules a box of a return applies to what it holds, written once: the
// box applies its rule when the user leaves it, and the save applies the
// same rule to the document's value before it writes, so that a value the
// box refused is refused at Save too, whatever the order of the focus and
// the click was. Each rule is a function of the box's row and its text,
// with no widget.
#include <QString>
#include <optional>

#include "data/richconst_amount.h"
#include "forms/formdata/refusal.h"
#include "forms/table/boxes.h"
#include "forms/table/entry.h"
#include "work/returndocument.h"

namespace formdata {

// A text the amount boxes refuse as larger than 999,999,999.99: no point
// and longer than nine characters, a point as eleventh character, or twelve
// characters ending in a point.
bool TooLarge(const QString &text);
// The 1099 family's limit, 9,999,999,999.99: refused with no point and more
// than ten characters, or a point as twelfth or thirteenth character.
bool TooLarge1099(const QString &text);
// A box's own formatted text ("7,254.00") reads as its amount too.
bool IsOneAmount(const QString &text);
// An amount of more than whole cents ("12.3456"; zeros past the cents do
// not count): the box stores cents, as the e-file records carry them, so
// it refuses such a text rather than round it away.
bool MoreThanCents(const QString &text);
// The message that refuses it, naming the box ("Box 3"; empty: "This box").
QString MoreThanCentsMessage(const QString &box);

// A typed amount is digits with at most one decimal point; anything else
// (two points, a lone point) is refused rather than read as some other
// amount.
inline const QString kNotAnAmountMsg =
    QStringLiteral("This is not an amount. Please enter digits with at most one decimal point.");
// Said when a minus sign reaches a box that carries no negative amount.
inline const QString kNoNegativeMsg = QStringLiteral("This box takes no negative amount.");
// The limits' messages.
inline const QString kMaxAmountW2Msg = QStringLiteral("The maximum amount allowed in this field is 999,999,999.99.");
inline const QString kMaxAmount1099Msg =
    QStringLiteral("The maximum amount allowed in this field is 9,999,999,999.99.");

// How the messages name a box: "Box 3" for a caption that starts with its
// number ("3 Exercise price per share"), "Box d" for one that starts with
// its letter ("d Control number"); empty otherwise ("This box").
QString BoxLabel(const formtable::Box &b);

// An amount box's rule on its text (separators the box shows allowed):
// within the limit, a minus sign only where the box takes one, one amount,
// no more than cents. The refusal is titled `title`, the limit's warning
// as the limit's ("W-2 Tax", the program's name).
std::optional<Refusal> AmountRefused(const QString &text, richconst::AmountLimit limit, bool minus,
                                     const QString &label, const QString &title);
// A text box's rule on its text: a box of whole numbers (Keys::Digits)
// holds digits only, a box of decimals one number. Its limit binds typing
// only: a longer value the file holds is kept whole.
std::optional<Refusal> TextRefused(const formtable::Box &b, const QString &text);

// The boxes of a return whose shape the save judges by the rules above:
// the amount boxes and the boxes of whole numbers or decimals of the
// return's own (never a payer's or recipient's box, a hidden one or a key).
bool IsRuledAmount(const formtable::Box &b);
bool IsRuledText(const formtable::Box &b);
// A ruled box's rule on its text, as the box applies it when it is left
// and the save applies it (savejudgement.h): an amount box's within its
// form's limit, a box of whole numbers' or decimals' TextRefused. The
// refusal sends the user to the box.
std::optional<Refusal> ShapeRefused(const formtable::Entry &form, const formtable::Box &b, const QString &text);

// A coded amount (the W-2's box 12) holds an amount only beside its code:
// the e-file carries an amount by its code, and one without a code nowhere.
// The refusal of such an amount beside its empty code box (null: the form
// has none), which it sends the user to; the save judges every coded
// amount by it (savejudgement.h).
Refusal UncodedAmount(const formtable::Box *code);

}  // namespace formdata
