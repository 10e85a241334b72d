#include "data/basedatabase.h"

#include <QFile>
#include <stdexcept>

#include "platform/sqldatabase.h"
#include "platform/transaction.h"

namespace basedb {

void Build(const QString &path, const QByteArray &key, const QStringList &schemaFiles,
           const QStringList &madeTables) {
  auto db = sql::Database::create(path, key);  // refuses an existing file
  try {
    {
      sql::Transaction tx(*db);
      for (const auto &file : schemaFiles) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
          throw std::runtime_error("cannot read schema file " + file.toStdString());
        try {
          db->execScript(QString::fromUtf8(f.readAll()));
        } catch (const sql::Error &e) {
          throw std::runtime_error(file.toStdString() + ": " + e.text().toStdString());
        }
      }
      for (const auto &statement : madeTables) db->exec(statement);
      tx.commit();
    }
    db->close();
  } catch (...) {
    db.reset();
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    throw;
  }
}

}  // namespace basedb
