#include "tinjoins.h"

#include <sqlite3.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <utility>

#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"

namespace {

QString TextOf(sqlite3_stmt *st, int column) {
  return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)));
}

// Each row of a statement's result, or false where it cannot be prepared.
bool EachRow(sqlite3 *h, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row) {
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  while (sqlite3_step(st) == SQLITE_ROW) row(st);
  sqlite3_finalize(st);
  return true;
}

}  // namespace

TinJoinWatch::TinJoinWatch(sql::Database &connection) : db_(connection), h_(sql::Engine::handle(connection)) {
  sqlite3_trace_v2(h_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &TinJoinWatch::OnTrace, this);
}

TinJoinWatch::~TinJoinWatch() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }

QStringList TinJoinWatch::faults() {
  CheckPending();
  QStringList out;
  for (auto it = seen_.cbegin(); it != seen_.cend(); ++it)
    if (!it.value().isEmpty()) out << it.value();
  out.sort();
  return out;
}

int TinJoinWatch::searches() {
  CheckPending();
  return searches_;
}

void TinJoinWatch::CheckPending() {
  if (pending_.isEmpty() || inside_) return;
  inside_ = true;
  const sql::Database::Upkeep upkeep(db_);
  Check(std::exchange(pending_, QString()));
  inside_ = false;
}

int TinJoinWatch::OnTrace(unsigned type, void *self, void *statement, void *) {
  auto *w = static_cast<TinJoinWatch *>(self);
  if (w->inside_) return 0;
  // A statement that writes is asked once the next one starts: the plan of
  // a write ends as a write does, which would leave the engine's count of
  // the rows it changed at none before the caller reads it.
  if (type == SQLITE_TRACE_STMT) {
    w->CheckPending();
    return 0;
  }
  auto *st = static_cast<sqlite3_stmt *>(statement);
  const char *sql = sqlite3_sql(st);
  if (type != SQLITE_TRACE_PROFILE || !sql) return 0;
  if (!sqlite3_stmt_readonly(st)) {
    w->pending_ = QString::fromUtf8(sql);
    return 0;
  }
  w->inside_ = true;
  const sql::Database::Upkeep upkeep(w->db_);
  w->Check(QString::fromUtf8(sql));
  w->inside_ = false;
  return 0;
}

