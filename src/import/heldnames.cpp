#include "import/heldnames.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/richconst.h"
#include "data/statements.h"
#include "import/heldfollow.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "platform/sqldatabase.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"

namespace imports {

namespace {

// A recipient's names as one key: first, last and (where the module
// stages one) second name line.
QString KeyOf(const QString &first, const QString &last, const QString *name2) {
  QString key = richconst::NameKey(first) + u'\x1f' + richconst::NameKey(last);
  if (name2) key += u'\x1f' + richconst::NameKey(*name2);
  return key;
}

// A held recipient's key as KeyOf gives it of his stored names, in UTF-8,
// where each is printable ASCII (as nearly every one is): blanks at its
// ends dropped, capitals made small. False for any other name.
bool PlainHeldKey(std::initializer_list<QByteArrayView> names, std::string &into) {
  std::size_t most = names.size();
  for (const QByteArrayView v : names) most += std::size_t(v.size());
  into.resize(most);
  char *out = into.data();
  bool first = true;
  for (const QByteArrayView v : names) {
    if (!first) *out++ = '\x1f';
    first = false;
    qsizetype from = 0, to = v.size();
    while (from < to && v[from] == ' ') ++from;
    while (to > from && v[to - 1] == ' ') --to;
    for (qsizetype i = 0; i < v.size(); ++i) {
      const char c = v[i];
      if (c < ' ' || c > '~') return false;
      if (i >= from && i < to) *out++ = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
  }
  into.resize(std::size_t(out - into.data()));
  return true;
}

// Which reader the connection's look-up function hands its TINs to: it is
// named again only for another, never while a walk of rows is open.
thread_local const HeldNames *namedFor = nullptr;
const QString kTinAt = QStringLiteral("import_held_tin_at");

}  // namespace

void HeldProof::Reserve(qint64 most) {
  if (most < 0) return;
  number_.assign(std::size_t(most) + 1, 0);
  off_.assign(number_.size(), false);
}

void HeldProof::Prove(qint64 rowid, quint32 number, bool off) {
  if (std::size_t(rowid) >= number_.size()) {
    number_.resize(std::size_t(rowid) + 1);
    off_.resize(number_.size());
  }
  number_[std::size_t(rowid)] = number;
  off_[std::size_t(rowid)] = off;
}

void HeldProof::Clear() {
  std::vector<quint32>().swap(number_);
  std::vector<bool>().swap(off_);
}

bool HeldProof::Compares(const QString &column, const QString &source) const {
  return std::any_of(compared.begin(), compared.end(), [&](const auto &c) {
    return c.first.compare(column, Qt::CaseInsensitive) == 0 && c.second.compare(source, Qt::CaseInsensitive) == 0;
  });
}

namespace {

// The scope open on this thread and its proof, while watched.
thread_local HeldProof *g_proof = nullptr;
thread_local const void *g_watching = nullptr;

void StopWatching() {
  if (!g_watching) return;
  if (sql::Database *d = db().GetDBHandle()) d->unwatchRows(g_watching);
  g_watching = nullptr;
}

}  // namespace

HeldProof::Scope::Scope(HeldProof &proof) {
  StopWatching();
  g_proof = &proof;
  if (proof.Empty()) return;
  sql::Database *d = db().GetDBHandle();
  if (!d) {
    proof.Clear();
    return;
  }
  g_watching = this;
  d->watchRows(this, {[](const char *table) { return QByteArrayView(table).compare("PERSON", Qt::CaseInsensitive) == 0; },
                      [](int, const char *, qint64) {
                        if (g_proof) g_proof->Clear();
                      }});
}

HeldProof::Scope::~Scope() {
  StopWatching();
  g_proof = nullptr;
}

HeldProof *HeldProof::Take() {
  StopWatching();
  return g_proof && !g_proof->Empty() ? g_proof : nullptr;
}

HeldNames::HeldNames(const ModuleDef &m, PayerId payer) : m_(m), payer_(payer) {}

bool HeldNames::Open(DBBatch &batch) {
  open_ = false;
  if (m_.post != Post::TinOnly || m_.tin.isEmpty() || m_.first.isEmpty() || m_.last.isEmpty()) return true;
  const auto any = Number(batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID = ?)"), {payer_});
  if (!any) return false;
  open_ = *any != 0;
  return true;
}

bool HeldNames::ReadFewTins(DBBatch &batch) {
  fewTins_.clear();
  tinsKnown_ = false;
  if (!open_) return true;
  // Counted in the payer's index, no record read, up to one past the few.
  const auto held = Number(batch, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM PERSON WHERE CompanyID = ? LIMIT ?)"),
                           {payer_, kFewHeld + 1});
  if (!held) return false;
  if (*held > kFewHeld) return true;
  fewTins_.reserve(qsizetype(*held));
  if (!Each(batch, QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = ?"), {payer_},
            [&](const sql::ForwardCursor &row) { fewTins_.insert(richconst::AsciiLower(row.text(0))); }))
    return false;
  tinsKnown_ = true;
  return true;
}

bool HeldNames::MayHold(const QString &tin) const {
  if (!tinsKnown_) return true;
  const bool capitals = std::any_of(tin.cbegin(), tin.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
  return fewTins_.contains(capitals ? richconst::AsciiLower(tin) : tin);
}

HeldNames::~HeldNames() {
  if (namedFor == this) namedFor = nullptr;
}

bool HeldNames::Read(DBBatch &batch, const std::vector<QString> &tins) {
  byTin_.clear();
  tins_->clear();
  if (!open_) return true;
  if (namedFor != this) {
    try {
      sql::defineBytesFunction(db().Connection(), kTinAt, [bytes = tins_](qint64 at) {
        return at >= 0 && std::size_t(at) < bytes->size() ? QByteArrayView((*bytes)[std::size_t(at)]) : QByteArrayView();
      });
    } catch (const sql::Error &) {
      batch.Fail();
      return false;
    }
    namedFor = this;
  }
  if (tins.empty()) return true;
  std::vector<QByteArray> &bytes = *tins_;
  bytes.reserve(tins.size());
  for (const QString &t : tins) bytes.push_back(t.toUtf8());
  // Each TIN found by the TIN index, the payer kept off his own (+).
  const bool read = Each(
      batch,
      QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) SELECT p.SSN, "
                     "COALESCE(p.FNAME, ''), COALESCE(p.LNAME, ''), COALESCE(p.NAME2, '') FROM k JOIN PERSON p ON "
                     "p.SSN = %1(k.i) AND +p.CompanyID = ? ORDER BY p.PersID")
          .arg(kTinAt),
      {qint64(bytes.size()), payer_}, [&](const sql::ForwardCursor &row) {
        const QString f = row.value(1).toString(), l = row.value(2).toString(), n2 = row.value(3).toString();
        QString name = (f.trimmed() + u' ' + l.trimmed()).trimmed();
        if (name.isEmpty()) name = n2.trimmed();
        std::vector<Held> &held = byTin_[row.value(0).toString()];
        held.push_back({KeyOf(f, l, m_.name2.isEmpty() ? nullptr : &n2), richconst::RestoreQuotes(name)});
      });
  bytes = {};
  return read;
}

