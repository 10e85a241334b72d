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
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <optional>

#include "data/richconst_format.h"
#include "platform/prompt.h"

namespace dialogs {

namespace {

QString Named(const QString &what) { return what.isEmpty() ? QStringLiteral("This box") : what; }

qsizetype DigitsIn(const QString &text) {
  return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

class PasteTeller : public QObject {
 public:
  PasteTeller(QLineEdit *box, const QString &what, std::optional<int> tinKind = std::nullopt)
      : QObject(box), box_(box), what_(what), tinKind_(tinKind) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
      Paste();
      return true;
    }
    if (event->type() == QEvent::KeyPress && tinKind_ && LeadingBlank(static_cast<QKeyEvent *>(event))) return true;
    // The box drops the key itself; the user is told why nothing came.
    if (event->type() == QEvent::KeyPress && RefusedAsFull(static_cast<QKeyEvent *>(event))) TellFull();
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
      if (const auto tin = WholeTin(drop->mimeData()->text())) {
        TakeWhole(*tin);
        drop->acceptProposedAction();
        return true;
      }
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
    if (const auto tin = WholeTin(clip)) {
      TakeWhole(*tin);
      return;
    }
    const qsizetype room = box_->maxLength() - (box_->text().size() - box_->selectedText().size());
    box_->paste();
    if (clip.size() > room) TellCut();
  }

  std::optional<QString> WholeTin(const QString &text) const {
    return tinKind_ ? richconst::WholeTinPasted(text, *tinKind_) : std::nullopt;
  }

  // As a paste is: one step the user can undo.
  void TakeWhole(const QString &tin) {
    box_->selectAll();
    box_->insert(tin);
  }

  // A blank typed with nothing but blanks before it, selected text aside.
  bool LeadingBlank(const QKeyEvent *key) const {
    if (key->text() != QLatin1String(" ") || box_->isReadOnly()) return false;
    const qsizetype before = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    return box_->text().left(before).trimmed().isEmpty();
  }

  // A character typed in place of nothing selected where the box holds all
  // it takes.
  bool RefusedAsFull(const QKeyEvent *key) const {
    if (box_->isReadOnly() || key->text().isEmpty() || !key->text().front().isPrint()) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    return box_->text().size() - box_->selectedText().size() >= box_->maxLength();
  }

  void TellFull() {
    SayAtBox(box_, QStringLiteral("%1 holds at most %2 characters.").arg(Named(what_)).arg(box_->maxLength()));
  }

  void TellCut() {
    // A password is never shown: what it kept is said by its length.
    if (box_->echoMode() != QLineEdit::Normal) {
      prompt::msgBox(QStringLiteral("%1 holds at most %2 characters: what was pasted was cut to its first %2.")
                         .arg(Named(what_))
                         .arg(box_->maxLength()),
                     prompt::Exclamation);
      return;
    }
    prompt::msgBox(QStringLiteral("%1 holds at most %2 characters: what was pasted was cut to \"%3\".")
                       .arg(Named(what_))
                       .arg(box_->maxLength())
                       .arg(box_->text()),
                   prompt::Exclamation);
  }

  QLineEdit *box_;
  QString what_;
  std::optional<int> tinKind_;
};

constexpr char kTellerName[] = "pasteTeller";

// One teller a box: two would each take the paste and say the same word.
void Install(QLineEdit *box, PasteTeller *teller) {
  delete box->findChild<QObject *>(QLatin1String(kTellerName), Qt::FindDirectChildrenOnly);
  teller->setObjectName(QLatin1String(kTellerName));
  box->installEventFilter(teller);
}

}  // namespace

void SayAtBox(QLineEdit *box, const QString &word) {
  box->setProperty(kSaidAtBox, word);
  QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), word, box, box->rect(), 4000);
}

void TellDigitDropped(QLineEdit *box, QChar typed, const QString &kept, const QString &laid, const QString &what) {
  if (!box || !typed.isDigit() || DigitsIn(laid) > DigitsIn(kept)) return;
  SayAtBox(box, QStringLiteral("%1 holds at most %2 digits.").arg(Named(what)).arg(DigitsIn(laid)));
}

void TakeTinPastes(QLineEdit *box, const QString &what, int kindFlag) {
  if (!box) return;
  Install(box, new PasteTeller(box, what, kindFlag));
}

void TellCutPastes(QLineEdit *box, const QString &what) {
  if (!box) return;
  Install(box, new PasteTeller(box, what));
}

}  // namespace dialogs
