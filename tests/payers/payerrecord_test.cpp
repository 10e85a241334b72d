/*
 * Checks how a payer is stored, loaded and refused. Records go through InsertPayer, UpdatePayer
 * and LoadPayer, and the COMPANY table is read directly where the stored form differs from what
 * the caller sees. Three outcomes are kept apart: Refused for input that breaks a rule, with the
 * message to show, NotFound for an absent payer, and Failed for a database error. The tests on
 * clashes depend on which of TIN, location code, name and second line two payers share, so each
 * changes just the field it is about.
 */
#include "payers/payerrecord.h"

#include "payerfixture.h"
#include "work/factguard.h"

using namespace payers;

namespace {

class PayerRecordTest : public PayerFixture {
 protected:
  // These tests drive the module's own writer, as its save does.
  const work::FactWriter writer_{work::Scope::Arranging};
};

TEST_F(PayerRecordTest, ApostrophesAreStoredAsDoubleQuotesAndComeBackAsTyped) {
  PayerRecord rec = SamplePayer(1);
  // The outer spaces are dropped on saving, while the two apostrophes are changed to double quotes
  // and changed back on loading.
  rec.Name = QStringLiteral("  O'Brien's Bakery  ");
  rec.Address1 = QStringLiteral("12 King's Rd");
  rec.ContactName = QStringLiteral("Dan O'Neil");
  rec.Email = QStringLiteral("o'brien@example.com");
  AddPayer(rec);

  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 1"), "O\"Brien\"s Bakery");
  EXPECT_EQ(Text("SELECT Email FROM COMPANY WHERE CompanyID = 1"), "o\"brien@example.com");
  const auto loaded = LoadPayer(1);
  ASSERT_EQ(loaded.status, result::Status::Ok);
  EXPECT_EQ(loaded.record.Name, "O'Brien's Bakery");
  EXPECT_EQ(loaded.record.Address1, "12 King's Rd");
  EXPECT_EQ(loaded.record.ContactName, "Dan O'Neil");
  EXPECT_EQ(loaded.record.Comp_ID, rec.Comp_ID);
  EXPECT_EQ(loaded.record.Type, "941 (Regular)");
  EXPECT_EQ(LoadPayer(2).status, result::Status::NotFound);
}

TEST_F(PayerRecordTest, AddressFieldsFollowTheCountryCode) {
  PayerRecord ca = SamplePayer(1);
  ca.CountryCode = QStringLiteral("CA");
  ca.CountryName = QStringLiteral("CANADA");  // the country table stores names in capitals
  ca.Province = QStringLiteral("ON");
  ca.PostalCode = QStringLiteral("K1A 0B1");
  AddPayer(ca);
  // The sample's IL and 62701 were still in the record when it was saved; a Canadian address does
  // not keep them.
  auto loaded = LoadPayer(1).record;
  EXPECT_EQ(loaded.State, "");
  EXPECT_EQ(loaded.Zip, "");
  EXPECT_EQ(loaded.Province, "ON");
  // The three city lines differ in punctuation: Canada has a comma before the postal code, France
  // only a space, and a US address ends with the ZIP and names no country.
  EXPECT_EQ(ComposeCityLine(loaded), "Springfield, ON, K1A 0B1 CANADA");

  PayerRecord us = SamplePayer(2);
  us.Comp_ID = QStringLiteral("98-7654321");
  // Values from a former foreign address, which a US payer must not keep.
  us.Province = QStringLiteral("left over");
  us.PostalCode = QStringLiteral("left over");
  AddPayer(us);
  loaded = LoadPayer(2).record;
  EXPECT_EQ(loaded.Province, "");
  EXPECT_EQ(loaded.PostalCode, "");
  EXPECT_EQ(ComposeCityLine(loaded), "Springfield, IL 62701");

  PayerRecord fr = SamplePayer(3);
  fr.Comp_ID = QStringLiteral("98-7654322");
  fr.CountryCode = QStringLiteral("FR");
  fr.CountryName = QStringLiteral("FRANCE");
  fr.Province = QStringLiteral("Ile-de-France");
  fr.PostalCode = QStringLiteral("75001");
  AddPayer(fr);
  EXPECT_EQ(ComposeCityLine(LoadPayer(3).record), "Springfield, Ile-de-France 75001 FRANCE");
}

