#include "dialogs/pastenote.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "platform/prompt.h"

namespace dialogs {

namespace {

class PasteTeller : public QObject {
 public:
  PasteTeller(QLineEdit *box, const QString &what) : QObject(box), box_(box), what_(what) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
      Paste();
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      std::unique_ptr<QMenu> menu(box_->createStandardContextMenu());
      for (QAction *action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste")) continue;
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { Paste(); });
      }
      menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
      return true;
    }
    // Text dropped from elsewhere is inserted by the box as a paste is; a
    // drag within the box only moves what it holds.
    if (event->type() == QEvent::Drop) {
      auto *drop = static_cast<QDropEvent *>(event);
      if (box_->isReadOnly() || drop->source() == box_ || !drop->mimeData() || !drop->mimeData()->hasText())
        return false;
      // The box drops where the text falls, with nothing selected.
      const qsizetype room = box_->maxLength() - box_->text().size();
      const qsizetype dropped = drop->mimeData()->text().size();
      box_->event(event);
      if (dropped > room) TellCut();
      return true;
    }
    return false;
  }

 private:
  void Paste() {
    if (box_->isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text();
    const qsizetype room = box_->maxLength() - (box_->text().size() - box_->selectedText().size());
    box_->paste();
    if (clip.size() > room) TellCut();
  }

  void TellCut() {
    prompt::msgBox(QStringLiteral("%1 holds at most %2 characters: what was pasted was cut to \"%3\".")
                       .arg(what_)
                       .arg(box_->maxLength())
                       .arg(box_->text()),
                   prompt::Exclamation);
  }

  QLineEdit *box_;
  QString what_;
};

}  // namespace

void TellCutPastes(QLineEdit *box, const QString &what) {
  if (!box) return;
  box->installEventFilter(new PasteTeller(box, what));
}

}  // namespace dialogs
