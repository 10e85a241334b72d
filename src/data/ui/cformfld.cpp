#include "data/ui/cformfld.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "data/bindvalues.h"
#include "data/richconst_format.h"

namespace {

// The text a control shows: a box's text, a combo box's current text, a
// label's or button's caption.
QString controlText(const QWidget *w) {
  if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
  if (auto *c = qobject_cast<const QComboBox *>(w)) return c->currentText();
  if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) return p->toPlainText();
  if (auto *t = qobject_cast<const QTextEdit *>(w)) return t->toPlainText();
  if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
  if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text();
  return {};
}

void setControlText(QWidget *w, const QString &text) {
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    e->setText(text);
  } else if (auto *c = qobject_cast<QComboBox *>(w)) {
    if (c->isEditable()) c->setEditText(text);
    else c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
  } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
    p->setPlainText(text);
  } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
    t->setPlainText(text);
  } else if (auto *l = qobject_cast<QLabel *>(w)) {
    l->setText(text);
  } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
    b->setText(text);
  }
}

}  // namespace

bool CFormFld::checked() const {
  auto *b = qobject_cast<const QAbstractButton *>(control_.data());
  return b && b->isChecked();
}

binding::Value CFormFld::resolve() const {
  using binding::ForType;
  switch (display_) {
    case TextBox:
    case ComboBox:
      return ForType(controlText(control_), type_, true);
    case CheckBox: {
      QString raw;
      if (checked()) raw = richconst::IsBlank(trueText_) ? trueText_ : QStringLiteral("-1");
      else raw = richconst::IsBlank(falseText_) ? falseText_ : QStringLiteral("0");
      if (type_ == binding::AmountOrZero && raw.isEmpty()) return {QStringLiteral("0"), qlonglong(0)};
      return ForType(raw, type_, false);
    }
    case Label:
    case Label6: {
      const QString raw = controlText(control_);
      if (type_ == binding::AmountOrZero && raw.isEmpty()) return {QStringLiteral("0.00"), QStringLiteral("0.00")};
      return ForType(raw, type_, false);
    }
    case Picture:
      return {QLatin1Char('\'') + imageName_ + QLatin1Char('\''), imageName_};
    case AmountLabel: {
      if (type_ != binding::AmountOrZero) return {QString(), QVariant()};
      const QString raw = controlText(control_);
      if (raw.isEmpty()) return {QStringLiteral("0.00"), QStringLiteral("0.00")};
      return {raw, raw};
    }
    default:
      return {QString(), QVariant()};
  }
}

QString CFormFld::GetDataSql() const { return resolve().sql; }

QVariant CFormFld::GetDataValue() const { return resolve().bound; }

QString CFormFld::GetData() const {
  switch (display_) {
    case TextBox:
    case ComboBox:
      return controlText(control_);
    case CheckBox:
      return checked() ? trueText_ : falseText_;
    default:
      return {};
  }
}

void CFormFld::PutData(const QString &strData) {
  if (!control_) return;
  switch (display_) {
    case TextBox:
    case AmountLabel:
    case Label:
    case Label6:
      if (type_ == binding::YesNo) setControlText(control_, strData == QLatin1String("0") ? falseText_ : trueText_);
      else setControlText(control_, strData);
      break;
    case ComboBox:
      if (auto *c = qobject_cast<QComboBox *>(control_.data()))
        c->setCurrentIndex(c->findText(strData, Qt::MatchExactly | Qt::MatchCaseSensitive));
      break;
    case Picture: {
      auto *label = qobject_cast<QLabel *>(control_.data());
      QPixmap picture;
      if (richconst::IsBlank(strData) && picture.load(strData)) {
        imageName_ = strData;
      } else {
        picture = QPixmap();
        imageName_.clear();
      }
      if (label) label->setPixmap(picture);
      break;
    }
    case CheckBox:
      if (auto *b = qobject_cast<QAbstractButton *>(control_.data())) {
        const QString onText = richconst::IsBlank(trueText_) ? trueText_ : QStringLiteral("True");
        b->setChecked(strData == onText);
      }
      break;
    default:
      break;
  }
}

void CFormFld::SetField(const QString &strFName, int nFType, bool bKey, int nDisplayType, QWidget *pControl,
                        const std::optional<QString> &vTrue, const std::optional<QString> &vFalse) {
  name_ = strFName;
  type_ = nFType;
  key_ = bKey;
  display_ = nDisplayType;
  control_ = pControl;
  if (vTrue) {
    trueText_ = *vTrue;
    if (vFalse) falseText_ = *vFalse;
  }
}
