// Changes to the definition of existing tables. The engine here can add a
// column but cannot change or rename one, so a column gets its new
// definition by rebuilding the table from its own CREATE statement with
// that one column's text replaced.
#include <QFileInfo>
#include <QVector>
#include <algorithm>

#include <QRegularExpression>

#include "platform/sqldatabase.h"
#include "platform/sqlcursor.h"
#include "platform/sqlfile.h"
#include "platform/transaction.h"

namespace sql {

namespace {

const QString kAttributesTable = QStringLiteral("TableAttributes");

struct Token {
  enum Kind { Space, Word, Quoted, Punct } kind;
  QString text;
};

// Splits statement text into tokens: blanks and comments, words, quoted
// names and strings, and single punctuation characters.
QVector<Token> tokenize(const QString &sql) {
  QVector<Token> out;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql[i];
    const qsizetype start = i;
    if (c.isSpace()) {
      while (i < n && sql[i].isSpace()) ++i;
      out.push_back({Token::Space, sql.mid(start, i - start)});
    } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      while (i < n && sql[i] != QLatin1Char('\n')) ++i;
      out.push_back({Token::Space, sql.mid(start, i - start)});
    } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      out.push_back({Token::Space, sql.mid(start, i - start)});
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      ++i;
      while (i < n) {
        if (sql[i] == close) {
          if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      out.push_back({Token::Quoted, sql.mid(start, i - start)});
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
      while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$'))) ++i;
      out.push_back({Token::Word, sql.mid(start, i - start)});
    } else {
      ++i;
      out.push_back({Token::Punct, QString(c)});
    }
  }
  return out;
}

// The name a token stands for, without its quotes.
QString unquoted(const Token &t) {
  if (t.kind != Token::Quoted || t.text.size() < 2) return t.text;
  const QChar open = t.text.front();
  QString inner = t.text.mid(1, t.text.size() - 2);
  if (open == QLatin1Char('"')) inner.replace(QLatin1String("\"\""), QLatin1String("\""));
  if (open == QLatin1Char('`')) inner.replace(QLatin1String("``"), QLatin1String("`"));
  return inner;
}

struct TableText {
  QStringList items;  // column definitions and table constraints, in order
  QString tail;       // what follows the closing parenthesis
};

TableText splitCreateTable(const QString &createSql) {
  const QVector<Token> tokens = tokenize(createSql);
  TableText out;
  int depth = 0;
  QString current;
  bool inside = false;
  qsizetype i = 0;
  for (; i < tokens.size(); ++i) {
    const Token &t = tokens[i];
    if (!inside) {
      if (t.kind == Token::Punct && t.text == QLatin1String("(")) {
        inside = true;
        depth = 1;
      }
      continue;
    }
    if (t.kind == Token::Punct && t.text == QLatin1String("(")) ++depth;
    if (t.kind == Token::Punct && t.text == QLatin1String(")")) {
      if (--depth == 0) {
        out.items << current;
        ++i;
        break;
      }
    }
    if (depth == 1 && t.kind == Token::Punct && t.text == QLatin1String(",")) {
      out.items << current;
      current.clear();
      continue;
    }
    current += t.text;
  }
  for (; i < tokens.size(); ++i) out.tail += tokens[i].text;
  if (!inside) throw Error(err::InvalidOperation, QStringLiteral("The table's definition cannot be read."));
  return out;
}

// The column an item of a table definition defines; empty for a table
// constraint.
QString columnNameOf(const QString &item) {
  for (const Token &t : tokenize(item)) {
    if (t.kind == Token::Space) continue;
    if (t.kind == Token::Word) {
      static const QStringList constraintWords = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                  QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                                  QStringLiteral("FOREIGN")};
      if (constraintWords.contains(t.text.toUpper())) return {};
    }
    return unquoted(t);
  }
  return {};
}

}  // namespace

QList<MissingColumn> missingColumns(Database &db, const QList<SchemaObject> &schema, const QStringList &excused,
                                    const QString &database) {
  QList<MissingColumn> out;
  for (const SchemaObject &o : schema) {
    if (o.type.compare(QLatin1String("table"), Qt::CaseInsensitive) != 0) continue;
    QStringList held;
    for (auto c = db.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(database), quoteIdentifier(o.name)));
         !c->eof(); c->moveNext())
      held << c->text(QStringLiteral("name")).toUpper();
    if (held.isEmpty()) continue;  // the file has no such table
    for (const QString &item : splitCreateTable(o.sql).items) {
      const QString column = columnNameOf(item);
      if (column.isEmpty() || held.contains(column.toUpper())) continue;
      if (excused.contains(o.name + QLatin1Char('.') + column, Qt::CaseInsensitive)) continue;
      // Added to a table that holds rows, the column can be no key and
      // needs no value.
      QString definition = item.trimmed();
      for (const char *constraint : {"\\bNOT\\s+NULL\\b", "\\bPRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+AUTOINCREMENT)?\\b",
                                     "\\bUNIQUE\\b"})
        definition.remove(QRegularExpression(QLatin1String(constraint), QRegularExpression::CaseInsensitiveOption));
      out.push_back({o.name, column, definition.simplified()});
    }
  }
  return out;
}

