/*
 * Answers what a return document holds in a form's box and turns broken rules into refusals,
 * without writing to the document. A rule's RuleBox is resolved to a place among the form's boxes,
 * and the place to a text that comes from the document's keys, from the BoxValues where given, or
 * from the document's column. Date and amount checks judge that text and return a Refusal with its
 * icon and focus box, or nothing when it passes. Places stay with each RuleBox between documents,
 * while the count of searches is kept per thread.
 */
#include "forms/formdata/documentcheck.h"

#include <algorithm>

#include "data/datereader.h"
#include "data/richconst.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentsave.h"

namespace formdata {

namespace {

// Two names in the order of their UTF-16 code units (a Latin-1 letter is
// its own code unit).
inline char16_t UnitOf(QChar c) { return c.unicode(); }
inline char16_t UnitOf(QLatin1Char c) { return c.unicode(); }
template <typename View>
int CompareNames(QStringView a, View b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i)
    if (const char16_t x = a[i].unicode(), y = UnitOf(b[i]); x != y) return x < y ? -1 : 1;
  // Where one name begins the other, the shorter comes first: "Box1" sorts before "Box10".
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The list must already be in CompareNames order, since the search halves it.
template <typename View>
const BoxNames::Named *Find(const std::vector<BoxNames::Named> &sorted, View name) {
  const auto at = std::lower_bound(sorted.begin(), sorted.end(), name, [](const BoxNames::Named &e, View n) {
    return CompareNames(e.name, n) < 0;
  });
  // lower_bound stops at the first name not below the one sought, which may be a different name,
  // so equality is tested before it is returned.
  return at != sorted.end() && CompareNames(at->name, name) == 0 ? &*at : nullptr;
}

// Raised by each lookup by name, column or source, and not by reads at a known place, so a rising
// count shows a check that searches again for every document.
thread_local quint64 searches = 0;

}  // namespace

quint64 BoxSearches() { return searches; }

// The search runs only when this form's place is not kept yet. A result of -1 is kept like any
// other, so a form without the box is not searched again either.
qsizetype RuleBox::PlaceIn(const formtable::Entry &form) const {
  return place_.ValueIn(form, [this](const formtable::Entry &f) {
    return bySource_ ? CheckedDocument::PlaceOf(f, source_) : CheckedDocument::PlaceOf(f, QLatin1StringView(name_));
  });
}

// Matches every box of the name or source, whereas PlaceIn settles on one of them.
bool RuleBox::Is(const formtable::Box &box) const {
  return bySource_ ? box.source == source_ : box.name == QLatin1StringView(name_);
}

bool IsOneOf(const formtable::Box &box, std::initializer_list<const RuleBox *> boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&box](const RuleBox *b) { return b->Is(box); });
}

// Named::at is the index in form.boxes, not in the sorted list, so it holds only while the form's
// boxes keep their order. The stable sort leaves equal names in form order, which is what makes
// Find return the first of them.
BoxNames::BoxNames(const formtable::Entry &form) {
  for (qsizetype i = 0; i < qsizetype(form.boxes.size()); ++i) {
    const formtable::Box &b = form.boxes[std::size_t(i)];
    sorted_.push_back({b.name, i, b.column.toUpper()});
  }
  // By name, the first box of a name before the others of it.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const Named &a, const Named &b) { return CompareNames(a.name, QStringView(b.name)) < 0; });
}

const BoxNames::Named *BoxNames::Of(QStringView name) const { return Find(sorted_, name); }
const BoxNames::Named *BoxNames::Of(QLatin1StringView name) const { return Find(sorted_, name); }

template <typename View>
QString CheckedDocument::TextNamed(View name) const {
  ++searches;
  if (names_) {
    const BoxNames::Named *named = names_->Of(name);
    if (!named) return {};
    const formtable::Box &b = form_.boxes[std::size_t(named->at)];
    // Key sources are answered before values_ is asked, because BoxValues covers only boxes of no
    // key source.
    if (IsKeySource(b.source)) return KeyText(b.source, doc_);
    if (values_) return values_->At(std::size_t(named->at));
    // Reads the map directly with the column upper-cased once in BoxNames, sparing that work for
    // each document.
    return doc_.values.value(named->column);
  }
  for (const formtable::Box &b : form_.boxes)
    if (b.name == name) return IsKeySource(b.source) ? KeyText(b.source, doc_) : doc_.value(b.column);
  return {};
}

