// One value in three places: after each ordinary change, every box a
// transmittal's screen shows is the value its paper prints there and the
// value its e-file record carries in the field of that box. The changes run
// in order, as a user makes them, and each row of the table says what it
// changes and which view of the transmittal the three are read from; the
// boxes are read from the screen's own widgets, from the PDF's text inside
// the box's place on the form, and from the record's field.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <optional>

#include "data/ui/reportrunners.h"
#include "efile/recordlayout.h"
#include "efile/service/efilemarks.h"
#include "efile/tablesetup.h"
#include "efile/ssa/efw2build.h"
#include "efiletexts.h"
#include "forms/table/table.h"
#include "people/payersave.h"
#include "payers/kindboxes.h"
#include "payers/payerrecord.h"
#include "payees/payeerecord.h"
#include "people/payeesave.h"
#include "data/dbobj.h"
#include "pdftext.h"
#include "platform/sqltable.h"
#include "print/printset.h"
#include "print/transmittals.h"
#include "print/ui/formpdf.h"
#include "sampleservice.h"
#include "screenfixture.h"
#include "totals/modw3.h"
#include "totals/screens/frmw3.h"
#include "totals/screens/frmw3c.h"
#include "totals/screens/frm1096.h"
#include "totals/form1096types.h"
#include "totals/mod1096.h"
#include "efile/irs/firebuild.h"
#include "efile/irs/fireforms.h"
#include "totals/w3cbuild.h"
#include "totals/transmittalfollow.h"
#include "data/dbbatch.h"
#include "testrows.h"
#include "queryplans.h"
#include "platform/sqlengine.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "importrows.h"
#include "sheetrows.h"
#include "work/factguard.h"
#include "work/records.h"

namespace {

// How a box's value is compared: an amount by its cents, a number of
// digits (a TIN, a telephone) by its digits, any other text by its letters
// without regard to spacing or case.
// A box whose place on the paper the next boxes share (the street line,
// then the city line) is read from the place's start.
enum class Read { Amount, Digits, Text, Leading };

// A W-3 box and the wage-file field that carries it (none for a box the
// file has no field of).
struct W3Box {
  const char *column;
  Read read;
  const char *record;  // "RE" or "RT"
  const char *field;
};
const W3Box kW3Boxes[] = {
    {"CTRL_NO", Read::Text, nullptr, nullptr},
    {"TOT_FORMS", Read::Amount, "RT", "Total_RW"},
    {"ESTAB_NUM", Read::Text, "RE", "Establishment_Number"},
    {"E_FEDID", Read::Digits, "RE", "Employer_EIN"},
    {"E_NAME", Read::Text, "RE", "Employer_Name"},
    {"E_ADDRLN1", Read::Leading, "RE", "Employer_Delivery_Addr"},
    {"OTHER_EIN", Read::Digits, "RE", "Other_EIN"},
    {"WAGES", Read::Amount, "RT", "Wages_Tips"},
    {"FEDTX_WH", Read::Amount, "RT", "Fed_Tax_Withheld"},
    {"SS_WAGES", Read::Amount, "RT", "Soc_Sec_Wages"},
    {"BOX13", Read::Text, nullptr, nullptr},
    {"SICKPAYTX", Read::Amount, "RT", "Third_Party_Tax"},
    {"STATE_LN1", Read::Text, nullptr, nullptr},
    {"STATEWAGE", Read::Amount, nullptr, nullptr},
    {"CONTACT_NAME", Read::Text, "RE", "ContactName"},
    {"PHONE", Read::Digits, "RE", "ContactPhone"},
    {"FAX", Read::Digits, "RE", "ContactFax"},
    {"EMAIL", Read::Text, "RE", "ContactEmail"},
    {"NONEAPPLY", Read::Text, nullptr, nullptr},
    {"FederalGovt", Read::Text, nullptr, nullptr},
};

QString Normal(const QString &text, Read read) {
  QString t = text.trimmed();
  switch (read) {
    case Read::Amount: {
      t.remove(QLatin1Char(','));
      if (t.isEmpty()) return QStringLiteral("0");
      // A record's field holds whole cents, zeros on the left.
      if (!t.contains(QLatin1Char('.')) && t.size() > 7) return QString::number(t.toLongLong());
      return QString::number(qRound64(t.toDouble() * 100));
    }
    case Read::Digits: t.remove(QRegularExpression(QStringLiteral("[^0-9]"))); return t;
    case Read::Text:
    case Read::Leading: t.remove(QLatin1Char(' ')); return t.toUpper();
  }
  return t;
}

// The view of the W-3 a row reads: the screen's method, the paper that
// prints it, and whether the wage file sends its W-2s.
enum class View { All, Paper };

class OutputsAgree : public TransmittalScreenTest {
 protected:
  void SetUp() override {
    TransmittalScreenTest::SetUp();
    UseSampleEfileService();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    prompts_->allowAny();
    Exec("UPDATE COMPANY SET Fax = '(555) 765-4321', OfficeCode = 'ab12' WHERE CompanyID = 1");
    AddPerson(1, 1, "123-45-6781", "Ann", "Lee");
    AddPerson(1, 2, "123-45-6782", "Bo", "Ng");
    AddPerson(1, 3, "123-45-6783", "Cy", "Day");
    Exec("UPDATE PERSON SET W2 = -1 WHERE CompanyID = 1");
  }
  void TearDown() override {
    richconst::SetReportFolder({});
    TransmittalScreenTest::TearDown();
  }


 public:
  static void AddSickPayW2(int persId, const char *wages, const char *tax) {
    AddW2(1, persId, {{"EE_SSN", QStringLiteral("123-45-678%1").arg(persId)}, {"FEDERALID", "12-3456781"},
                      {"E_NAME", "Payer 1"}, {"EE_FNAME", "Ann"}, {"EE_LNAME", "Lee"}, {"EE_ADDR1", "1 Elm St"},
                      {"WAGES", wages}, {"SS_WAGES", wages}, {"FEDTX_WH", tax}, {"SICKPAY", "X"},
                      {"STATE_LN1", "IL"}, {"E_ID_LN1", "IL-1"}, {"STWGS_LN1", wages}, {"EFILE", "N"}});
  }

