#include "import/modulemakers.h"

#include <map>

#include "forms/table/table.h"
#include "payees/textlengths.h"

namespace imports::make {

QString L(const char *s) { return QString::fromLatin1(s); }

int StandardRecipient(ModuleDef &m, bool name2, bool foreign, int cityLines) {
  const formtable::Entry *form = formtable::Find(m.code);
  const QString r = form ? form->payeePrefix() : L("R_");
  struct Col {
    const char *name;
    int width;
  };
  // The recipient's texts as the recipient screen takes them, where the
  // import has no rule of its own for their length (the TIN's, a phone laid
  // out in its form); the names as his record takes them.
  using namespace payees;
  std::vector<Col> cols = {{"FIRSTNAME", 50}, {"MIDNAME", kInitialLength}, {"LASTNAME", 50}, {"SUFFIX", kSuffixLength}};
  if (name2) cols.push_back({"NAME2", 50});
  for (Col c : {Col{"TIN", 20}, Col{"ADDR_LN1", kAddressLength}, Col{"ADDR_LN2", kAddressLength},
                Col{"CITY", kCityKeptLength}, Col{"STATE", kStateLength}, Col{"ZIP", kZipLength}})
    cols.push_back(c);
  if (foreign)
    for (Col c : {Col{"PROVINCE", kLocaleLength}, Col{"POSTALCODE", kPostalCodeLength}, Col{"COUNTRYCODE", 2}})
      cols.push_back(c);
  cols.push_back({"PHONE", 15});
  cols.push_back({"ACCOUNT_NO", kAccountNumberLength});
  int place = 0;
  for (const Col &c : cols) m.columns.push_back({L(c.name), c.width, ++place});
  m.sheetColumns = place;

  m.tin = L("TIN");
  m.first = L("FIRSTNAME");
  m.middle = L("MIDNAME");
  m.last = L("LASTNAME");
  m.suffix = L("SUFFIX");
  m.name2 = name2 ? L("NAME2") : QString();
  m.street1 = L("ADDR_LN1");
  m.street2 = L("ADDR_LN2");
  m.city = L("CITY");
  m.state = L("STATE");
  m.zip = L("ZIP");
  m.phone = L("PHONE");
  m.account = L("ACCOUNT_NO");
  m.noun = L("TIN");
  m.cityLines = cityLines;
  m.cityLineForms = foreign ? cityLines : 1;

  m.person = {{L("FNAME"), m.first}, {L("MNAME"), m.middle}, {L("LNAME"), m.last},   {L("SUFFIX"), m.suffix},
              {L("SSN"), m.tin},     {L("CITY"), m.city},     {L("STATE"), m.state}, {L("ZIP"), m.zip},
              {L("PHONE"), m.phone}};
  if (name2) m.person.push_back({L("NAME2"), m.name2});
  if (foreign)
    for (const char *c : {"PROVINCE", "POSTALCODE", "COUNTRYCODE"}) m.person.push_back({L(c), L(c)});

  using Take = ReturnColumn::Take;
  m.returns.push_back({r + L("SSN"), m.tin, Take::Trim});
  m.returns.push_back({r + L("FNAME"), m.first, Take::Trim});
  m.returns.push_back({r + L("MNAME"), m.middle, Take::Trim});
  m.returns.push_back({r + L("LNAME"), m.last, Take::Trim});
  m.returns.push_back({r + L("SUFFIX"), m.suffix, Take::Trim});
  if (name2) m.returns.push_back({r + L("NAME2"), m.name2, Take::Trim});
  else if (!form || form->shape.name2Column) m.returns.push_back({r + L("NAME2"), L("''"), Take::Expr});
  m.returns.push_back({form ? form->shape.street() : r + L("ADDR"),
                       L("TRIM(TRIM(ADDR_LN1) || ' ' || TRIM(ADDR_LN2))"), Take::Expr});
  m.returns.push_back({form ? form->shape.cityLine : r + L("CSZ"), CityLineSql(m, m.cityLineForms),
                       Take::Expr});
  m.returns.push_back({form && !form->shape.account.isEmpty() ? form->shape.account : L("ACCT_NO"), m.account,
                       Take::Trim});
  return place + 1;
}

void OwnColumns(ModuleDef &m, std::initializer_list<Waiting> waiting) {
  const formtable::Entry *form = formtable::Find(m.code);
  const auto stagingOnly = [&](const QString &name) {
    for (const auto &[n, w] : m.stagingOnly)
      if (n == name) return true;
    return false;
  };
  std::map<int, StageColumn> byPlace;
  std::vector<StageColumn> last;
  if (form)
    for (const formtable::Box &b : form->boxes) {
      if (b.importTitle.isEmpty()) continue;
      (stagingOnly(b.importTitle) ? last.emplace_back() : byPlace[b.importPlace]) = {b.importTitle, b.importWidth, 0};
      m.returns.push_back({b.column, b.importTitle});
    }
  for (const Waiting &w : waiting) {
    const QString title = L(w.title);
    (stagingOnly(title) ? last.emplace_back() : byPlace[w.place]) = {title, w.width, 0};
    m.returns.push_back({L(w.column), title, ReturnColumn::Take::ByBox, w.kind});
  }
  int sheet = m.sheetColumns;
  for (auto &[place, c] : byPlace) {
    c.sheet = ++sheet;
    m.columns.push_back(c);
  }
  m.sheetColumns = sheet;
  for (const StageColumn &c : last) m.columns.push_back(c);
  for (const auto &[name, width] : m.stagingOnly) {
    bool have = false;
    for (const StageColumn &c : m.columns) have = have || c.name == name;
    if (!have) m.columns.push_back({name, width, 0});
  }
  m.stagingFromColumns = true;
}

ModuleDef Start(const char *code) {
  ModuleDef m;
  m.code = L(code);
  m.staging = L("y14") + m.code;
  FinishedUnmarked(m);
  return m;
}

void NameAware(ModuleDef &m) {
  m.appliedFor = true;
  m.separators = L("/.");
  m.tinForm = TinForm::SsnOrEin;
  m.duplicateTin = DuplicateTin::None;
  m.sameTinOtherName = SameTinOtherName::None;
  m.post = Post::NameAware;
  m.numberBy = NumberBy::PersId;
  m.chkSsn = ChkSsn::EinOrAppliedFor;
}

void TinOnly(ModuleDef &m) {
  m.post = Post::TinOnly;
  m.numberBy = NumberBy::Tin;
  m.chkSsn = ChkSsn::Ein;
}

void DatesByRow(ModuleDef &m, std::vector<DateColumn> dates) {
  m.dates = std::move(dates);
  m.dateReach = DateReach::Row;
  m.lateDate = L("Wrong Date");
}

void Take(ModuleDef &m, ReturnColumn::Take take, std::initializer_list<const char *> columns) {
  for (const char *c : columns) {
    bool found = false;
    for (ReturnColumn &r : m.returns)
      if (r.column.compare(L(c), Qt::CaseInsensitive) == 0) {
        r.take = take;
        found = true;
      }
    Q_ASSERT_X(found, "Take", c);
  }
}

void FinishedUnmarked(ModuleDef &m) {
  m.fixed = {{L("FINISHED"), L("-1")}, {L("VOID"), L("''")}, {L("CORRECTED"), L("''")}, {L("YEAR"), L("''")}};
}

}  // namespace imports::make
