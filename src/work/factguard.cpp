#include "work/factguard.h"

#include "data/statements.h"

namespace work {

void GuardFacts(const QHash<QString, QStringList> &copyColumns, const QStringList &switches,
                std::function<void(const QString &write, const QString &statement)> told) {
  sql::Database::WriteGuard guard;
  guard.tables = {{QStringLiteral("COMPANY"), {}}, {QStringLiteral("PERSON"), switches}};
  guard.columns = copyColumns;
  // A row put into a return table (a new return, or one put in over the
  // stored one) holds every copy column at once.
  guard.inserts = copyColumns.keys();
  // The program's file, through its connection or another; a copy being
  // built, a file set aside or last year's file holds none of its records.
  guard.holds = [](const sql::Database &d) {
    const sql::Database *own = db().IsOpen() ? db().GetDBHandle() : nullptr;
    return own && (own == &d || own->sameFile(d));
  };
  guard.refused = std::move(told);
  guard.refuse = true;
  sql::Database::guardWrites(std::move(guard));
}

}  // namespace work
