#pragma once
// What the W-3, W-3c and 1096 screens share: each stands right of the payer
// and recipient selection window in the work area, on the grey of the paper
// forms; a save shows its notice for two ticks of the screen's timer; Print
// and Close ask about unsaved data once, then close the selection window
// (which closes the screen); a screen closed by hand asks the same and takes
// the selection window with it.
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "data/keys.h"

class CForm;
class Host1096;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

class TransmittalForm : public QWidget {
  Q_OBJECT

 public:
  ~TransmittalForm() override;

  // Puts the screen into the area, right of the selection window.
  QMdiSubWindow *AddTo(QMdiArea *area);
  // The screen holds edits that are not saved.
  bool bChange() const { return bChange_; }
  // The user let the unsaved edits go for a command that replaces the
  // screen: its close asks nothing again (off: it asks as before).
  void LetEditsGo(bool on) { editsLetGo_ = on; }

  // A command's unit of work is about to run the screen's save, and has
  // ended (kept: committed). The save's words of success wait for it.
  void WriteBegun() { inUnit_ = true; }
  void WriteEnded(bool kept);

  // Window events the work area reports.
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  // The payer's returns of the type (any type, for an empty code) or the
  // payer himself were written elsewhere: a screen that shows figures of
  // them reads them again. The default shows nothing that follows.
  virtual void RecordsChanged(PayerId payer, const QString &formCode) {
    (void)payer;
    (void)formCode;
  }

 protected:
  TransmittalForm(Host1096 &host, const QString &name, const QString &title, QWidget *parent);

  // Asks about unsaved data; true when the user stays to save.
  virtual bool AskUnsaved() = 0;
  QLineEdit *box(const QString &name, int maxLength = 0, bool readOnly = false);
  // The screen's frame: the saved notice on top, the face (the layout
  // returned, for the screen to fill) scrolling below it, and the commands
  // row at the foot with `lead` at its left, then Help, Print and Close.
  // Called once the boxes are made, so Tab reaches the commands last.
  QVBoxLayout *LayOut(std::initializer_list<QWidget *> lead);
  // An empty box refuses the save: its message, then the box has the focus.
  static bool Filled(QLineEdit *box, const QString &message, const QString &title);
  // The saved notice, shown until the timer's second tick.
  void ShowUpdated(const QString &text);
  // A save went through: its notice, and nothing is left unsaved.
  void Saved(const QString &notice);
  // The same, said once the save is kept: at once where the save was its
  // own unit, otherwise when the command's unit commits (WriteEnded); then
  // `words`, when any, in a message. A unit undone says neither, and the
  // screen keeps what was typed as unsaved.
  void SavedOnceKept(const QString &notice, const QString &words, const QString &title);
  // Asks about unsaved edits, none while the screen shows nothing that
  // could be saved; true when the user stays to save.
  bool StayToSave(bool nothingShown, const QString &title);
  // The payer key the selection window holds; 0 without one.
  PayerId HostCompanyKey() const;
  // The work in hand: the payer handed to the screen as the lists show him
  // (empty: none), and the type whose 1096 is in work (empty: none chosen).
  QString PayerInWork() const;
  QString TypeInWork() const;
  void SetTypeInWork(const QString &code);
  // What the selection window beside the screen lists (plain entries), how
  // many, and the captions under its two lists.
  void ShowListed(const QStringList &upper, const QStringList &lower);
  int ListedCount(bool lower) const;
  void ShowListCaptions(const QString &upper, const QString &lower);
  // A read the file refused: said, the selection window's lists beside the
  // screen emptied and captioned `notRead` in place of a count, and Save
  // refused (ReadFailedAtSave) until a view is read again (ReadAgain). The
  // screen empties its own boxes first; an empty message: said already.
  void ShowReadFailed(const QString &message, const QString &title, const QString &notRead);
  void ReadAgain() { readFailed_ = false; }
  bool ReadFailed() const { return readFailed_; }
  // At Save: true (said) when the last read failed, so nothing is shown to save.
  bool ReadFailedAtSave(const QString &message, const QString &title) const;
  // Runs reload; the boxes the user may type in keep what he typed and not
  // saved yet (and stay unsaved), the others show what reload read.
  void ReloadKeepingEdits(const std::function<void()> &reload);
  // The link to the official instructions of the W-3 family.
  QLabel *InstructionLink(const QString &caption);
  void StopNotice();
  void cmdCompPrint_Click();
  void cmdClose_Click();
  void closeEvent(QCloseEvent *event) override;

  Host1096 &host_;
  std::unique_ptr<CForm> objLine_;
  bool bChange_ = false;
  bool unloading_ = false;
  QPointer<QMdiSubWindow> sub_;
  QString payerName_;
  QLabel *lblRecordUpdated = nullptr;  // placed by the screen
  QPushButton *cmdHelp = nullptr, *cmdCompPrint = nullptr, *cmdClose = nullptr;  // placed by the screen
  QTimer *Timer1 = nullptr;

 private:
  int ticks_ = 0;
  bool editsLetGo_ = false;
  bool inUnit_ = false;
  struct Pending {
    QString notice, words, title;
  };
  std::optional<Pending> pending_;
  bool readFailed_ = false;
  // The boxes the user typed into since the last save.
  QSet<QLineEdit *> typed_;
};
