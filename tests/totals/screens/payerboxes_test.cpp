// The boxes of the W-3, W-3c and 1096 that their builds fill from the
// payer record open as saved: each either shows the payer's value and
// cannot be typed (the payer screen changes it), or the transmittal's save
// writes what was typed into the payer record, where the next build reads
// it. The boxes are found by building each transmittal from a payer whose
// every text field holds a text of its own, so a box a build comes to fill
// from the payer later is tried as well.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>

#include "data/dbbatch.h"
#include "data/globals.h"
#include "data/statements.h"
#include "forms/formdata/boxrules.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "screenfixture.h"
#include "testrows.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/screens/frm1096.h"
#include "totals/screens/frmw3.h"
#include "totals/screens/frmw3c.h"
#include "totals/w3cbuild.h"

namespace {

class PayerBoxesTest : public TransmittalScreenTest {
 protected:
  void SetUp() override {
    TransmittalScreenTest::SetUp();
    AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
    prompts_->allowAny();
  }

  // Every text field of payer 1 but his kinds (which the kind marks read)
  // and his key holds a text of its own: the field's name after "~".
  static void MarkPayer() {
    auto c =
        db().GetDBHandle()->query(sql::Hold::Compared, QStringLiteral("SELECT * FROM COMPANY WHERE CompanyID = 1"), {});
    for (const QString &field : c->fieldNames()) {
      if (!field.compare("CompanyID", Qt::CaseInsensitive) || !field.compare("Type", Qt::CaseInsensitive) ||
          !field.compare("Kind", Qt::CaseInsensitive) || !field.compare("SelComp", Qt::CaseInsensitive))
        continue;
      Exec(QStringLiteral("UPDATE COMPANY SET [%1] = ? WHERE CompanyID = 1").arg(field), {"~" + field});
    }
  }

  // The columns of the row the query reads that hold a payer field's text.
  static QStringList FromPayer(const QString &row) {
    QStringList out;
    auto c = db().GetDBHandle()->query(sql::Hold::Compared, row, {});
    EXPECT_FALSE(c->eof()) << row.toStdString();
    if (c->eof()) return out;
    const QStringList names = c->fieldNames();
    for (int i = 0; i < names.size(); ++i)
      if (c->value(i).toString().startsWith('~')) out << names[i];
    return out;
  }

  // The screen boxes of the columns, each typed (a text of its own) where
  // the screen lets it be typed; the texts each box is to show once saved
  // and built again.
  static QMap<QString, QString> TypeInto(QWidget *w, const QString &form, const QStringList &columns) {
    QMap<QString, QString> expected;
    for (const QString &column : columns) {
      const formtable::Box *b = formtable::Find(form)->BoxOf(column);
      EXPECT_NE(b, nullptr) << form.toStdString() << " fills " << column.toStdString() << " from the payer, no box";
      if (!b) continue;
      QLineEdit *box = Find(w, b->name.toLatin1().constData());
      if (!box) continue;
      if (box->isReadOnly()) {
        EXPECT_TRUE(box->text().startsWith('~')) << column.toStdString() << " shows " << box->text().toStdString();
        expected.insert(b->name, box->text());
        continue;
      }
      const QString typed = QStringLiteral("Typed ") + column.toLower();
      box->setText(typed);
      emit box->textEdited(typed);
      expected.insert(b->name, typed);
    }
    return expected;
  }

  static void ExpectShown(QWidget *w, const QMap<QString, QString> &expected) {
    for (auto it = expected.begin(); it != expected.end(); ++it)
      EXPECT_EQ(Find(w, it.key().toLatin1().constData())->text(), it.value()) << it.key().toStdString();
  }
};

TEST_F(PayerBoxesTest, TheW3sBoxesFromThePayerOpenAsSavedAfterAW2IsSaved) {
  AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"WAGES", "10"}});
  MarkPayer();
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Created);
  const QStringList columns = FromPayer("SELECT * FROM W3 WHERE FILING = 'P'");
  for (const char *c : {"ESTAB_NUM", "CONTACT_NAME", "PHONE", "FAX", "EMAIL", "E_NAME"})
    EXPECT_TRUE(columns.contains(QLatin1String(c))) << c;

  host_.Choose(1, "Payer 1");
  auto *w = Show(new frmW3(host_));
  w->PayerChosen();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  const auto expected = TypeInto(w, "W3", columns);
  ASSERT_TRUE(w->UpdateW3());
  // A W-2 saved builds the row again from the payer.
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Updated);
  Choose(Find<QComboBox>(w, "cboMethod"), "All");
  ExpectShown(w, expected);
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ExpectShown(w, expected);
}

