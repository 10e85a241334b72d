// The warning before a run and the PDF tool name a text the paper cuts by
// the caption the form prints for its box, never by its column: every text
// a form's layout prints has one, on every copy and sheet of every type and
// on the transmittals.
#include <gtest/gtest.h>

#include "platform/report/layout.h"
#include "print/formlayout.h"
#include "print/ui/cutlines.h"

namespace {

TEST(CutLines, EveryTextAFormPrintsIsNamedByItsBoxsCaption) {
  QStringList codes = print::PlacedForms();
  codes << QStringLiteral("W3") << QStringLiteral("W3C") << QStringLiteral("1096");
  codes.removeDuplicates();
  int named = 0;
  for (const QString &code : codes) {
    const std::optional<print::PrintForm> form = print::PlacedForm(code);
    ASSERT_TRUE(form) << code.toStdString();
    for (const QString &copy : print::FormLayoutCopies(*form)) {
      const auto layout = report::parseLayout(print::FormLayout(*form, copy));
      ASSERT_TRUE(layout) << code.toStdString() << ' ' << copy.toStdString();
      for (const report::Field &f : layout->fields) {
        if (f.format != report::Format::Text) continue;
        const QString column = f.column.section(QLatin1Char(' '), 0, 0);
        const QString caption = print_ui::CutBoxCaption(form->code, column);
        EXPECT_NE(caption, column) << code.toStdString() << ' ' << copy.toStdString() << ": " << column.toStdString();
        ++named;
      }
    }
  }
  EXPECT_GT(named, 100);
}

// A line of a box of lines goes by the box's caption, a second state line's
// box by the caption over its column, the W-3c's form corrected by the year's
// caption before it.
TEST(CutLines, ALineWithoutACaptionOfItsOwnGoesByItsBoxOrItsColumn) {
  const struct {
    const char *code, *column, *caption;
  } cases[] = {{"W2", "E_NAME2", "c Employer's name, address and ZIP code"},
               {"W2", "E_ID_LN2", "Employer's state ID number"},
               {"W2", "LOC_LN2", "20 Locality name"},
               {"W3C", "INCOR_STATE_ID", "j Employer's incorrect state ID number"},
               {"W3C", "FORM_NAME", "a Tax year/Form corrected"}};
  for (const auto &c : cases)
    EXPECT_EQ(print_ui::CutBoxCaption(QLatin1String(c.code), QLatin1String(c.column)).toStdString(), c.caption)
        << c.column;
}

}  // namespace
