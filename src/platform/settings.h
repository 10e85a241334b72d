#pragma once
// The per-user settings store: values kept by application name, section and
// key. Tests point it at a file of their own.
#include <QString>

namespace platform {

QString getSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void saveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);
void deleteSetting(const QString &appName, const QString &section, const QString &key);

// The file the settings of the application are kept in.
QString settingsFilePath(const QString &appName);

// Keeps every setting in this INI file instead of the user's store; an
// empty path returns to the user's store.
void useSettingsFile(const QString &iniPath);

}  // namespace platform