// Every box of the W-3 the user types and a save stores (box 14 among
// them, which the builds fill with the W-2s' sick pay tax when they make the
// row) opens as typed after a W-2 saved between rebuilds both rows, on the
// method it was typed on and on all methods where both rows hold it.
TEST_F(PayerBoxesTest, TheW3sTypedBoxesOpenAsSavedAfterAW2IsSaved) {
  AddPerson(1, 2, "987-65-4321", "Bo", "Ray");
  AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"EFILE", "N"}, {"WAGES", "10"}, {"FEDTX_WH", "4"}, {"SICKPAY", "X"}});
  AddW2(1, 2, {{"EE_SSN", "987-65-4321"}, {"EFILE", "Y"}, {"WAGES", "20"}, {"FEDTX_WH", "6"}, {"SICKPAY", "X"}});
  ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1, false));
  for (const char *method : {"Paper", "E-File", "All"}) {
    SCOPED_TRACE(method);
    host_.Choose(1, "Payer 1");
    auto *w = Show(new frmW3(host_));
    w->PayerChosen();
    auto *methods = Find<QComboBox>(w, "cboMethod");
    Choose(methods, method);
    QMap<QString, QString> expected;
    int n = 0;
    for (const formtable::Box &b : formtable::Find(QStringLiteral("W3"))->boxes) {
      if (b.column.isEmpty() || b.stateLine != 0 || b.kind == formtable::Kind::Mark) continue;
      QLineEdit *box = Find(w, b.name.toLatin1().constData());
      if (!box || box->isReadOnly() || !box->isVisibleTo(w)) continue;
      const QString typed = b.kind == formtable::Kind::Amount ? QStringLiteral("%1.25").arg(70 + ++n)
                                                              : QStringLiteral("T%1 %2").arg(++n).arg(method);
      box->setText(typed);
      emit box->textEdited(typed);
      expected.insert(b.name, typed);
    }
    EXPECT_TRUE(expected.contains("txt14"));
    ASSERT_TRUE(w->UpdateW3());
    // A W-2 saved builds both rows again.
    ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1, false));
    Choose(methods, QLatin1String(method) == QLatin1String("All") ? "Paper" : "All");
    Choose(methods, method);
    ExpectShown(w, expected);
    Close(w);
  }
}

TEST_F(PayerBoxesTest, TheW3csBoxesFromThePayerOpenAsSavedAfterAW2cIsSaved) {
  testrows::AddReturn("W2C", 1, 1, "1", {{"E_FEDIDNO", "12-3456781"}, {"YR_CORR", "2013"}, {"EE_SSN", "x"},
                                          {"WAGES", "10"}, {"CORR_WAGE", "20"}});
  MarkPayer();
  const auto build = [] {
    DBBatch batch;
    return totals::BuildW3C(batch, 1, "2013") && batch.Commit();
  };
  ASSERT_TRUE(build());
  const QStringList columns = FromPayer("SELECT * FROM W3C WHERE COMPFEDID = 1");
  for (const char *c : {"CONTACT", "PHONE", "FAX", "EMAIL"}) EXPECT_TRUE(columns.contains(QLatin1String(c))) << c;

  host_.Choose(1, "Payer 1");
  auto *w = Show(new frmW3C(host_));
  w->SetNameW3C(host_.work.payerText());
  w->YearListW3C();
  auto *year = Find<QComboBox>(w, "cboYear");
  Choose(year, "2013");
  const auto expected = TypeInto(w, "W3C", columns);
  ASSERT_TRUE(w->UpdateW3C());
  ASSERT_TRUE(build());
  Choose(year, "");
  Choose(year, "2013");
  ExpectShown(w, expected);
}

TEST_F(PayerBoxesTest, The1096sBoxesFromThePayerOpenAsSavedAfterAReturnIsSaved) {
  Exec("UPDATE PERSON SET [1099MISC] = -1");
  AddReturn("1099MISC", 1, 1, {{"RENTS", "10"}});
  MarkPayer();
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Created);
  const QStringList columns = FromPayer("SELECT * FROM [1096] WHERE FILING = 'P'");
  for (const char *c : {"P_CONTACT", "P_PHONE", "P_FAX", "P_EMAIL", "P_NAME"})
    EXPECT_TRUE(columns.contains(QLatin1String(c))) << c;

  host_.Choose(1, "Payer 1");
  auto *w = Show(new frm1096(host_));
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  const auto expected = TypeInto(w, "1096", columns);
  ASSERT_TRUE(w->Update1096());
  // A 1099-MISC saved builds the row again from the payer.
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Updated);
  Choose(Find<QComboBox>(w, "cboMethod"), "All");
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ExpectShown(w, expected);
}

