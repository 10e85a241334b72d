#include "platform/prompt.h"

#include <QDebug>

namespace prompt {

namespace {

Handler *g_handler = nullptr;
Handler *g_default = nullptr;
QString g_title;
int g_asked = 0;

// The answer of a box closed without a button: the last button of its
// style (Cancel or No), OK for a box that has only OK.
int closedAnswer(int style) {
  switch (style & 0x7) {
    case OKCancel: return Cancel;
    case AbortRetryIgnore: return Ignore;
    case YesNoCancel: return Cancel;
    case YesNo: return No;
    case RetryCancel: return Cancel;
    default: return OK;
  }
}

Reply unanswered(const Request &r) {
  qWarning().noquote() << "prompt without a window:" << r.title << "-" << r.text;
  Reply reply;
  reply.accepted = false;
  switch (r.kind) {
    case Kind::Message: reply.answer = closedAnswer(r.style); break;
    case Kind::Choice: reply.answer = -1; break;
    default: break;
  }
  return reply;
}

Reply ask(Request r) {
  if (r.title.isEmpty()) r.title = g_title;
  ++g_asked;
  if (g_handler) return g_handler->ask(r);
  return g_default ? g_default->ask(r) : unanswered(r);
}

}  // namespace

void setHandler(Handler *handler) { g_handler = handler; }
void setDefaultHandler(Handler *handler) { g_default = handler; }
void setDefaultTitle(const QString &title) { g_title = title; }
int askedCount() { return g_asked; }

int msgBox(const QString &text, int style, const QString &title) {
  Request r;
  r.kind = Kind::Message;
  r.text = text;
  r.style = style;
  r.title = title;
  return ask(r).answer;
}

void notice(const QString &text, int style, const QString &title, QObject *owner) {
  Request r;
  r.owner = owner;
  r.kind = Kind::Message;
  r.text = text;
  r.style = style & 0x70;  // an OK box: it asks nothing
  r.title = title;
  r.notice = true;
  ask(r);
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

bool printerDialog(QPrinter *printer, const QString &title) {
  Request r;
  r.kind = Kind::Printer;
  r.title = title;
  r.printer = printer;
  return ask(r).accepted;
}

}  // namespace prompt
