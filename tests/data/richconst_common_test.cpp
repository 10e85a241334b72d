/*
 * These tests pin down the helpers in richconst by exact results: cutting text into pieces, taking
 * characters off the front of a string, placing windows in twips, and showing a hint prompt.
 * NextToken keeps its text and delimiter between calls, so the order of the calls in its test
 * matters.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "data/richconst_common.h"
#include "programfolder_fixture.h"

namespace {

using richconst::NextToken;

QStringList allPieces(const QString &text, const QString &delimiter) {
  QStringList pieces{NextToken(text, delimiter)};
  // Null arguments continue with the remembered text. An empty piece ends the loop and stays in
  // the list; the limit of 10 stops a cutter that never runs dry.
  for (int i = 0; i < 10 && !pieces.last().isEmpty(); ++i) pieces << NextToken({}, {});
  return pieces;
}

TEST(RichconstCommon, NextTokenCutsTheRememberedText) {
  // Leading blanks of a later piece go, but "b " keeps its trailing one.
  EXPECT_EQ(allPieces("a, b ,c", ","), QStringList({"a", "b ", "c", ""}));
  // The "," passed here is what the next expectation relies on.
  EXPECT_EQ(allPieces("x", ","), QStringList({"x", ""}));
  // The delimiter is remembered when none is given.
  EXPECT_EQ(allPieces("y,z", ""), QStringList({"y", "z", ""}));
  EXPECT_EQ(allPieces("COL>> rest", ">>"), QStringList({"COL", "rest", ""}));
  // The last piece loses its trailing blanks; a case-sensitive search.
  EXPECT_EQ(allPieces("A where B  ", " WHERE "), QStringList({"A where B", ""}));
  // A new text replaces what another caller left.
  NextToken("p,q,r", ",");
  EXPECT_EQ(NextToken("s,t", {}), "s");
  EXPECT_EQ(NextToken({}, {}), "t");
}

TEST(RichconstCommon, TakeLeft) {
  QString t = "abcde";
  EXPECT_EQ(richconst::TakeLeft(t, 2), "ab");
  EXPECT_EQ(t, "cde");
  t = "abcde";
  EXPECT_EQ(richconst::TakeLeft(t, 9), "abcde");
  EXPECT_EQ(t, "");
  t = "abcde";
  EXPECT_EQ(richconst::TakeLeft(t, 0), "");
  // Zero and negative counts take nothing and leave the text whole.
  EXPECT_EQ(richconst::TakeLeft(t, -1), "");
  EXPECT_EQ(t, "abcde");
}

TEST(RichconstCommon, PlacementInTwips) {
  // Halves round to the even neighbour, and negatives clamp to 0.
  EXPECT_EQ(richconst::PlacementTwips(1500.5), 1500);
  EXPECT_EQ(richconst::PlacementTwips(1501.5), 1502);
  EXPECT_EQ(richconst::PlacementTwips(-3), 0);
  // Beyond 16 bits: a wide screen places windows too.
  EXPECT_EQ(richconst::PlacementTwips(45000), 45000);
  // Height: (9001 - 2000) / 2 = 3500.5, less 2000 gives 1500.5, rounded to 1500.
  EXPECT_EQ(richconst::CenterInMainTwips({12000, 9001}, {1000, 2000}), QPoint(2300, 1500));
  EXPECT_EQ(richconst::CenterInMainTwips({1000, 1000}, {1000, 2000}), QPoint(0, 0));
  EXPECT_EQ(richconst::DockBottomTwips({9000, 3000}, {4000, 5000}), QPoint(100, 0));
  // 6000 - 1000 leaves 5000, less a 200 margin; the taller window above clamps to 0.
  EXPECT_EQ(richconst::DockBottomTwips({9000, 6000}, {4000, 1000}), QPoint(100, 4800));
  EXPECT_EQ(richconst::DockRightTwips({9000, 6000}, {3000, 1000}), QPoint(5900, 10));
}

class ErrorLogTest : public ProgramFolderTest {};

TEST_F(ErrorLogTest, QuickReferenceHint) {
  prompts_->message("Quick Reference on ");
  richconst::ShowQuickReference();
  const auto &r = prompts_->seen().at(0);
  EXPECT_EQ(r.text, "Please refer to the Quick Reference on \r\nhow to use Vantrel software.\r\n\r\n"
                    "(The Link is at the LOWER LEFT CORNER.)");
  EXPECT_EQ(r.title, "Quick Reference");
  EXPECT_EQ(r.style, prompt::Question);
}

}  // namespace