  // The W-3 screen on the payer, in the view asked.
  frmW3 *OpenW3(View view) {
    auto *w = new frmW3(host_);
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    host_.Choose(1, "Payer 1");
    w->ClearW3();
    w->SetNameW3(host_.work.payerText());
    w->PayerChosen();
    if (view == View::Paper) Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
    return w;
  }
  void CloseW3(frmW3 *w) {
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // What the screen shows in each box.
  QMap<QString, QString> Screen(View view) {
    frmW3 *w = OpenW3(view);
    QMap<QString, QString> out;
    for (const W3Box &b : kW3Boxes) {
      const formtable::Box *box = formtable::Find(QStringLiteral("W3"))->BoxOf(QLatin1String(b.column));
      out.insert(QLatin1String(b.column), Find(w, box->name.toLatin1().constData())->text());
    }
    CloseW3(w);
    return out;
  }

  // What the pre-printed paper prints inside each box's place.
  QMap<QString, QString> PaperText(const QString &pdf) {
    const PdfWords words(pdf);
    QMap<QString, QString> out;
    for (const W3Box &b : kW3Boxes) {
      const formtable::Rect r = formtable::Find(QStringLiteral("W3"))->BoxOf(QLatin1String(b.column))->place.on({});
      QStringList inside;
      for (const auto &[word, at] : words.all())
        if (at.page == 1 && at.xMin * 20 >= r.x - 10 && at.xMax * 20 <= r.x + r.w + 10 && at.yMin * 20 >= r.y - 10 &&
            at.yMax * 20 <= r.y + r.h + 10)
          inside << word;
      out.insert(QLatin1String(b.column), inside.join(QLatin1Char(' ')));
    }
    return out;
  }
  // The papers of the view: the tool's W-3 of every W-2 and the print
  // screen's of the stored rows (both methods' for All).
  std::vector<std::pair<QString, QMap<QString, QString>>> Papers(View view) {
    std::vector<std::pair<QString, QMap<QString, QString>>> out;
    const QString tool = dir_.filePath(QStringLiteral("tool.pdf"));
    if (view == View::All) {
      const auto failure = print::WriteFormPdf({QStringLiteral("W3"), QString(), false, {1}, tool, true});
      EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
      out.push_back({QStringLiteral("the tool's paper"), PaperText(tool)});
    }
    const QString stored = dir_.filePath(QStringLiteral("stored.pdf"));
    EXPECT_TRUE(print::BuildPrintW3(1, view == View::All ? print::Filing::All : print::Filing::Paper, QString()));
    const auto failure = richconst::SaveTaxFormsPdf(QStringLiteral("rptw3pre.rpt"), {}, stored);
    EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
    out.push_back({QStringLiteral("the print screen's paper"), PaperText(stored)});
    return out;
  }

  // The wage file's RE and RT fields of the payer, nothing when it sends
  // no W-2.
  std::optional<QMap<QString, QString>> WageFile() {
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    if (b.wageRecords == 0) return std::nullopt;
    EXPECT_TRUE(b.status.ok()) << b.status.message().toStdString();
    QMap<QString, QString> out;
    for (const QString &line : b.text.split(QStringLiteral("\r\n"))) {
      for (const char *kind : {"RE", "RT"}) {
        if (!line.startsWith(QLatin1String(kind))) continue;
        const efile::RecordPair *pair = efile::FindPair(QStringLiteral("SSA_") + QLatin1String(kind));
        for (const W3Box &box : kW3Boxes)
          if (box.record && QLatin1String(box.record) == QLatin1String(kind))
            out.insert(QLatin1String(box.column), efile::FieldText(*pair, line, QLatin1String(box.field)));
      }
    }
    return out;
  }

  // Every box of the view the same on the screen, the papers and the file.
  void ExpectAgree(View view, bool fileSends) {
    const QMap<QString, QString> screen = Screen(view);
    const auto papers = Papers(view);
    const auto file = WageFile();
    EXPECT_EQ(file.has_value(), fileSends);
    for (const W3Box &b : kW3Boxes) {
      const QString column = QLatin1String(b.column);
      // A method's view shows the state figures of every method while no
      // state is chosen; its paper and file count the method's.
      if (view == View::Paper && column == QLatin1String("STATEWAGE")) continue;
      const QString shown = Normal(screen.value(column), b.read);
      for (const auto &[name, paper] : papers)
        EXPECT_EQ(b.read == Read::Leading ? Normal(paper.value(column), b.read).left(shown.size())
                                          : Normal(paper.value(column), b.read),
                  shown)
            << column.toStdString() << ": the screen shows \"" << screen.value(column).toStdString() << "\", "
            << name.toStdString() << " prints \"" << paper.value(column).toStdString() << '"';
      if (file && b.record) {
        EXPECT_EQ(Normal(file->value(column), b.read), shown)
            << column.toStdString() << ": the screen shows \"" << screen.value(column).toStdString()
            << "\", the wage file's " << b.field << " holds \"" << file->value(column).toStdString() << '"';
      }
    }
  }

  // Types into the W-3's boxes of the view and saves.
  void TypeAndSave(View view, const QList<std::pair<const char *, QString>> &boxes) {
    frmW3 *w = OpenW3(view);
    for (const auto &[name, text] : boxes) {
      Find(w, name)->selectAll();
      Find(w, name)->clear();
      Type(w, name, text);
    }
    Leave(w);
    EXPECT_TRUE(w->UpdateW3());
    CloseW3(w);
  }

  // What the W-2 screen's Update does after it stored a W-2.
  static void W2Saved() {
    modW3::W2ScreenPaperW3(1);
    work::records().returnsWritten(1, QStringLiteral("W2"));
  }

  static std::function<void(const QString &)> Writer() {
    return [](const QString &text) { Exec(text); };
  }

  QTemporaryDir dir_;
};

// A change a user makes, and the view of the W-3 its outputs are read in.
struct Change {
  const char *what;
  std::function<void(OutputsAgree &)> make;
  View view;
  bool fileSends;
  QMap<QString, QString> shown;  // boxes the screen then shows, by column
};

class W3OutputsAgree : public OutputsAgree {
 public:
  void Run(const std::vector<Change> &changes) {
    for (const Change &c : changes) {
      SCOPED_TRACE(c.what);
      c.make(*this);
      const QMap<QString, QString> screen = Screen(c.view);
      for (auto it = c.shown.begin(); it != c.shown.end(); ++it)
        EXPECT_EQ(screen.value(it.key()), it.value()) << it.key().toStdString();
      ExpectAgree(c.view, c.fileSends);
    }
  }
};

TEST_F(W3OutputsAgree, EveryBoxAfterEachChange) {
  ASSERT_TRUE(dir_.isValid());
  Run({
      {"three W-2s of third-party sick pay imported",
       [](OutputsAgree &) {
         AddSickPayW2(1, "30199.10", "3019.91");
         AddSickPayW2(2, "30601.30", "3060.13");
         AddSickPayW2(3, "31012.40", "3101.24");
         ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1));
       },
       View::All, true, {{"SICKPAYTX", "9,181.28"}}},
      {"a W-2's sick pay mark cleared and the W-2 saved",
       [](OutputsAgree &) {
         Exec("UPDATE W2 SET SICKPAY = '' WHERE COMPFEDID = 1 AND PERSID = 3");
         W2Saved();
       },
       View::All, true, {{"SICKPAYTX", "6,080.04"}}},
      {"boxes a, h, 13 and 14 typed on the W-3 and saved",
       [](OutputsAgree &t) {
         t.TypeAndSave(View::All, {{"txtControl", "CTRL-77"}, {"txtH", "98-7654320"}, {"txt13", "8.00"},
                                   {"txt14", "150"}});
       },
       View::All, true, {{"CTRL_NO", "CTRL-77"}, {"OTHER_EIN", "98-7654320"}, {"BOX13", "8.00"}, {"SICKPAYTX", "150.00"}}},
      {"a W-2 of sick pay added",
       [](OutputsAgree &) {
         AddSickPayW2(3, "1000", "100");
         W2Saved();
       },
       View::All, true, {{"SICKPAYTX", "150.00"}, {"TOT_FORMS", "4"}}},
      {"the State ID typed on the W-3 and saved",
       [](OutputsAgree &t) { t.TypeAndSave(View::All, {{"txtStateID", "TX-778899"}}); }, View::All, true,
       {{"STATE_LN1", "TX-778899"}}},
      {"the payer's fax and contact changed",
       [](OutputsAgree &) {
         ASSERT_TRUE(payers::SavePayerFacts(1,
                                            {QStringLiteral("Bea Ruiz"), QStringLiteral("(555) 123-4567"),
                                             QStringLiteral("(555) 111-2222"), QStringLiteral("pat@example.com"), {}, {}},
                                            QStringLiteral("The W-3"))
                         .written());
       },
       View::All, true, {{"CONTACT_NAME", "Bea Ruiz"}, {"FAX", "(555) 111-2222"}}},
      {"the payer's name, address, location code, kind and telephone changed on the payer screen",
       [](OutputsAgree &) {
         payers::PayerRecord rec = SamplePayer(1);
         rec.Name = QStringLiteral("Payer One Inc");
         rec.Address1 = QStringLiteral("9 Oak Ave");
         rec.OfficeCode = QStringLiteral("0007");
         rec.Kind = QStringLiteral("Federal govt.");
         rec.Telephone = QStringLiteral("(555) 999-0000");
         rec.ContactName = QStringLiteral("Bea Ruiz");
         {
           const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
           ASSERT_TRUE(payers::UpdatePayer(rec, QStringLiteral("Payer 1")).ok());
         }
       },
       View::All, true,
       {{"E_NAME", "Payer One Inc"}, {"ESTAB_NUM", "0007"}, {"PHONE", "(555) 999-0000"}, {"FederalGovt", "X"}}},
      {"the paper row holding another contact and street, as in a file an earlier version wrote",
       [](OutputsAgree &) {
         Exec("UPDATE W3 SET CONTACT_NAME = 'Old Contact', PHONE = '(555) 000-1111', FAX = '', EMAIL = 'old@example.com', "
              "E_ADDRLN1 = '1 Old Rd', ESTAB_NUM = 'OLD1' WHERE COMPFEDID = 1 AND FILING = 'P'");
       },
       View::All, true, {{"CONTACT_NAME", "Bea Ruiz"}, {"E_ADDRLN1", "9 Oak Ave"}}},
      {"the same, its paper view", [](OutputsAgree &) {}, View::Paper, true,
       {{"CONTACT_NAME", "Bea Ruiz"}, {"E_ADDRLN1", "9 Oak Ave"}}},
      {"the W-2s e-filed and marked",
       [](OutputsAgree &) {
         const auto b = efiletexts::BuildEfw2({{1}, {}});
         ASSERT_EQ(b.wageRecords, 4);
         ASSERT_TRUE(efileservice::MarkReturnsEfiled(QStringLiteral("W2"), b.returns, {1}));
         ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
       },
       View::All, false, {{"CTRL_NO", "CTRL-77"}, {"SICKPAYTX", "150.00"}, {"STATE_LN1", "TX-778899"}}},
      {"three more W-2s imported, for a second wage file",
       [](OutputsAgree &) {
         AddSickPayW2(1, "20039.40", "2003.94");
         AddSickPayW2(2, "20341.20", "2034.12");
         AddSickPayW2(3, "20651.70", "2065.17");
         ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1));
       },
       View::Paper, true, {{"SICKPAYTX", "6,103.23"}}},
  });
}