// A box of a transmittal the user types an amount into never stores a
// negative amount or a text that is no amount: the keys take none, and a
// paste that brings one is refused on leaving the box and, left there, at
// Save, which stores nothing; on every typed amount box of the W-3 (each
// view), the W-3c and the 1096.
TEST_F(PayerBoxesTest, NoTypedAmountBoxStoresANegativeOrNoAmount) {
  AddPerson(1, 2, "987-65-4321", "Bo", "Ray");
  AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"EFILE", "N"}, {"WAGES", "10"}, {"FEDTX_WH", "4"}, {"SICKPAY", "X"}});
  AddW2(1, 2, {{"EE_SSN", "987-65-4321"}, {"EFILE", "Y"}, {"WAGES", "20"}, {"FEDTX_WH", "6"}, {"SICKPAY", "X"}});
  ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1, false));
  testrows::AddReturn("W2C", 1, 1, "1", {{"E_FEDIDNO", "12-3456781"}, {"YR_CORR", "2013"}, {"EE_SSN", "x"},
                                          {"WAGES", "10"}, {"CORR_WAGE", "20"}});
  {
    DBBatch batch;
    ASSERT_TRUE(totals::BuildW3C(batch, 1, "2013") && batch.Commit());
  }
  Exec("UPDATE PERSON SET [1099MISC] = -1");
  AddReturn("1099MISC", 1, 1, {{"RENTS", "10"}});
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Created);
  host_.Choose(1, "Payer 1");
  const auto rows = [] {
    return Rows("SELECT * FROM W3 ORDER BY FILING") + Rows("SELECT * FROM W3C") + Rows("SELECT * FROM [1096]");
  };
  const QStringList stored = rows();
  // Whether the last word said was the one asked.
  const auto said = [this](const QString &words) {
    return !prompts_->seen().empty() && prompts_->seen().back().text == words;
  };
  // A paste into the box, then the focus taken away: refused, the box
  // keeps the focus.
  const auto pasteAndLeave = [&](QWidget *w, QLineEdit *box) {
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-50"));
    box->paste();
    Leave(w);
    QApplication::processEvents();
    EXPECT_TRUE(said(formdata::kNoNegativeMsg)) << box->objectName().toStdString();
    EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
  };
  struct Road {
    const char *form, *method;
    std::function<QWidget *()> open;
    std::function<bool(QWidget *)> save;
    const char *pasted;  // a box the paste is tried on as a person does it
  };
  const Road screens[] = {
      {"W3", "Paper", [this] { auto *w = Show(new frmW3(host_)); w->PayerChosen(); return static_cast<QWidget *>(w); },
       [](QWidget *w) { return static_cast<frmW3 *>(w)->UpdateW3(); }, "txt14"},
      {"W3", "E-File", [this] { auto *w = Show(new frmW3(host_)); w->PayerChosen(); return static_cast<QWidget *>(w); },
       [](QWidget *w) { return static_cast<frmW3 *>(w)->UpdateW3(); }, nullptr},
      {"W3", "All", [this] { auto *w = Show(new frmW3(host_)); w->PayerChosen(); return static_cast<QWidget *>(w); },
       [](QWidget *w) { return static_cast<frmW3 *>(w)->UpdateW3(); }, nullptr},
      {"W3C", nullptr,
       [this] {
         auto *w = Show(new frmW3C(host_));
         w->SetNameW3C(host_.work.payerText());
         w->YearListW3C();
         Choose(Find<QComboBox>(w, "cboYear"), "2013");
         return static_cast<QWidget *>(w);
       },
       [](QWidget *w) { return static_cast<frmW3C *>(w)->UpdateW3C(); }, nullptr},
      {"1096", "Paper",
       [this] {
         auto *w = Show(new frm1096(host_));
         QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
         return static_cast<QWidget *>(w);
       },
       [](QWidget *w) { return static_cast<frm1096 *>(w)->Update1096(); }, "txtFedTax"},
  };
  for (const Road &s : screens) {
    SCOPED_TRACE(std::string(s.form) + " " + (s.method ? s.method : ""));
    QWidget *w = s.open();
    if (s.method) Choose(Find<QComboBox>(w, "cboMethod"), s.method);
    if (s.pasted) {
      QLineEdit *box = Find(w, s.pasted);
      const QString before = box->text();
      pasteAndLeave(w, box);
      box->setText(before);
    }
    int tried = 0;
    for (const formtable::Box &b : formtable::Find(QLatin1String(s.form))->boxes) {
      if (b.kind != formtable::Kind::Amount) continue;
      QLineEdit *box = w->findChild<QLineEdit *>(b.name);
      if (!box || box->isReadOnly()) continue;
      for (const char *text : {"-50", "-1,200.00", "12-5"}) {
        SCOPED_TRACE(b.name.toStdString() + " " + text);
        const QString before = box->text();
        box->setText(QLatin1String(text));  // as a paste leaves it, Save clicked with the box still in use
        EXPECT_FALSE(s.save(w));
        EXPECT_TRUE(said(text[0] == '-' ? formdata::kNoNegativeMsg : formdata::kNotAnAmountMsg));
        EXPECT_EQ(rows(), stored) << "nothing stored";
        box->setText(before);
      }
      ++tried;
    }
    EXPECT_GT(tried, 0) << "the screen's typed amount boxes";
    Close(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
