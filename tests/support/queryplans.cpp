#include "queryplans.h"

#include <sqlite3.h>

#include <QMap>
#include <QSet>
#include <QRegularExpression>

PlanWatch::PlanWatch(sqlite3 *connection, const QString &table, const QStringList &picking)
    : h_(connection), table_(table), picking_(picking) {
  sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &PlanWatch::OnTrace, this);
}

PlanWatch::~PlanWatch() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }

int PlanWatch::OnTrace(unsigned type, void *self, void *statement, void *) {
  auto *w = static_cast<PlanWatch *>(self);
  if (type != SQLITE_TRACE_PROFILE || w->inside_) return 0;
  const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
  if (!sql) return 0;
  w->inside_ = true;
  w->Check(QString::fromUtf8(sql));
  w->inside_ = false;
  return 0;
}

void PlanWatch::Check(const QString &sql) {
  const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table_)),
                                 QRegularExpression::CaseInsensitiveOption);
  if (!named.match(sql).hasMatch() || sql.trimmed().startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive)) return;
  const QByteArray explain = "EXPLAIN QUERY PLAN " + sql.toUtf8();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(h_, explain.constData(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return;  // a statement with no plan (CREATE, PRAGMA ...)
  }
  // Engines before 3.24 give each loop's select, its place in that
  // select's nesting and its detail; later ones a tree of ids and parents.
  const bool tree = QByteArray(sqlite3_column_name(st, 0)) == "id";
  QList<std::tuple<int, int, QString>> rows;
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.append({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                 QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)))});
  sqlite3_finalize(st);
  // The table under its own name and each name the statement gives it.
  QStringList names = {table_};
  static const QStringList keywords = {"SET",   "WHERE", "ON",    "JOIN",  "INNER",  "LEFT",   "CROSS",
                                       "GROUP", "ORDER", "LIMIT", "VALUES", "SELECT", "USING", "NATURAL",
                                       "UNION", "AND",   "OR",    "NOT",   "INDEXED", "DEFAULT"};
  const QRegularExpression alias(QStringLiteral("\\b%1\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*)")
                                     .arg(QRegularExpression::escape(table_)),
                                 QRegularExpression::CaseInsensitiveOption);
  for (auto m = alias.globalMatch(sql); m.hasNext();) {
    const QString a = m.next().captured(1);
    if (!keywords.contains(a, Qt::CaseInsensitive)) names << a;
  }
  ++statements_;
  for (const QString &f : Faults(tree ? TreeLoops(rows) : SelectLoops(rows), names, picking_))
    faults_ << f + QStringLiteral(" <- ") + sql;
}

namespace {

bool IsLoop(const QString &d) {
  return (d.startsWith(QLatin1String("SCAN ")) || d.startsWith(QLatin1String("SEARCH "))) &&
         d != QLatin1String("SCAN CONSTANT ROW");
}

// "EXECUTE CORRELATED SCALAR SUBQUERY 2" (before 3.24) or "CORRELATED
// SCALAR SUBQUERY 2": a subquery run once for each row of its statement.
bool IsCorrelated(const QString &d) {
  return d.startsWith(QLatin1String("CORRELATED ")) || d.startsWith(QLatin1String("EXECUTE CORRELATED "));
}

}  // namespace

QList<PlanWatch::Loop> PlanWatch::SelectLoops(const QList<std::tuple<int, int, QString>> &rows) {
  // A subquery's loops follow the row that executes it, under its own
  // number, which for an UPDATE or DELETE is the statement's own 0: the
  // loops of select n after a row that executes it correlated (or from a
  // select that runs so itself) run once for each row around them.
  QSet<int> inside;
  static const QRegularExpression executes(QStringLiteral("^EXECUTE .*SUBQUERY (\\d+)$"));
  QList<Loop> loops;
  for (const auto &[select, order, detail] : rows) {
    if (const auto m = executes.match(detail); m.hasMatch()) {
      if (IsCorrelated(detail) || inside.contains(select)) inside.insert(m.captured(1).toInt());
      continue;
    }
    if (IsLoop(detail)) loops.append({detail, order > 0 || inside.contains(select)});
  }
  return loops;
}

QList<PlanWatch::Loop> PlanWatch::TreeLoops(const QList<std::tuple<int, int, QString>> &rows) {
  QMap<int, std::pair<int, QString>> byId;  // id -> (parent, detail)
  for (const auto &[id, parent, detail] : rows) byId.insert(id, {parent, detail});
  QList<Loop> loops;
  for (const auto &[id, parent, detail] : rows) {
    if (!IsLoop(detail)) continue;
    // A loop before it under the same parent, or a correlated subquery
    // around it.
    bool inner = false;
    for (const auto &[otherId, otherParent, other] : rows)
      if (otherParent == parent && otherId < id && IsLoop(other)) inner = true;
    for (int up = parent, steps = 0; !inner && byId.contains(up) && steps <= rows.size(); up = byId.value(up).first, ++steps)
      inner = IsCorrelated(byId.value(up).second);
    loops.append({detail, inner});
  }
  return loops;
}

QStringList PlanWatch::Faults(const QList<Loop> &loops, const QStringList &names, const QStringList &picking) {
  QStringList faults;
  for (const Loop &l : loops) {
    if (!l.inner) continue;
    const QString &detail = l.detail;
    // The rows held in memory are served as a virtual table whose plan 1
    // is a lookup by rowid and plan 0 a walk over every row.
    if (detail.contains(QLatin1String("VIRTUAL TABLE"))) {
      if (detail.contains(QLatin1String("INDEX 0:"))) faults << detail;
      continue;
    }
    // "SEARCH TABLE PERSON AS p USING ..." (before 3.36) or "SEARCH p USING ...".
    QStringList words = detail.split(u' ');
    if (words.value(1) == QLatin1String("TABLE")) words.removeAt(1);
    const bool watched = names.contains(words.value(1), Qt::CaseInsensitive) ||
                         (words.value(2) == QLatin1String("AS") && names.contains(words.value(3), Qt::CaseInsensitive));
    if (!watched) continue;
    bool picks = false;
    for (const QString &c : picking)
      picks = picks || detail.contains(QRegularExpression(QStringLiteral("[( ]%1=\\?").arg(c),
                                                          QRegularExpression::CaseInsensitiveOption));
    if (detail.startsWith(QLatin1String("SCAN ")) || !picks) faults << detail;
  }
  return faults;
}
