/*
 * Wraps a widget style in a proxy that changes two of its answers: whether a combo box opens as a
 * menu, and how wide its list is. Other questions go through to the base style. The widening flag
 * is fixed when the proxy is built, and installing the proxy for the application turns widening
 * on.
 */
#include "platform/dropdownlists.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace platform {

namespace {

class DropDownLists : public QProxyStyle {
 public:
  DropDownLists(QStyle *base, bool widened) : QProxyStyle(base), widened_(widened) {}

  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *data) const override {
    // With 0 the box opens an ordinary list, which is placed by the rectangle subControlRect gives
    // below.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

  // The list's room: below the box, widened to its widest entry as the
  // menu widened itself (the box itself keeps its width).
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                       const QWidget *widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    if (!widened_ || control != CC_ComboBox || sub != SC_ComboBoxListBoxPopup) return rect;
    const auto *box = qobject_cast<const QComboBox *>(widget);
    const auto *boxOption = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!box || !boxOption) return rect;
    const int widest = WidestEntry(*box, *boxOption);
    // The list only grows: 120 pixels with a widest entry of 90 stay 120, with one of 200 become
    // 200, the left edge kept.
    if (widest > rect.width()) rect.setWidth(widest);
    return rect;
  }

 private:
  bool widened_;

  int WidestEntry(const QComboBox &box, const QStyleOptionComboBox &option) const {
    const QFontMetrics metrics = box.fontMetrics();
    // An icon adds its width and 4 pixels: with 16-pixel icons a text of 50 counts as 70 and beats
    // a plain text of 65.
    const int iconWidth = box.iconSize().width() + 4;
    int width = 0;
    for (int i = 0; i < box.count(); ++i) {
      const int text = metrics.horizontalAdvance(box.itemText(i));
      width = std::max(width, box.itemIcon(i).isNull() ? text : text + iconWidth);
    }
    // The frame, margins and arrow a box of that text would take.
    return sizeFromContents(CT_ComboBox, &option, QSize(width, 0), &box).width();
  }
};

}  // namespace

QStyle *dropDownListStyle(QStyle *base, bool widened) { return new DropDownLists(base, widened); }

void installDropDownLists() {
  // A second call finds the proxy in place and returns, so proxies are not stacked on one another.
  if (dynamic_cast<DropDownLists *>(QApplication::style())) return;
  // The base is a new instance made by name, since setStyle deletes the style the application
  // owned until then.
  QApplication::setStyle(dropDownListStyle(QStyleFactory::create(QApplication::style()->name()), true));
}

}  // namespace platform
