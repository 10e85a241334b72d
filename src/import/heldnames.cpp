#include "import/heldnames.h"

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
