/*
 * Stands between the screen interface and the W-3c form: Create builds and registers both, and
 * later calls go straight to the form. The screen deletes itself when the form is destroyed, so a
 * pointer obtained from Create or Current must not be kept past the window's closing.
 */
#include "shell/screenw3c.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "totals/screens/frmw3c.h"

namespace shell {

namespace {

QPointer<frmW3C> g_form;
ScreenW3C *g_screen = nullptr;

}  // namespace

ScreenW3C *ScreenW3C::Create(QMdiArea *area) {
  auto *screen = new ScreenW3C;
  screen->form_ = new frmW3C(*screen);
  g_form = screen->form_;
  g_screen = screen;
  QObject::connect(screen->form_, &QObject::destroyed, [screen] {
    // Cleared only while it still names this screen; after a second Create it names the newer one,
    // which must stay reachable.
    if (g_screen == screen) g_screen = nullptr;
    delete screen;
  });
  screen->form_->setAttribute(Qt::WA_DeleteOnClose);
  // The window returned by AddTo gets the delete-on-close flag as well as the form. Without an
  // area the form stays a window of its own.
  if (area) screen->form_->AddTo(area)->setAttribute(Qt::WA_DeleteOnClose);
  return screen;
}

ScreenW3C *ScreenW3C::Current() { return g_form ? g_screen : nullptr; }

QWidget *ScreenW3C::Window() { return form_; }

QWidget *ScreenW3C::Box(ScreenBox which) {
  const char *name = nullptr;
  switch (which) {
    case ScreenBox::PayerName: name = "txtPayer"; break;
    case ScreenBox::CloseButton: name = "cmdClose"; break;
    case ScreenBox::PrintButton: name = "cmdCompPrint"; break;
    default: return nullptr;
  }
  return form_->findChild<QWidget *>(QString::fromLatin1(name));
}

void ScreenW3C::FlashCaption(const QString &caption) { form_->setWindowTitle(caption); }
bool ScreenW3C::bChange() const { return form_->bChange(); }
bool ScreenW3C::Update() { return form_->UpdateW3C(); }
void ScreenW3C::Clear() { form_->ClearW3C(); }
void ScreenW3C::SetLineObj() { form_->SetLineObjW3C(); }
bool ScreenW3C::DataEditted() { return form_->DataEdittedW3C(); }
void ScreenW3C::SetName(const QString &payerText) { form_->SetNameW3C(payerText); }
// The payer's years corrected, then the W-3c of the year chosen.
void ScreenW3C::SetUpForPayer() {
  form_->YearListW3C();
  form_->SetLineObjW3C();
}
void ScreenW3C::DisplayDate() { form_->DisplayDate(); }
// Hands back the form's own result unchanged, so its meaning is set by DeleteW3C.
bool ScreenW3C::DeleteReturn() { return form_->DeleteW3C(); }

}  // namespace shell
