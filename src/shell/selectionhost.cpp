/*
 * Passes a transmittal screen's questions and orders on to whichever selection window is loaded
 * when the call comes. The window is looked up afresh each time and not stored, so a call made
 * once it is gone gets an empty text or 0, or does nothing. Payer and form are read from the main
 * window's work context, while the setters go to the selection window. Print and help go through
 * the seams and need no selection window.
 */
#include "shell/selectionhost.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "data/globals.h"
#include "dialogs/seams.h"
#include "payers/ui/seams.h"
#include "selection/frmdatalist.h"
#include "selection/selectionseams.h"
#include "shell/frmmain.h"
#include "shell/seams.h"
#include "data/ui/workcontext.h"

namespace shell {

namespace {

// What the user works on, while the selection window is open beside the
// screen (it writes the context as it chooses).
const WorkContext *Work() {
  // Null stands for no main window as well as for no selection window, so a payer the context
  // still holds is not reported while no selection window is loaded.
  const frmMain *m = frmMain::Instance();
  return m && frmDataList::Loaded() ? m->Context() : nullptr;
}

}  // namespace

frmDataList *SelectionHost::List() { return frmDataList::Loaded(); }

QString SelectionHost::CompanyName() const {
  const WorkContext *work = Work();
  return work && work->payer() != 0 ? work->payerText() : QString();
}

QString SelectionHost::TypeLabel() const {
  const WorkContext *work = Work();
  return work ? work->summarisedForm() : QString();
}

void SelectionHost::SetTypeLabel(const QString &code) {
  if (frmDataList *w = List()) w->Set1099(code);
}

QString SelectionHost::FormLabel() const {
  const WorkContext *work = Work();
  return work ? work->formCode() : QString();
}

void SelectionHost::SetFormLink(const QString &link) {
  if (frmDataList *w = List()) w->SetFormLink(link);
}

QString SelectionHost::SortText() const {
  frmDataList *w = List();
  // Index -1 means that nothing is chosen; the answer is then empty, whatever text the box might
  // show.
  return w && w->cboSort()->currentIndex() >= 0 ? w->cboSort()->currentText() : QString();
}

void SelectionHost::SetRecipientLists(const QStringList &upper, const QStringList &lower) {
  if (frmDataList *w = List()) w->ShowTransmittalLists(upper, lower);
}

int SelectionHost::RecipientCount(bool lower) const {
  frmDataList *w = List();
  if (!w) return 0;
  return (lower ? w->lstFinishedW2() : w->lstEmployee())->count();
}

void SelectionHost::SetCountCaptions(const QString &upper, const QString &lower) {
  if (frmDataList *w = List()) {
    w->pnlCount1()->setText(upper);
    w->pnlCount2()->setText(lower);
  }
}

void SelectionHost::EnableNewDelete(bool enabled) {
  if (frmDataList *w = List()) {
    w->cmdNew()->setEnabled(enabled);
    w->cmdDelete()->setEnabled(enabled);
  }
}

void SelectionHost::SetPayerText(const QString &text) {
  if (frmDataList *w = List()) w->SetPayerText(text);
}

int SelectionHost::SelectionWidth() const {
  frmDataList *w = List();
  if (!w) return 0;
  // In the work area the window sits in a subwindow frame, and the frame's width is what its
  // neighbour must reckon with. Without such a parent the window itself is measured.
  QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
  return frame->width();
}

void SelectionHost::UnloadSelection() {
  if (List()) frmDataList::Unload();
}

void SelectionHost::ShowPrintScreen() {
  Call(seams().ShowTaxPrint);
}

void SelectionHost::ShowHelpTopic(const QString &topic) {
  // While the seam is unset the request is dropped silently.
  if (auto &show = dialogs::seams().ShowHelpTopic) show(topic);
}

}  // namespace shell
