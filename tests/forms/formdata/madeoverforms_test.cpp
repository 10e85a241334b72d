// Forms made over from a type's entry (a copy with boxes renamed, moved or
// added) die with their caller, and another may be made in the same
// storage: what the checks found in the first (a box's place, the void
// box, the state boxes, whether a name line shows, where completeness
// reads) is never given for the second.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../payers/payerfixture.h"
#include "forms/1099r/rules.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/returnsave.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"

namespace {

using formtable::Kind;
using formtable::Source;

struct BoxRow {
  const char *name;
  const char *column;
  Kind kind = Kind::Text;
  Source source = Source::Empty;
  bool data = false;
};

// A made-over copy of the type's entry with only these boxes.
formtable::Entry MadeOver(const char *code, const std::vector<BoxRow> &rows) {
  formtable::Entry form = *formtable::Find(QLatin1String(code));
  form.boxes.clear();
  form.stateLines.clear();
  for (const BoxRow &r : rows) {
    formtable::Box b;
    b.name = QLatin1String(r.name);
    b.column = QLatin1String(r.column);
    b.kind = r.kind;
    b.source = r.source;
    b.data = b.entered = r.data;
    form.boxes.push_back(b);
  }
  return form;
}

work::ReturnDocument Doc(std::initializer_list<std::pair<const char *, const char *>> values) {
  work::ReturnDocument doc;
  doc.tinIsSsn = false;
  for (const auto &[column, text] : values) doc.setValue(QLatin1String(column), QLatin1String(text));
  return doc;
}

QString Words(const formdata::Refused &r) { return r ? r->text() : QStringLiteral("passed"); }

const formdata::RuleBox kSecond("txtSecond");

struct Case {
  const char *what;
  formtable::Entry first, second;
  work::ReturnDocument doc;
  std::function<QString(const formtable::Entry &, const work::ReturnDocument &)> read;
  std::string Read(const formtable::Entry &form) const { return read(form, doc).toStdString(); }
};

class MadeOverForms : public PayerFixture {};

// Each read of the second form answers as it does for the same form made
// anywhere else, though the first stood in its storage and was read there.
TEST_F(MadeOverForms, AFormMadeWhereAnotherDiedIsReadByItsOwnBoxes) {
  const auto with = [](formtable::Entry form, const std::function<void(formtable::Entry &)> &change) {
    change(form);
    return form;
  };
  std::vector<Case> cases;
  cases.push_back({"a rule's box by its place",
                   MadeOver("1099MISC", {{"txtSecond", "SECOND"}, {"txtFirst", "FIRST"}}),
                   MadeOver("1099MISC", {{"txtFirst", "FIRST"}, {"txtSecond", "SECOND"}}),
                   Doc({{"FIRST", "one"}, {"SECOND", "two"}}),
                   [](const formtable::Entry &f, const work::ReturnDocument &d) {
                     return formdata::CheckedDocument(f, d).Text(kSecond);
                   }});
  // An amount the second form adds is judged by its shape.
  const formtable::Entry plain = MadeOver("1099MISC", {{"txtNote", "NOTE"}});
  const formtable::Entry amount = MadeOver("1099MISC", {{"txtNote", "NOTE"}, {"txtAmount", "AMOUNT", Kind::Amount}});
  const work::ReturnDocument badAmount = Doc({{"NOTE", "x"}, {"AMOUNT", "12abc"}});
  cases.push_back({"the boxes a save judges", plain, amount, badAmount,
                   [](const formtable::Entry &f, const work::ReturnDocument &d) {
                     return Words(formdata::BoxesRefused(formdata::CheckedDocument(f, d)));
                   }});
  cases.push_back({"the boxes a judge made once judges", plain, amount, badAmount,
                   [](const formtable::Entry &f, const work::ReturnDocument &d) {
                     return Words(formdata::SaveJudge(f)(formdata::CheckedDocument(f, d)));
                   }});
  // A business named in the last-name box alone is named on the second
  // name line of a form that shows one, unnamed on one that does not.
  const std::vector<BoxRow> people = {{"txtTin", "TIN", Kind::Text, Source::SSN},
                                      {"txtLast", "LAST", Kind::Text, Source::LName},
                                      {"txtName2", "NAME2", Kind::Text, Source::Name2},
                                      {"txtStreet", "STREET", Kind::Text, Source::Address},
                                      {"txtCity", "CITY", Kind::Text, Source::CSZ},
                                      {"txtPayer", "PAYER", Kind::Text, Source::Payer}};
  cases.push_back({"whether the form shows a second name line", MadeOver("1099MISC", people),
                   MadeOver("1099MISC", {people[0], people[1], people[3], people[4], people[5]}),
                   Doc({{"TIN", "12-3456789"}, {"LAST", "Acme Supply"}, {"STREET", "1 Main St"},
                        {"CITY", "Springfield, IL 62701"}, {"PAYER", "Payer"}}),
                   [](const formtable::Entry &f, const work::ReturnDocument &d) {
                     return Words(formdata::PeopleRefused(formdata::CheckedDocument(f, d), formdata::PeopleRule{}, true));
                   }});
  cases.push_back({"the void box",
                   MadeOver("1099R", {{"txtVoid", "VOID"}, {"txtGross", "GROSS", Kind::Amount, Source::Empty, true}}),
                   MadeOver("1099R", {{"txtGross", "GROSS", Kind::Amount, Source::Empty, true}, {"txtVoid", "VOID"}}),
                   Doc({{"GROSS", "100.00"}}), [](const formtable::Entry &f, const work::ReturnDocument &d) {
                     return QString::number(rules1099r::DocumentHoldsData(formdata::CheckedDocument(f, d)));
                   }});
  // A state the program does not know, in a state line the second form
  // holds elsewhere.
  const auto stateLine = [](formtable::Entry &f) { f.stateLines = {{QStringLiteral("STATE"), QStringLiteral("STATEID")}}; };
  cases.push_back(
      {"the state boxes",
       with(MadeOver("1099B", {{"txtBox1D", "BOX1D", Kind::Amount}, {"txtState", "STATE"}}), stateLine),
       with(MadeOver("1099B", {{"txtBox1D", "BOX1D", Kind::Amount}, {"txtNote", "NOTE"}, {"txtState", "STATE"}}),
            stateLine),
       Doc({{"BOX1D", "100.00"}, {"STATE", "ZZ"}}), [](const formtable::Entry &f, const work::ReturnDocument &d) {
         return Words(formdata::OwnChecksOf(QStringLiteral("1099B"))(formdata::CheckedDocument(f, d)));
       }});
  // The FINISHED mark: a return holds data by the boxes of its own form.
  cases.push_back({"where completeness reads",
                   MadeOver("1099MISC", {{"txtAmount", "AMOUNT", Kind::Amount}, {"txtNote", "NOTE", Kind::Text, Source::Empty, true}}),
                   MadeOver("1099MISC", {{"txtNote", "NOTE"}, {"txtAmount", "AMOUNT", Kind::Amount, Source::Empty, true}}),
                   Doc({{"AMOUNT", "5.00"}}), [](const formtable::Entry &f, const work::ReturnDocument &d) {
                     const auto valueAt = [&](std::size_t place) { return d.value(f.boxes[place].column); };
                     return QStringLiteral("%1 %2").arg(
                         formdata::Complete(f, [&](const QString &column) { return d.value(column); }),
                         formdata::CompleteAt(f, valueAt));
                   }});

  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each form's answer where no other form stood.
    const std::string first = c.Read(c.first), second = c.Read(c.second);
    std::optional<formtable::Entry> scratch;
    scratch.emplace(c.first);
    EXPECT_EQ(c.Read(*scratch), first);
    const formtable::Entry *at = &*scratch;
    scratch.reset();
    scratch.emplace(c.second);
    ASSERT_EQ(&*scratch, at);
    EXPECT_EQ(c.Read(*scratch), second);
    // Changed after a read, the form is read by its boxes as they are now.
    scratch->boxes = c.first.boxes;
    scratch->stateLines = c.first.stateLines;
    EXPECT_EQ(c.Read(*scratch), first);
  }
}

// The table's own entries keep what was found in them: read again, no box
// is searched for.
TEST_F(MadeOverForms, TheTablesOwnEntriesAreSearchedOnce) {
  const formtable::Entry &form = *formtable::Find(QStringLiteral("1099MISC"));
  EXPECT_TRUE(formtable::OfTable(form));
  EXPECT_FALSE(formtable::OfTable(formtable::Entry(form)));
  const work::ReturnDocument doc = Doc({{"AMOUNT", "12abc"}});
  const formdata::RuleBox box("txtPayer");
  formdata::CheckedDocument(form, doc).Text(box);
  formdata::BoxesRefused(formdata::CheckedDocument(form, doc));
  const quint64 before = formdata::BoxSearches();
  for (int i = 0; i < 3; ++i) {
    formdata::CheckedDocument(form, doc).Text(box);
    formdata::BoxesRefused(formdata::CheckedDocument(form, doc));
  }
  EXPECT_EQ(formdata::BoxSearches(), before);
}

}  // namespace
