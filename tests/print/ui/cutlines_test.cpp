// The warning before a run and the PDF tool name a text the paper cuts by
// the caption the form prints for its box, never by its column: every text
// a form's layout prints has one, on every copy and sheet of every type and
// on the transmittals.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/table/table.h"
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
               {"W3C", "FORM_NAME", "a Tax year/Form corrected"},
               {"1099MISC", "P_STATE2", "17 State"},
               {"1099MISC", "STATETX2", "16 State tax withheld"},
               {"1099INT", "STATEID2", "14 State ID no."}};
  for (const auto &c : cases)
    EXPECT_EQ(print_ui::CutBoxCaption(QLatin1String(c.code), QLatin1String(c.column)).toStdString(), c.caption)
        << c.column;
}

// Against every form's captions: a box without a caption of its own goes by
// the captioned box nearest above it in its column, never by one higher up
// with another captioned box between them.
TEST(CutLines, ABoxWithoutItsOwnCaptionGoesByTheNearestCaptionedBoxAboveIt) {
  int checked = 0;
  for (const formtable::Entry &e : formtable::All()) {
    for (const formtable::Box &b : e.boxes) {
      const formtable::Rect &at = b.place.box;
      if (!b.caption.isEmpty() || at.isNull()) continue;
      const bool shared = std::any_of(e.boxes.begin(), e.boxes.end(), [&](const formtable::Box &o) {
        return !o.caption.isEmpty() && o.place.box == at;
      });
      if (shared) continue;
      int nearest = -1;
      for (const formtable::Box &o : e.boxes)
        if (!o.caption.isEmpty() && o.place.box.x == at.x && o.place.box.w == at.w && o.place.box.y < at.y)
          nearest = std::max(nearest, o.place.box.y);
      if (nearest < 0) continue;
      const QString named = print_ui::CutBoxCaption(e.code, b.column);
      const auto owner = std::find_if(e.boxes.begin(), e.boxes.end(), [&](const formtable::Box &o) {
        return o.caption == named && o.place.box.x == at.x && o.place.box.w == at.w;
      });
      ASSERT_NE(owner, e.boxes.end()) << e.code.toStdString() << ' ' << b.column.toStdString() << ": "
                                      << named.toStdString();
      EXPECT_EQ(owner->place.box.y, nearest) << e.code.toStdString() << ' ' << b.column.toStdString() << " named \""
                                             << named.toStdString() << "\"";
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
