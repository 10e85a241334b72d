#include "import/heldnames.h"

#include <algorithm>
#include <cstring>

#include "data/richconst.h"
#include "data/statements.h"
#include "import/importmodule.h"
#include "import/importsql.h"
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

// Which reader the connection's look-up function hands its TINs to: it is
// named again only for another, never while a walk of rows is open.
thread_local const HeldNames *namedFor = nullptr;
const QString kTinAt = QStringLiteral("import_held_tin_at");

}  // namespace

HeldNames::HeldNames(const ModuleDef &m, PayerId payer) : m_(m), payer_(payer) {}

bool HeldNames::Open(DBBatch &batch) {
  open_ = false;
  if (m_.post != Post::TinOnly || m_.tin.isEmpty() || m_.first.isEmpty() || m_.last.isEmpty()) return true;
  const auto any = Number(batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID = ?)"), {payer_});
  if (!any) return false;
  open_ = *any != 0;
  return true;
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
                                     const std::function<QByteArrayView(std::size_t)> &tin,
                                     const std::function<QByteArrayView(std::size_t)> &key) {
  if (!open_ || count == 0) return Walk::Apart;
  const auto letterFree = [](QByteArrayView v) {
    return !v.isEmpty() &&
           std::none_of(v.begin(), v.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
  };
  for (std::size_t i = 0; i < count; ++i)
    if (!letterFree(tin(i))) return Walk::Unserved;
  const auto less = [](QByteArrayView a, QByteArrayView b) {
    const int c = std::memcmp(a.data(), b.data(), std::size_t(std::min(a.size(), b.size())));
    return c != 0 ? c < 0 : a.size() < b.size();
  };
  // The walk reads every entry of the index between the first TIN and the
  // last: it serves where they are most of those the file holds.
  const auto persons = Number(batch, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
  if (!persons) return Walk::Failed;
  if (qint64(*persons) > 4 * qint64(distinct)) return Walk::Unserved;
  // An entry of the index is one asked for where its TIN is the next of the
  // rows' not passed yet, byte for byte (the index orders them as their
  // bytes do, holding no letter).
  const QString test = QStringLiteral("import_held_names_next");
  try {
    sql::defineRowTest(db().Connection(), test, [&, at = std::size_t(0)](const sql::RowValues &v) mutable {
      const std::optional<QByteArrayView> ssn = v.storedText(0);
      if (!ssn || !ssn->data()) return false;
      // Another payer's TIN may hold letters: passed over as the index
      // orders it, letter case aside.
      const auto before = [&](QByteArrayView a) {
        const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        const qsizetype n = std::min(a.size(), ssn->size());
        for (qsizetype i = 0; i < n; ++i)
          if (folded(a[i]) != folded((*ssn)[i])) return uchar(folded(a[i])) < uchar(folded((*ssn)[i]));
        return a.size() < ssn->size();
      };
      while (at < count && before(tin(at))) ++at;
      return at < count && tin(at) == *ssn;
    });
  } catch (const sql::Error &) {
    batch.Fail();
    return Walk::Failed;
  }
  const auto forget = [&] {
    try {
      sql::defineRowTest(db().Connection(), test, [](const sql::RowValues &) { return false; });
    } catch (const sql::Error &) {
      // Kept until named again: it tests nothing it was given.
    }
  };
  std::unique_ptr<sql::ForwardCursor> held;
  const QString first = QString::fromUtf8(tin(0)), last = QString::fromUtf8(tin(count - 1));
  if (!Step(batch, held,
            QStringLiteral("SELECT p.SSN, COALESCE(p.FNAME, ''), COALESCE(p.LNAME, ''), COALESCE(p.NAME2, '') FROM "
                           "PERSON p INDEXED BY PERSON_SSN WHERE p.SSN BETWEEN ? AND ? AND import_held_names_next(p.SSN) "
                           "AND +p.CompanyID = ? ORDER BY p.SSN"),
            {first, last, payer_})) {
    forget();
    return Walk::Failed;
  }
  // Each TIN's held ones, as they come: more than one refuses every row of
  // it, one the rows whose key is not his.
  Walk walk = Walk::Apart;
  std::size_t at = 0;  // the first row of the TINs not judged yet
  QByteArray heldTin, heldKey;
  int heldCount = 0;
  const auto judge = [&] {
    if (heldCount == 0) return true;
    while (at < count && less(tin(at), heldTin)) ++at;
    for (; at < count && tin(at) == heldTin; ++at)
      if (heldCount > 1 || key(at) != heldKey) return false;
    return true;
  };
  try {
    for (; !held->eof() && walk == Walk::Apart; held->moveNext()) {
      const QByteArrayView ssn = held->bytes(0);
      if (heldCount == 0 || ssn != heldTin) {
        if (!judge()) walk = Walk::NotApart;
        heldTin = ssn.toByteArray();
        heldCount = 0;
      }
      if (++heldCount == 1) {
        const QString n2 = held->text(3);
        heldKey = KeyOf(held->text(1), held->text(2), m_.name2.isEmpty() ? nullptr : &n2).toUtf8();
      }
    }
    if (walk == Walk::Apart && !judge()) walk = Walk::NotApart;
  } catch (const sql::Error &) {
    batch.Fail();
    walk = Walk::Failed;
  }
  held.reset();
  forget();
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
