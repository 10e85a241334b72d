#pragma once
// One bound field of a screen binding (CForm): a window control with its
// field name, a type code (a yes/no field shows its true or false text), a
// display code (which kind of control it is) and a key flag. The window
// owns the control; the field only refers to it and puts the loaded value
// into it.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "data/bindvalues.h"

class CFormFld {
 public:
  // Display codes: the kind of control.
  enum Display : int {
    TextBox = 1,      // QLineEdit (also QPlainTextEdit, QTextEdit)
    Label = 2,        // QLabel or a button's caption
    CheckBox = 3,     // QCheckBox (any checkable button)
    Picture = 4,      // QLabel showing a picture
    ComboBox = 5,     // QComboBox
    Label6 = 6,       // as Label
    AmountLabel = 8,  // a label or box holding an amount
  };

  void PutData(const QString &strData);
  void SetField(const QString &strFName, int nFType, bool bKey, int nDisplayType, QWidget *pControl,
                const std::optional<QString> &vTrue = std::nullopt,
                const std::optional<QString> &vFalse = std::nullopt);
  bool KEY() const { return key_; }

  QString Name() const { return name_; }
  int DisplayType() const { return display_; }
  QWidget *Control() const { return control_; }
  QString ImageName() const { return imageName_; }

 private:
  QString name_;
  int type_ = 0;
  bool key_ = false;
  int display_ = 0;
  QPointer<QWidget> control_;
  QString trueText_;
  QString falseText_;
  QString imageName_;
};
