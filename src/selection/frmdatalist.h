#pragma once
// "Payer and Recipient Selection": the narrow window at the left of the main
// window's work area, beside the entry screen of one form type. The user
// picks a payer, then a payee from the upper list (payees without a return
// of the type, and last year's pool) or the lower list (payees with one);
// the window hands the payee's record to the screen and writes the payer,
// form and return shown once, into the work session (the main window's
// WorkContext), which alone holds them. New, Save, Delete, Undelete and
// Cancel are the session's (worksession/session.h): the window asks it and
// follows it (its buttons' captions, its failures), then refills and moves
// along its lists. The screen follows the session's payer and holds the
// return it is handed (load, startNew); it reads the session's mode and asks
// the session for the window's commands (the void box's Delete, a search,
// another return chosen, the end of the work), which the window follows by
// the session's signals; other windows read the window's state through the
// accessors below.
//
// Selecting a list entry in code runs that list's handler at once, by an
// explicit call (SelectEmployee, SelectFinished); clearing a selection runs
// nothing. The captions of Save and Delete follow from one mode value.
#include <QPointer>
#include <optional>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "forms/screenterms.h"
#include "payees/recipientlists.h"
#include "worksession/ui/workcontext.h"
#include "platform/sqlchangemark.h"
#include "worksession/session.h"

class FormScreen;

class QLabel;
class RowListView;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QComboBox;
namespace selection {
class RecipientModel;
}

namespace formtable {
struct Entry;
}
namespace selection {
class PayerCombo;
class RecipientList;
}

class frmDataList : public QWidget {
  Q_OBJECT
 public:
  using SaveMode = work::SaveMode;
  using DeleteMode = work::DeleteMode;
  // The two buttons' states, from which their captions follow.
  using Buttons = work::Buttons;
  static QString SaveCaptionOf(SaveMode mode);
  static QString DeleteCaptionOf(DeleteMode mode);

  // Texts of the window.
  static inline const QString kSelectPayer = QStringLiteral("Select Payer");
  // A payer is chosen: the window's lists are the search target.
  bool PayerChosen() const;
  static inline const QString kSearchPrompt = QStringLiteral("Search for Recipient");
  static inline const QString kSortPrompt = QStringLiteral("Select Sort Option");

  // The loaded window, null when none.
  static frmDataList *Loaded();
  // Loads the window into the work area (running its load steps) when it is
  // not loaded, and answers it.
  static frmDataList *Load(QMdiArea *area);
  // Closes the window (its unload steps run).
  static void Unload();
  // Opens the window afresh for a return type beside its entry screen, as the
  // main window's menu command does: refuses without a payer ("You must
  // create at least one payer before you can create a tax form."), closes
  // the window when loaded, loads it with the form code, shows the screen at
  // its right as tall as the window, empties the screen. False when refused.
  // The window writes the payer, form and return it works on into the
  // context, when one is given.
  static bool OpenForForm(QMdiArea *area, const QString &formCode, FormScreen *screen,
                          WorkContext *context = nullptr);

  // The lists a window opened afresh for a return type shows of a payer,
  // read before the screen it is to replace is left: a form change that
  // cannot read them changes nothing. While one lives, the window opened
  // for that payer and form shows its lists rather than reading them
  // again, unless the file was written since they were read.
  class ListsReadAhead {
   public:
    ListsReadAhead() = default;
    ~ListsReadAhead();
    ListsReadAhead(const ListsReadAhead &) = delete;
    ListsReadAhead &operator=(const ListsReadAhead &) = delete;
    // Reads them where the window opened for the form will choose the
    // payer (none to read for a transmittal, no payer, or a form for
    // employers and a payer without an EIN). False when the file refuses
    // the read: the user was told what failed.
    [[nodiscard]] bool read(const QString &formCode, PayerId payer);

   private:
    friend class frmDataList;
    // The lists read, once, where they are still what a read would give.
    std::optional<payees::RecipientRowLists> take(PayerId payer, const QString &formCode, const QString &sort);

    PayerId payer_ = 0;
    QString formCode_;
    std::optional<payees::RecipientRowLists> lists_;
    sql::ChangeMark mark_;
    ListsReadAhead *outer_ = nullptr;
    bool held_ = false;
  };

  ~frmDataList() override;
  // The window's variables outlive its controls; this puts them back as at
  // program start (tests).
  static void ResetVariables();

  // The entry or transmittal screen the window drives (not owned).
  void SetScreen(FormScreen *screen);
  FormScreen *Screen() const;

  // State values other windows write and read.
  const QString &lblForm() const { return lblForm_; }
  void SetForm(const QString &formCode);
  // The main window's work session, which the window then works on (not
  // owned; may be null). While a transmittal is in work the window follows
  // the lists, counts and payer its screen sets there.
  void SetContext(WorkContext *context);
  // The position shown on the screen of the payee worked on.
  const QString &lblIndex() const { return Session().picks().shownIndex; }
  // The chosen payer's key (0: none).
  PayerId PayerKey() const { return Session().payer(); }
  // The payer chosen by its key, into the session; the screen follows.
  void SetPayerKey(PayerId key);
  const QString &txtCompanyName() const { return txtCompanyName_; }
  // The hidden full copies of the two lists.
  const payees::RecipientRows &lstTopSearch() const { return topCopy_; }
  const payees::RecipientRows &lstBottomSearch() const { return bottomCopy_; }

