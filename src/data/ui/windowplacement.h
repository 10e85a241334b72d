#pragma once
// Places a window shown inside the main window (an MDI child: its sub-window
// frame is moved) at the positions of data/richconst_common.h. The
// background window, or the main window's MDI area, is passed in, so the
// routines do not depend on the main window itself.
class QVBoxLayout;
class QWidget;

namespace richconst {

// DockFormRight also makes the window as tall as the background.
void DockFormRight(QWidget *window, const QWidget *background);
void DockFormBottom(QWidget *window, const QWidget *background);
void CenterFormInMain(QWidget *window, const QWidget *mainArea);

// A screen's face that scrolls as one area inside the window's outer layout,
// so the commands laid below it stay in sight at any window height. Returns
// the page to lay the face on.
QWidget *ScrollingFace(QWidget *window, QVBoxLayout *outer);

}  // namespace richconst
