// The lists beside the W-3 and the W-3c: in the order of the payees' W-2
// account numbers, read from where those numbers are kept, and listing
// writes nothing into the payees.
#include "totals/w3ccandidates.h"
#include "totals/w3employees.h"

#include "totalsfixture.h"

namespace {

class W3ListsTest : public TotalsFixture {
 protected:
  void SetUp() override {
    TotalsFixture::SetUp();
    // Each payee's own account number, as typed on the payee screen, and
    // his W-2's number (kept per return) where he has one.
    const struct {
      int persId;
      const char *ssn, *last, *general, *w2Number;
    } payees[] = {{1, "400-11-1111", "Ames", "EMP-1001", "Z-9"},
                  {2, "400-22-2222", "Bell", "GEN-2", nullptr},
                  {3, "400-33-3333", "Cole", "", "A-1"},
                  {4, "400-44-4444", "Dunn", "EMP-1005", "M-5"}};
    for (const auto &p : payees) {
      AddPerson(1, p.persId, p.ssn, "Pat", p.last);
      Exec("UPDATE PERSON SET CONTROLID = ?, W2 = ? WHERE CompanyID = 1 AND PersID = ?",
           {p.general, p.w2Number ? -1 : 0, p.persId});
      if (!p.w2Number) continue;
      AddW2(1, p.persId, {{"ID_CLIENT", "1"}, {"CONTR_NO", p.w2Number}});
      Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?, '1', 'W2', ?)",
           {p.persId, p.w2Number});
    }
    // Another payer's W-2 number of the same payee key orders nothing here.
    Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (2, 3, '1', 'W2', 'ZZ')");
    Exec("UPDATE PERSON SET W2C = -1 WHERE CompanyID = 1 AND PersID = 4");
  }
  static QString General() {
    return Rows("SELECT PersID || '=' || IFNULL(CONTROLID, 'null') FROM PERSON WHERE CompanyID = 1 ORDER BY PersID")
        .join(' ');
  }
  static QStringList Keys(const QStringList &entries) {
    QStringList keys;
    for (const QString &e : entries) keys << e.section('\t', -1);
    return keys;
  }
  static constexpr const char *kGeneral = "1=EMP-1001 2=GEN-2 3= 4=EMP-1005";
};

TEST_F(W3ListsTest, TheW3ListFollowsTheW2NumbersAndLeavesThePayeesNumbers) {
  ASSERT_EQ(General(), kGeneral);
  const auto entries = modW3::EmployeesW3(1, modW3::Filing::All);
  ASSERT_TRUE(entries);
  EXPECT_EQ(Keys(*entries), (QStringList{"3", "4", "1"})) << "A-1, M-5, Z-9";
  EXPECT_EQ(General(), kGeneral) << "listing wrote into the payees";
}

TEST_F(W3ListsTest, TheW3cListsFollowTheW2NumbersAndLeaveThePayeesNumbers) {
  const auto lists = modW3C::CandidatesW3C(1);
  ASSERT_TRUE(lists);
  EXPECT_EQ(Keys(lists->upper), (QStringList{"2", "3", "1"})) << "no W-2 number first, then A-1 and Z-9";
  EXPECT_EQ(Keys(lists->lower), (QStringList{"4"}));
  EXPECT_EQ(General(), kGeneral) << "listing wrote into the payees";
}

}  // namespace
