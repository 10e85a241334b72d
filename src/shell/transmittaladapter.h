#pragma once
// What the W-3, W-3c and 1096 screens' adapters share: each owns no more
// than its screen's widget, lives as long as it, is found again through
// Current(), answers what the selection window reads of it by the widget's
// control names, and answers the screen's Host1096 (the main window's work
// context, the payer the window handed over, closing the work through the
// window, print and help). An adapter names its form's own members.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "data/ui/writtenfirst.h"
#include "dialogs/seams.h"
#include "forms/formscreen.h"
#include "work/returndocument.h"
#include "forms/table/table.h"
#include "selection/frmdatalist.h"
#include "shell/frmmain.h"
#include "shell/seams.h"
#include "totals/screens/host1096.h"
#include "totals/transmittalbuild.h"

namespace shell {

template <class Screen, class Widget>
class TransmittalAdapter : public TransmittalScreen, public Host1096 {
 public:
  // A new screen in the work area.
  static Screen *Create(QMdiArea *area) {
    auto *screen = new Screen;
    screen->form_ = new Widget(*screen);
    form() = screen->form_;
    current() = screen;
    QObject::connect(screen->form_, &QObject::destroyed, [screen] {
      if (current() == screen) current() = nullptr;
      delete screen;
    });
    screen->form_->setAttribute(Qt::WA_DeleteOnClose);
    if (area) screen->form_->AddTo(area)->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  }
  // The open screen; null when none.
  static Screen *Current() { return form() ? current() : nullptr; }
  Widget *Form() const { return form_; }

  QWidget *Window() override { return form_; }
  const formtable::Entry &Type() const override { return *formtable::Find(QLatin1String(Screen::kFormCode)); }
  // Close and Print are off while a return is entered in the work followed.
  void follow(work::WorkInHand *work) override {
    QObject::disconnect(entering_);
    TransmittalScreen::follow(work);
    if (!work) return;
    entering_ =
        QObject::connect(work, &work::WorkInHand::enteringChanged, form_, [this](bool on) { EnableClosePrint(!on); });
    EnableClosePrint(!work->entering());
  }
  void FlashCaption(const QString &caption) override { form_->setWindowTitle(caption); }
  // A transmittal holds no return; its edits are the screen's own.
  work::ReturnDocument Document() const override { return {.dirty = form_->bChange()}; }
  void LetEditsGo(bool on) override { form_->LetEditsGo(on); }
  // A save's words of success wait for the command's unit to commit.
  void WriteBegun() override { form_->WriteBegun(); }
  void WriteEnded(bool kept) override { form_->WriteEnded(kept); }
  // The transmittal's one build for the payer, kept for the set-up that
  // follows (the 1096's payer box shows no figures until a type is chosen).
  bool BuildAheadFor(PayerId payer) override {
    if (QLatin1String(Screen::kFormCode) == QLatin1String("1096")) return true;
    std::optional<totals::Built> built;
    const QString display = Type().displayName;
    if (!richconst::WrittenFirst(
            [&] {
              built = totals::BuildTransmittal(QLatin1String(Screen::kFormCode), payer);
              return built.has_value();
            },
            QStringLiteral("The payer chosen could not be shown, as the payer's %1 totals could not be built").arg(display),
            display))
      return false;
    totals::KeepAhead(std::move(*built));
    return true;
  }
  // Host1096.
  WorkContext *Work() const override {
    const frmMain *main = frmMain::Instance();
    return main ? main->Context() : nullptr;
  }
  // The payer the selection window chose for the screen.
  PayerId PayerKey() const override { return TransmittalScreen::Payer(); }
  // The selection window's unload closes the working windows, this screen
  // among them.
  void CloseWork() override {
    if (frmDataList::Loaded()) frmDataList::Unload();
  }
  void ShowPrintScreen() override { Call(seams().ShowTaxPrint); }
  void ShowHelpTopic(const QString &topic) override {
    if (auto &show = dialogs::seams().ShowHelpTopic) show(topic);
  }

 protected:
  Widget *form_ = nullptr;

 private:
  QMetaObject::Connection entering_;
  void EnableClosePrint(bool on) {
    for (const char *name : {"cmdClose", "cmdCompPrint"})
      if (auto *command = form_->template findChild<QWidget *>(QString::fromLatin1(name))) command->setEnabled(on);
  }
  static QPointer<Widget> &form() {
    static QPointer<Widget> f;
    return f;
  }
  static Screen *&current() {
    static Screen *s = nullptr;
    return s;
  }
};

}  // namespace shell
