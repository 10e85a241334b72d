// The tax-form printer dialog and the print screen's copy switches, used as
// a person uses them.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "data/appinfo.h"
#include "platform/settings.h"
#include "print/ui/copyswitches.h"
#include "print/ui/frmtaxprinter.h"
#include "programfolder_fixture.h"

using namespace print_ui;

namespace {

// Drives the tax-form printer dialog and the copy-switch helpers through real widgets, with a
// made-up printer list in place of the computer's. The fixture installs that list before each test
// and removes it after, while Stored and Store reach the same saved setting the dialog reads and
// writes. Tests of the dialog therefore compare three things: what it preselects, what chosen()
// returns and what ends up stored. The copy-switch tests need no fixture and work on bare widgets.
class TaxPrinterTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Laser 1 is listed twice, so the combo must show 3 entries, and index 2 is the second Laser
    // 1.
    SetPrinterSource([] { return Printers{{"Laser 1", "Office Jet", "Laser 1"}, "Office Jet"}; });
  }
  void TearDown() override {
    // The source outlives the test object, so it is reset here.
    SetPrinterSource(nullptr);
    ProgramFolderTest::TearDown();
  }
  static QString Stored() {
    // The default tells a setting never saved from one saved empty.
    return platform::getSetting(appinfo::kAppTitle, appinfo::kAppTitle, kTaxFormPrinterKey, "<none>");
  }
  static void Store(const QString &name) {
    platform::saveSetting(appinfo::kAppTitle, appinfo::kAppTitle, kTaxFormPrinterKey, name);
  }
};

TEST_F(TaxPrinterTest, TheStoredPrinterOrTheSystemsIsPreselectedAndOkKeepsTheChoice) {
  {
    frmTaxPrinter dialog("Office Jet");
    EXPECT_EQ(dialog.windowTitle(), "Printer For Tax Forms Printing");
    EXPECT_EQ(dialog.cboPrinters->count(), 3);
    EXPECT_EQ(dialog.cboPrinters->currentText(), "Office Jet") << "nothing stored: the system's printer";
    dialog.cboPrinters->setCurrentIndex(2);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosen(), "Laser 1");
    EXPECT_EQ(Stored(), "Laser 1");
  }
  // The system's printer is still Office Jet, so Laser 1 is not the system fallback here.
  frmTaxPrinter again("Laser 1");
  EXPECT_EQ(again.cboPrinters->currentText(), "Laser 1");
  QTest::mouseClick(again.cmdCancel, Qt::LeftButton);
  EXPECT_EQ(again.result(), QDialog::Rejected);
  EXPECT_EQ(Stored(), "Laser 1");
}

TEST_F(TaxPrinterTest, ARemovedOrUnknownPrinterKeepsThePrinterInUse) {
  Store("Gone Printer");
  frmTaxPrinter dialog("Laser 1");
  EXPECT_EQ(dialog.cboPrinters->currentText(), "") << "a printer no longer installed preselects nothing";

  prompts_->message("Please select a printer that you \r\nwould like to use for Vantrel for 2014.");
  QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted) << "an empty choice keeps the dialog";
  EXPECT_EQ(Stored(), "Gone Printer");

  // The typed text matches no installed printer, so OK falls back to the name given to the
  // constructor.
  QTest::keyClicks(dialog.cboPrinters, "Typed Name");
  QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosen(), "Laser 1");
  EXPECT_EQ(Stored(), "Laser 1") << "the printer in use is stored again";
}

TEST_F(TaxPrinterTest, WithoutPrintersTheUserIsToldThatPdfStillWorks) {
  SetPrinterSource([] { return Printers{}; });
  // Expected before the dialog is built, since the message comes up during construction.
  prompts_->message("No printer is installed on this computer.");
  frmTaxPrinter dialog("");
  EXPECT_EQ(dialog.cboPrinters->count(), 0);
}

TEST(CopySwitchesTest, CopyBoxesSwitchAndClear) {
  QCheckBox a, b, c, d, one, two;
  const CopyBoxes boxes{&a, &b, &c, &d, &one, &two};
  // Starting disabled and ticked makes both enabling and clearing visible.
  for (QCheckBox *box : {&a, &b, &c, &d, &one, &two}) {
    box->setEnabled(false);
    box->setChecked(true);
  }
  // Connected after the initial ticking, so only later unticks of Copy B count.
  int unticks = 0;
  QObject::connect(&b, &QCheckBox::toggled, [&](bool on) { unticks += on ? 0 : 1; });

  EnableCopiesABCD(boxes);
  EXPECT_TRUE(a.isEnabled() && b.isEnabled() && c.isEnabled() && d.isEnabled());
  EXPECT_FALSE(one.isEnabled() || two.isEnabled());
  EXPECT_TRUE(one.isChecked() && two.isChecked()) << "ticks stay";
  // The box was created without text, so the call itself sets this label.
  EXPECT_EQ(one.text(), "Copy 1");
  EnableCopies12(boxes);
  EXPECT_TRUE(one.isEnabled() && two.isEnabled());
  ClearCopies(boxes);
  for (QCheckBox *box : {&a, &b, &c, &d, &one, &two}) EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(unticks, 1) << "Copy B's own rule ran as it was unticked";
}

TEST(CopySwitchesTest, LongListsDropDownFurther) {
  // The step lies between 8 and 9 entries: 8 keeps 10 rows, 9 already gets 16, and 100 gets no
  // more.
  const struct {
    int entries, rows;
  } cases[] = {{8, 10}, {9, 16}, {100, 16}};
  for (const auto &c : cases) {
    QComboBox combo;
    for (int i = 0; i < c.entries; ++i) combo.addItem(QString::number(i));
    SizeComboDropDown(&combo);
    EXPECT_EQ(combo.maxVisibleItems(), c.rows) << c.entries;
  }
}

}  // namespace
