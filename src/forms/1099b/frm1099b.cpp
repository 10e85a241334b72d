#include "forms/1099b/frm1099b.h"

#include "forms/1099b/rules.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <algorithm>
#include <QLineEdit>

#include "data/datereader.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const ReturnScreen::Face kFace{
};


}  // namespace

frm1099B::frm1099B(QWidget *parent) : ReturnScreen(QStringLiteral("1099B"), kFace, Deferred{}, parent) {
  Build();
  // The caption lines follow the letter, however it came (chosen, loaded
  // or cleared); the stored lines are written again from it.
  connect(cbo8949(), &QComboBox::editTextChanged, this, [this] { ShowForm8949Category(); });
  connect(cbo1F(), &QComboBox::editTextChanged, this, [this] { ShowBox1FCaption(); });
  connect(cbo1F(), &QComboBox::activated, this, [this] { lbl1F_->setVisible(!cbo1F()->currentText().isEmpty()); });
  PlaceBox1FCaption();
  auto *box1C = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtBox1C")));
  box1C->onLeave = [this, shared = box1C->onLeave] {
    shared();
    if (!entryscreen::ReturningFocus()) Box1CLeft();
  };
  Amount("txtBox11")->afterFormat = [this] { Box11Left(); };
  for (const char *mark : {"txtBox2_1", "txtBox2_2", "txtBox6_1", "txtBox6_2"}) {
    auto *box = qobject_cast<entryscreen::MarkBox *>(Named(QLatin1String(mark)));
    box->installEventFilter(this);
    connect(box, &entryscreen::MarkBox::clicked, this, [this, box] { PartnerOf(box)->clear(); });
  }
}

QComboBox *frm1099B::cbo8949() const { return qobject_cast<QComboBox *>(Widget(QStringLiteral("cbo8949"))); }
QComboBox *frm1099B::cbo1F() const { return qobject_cast<QComboBox *>(Widget(QStringLiteral("cbo1F"))); }

// The two code lists: chosen, never typed; a stored code the list lacks
// is shown and kept as it is.
QWidget *frm1099B::MakeOwnBox(const formtable::Box &b) {
  if (b.codes.isEmpty()) return nullptr;
  return MakeCodeList(b.codes);
}

// The words of the box 1f code.
void frm1099B::PlaceBox1FCaption() {
  // The words stand inside the list, at the right of its code: they take
  // no room of the form's, so that no box moves as they come and go.
  QComboBox *list = cbo1F();
  lbl1F_ = new QLabel(list);
  lbl1F_->setObjectName(QStringLiteral("lbl1F"));
  lbl1F_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lbl1F_->hide();
  list->installEventFilter(this);
  PlaceBox1FWords();
}

void frm1099B::PlaceBox1FWords() {
  QComboBox *list = cbo1F();
  const int left = list->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8;
  const int arrow = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
  lbl1F_->setGeometry(left, 0, std::max(0, list->width() - left - arrow), list->height());
}

QStringList frm1099B::Form8949Caption(const QString &letter) {
  if (letter == QLatin1String("A"))
    return {QStringLiteral("Short-term transactions "), QStringLiteral("reported on Form(s) 1099-B "),
            QStringLiteral("showing basis was reported to the IRS")};
  if (letter == QLatin1String("B"))
    return {QStringLiteral("Short-term transactions reported"), QStringLiteral("on Form(s) 1099-B showing"),
            QStringLiteral("basis was NOT reported to the IRS")};
  if (letter == QLatin1String("D"))
    return {QStringLiteral("Long-term transaction for"), QStringLiteral("which the cost or other basis is"),
            QStringLiteral("being reported to the IRS")};
  if (letter == QLatin1String("E"))
    return {QStringLiteral("Long-term transaction for"), QStringLiteral("which the cost or other basis is"),
            QStringLiteral("NOT being reported to the IRS")};
  return {QString(), QString(), QString()};
}

QString frm1099B::Box1FCaption(const QString &code) {
  if (code == QLatin1String("W")) return QStringLiteral("Wash Sale");
  if (code == QLatin1String("C")) return QStringLiteral("Collectibles");
  if (code == QLatin1String("D")) return QStringLiteral("Market Discount");
  return {};
}

void frm1099B::ShowForm8949Category() {
  const QStringList lines = Form8949Caption(cbo8949()->currentText());
  const char *const boxes[] = {"txt8949_1", "txt8949_2", "txt8949_3"};
  for (int i = 0; i < 3; ++i) Named(QLatin1String(boxes[i]))->setText(lines.at(i));
}

void frm1099B::CaptionLinesOf(work::ReturnDocument &doc) {
  const QStringList lines = Form8949Caption(doc.value(QStringLiteral("FORM8949_0")));
  for (int i = 0; i < 3; ++i) doc.setValue(QStringLiteral("FORM8949_%1").arg(i + 1), lines.at(i));
}

// A loaded return shows the words of its box 1f code.
void frm1099B::Shown() { ShowBox1FCaption(); }

// A code without words leaves the words shown before.
void frm1099B::ShowBox1FCaption() {
  const QString words = Box1FCaption(cbo1F()->currentText());
  if (!words.isEmpty()) lbl1F_->setText(words);
}

// A key pressed in one mark of box 2 or box 6 empties the other, even one
// the mark does not take.
bool frm1099B::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize && watched == cbo1F()) PlaceBox1FWords();
  if (event->type() == QEvent::KeyPress)
    if (QLineEdit *partner = PartnerOf(watched)) partner->clear();
  return ReturnScreen::eventFilter(watched, event);
}

QLineEdit *frm1099B::PartnerOf(const QObject *mark) const {
  const QString name = mark->objectName();
  if (!name.startsWith(QLatin1String("txtBox2_")) && !name.startsWith(QLatin1String("txtBox6_"))) return nullptr;
  QString other = name;
  other.back() = name.back() == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
  return Named(other);
}

// Told, not held: box 1c is left with its date, and box 1b is empty or later.
void frm1099B::Box1CLeft() {
  const QDate sold = dates::Read(Text("txtBox1C"));
  if (!sold.isValid()) return;
  const QDate acquired = dates::Read(Text("txtBox1B"));
  if (!acquired.isValid() || acquired > sold)
    Msg(QStringLiteral("Box 1c date must be greater than Box 1b date."), prompt::Information);
}

void frm1099B::Box11Left() {
  if (!rules1099b::ContractsAddUp(Checked())) Msg(rules1099b::kBox11Message, prompt::Critical);
}

void formscreens::F1099B() { entryscreen::RegisterScreen<frm1099B>(QStringLiteral("1099B")); }
