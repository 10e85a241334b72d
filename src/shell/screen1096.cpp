/*
 * Creates the 1096 form together with the screen object that stands for it, and forwards screen
 * calls to that form. The form owns the lifetime: closing it deletes it, and its destruction
 * deletes the screen. Two file-level pointers remember the latest pair for Current.
 */
#include "shell/screen1096.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "totals/screens/frm1096.h"

namespace shell {

namespace {

QPointer<frm1096> g_form;
Screen1096 *g_screen = nullptr;

}  // namespace

Screen1096 *Screen1096::Create(QMdiArea *area) {
  auto *screen = new Screen1096;
  screen->form_ = new frm1096(*screen);
  g_form = screen->form_;
  g_screen = screen;
  QObject::connect(screen->form_, &QObject::destroyed, [screen] {
    // If a newer screen has been created meanwhile, closing this older one must not clear the
    // newer one's pointer.
    if (g_screen == screen) g_screen = nullptr;
    delete screen;
  });
  screen->form_->setAttribute(Qt::WA_DeleteOnClose);
  if (area) screen->form_->AddTo(area)->setAttribute(Qt::WA_DeleteOnClose);
  return screen;
}

// The QPointer turns null as the form is destroyed, so a screen whose form is gone is not handed
// out.
Screen1096 *Screen1096::Current() { return g_form ? g_screen : nullptr; }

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
  // Looks the control up by object name, so renaming it in the form makes this return null.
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

}  // namespace shell
