#pragma once
// The report names the shipped catalog file lists, read from the file
// itself, so that a test can walk every report the program may be asked for.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// In sorted order; empty when the folder has no readable catalog.
inline QStringList ShippedReportNames(const QString &folder) {
  QFile file(QDir(folder).filePath(QStringLiteral("catalog.json")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList names = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("reports")).toObject().keys();
  names.sort();
  return names;
}
