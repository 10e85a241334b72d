/*
 * Pairs a W-3 form with a screen object that forwards calls to it. Create registers the pair,
 * Current returns it while the form lives, and the form's destruction removes both the
 * registration and the screen.
 */
#include "shell/screenw3.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "totals/screens/frmw3.h"

namespace shell {

namespace {

QPointer<frmW3> g_form;
ScreenW3 *g_screen = nullptr;

}  // namespace

ScreenW3 *ScreenW3::Create(QMdiArea *area) {
  auto *screen = new ScreenW3;
  // The form holds a reference to the screen, so the screen has to outlive it.
  screen->form_ = new frmW3(*screen);
  g_form = screen->form_;
  g_screen = screen;
  QObject::connect(screen->form_, &QObject::destroyed, [screen] {
    if (g_screen == screen) g_screen = nullptr;
    // Qt emits destroyed from the QObject destructor, after frmW3's own destructor has run, so the
    // form's code no longer needs the screen.
    delete screen;
  });
  screen->form_->setAttribute(Qt::WA_DeleteOnClose);
  if (area) screen->form_->AddTo(area)->setAttribute(Qt::WA_DeleteOnClose);
  return screen;
}

ScreenW3 *ScreenW3::Current() { return g_form ? g_screen : nullptr; }

QWidget *ScreenW3::Window() { return form_; }

QWidget *ScreenW3::Box(ScreenBox which) {
  const char *name = nullptr;
  switch (which) {
    case ScreenBox::PayerName: name = "Label66"; break;
    case ScreenBox::CloseButton: name = "cmdClose"; break;
    case ScreenBox::PrintButton: name = "cmdCompPrint"; break;
    // Boxes this screen does not offer give null, which callers must expect.
    default: return nullptr;
  }
  return form_->findChild<QWidget *>(QString::fromLatin1(name));
}

void ScreenW3::FlashCaption(const QString &caption) { form_->setWindowTitle(caption); }
bool ScreenW3::bChange() const { return form_->bChange(); }
bool ScreenW3::Update() { return form_->UpdateW3(); }
void ScreenW3::Clear() { form_->ClearW3(); }
void ScreenW3::SetLineObj() { form_->SetLineObjW3(); }
bool ScreenW3::DataEditted() { return form_->DataEdittedW3(); }
void ScreenW3::SetName(const QString &payerText) { form_->SetNameW3(payerText); }
void ScreenW3::SetUpForPayer() { form_->PayerChosen(); }

}  // namespace shell