// The screen shows what the user typed after each change, as it was filed.
TEST_F(W3OutputsAgree, WhatWasTypedStaysThroughTheUploadAndAReimport) {
  AddSickPayW2(1, "30199.10", "3019.91");
  AddSickPayW2(2, "30601.30", "3060.13");
  ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1));
  TypeAndSave(View::All, {{"txtControl", "CTRL-77"}, {"txt14", "150"}, {"txtStateID", "TX-778899"}});
  const auto shown = [this] {
    const auto s = Screen(View::All);
    return QStringList{s.value("CTRL_NO"), s.value("SICKPAYTX"), s.value("STATE_LN1")};
  };
  const QStringList typed{"CTRL-77", "150.00", "TX-778899"};
  EXPECT_EQ(shown(), typed);
  AddSickPayW2(3, "1000", "100");
  W2Saved();
  EXPECT_EQ(shown(), typed) << "a W-2 saved";
  ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1));
  EXPECT_EQ(shown(), typed) << "an import's rebuild";
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(efileservice::MarkReturnsEfiled(QStringLiteral("W2"), b.returns, {1}));
  ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
  EXPECT_EQ(Rows("SELECT FILING, CTRL_NO, SICKPAYTX, STATE_LN1 FROM W3 WHERE COMPFEDID = 1"),
            QStringList{"E|CTRL-77|150.00|TX-778899"})
      << "the upload's rebuild carries them to the e-file row";
  EXPECT_EQ(shown(), typed) << "the upload";
  ASSERT_TRUE(efileservice::ResetEfiledForms(QStringLiteral("W2"), 1));
  ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
  EXPECT_EQ(Rows("SELECT FILING, CTRL_NO, SICKPAYTX, STATE_LN1 FROM W3 WHERE COMPFEDID = 1"),
            QStringList{"P|CTRL-77|150.00|TX-778899"})
      << "a reset of the marks carries them back";
}

