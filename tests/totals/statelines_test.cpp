/*
 * Runs a table of W-2 sets through the state-line code for payer 1 and holds its readings against
 * one another. For each set the W2 table is emptied and refilled, and the line read in one pass is
 * compared with the expected box and with the box and figures read separately. Then the paper W-3
 * is calculated and its stored row compared with the line StateRowW3 gives. The payer's own state
 * ID is stored once, before the loop, and serves every set.
 */
#include "totals/statelines.h"

#include "totals/modw3.h"
#include "totals/w3statelines.h"

#include "totalsfixture.h"

namespace {

// The one-pass box and figures for no chosen state against the box and the
// figures read apart, over W-2 sets that tell their rules apart: spellings
// that only letter case or spaces tell apart, IDs on lines whose state is
// not spelled as the box spells it, uncounted W-2s, several IDs, none.
class UnchosenLineTest : public TotalsFixture {
 protected:
  static totals::StateLines Lines() { return modW3::W2Lines(1, QString(), modW3::Filing::All); }
};

using Row = QMap<QString, QVariant>;
struct Case {
  const char *name;
  // An empty list expects no stored W-3 row at all, while a W-2 with blank states still expects
  // one.
  std::vector<Row> w2s;
  const char *state, *id;  // the box expected
};

TEST_F(UnchosenLineTest, BoxAndFiguresAreThoseReadApart) {
  // IDs follow the exact spelling of the state: "ny" with " 123 " gives 123 under the box NY,
  // while "NY " with 999 has a trailing space and its ID is passed over. In the last set, counting
  // the void W-2 would turn the box to X, and counting the unfinished one would add ID 6 and give
  // NY-OWN.
  const std::vector<Case> cases = {
      {"no W-2", {}, "", ""},
      {"empty and blank states", {{{"STATE_LN1", ""}, {"STATE_LN2", "  "}, {"STWGS_LN1", "5"}}}, "", ""},
      {"one state in two spellings, the ID of the line spelled as the box",
       {{{"STATE_LN1", "ny"}, {"E_ID_LN1", " 123 "}, {"STWGS_LN1", "10.5"}, {"STTX_LN2", "2"}},
        {{"STATE_LN2", "NY "}, {"E_ID_LN2", "999"}, {"LOCWG_LN2", "7"}}},
       "NY", "123"},
      {"one state, two IDs: the payer's own",
       {{{"STATE_LN1", "NY"}, {"E_ID_LN1", "1"}}, {{"STATE_LN2", "Ny"}, {"E_ID_LN2", "2"}}}, "NY", "NY-OWN"},
      {"one state, no ID: the payer's own", {{{"STATE_LN1", "NY"}, {"E_ID_LN1", " "}}}, "NY", "NY-OWN"},
      {"one state, the same ID on both lines",
       {{{"STATE_LN1", "ca"}, {"E_ID_LN1", "77"}, {"STATE_LN2", "CA"}, {"E_ID_LN2", "77 "}}}, "CA", "77"},
      {"one state in letter cases alone on a line, an ID beside no state left out",
       {{{"STATE_LN1", "ny"}, {"E_ID_LN1", "5"}, {"STWGS_LN1", "1.25"}},
        {{"STATE_LN1", "NY"}, {"E_ID_LN1", "5"}, {"STWGS_LN1", "2"}},
        {{"STATE_LN1", ""}, {"E_ID_LN1", "9"}}},
       "NY", "5"},
      {"one ID spelled with and without spaces",
       {{{"STATE_LN1", "NY"}, {"E_ID_LN1", "5"}}, {{"STATE_LN1", "NY"}, {"E_ID_LN1", " 5"}}}, "NY", "5"},
      {"IDs that differ in letter case alone are two",
       {{{"STATE_LN1", "NY"}, {"E_ID_LN1", "a1"}}, {{"STATE_LN1", "NY"}, {"E_ID_LN1", "A1"}}}, "NY", "NY-OWN"},
      {"a state spelled with spaces alone", {{{"STATE_LN1", " NY "}, {"E_ID_LN1", "4"}}}, "NY", "NY-OWN"},
      {"a state of no payer's ID", {{{"STATE_LN1", "tx"}}}, "TX", ""},
      {"several states", {{{"STATE_LN1", "NY"}, {"E_ID_LN1", "1"}}, {{"STATE_LN2", "CA"}}}, "X", ""},
      {"several states on one W-2", {{{"STATE_LN1", "NY"}, {"STATE_LN2", "CA"}, {"STWGS_LN2", "3"}}}, "X", ""},
      {"void and unfinished W-2s count nowhere",
       {{{"STATE_LN1", "NY"}, {"E_ID_LN1", "5"}, {"STWGS_LN1", "1"}},
        {{"STATE_LN1", "CA"}, {"VOID", "X"}, {"STWGS_LN1", "100"}},
        {{"STATE_LN2", "NY"}, {"E_ID_LN2", "6"}, {"YEAR", ""}, {"STWGS_LN1", "200"}}},
       "NY", "5"},
  };
  // Only NY has an ID of the payer's own, so NY falls back to NY-OWN when its lines settle on no
  // single ID, and TX gets an empty one.
  Put("StateID", {{"Comp_ID", "12-3456781"}, {"CompName", "Payer 1"}, {"CompanyID", 1}, {"State", "NY"}, {"StateID", "NY-OWN"}});
  for (const Case &c : cases) {
    Exec("DELETE FROM W2");
    int pers = 1;
    for (const Row &w2 : c.w2s) AddW2(1, pers++, w2);
    // Were this W-2 of payer 2 read for payer 1, the empty set would show WA, and a set of one
    // state X.
    AddW2(2, 1, {{"STATE_LN1", "WA"}, {"E_ID_LN1", "other payer"}, {"STWGS_LN1", "1000"}});

    const auto line = totals::UnchosenLineOf(Lines(), 1);
    const auto box = totals::StateBoxOf(Lines(), 1, QString());
    const auto figures = totals::FiguresOf(Lines(), QString());
    ASSERT_TRUE(line && box && figures) << c.name;
    EXPECT_EQ(line->box.state, QString::fromLatin1(c.state)) << c.name;
    EXPECT_EQ(line->box.id, QString::fromLatin1(c.id)) << c.name;
    EXPECT_EQ(line->box.state, box->state) << c.name;
    EXPECT_EQ(line->box.id, box->id) << c.name;
    EXPECT_EQ(line->figures.count, figures->count) << c.name;
    EXPECT_EQ(line->figures.totals, figures->totals) << c.name;

    // The paper W-3 reads the same line in its own (folded) pass over its
    // W-2s: its stored row holds what the line read apart gives.
    Exec("DELETE FROM W3");
    ASSERT_NE(modW3::CalculatePaperW3(1), modW3::Stored::Failed) << c.name;
    const auto apart = modW3::StateRowW3(1, QString(), modW3::Filing::Paper);
    ASSERT_TRUE(apart) << c.name;
    QStringList want;
    // The stored row leaves the ID blank under X and zero figures blank: the set with CA twice and
    // ID 77, without amounts, is expected as CA|77||||.
    if (!c.w2s.empty()) {
      want << apart->box.state << (apart->box.state == QLatin1String("X") ? QString() : apart->box.id);
      for (const QString &f : apart->figures) want << (f == QLatin1String("0.00") ? QString() : f);
    }
    EXPECT_EQ(Rows("SELECT STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, LOCALTAX FROM W3 WHERE COMPFEDID = 1"),
              c.w2s.empty() ? QStringList() : QStringList{want.join(QLatin1Char('|'))})
        << c.name;
  }
}

}  // namespace
