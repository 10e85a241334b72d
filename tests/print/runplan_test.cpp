// The job plans of the print and preview runs, as tables: form, keys and
// choices in, the sequence of reports with their runners and keys out.
#include <gtest/gtest.h>

#include <QStringList>

#include "print/runplan.h"
#include "registeredforms.h"

namespace {

using print::Runner;
using print::SheetLayout;

// Real payees come first as 1 to n, then the "98" fillers, then the "99" ones, so Keys(3, 0, 1)
// gives 1, 2, 3, 99. The order matters because the tables expect the plan to cut its jobs from the
// list in sequence. Fillers share the payee number 99999, which Describe uses to tell them from
// payees.
std::vector<print::ReturnKey> Keys(int n, int fillers98 = 0, int fillers99 = 0) {
  std::vector<print::ReturnKey> keys;
  for (int i = 1; i <= n; ++i) keys.push_back({i, QStringLiteral("1")});
  for (int i = 0; i < fillers98; ++i) keys.push_back({99999, QStringLiteral("98")});
  for (int i = 0; i < fillers99; ++i) keys.push_back({99999, QStringLiteral("99")});
  return keys;
}

// "report[runner](keys)" per job; keys as payee numbers, fillers as 98/99;
// a blank first form as "_"; a job that prints the TIN truncated has "*"
// after its runner.
QString Describe(const std::vector<print::PlannedJob> &jobs) {
  QStringList out;
  for (const auto &j : jobs) {
    QStringList keys;
    // The blank form goes in front of the keys, so a second form for payee 1 reads (_,1).
    if (j.blankFirst) keys << QStringLiteral("_");
    for (const auto &k : j.keys) keys << (k.persId == 99999 ? k.idClient : QString::number(k.persId));
    // A runner that is neither Preview nor PrePrinted reads as "L", so a further Runner value
    // would need a letter of its own here.
    const char *runner = j.runner == Runner::Preview ? "V" : j.runner == Runner::PrePrinted ? "P" : "L";
    out << QStringLiteral("%1[%2%3](%4)")
               .arg(j.report, QLatin1String(runner), j.truncatesTin ? QStringLiteral("*") : QString(),
                    keys.join(QLatin1Char(',')));
  }
  // One space parts the jobs, and the expected strings are compared exactly, so a table row needs
  // a single space between jobs, also where its literal is split over lines. No jobs give an empty
  // string.
  return out.join(QLatin1Char(' '));
}

// The rows of kPlans fill this struct by position, so a field added or moved here shifts the
// values of each row.
struct PlanCase {
  // Becomes part of the GoogleTest name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  const char *name;
  const char *form;
  int n;
  // Fillers appended after the n payees. They take places on a sheet like real keys: n = 1 with
  // one of each on a three-up 1098 gives the single job (1,98,99).
  int f98, f99;
  print::RunChoices choices;
  const char *jobs;
};

// Each character of copies asks for one copy, so "AC1" on the 1099-MISC gives three jobs, two of
// them on Copy C's file. The defaults describe a pre-printed, two-up run; choices not set here
// keep the defaults of RunChoices.
print::RunChoices Choose(const char *copies, bool preview = false, bool blank = false,
                         SheetLayout layout = SheetLayout::TwoUp) {
  print::RunChoices c;
  c.copies = QLatin1String(copies);
  c.preview = preview;
  c.blankPaper = blank;
  c.layout = layout;
  return c;
}

// Wraps the result of Choose. All three choices are overwritten, so leaving out irs also resets an
// approval set earlier on c.
print::RunChoices With(print::RunChoices c, bool combined, bool secondForm, bool irs = false) {
  c.combined = combined;
  c.secondForm = secondForm;
  c.irsApproval = irs;
  return c;
}

// "Show only the last 4 digits of SSN on recipient's copy?" answered Yes.
print::RunChoices Yes(print::RunChoices c) {
  // This is one choice for the whole run, but the plan decides truncation job by job: "ABC12" on
  // the 1099-MISC gives five jobs, and the star appears on those for B and 2.
  c.recipientTinLast4 = true;
  return c;
}

// The fixture holds no state, because a plan depends on what is passed in: the form, the choices
// and the keys.
class RunPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(RunPlan, JobsInOrder) {
  const PlanCase &p = GetParam();
  const print::RunForm *form = print::FindRunForm(QLatin1String(p.form));
  // The form is dereferenced on the next line, so an unknown form name has to end the test here.
  ASSERT_NE(form, nullptr);
  // Comparing the whole run as one string checks the order of jobs, the report files, the runners,
  // the keys and the truncation together.
  EXPECT_EQ(Describe(print::PlanJobs(*form, p.choices, Keys(p.n, p.f98, p.f99))), QLatin1String(p.jobs));
}

// Most forms finish one copy for all keys before the next: three keys two-up give A(1,2) A(3)
// B(1,2) B(3). The W-2c and the three-up W-2 go key by key instead, with W-2 copies B, C and 2
// sharing one sheet, so "ABC2D" makes three jobs per payee. A preview puts all keys in one job per
// copy. Blank paper does not settle the runner alone: Copy A of the 1099-MISC stays pre-printed,
// while that of the W-2c goes to the laser file.
const PlanCase kPlans[] = {
    {"misc_three_AB_pre", "1099MISC", 3, 0, 0, Choose("AB"),
     "rpt99misc_a_pre.rpt[P](1,2) rpt99misc_a_pre.rpt[P](3) rpt99misc_b_pre.rpt[P](1,2) rpt99misc_b_pre.rpt[P](3)"},
    {"misc_void_filler_pairs", "1099MISC", 3, 0, 1, Choose("B"),
     "rpt99misc_b_pre.rpt[P](1,2) rpt99misc_b_pre.rpt[P](3,99)"},
    {"misc_one_ACI_pre", "1099MISC", 1, 0, 0, Choose("AC1"),
     "rpt99misc_a_pre.rpt[P](1) rpt99misc_c_pre.rpt[P](1) rpt99misc_c_pre.rpt[P](1)"},
    {"misc_blank_copyA_pre_printed", "1099MISC", 1, 0, 0, Choose("AB", false, true),
     "rpt99misc_a_pre.rpt[P](1) rpt99misc_b_lazer.rpt[L](1)"},
    {"misc_second_form", "1099MISC", 1, 0, 0, With(Choose("B"), false, true), "rpt99misc_b_pre.rpt[P](_,1)"},
    {"misc_combined_replaces_copies", "1099MISC", 4, 0, 0, With(Choose("AB", false, true), true, true),
     "rpt99misc_b2_lazer.rpt[L](1) rpt99misc_b2_lazer.rpt[L](2) rpt99misc_b2_lazer.rpt[L](3) "
     "rpt99misc_b2_lazer.rpt[L](4)"},
    {"misc_preview_all_keys", "1099MISC", 2, 0, 0, Choose("AB", true),
     "rpt99misc_a_pre.rpt[V](1,2) rpt99misc_b_pre.rpt[V](1,2)"},
    {"misc_preview_blank_combined_after_C", "1099MISC", 1, 0, 0, With(Choose("B2", true, true), true, false),
     "rpt99misc_b_lazer.rpt[V](1) rpt99misc_b2_lazer.rpt[V](1) rpt99misc_2_lazer.rpt[V](1)"},
    {"r_copy_D_pre", "1099R", 1, 0, 0, Choose("D1"), "rpt99r_1_pre.rpt[P](1) rpt99r_1_pre.rpt[P](1)"},
    {"r_copy_D_preview", "1099R", 1, 0, 0, Choose("D", true), "rpt99r_a_pre.rpt[V](1)"},
    {"r_copy_D_blank", "1099R", 1, 0, 0, Choose("D", false, true), "rpt99r_d_lazer.rpt[L](1)"},
    {"oid_knows_ABC_only", "1099OID", 1, 0, 0, Choose("AD12"), "rpt99oid_a_pre.rpt[P](1)"},
    {"w2g_copies_on_B_file", "W2G", 1, 0, 0, Choose("AC2"),
     "rptw2g_a_pre.rpt[P](1) rptw2g_b_pre.rpt[P](1) rptw2g_b_pre.rpt[P](1)"},
    {"w2g_blank_AD1_three", "W2G", 3, 0, 0, Choose("AD1", false, true),
     "rptw2g_a_pre.rpt[P](1,2) rptw2g_a_pre.rpt[P](3) rptw2g_d_lazer.rpt[L](1,2) rptw2g_d_lazer.rpt[L](3) "
     "rptw2g_1_lazer.rpt[L](1,2) rptw2g_1_lazer.rpt[L](3)"},
    {"c_three_up_sheets", "1099C", 4, 1, 1, Choose("AB", false, false, SheetLayout::ThreeUp),
     "rpt99c_a_pre.rpt[P](1,2,3) rpt99c_a_pre.rpt[P](4,98,99) rpt99c_b_pre.rpt[P](1,2,3) "
     "rpt99c_b_pre.rpt[P](4,98,99)"},
    {"1098_one_key_fillers", "1098", 1, 1, 1, Choose("A", false, false, SheetLayout::ThreeUp),
     "rpt98_a_pre.rpt[P](1,98,99)"},
    {"g_copy_C_on_A_file", "1099G", 1, 0, 0, Choose("C", false, false, SheetLayout::ThreeUp), "rpt99g_a_pre.rpt[P](1)"},
    {"ltc_copy_D", "1099LTC", 1, 0, 0, Choose("CD", false, true, SheetLayout::ThreeUp),
     "rpt99ltc_c_lazer.rpt[L](1) rpt99ltc_d_lazer.rpt[L](1)"},
    {"sa_file_names", "5498MSA", 2, 0, 1, Choose("B", true, false, SheetLayout::ThreeUp), "rpt5498msa_b_pre.rpt[V](1,2,99)"},
    {"w2_two_up_five", "W2", 5, 0, 0, Choose("B"),
     "rptw2bpre.rpt[P](1,2) rptw2bpre.rpt[P](3,4) rptw2bpre.rpt[P](5)"},
    {"w2_two_up_copies_D_1_2", "W2", 1, 0, 0, Choose("D12"),
     "rptw2apre.rpt[P](1) rptw2apre.rpt[P](1) rptw2cpre.rpt[P](1)"},
    {"w2_three_up_per_key", "W2", 2, 0, 0, Choose("ABC2D", false, false, SheetLayout::ThreeUp),
     "rptw2apre.rpt[P](1) rptw23horpre.rpt[P](1) rptw2apre.rpt[P](1) rptw2apre.rpt[P](2) rptw23horpre.rpt[P](2) "
     "rptw2apre.rpt[P](2)"},
    {"w2_four_box_blank", "W2", 1, 0, 0, Choose("AB1", false, true, SheetLayout::FourBox),
     "rptw2apre.rpt[P](1) rptw24vertlazer.rpt[L](1) rptw21lazer.rpt[L](1)"},
    {"w2_four_horizontal_preview", "W2", 2, 0, 0, Choose("C", true, false, SheetLayout::FourHorizontal),
     "rptw24horpre.rpt[V](1,2)"},
    {"w2_irs_approval_preview", "W2", 1, 0, 0, With(Choose("A", true, true), false, false, true), "rptw2_ssa.rpt[V](1)"},
    {"w2_irs_approval_print_is_copy_A", "W2", 1, 0, 0, With(Choose("A", false, true), false, false, true),
     "rptw2apre.rpt[P](1)"},
    {"w2c_per_key", "W2C", 3, 0, 0, Choose("AB", false, false, SheetLayout::None),
     "rptw2corr_a_pre.rpt[P](1) rptw2corr_b_pre.rpt[P](1) rptw2corr_a_pre.rpt[P](2) rptw2corr_b_pre.rpt[P](2) "
     "rptw2corr_a_pre.rpt[P](3) rptw2corr_b_pre.rpt[P](3)"},
    {"w2c_blank_copy_A", "W2C", 1, 0, 0, Choose("AC", false, true, SheetLayout::None),
     "rptw2corr_a_laser.rpt[L](1) rptw2corr_c_laser.rpt[L](1)"},
    {"no_copies_no_jobs", "1099INT", 2, 0, 0, Choose(""), ""},
    // With Yes, only the recipient's copies truncate the TIN, whichever
    // file they print on: Copy 2 of the 1099-MISC on Copy C's, the W-2G's
    // winner's copies on Copy B's, not Copy 1 on Copy C's, the W-2G's
    // payer copy on Copy B's nor the 1099-G's on Copy A's.
    {"yes_misc_recipient_copies_only", "1099MISC", 1, 0, 0, Yes(Choose("ABC12")),
     "rpt99misc_a_pre.rpt[P](1) rpt99misc_b_pre.rpt[P*](1) rpt99misc_c_pre.rpt[P](1) rpt99misc_c_pre.rpt[P](1) "
     "rpt99misc_c_pre.rpt[P*](1)"},
    {"yes_misc_blank", "1099MISC", 1, 0, 0, Yes(Choose("C12", false, true)),
     "rpt99misc_c_lazer.rpt[L](1) rpt99misc_1_lazer.rpt[L](1) rpt99misc_2_lazer.rpt[L*](1)"},
    {"yes_misc_combined", "1099MISC", 1, 0, 0, Yes(With(Choose("", false, true), true, false)),
     "rpt99misc_b2_lazer.rpt[L*](1)"},
    {"yes_w2g_on_B_file", "W2G", 1, 0, 0, Yes(Choose("ACD2")),
     "rptw2g_a_pre.rpt[P](1) rptw2g_b_pre.rpt[P*](1) rptw2g_b_pre.rpt[P](1) rptw2g_b_pre.rpt[P*](1)"},
    {"yes_g_payer_copy_on_A_file", "1099G", 1, 0, 0, Yes(Choose("BC", false, false, SheetLayout::ThreeUp)),
     "rpt99g_b_pre.rpt[P*](1) rpt99g_a_pre.rpt[P](1)"},
    {"yes_ltc_insured_and_payer", "1099LTC", 1, 0, 0, Yes(Choose("CD", false, true, SheetLayout::ThreeUp)),
     "rpt99ltc_c_lazer.rpt[L*](1) rpt99ltc_d_lazer.rpt[L](1)"},
    {"yes_w2_sheet_and_employer", "W2", 1, 0, 0, Yes(Choose("ABD1", false, false, SheetLayout::ThreeUp)),
     "rptw2apre.rpt[P](1) rptw23horpre.rpt[P*](1) rptw2apre.rpt[P](1) rptw2apre.rpt[P](1)"},
    {"yes_w2c_state_and_employer", "W2C", 1, 0, 0, Yes(Choose("BCD12", false, false, SheetLayout::None)),
     "rptw2corr_b_pre.rpt[P*](1) rptw2corr_c_pre.rpt[P*](1) rptw2corr_a_pre.rpt[P](1) rptw2corr_a_pre.rpt[P](1) "
     "rptw2corr_2_pre.rpt[P*](1)"},
};

// Naming each case after its row makes a failure point to the plan, such as misc_second_form,
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Forms, RunPlan, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

TEST(RunPlanTable, EveryReturnTypeHasARun) {
  // This compares counts, not names, so a return type added to the registered screens fails here
  // until the run table gets a form as well.
  EXPECT_EQ(print::RunForms().size(), size_t(registeredforms::kScreens)) << "every return type but the 1099-H";
  // The 1099-H and the W-3 must stay out of the table: a lookup that finds no form returns null.
  EXPECT_EQ(print::FindRunForm(QStringLiteral("1099H")), nullptr);
  EXPECT_EQ(print::FindRunForm(QStringLiteral("W3")), nullptr);
  // These two forms have no row in kPlans, so their number of keys per job is checked here.
  EXPECT_EQ(print::FindRunForm(QStringLiteral("1099s"))->perJob, 3);
  EXPECT_EQ(print::FindRunForm(QStringLiteral("5498"))->perJob, 2);
}

}  // namespace