// The W-3c: every box its screen shows that its paper has a place for is
// the text the paper prints there (the W-3c has no e-file record here).
class W3cOutputsAgree : public OutputsAgree {
 public:
  static void AddW2c(int persId, const char *id, const char *wages, const char *corrected, const char *state) {
    testrows::AddReturn("W2C", 1, persId, id,
                        {{"E_FEDIDNO", "12-3456781"}, {"YR_CORR", "2013"}, {"EE_SSN", "x"}, {"WAGES", wages},
                         {"CORR_WAGE", corrected}, {"STATE1", state}, {"STWG1", wages}, {"CORR_STWG1", corrected}});
  }
  static void Built() {
    DBBatch batch;
    ASSERT_TRUE(totals::BuildW3C(batch, 1, "2013"));
    ASSERT_TRUE(batch.Commit());
    work::records().returnsWritten(1, QStringLiteral("W2C"));
  }
  frmW3C *OpenW3c() {
    auto *w = new frmW3C(host_);
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    host_.Choose(1, "Payer 1");
    w->ClearW3C();
    w->SetNameW3C(host_.work.payerText());
    w->YearListW3C();
    Choose(Find<QComboBox>(w, "cboYear"), "2013");
    return w;
  }
  void TypeAndSaveW3c(const QList<std::pair<const char *, QString>> &boxes) {
    frmW3C *w = OpenW3c();
    for (const auto &[name, text] : boxes) {
      Find(w, name)->clear();
      Type(w, name, text);
    }
    Leave(w);
    EXPECT_TRUE(w->UpdateW3C());
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Every placed box of the W-3c, as the screen shows it and as the paper
  // prints it inside its place.
  void ExpectAgree() {
    const formtable::Entry &e = *formtable::Find(QStringLiteral("W3C"));
    frmW3C *w = OpenW3c();
    QMap<QString, QString> screen;
    for (const formtable::Box &b : e.boxes)
      if (auto *edit = w->findChild<QLineEdit *>(b.name); edit && !b.place.box.isNull()) screen.insert(b.column, edit->text());
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString pdf = dir_.filePath(QStringLiteral("w3c.pdf"));
    const auto failure = print::WriteFormPdf({QStringLiteral("W3C"), QString(), false, {1}, pdf, true});
    ASSERT_FALSE(failure) << failure->toStdString();
    const PdfWords words(pdf);
    ASSERT_FALSE(screen.isEmpty());
    // Boxes that share a place print one after another in it, line by line.
    std::map<std::tuple<int, int, int, int>, std::vector<const formtable::Box *>> places;
    for (const formtable::Box &b : e.boxes) {
      if (!screen.contains(b.column)) continue;
      const formtable::Rect r = b.place.on({});
      places[{r.x, r.y, r.w, r.h}].push_back(&b);
    }
    for (auto &[at, boxes] : places) {
      std::stable_sort(boxes.begin(), boxes.end(), [](const formtable::Box *x, const formtable::Box *y) {
        return std::pair(x->place.line, x->place.part) < std::pair(y->place.line, y->place.part);
      });
      const auto [x, y, width, height] = at;
      QStringList inside;
      for (const auto &[word, box] : words.all())
        if (box.page == 1 && box.xMin * 20 >= x - 10 && box.xMax * 20 <= x + width + 10 && box.yMin * 20 >= y - 10 &&
            box.yMax * 20 <= y + height + 10)
          inside << word;
      const Read read = boxes.size() == 1 && boxes.front()->kind == formtable::Kind::Amount ? Read::Amount : Read::Text;
      // An empty corrected amount prints "-0-"; an empty date shows its
      // slashes.
      const auto none = [](QString t) {
        if (t == QLatin1String("-0-") || t.trimmed() == QLatin1String("//") || t.trimmed() == QLatin1String("/  /"))
          t.clear();
        return t;
      };
      QStringList shown, columns;
      for (const formtable::Box *b : boxes) {
        shown << none(screen.value(b->column));
        columns << b->column;
      }
      const QString printed = none(inside.join(QLatin1Char(' ')));
      EXPECT_EQ(Normal(printed, read), Normal(shown.join(QLatin1Char(' ')), read))
          << columns.join(QLatin1Char('+')).toStdString() << ": the screen shows \""
          << shown.join(QLatin1Char(' ')).toStdString() << "\", the paper prints \"" << printed.toStdString() << '"';
    }
  }
};

TEST_F(W3cOutputsAgree, EveryBoxAfterEachChange) {
  ASSERT_TRUE(dir_.isValid());
  Exec("UPDATE PERSON SET W2C = -1 WHERE CompanyID = 1");
  const struct {
    const char *what;
    std::function<void(W3cOutputsAgree &)> make;
  } changes[] = {
      {"two W-2cs of 2013 saved",
       [](W3cOutputsAgree &) {
         AddW2c(1, "1", "100", "150", "NJ");
         AddW2c(2, "1", "10", "20", "NY");
         Built();
       }},
      {"box g, a state line and the contact typed and saved",
       [](W3cOutputsAgree &t) {
         t.TypeAndSaveW3c({{"txtStateID", "NJ-TYPED"}, {"txtContact", "Bea Ruiz"}});
         EXPECT_EQ(Rows("SELECT E_ID_LN1, CONTACT FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"),
                   QStringList{"NJ-TYPED|Bea Ruiz"});
       }},
      {"a W-2c added", [](W3cOutputsAgree &) {
         AddW2c(3, "1", "5", "7", "NJ");
         Built();
       }},
  };
  for (const auto &c : changes) {
    SCOPED_TRACE(c.what);
    c.make(*this);
    ExpectAgree();
  }
}

// What a paper prints inside each place of a form's placed boxes that a
// screen shows, beside what the screen shows there: boxes that share a
// place print one after another in it, line by line.
struct Shown {
  QString columns, screen, paper;
  Read read;
};
std::vector<Shown> ScreenBesidePaper(const formtable::Entry &e, QWidget *screen, const QString &pdf) {
  const PdfWords words(pdf);
  std::map<std::tuple<int, int, int, int>, std::vector<const formtable::Box *>> places;
  for (const formtable::Box &b : e.boxes) {
    auto *edit = screen->findChild<QLineEdit *>(b.name);
    if (!edit || b.place.box.isNull()) continue;
    const formtable::Rect r = b.place.on({});
    places[{r.x, r.y, r.w, r.h}].push_back(&b);
  }
  std::vector<Shown> out;
  for (auto &[at, boxes] : places) {
    std::stable_sort(boxes.begin(), boxes.end(), [](const formtable::Box *x, const formtable::Box *y) {
      return std::pair(x->place.line, x->place.part) < std::pair(y->place.line, y->place.part);
    });
    const auto [x, y, width, height] = at;
    QStringList inside, shown, columns;
    for (const auto &[word, box] : words.all())
      if (box.page == 1 && box.xMin * 20 >= x - 10 && box.xMax * 20 <= x + width + 10 && box.yMin * 20 >= y - 10 &&
          box.yMax * 20 <= y + height + 10)
        inside << word;
    for (const formtable::Box *b : boxes) {
      shown << screen->findChild<QLineEdit *>(b->name)->text();
      columns << b->column;
    }
    out.push_back({columns.join(QLatin1Char('+')), shown.join(QLatin1Char(' ')), inside.join(QLatin1Char(' ')),
                   boxes.size() == 1 && boxes.front()->kind == formtable::Kind::Amount ? Read::Amount : Read::Text});
  }
  return out;
}

// Each type of the 1096: its screen, its paper and its information
// return's payer (A) and end of payer (C) records.
class Form1096OutputsAgree : public OutputsAgree, public ::testing::WithParamInterface<QString> {
 public:
  const MOD1096::Type1096 &TypeOf() const { return *MOD1096::FindType(GetParam()); }
  frm1096 *Open1096() {
    host_.Choose(1, "Payer 1");
    auto *w = new frm1096(host_);
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QApplication::setActiveWindow(area_.get());
    QTest::mouseClick(Find(w, formtable::Find(TypeOf().code)->box1096Name.toLatin1().constData()), Qt::LeftButton);
    return w;
  }
  // The papers of the 1096: the tool's, and the print screen's of the
  // recipients picked (every return of the type), which the print screen
  // builds from the returns themselves.
  std::vector<std::pair<QString, QString>> Papers() {
    std::vector<std::pair<QString, QString>> out;
    const QString tool = dir_.filePath(QStringLiteral("1096.pdf"));
    const auto failure = print::WriteFormPdf({QStringLiteral("1096"), QString(), false, {1}, tool, true});
    EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
    out.push_back({QStringLiteral("the tool's paper"), tool});
    std::vector<print::ReturnKey> keys;
    for (const QString &row : Rows(QStringLiteral("SELECT PERSID, ID_CLIENT FROM %1 WHERE COMPFEDID = 1")
                                       .arg(sql::quoteIdentifier(TypeOf().table))))
      keys.push_back({row.section(QLatin1Char('|'), 0, 0).toLongLong(), row.section(QLatin1Char('|'), 1)});
    const QString picked = dir_.filePath(QStringLiteral("picked.pdf"));
    EXPECT_TRUE(print::ClearPrintSet() &&
                print::GatherReturns(TypeOf().code, 1, keys, print::SetKind::ByMethod, print::Filing::All) &&
                print::BuildPrintSet1096(TypeOf().code, 1, false));
    const auto written = richconst::SaveTaxFormsPdf(QStringLiteral("rpt1096pre.rpt"), {}, picked);
    EXPECT_FALSE(written) << written.value_or(QString()).toStdString();
    EXPECT_TRUE(print::ClearPrintSet());
    out.push_back({QStringLiteral("the paper of the recipients picked"), picked});
    return out;
  }
  void ExpectAgree() {
    const auto papers = Papers();
    frm1096 *w = Open1096();
    QMap<QString, QString> screen;
    for (const formtable::Box &b : formtable::Find(QStringLiteral("1096"))->boxes)
      if (auto *edit = w->findChild<QLineEdit *>(b.name)) screen.insert(b.column, edit->text());
    for (const auto &[name, pdf] : papers) {
      const auto shown = ScreenBesidePaper(*formtable::Find(QStringLiteral("1096")), w, pdf);
      ASSERT_FALSE(shown.empty());
      for (const Shown &s : shown) {
        // That paper prints the payer's names and city line as his returns
        // hold them, which the returns added here by hand do not.
        if (&pdf == &papers.back().second && (s.columns.startsWith(QLatin1String("P_NAME")) || s.columns == QLatin1String("P_CSZ")))
          continue;
        EXPECT_EQ(Normal(s.paper, s.read), Normal(s.screen, s.read))
            << s.columns.toStdString() << ": the screen shows \"" << s.screen.toStdString() << "\", " << name.toStdString()
            << " prints \"" << s.paper.toStdString() << '"';
      }
    }
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(screen.value(QStringLiteral("totCount")), QString()) << "the type's returns are counted";

    if (!irs::FindFireForm(TypeOf().code)) return;  // a type the IRS takes on paper only
    const auto b = efiletexts::BuildFire({TypeOf().code, {1}, {}});
    ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
    ASSERT_GT(b.payees, 0);
    const struct {
      const char *record, *field, *column;
      Read read;
    } fields[] = {{"A", "Payer_TIN", "FEDERALID", Read::Digits},
                  {"A", "Payer_Name1", "P_NAME", Read::Text},
                  {"A", "Payer_Phone", "P_PHONE", Read::Digits},
                  {"C", "Payee_Count", "totCount", Read::Digits}};
    for (const QString &line : b.text.split(QStringLiteral("\r\n")))
      for (const auto &f : fields) {
        if (!line.startsWith(QLatin1String(f.record))) continue;
        const efile::RecordPair *pair = efile::FindPair(QStringLiteral("IRS_") + QLatin1String(f.record));
        const QString held = efile::FieldText(*pair, line, QLatin1String(f.field));
        QString value = screen.value(QLatin1String(f.column));
        if (f.read == Read::Digits) value = QString::number(Normal(value, Read::Digits).toLongLong());
        EXPECT_EQ(f.read == Read::Digits ? QString::number(Normal(held, Read::Digits).toLongLong()) : Normal(held, f.read),
                  f.read == Read::Digits ? value : Normal(value, f.read))
            << f.field << " holds \"" << held.toStdString() << "\", the screen shows \""
            << screen.value(QLatin1String(f.column)).toStdString() << '"';
      }
  }
};

TEST_P(Form1096OutputsAgree, EveryBoxAfterEachChange) {
  ASSERT_TRUE(dir_.isValid());
  const MOD1096::Type1096 &t = TypeOf();
  Exec(QStringLiteral("UPDATE PERSON SET %1 = -1 WHERE CompanyID = 1").arg(sql::quoteIdentifier(t.code)));
  Exec("UPDATE PERSON SET ADDRESS1 = '1 Elm St', CITY = 'Springfield', STATE = 'IL', ZIP = '62701' WHERE CompanyID = 1");
  const auto add = [&](int persId, const char *amount) {
    QMap<QString, QVariant> columns;
    if (!t.total.isEmpty()) columns.insert(t.total.first(), amount);
    if (!t.fedTax.isEmpty()) columns.insert(t.fedTax.first(), "10.00");
    testrows::AddReturnFor(t.table, 1, persId, QStringLiteral("1"),
                           {QStringLiteral("123-45-678%1").arg(persId), QStringLiteral("Ann"), QStringLiteral("Lee"),
                            QStringLiteral("1 Elm St")},
                           columns);
    ASSERT_NE(MOD1096::Build1096(1, t.code), MOD1096::Stored::Failed);
    work::records().returnsWritten(1, t.code);
  };
  const struct {
    const char *what;
    std::function<void()> make;
  } changes[] = {
      {"a return saved", [&] { add(1, "100.25"); }},
      {"another return saved", [&] { add(2, "50.50"); }},
      {"the contact and telephone typed on the 1096 and saved",
       [&] {
         frm1096 *w = Open1096();
         for (const auto &[name, text] :
              {std::pair{"txtContact", QStringLiteral("Bea Ruiz")}, {"txtPhone", QStringLiteral("5551112222")}}) {
           Find(w, name)->clear();
           Type(w, name, text);
         }
         Leave(w);
         EXPECT_TRUE(w->Update1096());
         Close(w);
         QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
      {"the stored rows holding another contact, as in a file an earlier version wrote",
       [&] {
         Exec("UPDATE [1096] SET P_CONTACT = 'Old Contact', P_PHONE = '(555) 000-1111', P_FAX = '(555) 000-2222', "
              "P_EMAIL = 'old@example.com' WHERE COMPFEDID = 1");
       }},
      // Last: the returns call for a 1096 that is not stored, which the
      // screen and the paper show alike, storing none.
      {"the 1096 rows gone, as in a file an earlier version wrote", [&] { Exec("DELETE FROM [1096]"); }},
  };
  for (const auto &c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    ExpectAgree();
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096]"), 0) << "showing and printing the 1096 store no row";
}

INSTANTIATE_TEST_SUITE_P(EveryType, Form1096OutputsAgree, ::testing::ValuesIn([] {
                           std::vector<QString> codes;
                           for (const MOD1096::Type1096 &t : MOD1096::Types()) codes.push_back(t.code);
                           return codes;
                         }()),
                         [](const ::testing::TestParamInfo<QString> &i) { return i.param.toStdString(); });

// What the user typed on a transmittal outlives every road that rebuilds
// it: after each, the stored row holds it and the screen shows it (with,
// for the W-3, the paper and the wage file agreeing). Each road ends where
// the transmittal's returns call for a row again.
struct Road {
  const char *what;
  std::function<void()> make;
};

// The roads, over the return table and code of a transmittal and what its
// return screen's save rebuilds after a write.
// `Exec` writes as the tests set up their rows.
std::vector<Road> RoadsOver(const std::function<void(const QString &)> &Exec, const QString &code, const QString &table,
                            std::function<void()> rebuilt, const QString &year = {}, bool efiled = true) {
  const QString t = sql::quoteIdentifier(table);
  const auto import = [code, year](bool append, const QString &tin) {
    const imports::ImportType *type = imports::FindImportType(code);
    ASSERT_TRUE(type && type->module());
    const QList<QStringList> rows{RowWithMarks(*type->module(), tin, QString())};
    const imports::ImportRequest request{type, *imports::LoadImportPayer(1), append, year};
    const auto out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  };
  std::vector<Road> roads = {
      {"the last return voided, then its Undelete",
       [=] {
         Exec(QStringLiteral("UPDATE %1 SET VOID = 'X' WHERE COMPFEDID = 1").arg(t));
         rebuilt();
         Exec(QStringLiteral("UPDATE %1 SET VOID = '' WHERE COMPFEDID = 1").arg(t));
         rebuilt();
       }},
      {"the last return deleted, then entered again",
       [=] {
         Exec(QStringLiteral("CREATE TEMP TABLE Kept AS SELECT * FROM %1 WHERE COMPFEDID = 1").arg(t));
         Exec(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = 1").arg(t));
         rebuilt();
         Exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.Kept").arg(t));
         Exec(QStringLiteral("DROP TABLE temp.Kept"));
         rebuilt();
       }},
      {"an import that adds a return", [=] { import(true, QStringLiteral("234-56-7811")); }},
      {"an import that overwrites the returns", [=] { import(false, QStringLiteral("234-56-7812")); }},
  };
  if (efiled)
    roads.push_back({"the returns uploaded, then the marks reset", [=] {
                       Exec(QStringLiteral("UPDATE %1 SET EFILE = 'Y' WHERE COMPFEDID = 1").arg(t));
                       ASSERT_TRUE(efileservice::RebuildTransmittals(1, code));
                       ASSERT_TRUE(efileservice::ResetEfiledForms(code, 1));
                       ASSERT_TRUE(efileservice::RebuildTransmittals(1, code));
                     }});
  return roads;
}

TEST_F(W3OutputsAgree, WhatWasTypedOutlivesEveryRoad) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "30199.10", "3019.91");
  W2Saved();
  TypeAndSave(View::Paper, {{"txtControl", "CTRL-77"}, {"txtH", "98-7654320"}, {"txt13", "8.00"},
                            {"txt14", "33"}, {"txtStateID", "TX-778899"}});
  const QString typed = QStringLiteral("CTRL-77|98-7654320|8.00|33.00|TX-778899");
  const QString row = QStringLiteral("SELECT CTRL_NO, OTHER_EIN, BOX13, SICKPAYTX, STATE_LN1 FROM W3 WHERE COMPFEDID = 1 "
                                     "AND FILING = 'P'");
  ASSERT_EQ(Rows(row), QStringList{typed});
  for (const Road &r : RoadsOver(Writer(), QStringLiteral("W2"), QStringLiteral("W2"), [] { W2Saved(); })) {
    SCOPED_TRACE(r.what);
    r.make();
    EXPECT_EQ(Rows(row), QStringList{typed});
    const auto shown = Screen(View::Paper);
    EXPECT_EQ((QStringList{shown.value("CTRL_NO"), shown.value("OTHER_EIN"), shown.value("BOX13"), shown.value("SICKPAYTX"),
                           shown.value("STATE_LN1")}.join(u'|')),
              typed);
    ExpectAgree(View::Paper, true);
  }
}

// The boxes of a W-3 whose W-2s went (held for the next row) are the user's
// until he deletes those W-2s himself: the payer's switch to an SSN,
// answered Yes, deletes his W-2s and W-3 rows and lets what was held go
// with them, so the W-3 of his next W-2 under his EIN again holds only what
// its W-2s give, on the screen, the paper and the wage file alike.
TEST_F(W3OutputsAgree, TheSsnSwitchsDeletionLetsTheHeldBoxesGo) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "30199.10", "3019.91");
  W2Saved();
  TypeAndSave(View::Paper, {{"txtControl", "CTRL-77"}, {"txtH", "98-7654320"}, {"txt13", "8.00"},
                            {"txt14", "33"}, {"txtStateID", "TX-778899"}});
  Exec("UPDATE W2 SET VOID = 'X' WHERE COMPFEDID = 1");
  W2Saved();
  ASSERT_EQ(Count("SELECT COUNT(*) FROM W3 WHERE COMPFEDID = 1"), 0);
  ASSERT_EQ(Rows("SELECT VAL FROM TypedHeld WHERE COMPFEDID = 1 AND COL = 'CTRL_NO'"), QStringList{"CTRL-77"})
      << "the void holds the typed boxes";

