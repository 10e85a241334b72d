// A cursor that reads every row of its query when it opens (a snapshot)
// holds them all until it closes; a pass that reads its rows once, forward,
// steps them through a forward cursor and holds one at a time. Every road
// that opens a snapshot (sql::Database::query, and above it OpenSnap,
// OpenDyn, OpenRecordSet, the import's imports::Read and the totals'
// Work::Rows) takes the reason it holds its rows (sql::Hold), made only by
// name: these checks stop the build when a road opens one without it.
#include <gtest/gtest.h>

#include <type_traits>

#include "data/statements.h"
#include "import/importsql.h"
#include "platform/sqlcursor.h"
#include "totals/work.h"

namespace {

// Each road as a caller that says no reason spells it, and as one that says
// one (so that a road renamed does not pass the first for nothing).
template <class D>
concept QueriesWithout = requires(D &d, const QString &s, const sql::Params &p) {
  d.query(s);
}
|| requires(D &d, const QString &s, const sql::Params &p) { d.query(s, p); }
|| requires(D &d, const QString &s, const sql::Params &p) { d.query(s, p, sql::CursorKind::Dynaset); }
|| requires(D &d, const QString &s) { d.query({}, s); };
template <class D>
concept QueriesWith = requires(D &d, const QString &s, const sql::Params &p) {
  d.query(sql::Hold::FirstRow, s);
  d.query(sql::Hold::Edited, s, p, sql::CursorKind::Dynaset);
};

template <class S>
concept OpensWithout = requires(S &s, Recordset &r, const QString &t, const sql::Params &p) {
  s.OpenSnap(r, t);
}
|| requires(S &s, Recordset &r, const QString &t, const sql::Params &p) { s.OpenSnap(r, t, p); }
|| requires(S &s, Recordset &r, const QString &t) { s.OpenSnap(r, {}, t); }
|| requires(S &s, Recordset &r, const QString &t, const sql::Params &p) { s.OpenDyn(r, t, p); }
|| requires(S &s, Recordset &r, const QString &t) { s.OpenRecordSet(r, t); }
|| requires(S &s, Recordset &r, const QString &t, const sql::Params &p) { s.OpenRecordSet(r, t, 2, p); }
|| requires(S &s, Recordset &r, const QString &t, const sql::Params &p) { s.OpenRecordSet(r, t, p); };
template <class S>
concept OpensWith = requires(S &s, Recordset &r, const QString &t, const sql::Params &p) {
  s.OpenSnap(r, sql::Hold::FirstRow, t, p);
  s.OpenDyn(r, sql::Hold::Edited, t, p);
  s.OpenRecordSet(r, sql::Hold::Browsed, t, 2, p);
  s.OpenRecordSet(r, sql::Hold::Browsed, t, p);
};

template <class B>
concept ImportReadsWithout = requires(B &b, Recordset &r, const QString &t, const sql::Params &p) {
  imports::Read(b, r, t);
}
|| requires(B &b, Recordset &r, const QString &t, const sql::Params &p) { imports::Read(b, r, t, p); };
template <class B>
concept ImportReadsWith = requires(B &b, Recordset &r, const QString &t, const sql::Params &p) {
  imports::Read(b, r, sql::Hold::WrittenWhileRead, t, p);
};

template <class W>
concept TotalsReadWithout = requires(W &w, const QString &t, const sql::Params &p) {
  w.Rows(t, t);
}
|| requires(W &w, const QString &t, const sql::Params &p) { w.Rows(t, t, p); };
template <class W>
concept TotalsReadWith = requires(W &w, const QString &t, const sql::Params &p) {
  w.Rows(sql::Hold::Bounded, t, t, p);
};

static_assert(!QueriesWithout<sql::Database> && QueriesWith<sql::Database>,
              "a connection's snapshot opens only with its reason");
static_assert(!OpensWithout<DbStatements> && OpensWith<DbStatements>,
              "the program's snapshots, dynasets and record sets open only with their reason");
static_assert(!ImportReadsWithout<DBBatch> && ImportReadsWith<DBBatch>,
              "the import's snapshot read opens only with its reason");
static_assert(!TotalsReadWithout<totals::Work> && TotalsReadWith<totals::Work>,
              "the totals' snapshot read opens only with its reason");
// A reason is one of those named: none is made of nothing or of a number.
static_assert(!std::is_default_constructible_v<sql::Hold> && !std::is_constructible_v<sql::Hold, int>);
// The cursor that holds its rows is made by the connection alone.
static_assert(!std::is_constructible_v<sql::Cursor, sql::Database *>);

}  // namespace
