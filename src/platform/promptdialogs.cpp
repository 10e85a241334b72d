#include "platform/promptdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include "platform/typeahead.h"

namespace prompt {

namespace {

QMessageBox::Icon iconFor(int style) {
  switch (style & 0x70) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int answer;
};

QList<ButtonSpec> buttonsFor(int style) {
  switch (style & 0x7) {
    case OKCancel: return {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}};
    case AbortRetryIgnore: return {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
    case YesNoCancel: return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
    case YesNo: return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
    case RetryCancel: return {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}};
    default: return {{QMessageBox::Ok, OK}};
  }
}

// The window a prompt stands in front of: the active one, else the modal
// window under way, else the program's own window on the screen (the program
// need not be the active application when it asks).
QWidget *owner() {
  if (QWidget *active = QApplication::activeWindow()) return active;
  if (QWidget *modal = QApplication::activeModalWidget()) return modal;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized() && w->windowType() == Qt::Window) return w;
  return nullptr;
}

// A box of its own (no window of the program is shown, as when a second
// copy of the program says the first is running) stays above the others.
void inFront(QWidget &box, const QWidget *parent) {
  if (!parent) box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// A notice stands at the foot of the window in use, right, and takes
// neither the focus nor the window's activation: what the user types and
// clicks goes on to that window. Its OK (or its frame) closes it.
void showNotice(const Request &r, QWidget *parent) {
  auto *box = new QMessageBox(iconFor(r.style), r.title, r.text, QMessageBox::Ok, parent, Qt::Dialog);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  box->setWindowModality(Qt::NonModal);
  for (QAbstractButton *b : box->buttons()) b->setFocusPolicy(Qt::NoFocus);
  box->adjustSize();
  if (parent) {
    const QRect frame = parent->window()->frameGeometry();
    box->move(frame.right() - box->width() - 16, frame.bottom() - box->height() - 16);
  }
  inFront(*box, parent);
  // A notice about what a window shows goes with it.
  if (r.owner) QObject::connect(r.owner, &QObject::destroyed, box, &QWidget::close);
  box->show();
}

Reply showDialog(const Request &r) {
  QWidget *parent = owner();
  Reply reply;
  switch (r.kind) {
    case Kind::Message: {
      if (r.notice) {
        showNotice(r, parent);
        return reply;
      }
      QMessageBox box(iconFor(r.style), r.title, r.text, QMessageBox::NoButton, parent);
      const auto specs = buttonsFor(r.style);
      for (const auto &s : specs) box.addButton(s.button);
      const int def = (r.style & DefaultButton3) ? 2 : (r.style & DefaultButton2) ? 1 : 0;
      if (def < specs.size()) box.setDefaultButton(specs[def].button);
      inFront(box, parent);
      // A question is answered by a click, never by keys typed on; a box
      // that only tells takes its OK from the keyboard as well.
      if (specs.size() > 1)
        platform::ExecLeavingTypedKeys(box);
      else
        box.exec();
      reply.answer = specs.last().answer;  // closing the box answers the last button (Cancel/No)
      for (const auto &s : specs) {
        if (box.clickedButton() == box.button(s.button)) reply.answer = s.answer;
      }
      if (specs.size() == 1) reply.answer = specs[0].answer;
      return reply;
    }
    case Kind::Choice: {
      QMessageBox box(iconFor(r.style), r.title, r.text, QMessageBox::NoButton, parent);
      QList<QAbstractButton *> made;
      for (const auto &caption : r.buttons) made << box.addButton(caption, QMessageBox::AcceptRole);
      const int def = (r.style & DefaultButton3) ? 2 : (r.style & DefaultButton2) ? 1 : 0;
      if (def < made.size()) box.setDefaultButton(qobject_cast<QPushButton *>(made[def]));
      if (made.size() >= 3) box.setEscapeButton(made.last());
      if (!r.iconFile.isEmpty() && QFileInfo::exists(r.iconFile)) box.setWindowIcon(QIcon(r.iconFile));
      if (r.left + r.top > 0) {
        box.adjustSize();
        box.move(r.left, r.top);
      }
      inFront(box, parent);
      platform::ExecLeavingTypedKeys(box);
      reply.answer = int(made.indexOf(box.clickedButton()));
      return reply;
    }
    case Kind::OpenFile:
      reply.text = QFileDialog::getOpenFileName(parent, r.title, r.directory, r.filter);
      reply.accepted = !reply.text.isEmpty();
      return reply;
    case Kind::SaveFile: {
      const QString start = r.defaultText.isEmpty() ? r.directory : r.directory + QLatin1Char('/') + r.defaultText;
      reply.text = QFileDialog::getSaveFileName(
          parent, r.title, start, r.filter, nullptr,
          r.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
      reply.accepted = !reply.text.isEmpty();
      return reply;
    }
    case Kind::Printer: {
      if (!r.printer) {
        reply.accepted = false;
        return reply;
      }
      QPrintDialog dialog(r.printer, parent);
      dialog.setWindowTitle(r.title);
      reply.accepted = dialog.exec() == QDialog::Accepted;
      return reply;
    }
  }
  return reply;
}

class Dialogs : public Handler {
 public:
  Reply ask(const Request &request) override { return showDialog(request); }
};

}  // namespace

void installDialogs() {
  static Dialogs dialogs;
  platform::WatchTypedKeys();
  setDefaultHandler(&dialogs);
}

}  // namespace prompt