  const auto switchTo = [](const QString &tin, bool ein) {
    payers::PayerLoad payer = payers::LoadPayer(1);
    payer.record.SetTin(tin, ein);
    payer.record.Fax.reset();  // as the payer screen reads it
    QString asked;
    const auto saved = payers::SavePayer(payer.record, payer.record.Name, [&asked](const QString &question) {
      asked = question;
      return true;
    });
    EXPECT_EQ(saved.status, payers::PayerSaved::Status::Kept) << saved.words.toStdString();
    return asked;
  };
  EXPECT_TRUE(switchTo(QStringLiteral("123-45-6789"), false).contains(QStringLiteral("1 W-2")));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TypedHeld WHERE COMPFEDID = 1"), 0) << "deleted by the user, nothing is held";
  EXPECT_TRUE(switchTo(QStringLiteral("12-3456781"), true).isEmpty());

  Exec("UPDATE PERSON SET W2 = -1 WHERE CompanyID = 1 AND PersID = 2");  // as the W-2's save marks him
  AddSickPayW2(2, "1000.00", "100.00");
  W2Saved();
  EXPECT_EQ(Rows("SELECT IFNULL(CTRL_NO, '') || '|' || IFNULL(OTHER_EIN, '') || '|' || IFNULL(BOX13, '') || '|' || "
                 "SICKPAYTX || '|' || STATE_LN1 FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"),
            QStringList{"|||100.00|IL-1"});
  ExpectAgree(View::Paper, true);
}

