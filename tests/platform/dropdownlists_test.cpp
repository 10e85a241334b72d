#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <memory>

#include "platform/dropdownlists.h"

namespace {

const QStringList kKinds = {"941 (Regular)",   "943 (Agricultural)", "944 (Annual)", "Military",
                            "Railroad (CT-1)", "Household Employer", "Medicare Govt. Emp. and a long tail of words"};

// A box with an entry chosen in the middle of its list, its list opened
// the way a click opens it. Answers the list's frame.
QWidget *Opened(QComboBox &box) {
  box.addItems(kKinds);
  box.setCurrentIndex(3);
  box.window()->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(box.window()));
  box.showPopup();
  QWidget *list = box.view()->window();
  EXPECT_TRUE(list->isVisible());
  return list;
}

// The list drops down below its box whatever entry is chosen, never laid
// over the box with the chosen entry under the pointer, and is as wide as
// its widest entry where the box is narrower.
TEST(DropDownLists, AComboListOpensBelowItsBoxAsWideAsItsWidestEntry) {
  QWidget window;
  window.resize(400, 400);
  auto *box = new QComboBox(&window);
  box->setGeometry(20, 60, 150, 24);
  box->setStyle(platform::dropDownListStyle(QStyleFactory::create(QApplication::style()->name())));
  QWidget *list = Opened(*box);
  const QRect boxAt(box->mapToGlobal(QPoint(0, 0)), box->size());
  EXPECT_GE(list->geometry().top(), boxAt.bottom()) << "the list covers its box";
  EXPECT_EQ(list->geometry().left(), boxAt.left());
  EXPECT_GE(list->width(), box->fontMetrics().horizontalAdvance(kKinds.back())) << "the longest entry is cut";
  EXPECT_EQ(box->view()->currentIndex().row(), 3) << "the entry chosen stays the list's current one";
  // A key chooses in the list as in the menu.
  QTest::keyClick(box->view(), Qt::Key_Down);
  QTest::keyClick(box->view(), Qt::Key_Return);
  EXPECT_EQ(box->currentIndex(), 4);
  EXPECT_FALSE(list->isVisible());
}

// Installed where the program is set up, once however often it is asked,
// every box made after it takes it.
TEST(DropDownLists, TheProgramsStyleDropsEveryListDown) {
  const QString name = QApplication::style()->name();
  platform::installDropDownLists();
  QStyle *installed = QApplication::style();
  platform::installDropDownLists();
  EXPECT_EQ(QApplication::style(), installed) << "installed twice";
  EXPECT_EQ(installed->styleHint(QStyle::SH_ComboBox_Popup), 0);
  {
    QWidget window;
    window.resize(400, 400);
    auto *box = new QComboBox(&window);
    box->setGeometry(20, 60, 150, 24);
    QWidget *list = Opened(*box);
    EXPECT_GE(list->geometry().top(), box->mapToGlobal(QPoint(0, box->height() - 1)).y());
    box->hidePopup();
  }
  QApplication::setStyle(QStyleFactory::create(name));
}

}  // namespace