// An empty answer is kept too, so a fact the payer lacks is not read again. The map's iterators
// stay valid if read itself asks for another fact.
QString PayerFacts::Of(const char *fact, const std::function<QString()> &read) {
  const auto [at, added] = facts_.try_emplace(QByteArray(fact));
  if (added) at->second = read();
  return at->second;
}

QByteArrayList PayerFacts::Asked() const {
  QByteArrayList out;
  for (const auto &[fact, value] : facts_) out << fact;
  return out;
}

QString CheckedDocument::Text(const QString &name) const { return TextNamed(QStringView(name)); }

// The box must be an element of this form's own boxes, not a copy: its place is worked out from
// its address.
QString CheckedDocument::Text(const formtable::Box &box) const {
  // No two boxes of a form share a name (CheckReads), so a box is the one
  // its name finds.
  return TextAt(&box - form_.boxes.data());
}

qsizetype CheckedDocument::PlaceOf(const formtable::Entry &form, QLatin1StringView name) {
  ++searches;
  for (std::size_t i = 0; i < form.boxes.size(); ++i)
    if (form.boxes[i].name == name) return qsizetype(i);
  return -1;
}

qsizetype CheckedDocument::PlaceOf(const formtable::Entry &form, formtable::Source source) {
  ++searches;
  // The index is unsigned, so it is tested before it is lowered: three boxes are visited as 2, 1,
  // 0, and an empty form not at all.
  for (std::size_t i = form.boxes.size(); i-- > 0;)
    if (form.boxes[i].source == source) return qsizetype(i);
  return -1;
}

// Only a negative place is caught. Any other must come from this same form, as it indexes the
// boxes unchecked.
QString CheckedDocument::TextAt(qsizetype place) const {
  if (place < 0) return {};
  const formtable::Box &b = form_.boxes[std::size_t(place)];
  if (IsKeySource(b.source)) return KeyText(b.source, doc_);
  if (values_) return values_->At(std::size_t(place));
  return doc_.value(b.column);
}

double BoxValues::AmountAt(std::size_t place) const { return richconst::LeadingAmount(At(place)); }

// A key box or a place of -1 goes through TextAt instead, since values_ may be asked for neither.
double CheckedDocument::AmountAt(qsizetype place) const {
  if (values_ && place >= 0 && !IsKeySource(form_.boxes[std::size_t(place)].source))
    return values_->AmountAt(std::size_t(place));
  return richconst::LeadingAmount(TextAt(place));
}

bool CheckedDocument::EmptyAt(qsizetype place) const {
  if (values_ && place >= 0 && !IsKeySource(form_.boxes[std::size_t(place)].source))
    return values_->EmptyAt(std::size_t(place));
  return TextAt(place).isEmpty();
}

qsizetype CheckedDocument::PlaceOfColumn(const formtable::Entry &form, QStringView column) {
  ++searches;
  for (std::size_t i = 0; i < form.boxes.size(); ++i)
    if (QStringView(form.boxes[i].column).compare(column, Qt::CaseInsensitive) == 0) return qsizetype(i);
  return -1;
}

// Blanks do not count as entered, but a typed zero such as "0.00" does.
bool CheckedDocument::AnyEntered() const {
  for (std::size_t i = 0; i < form_.boxes.size(); ++i)
    if (form_.boxes[i].entered && !TextAt(qsizetype(i)).trimmed().isEmpty()) return true;
  return false;
}
QString CheckedDocument::Text(const char *name) const { return TextNamed(QLatin1StringView(name)); }

QString CheckedDocument::TextOf(formtable::Source source) const {
  // The last box of the source: the others' values are not read.
  ++searches;
  for (std::size_t i = form_.boxes.size(); i-- > 0;) {
    const formtable::Box &b = form_.boxes[i];
    if (b.source != source) continue;
    if (IsKeySource(source)) return KeyText(source, doc_);
    if (values_) return values_->At(i);
    return doc_.value(b.column);
  }
  return {};
}

QString BoxNamed(const formtable::Box &b) {
  const QString label = BoxLabel(b);
  if (!label.isEmpty()) return label;
  return b.caption.isEmpty() ? QStringLiteral("this box") : QLatin1Char('"') + b.caption + QLatin1Char('"');
}

QString LateYearMessage(const QString &boxName) {
  return QStringLiteral("The year in %1 cannot be greater than current year.").arg(boxName);
}

