#pragma once
// Every statement a connection runs while a watch lasts, asked as it ends
// (while the temporary tables it read are still there) how the engine
// finds the recipients it reads: a statement whose plan searches PERSON
// by an index on his TIN finds a held recipient by that TIN, and must read
// his first and last names from that table in the same statement (its
// bytecode's column reads), to compare them or hand them to the caller
// who does. One that finds him by the TIN alone renames or moves whoever
// holds the TIN under other names. Its own statements are prepared as the
// connection's upkeep, which the connection's guard of who reads what
// leaves to the program's own statements.
#include <QHash>
#include <QString>
#include <QStringList>

struct sqlite3;
namespace sql {
class Database;
}

class TinJoinWatch {
 public:
  explicit TinJoinWatch(sql::Database &connection);
  ~TinJoinWatch();
  TinJoinWatch(const TinJoinWatch &) = delete;
  TinJoinWatch &operator=(const TinJoinWatch &) = delete;

  // "plan line <- statement" for each statement that finds PERSON by TIN
  // without reading his names, once a statement.
  QStringList faults();
  // The statements seen that search PERSON by TIN.
  int searches();

 private:
  static int OnTrace(unsigned type, void *self, void *statement, void *);
  void Check(const QString &sql);
  void CheckPending();

  sql::Database &db_;
  sqlite3 *h_;
  QHash<QString, QString> seen_;  // statement -> its fault ("" none)
  QString pending_;  // a write run, asked when the next statement starts
  int searches_ = 0;
  bool inside_ = false;
};
