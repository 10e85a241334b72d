// The counts and totals every build writes into its count and total
// records, and the condition that chooses returns one by one.
#include <gtest/gtest.h>

#include "efile/buildrun.h"
#include "efile/builttext.h"
#include "efile/fieldvalue.h"
#include "efile/problems.h"

namespace {

// The problems list keeps one row a record and field: a value read twice
// is not listed twice, two recipients who read alike are each listed, and a
// notice (a field left blank) is listed without refusing the build.
TEST(ProblemList, EachRecordAndFieldIsListedOnceAndNoticesRefuseNothing) {
  const auto problem = [](qint64 payee, const char *box) {
    const QString b = QString::fromLatin1(box);
    return efile::Problem{QStringLiteral("Acme"), QStringLiteral("Ann Lee"), QStringLiteral("W-2"), b,
                          QStringLiteral("is empty"),
                          b + QStringLiteral(" of the W-2 of Ann Lee (payer Acme) is empty."),
                          efile::ProblemKeys::OfPayee(1, payee)};
  };
  efile::ProblemScope scope;
  efile::Notice(problem(1, "The city"));
  EXPECT_FALSE(scope.refused()) << "a notice refuses nothing";
  efile::Refuse(problem(1, "The name"));
  efile::Refuse(problem(1, "The name"));
  efile::Refuse(problem(2, "The name"));
  efile::Notice(problem(1, "The city"));
  EXPECT_TRUE(scope.refused());
  ASSERT_EQ(scope.problems().size(), 3);
  EXPECT_TRUE(scope.problems()[0].notice);
  EXPECT_EQ(scope.problems()[1].keys.payee, 1);
  EXPECT_EQ(scope.problems()[2].keys.payee, 2) << "the second Ann Lee is listed too";
  // A refusal of the whole run is told by its sentence.
  efile::Refuse({{}, {}, {}, {}, {}, QStringLiteral("The service's city is not set.")});
  efile::Refuse({{}, {}, {}, {}, {}, QStringLiteral("The service's state is not set.")});
  EXPECT_EQ(scope.problems().size(), 5);
}

// Each problem reads back from the list as it was noted, its sentence as
// its place words it, whether that is made from its parts when read or
// held as given (a place that names itself its own way, a refusal of the
// whole run); a copy of the list keeps what it held as the other grows.
TEST(ProblemList, EachProblemReadsBackAsNotedWithItsSentence) {
  const efile::ProblemPlace ann{QStringLiteral("Acme"), QStringLiteral("Ann Lee"), QStringLiteral("W-2"),
                                QStringLiteral("The city"), QStringLiteral("the W-2 of Ann Lee (payer Acme)"),
                                efile::ProblemKeys::OfReturn(1, QStringLiteral("W2"), {4, QStringLiteral("2")})};
  efile::ProblemPlace payer{QStringLiteral("Acme"), {}, {}, QStringLiteral("The name"), QStringLiteral("payer Acme"),
                            efile::ProblemKeys::OfPayer(1)};
  efile::ProblemPlace w3 = payer;
  w3.box = QStringLiteral("Box 1");
  w3.about = QStringLiteral("the W-3 of payer Acme");
  efile::ProblemPlace amount = ann;
  amount.box = QStringLiteral("Box 1");
  efile::ProblemList kept;
  {
    efile::ProblemScope scope;
    efile::RefuseAt(ann, QStringLiteral("is empty"));
    efile::RefuseText(QStringLiteral("Springfield"), QStringLiteral("Springfield"), 8, ann);
    efile::RefuseAmount({{}, efile::Cents::TooWide}, 11, amount);
    efile::RefuseAt(payer, QStringLiteral("is empty"));
    efile::RefuseAt(w3, QStringLiteral("does not hold an amount"));
    efile::Notice(efile::ProblemAt(payer, QStringLiteral("is blank"), efile::Problem::Said::BoxWhat));
    efile::Refuse({{}, {}, {}, {}, {}, QStringLiteral("The service's city is not set.")});
    kept = scope.problems();
    const QStringList expected = {
        "Acme|Ann Lee|W-2|The city|is empty|The city of the W-2 of Ann Lee (payer Acme) is empty.|4 2",
        "Acme|Ann Lee|W-2|The city|is 11 characters long, longer than the 8 characters the e-file record holds|The "
        "city of the W-2 of Ann Lee (payer Acme) is longer than the 8 characters the e-file record holds.|4 2",
        "Acme|Ann Lee|W-2|Box 1|holds an amount too large for the e-file record|The amount in Box 1 of the W-2 of "
        "Ann Lee (payer Acme) is too large for the e-file record.|4 2",
        "Acme|||The name|is empty|The name of payer Acme is empty.|0 ",
        "Acme|||Box 1|does not hold an amount|Box 1 of the W-3 of payer Acme does not hold an amount.|0 ",
        "Acme|||The name|is blank|The name of payer Acme is blank.|0 notice",
        "|||||The service's city is not set.|0 ",
    };
    QStringList read;
    for (const efile::Problem &p : scope.problems())
      read << QStringList{p.payer, p.recipient, p.form, p.box, p.what, p.message,
                          QStringLiteral("%1 %2").arg(p.keys.returnKey.persId).arg(p.notice ? QStringLiteral("notice")
                                                                                             : p.keys.returnKey.idClient)}
                  .join(u'|');
    EXPECT_EQ(read, expected);
    EXPECT_EQ(efile::Sentences(scope.problems(), false).count(u'\n'), 5);
    EXPECT_TRUE(efile::Sentences(scope.problems()).endsWith(QStringLiteral("is blank.\nThe service's city is not set.")));
    EXPECT_EQ(scope.problems()[0].keys.screen, efile::ProblemKeys::Screen::Return);
    EXPECT_EQ(scope.problems()[0].keys.formCode, QStringLiteral("W2"));
  }
  efile::ProblemList grown = kept;
  grown << efile::Problem{{}, {}, {}, {}, {}, QStringLiteral("Later.")};
  EXPECT_EQ(kept.size(), 7);
  EXPECT_EQ(grown.size(), 8);
  EXPECT_EQ(grown[7].message, QStringLiteral("Later."));
  EXPECT_EQ(grown[3].message, kept[3].message);
}

// A refusal of listed problems says each refused sentence, one a line, in
// the order noted and without the notices, made from the list when read;
// a list that refuses nothing leaves the refusal its own words. The words
// keep what the list held when they were given, as it grows after.
TEST(BuildStatus, ARefusalSaysItsListsRefusedSentencesWhenRead) {
  const auto problem = [](const char *sentence, bool notice) {
    efile::Problem p{{}, {}, {}, {}, {}, QString::fromLatin1(sentence)};
    p.notice = notice;
    return p;
  };
  efile::ProblemList list{problem("The city is blank.", true), problem("The name is empty.", false),
                          problem("The PIN is not set.", false), problem("The state is blank.", true)};
  const efile::BuildStatus refused =
      efile::BuildStatus::Refusal(efile::StatusText::Refusals(list, QStringLiteral("Unused.")));
  list << problem("Later.", false);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.status, result::Status::Refused);
  EXPECT_TRUE(refused.words().ofProblems());
  EXPECT_EQ(refused.message(), QStringLiteral("The name is empty.\nThe PIN is not set."));
  const efile::BuildStatus own = efile::BuildStatus::Refusal(
      efile::StatusText::Refusals({problem("The city is blank.", true)}, QStringLiteral("The disk is full.")));
  EXPECT_FALSE(own.words().ofProblems());
  EXPECT_EQ(own.message(), QStringLiteral("The disk is full."));
  EXPECT_TRUE(efile::BuildStatus::Done().ok());
  EXPECT_TRUE(efile::BuildStatus::Done().message().isEmpty());
}

