/*
 * Hangs extra behaviour on three boxes of the shared return screen. A filter judges typed
 * characters in boxes 14b and 15b, entering them shows a hint through the function MakeHint sets,
 * and leaving asks RefusedOnLeave by box name, the hint staying only on a refusal. The rules given
 * to SetBoxRule are the rules5498 functions that the save check also runs.
 */
#include "forms/5498/frm5498.h"

#include "forms/5498/rules.h"

#include <QLabel>

#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 5498 --- This software does not support E-File for this form type."),
};

// The cast gives null for a box of another class, so the names passed must be those of TextBox
// boxes.
entryscreen::TextBox *TextBoxOf(const ReturnScreen *screen, const char *name) {
  return qobject_cast<entryscreen::TextBox *>(screen->Named(QLatin1String(name)));
}

}  // namespace

// Built once its own layout hook can answer.
frm5498::frm5498(QWidget *parent) : ReturnScreen(QStringLiteral("5498"), kFace, Deferred{}, parent) {
  // A virtual call made while the base constructor runs would miss this class's BesideMarkBefore.
  // The lookups below need the boxes in place.
  Build();
  TextBoxOf(this, "txt13b")->onLeave = [this] { YearLeft(); };
  lblBox14b_ = MakeHint(QStringLiteral(" Enter code: QR or DD "), "lblBox14b", "txt14b");
  lblBox15b_ = MakeHint(QStringLiteral(" Enter code: A, B, C, D, E, F, G or H "), "lblBox15b", "txt15b");
  // Sees one character at a time: QQ passes here and is refused only by Code14bRefused.
  TextBoxOf(this, "txt14b")->accept = [](QChar c) { return QStringLiteral("DQRdqr").contains(c); };
  TextBoxOf(this, "txt15b")->accept = [](QChar c) { return c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('H'); };
  TextBoxOf(this, "txt14b")->refusal = QStringLiteral("Box 14b takes the code QR or DD.");
  TextBoxOf(this, "txt15b")->refusal = QStringLiteral("Box 15b takes the codes A to H.");
  TextBoxOf(this, "txt14b")->onLeave = [this] { Code14bLeft(); };
  TextBoxOf(this, "txt15b")->onLeave = [this] { Code15bLeft(); };
  SetBoxRule(QStringLiteral("txt13b"), [](const formdata::CheckedDocument &d) { return rules5498::YearRefused(d.Text("txt13b")); });
  SetBoxRule(QStringLiteral("txt14b"), [](const formdata::CheckedDocument &d) { return rules5498::Code14bRefused(d.Text("txt14b")); });
  // H and AB pass, AH is refused.
  SetBoxRule(QStringLiteral("txt15b"), [](const formdata::CheckedDocument &d) { return rules5498::Code15bRefused(d.Text("txt15b")); });
}

// A hint that stands beside its box while the box is worked in.
QLabel *frm5498::MakeHint(const QString &text, const char *name, const char *box) {
  auto *hint = new QLabel(text, this);
  hint->setObjectName(QLatin1String(name));
  hint->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; background: #ffff80; }"));
  hint->hide();
  // The lambda keeps the bare name pointer, so box must outlive the screen, as a string literal
  // does.
  TextBoxOf(this, box)->onEnter = [this, hint, box] { ShowHint(hint, box); };
  return hint;
}

// Beside the box, on its right where the screen has room, else on its left.
void frm5498::ShowHint(QLabel *hint, const char *box) {
  QLineEdit *at = Named(QLatin1String(box));
  hint->adjustSize();
  QPoint place = at->mapTo(this, QPoint(at->width() + 4, 0));
  // With a box at 700, 80 wide, and a hint of 150 on a 900 screen, 784 + 150 passes the edge, so
  // the hint goes to 546.
  if (place.x() + hint->width() > width()) place = at->mapTo(this, QPoint(-hint->width() - 4, 0));
  hint->move(place);
  hint->raise();
  hint->show();
}

void frm5498::YearLeft() { RefusedOnLeave(QStringLiteral("txt13b")); }

void frm5498::Code14bLeft() {
  lblBox14b_->hide();
  // The hint comes back with the refusal.
  if (RefusedOnLeave(QStringLiteral("txt14b"))) ShowHint(lblBox14b_, "txt14b");
}

void frm5498::Code15bLeft() {
  if (!RefusedOnLeave(QStringLiteral("txt15b"))) lblBox15b_->hide();
}

// Box 7 marks the kind of plan: IRA, SEP, SIMPLE or Roth IRA, side by side.
bool frm5498::BesideMarkBefore(const formtable::Box &b) const {
  // The IRA mark is left out because it starts the row.
  return b.name == QLatin1String("chkSEP") || b.name == QLatin1String("chkSIMPLE") ||
         b.name == QLatin1String("chkRoth");
}

void formscreens::F5498() { entryscreen::RegisterScreen<frm5498>(QStringLiteral("5498")); }
