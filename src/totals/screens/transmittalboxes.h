#pragma once
// The typing rules of the transmittal screens' boxes (W-3, W-3c, 1096),
// applied from a screen's event filter: each answers true when it took the
// event (the box does not see it).
#include <QString>
#include <functional>
#include <vector>

class QEvent;
class QLineEdit;
class QWidget;

namespace transmittal {

// A mark box holds "X" or nothing. A click, X or x marks it (after
// `beforeMark`, which clears the other boxes of its group); any other
// typed character is dropped, Delete removes the mark; leaving upper-cases.
bool MarkEvent(QLineEdit *box, QEvent *event, const std::function<void()> &beforeMark = {});
// An amount box takes digits, the point and thousands separators;
// entering selects its text, leaving shows it "###,###,##0.00" (an empty
// box and a text that is no number, "-0-" among them, stay as they are).
// `afterLeave` runs then. A text the amount rule refuses (AmountRefused)
// keeps the box.
bool AmountEvent(QLineEdit *box, QEvent *event, const std::function<void()> &afterLeave = {});
// Whether the box's text is no amount a transmittal takes: a comma out of
// its place among the thousands, a minus sign (a paste passes the keys;
// no typed box of a transmittal carries a negative amount), or any other
// text that is no one amount. "-0-", the W-3c's zero beside an amount, is
// one. If so it is told, and the focus goes back to the box.
bool AmountRefused(QLineEdit *box);
// The same rule at Save, over a screen's typed amount boxes: the first
// refused is told and takes the focus, and the save stops (true), so a
// box left without leaving it is judged as one left.
bool AmountRefusedAtSave(const std::vector<QLineEdit *> &boxes);
// A telephone or fax box lays out what is typed as "(nnn) nnn-nnnn":
// digits, "(", ")", a blank and "-" are taken, the rest dropped.
bool PhoneEvent(QLineEdit *box, QEvent *event);
// Entering the box selects its whole text.
void SelectOnEntry(QLineEdit *box, QEvent *event);

// A caption label for a screen face (word-wrapped).
QWidget *Caption(const QString &text, QWidget *parent);

// What a W-3's or W-3c's list holds: "1 employee", "2 employees"; nothing
// under an empty list, as the selection window counts its own lists.
QString EmployeeCount(int n);

}  // namespace transmittal