QString CheckedDocument::DateRefusal(const RuleBox &box, bool withPattern) const {
  const qsizetype at = box.PlaceIn(form_);
  const QString name = at < 0 ? QStringLiteral("this box") : BoxNamed(form_.boxes[std::size_t(at)]);
  // Both parts are filled in by one arg call, so a caption that itself contains "%2" is left as it
  // is.
  return QStringLiteral("Please enter a valid date in %1%2.")
      .arg(name, withPattern ? QStringLiteral(" - XX/XX/XXXX") : QString());
}

QString CheckedDocument::LateYearRefusal(const RuleBox &box) const {
  const qsizetype at = box.PlaceIn(form_);
  return LateYearMessage(at < 0 ? QStringLiteral("this box") : BoxNamed(form_.boxes[std::size_t(at)]));
}

// Both end years pass: a date in lastYear or in kFirstYear is Good. Validity is settled first,
// because the year of an invalid date means nothing.
DateJudged JudgeDate(const QString &text, int lastYear) {
  if (text.isEmpty()) return DateJudged::Good;
  const QDate date = dates::Read(text);
  if (!date.isValid()) return DateJudged::NotADate;
  if (date.year() > lastYear) return DateJudged::Late;
  if (date.year() < dates::kFirstYear) return DateJudged::Early;
  return DateJudged::Good;
}

Refused DateBoxRefused(const formtable::Entry &form, const formtable::Box &box, const QString &text) {
  const QString named = BoxNamed(box);
  const auto valid = [&] { return QStringLiteral("Please enter a valid date in %1 - XX/XX/XXXX.").arg(named); };
  // With yearsAfter of 1, a date in the year after kLastYear still passes and one two years after
  // is Late.
  switch (JudgeDate(text, dates::kLastYear + box.yearsAfter)) {
    case DateJudged::Good: return std::nullopt;
    case DateJudged::Late: return RefusedAt(LateYearMessage(named), prompt::Information, box.name);
    case DateJudged::Early:
      return RefusedAt(valid(), form.earlyDateCritical ? prompt::Critical : prompt::Information, box.name);
    case DateJudged::NotADate: return RefusedAt(valid(), prompt::Critical, box.name);
  }
  return std::nullopt;
}

bool IsRuledDate(const formtable::Box &box) {
  using formtable::Group;
  // A date box of the form's own pattern holds a whole date where it takes
  // ten characters (mm/dd/yyyy), as the 1099-A's and the W-2G's do; the
  // W-2's box 12 year is no date.
  const bool whole = box.kind == formtable::Kind::FullDate || (box.kind == formtable::Kind::Date && box.maxLength == 10);
  return whole && box.group != Group::Hidden && box.group != Group::Payer && box.group != Group::Recipient &&
         !IsKeySource(box.source);
}

// An empty box is refused only when needed; an unreadable text is refused either way. The year is
// not judged here, so a real date outside the box's years passes.
Refused CheckedDocument::DateRefused(const RuleBox &box, bool needed, int icon, bool withPattern) const {
  const QString text = Text(box);
  const bool missing = text.isEmpty() ? needed : !dates::Read(text).isValid();
  if (!missing) return std::nullopt;
  return RefusedAt(DateRefusal(box, withPattern), icon, box.Name());
}

// Equal amounts pass: tax 100 on income 100 is accepted, 100.01 is refused. An income box that is
// empty or absent from the form counts as 0, so any positive tax is then refused.
Refused TaxAboveIncome(const CheckedDocument &d, const RuleBox &tax, const RuleBox &income) {
  const double withheld = d.AmountOf(tax);
  if (withheld == 0 || withheld <= d.AmountOf(income)) return std::nullopt;
  return RefusedAt(QStringLiteral("Tax withheld (box 4) must not be greater than the income amounts reported."),
                   prompt::Critical, tax.Name());
}

Refused MoreThanOneAccountKind(const CheckedDocument &d, const QString &box) {
  // Static, so the places found for a form serve later calls.
  static const RuleBox kinds[] = {RuleBox("txtHSA"), RuleBox("txtArcher"), RuleBox("txtChoice")};
  int marked = 0;
  // Any text but blanks is a mark, and a box the form lacks reads as empty. Marks in txtHSA and
  // txtChoice give 2 and are refused; one alone passes.
  for (const RuleBox &kind : kinds) marked += d.Text(kind).trimmed().isEmpty() ? 0 : 1;
  if (marked <= 1) return std::nullopt;
  return RefusedAt(QStringLiteral("Please mark only one of HSA, Archer MSA and MA MSA in %1.").arg(box),
                   prompt::Critical, QStringLiteral("txtHSA"));
}

}  // namespace formdata
