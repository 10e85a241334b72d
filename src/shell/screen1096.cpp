#include "shell/screen1096.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "data/globals.h"
#include "dialogs/seams.h"
#include "payers/ui/seams.h"
#include "selection/frmdatalist.h"
#include "selection/selectionseams.h"
#include "shell/seams.h"
#include "totals/screens/frm1096.h"

namespace shell {

namespace {

QPointer<frm1096> g_form;
Screen1096 *g_screen = nullptr;

// The window shows "Select Payer" where the 1096 screen expects nothing.
QString PayerOrEmpty(const QString &text) { return text == frmDataList::kSelectPayer ? QString() : text; }

}  // namespace

Screen1096 *Screen1096::Create(QMdiArea *area) {
  auto *screen = new Screen1096;
  screen->form_ = new frm1096(*screen);
  g_form = screen->form_;
  g_screen = screen;
  QObject::connect(screen->form_, &QObject::destroyed, [screen] {
    if (g_screen == screen) g_screen = nullptr;
    delete screen;
  });
  screen->form_->setAttribute(Qt::WA_DeleteOnClose);
  if (area) screen->form_->AddTo(area)->setAttribute(Qt::WA_DeleteOnClose);
  return screen;
}

Screen1096 *Screen1096::Current() { return g_form ? g_screen : nullptr; }

frmDataList *Screen1096::List() { return frmDataList::Loaded(); }

// ---- FormScreen

QWidget *Screen1096::Window() { return form_; }

QWidget *Screen1096::Box(ScreenBox which) {
  const char *name = nullptr;
  switch (which) {
    case ScreenBox::PayerName: name = "txtPayer"; break;
    case ScreenBox::CloseButton: name = "cmdClose"; break;
    case ScreenBox::PrintButton: name = "cmdCompPrint"; break;
    default: return nullptr;
  }
  return form_->findChild<QWidget *>(QString::fromLatin1(name));
}

void Screen1096::FlashCaption(const QString &caption) { form_->setWindowTitle(caption); }
bool Screen1096::bChange() const { return form_->bChange(); }
bool Screen1096::Update() { return form_->Update1096(); }
void Screen1096::Clear() { form_->Clear1096(); }
void Screen1096::SetLineObj() { form_->SetLineObj1096(); }
bool Screen1096::DataEditted() { return form_->DataEditted1096(); }
void Screen1096::DisplayCount() { form_->DisplayPayeeCount(); }
void Screen1096::SetName(const QString &payerText) { form_->SetName1096(payerText); }
void Screen1096::SetUpForPayer() { form_->PayerChanged(form_->PayerName()); }

// ---- Host1096

QString Screen1096::CompanyID() const {
  frmDataList *w = List();
  return w ? w->txtCompID() : QString();
}

QString Screen1096::CompanyName() const {
  frmDataList *w = List();
  return w ? PayerOrEmpty(w->txtCompany()->text()) : QString();
}

QString Screen1096::PayerLabel() const {
  frmDataList *w = List();
  return w ? PayerOrEmpty(w->lblPayer()) : QString();
}

QString Screen1096::TypeLabel() const {
  frmDataList *w = List();
  return w ? w->lbl1099() : QString();
}

void Screen1096::SetTypeLabel(const QString &code) {
  if (frmDataList *w = List()) w->Set1099(code);
}

QString Screen1096::FormLabel() const {
  frmDataList *w = List();
  return w ? w->lblForm() : QString();
}

QString Screen1096::FormLink() const {
  frmDataList *w = List();
  return w ? w->lblFormLink() : QString();
}

void Screen1096::SetFormLink(const QString &link) {
  if (frmDataList *w = List()) w->SetFormLink(link);
}

QString Screen1096::SortText() const {
  frmDataList *w = List();
  return w && w->cboSort()->currentIndex() >= 0 ? w->cboSort()->currentText() : QString();
}

void Screen1096::SetRecipientLists(const QStringList &upper, const QStringList &lower) {
  if (frmDataList *w = List()) w->ShowTransmittalLists(upper, lower);
}

int Screen1096::RecipientCount(bool lower) const {
  frmDataList *w = List();
  if (!w) return 0;
  return (lower ? w->lstFinishedW2() : w->lstEmployee())->count();
}

void Screen1096::SetCountCaptions(const QString &upper, const QString &lower) {
  if (frmDataList *w = List()) {
    w->pnlCount1()->setText(upper);
    w->pnlCount2()->setText(lower);
  }
}

void Screen1096::EnableNewDelete(bool enabled) {
  if (frmDataList *w = List()) {
    w->cmdNew()->setEnabled(enabled);
    w->cmdDelete()->setEnabled(enabled);
  }
}

int Screen1096::SelectionWidth() const {
  frmDataList *w = List();
  if (!w) return 0;
  QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
  return frame->width();
}

void Screen1096::UnloadSelection() {
  if (List()) frmDataList::Unload();
}

void Screen1096::SetPayerPanel(const QString &payer) {
  if (auto &set = payers_ui::seams().Main.SetPayer) set(payer);
}

void Screen1096::SetStatusPanel(const QString &text) {
  if (auto &set = payers_ui::seams().Main.SetStatusPanel1) set(text);
}

void Screen1096::SetPrintValues(const QString &payer, const QString &form, const QString &link) {
  Globals::strCurrentPayer = payer;
  Globals::strTaxForm = form;
  Globals::strFormLink = link;
  if (auto &hand = selection::hooks().handToPrint) hand(QString(), payer, form, link);
}

void Screen1096::ShowPrintScreen() {
  if (auto &show = seams().ShowTaxPrint) show();
}

void Screen1096::ShowHelpTopic(const QString &topic) {
  if (auto &show = dialogs::seams().ShowHelpTopic) show(topic);
}

}  // namespace shell
