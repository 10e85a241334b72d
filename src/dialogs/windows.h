#pragma once
// The program's windows by name (frmMain, frmAbout, frmDataList ...):
// finding, placing and unloading them. A window inside the main window is
// handled through its frame there.
#include <QString>
#include <QStringList>

class QWidget;

namespace dialogs {

// Positions and sizes of the program's windows are given in twips, as
// the program was laid out: 15 twips make one pixel.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// Every loaded program window (a widget whose name begins with "frm"),
// the main window included.
QList<QWidget *> LoadedWindows();
QWidget *FindWindow(const QString &name);
// Closes a window, and its frame when it is a child window of the main window.
void Unload(QWidget *window);
void Unload(const QString &name);
// Closes every loaded window but the main window and those named.
void UnloadAllExcept(const QStringList &keep);

// A window laid out in twips was measured with another font: where a caption
// of a label, button or box no longer fits its place, every placed control
// of the window is moved and widened by the same factor (so nothing comes to
// cover its neighbour), the window no wider than maxWidth pixels.
void WidenForCaptions(QWidget *window, int maxWidth);
// The captions of a window that its controls cut (text and control name).
QStringList CutCaptions(QWidget *window);

// The outer frame that moves a window: its child-window frame or itself.
QWidget *FrameOf(QWidget *window);
// Moves a window to left, top in twips (negative values become 0).
void PlaceWindow(QWidget *window, int leftTwips, int topTwips);

}  // namespace dialogs
