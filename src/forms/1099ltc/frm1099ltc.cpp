/*
 * Sets up the 1099-LTC screen on ReturnScreen: the constructor finds boxes by name, links the
 * marks of box 3 and box 5 in pairs, and hangs leave checks on the insured's TIN and the date.
 * Pair fills partners_, which eventFilter reads on a key press, so a click and a typed key both
 * empty the partner. The date is judged by rules1099ltc::DateRefused on leaving and again through
 * the box rule at save.
 */
#include "forms/1099ltc/frm1099ltc.h"

#include "forms/1099ltc/rules.h"

#include <QKeyEvent>

#include "data/richconst.h"
#include "data/richconst_format.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 1099-LTC --- This software does not support E-File for this form type."),
    .countCaption = QStringLiteral(" This policyholder has:  %1 forms. "),
};

}  // namespace

frm1099LTC::frm1099LTC(QWidget *parent) : ReturnScreen(QStringLiteral("1099LTC"), kFace, parent) {
  // Each pair is linked twice, because one call makes only its first mark clear its second.
  Pair("txtDiem", "txtReimbursed");
  Pair("txtReimbursed", "txtDiem");
  Pair("txtChronical", "txtTerminal");
  Pair("txtTerminal", "txtChronical");
  auto *tin = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtINS_SSN")));
  tin->setAlignment(Qt::AlignCenter);
  tin->group = richconst::FormatSSN;
  tin->separator = QLatin1Char('-');
  entryscreen::ReadTinPastes(tin, -1);
  tin->onLeave = [this] { InsuredTinLeft(); };
  qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtDate")))->onLeave = [this] { DateLeft(); };
  SetBoxRule(QStringLiteral("txtDate"), DatesAtSave(&rules1099ltc::DateRefused, QStringLiteral("txtDate")));
}

void frm1099LTC::Pair(const char *mark, const char *partner) {
  auto *box = qobject_cast<entryscreen::MarkBox *>(Named(QLatin1String(mark)));
  QLineEdit *other = Named(QLatin1String(partner));
  connect(box, &entryscreen::MarkBox::clicked, other, [other] { other->clear(); });
  partners_.insert(box, other);
  box->installEventFilter(this);
}

// Any key typed into a mark of a pair, even one the mark does not take,
// empties its partner.
bool frm1099LTC::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    QLineEdit *partner = partners_.value(watched);
    if (partner && !static_cast<QKeyEvent *>(event)->text().isEmpty()) partner->clear();
  }
  // The filter runs before the mark gets the key, so the partner is already empty when the mark
  // handles it.
  return ReturnScreen::eventFilter(watched, event);
}

void frm1099LTC::DateLeft() {
  // Without a company key above zero the date is not judged.
  if (CompanyKey() <= 0) return;
  QLineEdit *date = Named(QStringLiteral("txtDate"));
  entryscreen::LeaveDate(date);
  if (const auto refused = rules1099ltc::DateRefused(Checked()))
    entryscreen::RefuseLeave(date, [this, r = *refused] { formdata::Tell(r, DisplayName()); });
}

// A whole SSN is checked as it is left; the text and the focus stay as
// they are, and the save's check asks again.
void frm1099LTC::InsuredTinLeft() {
  const QString tin = Text("txtINS_SSN");
  // Three, two and four digits with two dashes make 11 characters; a text of another length passes
  // here without a message.
  if (tin.size() == 11 && !richconst::IsValidSSN(tin)) richconst::ShowInvalidSSN();
}

void formscreens::F1099LTC() { entryscreen::RegisterScreen<frm1099LTC>(QStringLiteral("1099LTC")); }