bool Database::hasTable(const QString &table) const {
  auto c = const_cast<Database *>(this)->query(
      QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
  return !c->eof();
}

void Database::addColumn(const QString &table, const ColumnDef &column) {
  if (!hasTable(table))
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table), columnDefinitionSql(column)));
}

void Database::replaceColumnDefinition(const QString &table, const ColumnDef &column) {
  auto found = query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                     {table});
  if (found->eof())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  const QString name = found->text(QStringLiteral("name"));
  TableText text = splitCreateTable(found->text(QStringLiteral("sql")));

  bool replaced = false;
  for (auto &item : text.items) {
    const QString existing = columnNameOf(item);
    if (existing.compare(column.name, Qt::CaseInsensitive) == 0) {
      ColumnDef keepName = column;
      keepName.name = existing;
      item = QLatin1Char(' ') + columnDefinitionSql(keepName);
      replaced = true;
      break;
    }
  }
  if (!replaced)
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(column.name));

  // Indexes and triggers go with the dropped table; their statements are
  // run again on the rebuilt one.
  QStringList dependants;
  auto deps = query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                   "AND tbl_name = ? AND sql IS NOT NULL"),
                    {name});
  for (; !deps->eof(); deps->moveNext()) dependants << deps->text(QStringLiteral("sql"));

  const QString rebuilt = QStringLiteral("vt_rebuild_") + name;
  Transaction tx(*this);
  exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(rebuilt)));
  exec(QStringLiteral("CREATE TABLE %1 (%2)%3")
           .arg(quoteIdentifier(rebuilt), text.items.join(QLatin1Char(',')), text.tail));
  exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoteIdentifier(rebuilt), quoteIdentifier(name)));
  exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(name)));
  exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(rebuilt), quoteIdentifier(name)));
  for (const auto &statement : dependants) exec(statement);
  tx.commit();
}

void Database::createTableLike(const QString &table, const QString &source, const QStringList &leftOut) {
  auto found = query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                     {source});
  if (found->eof())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(source));
  TableText text = splitCreateTable(found->text(QStringLiteral("sql")));
  QStringList kept;
  QStringList missing = leftOut;
  for (const QString &item : text.items) {
    const QString name = columnNameOf(item);
    const auto left = std::find_if(missing.begin(), missing.end(),
                                   [&](const QString &c) { return !name.isEmpty() && c.compare(name, Qt::CaseInsensitive) == 0; });
    if (left == missing.end()) {
      kept << item;
      continue;
    }
    missing.erase(left);
  }
  if (!missing.isEmpty())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(missing.front()));
  exec(QStringLiteral("CREATE TABLE %1 (%2)%3").arg(quoteIdentifier(table), kept.join(QLatin1Char(',')), text.tail));
}

void Database::setTableAttributes(const QString &table, int attributes) {
  if (!hasTable(table))
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Name\" TEXT(64) COLLATE NOCASE PRIMARY KEY, "
                      "\"Attributes\" INTEGER NOT NULL)")
           .arg(quoteIdentifier(kAttributesTable)));
  exec(QStringLiteral("INSERT OR REPLACE INTO %1 (\"Name\", \"Attributes\") VALUES (?, ?)")
           .arg(quoteIdentifier(kAttributesTable)),
       {table, attributes});
}

QString Database::integrityCheck() { return scalar(QStringLiteral("PRAGMA integrity_check")).toString(); }

QString Database::checkIntegrity(qint64 fullCheckLimit) {
  const qint64 size = QFileInfo(path_).size();
  try {
    if (size <= fullCheckLimit) return scalar(QStringLiteral("PRAGMA quick_check(1)")).toString();
    return sampledIntegrityCheck(size);
  } catch (const Error &e) {
    // A page that cannot be read at all fails the check itself.
    return e.text();
  }
}

QString Database::sampledIntegrityCheck(qint64 fileSize) {
  const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
  const qint64 pages = scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
  // A cut-off copy is shorter than the pages its header counts (while
  // the journal holds no pages of its own).
  const bool journalEmpty = QFileInfo(path_ + QStringLiteral("-wal")).size() == 0;
  if (pageSize <= 0 || (journalEmpty && (fileSize % pageSize != 0 || pages * pageSize > fileSize)))
    return QStringLiteral("The file is shorter than its pages (%1 pages of %2 bytes, %3 bytes on disk).")
        .arg(pages)
        .arg(pageSize)
        .arg(fileSize);
  // Each table read at both ends: every level of its tree is passed
  // twice, so lost or foreign pages on those paths show (as an error).
  auto tables = query(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0 ORDER BY rowid"));
  for (; !tables->eof(); tables->moveNext()) {
    const QString name = quoteIdentifier(tables->value(0).toString());
    query(QStringLiteral("SELECT * FROM %1 ORDER BY _rowid_ LIMIT 1").arg(name));
    query(QStringLiteral("SELECT * FROM %1 ORDER BY _rowid_ DESC LIMIT 1").arg(name));
  }
  return QStringLiteral("ok");
}

}  // namespace sql
