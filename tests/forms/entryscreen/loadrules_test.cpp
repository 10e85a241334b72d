// What a type does to a stored return as it is loaded is a rule of the
// document, not of its screen: Bob's stored return, holding texts its boxes
// do not show as stored, read with no screen is the document the screen
// loads and shows, and its boxes show what each case says.
#include "returnformfixture.h"
#include "forms/1099b/frm1099b.h"
#include "forms/1099c/frm1099c.h"
#include "forms/1099g/frm1099g.h"
#include "forms/formdata/documentload.h"
#include "forms/table/table.h"

namespace {

struct LoadCase {
  const char *set;  // the stored columns
  std::vector<std::pair<const char *, const char *>> shown;  // box, text
};

const std::vector<LoadCase> &CasesOf(const QString &code) {
  static const std::map<QString, std::vector<LoadCase>> cases{
      {QStringLiteral("1099B"),
       {{"FORM8949_0 = 'B', FORM8949_1 = 'old', FORM8949_2 = NULL, FORM8949_3 = 'kept'",
         {{"cbo8949", "B"},
          {"txt8949_1", "Short-term transactions reported"},
          {"txt8949_2", "on Form(s) 1099-B showing"},
          {"txt8949_3", "basis was NOT reported to the IRS"}}},
        {"FORM8949_0 = 'X', FORM8949_1 = 'old'", {{"cbo8949", "X"}, {"txt8949_1", ""}}}}},
      {QStringLiteral("1099C"),
       {{"BOX6 = 'g'", {{"cboCode", "G"}}}, {"BOX6 = 'q'", {{"cboCode", "Q"}}}, {"BOX6 = NULL", {{"cboCode", ""}}}}},
      {QStringLiteral("1099G"),
       {{"BOX2AMT = '02013'", {{"txtBox2", "2013"}}}, {"BOX2AMT = '0'", {{"txtBox2", ""}}},
        {"BOX2AMT = NULL", {{"txtBox2", ""}}}}},
  };
  return cases.at(code);
}

class LoadRuleTest : public ReturnFormTest {};

TEST_P(LoadRuleTest, AStoredReturnReadWithoutTheScreenIsTheDocumentTheScreenShows) {
  const QString code = QLatin1String(F().code);
  const formtable::Entry &form = *formtable::Find(code);
  for (const LoadCase &c : CasesOf(code)) {
    SCOPED_TRACE(c.set);
    Exec(QStringLiteral("UPDATE %1 SET %2 WHERE PERSID = 2").arg(Table(), QLatin1String(c.set)));
    work::ReturnDocument read;
    ASSERT_TRUE(formdata::LoadDocument(form, read, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {1, 2},
                                       m_->LoadRule()));

    PickUpper(QStringLiteral("111-11-1112"));
    PickLower(QStringLiteral("222-22-2223"));
    for (const auto &[box, text] : c.shown) {
      SCOPED_TRACE(box);
      EXPECT_EQ(EntryScreen::BoxText(m_->Widget(QLatin1String(box))), QLatin1String(text));
      EXPECT_EQ(formdata::CheckedDocument(form, read).Text(box), QLatin1String(text));
    }
    const work::ReturnDocument &shown = m_->Document();
    EXPECT_FALSE(shown.dirty);
    EXPECT_EQ(read.values.keys(), shown.values.keys());
    for (auto it = shown.values.cbegin(); it != shown.values.cend(); ++it)
      EXPECT_EQ(read.value(it.key()), it.value()) << it.key().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Form, LoadRuleTest,
                         ::testing::Values(BareFormCase<frm1099B>("1099B", "1099-B", "txtBox1D", "BOX1D"),
                                           BareFormCase<frm1099C>("1099C", "1099-C", "txtDebt", "DEBTAMT"),
                                           BareFormCase<frm1099G>("1099G", "1099-G", "txtUnemployment", "UNEMPLOY")));

}  // namespace
