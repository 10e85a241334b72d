/*
 * Holds one control of a screen binding and writes a loaded text into it. SetField stores the
 * codes and texts; PutData then chooses by display code how the text is shown, using
 * setControlText for boxes and labels. The widget's real class decides which setter is called, and
 * a widget of no class handled here stays as it is.
 */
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
#include "dialogs/wholetext.h"

namespace {

// A loaded value is shown whole, whatever its box takes when typed.
void setControlText(QWidget *w, const QString &text) {
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    dialogs::ShowWhole(e, text);
  } else if (auto *c = qobject_cast<QComboBox *>(w)) {
    // A list box can show only its own items: the text must match one exactly, case included, or
    // findText gives -1 and no item is current.
    if (c->isEditable()) dialogs::ShowWhole(c, text);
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

void CFormFld::PutData(const QString &strData) {
  // The QPointer turns null when the window destroys the widget, so a later load does nothing.
  if (!control_) return;
  switch (display_) {
    case TextBox:
    case AmountLabel:
    case Label:
    case Label6:
      // Only the exact text "0" shows the false text; "-1" and "1" both show the true one.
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
        // The empty pixmap takes an earlier picture off the label.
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
  // Without a true text both stored texts stay as they were, even if a false text is given.
  if (vTrue) {
    trueText_ = *vTrue;
    if (vFalse) falseText_ = *vFalse;
  }
}
