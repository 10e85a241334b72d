// Every copy of every return type, printed and viewed on either paper
// through the print runs, read back from its PDF: with "Yes" only the
// copies that go to the recipient show the TIN truncated; Copy A, the
// state's copies and the payer's copies show it whole; with "No" every
// copy shows it whole. Every other TIN a page carries is read too: the
// payer's prints whole on every copy, the W-2c's previously reported SSN
// goes as its correct SSN does, and the 1099-LTC's insured's TIN prints
// whole. Between them the runs reach every form report of the catalog.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "platform/printers.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "print/runplan.h"
#include "print/ui/printruns.h"
#include "printscreen_fixture.h"

namespace {

class CopyTins : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    platform::setInstalledPrinterNames([] { return QStringList{}; });
    report::setPreviewPresenter([this](const report::Job &job) { ASSERT_TRUE(report::renderPdf(job, path_)); });
    print_ui::SetReportRunner([this](const QString &report, print::Runner runner, const richconst::ReportChoices &c,
                                     const report::Rows *rows) {
      ran_ << report.toLower();
      switch (runner) {
        case print::Runner::Preview: return richconst::PreviewTaxForms(report, c, rows);
        case print::Runner::PrePrinted: return richconst::PrintTaxForms(report, c, rows);
        case print::Runner::Plain: return richconst::PrintTaxFormsPlain(report, c, rows);
      }
      return false;
    });
  }
  void TearDown() override {
    print_ui::SetReportRunner(nullptr);
    report::setPreviewPresenter(nullptr);
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }

  // The PDF text of one run of one return of the type.
  QString Run(const QString &code, int persId, print::RunChoices choices, bool voidFiller = false) {
    print_ui::ReturnRun run;
    run.form = code;
    run.payer = 1;
    run.keys = {{persId, QStringLiteral("1")}};
    if (voidFiller) {
      run.keys.push_back({print_ui::kFillerPayee, QStringLiteral("99")});
      run.closing.voidForms = true;
    }
    run.choices = choices;
    run.report.paper =
        choices.blankPaper ? richconst::ReportChoices::Paper::Blank : richconst::ReportChoices::Paper::PrePrinted;
    path_ = dir_.filePath(QStringLiteral("run%1.pdf").arg(++runs_));
    if (!choices.preview) {
      platform::setPdfInsteadOfPrinter(std::nullopt);  // each print a run of the program of its own
      prompts_->message(QStringLiteral("No printer is installed on this computer."), prompt::Yes);
      prompts_->file(prompt::Kind::SaveFile, path_);
    }
    print_ui::RunReturnJobs(run);
    prompts_->verifyDone();
    return QFile::exists(path_) ? pdfText(path_) : QString();
  }

  // The payee of the type's return: its place among the types.
  static int IdOf(const QString &code) {
    return 1 + int(std::distance(print::RunForms().data(), print::FindRunForm(code)));
  }

  // The form reports of the catalog: those of a copy.
  static QSet<QString> FormReports() {
    QFile file(QStringLiteral(VANTREL_REPORTS_DIR) + QStringLiteral("/catalog.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject reports = QJsonDocument::fromJson(file.readAll()).object().value("reports").toObject();
    QSet<QString> out;
    for (auto it = reports.begin(); it != reports.end(); ++it)
      if (!it.value().toObject().value("copy").toString().isEmpty()) out << it.key().toLower();
    return out;
  }

  QTemporaryDir dir_;
  QString path_;
  int runs_ = 0;
  QSet<QString> ran_;
};

// A type's TINs besides the payer's and the payee's: its column and
// whether recipient copies truncate it as they do the payee's.
struct SecondTin {
  const char *column;
  bool truncated;
};
const QMap<QString, SecondTin> kSecondTins = {
    {QStringLiteral("W2C"), {"INCOR_SSN", true}},
    {QStringLiteral("1099LTC"), {"INS_SSN", false}},
};

TEST_F(CopyTins, EveryCopyShowsTheTinItsReaderNeedsOnBothPapers) {
  int persId = 0;
  for (const print::RunForm &form : print::RunForms()) {
    const formtable::Entry &e = *formtable::Find(form.code);
    ++persId;
    const QString last4 = QStringLiteral("%1").arg(1000 + persId, 4, 10, QLatin1Char('0'));
    const QString whole = QStringLiteral("%1-%2-%3").arg(500 + persId).arg(persId % 90 + 10).arg(last4);
    const QString masked = QStringLiteral("***-**-") + last4;
    // The payer's TIN, and a second TIN that differs from the payee's in
    // its last digit only, as a corrected SSN often does.
    const QString payerTin = QStringLiteral("71-%1").arg(7100000 + persId);
    const QString second = whole.left(10) + QString::number((last4.right(1).toInt() + 1) % 10);
    const QString secondMasked = QStringLiteral("***-**-") + second.right(4);
    const auto secondTin = kSecondTins.constFind(form.code);
    AddPayee(1, persId, qPrintable(whole), "Ann", "Lee", qPrintable(form.code));
    QMap<QString, QVariant> tins{{e.shape.tin, whole}, {e.payerColumns.tin, payerTin}};
    if (secondTin != kSecondTins.constEnd()) tins.insert(QString::fromLatin1(secondTin->column), second);
    AddReturn(qPrintable(form.code), 1, persId, "1", tins);
    const QString toRecipient = RecipientCopies(form.code);
    for (const QChar copy : form.copies)
      for (const bool blank : {false, true})
        for (const bool preview : {false, true})
          for (const bool last4Only : {true, false}) {
            SCOPED_TRACE((form.code + QStringLiteral(" copy ") + copy + (blank ? " blank" : " pre-printed") +
                          (preview ? " view" : " print") + (last4Only ? " Yes" : " No"))
                             .toStdString());
            print::RunChoices c;
            c.preview = preview;
            c.blankPaper = blank;
            c.layout = print::SheetLayout::TwoUp;
            c.copies = copy;
            c.recipientTinLast4 = last4Only;
            const QString text = Run(form.code, persId, c);
            ASSERT_FALSE(text.isEmpty()) << "nothing was printed";
            const bool truncated = last4Only && toRecipient.contains(copy);
            EXPECT_EQ(text.contains(masked), truncated) << text.toStdString();
            EXPECT_EQ(text.contains(whole), !truncated) << text.toStdString();
            EXPECT_TRUE(text.contains(payerTin)) << text.toStdString();
            if (secondTin == kSecondTins.constEnd()) continue;
            const bool secondTruncated = truncated && secondTin->truncated;
            EXPECT_EQ(text.contains(secondMasked), secondTruncated) << secondTin->column << ": " << text.toStdString();
            EXPECT_EQ(text.contains(second), !secondTruncated) << secondTin->column << ": " << text.toStdString();
          }
  }
  // The sheets of several copies: the W-2's reduced forms (B, C and 2)
  // and the 1099-MISC's Copies B and 2 with instructions.
  const auto sheet = [&](const QString &code, print::SheetLayout layout, bool combined) {
    for (const bool blank : {false, true})
      for (const bool preview : {false, true}) {
        if (combined && !blank) continue;
        SCOPED_TRACE((code + (blank ? " blank" : " pre-printed") + (preview ? " view" : " print")).toStdString());
        const int id = IdOf(code);
        print::RunChoices c;
        c.preview = preview;
        c.blankPaper = blank;
        c.layout = layout;
        c.copies = combined ? QString() : QStringLiteral("BC2");
        c.combined = combined;
        c.recipientTinLast4 = true;
        const QString text = Run(code, id, c);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("***-**-%1").arg(1000 + id, 4, 10, QLatin1Char('0'))));
        EXPECT_FALSE(text.contains(QStringLiteral("%1-").arg(500 + id)));
      }
  };
  for (const auto layout :
       {print::SheetLayout::ThreeUp, print::SheetLayout::FourHorizontal, print::SheetLayout::FourBox})
    sheet(QStringLiteral("W2"), layout, false);
  sheet(QStringLiteral("1099MISC"), print::SheetLayout::TwoUp, true);
  // Copy A of the W-2 viewed for the SSA's approval on blank paper.
  print::RunChoices ssa;
  ssa.preview = ssa.blankPaper = ssa.irsApproval = true;
  ssa.layout = print::SheetLayout::TwoUp;
  ssa.copies = QStringLiteral("A");
  ssa.recipientTinLast4 = true;
  const int w2 = IdOf(QStringLiteral("W2"));
  EXPECT_TRUE(Run(QStringLiteral("W2"), w2, ssa).contains(QStringLiteral("%1-").arg(500 + w2)));

  const QSet<QString> missed = FormReports() - ran_;
  EXPECT_TRUE(missed.isEmpty()) << QStringList(missed.begin(), missed.end()).join(QLatin1Char(' ')).toStdString();
}

// A void filler closing a sheet of 1099-MISC forms shows its void mark
// and nothing else on either paper: none of the marker values its row
// keeps for the sort orders reaches the page.
TEST_F(CopyTins, AVoidFillerFormPrintsItsMarkAlone) {
  AddPayee(1, 1, "123-45-6789", "Ann", "Lee", "1099MISC");
  AddReturn("1099MISC", 1, 1, "1", {{"R_SSN", "123-45-6789"}, {"ACCT_NO", "ACCT-77"}});
  for (const bool blank : {false, true})
    for (const bool preview : {false, true}) {
      SCOPED_TRACE(std::string(blank ? "blank" : "pre-printed") + (preview ? " view" : " print"));
      print::RunChoices c;
      c.preview = preview;
      c.blankPaper = blank;
      c.layout = print::SheetLayout::TwoUp;
      c.copies = QStringLiteral("A");
      const QString text = Run(QStringLiteral("1099MISC"), 1, c, true);
      ASSERT_TRUE(text.contains(QStringLiteral("ACCT-77"))) << text.toStdString();
      for (const char *marker : {"QZR", "ZZZ"}) EXPECT_FALSE(text.contains(QLatin1String(marker))) << text.toStdString();
    }
}

}  // namespace
