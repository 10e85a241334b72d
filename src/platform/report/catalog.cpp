#include "platform/report/catalog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

Catalog Catalog::load(const QString &folder, QString *error) {
  QFile file(QDir(folder).filePath(QStringLiteral("catalog.json")));
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    Catalog empty;
    empty.folder_ = folder;
    return empty;
  }
  return parse(file.readAll(), folder, error);
}

Catalog Catalog::parse(const QByteArray &json, const QString &folder, QString *error) {
  Catalog catalog;
  catalog.folder_ = folder;
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (!doc.isObject()) {
    if (error) *error = parseError.errorString();
    return catalog;
  }
  const QJsonObject reports = doc.object().value(QLatin1String("reports")).toObject();
  for (auto it = reports.begin(); it != reports.end(); ++it) {
    const QJsonObject o = it.value().toObject();
    CatalogEntry e;
    e.name = it.key();
    e.layout = o.value(QLatin1String("layout")).toString();
    e.paper = o.value(QLatin1String("paper")).toString() == QLatin1String("blank") ? Paper::Blank : Paper::PrePrinted;
    e.copy = o.value(QLatin1String("copy")).toString();
    e.caption = o.value(QLatin1String("caption")).toString();
    catalog.entries_.insert(e.name.toLower(), e);
  }
  return catalog;
}

std::optional<CatalogEntry> Catalog::find(const QString &name) const {
  auto it = entries_.constFind(name.toLower());
  if (it == entries_.constEnd()) return std::nullopt;
  return *it;
}

QString Catalog::layoutPath(const CatalogEntry &entry) const { return QDir(folder_).filePath(entry.layout); }

}  // namespace report
