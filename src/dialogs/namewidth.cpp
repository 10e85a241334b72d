#include "dialogs/namewidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace dialogs {

int WidthForName(const QComboBox *box, const QString &lead, int characters) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = box->isEditable();
  const int text = box->fontMetrics().horizontalAdvance(lead + QString(characters, u'x'));
  // The style adds the frame and the arrow; the 4 pixels are the margins a
  // line edit keeps at either side of its text.
  return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text + 4, box->height()), box).width();
}

int WidenForName(QComboBox *box, const QString &lead, int characters) {
  const int width = WidthForName(box, lead, characters);
  const int grow = std::max(0, width - box->width());
  // A box in a layout keeps the width; one placed by hand takes it now.
  box->setMinimumWidth(width);
  // An entry longer than the drop-down loses its end, not its middle.
  box->view()->setTextElideMode(Qt::ElideRight);
  return grow;
}

}  // namespace dialogs
