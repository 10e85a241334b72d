#include "import/stagedcolumns.h"

#include <algorithm>

#include "data/richconst_amount.h"
#include "data/richconst_text.h"
#include "import/importmodule.h"

namespace imports {

namespace {
// Distinct values kept per column: enough for the states and codes a
// sheet names, few enough that a column of names stops being kept early.
constexpr qsizetype kFewValues = 64;

}  // namespace

StagedColumns::StagedColumns(const ModuleDef &m)
    : m_(m),
      amountLongest_(richconst::MostDollarDigits(m.amountLimit) + 3),
      last_(m.columns.size()),
      columns_(m.columns.size()) {
  const QStringList amounts = m.AmountColumns(), names = NormalisedColumns(m);
  for (const StageColumn &c : m.columns) {
    if (!placeOf_.contains(c.name)) placeOf_.insert(c.name, int(Of(c.name) - columns_.data()));
    amount_.push_back(amounts.contains(c.name));
    name_.push_back(!names.contains(c.name) ? 0 : c.name == m.state ? 2 : 1);
  }
  places_.assign(m.columns.size(), 0);
  for (const auto &[column, from] : m.person) {
    quint8 kind = 0;
    for (const char *c : {"STATE", "ZIP"})
      if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) kind = kHome;
    if (column.compare(QLatin1String("COUNTRYCODE"), Qt::CaseInsensitive) == 0) kind = kCode;
    for (const char *c : {"PROVINCE", "POSTALCODE", "COUNTRYNAME"})
      if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) kind = kAbroad;
    if (kind == 0) continue;
    if (const StagedColumn *staged = Of(from))
      places_[std::size_t(staged - columns_.data())] |= kind;
    else
      placesUnknown_ = true;
  }
  // An amount one of the exclusive pairs empties is not judged as staged.
  const auto emptied = [&](const QString &column) {
    return std::any_of(m.exclusivePairs.begin(), m.exclusivePairs.end(),
                       [&](const auto &pair) { return pair.second.compare(column, Qt::CaseInsensitive) == 0; });
  };
  checked_.assign(m.columns.size(), -1);
  if (m.amountsCheck) {
    amountsJudged_ = true;
    const QStringList &ruled = m.amountsCheck->columns;
    for (qsizetype k = 0; k < ruled.size(); ++k) {
      std::size_t at = 0;
      while (at < m.columns.size() && m.columns[at].name.compare(ruled[k], Qt::CaseInsensitive) != 0) ++at;
      if (at == m.columns.size() || !amount_[at] || emptied(ruled[k]) || checked_[at] >= 0)
        amountsJudged_ = false;
      else
        checked_[at] = int(k);
    }
    amounts_.assign(std::size_t(ruled.size()), 0.0);
  }
}

void StagedColumns::SeeRow(qint64 rowid) {
  if (rowPlaces_ & kCode ? (rowPlaces_ & kHome) != 0 : (rowPlaces_ & kAbroad) != 0) twoPlaces_ = true;
  rowPlaces_ = 0;
  if (amountsJudged_ && !rowPlain_) amountsJudged_ = false;
  if (amountsJudged_)
    if (QString fault = m_.amountsCheck->fault(amounts_); !fault.isEmpty()) amountFaults_.emplace(rowid, std::move(fault));
  rowPlain_ = true;
  std::fill(amounts_.begin(), amounts_.end(), 0.0);
}

void StagedColumns::SeeValue(std::size_t at, const QString &value) {
  StagedColumn &c = columns_[at];
  const bool printable = c.printable, plainAmounts = c.plainAmounts, cleanNames = c.cleanNames,
             manyValues = c.manyValues;
  const qsizetype longest = c.longest, distinct = c.values.size();
  if (value.size() > c.longest) c.longest = value.size();
  // One walk of the characters tells both, each until it is known.
  if (c.printable || !c.anyLower)
    for (const QChar ch : value) {
      const char16_t u = ch.unicode();
      if (u < u' ' || u > u'~')
        c.printable = false;
      else if (u >= u'a' && u <= u'z')
        c.anyLower = true;
      if (!c.printable && c.anyLower) break;
    }
  const int k = amountsJudged_ ? checked_[at] : -1;
  if ((amount_[at] && c.plainAmounts) || k >= 0) {
    const bool plain = PlainlyStoredAmount(QStringView(value), amountLongest_);
    if (amount_[at]) c.plainAmounts = c.plainAmounts && plain;
    if (k >= 0) {
      rowPlain_ = rowPlain_ && plain;
      if (plain) amounts_[std::size_t(k)] = PlainAmountValue(value);
    }
  }
  // As the clean-up's own filter judges them: a name by its bytes (a
  // printable ASCII text is its own UTF-8), a state by its characters.
  if (name_[at] != 0 && c.cleanNames) {
    if (!c.printable)
      c.cleanNames = false;
    else if (name_[at] == 2)
      c.cleanNames = std::none_of(value.cbegin(), value.cend(), [](QChar ch) { return ch >= u'a' && ch <= u'z'; });
    else
      c.cleanNames = richconst::PlainlyCleanName(QStringView(value), m_.stripNames);
  }
  if (!c.manyValues && (c.values.isEmpty() || value != last_[at])) {
    last_[at] = value;
    c.values.insert(value);
    if (c.values.size() > kFewValues) {
      c.manyValues = true;
      c.values.clear();
    }
  }
  if (c.longest != longest || c.printable != printable || c.plainAmounts != plainAmounts ||
      c.cleanNames != cleanNames || c.manyValues != manyValues || c.values.size() != distinct)
    ++changes_;
}

const StagedColumn *StagedColumns::Of(const QString &name) const {
  // Asked by the name the module spells, as nearly always.
  if (const auto it = placeOf_.constFind(name); it != placeOf_.cend()) return &columns_[std::size_t(*it)];
  for (std::size_t i = 0; i < m_.columns.size(); ++i)
    if (m_.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return &columns_[i];
  return nullptr;
}

}  // namespace imports
