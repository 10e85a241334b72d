/*
 * Holds a recipient list compactly: the UTF-8 bytes of all fields lie end to end in one buffer,
 * and a small row per entry keeps where its bytes start, their lengths, which were null, and its
 * two numbers. Rows are added first, then may be sorted, which moves the rows and not the bytes.
 * An item's text is composed only when asked for, by the list's layout and order.
 */
#include "payees/recipientrows.h"

#include <algorithm>
#include <cstring>

#include "data/richconst_text.h"

namespace payees {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kGap = QStringLiteral("     ");

QString Tabs(int n) { return kTab.repeated(n); }

struct Names {
  QString tin, first, last, name2;
  int persId = 0, tempId = 0;
};

using Order = RecipientRows::Order;

// A row with neither first nor last name shows the second name line alone: TIN 12-3456789, "Acme"
// and number 7 give " 12-3456789 :   Acme", five tabs, five blanks and 7. The upper list adds the
// pool number after that; the lower has a blank before its middle tab instead. TIN and last name
// order share the last branch.
QString GeneralItem(const Names &r, Order order, bool upper) {
  const bool person = !r.first.isEmpty() || !r.last.isEmpty();
  QString s = QStringLiteral(" ") + r.tin;
  const QString pad = upper ? QString() : QStringLiteral(" ");
  if (!person) {
    s += QStringLiteral(" :   ") + r.name2 + Tabs(5);
  } else if (order == Order::FirstName) {
    s += QStringLiteral(" :  ") + r.first + QLatin1Char(' ') + r.last + pad + kTab + r.name2 + Tabs(4);
  } else if (order == Order::CompanyName) {
    s += QStringLiteral(" :  ") + r.name2 + pad + kTab + r.first + QLatin1Char(' ') + r.last + Tabs(4);
  } else {
    s += QStringLiteral(" :  ") + richconst::LastFirst(r.last, r.first) + pad + kTab + r.name2 + Tabs(4);
  }
  s += kGap + QString::number(r.persId);
  if (upper) s += kGap + QString::number(r.tempId);
  return s;
}

// In company name order no name is written, only two tabs before the number.
QString IndividualItem(const Names &r, Order order, bool upper) {
  QString s = QStringLiteral("  ") + r.tin + QStringLiteral(" :  ");
  // A payee an earlier version kept without his names is listed by the
  // second name line he has, not as a bare comma.
  if (r.first.isEmpty() && r.last.isEmpty() && order != Order::CompanyName)
    s += r.name2 + Tabs(3);
  else if (order == Order::FirstName)
    s += r.first + QLatin1Char(' ') + r.last + Tabs(3);
  else if (order == Order::CompanyName)
    s += Tabs(2);
  else
    s += richconst::LastFirst(r.last, r.first) + Tabs(3);
  s += kGap + QString::number(r.persId);
  if (upper) s += kGap + QString::number(r.tempId);
  return s;
}

QString W2CItem(const Names &r) {
  return QStringLiteral("  ") + r.tin + QStringLiteral(" :  ") + richconst::LastFirst(r.last, r.first) + Tabs(4) +
         kGap + QString::number(r.persId);
}

// The engine's NOCASE collation: bytes compared with ASCII capitals taken
// as small letters, then the shorter first.
int CompareNoCase(QByteArrayView a, QByteArrayView b) {
  const qsizetype n = std::min(a.size(), b.size());
  // Read as unsigned, so that the bytes of accented letters, above 127, come after ASCII and not
  // before it.
  const auto *x = reinterpret_cast<const unsigned char *>(a.data());
  const auto *y = reinterpret_cast<const unsigned char *>(b.data());
  for (qsizetype i = 0; i < n; ++i) {
    // 'B' (66) counts as 98 and so follows 'a' (97), which plain byte order would put after it.
    const int cx = x[i] >= 'A' && x[i] <= 'Z' ? x[i] + 32 : x[i];
    const int cy = y[i] >= 'A' && y[i] <= 'Z' ? y[i] + 32 : y[i];
    if (cx != cy) return cx - cy;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int FieldOf(Order order) {
  switch (order) {
    case Order::FirstName: return RecipientRows::kFirst;
    case Order::LastName: return RecipientRows::kLast;
    case Order::CompanyName: return RecipientRows::kName2;
    case Order::Tin: break;
  }
  return RecipientRows::kTin;
}

}  // namespace

RecipientRows RecipientRows::Texts(const QStringList &texts) {
  RecipientRows rows(Layout::Texts, false, Order::Tin);
  rows.textual_ = false;
  rows.rows_.reserve(texts.size());
  for (const QString &text : texts) {
    const QByteArray bytes = text.toUtf8();
    // The text takes the last field and the other three stay null; text() reads it back from
    // there.
    QByteArrayView fields[kFields] = {{}, {}, {}, bytes};
    rows.add(fields, false, 0, 0);
  }
  return rows;
}

void RecipientRows::add(const QByteArrayView (&fields)[kFields], bool textual, int persId, int tempId) {
  Row row;
  // Taken before the fields are appended. The offset has 32 bits, so the buffer must stay below 4
  // GiB.
  row.at = quint32(chars_.size());
  row.persId = persId;
  row.tempId = tempId;
  for (int f = 0; f < kFields; ++f) {
    // A null and an empty text both have length 0; this bit alone tells them apart, which the sort
    // needs.
    if (fields[f].isNull()) row.nulls |= quint8(1u << f);
    row.length[f] = quint32(fields[f].size());
    chars_.append(fields[f]);
  }
  // One row with a value not stored as text bars the whole list from sorting in memory.
  textual_ = textual_ && textual;
  rows_.push_back(row);
}

void RecipientRows::squeeze() {
  rows_.squeeze();
  chars_.squeeze();
}

// Fields have no offsets of their own: with lengths 10, 3, 3, 0 and a start of 100, the last name
// begins at 113. The view is good only until the buffer next changes.
QByteArrayView RecipientRows::field(const Row &row, int f) const {
  qsizetype at = row.at;
  for (int k = 0; k < f; ++k) at += row.length[k];
  return QByteArrayView(chars_.constData() + at, row.length[f]);
}

QString RecipientRows::shown(const Row &row, int f) const {
  const QByteArrayView bytes = field(row, f);
  return bytes.isEmpty() ? QString() : richconst::RestoreQuotes(QString::fromUtf8(bytes));
}

QString RecipientRows::text(qsizetype i) const {
  const Row &row = rows_[i];
  if (layout_ == Layout::Texts) return QString::fromUtf8(field(row, kName2));
  Names n;
  n.tin = QString::fromUtf8(field(row, kTin));
  n.first = shown(row, kFirst);
  n.last = shown(row, kLast);
  n.name2 = shown(row, kName2);
  n.persId = row.persId;
  n.tempId = row.tempId;
  switch (layout_) {
    case Layout::Individual: return IndividualItem(n, order_, upper_);
    case Layout::W2C: return W2CItem(n);
    default: return GeneralItem(n, order_, upper_);
  }
}

QString RecipientRows::tin(qsizetype i) const { return QString::fromUtf8(field(rows_[i], kTin)); }

// The buffer is kept whole, so the copied rows' offsets still hold. Rows follow the order of the
// positions, each of which must be a valid index.
RecipientRows RecipientRows::subset(const QList<int> &positions) const {
  RecipientRows out = *this;
  out.rows_.clear();
  out.rows_.reserve(positions.size());
  for (const int i : positions) out.rows_.push_back(rows_[i]);
  return out;
}

// Compares where the rows are stored, not what they say: an unchanged copy is the same, a list
// read afresh with equal rows is not. Two empty lists are the same whatever their layout.
bool RecipientRows::sameAs(const RecipientRows &other) const {
  return rows_.size() == other.rows_.size() &&
         (rows_.isEmpty() || (rows_.constData() == other.rows_.constData() && layout_ == other.layout_ &&
                              order_ == other.order_));
}

bool RecipientRows::sortBy(Order order) {
  // Refusing here leaves the rows and the order untouched, so the caller can read them again
  // sorted by the engine.
  if (!textual_ || layout_ == Layout::Texts) return false;
  const int f = FieldOf(order);
  const quint8 bit = quint8(1u << f);
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row &a, const Row &b) {
    const bool nullA = a.nulls & bit, nullB = b.nulls & bit;
    // Nulls come first, as in the engine's ascending order.
    if (nullA != nullB) return nullA;
    if (!nullA) {
      if (const int c = CompareNoCase(field(a, f), field(b, f)); c != 0) return c < 0;
    }
    // Equal values go by payee number, like the query's ORDER BY; pool rows all have 0 and keep
    // the order they were read in, the sort being stable.
    return a.persId < b.persId;
  });
  // The item texts depend on the order too, so they change with it.
  order_ = order;
  return true;
}

}  // namespace payees
