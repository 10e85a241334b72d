// The face of a return screen, laid out as the paper form is: the heading,
// the payer and recipient blocks on the left, the form's own boxes on the
// right under their captions, the state lines across the foot; the form
// selector and the buttons below. The form scrolls when the work area is
// smaller than it.
#include <QGridLayout>
#include <QVBoxLayout>

#include "data/ui/windowplacement.h"
#include "forms/entryscreen/returnscreen.h"

namespace {

using formtable::Group;

constexpr int kBoxWidth = 104;

}  // namespace

void ReturnScreen::LayOut() {
  auto *outer = new QVBoxLayout(this);
  auto *face = new QGridLayout(richconst::ScrollingFace(this, outer));
  face->setHorizontalSpacing(16);

  const auto text = [this](const QString &t) {
    auto *l = new QLabel(t, this);
    l->setWordWrap(true);
    return l;
  };
  const auto captionOf = [this](const QString &name) { return Caption(name); };

  // Heading.
  auto *heading = new QGridLayout;
  heading->addWidget(text(QStringLiteral("Form ") + face_.formName), 0, 0);
  heading->addWidget(text(face_.formTitle), 0, 1);
  heading->addWidget(text(QStringLiteral("VOID")), 0, 2);
  heading->addWidget(Named(QStringLiteral("txtVoid")), 0, 3);
  heading->addWidget(text(QStringLiteral("CORRECTED")), 0, 4);
  heading->addWidget(Named(QStringLiteral("txtCorrected")), 0, 5);
  heading->addWidget(text(face_.ombNo), 1, 0);
  heading->addWidget(lblFormYear_, 1, 1);
  for (const char *mark : {"txtVoid", "txtCorrected"}) Named(QLatin1String(mark))->setFixedWidth(28);
  heading->setColumnStretch(1, 1);
  face->addLayout(heading, 0, 0, 1, 2);

  // Payer and recipient on the left.
  auto *people = new QGridLayout;
  int row = 0;
  const auto line = [&](const char *name, int col = 0, int span = 4) {
    people->addWidget(Named(QLatin1String(name)), row, col, 1, span);
  };
  people->addWidget(text(captionOf(QStringLiteral("txtPayer"))), row++, 0, 1, 4);
  // The payer's name and address lines, in the table's order; its TIN below them.
  for (const formtable::Box &b : def_.boxes)
    if (b.group == Group::Payer && b.source != formtable::Source::FedID)
      people->addWidget(Named(b.name), row++, 0, 1, 4);
  people->addWidget(text(captionOf(QStringLiteral("txtFedID"))), row, 0, 1, 2);
  people->addWidget(text(captionOf(QStringLiteral("txt_EE_SSN"))), row++, 2, 1, 2);
  line("txtFedID", 0, 2);
  people->addWidget(Named(QStringLiteral("txt_EE_SSN")), row, 2);
  people->addWidget(chkSSN_, row++, 3);
  people->addWidget(text(captionOf(QStringLiteral("txt_EE_FName"))), row++, 0, 1, 4);
  int col = 0;
  for (const char *name : {"txt_EE_FName", "txtMI", "txt_EE_LName", "txtSuffix"}) line(name, col++, 1);
  Named(QStringLiteral("txtMI"))->setFixedWidth(28);
  for (const char *tin : {"txtFedID", "txt_EE_SSN"}) Named(QLatin1String(tin))->setMinimumWidth(96);
  Named(QStringLiteral("txtSuffix"))->setFixedWidth(44);
  ++row;
  line("txtName2");
  ++row;
  people->addWidget(text(captionOf(QStringLiteral("txt_EE_Address"))), row++, 0, 1, 4);
  line("txt_EE_Address");
  ++row;
  people->addWidget(text(captionOf(QStringLiteral("txt_EE_CSZ"))), row++, 0, 1, 4);
  line("txt_EE_CSZ");
  ++row;
  people->addWidget(lblSSNMessage_, row++, 0, 1, 4);
  people->setRowStretch(row, 1);
  face->addLayout(people, 1, 0);

  // The form's own boxes on the right, two to a row, each under its caption;
  // the state lines across the foot, one row a line under the first line's captions.
  auto *own = new QGridLayout;
  auto *states = new QGridLayout;
  int slot = 0;
  int stateCol[3] = {0, 0, 0};
  for (const formtable::Box &b : def_.boxes) {
    if (b.group != Group::Return && b.group != Group::Account) continue;
    if (b.name == QLatin1String("txtVoid") || b.name == QLatin1String("txtCorrected")) continue;
    QLineEdit *box = Named(b.name);
    if (b.kind != formtable::Kind::Mark) box->setMinimumWidth(kBoxWidth);
    if (b.stateLine) {
      const int c = stateCol[b.stateLine]++;
      if (b.stateLine == 1) states->addWidget(text(b.caption), 0, c, Qt::AlignBottom);
      states->addWidget(box, b.stateLine, c);
      continue;
    }
    const int r = (slot / 2) * 2, c = slot % 2;
    // A caption keeps the lines it needs at the box's width.
    QLabel *caption = text(b.caption);
    caption->setMinimumWidth(kBoxWidth);
    caption->setMinimumHeight(caption->heightForWidth(kBoxWidth));
    own->addWidget(caption, r, c, Qt::AlignBottom);
    own->addWidget(box, r + 1, c, b.kind == formtable::Kind::Mark ? Qt::AlignLeft : Qt::Alignment());
    if (b.kind == formtable::Kind::Mark) box->setFixedWidth(28);
    ++slot;
  }
  face->addLayout(own, 1, 1, Qt::AlignTop);
  face->addLayout(states, 2, 0, 1, 2);
  face->setColumnStretch(0, 1);
  face->setColumnStretch(1, 1);
  face->setRowStretch(3, 1);

  // Selector, status and buttons stay in sight.
  auto *selector = new QHBoxLayout;
  selector->addWidget(lblSelect_);
  selector->addWidget(cboAmount_);
  selector->addWidget(lblTaxCount_);
  selector->addStretch(1);
  selector->addWidget(lblRecordUpdated());
  outer->addLayout(selector);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {cmdClose_, cmdCompPrint_, cmdHelp_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(lblInstruction_);
  outer->addLayout(buttons);
}
