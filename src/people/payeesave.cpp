#include "people/payeesave.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "data/rowwalk.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "work/factguard.h"
#include "work/records.h"

namespace payees {

PayeeSaved SavePayee(const PayeeRecord &rec, const QString &oldSsn, const QString &taxForm, const QString &clientId,
                     const QString &opening) {
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return {PayeeSaved::Status::NotFound, {}, {}};
  return SavePayeeJudged(rec, oldSsn, formdata::PayeeChangeJudged(rec.CompanyID, rec), taxForm, clientId, opening);
}

PayeeSaved SavePayeeJudged(const PayeeRecord &rec, const QString &oldSsn, const formdata::ChangeJudged &judged,
                           const QString &taxForm, const QString &clientId, const QString &opening) {
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return {PayeeSaved::Status::NotFound, {}, {}};
  if (!judged.passes())
    return {PayeeSaved::Status::Refused, formdata::ChangeRefusedWords(opening, judged, true), judged.refused};
  // The recipient's one save: the writer of his record and every copy of it.
  const work::FactWriter writer(work::Scope::PayeeSave);
  const result::Result r = UpdatePayee(rec, oldSsn, taxForm, clientId);
  switch (r.status) {
    case result::Status::Ok: return {PayeeSaved::Status::Kept, {}, {}};
    case result::Status::NotFound: return {PayeeSaved::Status::NotFound, {}, {}};
    case result::Status::Refused: return {PayeeSaved::Status::Refused, r.message, {}};
    case result::Status::Failed: break;
  }
  return {};
}

QString RefusedWhy(const formdata::ChangeJudged &judged) {
  if (judged.refused.empty()) return QStringLiteral("the recipient's returns could not be read");
  return QStringLiteral("the recipient's %1 would be refused: %2")
      .arg(judged.refused.front().form->displayName,
           QString(judged.refused.front().words).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
}

namespace {

// Recipients to a piece: a few hundred records and their returns held at
// once, however many an import moves.
std::size_t piece = 256;
std::size_t mostHeld = 0;

// Whether the subquery gives any row; nothing where it could not be read.
std::optional<bool> Exists(const QString &subquery) {
  std::optional<bool> any;
  if (!rowwalk::Each(QStringLiteral("SELECT EXISTS (%1)").arg(subquery), {},
                     [&](const sql::ForwardCursor &row) { any = row.value(0).toLongLong() != 0; }))
    return std::nullopt;
  return any;
}

}  // namespace

PiecesScope::PiecesScope(std::size_t recipients) : was_(piece) { piece = recipients > 0 ? recipients : 1; }
PiecesScope::~PiecesScope() { piece = was_; }
std::size_t MostRecordsHeld() { return mostHeld; }

bool SaveChangedPayees(DBBatch &batch, PayerId payer, const QString &among,
                       const std::function<bool(const std::map<int, QString> &kept)> &keep, const ReturnLeft &left,
                       PayeesKept *out, const PiecePart &before, const QString &cut, const RecordsAmong &records) {
  if (batch.Failed()) return false;
  mostHeld = 0;
  // Their numbers, taken a piece at a time in their order: what is held of
  // their records and of their returns is a piece's however many are
  // saved. A piece is told by its first and last numbers (the program's
  // own keys, read as integers), no table made while the import's readers
  // may be open: each statement of a piece reads its numbers by a range of
  // them, not every number before them. Each piece's numbers are read as
  // the piece begins, from after the last piece's (one more tells whether
  // another piece follows): a caller whose numbers are a table's key in
  // the file has that table's pages read once, as the piece reads them
  // again at once; all of them read first would have let the first
  // pieces' pages go before the pieces came to them.
  const QString &over = cut.isEmpty() ? among : cut;
  const QString nextText =
      QStringLiteral("WITH numbers(n) AS (%1) SELECT DISTINCT n FROM numbers WHERE n > ? ORDER BY n LIMIT ?").arg(over);
  std::vector<qint64> ids;  // the piece's, and the first of the next where one follows
  const auto nextIds = [&](qint64 after) {
    ids.clear();
    if (rowwalk::Each(nextText, {after, qint64(piece) + 1}, [&](const sql::ForwardCursor &row) {
          const QVariant id = row.value(0);
          if (!id.isNull()) ids.push_back(id.toLongLong());
        }))
      return true;
    batch.Fail();
    return false;
  };
  // The lowest number a key may hold is no recipient's: the first piece
  // reads from above it.
  if (!nextIds(std::numeric_limits<qint64>::min())) return false;
  if (ids.empty()) return true;
  const bool onePiece = ids.size() <= piece;
  // Each piece's first and last numbers, as it was read (those holding one
  // kept are read again).
  std::vector<PayeeNumbers> bounds;
  const auto pieceOf = [&](const PayeeNumbers &numbers) {
    if (onePiece) return among;
    return QStringLiteral("WITH piece(n) AS (%1) SELECT n FROM piece WHERE n BETWEEN %2 AND %3")
        .arg(among)
        .arg(numbers.first)
        .arg(numbers.second);
  };
  std::map<int, PayeeRecord> recs;
  const auto read = [&](const QString &of) {
    recs.clear();
    const auto hold = [&](PayeeRecord &&rec) { recs.emplace(rec.PersID, std::move(rec)); };
    if (records ? records(of, hold) : EachPayeeAmong(payer, of, hold)) {
      mostHeld = std::max(mostHeld, recs.size());
      return true;
    }
    batch.Fail();
    return false;
  };
  // The types any of them holds a return of, asked once: a piece's are
  // among them, and a type none of a piece holds reads none of its rows.
  const std::optional<QSet<QString>> types = TypesHeldAmong(payer, over);
  if (!types) {
    batch.Fail();
    return false;
  }
  // Announced once the unit is kept (where the pieces are cut over more
  // than those saved, once some one is read).
  bool announced = false;
  const auto announce = [&] {
    if (announced) return;
    announced = true;
    work::records().payeesSaved(payer);
  };
  if (cut.isEmpty()) announce();
  // The recipients' one save, set-wise: the writer of their copies.
  const work::FactWriter writer(work::Scope::PayeesSave);
  // Each piece judged, and those of it who take the change written while
  // their returns' pages are at hand (but for the returns `left` names);
  // those kept wait for `keep`, which is handed them all at once.
  std::map<int, QString> kept;
  std::vector<std::size_t> keptIn;  // the pieces that hold one kept
  for (std::size_t k = 0;; ++k) {
    // The pages changed so far (the caller's, the pieces' before) written
    // out first: a cache may hold changed pages in all but a tenth of its
    // room, and then each piece's reads, which take the rest, let go of
    // its returns' pages between their judgement and their write, which
    // reads them again. The commit would write the same pages.
    if (!onePiece) db().Connection().writeOutChangedPages();
    if (k > 0 && !nextIds(bounds.back().second)) return false;
    if (ids.empty()) break;
    const bool last = ids.size() <= piece;
    const PayeeNumbers numbers{ids.front(), last ? ids.back() : ids[piece - 1]};
    if (before && !before({k == 0 ? std::numeric_limits<qint64>::min() : bounds.back().second + 1,
                           last ? std::numeric_limits<qint64>::max() : numbers.second})) {
      batch.Fail();
      return false;
    }
    bounds.push_back(numbers);
    const QString of = pieceOf(numbers);
    if (!read(of)) return false;
    if (!recs.empty()) announce();
    else if (!cut.isEmpty()) {
      if (last) break;
      continue;  // none of the piece's is saved
    }
    // The caller's own returns of every one, where those whose returns
    // are written all the same are none yet: neither read nor judged.
    const std::optional<bool> butSome = left.but.isEmpty() ? std::optional(false) : Exists(left.but);
    if (!butSome) {
      batch.Fail();
      return false;
    }
    ReturnLeft leftAll = left;
    if (!*butSome) leftAll.but.clear();
    const ReturnLeft &pieceLeft = *butSome ? left : leftAll;
    bool some = false;
    // What each one's copies take, made once for his judgement and his write.
    CopiedColumns made;
    for (const auto &[persId, judged] : formdata::PayeesChangeJudged(payer, recs, of, &*types, &pieceLeft, &made)) {
      kept.emplace(persId, RefusedWhy(judged));
      recs.erase(persId);
      some = true;
    }
    if (some) keptIn.push_back(k);
    if (!PropagatePayees(batch, payer, recs, of, pieceLeft, &*types, &made)) return false;
    if (last) break;
  }
  recs.clear();
  if (!kept.empty()) {
    if (!keep(kept)) {
      batch.Fail();
      return false;
    }
    // Those kept hand their records as they were to every return of
    // theirs, the caller's own too.
    for (const std::size_t k : keptIn) {
      const QString of = pieceOf(bounds[k]);
      if (!read(of)) return false;
      std::erase_if(recs, [&](const auto &rec) { return !kept.count(rec.first); });
      if (!PropagatePayees(batch, payer, recs, of, {}, &*types)) return false;
    }
  }
  if (out) out->kept = std::move(kept);
  return !batch.Failed();
}

}  // namespace payees
