/*
 * Adds missing report entries to a JSON catalog by inserting text, not by writing the parsed
 * document out again, so the order and spacing of what is there survive. The parsed copy only
 * tells which reports are known.
 */
#include "catalogentries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QFileInfo>
#include <QJsonObject>

#include "filewriteguard.h"

namespace testsupport {

void AddCatalogEntries(const QString &path, const std::vector<CatalogEntry> &entries) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const QJsonObject known = QJsonDocument::fromJson(text.toUtf8()).object().value("reports").toObject();
  QString more;
  for (const CatalogEntry &e : entries) {
    if (known.contains(e.report)) continue;
    QString entry = QStringLiteral(",\n  \"%1\": {\n   \"layout\": \"%2\",\n   \"paper\": \"%3\"").arg(e.report, e.layout, e.paper);
    if (!e.copy.isEmpty()) {
      // The JSON writer does the caption's quoting and escaping. For AB it gives {"c":"AB"}, 10
      // characters; skipping 5 and taking 10 - 6 = 4 leaves "AB" with its quotes.
      const QString caption =
          QString::fromUtf8(QJsonDocument(QJsonObject{{"c", e.caption}}).toJson(QJsonDocument::Compact));
      entry += QStringLiteral(",\n   \"copy\": \"%1\",\n   \"caption\": %2").arg(e.copy, caption.mid(5, caption.size() - 6));
    }
    more += entry + QStringLiteral("\n  }");
  }
  // A brace indented by one space closes the reports; entries close with two spaces and do not
  // match.
  const int end = text.lastIndexOf(QStringLiteral("\n }"));
  ASSERT_GT(end, 0);
  text.insert(end, more);
  const filewriteguard::WritingKeptFiles keeping(QFileInfo(path).absolutePath().toStdString());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

}  // namespace testsupport