HeldNames::Walk HeldNames::WalkApart(DBBatch &batch, std::size_t count, std::size_t distinct,
                                     const std::function<QByteArrayView(std::size_t)> &key,
                                     const std::function<std::pair<std::size_t, std::size_t>(QByteArrayView, std::size_t)> &rowsOf,
                                     HeldProof *proof,
                                     const std::function<bool(std::size_t, std::vector<QByteArrayView> &)> &values) {
  if (proof) {
    proof->Clear();
    proof->compared.clear();
    proof->stagedColumns = 0;
  }
  if (!open_ || count == 0) return Walk::Apart;
  // The walk reads every recipient the file holds: it serves where the
  // rows' TINs are most of them.
  const auto persons = Number(batch, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
  if (!persons) return Walk::Failed;
  if (qint64(*persons) > 4 * qint64(distinct)) return Walk::Unserved;
  // The recipients in the order they are stored, each one of a row's TIN
  // (byte for byte, as Refusal finds him) judged by the rows of it: read
  // so, a recipient costs no search of the TIN index and no look-up of his
  // record from it.
  // A null name reads as the empty one; the second name line only where
  // the module stages one.
  const bool name2 = !m_.name2.isEmpty();
  // What a proof compares: his names as the module stages them, his
  // street lines and the other parts of his address trimmed, each from a
  // staged column (or, for a second street line the module lacks, the
  // empty text); with them his number and switch. Read beside the names
  // from the same pages.
  struct Compared {
    int column;  // among the staged values (-1 the empty text)
    bool trim;
    int read;  // among the values the walk reads
  };
  std::vector<Compared> plan;
  QString proving;
  if (proof && values) {
    const auto stagedAt = [&](const QString &name) {
      for (std::size_t i = 0; i < m_.columns.size(); ++i)
        if (m_.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
      return -2;
    };
    // The names read already are not read again.
    int reads = name2 ? 7 : 6;
    const auto add = [&](const QString &column, const QString &from, bool trim) {
      const int at = from.isEmpty() ? -1 : stagedAt(from);
      if (at < -1) return false;
      proof->compared.emplace_back(column, trim ? QStringLiteral("TRIM(%1)").arg(from.isEmpty() ? QStringLiteral("''") : from)
                                                : from);
      int read = column.compare(QLatin1String("FNAME"), Qt::CaseInsensitive) == 0   ? 1
                 : column.compare(QLatin1String("LNAME"), Qt::CaseInsensitive) == 0 ? 2
                 : name2 && column.compare(QLatin1String("NAME2"), Qt::CaseInsensitive) == 0 ? 3
                                                                                       : -1;
      if (read < 0) {
        read = reads++;
        proving += QStringLiteral(", p.") + column;
      }
      plan.push_back({at, trim, read});
      proof->stagedColumns = std::max(proof->stagedColumns, at + 1);
      return true;
    };
    bool whole = !m_.street1.isEmpty() && !m_.code.isEmpty();
    for (const auto &[column, from] : m_.person) {
      const bool isName = std::any_of(std::begin(kHeldNames), std::end(kHeldNames), [&](const char *n) {
        return column.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
      });
      if (isName) whole = whole && add(column, from, false);
    }
    whole = whole && add(QStringLiteral("ADDRESS1"), m_.street1, true) && add(QStringLiteral("ADDRESS2"), m_.street2, true);
    for (const char *part : {"CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE"})
      for (const auto &[column, from] : m_.person)
        if (whole && column.compare(QLatin1String(part), Qt::CaseInsensitive) == 0) whole = add(column, from, true);
    if (whole) {
      proof->switchColumn = Quoted(m_.code);
      proving = QStringLiteral(", p.rowid, p.PersID, COALESCE(p.%1 <> -1, 0)").arg(proof->switchColumn) + proving;
    } else {
      proof->compared.clear();
      plan.clear();
      proving.clear();
    }
  }
  const int provedAt = name2 ? 4 : 3;
  if (!plan.empty()) proof->Reserve(*persons);
  std::unique_ptr<sql::ForwardCursor> held;
  if (!Step(batch, held,
            QStringLiteral("SELECT p.SSN, p.FNAME, p.LNAME%1%2 FROM PERSON p NOT INDEXED WHERE p.CompanyID = ?")
                .arg(name2 ? QStringLiteral(", p.NAME2") : QString(), proving),
            {payer_}))
    return Walk::Failed;
  std::vector<QByteArrayView> staged;
  // Per row, whether it is the first of a TIN a recipient was met for: a
  // second one of the TIN refuses every row of it, one the rows whose key
  // is not his.
  std::vector<bool> met(count);
  std::string heldKey;
  std::size_t next = 0;  // the row after those of the TIN met last
  Walk walk = Walk::Apart;
  try {
    for (; !held->eof() && walk == Walk::Apart; held->moveNext()) {
      const std::optional<QByteArrayView> ssn = held->storedText(0);
      if (!ssn) continue;
      const auto [at, end] = rowsOf(*ssn, next);
      if (at == end) continue;
      if (met[at]) {
        walk = Walk::NotApart;
        break;
      }
      met[at] = true;
      next = end;
      const bool plain = name2 ? PlainHeldKey({held->bytes(1), held->bytes(2), held->bytes(3)}, heldKey)
                               : PlainHeldKey({held->bytes(1), held->bytes(2)}, heldKey);
      if (!plain) {
        const QString n2 = name2 ? held->text(3) : QString();
        heldKey = KeyOf(held->text(1), held->text(2), name2 ? &n2 : nullptr).toStdString();
      }
      const QByteArrayView his(heldKey.data(), qsizetype(heldKey.size()));
      for (std::size_t i = at; i < end && walk == Walk::Apart; ++i)
        if (key(i) != his) walk = Walk::NotApart;
      if (plan.empty() || walk != Walk::Apart || end - at != 1 || !values(at, staged)) continue;
      const std::optional<qint64> number = held->storedInteger(provedAt + 1);
      const qint64 rowid = held->integer(provedAt);
      if (!number || *number <= 0 || *number > qint64(std::numeric_limits<quint32>::max()) || rowid <= 0) continue;
      bool same = true;
      for (std::size_t k = 0; k < plan.size() && same; ++k) {
        const std::optional<QByteArrayView> stored = held->storedText(plan[k].read);
        if (!stored || !stored->data()) {
          same = false;
          break;
        }
        QByteArrayView v = plan[k].column < 0 || std::size_t(plan[k].column) >= staged.size()
                               ? QByteArrayView("", 0)
                               : staged[std::size_t(plan[k].column)];
        if (plan[k].trim) {
          while (!v.isEmpty() && v.front() == ' ') v = v.sliced(1);
          while (!v.isEmpty() && v.back() == ' ') v.chop(1);
        }
        same = *stored == v;
      }
      if (same) proof->Prove(rowid, quint32(*number), held->integer(provedAt + 2) != 0);
    }
  } catch (const sql::Error &) {
    batch.Fail();
    walk = Walk::Failed;
  }
  held.reset();
  if (proof && walk != Walk::Apart) proof->Clear();
  return walk;
}

QString HeldNames::RowKey(const QString &first, const QString &last, const QString &name2) const {
  // As the clean-up of the post stores them: escaped, and stripped where
  // the module strips names.
  const auto stored = [&](const QString &v) {
    const QString escaped = richconst::EscapeQuotes(v);
    return m_.stripNames ? richconst::StripNameChars(escaped) : escaped;
  };
  const QString n2 = stored(name2);
  return KeyOf(stored(first), stored(last), m_.name2.isEmpty() ? nullptr : &n2);
}

bool HeldNames::PlainRowKey(QStringView first, QStringView last, QStringView name2, std::string &into) const {
  into.clear();
  const auto add = [&](QStringView v) {
    if (!richconst::PlainlyCleanName(v, m_.stripNames)) return false;
    for (const QChar ch : v) {
      const char16_t c = ch.unicode();
      into.push_back(char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c));
    }
    return true;
  };
  if (!add(first)) return false;
  into.push_back('\x1f');
  if (!add(last)) return false;
  if (m_.name2.isEmpty()) return true;
  into.push_back('\x1f');
  return add(name2);
}

QString HeldNames::Refusal(const QString &tin, const QString &rowKey) const {
  const auto found = byTin_.constFind(tin);
  if (found == byTin_.constEnd() || found->empty()) return {};
  const std::vector<Held> &held = *found;
  if (held.size() == 1 && held.front().key == rowKey) return {};
  QStringList names;
  for (const Held &h : held) names << h.name;
  if (held.size() == 1) return QStringLiteral("%1 on file for another recipient: %2").arg(m_.noun, names.front());
  return QStringLiteral("%1 on file for %2 recipients: %3")
      .arg(m_.noun)
      .arg(held.size())
      .arg(names.join(QStringLiteral(", ")));
}

}  // namespace imports