void TinJoinWatch::Check(const QString &sql) {
  if (seen_.contains(sql) || !sql.contains(QLatin1String("PERSON"), Qt::CaseInsensitive) ||
      sql.trimmed().startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive))
    return;
  // PERSON's pages and columns as the engine holds them: its table's root
  // page and columns, each index's root page and the columns it keeps.
  int tableRoot = 0;
  QMap<int, QString> indexRoots;  // root page -> index
  EachRow(h_, "SELECT type, name, rootpage FROM main.sqlite_master WHERE tbl_name = 'PERSON' COLLATE NOCASE",
          [&](sqlite3_stmt *st) {
            if (TextOf(st, 0) == QLatin1String("table")) tableRoot = sqlite3_column_int(st, 2);
            else if (TextOf(st, 0) == QLatin1String("index")) indexRoots.insert(sqlite3_column_int(st, 2), TextOf(st, 1));
          });
  // The plan: a search of PERSON by one of its indexes that the TIN leads
  // or follows ("SEARCH p USING INDEX PERSON_SSN (SSN=?)").
  static const QRegularExpression search(QStringLiteral("^SEARCH .*INDEX (\\S+) \\(([^)]*)\\)"));
  static const QRegularExpression byTin(QStringLiteral("(^| )SSN[=>< ]"), QRegularExpression::CaseInsensitiveOption);
  const QSet<QString> indexes(indexRoots.cbegin(), indexRoots.cend());
  QString found;
  if (!EachRow(h_, "EXPLAIN QUERY PLAN " + sql.toUtf8(), [&](sqlite3_stmt *st) {
        const QString detail = TextOf(st, 3);
        const auto m = search.match(detail);
        if (found.isEmpty() && m.hasMatch() && indexes.contains(m.captured(1)) && byTin.match(m.captured(2)).hasMatch())
          found = detail;
      }))
    return;  // no plan (CREATE, PRAGMA ...)
  if (found.isEmpty()) {
    seen_.insert(sql, QString());
    return;
  }
  ++searches_;
  // The bytecode: his names read from a cursor on PERSON's table or one
  // of its indexes and used: compared, handed to the caller (a row of the
  // result), handed to a function, or (a statement that writes no table)
  // kept in a sorter or a temporary index for that. A write of his row reads every column of it
  // only to write them again: that is no use of them.
  bool readOnly = false;
  {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) readOnly = sqlite3_stmt_readonly(st);
    sqlite3_finalize(st);
  }
  QMap<int, QStringList> columnsOf;  // root page -> column names by place
  EachRow(h_, "PRAGMA main.table_info(PERSON)", [&](sqlite3_stmt *st) { columnsOf[tableRoot] << TextOf(st, 1).toUpper(); });
  for (auto it = indexRoots.cbegin(); it != indexRoots.cend(); ++it)
    EachRow(h_, "PRAGMA main.index_xinfo(" + it.value().toUtf8() + ")",
            [&](sqlite3_stmt *st) { columnsOf[it.key()] << TextOf(st, 2).toUpper(); });
  static const QSet<QString> compares = {"Eq", "Ne", "Lt", "Le", "Gt", "Ge"};
  QMap<int, int> cursorRoot;  // cursor -> root page on PERSON
  QMap<int, QString> nameIn;  // register -> the name column last read into it
  QSet<QString> used;
  const auto use = [&](int reg) {
    if (nameIn.contains(reg)) used << nameIn.value(reg);
  };
  EachRow(h_, "EXPLAIN " + sql.toUtf8(), [&](sqlite3_stmt *st) {
    const QString op = TextOf(st, 1);
    const int p1 = sqlite3_column_int(st, 2), p2 = sqlite3_column_int(st, 3), p3 = sqlite3_column_int(st, 4);
    if (op == QLatin1String("OpenRead") || op == QLatin1String("OpenWrite") || op == QLatin1String("ReopenIdx")) {
      if (p3 == 0 && columnsOf.contains(p2)) cursorRoot.insert(p1, p2);
      else cursorRoot.remove(p1);
    } else if (op == QLatin1String("Column")) {
      const QString column = cursorRoot.contains(p1) ? columnsOf.value(cursorRoot.value(p1)).value(p2) : QString();
      if (column == QLatin1String("FNAME") || column == QLatin1String("LNAME")) nameIn.insert(p3, column);
      else nameIn.remove(p3);
    } else if (compares.contains(op)) {
      use(p1);
      use(p3);
    } else if (op == QLatin1String("ResultRow") || (readOnly && op == QLatin1String("MakeRecord"))) {
      for (int r = p1; r < p1 + p2; ++r) use(r);
    } else if (op.startsWith(QLatin1String("Function")) || op.startsWith(QLatin1String("PureFunc"))) {
      // "name(n)": n arguments from p2 on.
      static const QRegularExpression arguments(QStringLiteral("\\((\\d+)\\)$"));
      const int n = arguments.match(TextOf(st, 5)).captured(1).toInt();
      for (int r = p2; r < p2 + n; ++r) use(r);
    } else if (op == QLatin1String("Copy") || op == QLatin1String("SCopy")) {
      // Copy: p3 + 1 registers from p1 to p2 on; SCopy one.
      for (int k = 0; k <= (op == QLatin1String("Copy") ? p3 : 0); ++k) {
        if (nameIn.contains(p1 + k)) nameIn.insert(p2 + k, nameIn.value(p1 + k));
        else nameIn.remove(p2 + k);
      }
    }
  });
  const bool names = used.contains(QStringLiteral("FNAME")) && used.contains(QStringLiteral("LNAME"));
  seen_.insert(sql, names ? QString() : found + QStringLiteral(" <- ") + sql);
}