  // Controls.
  QComboBox *cboCompany() const;
  QLineEdit *txtCompany() const { return txtCompany_; }
  // The payer box shows an entry from its beginning: the name, not the key
  // at its far end.
  void SetPayerText(const QString &text);
  QComboBox *cboSort() const { return cboSort_; }
  QLineEdit *txtSearch() const { return txtSearch_; }
  QPushButton *cmdSearch() const { return cmdSearch_; }
  QRadioButton *optTop() const { return optTop_; }
  QRadioButton *optBottom() const { return optBottom_; }
  // The two lists: views of the window's models of their entries.
  RowListView *lstEmployee() const;
  RowListView *lstFinishedW2() const;
  QLabel *pnlCount1() const { return pnlCount1_; }
  QLabel *pnlCount2() const { return pnlCount2_; }
  QPushButton *cmdDelete() const { return cmdDelete_; }
  QPushButton *cmdSave() const { return cmdSave_; }
  QPushButton *cmdNew() const { return cmdNew_; }

  // The form code being worked.
  QString FormCode() const { return lblForm_; }
  // The work session whose commands the window's buttons run and which
  // holds the payer, form and return in work: the context's when the window
  // was given one, else the window's own.
  work::Session &Session() { return context_ ? *context_ : ownSession_; }
  const work::Session &Session() const { return context_ ? *context_ : ownSession_; }

  // Handlers, also run from code.
  void cboCompany_Click();
  void KeepPayerShown();
  void cboSort_Click();
  void lstEmployee_Click();
  void lstFinishedW2_Click();
  void cmdNew_Click();
  void cmdSave_Click();
  void cmdDelete_Click();
  void cmdSearch_Click();
  void Form_Activate();
  void Form_Deactivate();

  // Public members of the window.
  void ShowCounts();
  // Selects an entry in code and runs the list's handler when the selection
  // changed; -1 clears the selection and runs nothing.
  void SelectEmployee(int index);
  void SelectFinished(int index);
  // The search window's find: every entry of the upper (top) or lower list
  // whose text holds `text` selected in turn, the last first, so that the
  // first found ends selected. The screen's unsaved edits are asked about
  // once, before the first; staying selects none. False: no entry holds it.
  bool SelectEvery(bool top, const QString &text);
  void ClearLists();

 protected:
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // The payer box's text alone; the work context is left as it is.
  void ShowPayerText(const QString &text);
  // A window opened on a return type chooses the payer in work, as though
  // the user had picked him, so that he stays chosen from form to form.
  void ChoosePayerInWork();
  // A transmittal opens on the payer its command left in work: the payer
  // box, list and key name him, or ask for one.
  void ShowPayerInWork();
  // The screen shows no return: Save, not an Update of nothing, and nothing
  // to delete or undelete until one is picked; neither list's entry, nor the
  // return shown before, is the one in work.
  void LeaveNoReturnInWork();
  explicit frmDataList(QWidget *parent = nullptr);
  void BuildControls();
  void Form_Load();
  // False when the screen in work stays open (it kept unsaved edits).
  bool Form_Unload();
  // Runs Form_Activate or Form_Deactivate when the window's state changes;
  // a repeat does nothing.
  void SetActive(bool on);

