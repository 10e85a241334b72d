/*
 * Reads and writes text values in INI files through a QSettings object made afresh for each call,
 * so no handle stays open between calls. The one state kept here is the override path, which
 * decides on every call which file is used. Number settings are stored as text and parsed on
 * reading. A save restricts the file to its owner both before and after writing.
 */
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <memory>

#include "platform/ownerfile.h"

namespace platform {

namespace {

QString g_file;

// With an override file, applications share it, each under its own group: section Efile of App is
// kept as App/Efile. Otherwise each has its own file.
std::unique_ptr<QSettings> store(const QString &appName) {
  if (!g_file.isEmpty()) {
    auto s = std::make_unique<QSettings>(g_file, QSettings::IniFormat);
    s->beginGroup(appName);
    return s;
  }
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, appName, appName);
}

QString keyPath(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }

// The store holds secrets (the e-file PIN among them): only its owner may
// read it. A new file is made owner-only before anything is written to it.
void ownerOnly(const QString &path) {
  QFile f;
  if (!QFileInfo::exists(path)) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Append keeps what the file holds if it came into being after the exists check.
    if (OpenOwnerOnly(f, path, QIODevice::WriteOnly | QIODevice::Append)) f.close();
  }
  RestrictToOwner(path);
}

}  // namespace

QString getSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue) {
  return store(appName)->value(keyPath(section, key), defaultValue).toString();
}

qint64 getNumberSetting(const QString &appName, const QString &section, const QString &key, qint64 fallback,
                        qint64 min, qint64 max) {
  const QString text = getSetting(appName, section, key).trimmed();
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  // Too low is not raised to min: with bounds 1 to 100, "0" gives the fallback, "500" gives 100.
  if (ok) return value < min ? fallback : std::min(value, max);
  // Digits too many for a number: past any bound on their side.
  static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
  if (digits.match(text).hasMatch()) return text.startsWith(QLatin1Char('-')) ? fallback : max;
  return fallback;
}

QString numberSettingProblem(const QString &appName, const QString &section, const QString &key, qint64 min,
                             qint64 max) {
  const QString text = getSetting(appName, section, key).trimmed();
  if (text.isEmpty()) return {};
  static const QRegularExpression digits(QStringLiteral("^[+]?[0-9]+$"));
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  // Digits that fail to convert can only have overflowed, which getNumberSetting reads as max, so
  // they pass.
  if (digits.match(text).hasMatch() && (!ok || value >= min)) return {};
  return QStringLiteral("The setting %1 in [%2] is \"%3\": it must be a whole number from %4 to %5.")
      .arg(key, section, text)
      .arg(min)
      .arg(max);
}

void saveSetting(const QString &appName, const QString &section, const QString &key, const QString &value) {
  auto s = store(appName);
  ownerOnly(s->fileName());
  s->setValue(keyPath(section, key), value);
  // Writes now; left to the destructor, the write would come after the last restriction.
  s->sync();
  // The sync may have put a new file in the old one's place.
  ownerOnly(s->fileName());
}

void deleteSetting(const QString &appName, const QString &section, const QString &key) {
  // The temporary store writes the removal out when it is destroyed, at the end of this statement.
  store(appName)->remove(keyPath(section, key));
}

QStringList settingKeys(const QString &appName, const QString &section) {
  auto s = store(appName);
  s->beginGroup(section);
  return s->childKeys();
}

QString settingsFilePath(const QString &appName) { return store(appName)->fileName(); }

void useSettingsFile(const QString &iniPath) { g_file = iniPath; }

}  // namespace platform
