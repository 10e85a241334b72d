// The entry screen as the work session holds it: a FormScreen whose every
// operation is the screen's own of the same name, and which keeps for the
// screen what FormScreen keeps (its session, the work it follows, its key).
// Only this file sees both the screen and that interface.
#include "forms/formscreen.h"
#include "forms/entryscreen/entryscreen.h"

namespace entryscreen {

// Calls cross this class in two directions. The overrides carry a caller's FormScreen call to the
// screen, while Follow and Rekey carry the screen's own call to the state in the FormScreen base.
// The screen is held by reference, so it must outlive each call made through the view.
class ScreenView final : public FormScreen {
 public:
  explicit ScreenView(EntryScreen &screen) : screen_(screen) {}

  QWidget *Window() override { return screen_.Window(); }
  void FlashCaption(const QString &caption) override { screen_.FlashCaption(caption); }
  void Focus(FocusPoint point) override { screen_.Focus(point); }
  bool DataEditted() override { return screen_.DataEditted(); }
  void LetEditsGo(bool on) override { screen_.LetEditsGo(on); }
  const formtable::Entry &Type() const override { return screen_.Type(); }
  void follow(work::WorkInHand *work) override { screen_.follow(work); }
  work::ReturnDocument Document() const override { return screen_.Document(); }
  void Show(const work::ReturnDocument &doc) override { screen_.Show(doc); }
  void ShowNew(const payees::PayeeRecord &payee, const QString &number) override { screen_.ShowNew(payee, number); }
  bool ShowPayer(const QString &payerText) override { return screen_.ShowPayer(payerText); }
  void Clear(Clearing what) override { screen_.Clear(what); }
  void ShowCount(Counting what) override { screen_.ShowCount(what); }
  void SetVoid(bool on) override { screen_.SetVoid(on); }
  void ChooseReturn(const ReturnKey &key) override { screen_.ChooseReturn(key); }
  bool Verify(Checking what) override { return screen_.Verify(what); }
  SaveResult Write(Writing what) override { return screen_.Write(what); }
  void WriteBegun() override { screen_.WriteBegun(); }
  void WriteEnded(bool kept) override { screen_.WriteEnded(kept); }

  // What the screen's own follow and saves keep here.
  void Follow(work::WorkInHand *work) { FormScreen::follow(work); }
  void Rekey(const ReturnKey &key) { SetKey(key); }
  EntryScreen &Screen() const { return screen_; }

 private:
  EntryScreen &screen_;
};

// The delete stands here because ScreenView is a complete type only in this file; deleting it
// through a mere forward declaration would not run its destructor properly.
void DropView::operator()(ScreenView *view) const { delete view; }

// The view comes from new, so whoever takes the pointer owns it and has to release it, as DropView
// does.
ScreenView *MakeView(EntryScreen &screen) { return new ScreenView(screen); }

}  // namespace entryscreen

FormScreen *EntryScreen::View() const { return view_.get(); }
// The cast gives null both for a null pointer and for a FormScreen that is no ScreenView, so a
// caller has to test the result before using it.
EntryScreen *EntryScreen::Of(FormScreen *screen) {
  auto *view = dynamic_cast<entryscreen::ScreenView *>(screen);
  return view ? &view->Screen() : nullptr;
}
// This and the forwards below use view_ without a test, so the view must exist before the first of
// them is called.
work::WorkInHand *EntryScreen::Followed() const { return view_->Followed(); }
PayerId EntryScreen::Payer() const { return view_->Payer(); }
ReturnKey EntryScreen::Key() const { return view_->Key(); }
void EntryScreen::load(const ReturnKey &key, const QString &tin) { view_->load(key, tin); }
void EntryScreen::startNew(const payees::PayeeRecord &payee, const QString &number) { view_->startNew(payee, number); }
bool EntryScreen::IsVoid() const { return view_->IsVoid(); }
ReturnKey EntryScreen::ShownReturn() const { return view_->ShownReturn(); }
QString EntryScreen::ShownPayerName() const { return view_->ShownPayerName(); }
QString EntryScreen::ShownPayeeTin() const { return view_->ShownPayeeTin(); }
void EntryScreen::SetSession(work::Session *session) { view_->SetSession(session); }
work::Session *EntryScreen::Session() const { return view_->Session(); }
void EntryScreen::SetKey(const ReturnKey &key) { view_->Rekey(key); }
// Goes through Follow, which names FormScreen::follow outright. Calling view_->follow here would
// reach the override, which hands the work back to the screen's follow, and the base would never
// record it.
void EntryScreen::KeepFollowing(work::WorkInHand *work) { view_->Follow(work); }