// Box 14 typed on the view of both methods goes to the row of the W-2s not
// yet e-filed, as what is left of it beside the e-filed row, whose file
// carried its own; typed on the paper row and then partly uploaded, it no
// longer stands for that row's W-2s, and the screen says so beside it.
TEST_F(W3OutputsAgree, BoxFourteenTypedIsWrittenOnlyToTheRowOfItsW2s) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "30199.10", "3019.91");
  AddSickPayW2(2, "30601.30", "3060.13");
  W2Saved();
  Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 1");
  ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
  const QString rows = QStringLiteral("SELECT FILING, SICKPAYTX, TYPED FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING");
  ASSERT_EQ(Rows(rows), (QStringList{"E|3019.91|", "P|3060.13|"}));
  {
    // Below what the e-filed row carried, the paper row would take less than
    // nothing: the save refuses it, naming that row's box 14, and keeps both.
    frmW3 *w = OpenW3(View::All);
    Find(w, "txt14")->selectAll();
    Find(w, "txt14")->clear();
    Type(w, "txt14", "1000");
    Leave(w);
    const size_t asked = prompts_->seen().size();
    EXPECT_FALSE(w->UpdateW3());
    ASSERT_EQ(prompts_->seen().size(), asked + 1);
    EXPECT_EQ(prompts_->seen().back().text, frmW3::kSickPayBelowEfiled.arg("3,019.91"));
    CloseW3(w);
    EXPECT_EQ(Rows(rows), (QStringList{"E|3019.91|", "P|3060.13|"}));
  }
  TypeAndSave(View::All, {{"txt14", "7000"}});
  EXPECT_EQ(Rows(rows), (QStringList{"E|3019.91|", "P|3980.09|SICKPAYTX"})) << "the e-filed row keeps what its file carried";
  EXPECT_EQ(Screen(View::All).value("SICKPAYTX"), "7,000.00");
  // Every paper of both methods prints the one figure: the print screen's
  // and the tool's, which is the W-3 of the payer's W-2s chosen.
  for (const auto &[name, paper] : Papers(View::All))
    EXPECT_EQ(Normal(paper.value("SICKPAYTX"), Read::Amount), "700000") << name.toStdString();
  // The paper row, its paper and the next wage file, which sends its W-2s.
  ExpectAgree(View::Paper, true);

  // Box 14 typed on the paper row, then one of its two W-2s uploaded.
  AddSickPayW2(3, "1000", "100");
  W2Saved();
  TypeAndSave(View::Paper, {{"txt14", "500"}});
  ASSERT_EQ(Rows("SELECT SICKPAYTX, TOT_FORMS FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), QStringList{"500.00|2"});
  Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 3");
  ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
  EXPECT_EQ(Rows("SELECT SICKPAYTX, TYPED FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"),
            QStringList{"500.00|SICKPAYTX SICKPAYMOVED"});
  frmW3 *w = OpenW3(View::Paper);
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbl14Note"))->text(), frmW3::kSickPayMoved.arg("3,060.13"));
  CloseW3(w);
  {
    // Every W-2 reset brings the moved ones back under the typed box: it is
    // typed over all of them, with no word of a move.
    Exec("UPDATE W2 SET EFILE = 'N' WHERE COMPFEDID = 1");
    ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
    EXPECT_EQ(Rows("SELECT FILING || '|' || SICKPAYTX || '|' || TYPED FROM W3 WHERE COMPFEDID = 1"),
              QStringList{"P|500.00|SICKPAYTX"});
    frmW3 *all = OpenW3(View::Paper);
    EXPECT_EQ(all->findChild<QLabel *>(QStringLiteral("lbl14Note"))->text(), frmW3::kSickPayTyped.arg("6,180.04"));
    CloseW3(all);
    Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID IN (1, 3)");
    ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
  }
  TypeAndSave(View::Paper, {{"txt14", "500"}});
  EXPECT_EQ(Rows("SELECT TYPED FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), QStringList{"SICKPAYTX"})
      << "saved again, it is the user's for the W-2s the row now counts";
}

// A payer of third-party sick pay alone, as the W-3 saves his kind, files:
// a regular payer's employment code with the sick pay indicator set.
TEST_F(W3OutputsAgree, APayerOfThirdPartySickPayAloneFiles) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "2000", "200");
  W2Saved();
  TypeAndSave(View::All, {{"txt941", ""}, {"txtSickPayCheck", "x"}});
  ASSERT_EQ(Rows("SELECT Type FROM COMPANY WHERE CompanyID = 1"), QStringList{"Third-party sick pay"});
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  const QString re = b.text.split(QStringLiteral("\r\n")).value(1);
  ASSERT_TRUE(re.startsWith(QLatin1String("RE")));
  EXPECT_EQ(re.mid(218, 3).toStdString(), "R 1") << "employment code, tax code, third-party indicator";
}

// Box 14 typed over both methods below what the e-filed W-2s carry is
// refused in the same words whether or not the file holds the W-3's rows
// yet (a payer whose W-2s were e-filed before his first W-3 save), and
// nothing is kept; at or above it the paper row takes what is left.
TEST_F(W3OutputsAgree, BoxFourteenBelowWhatTheEfiledW2sCarryIsRefusedAtEverySave) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "2000", "200");
  AddSickPayW2(2, "1000", "10");
  Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 1");
  const QString rows = QStringLiteral("SELECT FILING, SICKPAYTX, TYPED FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING");
  ASSERT_EQ(Rows(rows), QStringList{}) << "no W-3 row yet";
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "rows stored" : "no rows yet");
    if (stored) {
      ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
    }
    const QStringList before = Rows(rows);
    frmW3 *w = OpenW3(View::All);
    Find(w, "txt14")->selectAll();
    Find(w, "txt14")->clear();
    Type(w, "txt14", "150");
    Leave(w);
    const size_t asked = prompts_->seen().size();
    EXPECT_FALSE(w->UpdateW3());
    ASSERT_EQ(prompts_->seen().size(), asked + 1);
    EXPECT_EQ(prompts_->seen().back().text, frmW3::kSickPayBelowEfiled.arg("200.00"));
    CloseW3(w);
    EXPECT_EQ(Rows(rows), before) << "nothing kept";
  }
  TypeAndSave(View::All, {{"txt14", "250"}});
  EXPECT_EQ(Rows(rows), (QStringList{"E|200.00|", "P|50.00|SICKPAYTX"}));
}

// The view of both methods shows what the user typed as the rows hold it,
// the paper row's where the e-file row made for an upload holds none, and
// its save writes only the boxes the user changed there; box c of each view
// counts its own rows' W-2s.
TEST_F(W3OutputsAgree, TheViewOfBothMethodsKeepsWhatOnlyOneRowHolds) {
  ASSERT_TRUE(dir_.isValid());
  for (int persId : {1, 2, 3}) AddSickPayW2(persId, "1000", "10");
  W2Saved();
  TypeAndSave(View::Paper, {{"txtControl", "CTRL-77"}, {"txtH", "98-7654320"}, {"txt13", "8.00"},
                            {"txtStateID", "TX-778899"}});
  Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 1");
  ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
  const QString rows = QStringLiteral("SELECT FILING, TOT_FORMS, CTRL_NO, OTHER_EIN, BOX13, STATE_LN1, TYPED FROM W3 "
                                      "WHERE COMPFEDID = 1 ORDER BY FILING");
  const QStringList uploaded{"E|1||||IL-1|", "P|2|CTRL-77|98-7654320|8.00|TX-778899|STATE_LN1"};
  ASSERT_EQ(Rows(rows), uploaded);
  const auto shown = [this](View view) {
    const auto s = Screen(view);
    return QStringList{s.value("TOT_FORMS"), s.value("CTRL_NO"), s.value("OTHER_EIN"), s.value("BOX13"),
                       s.value("STATE_LN1")};
  };
  EXPECT_EQ(shown(View::All), (QStringList{"3", "CTRL-77", "98-7654320", "8.00", "TX-778899"}));
  EXPECT_EQ(shown(View::Paper).first(), "2") << "the paper row's own W-2s";
  // Saved as shown: every row keeps what it held.
  TypeAndSave(View::All, {});
  EXPECT_EQ(Rows(rows), uploaded);
  ExpectAgree(View::Paper, true);
  // A box changed on the view of both is written to both.
  TypeAndSave(View::All, {{"txtControl", "CTRL-88"}});
  EXPECT_EQ(Rows(rows), (QStringList{"E|1|CTRL-88|||IL-1|", "P|2|CTRL-88|98-7654320|8.00|TX-778899|STATE_LN1"}));
}

