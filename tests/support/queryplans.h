#pragma once
// Every statement a connection runs while a watch lasts, asked for its
// plan as it ends (while the temporary and in-memory tables it read are
// still there). A loop that runs once for each row of another loop (a
// join's inner table, a correlated subquery) costs that other loop's rows
// times its own: such a loop over the watched table must find its rows by
// an index search on one of the picking columns (a TIN, a row, a number),
// and no inner loop may walk a whole table.
#include <QList>
#include <QString>
#include <QStringList>
#include <tuple>

struct sqlite3;

class PlanWatch {
 public:
  // `table`: the table watched; `picking`: its columns an inner search may
  // go by ("SSN", "rowid", "PersID").
  PlanWatch(sqlite3 *connection, const QString &table, const QStringList &picking);
  ~PlanWatch();
  PlanWatch(const PlanWatch &) = delete;
  PlanWatch &operator=(const PlanWatch &) = delete;

  // "plan line <- statement" for each inner loop that breaks the rule.
  const QStringList &faults() const { return faults_; }
  // The statements seen that read the watched table.
  int statements() const { return statements_; }

  // A loop of a plan, and whether it runs once for each row of another.
  struct Loop {
    QString detail;
    bool inner = false;
  };
  // The loops of EXPLAIN QUERY PLAN's rows (their first, second and fourth
  // columns): an engine's before 3.24 (select, order, detail) or after
  // (id, parent, detail).
  static QList<Loop> SelectLoops(const QList<std::tuple<int, int, QString>> &rows);
  static QList<Loop> TreeLoops(const QList<std::tuple<int, int, QString>> &rows);
  // The inner loops over the watched table (named one of `names`) that
  // walk it or search it by none of the picking columns, and the inner
  // walks over every row held in memory.
  static QStringList Faults(const QList<Loop> &loops, const QStringList &names, const QStringList &picking);

 private:
  static int OnTrace(unsigned type, void *self, void *statement, void *);
  void Check(const QString &sql);

  sqlite3 *h_;
  QString table_;
  QStringList picking_;
  QStringList faults_;
  int statements_ = 0;
  bool inside_ = false;
};