TEST(ProblemList, WithoutAListARefusalEndsTheBuildAndANoticeIsDropped) {
  efile::Notice({{}, {}, {}, QStringLiteral("The city"), QStringLiteral("is empty"), QStringLiteral("x")});
  EXPECT_THROW(efile::Refuse({{}, {}, {}, {}, {}, QStringLiteral("Refused.")}), efile::Refused);
}

TEST(BuildTotals, ACountOrTotalFillsItsFieldOrRefusesTheBuild) {
  const struct {
    qint64 value;
    int width;
    const char *text;  // nullptr: refused
  } cases[] = {
      {0, 8, "00000000"},         {7, 8, "00000007"},   {12345678, 8, "12345678"}, {123456789, 8, nullptr},
      {-4025, 8, "-0004025"},     {-1234567, 8, "-1234567"}, {-12345678, 8, nullptr},
      {999999999999999, 15, "999999999999999"},
  };
  for (const auto &c : cases) {
    try {
      const QString total = efile::Total(c.value, c.width, QStringLiteral("Acme"));
      EXPECT_TRUE(c.text) << c.value << " written as " << total.toStdString();
      if (c.text) {
        EXPECT_EQ(total.toStdString(), c.text);
      }
    } catch (const efile::Refused &r) {
      EXPECT_FALSE(c.text) << c.value;
      EXPECT_EQ(r.message.toStdString(), "A total of payer Acme is too large for the e-file record.");
    }
  }
  // A sequence number too long for its field is left whole, for the line
  // to refuse, never cut.
  EXPECT_EQ(efile::ZeroFilled(42, 8).toStdString(), "00000042");
  EXPECT_EQ(efile::ZeroFilled(123456789, 8).toStdString(), "123456789");
}

TEST(BuildTotals, ReturnsChosenOneByOneAreBoundByTheirKeys) {
  sql::Params params{7};
  EXPECT_TRUE(efile::ChosenReturns(QStringLiteral("r"), {}, params).isEmpty());
  const QString where = efile::ChosenReturns(QStringLiteral("r"), {{3, QStringLiteral("01")}, {4, QStringLiteral("1")}}, params);
  EXPECT_EQ(where.toStdString(), " AND ((r.PERSID = ? AND r.ID_CLIENT = ?) OR (r.PERSID = ? AND r.ID_CLIENT = ?))");
  EXPECT_EQ(params, (sql::Params{7, 3, QStringLiteral("01"), 4, QStringLiteral("1")}));
}

}  // namespace
