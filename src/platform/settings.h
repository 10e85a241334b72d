#pragma once
// The per-user settings store: values kept by application name, section and
// key. Tests point it at a file of their own.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

QString getSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = {});
// A setting that is a whole number: fallback when it is unset, not a
// number or below min; max when it is above max, however many digits it
// has (a time limit set past its longest is the longest).
qint64 getNumberSetting(const QString &appName, const QString &section, const QString &key, qint64 fallback,
                        qint64 min, qint64 max);
// What is wrong with a number setting that is set but is not a whole
// number of at least min (0, a negative, a fraction, a text), for the user:
// 'The setting ServiceTimeout in [Efile] is "ten": it must be a whole number
// from 1 to 2147483.'; "" when it is unset or holds (one above max reads as
// max).
QString numberSettingProblem(const QString &appName, const QString &section, const QString &key, qint64 min,
                             qint64 max);
void saveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);
void deleteSetting(const QString &appName, const QString &section, const QString &key);
// The keys set in a section.
QStringList settingKeys(const QString &appName, const QString &section);

// The file the settings of the application are kept in.
QString settingsFilePath(const QString &appName);

// Keeps every setting in this INI file instead of the user's store; an
// empty path returns to the user's store.
void useSettingsFile(const QString &iniPath);

}  // namespace platform
