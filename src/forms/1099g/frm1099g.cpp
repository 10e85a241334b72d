#include "forms/1099g/frm1099g.h"

#include "forms/1099g/rules.h"

#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {


const ReturnScreen::Face kFace{
    .stateIdWhenEmpty = false,
    .windowTitle = QStringLiteral("Tax Form 1099-G --- This software does not support E-File for this form type."),
};

using rules1099g::kYearBox;
const QString kYearColumn = QStringLiteral("BOX2AMT");

}  // namespace

frm1099G::frm1099G(QWidget *parent) : ReturnScreen(QStringLiteral("1099G"), kFace, parent) {
  auto *year = qobject_cast<entryscreen::TextBox *>(Named(kYearBox));
  year->setAlignment(Qt::AlignCenter);
  year->onLeave = [this] { YearLeft(); };
}

// The year is shown without leading zeros.
void frm1099G::YearLeft() {
  QLineEdit *year = Named(kYearBox);
  if (year->text().isEmpty() || TextOf(formtable::Source::SSN).isEmpty() || TextOf(formtable::Source::FedID).isEmpty())
    return;
  year->setText(QString::number(year->text().toInt()));
  if (const auto refused = rules1099g::YearRefused(Checked()))
    entryscreen::RefuseLeave(year, [this, r = *refused] { formdata::Tell(r, DisplayName()); });
}

void frm1099G::YearShown(work::ReturnDocument &doc) {
  const QString year = doc.value(kYearColumn);
  if (year.isEmpty()) return;
  const int value = year.toInt();
  doc.setValue(kYearColumn, value == 0 ? QString() : QString::number(value));
}

void formscreens::F1099G() { entryscreen::RegisterScreen<frm1099G>(QStringLiteral("1099G")); }
