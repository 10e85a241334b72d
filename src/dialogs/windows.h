#pragma once
// The program's windows by name (frmMain, frmAbout, frmDataList ...):
// finding, placing and unloading them. A window inside the main window is
// handled through its frame there.
#include <QMdiSubWindow>
#include <QPointer>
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
// False when the window would not close (it kept unsaved edits).
bool Unload(QWidget *window);
bool Unload(const QString &name);
// Whether the window is being closed by the program (Unload, and the road
// off the work on screen), not by the user's own close of it: asked by a
// window's close handler that keeps the user's wish not to see it again.
bool ClosedByProgram(const QWidget *window);
// The one road off the work on screen: every loaded window but the main
// window and those named is closed, the selection window first (it asks,
// once, about its screen's unsaved edits, and closes the screen with it).
// It stops at the first window that stays open (the user stays to save his
// edits) and answers false: the command that asked does not go on.
[[nodiscard]] bool LeaveAllExcept(const QStringList &keep);

// The outer frame that moves a window: its child-window frame or itself.
QWidget *FrameOf(QWidget *window);
// Kept while a window that comes up by itself (a reminder, a guide beside
// the work) is made and shown: at its end the window in use is the active
// one again, with its focus, so that the keys and the next click the user
// meant for it still go there.
class KeepWindowInUse {
 public:
  KeepWindowInUse();
  ~KeepWindowInUse();
  KeepWindowInUse(const KeepWindowInUse &) = delete;
  KeepWindowInUse &operator=(const KeepWindowInUse &) = delete;

 private:
  QPointer<QWidget> focus_;
  QPointer<QMdiSubWindow> inUse_;
};
// Moves a window to left, top in twips (negative values become 0).
void PlaceWindow(QWidget *window, int leftTwips, int topTwips);
// Fills the window's background with the light grey of the program's work
// windows.
void PaintGreyFace(QWidget *window);

}  // namespace dialogs
