/*
 * Finds the loaded windows whose object names begin with "frm", top-level or inside an MDI
 * sub-window, and closes, places or paints windows handed to it. Closing and placing go through
 * FrameOf, so they act on the sub-window around a window where there is one. Unload keeps the
 * window in a shared list while its close runs, and ClosedByProgram answers from that list.
 */
#include "dialogs/windows.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace dialogs {

namespace {
bool isProgramWindow(const QWidget *w) { return w && w->objectName().startsWith(QLatin1String("frm")); }
// The windows Unload is closing now (a close may close others in turn).
QList<const QWidget *> &unloading() {
  static QList<const QWidget *> windows;
  return windows;
}
}  // namespace

// Rounds to the nearest pixel, so a round trip may not give the same twips: 100 becomes 7 pixels,
// and those become 105.
int TwipsToPixels(int twips) { return int(std::lround(twips / 15.0)); }
int PixelsToTwips(int pixels) { return pixels * 15; }

QList<QWidget *> LoadedWindows() {
  QList<QWidget *> out;
  for (QWidget *top : QApplication::topLevelWidgets()) {
    // A closed window is hidden until it is deleted; it counts as unloaded.
    if (isProgramWindow(top) && (!top->isHidden() || top->objectName() == QLatin1String("frmMain"))) out << top;
    for (QMdiSubWindow *sub : top->findChildren<QMdiSubWindow *>()) {
      if (!sub->isHidden() && isProgramWindow(sub->widget())) out << sub->widget();
    }
  }
  return out;
}

QWidget *FindWindow(const QString &name) {
  for (QWidget *w : LoadedWindows())
    if (w->objectName() == name) return w;
  return nullptr;
}

QWidget *FrameOf(QWidget *window) {
  if (auto *sub = qobject_cast<QMdiSubWindow *>(window ? window->parentWidget() : nullptr)) return sub;
  return window;
}

bool Unload(QWidget *window) {
  if (!window) return true;
  QWidget *frame = FrameOf(window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  unloading() << window;
  const bool closed = frame->close();
  // Takes out one entry, so a nested Unload of the same window leaves the outer call's entry
  // standing.
  unloading().removeOne(window);
  return closed;
}

bool ClosedByProgram(const QWidget *window) { return unloading().contains(window); }

bool Unload(const QString &name) { return Unload(FindWindow(name)); }

bool LeaveAllExcept(const QStringList &keep) {
  const QString selection = QStringLiteral("frmDataList");
  // The selection window goes first; if it refuses, no other window has been asked yet.
  if (!keep.contains(selection) && !Unload(selection)) return false;
  // Closing one window may delete another on the list; its guarded pointer then turns null and the
  // loop below passes over it.
  QList<QPointer<QWidget>> targets;
  for (QWidget *w : LoadedWindows()) {
    if (w->objectName() == QLatin1String("frmMain") || keep.contains(w->objectName())) continue;
    targets << w;
  }
  for (const auto &w : targets)
    if (w && !Unload(w)) return false;
  return true;
}

KeepWindowInUse::KeepWindowInUse() : focus_(QApplication::focusWidget()) {
  QWidget *top = focus_ ? focus_->window() : QApplication::activeWindow();
  if (auto *area = top ? top->findChild<QMdiArea *>() : nullptr) inUse_ = area->activeSubWindow();
}

KeepWindowInUse::~KeepWindowInUse() {
  // The sub-window comes before the focus, since activating it can itself move the focus.
  if (inUse_ && inUse_->mdiArea() && inUse_->mdiArea()->activeSubWindow() != inUse_)
    inUse_->mdiArea()->setActiveSubWindow(inUse_);
  if (focus_ && focus_ != QApplication::focusWidget()) focus_->setFocus(Qt::OtherFocusReason);
}

void PlaceWindow(QWidget *window, int leftTwips, int topTwips) {
  QWidget *frame = FrameOf(window);
  int x = TwipsToPixels(std::max(0, leftTwips));
  int y = TwipsToPixels(std::max(0, topTwips));
  // A position meant for a larger main window still leaves the window whole
  // in sight inside the work area.
  if (QWidget *area = frame->parentWidget()) {
    // In an area 800 wide, a frame 600 wide asked to x 300 lands at 200; a frame wider than the
    // area lands at 0.
    x = std::max(0, std::min(x, area->width() - frame->width()));
    y = std::max(0, std::min(y, area->height() - frame->height()));
  }
  frame->move(x, y);
}

void PaintGreyFace(QWidget *window) {
  QPalette grey = window->palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  window->setPalette(grey);
  window->setAutoFillBackground(true);
}

}  // namespace dialogs
