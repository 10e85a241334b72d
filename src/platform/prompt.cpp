#include "platform/prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace prompt {

namespace {

Handler *g_handler = nullptr;
QString g_title;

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

Reply showDialog(const Request &r) {
  QWidget *parent = QApplication::activeWindow();
  Reply reply;
  switch (r.kind) {
    case Kind::Message: {
      QMessageBox box(iconFor(r.style), r.title, r.text, QMessageBox::NoButton, parent);
      const auto specs = buttonsFor(r.style);
      for (const auto &s : specs) box.addButton(s.button);
      const int def = (r.style & DefaultButton3) ? 2 : (r.style & DefaultButton2) ? 1 : 0;
      if (def < specs.size()) box.setDefaultButton(specs[def].button);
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
      box.exec();
      reply.answer = int(made.indexOf(box.clickedButton()));
      return reply;
    }
    case Kind::Input: {
      bool ok = false;
      reply.text = QInputDialog::getText(parent, r.title, r.text, QLineEdit::Normal, r.defaultText, &ok);
      reply.accepted = ok;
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
    case Kind::Folder:
      reply.text = QFileDialog::getExistingDirectory(parent, r.title, r.directory);
      reply.accepted = !reply.text.isEmpty();
      return reply;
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

Reply ask(Request r) {
  if (r.title.isEmpty()) r.title = g_title;
  return g_handler ? g_handler->ask(r) : showDialog(r);
}

}  // namespace

void setHandler(Handler *handler) { g_handler = handler; }
void setDefaultTitle(const QString &title) { g_title = title; }
QString defaultTitle() { return g_title; }

int msgBox(const QString &text, int style, const QString &title) {
  Request r;
  r.kind = Kind::Message;
  r.text = text;
  r.style = style;
  r.title = title;
  return ask(r).answer;
}

int choose(const Request &request) {
  Request r = request;
  r.kind = Kind::Choice;
  return ask(r).answer;
}

int choose(const QString &text, const QStringList &buttons, int iconStyle, const QString &title) {
  Request r;
  r.kind = Kind::Choice;
  r.text = text;
  r.buttons = buttons;
  r.style = iconStyle;
  r.title = title;
  return ask(r).answer;
}

std::optional<QString> inputBox(const QString &text, const QString &title, const QString &defaultText) {
  Request r;
  r.kind = Kind::Input;
  r.text = text;
  r.title = title;
  r.defaultText = defaultText;
  const Reply reply = ask(r);
  if (!reply.accepted) return std::nullopt;
  return reply.text;
}

namespace {
std::optional<QString> askPath(Kind kind, const QString &title, const QString &directory, const QString &filter,
                               const QString &proposed, bool confirmOverwrite = true) {
  Request r;
  r.confirmOverwrite = confirmOverwrite;
  r.kind = kind;
  r.title = title;
  r.directory = directory;
  r.filter = filter;
  r.defaultText = proposed;
  const Reply reply = ask(r);
  if (!reply.accepted || reply.text.isEmpty()) return std::nullopt;
  return reply.text;
}
}  // namespace

std::optional<QString> openFileName(const QString &title, const QString &directory, const QString &filter) {
  return askPath(Kind::OpenFile, title, directory, filter, {});
}

std::optional<QString> saveFileName(const QString &title, const QString &directory, const QString &filter,
                                    const QString &proposedName, bool confirmOverwrite) {
  return askPath(Kind::SaveFile, title, directory, filter, proposedName, confirmOverwrite);
}

std::optional<QString> folder(const QString &title, const QString &directory) {
  return askPath(Kind::Folder, title, directory, {}, {});
}

bool printerDialog(QPrinter *printer, const QString &title) {
  Request r;
  r.kind = Kind::Printer;
  r.title = title;
  r.printer = printer;
  return ask(r).accepted;
}

}  // namespace prompt
