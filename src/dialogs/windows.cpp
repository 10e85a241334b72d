#include "dialogs/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dialogs {

namespace {
bool isProgramWindow(const QWidget *w) { return w && w->objectName().startsWith(QLatin1String("frm")); }
}  // namespace

namespace {

// The one-line caption a control shows; empty for none.
QString CaptionOf(const QWidget *w) {
  if (const auto *label = qobject_cast<const QLabel *>(w))
    return label->wordWrap() || label->textFormat() == Qt::RichText ? QString() : label->text();
  if (qobject_cast<const QToolButton *>(w)) return {};
  if (const auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text();
  return {};
}

// Placed by hand in its parent, not by a layout.
bool PlacedByHand(const QWidget *w) {
  const QWidget *parent = w->parentWidget();
  return parent && !w->isWindow() && (!parent->layout() || parent->layout()->indexOf(const_cast<QWidget *>(w)) < 0);
}

bool Cut(const QWidget *w) { return !CaptionOf(w).isEmpty() && w->width() < w->sizeHint().width(); }

}  // namespace

QStringList CutCaptions(QWidget *window) {
  QStringList out;
  for (QWidget *w : window->findChildren<QWidget *>())
    if (w->isVisibleTo(window) && Cut(w)) out << w->objectName() + QStringLiteral(": ") + CaptionOf(w);
  return out;
}

void WidenForCaptions(QWidget *window, int maxWidth) {
  double factor = 1.0;
  const QList<QWidget *> children = window->findChildren<QWidget *>();
  for (QWidget *w : children)
    if (PlacedByHand(w) && w->width() > 0 && Cut(w)) factor = std::max(factor, double(w->sizeHint().width()) / w->width());
  if (factor <= 1.0 || window->width() <= 0) return;
  factor = std::min(factor, double(maxWidth) / window->width());
  if (factor <= 1.0) return;
  for (QWidget *w : children) {
    if (!PlacedByHand(w)) continue;
    const QRect g = w->geometry();
    w->setGeometry(int(std::lround(g.x() * factor)), g.y(), int(std::lround(g.width() * factor)), g.height());
  }
  const int width = int(std::lround(window->width() * factor));
  if (window->minimumWidth() == window->maximumWidth())
    window->setFixedWidth(width);
  else
    window->resize(width, window->height());
}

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

void Unload(QWidget *window) {
  if (!window) return;
  QWidget *frame = FrameOf(window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->close();
}

void Unload(const QString &name) { Unload(FindWindow(name)); }

void UnloadAllExcept(const QStringList &keep) {
  QList<QPointer<QWidget>> targets;
  for (QWidget *w : LoadedWindows()) {
    if (w->objectName() == QLatin1String("frmMain") || keep.contains(w->objectName())) continue;
    targets << w;
  }
  for (const auto &w : targets)
    if (w) Unload(w);
}

void PlaceWindow(QWidget *window, int leftTwips, int topTwips) {
  QWidget *frame = FrameOf(window);
  int x = TwipsToPixels(std::max(0, leftTwips));
  int y = TwipsToPixels(std::max(0, topTwips));
  // A position meant for a larger main window still leaves the window whole
  // in sight inside the work area.
  if (QWidget *area = frame->parentWidget()) {
    x = std::max(0, std::min(x, area->width() - frame->width()));
    y = std::max(0, std::min(y, area->height() - frame->height()));
  }
  frame->move(x, y);
}

}  // namespace dialogs
