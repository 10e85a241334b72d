// A recipient's facts are told once: which fields make his name and his
// address, and which return tables keep his copy of them
// (payees/recipientcopies.h), and why a save refuses them is answered as a
// value (payees::LackOfNames, payees::LackOfAddress) that a caller reads,
// not the words of the refusal. The scan reads every source as its tokens
// and fails on a caller that tells a refusal's reason by its words, picks
// the return tables by hand, or copies a name or address field by field.
#include <gtest/gtest.h>

#include "patternscan.h"

namespace {

const ScanPattern kTold[] = {
    {"a refusal's reason told by its words", R"((\.|->)message[!=]=|[!=]=(\w+::)*kMsg\w*)"},
    {"the return tables of his copy picked by hand",
     R"(\btransmittal\|\|[\w.>\-]*\bbyPersId\b|\bbyPersId\|\|[\w.>\-]*\btransmittal\b)"},
    {"a name or address copied field by field",
     R"(\.(FName|MName|LName|Suffix|Name2|Address1|Address2|City|State|Zip|Province|PostalCode|CountryCode|CountryName)=)"
     R"(\w+\.\1\b)"},
};

const ScanAllowance kAllowed[] = {
    {"forms/table/table.cpp", "if(e.transmittal||e.byPersId)continue;",
     "the form table's list of the tables a return's save hands its payee to, which RecipientCopies reads"},
    {"worksession/session.cpp", "if(t->transmittal||t->byPersId){",
     "a type whose returns are not picked by the recipient's TIN"},
};

QStringList Findings(const QString &source, const QString &code, QStringList *used = nullptr) {
  return PatternFindings(source, code, kTold, kAllowed, used);
}

TEST(RecipientFacts, EachIsToldInOnePlace) {
  ASSERT_GT(sourcewalk::All().size(), 100u) << "the sources were not found under " << sourcewalk::Root().toStdString();
  QStringList found, used;
  for (const SourceFile *f : sourcewalk::Files()) found << Findings(f->path, f->text, &used);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  const QStringList unused = UnusedAllowances(kAllowed, used);
  EXPECT_TRUE(unused.isEmpty()) << "no longer needed:\n" << unused.join(QLatin1Char('\n')).toStdString();
}

// The ways the roads told them before, each found.
TEST(RecipientFacts, EveryWayOfTellingThemAgainIsFound) {
  for (const char *code : {
           "if (refused->message == payees::kMsgCity) lacks = QStringLiteral(\"no city\");",
           "if (!refused || refused->message != payees::kMsgPhoneEdit) return {};",
           "for (const formtable::Entry &e : formtable::All()) { if (e.transmittal || e.byPersId) continue; }",
           "void takeAddress(PayeeRecord &to, const PayeeRecord &from) { to.Province = from.Province; }",
           "last.CountryName = here.CountryName;",
       }) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Findings(QStringLiteral("rollover/planted.cpp"), QString::fromLatin1(code)).size(), 1);
  }
}

}  // namespace
