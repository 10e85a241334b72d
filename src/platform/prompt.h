#pragma once
// Every message box, file dialog and printer dialog goes through
// here. This part knows no widgets, so the data modules can ask too: the
// program installs its Qt dialogs as the default handler at start-up
// (platform/promptdialogs.h); tests install a handler that answers from a
// script.
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

class QPrinter;

namespace prompt {

// Message box styles and answers, numbered as the program's callers use
// them (buttons + icon + default button).
enum Style : int {
  OKOnly = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
  DefaultButton2 = 256,
  DefaultButton3 = 512,
};

enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class Kind { Message, Choice, OpenFile, SaveFile, Printer };

struct Request {
  Kind kind = Kind::Message;
  QString title;
  QString text;
  int style = OKOnly;       // Message; Choice: icon and default-button parts
  QStringList buttons;      // Choice: the button captions, left to right
  QString defaultText;      // files: the proposed name
  QString directory;        // files and folders
  QString filter;           // files: "Text (*.txt);;All (*)"
  QPrinter *printer = nullptr;  // Printer: the printer the dialog sets up
  int left = 0, top = 0;    // Choice: screen position when left + top > 0, else centred
  QString iconFile;         // Choice: a small icon for the box's frame, when the file exists
  bool confirmOverwrite = true;  // SaveFile: the dialog asks before an existing file is chosen
  // Message: a notice that comes up by itself, not as the answer to what
  // the user just did: it asks nothing and waits for nothing, and the keys
  // and clicks that follow go to the window that had them.
  bool notice = false;
  // A notice about what a window shows: it goes once this object goes (the
  // window shows another record, or closes); null: it stays until its OK.
  QObject *owner = nullptr;
};

struct Reply {
  int answer = OK;          // Message: an Answer; Choice: the button index, -1 for closed
  bool accepted = true;     // files, folder, printer: false when cancelled
  QString text;             // files and folders: the path
};

class Handler {
 public:
  virtual ~Handler() = default;
  virtual Reply ask(const Request &request) = 0;
};

// Installs a handler (tests); nullptr restores the default handler.
void setHandler(Handler *handler);
// The handler asked while no other is installed: the program's dialogs.
// Without one (a tool without windows) a prompt's text goes to the error
// output and the prompt is answered as if its window had been closed.
void setDefaultHandler(Handler *handler);

int msgBox(const QString &text, int style = OKOnly, const QString &title = {});
// A notice (Request::notice): shown beside the window in use, which keeps
// the keys; the caller goes on at once.
void notice(const QString &text, int style = OKOnly, const QString &title = {}, QObject *owner = nullptr);
// A box with captions of the caller's choosing; the index of the button
// chosen, -1 when the box was closed without one.
int choose(const QString &text, const QStringList &buttons, int iconStyle = 0, const QString &title = {});
// The same with every detail of the request given (position, icon file).
int choose(const Request &request);
std::optional<QString> openFileName(const QString &title, const QString &directory, const QString &filter);
std::optional<QString> saveFileName(const QString &title, const QString &directory, const QString &filter,
                                    const QString &proposedName = {}, bool confirmOverwrite = true);
bool printerDialog(QPrinter *printer, const QString &title = {});

// Title used when a caller gives none (the application's title).
void setDefaultTitle(const QString &title);

// How many prompts were asked so far: two readings tell whether a prompt
// came between them.
int askedCount();

}  // namespace prompt