// A recipient deleted takes his returns out of every transmittal of his
// payer: the W-3, the W-3c and the 1096 rows count the returns left, and
// where none is left the rows go, their typed boxes held for the next.
TEST_F(W3OutputsAgree, ARecipientDeletedTakesHisReturnsOutOfEveryTransmittal) {
  ASSERT_TRUE(dir_.isValid());
  totals::FollowEveryType();  // as the program installs it
  Exec("UPDATE PERSON SET W2C = -1, [1099MISC] = -1 WHERE CompanyID = 1");
  for (int persId : {1, 2}) {
    AddSickPayW2(persId, persId == 1 ? "1000.00" : "2000.00", "10.00");
    testrows::AddReturn("W2C", 1, persId, "1",
                        {{"E_FEDIDNO", "12-3456781"}, {"YR_CORR", "2013"}, {"EE_SSN", "x"}, {"WAGES", "100"},
                         {"CORR_WAGE", "150"}});
    testrows::AddReturnFor(QStringLiteral("1099MISC"), 1, persId, QStringLiteral("1"),
                           {QStringLiteral("123-45-678%1").arg(persId), QStringLiteral("Ann"), QStringLiteral("Lee"),
                            QStringLiteral("1 Elm St")},
                           {{"RENTS", "100.00"}});
  }
  W2Saved();
  {
    DBBatch batch;
    ASSERT_TRUE(totals::BuildW3C(batch, 1, "2013"));
    ASSERT_TRUE(batch.Commit());
  }
  ASSERT_NE(MOD1096::Build1096(1, QStringLiteral("1099MISC")), MOD1096::Stored::Failed);
  TypeAndSave(View::Paper, {{"txtControl", "CTRL-77"}});
  const auto rows = [] {
    return Rows("SELECT 'W3 ' || TOT_FORMS || ' ' || WAGES || ' ' || CTRL_NO FROM W3 WHERE COMPFEDID = 1") +
           Rows("SELECT 'W3C ' || FORMCOUNT FROM W3C WHERE COMPFEDID = 1") +
           Rows("SELECT '1096 ' || totCount FROM [1096] WHERE COMPFEDID = 1");
  };
  ASSERT_EQ(rows(), (QStringList{"W3 2 3000.00 CTRL-77", "W3C 2", "1096 2"}));
  ASSERT_TRUE(payees::DeletePayee(1, 2).ok());
  EXPECT_EQ(rows(), (QStringList{"W3 1 1000.00 CTRL-77", "W3C 1", "1096 1"}));
  ASSERT_TRUE(payees::DeletePayee(1, 1).ok());
  EXPECT_EQ(rows(), QStringList{}) << "no return is left for a transmittal";
  EXPECT_EQ(Rows("SELECT COL || ' ' || VAL FROM TypedHeld WHERE TBL = 'W3' AND COMPFEDID = 1"), QStringList{"CTRL_NO CTRL-77"});
}