TEST_F(PayerRecordTest, AnIncompleteNewPayerIsRefusedAndNothingIsWritten) {
  // Each edit spoils one thing in a payer that is otherwise complete, so the message can only come
  // from that. The edits are plain function pointers, so their lambdas cannot capture anything.
  struct Case {
    const char *what;
    void (*edit)(PayerRecord &);
    QString message;
  };
  // A city of blanks counts as empty. A telephone needs 14 characters: "(555) 123-4567" has them,
  // and the two bad ones have 13 and 15.
  const Case cases[] = {
      {"no street", [](PayerRecord &r) { r.Address1.clear(); }, kMsgFullAddress},
      {"no city", [](PayerRecord &r) { r.City = QStringLiteral("   "); }, kMsgFullAddress},
      {"US without ZIP", [](PayerRecord &r) { r.Zip.clear(); }, kMsgFullAddress},
      {"Canada without province",
       [](PayerRecord &r) {
         // With the postal code filled in, the province is the only gap; the sample's state does
         // not stand in for it.
         r.CountryCode = QStringLiteral("CA");
         r.PostalCode = QStringLiteral("K1A 0B1");
       },
       kMsgFullAddress},
      {"foreign without postal code", [](PayerRecord &r) { r.CountryCode = QStringLiteral("FR"); }, kMsgFullAddress},
      {"telephone of 13", [](PayerRecord &r) { r.Telephone = QStringLiteral("(555) 123-456"); }, kMsgTelephone},
      {"telephone of 15", [](PayerRecord &r) { r.Telephone = QStringLiteral("(555) 123-45678"); }, kMsgTelephone},
      {"no TIN", [](PayerRecord &r) { r.Comp_ID.clear(); }, kMsgTin},
      {"no contact", [](PayerRecord &r) { r.ContactName.clear(); }, kMsgContact},
  };
  for (const auto &c : cases) {
    // A fresh record each time, or the faults would add up and the first message would hide the
    // later ones.
    PayerRecord rec = SamplePayer(1);
    c.edit(rec);
    const auto result = InsertPayer(rec);
    EXPECT_EQ(result.status, result::Status::Refused) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_TRUE(result.markRequired) << c.what;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM COMPANY"), 0);

  PayerRecord hk = SamplePayer(1);
  // Like the French case above, this has no postal code, yet it is accepted. Key 1 is still free
  // because the refused records wrote nothing.
  hk.CountryCode = QStringLiteral("HK");
  hk.CountryName = QStringLiteral("HONG KONG");
  EXPECT_TRUE(InsertPayer(hk).ok()) << "Hong Kong has no postal codes";
}

TEST_F(PayerRecordTest, LocationCodesClashUnderOneTin) {
  AddPayer(SamplePayer(1));
  PayerRecord same = SamplePayer(2);
  same.Comp_ID = SamplePayer(1).Comp_ID;
  // Now TIN, name and location code 0001 all match payer 1, which is what a new payer is refused
  // for.
  same.Name = QStringLiteral("Payer 1");
  const auto refused = InsertPayer(same);
  EXPECT_EQ(refused.status, result::Status::Refused);
  EXPECT_EQ(refused.message, kMsgLocationCode);
  same.Name = QStringLiteral("Payer 1 East");  // a new payer clashes only under the same name
  same.Name2 = QStringLiteral("East");
  EXPECT_TRUE(InsertPayer(same).ok());
  // Stored payers clash on TIN and code alone; a payer never clashes with itself.
  EXPECT_EQ(CheckLocationCode(same, false), result::Check::Conflict);
  EXPECT_EQ(UpdatePayer(same, QStringLiteral("Payer 1 East")).message, kMsgLocationCode);
  // A different code ends the clash although the TIN is still shared.
  same.OfficeCode = QStringLiteral("0002");
  EXPECT_TRUE(UpdatePayer(same, QStringLiteral("Payer 1 East")).ok());
  EXPECT_EQ(CheckLocationCode(same, false), result::Check::Clear);

  // Both carry the same applied-for text, name and code 0001. That text counts as no TIN, so it is
  // not a TIN the two have in common.
  PayerRecord pending1 = SamplePayer(3), pending2 = SamplePayer(4);
  pending1.SetTin(kAppliedFor, true);
  pending2.SetTin(kAppliedFor, true);
  pending2.Name = pending1.Name;
  EXPECT_EQ(pending1.E_SSN, kAppliedFor);
  AddPayer(pending1);
  AddPayer(pending2);
  EXPECT_EQ(TinKindOf(pending2), TinKind::None);
}

TEST_F(PayerRecordTest, AnUpdateIsRefusedWhenAnotherPayerHasTheSecondLineAndTin) {
  AddPayer(SamplePayer(1));
  PayerRecord other = SamplePayer(2);
  other.Comp_ID = SamplePayer(1).Comp_ID;
  other.Name = QStringLiteral("Other name");
  // Its own location code keeps that check quiet, so the refusal below comes from the duplicate
  // check.
  other.OfficeCode = QStringLiteral("0002");
  AddPayer(other);

  // Both payers still have the same second line and TIN; different first lines do not help. Giving
  // this one the line "Branch" is enough to let it through.
  EXPECT_EQ(UpdatePayer(other, QStringLiteral("Other name")).message, kMsgDuplicate);
  other.Name2 = QStringLiteral("Branch");
  EXPECT_TRUE(UpdatePayer(other, QStringLiteral("Other name")).ok());
  EXPECT_EQ(Text("SELECT Name2 FROM COMPANY WHERE CompanyID = 2"), "Branch");
  PayerRecord self = LoadPayer(1).record;
  self.Telephone = QStringLiteral("(555) 999-0000");
  EXPECT_TRUE(UpdatePayer(self, self.Name).ok()) << "the payer's own stored name never clashes";
  // The cut name "Paye" matches no stored payer, so the payer's own row must be recognised by its
  // key.
  EXPECT_TRUE(UpdatePayer(self, self.Name.left(4)).ok()) << "nor its own row under another name";
  // Payer 7 was never stored: an update does not turn into an insert.
  EXPECT_EQ(UpdatePayer(SamplePayer(7), QStringLiteral("Payer 7")).status, result::Status::NotFound);
}

TEST_F(PayerRecordTest, AFailedQueryIsAFailureNotAClearCheck) {
  AddPayer(SamplePayer(1));
  // With the table renamed, each query on COMPANY fails. The checks must say so, since Clear would
  // let a save go on without having looked for a clash.
  Exec("ALTER TABLE COMPANY RENAME TO CompanyGone");
  PayerRecord rec = SamplePayer(1);
  EXPECT_EQ(CheckDuplicatePayer(rec, QStringLiteral("x")), result::Check::Failed);
  EXPECT_EQ(CheckLocationCode(rec, true), result::Check::Failed);
  EXPECT_EQ(UpdatePayer(rec, rec.Name).status, result::Status::Failed);
  EXPECT_EQ(InsertPayer(SamplePayer(2)).status, result::Status::Failed);
  EXPECT_EQ(LoadPayer(1).status, result::Status::Failed);
}

TEST_F(PayerRecordTest, AnInsertUnderATakenKeyFailsAndIsLogged) {
  AddPayer(SamplePayer(1));
  PayerRecord again = SamplePayer(1);
  // Another TIN keeps the clash rules out of it, so only the taken key 1 stops the insert, and the
  // result is Failed and not Refused.
  again.Comp_ID = QStringLiteral("55-5555555");
  EXPECT_EQ(InsertPayer(again).status, result::Status::Failed);
  EXPECT_EQ(Logged("InsertCoRec"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM COMPANY"), 1);
}

}  // namespace
