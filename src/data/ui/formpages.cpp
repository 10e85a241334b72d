#include "data/ui/formpages.h"

#include <QApplication>
#include <QTabWidget>

namespace richconst {

namespace {

class Pages : public QTabWidget {
 public:
  explicit Pages(QWidget *parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabFormPages"));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
      if (QWidget *page = PageOf(now); page && page != currentWidget()) setCurrentWidget(page);
    });
  }

 protected:
  bool focusNextPrevChild(bool next) override {
    QWidget *from = QApplication::focusWidget();
    if (!from || !PageOf(from)) return QTabWidget::focusNextPrevChild(next);
    for (QWidget *w = Step(from, next); w && w != from; w = Step(w, next)) {
      if (!isAncestorOf(w)) break;  // past the pages: the window's own order goes on
      QWidget *page = PageOf(w);
      if (!page || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(page)) continue;
      // The focus first: the page it leaves is hidden without it.
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      setCurrentWidget(page);
      return true;
    }
    return QTabWidget::focusNextPrevChild(next);
  }

 private:
  static QWidget *Step(QWidget *w, bool next) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); }
  // The page a widget stands on; null for one outside the pages.
  QWidget *PageOf(QWidget *w) const {
    for (; w && w != this; w = w->parentWidget())
      if (indexOf(w) >= 0) return w;
    return nullptr;
  }
};

}  // namespace

QTabWidget *FormPages(QWidget *parent) { return new Pages(parent); }

}  // namespace richconst
