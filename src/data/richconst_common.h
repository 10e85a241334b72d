#pragma once
// Small routines many windows share: the remembered tokenizer, list-text
// helpers, where windows go inside the main window, the quick-reference
// hint and the assertion log.
#include <QPoint>
#include <QSize>
#include <QString>

namespace richconst {

// Cuts a text into pieces. A non-empty text starts a new cutting, a
// non-empty delimiter replaces the remembered one; calls with two empty
// texts give the following pieces. The state is one for the whole process:
// a caller takes all its pieces before other code starts a new cutting.
// Each piece is the rest of the text, left-trimmed, up to the delimiter
// (blanks before the delimiter stay); the last piece is right-trimmed.
QString NextToken(const QString &text, const QString &delimiter);


// Removes the first count characters from text and returns them.
QString TakeLeft(QString &text, int count);

// Whole twips, halves to the even number, 0 when negative.
int PlacementTwips(double twips);

// Positions in twips, from the inner (client) sizes in twips; the windows
// are moved there by data/ui/windowplacement.h.
QPoint DockRightTwips(QSize backgroundTwips, QSize windowInnerTwips);
QPoint DockBottomTwips(QSize backgroundTwips, QSize windowInnerTwips);
QPoint CenterInMainTwips(QSize mainInnerTwips, QSize windowInnerTwips);

// "Quick Reference" hint shown by the entry screens while no payer is loaded.
void ShowQuickReference();


}  // namespace richconst