  const formtable::Entry *Type() const;
  bool HasPayer() const;
  QString Title() const;
  void SetMode(Buttons mode) { Session().setButtons(mode); }
  void SetSaveMode(SaveMode mode) { Session().setSaveMode(mode); }
  void SetDeleteMode(DeleteMode mode) { Session().setDeleteMode(mode); }
  void SetDeleteByVoid() { Session().setDeleteByVoid(); }
  // The buttons' captions and colours follow the session's mode.
  void ShowButtons(Buttons mode);
  // The search target follows the list the session's payee was picked in.
  void ShowPicks(const work::Picks &picks);
  // The session learns of the lower list's entries and selection.
  void TellLowerList();
  // What the screen asked of the session: the TIN looked up in the lists
  // (Search, run even while adding has disabled its button).
  void SearchFor(const QString &tin, int persId = 0);
  // A return another window asked the session for: its payee picked in
  // the lower list, and that very return shown.
  void ShowAskedReturn(const ReturnKey &key);
  void Busy(bool on);
  void EnableSearch(bool on);
  void EnableBrowsing(bool on);
  void FillPayerList();
  bool FillRecipientLists();
  // The lists of a payer for the form in work, read without showing them;
  // a read the file refuses says what failed (failed: its words) and gives
  // nothing.
  std::optional<payees::RecipientRowLists> ReadLists(PayerId payer, const QString &failed);
  // The same read for any payer and form, the window's or not; the message
  // is titled with the form.
  static std::optional<payees::RecipientRowLists> ReadListsOf(PayerId payer, const QString &formCode,
                                                             const QString &sort, const QString &failed);
  // Lists read for the payer in work replace those shown.
  void ShowLists(payees::RecipientRowLists lists);
  // Orders the lists read last by the sort chosen, where they are still
  // what a fill would read; false when they must be read again.
  bool SortHeldLists();
  // Reads the lists again, as the sort box does, unless nothing of the
  // payer was written since they were read: their entries would be the
  // same, and the rows read last are shown again instead, with no pick.
  void RefillIfWritten();
  // A list shows its full copy again: read again only when a search had
  // narrowed it, and left with no entry picked.
  void RestoreTopList();
  void RestoreBottomList();
  // The panel of a list: its rows, and the place of the row picked in it.
  void ShowCount(QLabel *panel, RowListView *list);
  QString CountNoun() const;
  void SelectIn(RowListView *list, int index, void (frmDataList::*handler)());
  // A search's question about the screen's unsaved edits, asked once before
  // the search moves the lists, unless they were let go already. True: the
  // user stays with them; otherwise `edited` tells whether there were any,
  // which the search's picks let go.
  bool StaysBeforeSearch(bool &edited);
  void RunCommand(void (frmDataList::*command)());
  // Returns of a payer were written elsewhere (an import): the lists of the
  // payer shown are read again, the picks kept where they are still listed.
  void ReturnsWritten(PayerId payer, const QString &formCode);
  // The payer in work was saved elsewhere (the payer screen): his entry is
  // read again and shown, as it reads now, in the payer box and the work
  // context.
  void PayerWritten(PayerId payer);
  // Held while one of the window's own handlers runs, so that what it writes
  // and announces does not refill the lists under it.
  class OwnWork {
   public:
    explicit OwnWork(frmDataList *window);
    ~OwnWork();
    OwnWork(const OwnWork &) = delete;
    OwnWork &operator=(const OwnWork &) = delete;

   private:
    QPointer<frmDataList> window_;
  };

  // Parts of the handlers.
  bool SaveEntryMode();
  SaveResult SaveListRoad(const formtable::Entry &type, bool &verifyFailed);
  void SaveCommonEnd();
  void DeleteReturn();
  void UndeleteReturn();
  void CancelEntry();
  void RunPickHandlerAfterWrite();
  void ShowFailure(const QString &text);
  // The window follows the session's signals.
  void FollowSession(work::Session &session);

  FormScreen *screen_ = nullptr;
  QPointer<WorkContext> context_;
  QPointer<QWidget> screenWindow_;
  QMdiSubWindow *subWindow_ = nullptr;

  QString lblForm_;
  QString txtCompanyName_;
  payees::RecipientRows topCopy_, bottomCopy_;
  // What the two lists show: their full copies, or a search's matches.
  selection::RecipientModel *topRows_ = nullptr, *bottomRows_ = nullptr;
  QSet<int> topMarks_, bottomMarks_;
  // False from a fill of the lists until a payer, payee or return is
  // announced written (by any window, this one too).
  bool listsStale_ = true;
  PayerId listedPayer_ = 0;  // whose lists were read last
  QString listedForm_;       // and of which form
  sql::ChangeMark listedMark_;  // the file as it stood when they were read
  int searchPersId_ = 0;  // SearchFor: the payee meant among those of the TIN searched
  bool searchKeepsPayer_ = false;  // SearchFor: the payer's lines stay while the payees found are listed
  // The work session of a window given no context.
  work::Session ownSession_;
  bool busy_ = false;
  bool commandRunning_ = false;
  int ownWork_ = 0;  // the window's own handlers running
  bool unloading_ = false;
  // A pick or search whose unsaved edits the user let go is under way: the
  // picks it makes in code do not ask again.
  bool unsavedLetGo_ = false;
  bool active_ = false;

  selection::PayerCombo *cboCompany_ = nullptr;
  QLineEdit *txtCompany_ = nullptr;
  QLabel *lblCompany_ = nullptr;
  QLabel *label2_ = nullptr;
  QComboBox *cboSort_ = nullptr;
  QLineEdit *txtSearch_ = nullptr;
  QPushButton *cmdSearch_ = nullptr;
  QRadioButton *optTop_ = nullptr;
  QRadioButton *optBottom_ = nullptr;
  QLabel *lblEmployees_ = nullptr;
  selection::RecipientList *lstEmployee_ = nullptr;
  QLabel *pnlCount1_ = nullptr;
  QLabel *label1_ = nullptr;
  selection::RecipientList *lstFinishedW2_ = nullptr;
  QLabel *pnlCount2_ = nullptr;
  QPushButton *cmdDelete_ = nullptr;
  QPushButton *cmdSave_ = nullptr;
  QPushButton *cmdNew_ = nullptr;
};