// A recipient saved with a new address (his copies in his returns of every
// type rewritten) changes nothing a transmittal counts: none is read, none
// built again, however many returns his payer's transmittals count.
TEST_F(W3OutputsAgree, ARecipientsNewAddressBuildsNoTransmittalAgain) {
  ASSERT_TRUE(dir_.isValid());
  totals::FollowEveryType();  // as the program installs it
  Exec("UPDATE PERSON SET [1099MISC] = -1 WHERE CompanyID = 1");
  AddSickPayW2(1, "1000.00", "10.00");
  testrows::AddReturnFor(QStringLiteral("1099MISC"), 1, 1, QStringLiteral("1"),
                         {QStringLiteral("123-45-6781"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                          QStringLiteral("1 Elm St")},
                         {{"RENTS", "100.00"}});
  W2Saved();
  ASSERT_NE(MOD1096::Build1096(1, QStringLiteral("1099MISC")), MOD1096::Stored::Failed);
  payees::PayeeRecord rec = payees::LoadPayee(1, 1).record;
  ASSERT_EQ(rec.PersID, 1);
  // A connection takes one watch at a time: a save for each transmittal.
  for (const char *table : {"W3", "1096"}) {
    rec.Address1 = QStringLiteral("9 %1 Ave").arg(QLatin1String(table));
    const PlanWatch watch(sql::Engine::handle(*db().GetDBHandle()), QLatin1String(table), {});
    ASSERT_EQ(payees::SavePayee(rec, rec.SSN).status, payees::PayeeSaved::Status::Kept);
    EXPECT_EQ(Rows("SELECT EE_ADDR1 FROM W2 WHERE COMPFEDID = 1"), QStringList{rec.Address1}) << "his copies follow";
    EXPECT_EQ(watch.statements(), 0) << "the " << table << " was read again";
  }
}

TEST_F(W3cOutputsAgree, WhatWasTypedOutlivesEveryRoad) {
  ASSERT_TRUE(dir_.isValid());
  Exec("UPDATE PERSON SET W2C = -1 WHERE CompanyID = 1");
  AddW2c(1, "1", "100", "150", "NJ");
  Built();
  TypeAndSaveW3c({{"txtEstablish", "E22"}, {"txtStateID", "OR-556677"}, {"txtIncorFedID", "12-3456700"},
                  {"txtIncorEstablish", "E11"}, {"txtDesc1", "Wages were short"}});
  const QString typed = QStringLiteral("E22|OR-556677|12-3456700|E11|Wages were short");
  const QString row = QStringLiteral("SELECT ESTN_NUMB, E_ID_LN1, E_INCOR_EIN, INCOR_STB_NUM, DESC1 FROM W3C WHERE "
                                     "COMPFEDID = 1 AND YR_CORR = '2013'");
  ASSERT_EQ(Rows(row), QStringList{typed});
  for (const Road &r : RoadsOver(Writer(), QStringLiteral("W2C"), QStringLiteral("W2C"), [] { Built(); }, QStringLiteral("2013"),
                                 false)) {
    SCOPED_TRACE(r.what);
    r.make();
    EXPECT_EQ(Rows(row), QStringList{typed});
    frmW3C *w = OpenW3c();
    EXPECT_EQ((QStringList{Find(w, "txtEstablish")->text(), Find(w, "txtStateID")->text(), Find(w, "txtIncorFedID")->text(),
                           Find(w, "txtIncorEstablish")->text(), Find(w, "txtDesc1")->text()}
                   .join(u'|')),
              typed);
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectAgree();
  }
}

class Form1096TypedRoads : public Form1096OutputsAgree {};

TEST_P(Form1096TypedRoads, TheFinalReturnMarkOutlivesEveryRoad) {
  ASSERT_TRUE(dir_.isValid());
  const MOD1096::Type1096 &t = TypeOf();
  Exec(QStringLiteral("UPDATE PERSON SET %1 = -1 WHERE CompanyID = 1").arg(sql::quoteIdentifier(t.code)));
  Exec("UPDATE PERSON SET ADDRESS1 = '1 Elm St', CITY = 'Springfield', STATE = 'IL', ZIP = '62701' WHERE CompanyID = 1");
  testrows::AddReturnFor(t.table, 1, 1, QStringLiteral("1"),
                         {QStringLiteral("123-45-6781"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1 Elm St")},
                         {{t.total.first(), "100.25"}});
  const QString code = t.code;
  const auto rebuilt = [code] {
    ASSERT_NE(MOD1096::Build1096(1, code), MOD1096::Stored::Failed);
    work::records().returnsWritten(1, code);
  };
  rebuilt();
  {
    frm1096 *w = Open1096();
    Type(w, "chkFinal", QStringLiteral("X"));
    Leave(w);
    EXPECT_TRUE(w->Update1096());
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  const QString row = QStringLiteral("SELECT FILING, CHKFINAL FROM [1096] WHERE COMPFEDID = 1 AND %1 = 'X' ORDER BY FILING")
                          .arg(sql::quoteIdentifier(code));
  ASSERT_EQ(Rows(row), QStringList{"P|X"});
  for (const Road &r : RoadsOver(Writer(), code, t.table, rebuilt)) {
    SCOPED_TRACE(r.what);
    r.make();
    EXPECT_EQ(Rows(row), QStringList{"P|X"});
    frm1096 *w = Open1096();
    EXPECT_EQ(Find(w, "chkFinal")->text(), "X");
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

INSTANTIATE_TEST_SUITE_P(Misc, Form1096TypedRoads, ::testing::Values(QStringLiteral("1099MISC")),
                         [](const ::testing::TestParamInfo<QString> &i) { return i.param.toStdString(); });


// The employer record's employment code, kind of employer and third-party
// sick pay indicator of the payer's wage file, or why it is refused.
QString KindFieldsOfWageFile() {
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  if (!b.status.ok()) return b.status.message();
  const QString re = b.text.split(QStringLiteral("\r\n")).value(1);
  const efile::RecordPair *pair = efile::FindPair(QStringLiteral("SSA_RE"));
  return efile::FieldText(*pair, re, QStringLiteral("Employment_Code")) +
         efile::FieldText(*pair, re, QStringLiteral("Employer_Kind")) +
         efile::FieldText(*pair, re, QStringLiteral("Third_Party_Indicator"));
}

// A save of the payer's record that changes a fact of his (his telephone),
// as his screen makes it.
void SavePayerRecord() {
  payers::PayerLoad payer = payers::LoadPayer(1);
  payer.record.Telephone =
      payer.record.Telephone == QLatin1String("(555) 111-2222") ? QStringLiteral("(555) 333-4444") : QStringLiteral("(555) 111-2222");
  payer.record.Fax.reset();  // as the payer screen reads it
  const auto saved = payers::SavePayer(payer.record, payer.record.Name, [](const QString &) { return true; });
  EXPECT_EQ(saved.status, payers::PayerSaved::Status::Kept) << saved.words.toStdString();
}

// Each kind of payer alone, third-party sick pay beside a kind and each
// kind of employer, as the W-3 saves them on either view, files as the
// public layout files it, and keeps filing so after every later road that
// writes the W-3's rows: a W-2 saved, the payer's record saved, a rebuild.
TEST_F(W3OutputsAgree, EveryKindOfPayerAndEmployerFilesAsTheW3MarksIt) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "2000", "200");
  W2Saved();
  const struct {
    QList<std::pair<const char *, QString>> typed;
    const char *fields;  // employment code, kind of employer, sick pay indicator
  } kinds[] = {
      {{{"txt941", ""}, {"txtSickPayCheck", "x"}}, "RN1"},
      {{{"txt943", "x"}, {"txtSickPayCheck", ""}}, "AN0"},
      {{{"txt944", "x"}}, "FN0"},
      {{{"txtMilitary", "x"}}, "MN0"},
      {{{"txtCT1", "x"}}, "XN0"},
      {{{"txtHouseHold", "x"}}, "HN0"},
      {{{"txtMedicare", "x"}}, "QN0"},
      {{{"txt941", "x"}}, "RN0"},
      {{{"txt943", "x"}, {"txtSickPayCheck", "x"}}, "AN1"},
      {{{"txt941", "x"}, {"txtSickPayCheck", ""}, {"txt501cNonGovt", "x"}}, "RT0"},
      {{{"txtStateNon501c", "x"}}, "RS0"},
      {{{"txtState501c", "x"}}, "RY0"},
      {{{"txtFederalGovt", "x"}, {"txtHouseHold", "x"}, {"txtSickPayCheck", "x"}}, "HF1"},
      {{{"txtNoneApply", "x"}, {"txtMedicare", "x"}}, "QN1"},
      {{{"txtSickPayCheck", ""}}, "QN0"},
  };
  for (const auto &k : kinds) {
    for (const View view : {View::All, View::Paper}) {
      SCOPED_TRACE(std::string(k.fields) + (view == View::All ? " on All" : " on Paper"));
      TypeAndSave(view, k.typed);
      EXPECT_EQ(KindFieldsOfWageFile(), QString::fromLatin1(k.fields)) << "after the W-3's save";
      W2Saved();
      EXPECT_EQ(KindFieldsOfWageFile(), QString::fromLatin1(k.fields)) << "after a W-2's save";
      SavePayerRecord();
      EXPECT_EQ(KindFieldsOfWageFile(), QString::fromLatin1(k.fields)) << "after the payer's record saved";
      ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
      EXPECT_EQ(KindFieldsOfWageFile(), QString::fromLatin1(k.fields)) << "after a rebuild";
    }
  }
}

// A payer's kind as an earlier file, an export file or another tool stored
// it (other letters, blanks around it, a numbered kind by its number) marks
// the same boxes on every road: the W-2's rebuild of its paper W-3, the
// rebuild of both rows, the payer's own save and the W-3c's build; the wage
// file filed as the paper shows it.
TEST_F(W3OutputsAgree, AKindStoredInAnotherSpellingMarksTheSameBoxesOnEveryRoad) {
  ASSERT_TRUE(dir_.isValid());
  AddSickPayW2(1, "2000", "200");
  W2Saved();
  Put(QStringLiteral("W2C"), {{"COMPFEDID", 1}, {"PERSID", 1}, {"ID_CLIENT", "1"}, {"YR_CORR", "2013"},
                              {"YEAR", "X"}, {"E_NAME", "Payer 1"}, {"WAGES", "10"}, {"CORR_WAGE", "20"}});
  const struct {
    const char *type, *kind, *fields;
  } spellings[] = {
      {"941", "none apply", "RN0"},
      {"941 (REGULAR)", " Federal govt. ", "RF0"},
      {"third-party sick pay", "501C NON-GOVT.", "RT1"},
      {" Military ", "State/local 501c", "MY0"},
      {"Household employer", "", "HN0"},
      {"944", "state/local non-501c", "FS0"},
      {"943 (agricultural)", "None Apply", "AN0"},
  };
  // The marks of the payer's W-3 rows and of his W-3c, in the one order
  // of their boxes.
  const auto marks = [](const QString &table) {
    QStringList columns;
    for (const formtable::Box *b : payers::TypeMarks(table)) columns << sql::quoteIdentifier(b->column);
    for (const formtable::Box *b : payers::KindMarks(table)) columns << sql::quoteIdentifier(b->column);
    return Rows(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = 1").arg(columns.join(u','), table));
  };
  for (const auto &s : spellings) {
    SCOPED_TRACE(s.type);
    Exec(QStringLiteral("UPDATE COMPANY SET Type = '%1', Kind = '%2' WHERE CompanyID = 1").arg(s.type, s.kind));
    Exec("UPDATE W3 SET SICK_CHKBX = ''");  // a payer whose W-3 never stored sick pay beside his kind
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"a W-2's save", [] { W2Saved(); }},
        {"a rebuild", [] { ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2"))); }},
        {"the payer's save", [] { SavePayerRecord(); }},
    };
    for (const auto &[what, make] : roads) {
      SCOPED_TRACE(what);
      make();
      EXPECT_EQ(KindFieldsOfWageFile(), QString::fromLatin1(s.fields));
      DBBatch batch;
      ASSERT_TRUE(totals::BuildW3C(batch, 1, QStringLiteral("2013")));
      ASSERT_TRUE(batch.Commit());
      const QStringList w3 = marks(QStringLiteral("W3"));
      EXPECT_EQ(w3.size(), 1) << "both rows alike";
      EXPECT_EQ(marks(QStringLiteral("W3C")), w3) << "the W-3c's box c as the W-3's box b";
    }
  }
}

}  // namespace
