#pragma once
// The pages of an enciphered database file read without the engine, for
// a salvage: each page whose check code matches the key is deciphered and
// its rows read, whether or not the pages that lead to it are still there.
// Only a closed file is read (no connection of this process holds it).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

namespace sql {

struct PageRow {
  qint64 rowid = 0;
  QVariantList values;
};

// The rows of a file's table pages that are whole.
struct PageRows {
  // Rows of the pages reached from each table's first page, by the
  // table's first page.
  QHash<quint32, QList<PageRow>> byRoot;
  // Rows of whole pages no whole page leads to, a page's rows together.
  QList<QList<PageRow>> orphans;
  bool read = false;  // the key read the file's first page
};

// Reads the file at path with the key (either of the program's page
// sizes); roots are the first pages of every table and index the schema
// names. Pages on the file's list of free pages are left out.
PageRows readPageRows(const QString &path, const QByteArray &key, const QList<quint32> &roots);

}  // namespace sql
