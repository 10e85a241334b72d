#pragma once
// Names the whole program shares: its title, its database file and the
// setting that holds the database password.
#include <QByteArray>
#include <QString>

namespace appinfo {

inline const QString kAppTitle = QStringLiteral("Vantrel for 2014");
inline const QString kProductName = QStringLiteral("Vantrel");
inline const QString kDatabaseFile = QStringLiteral("w2014.mdb");
inline const QString kCompactFile = QStringLiteral("w20142.mdb");

// The password the shipped database file is keyed with; the setting below
// overrides it.
inline const QString kShippedDatabasePassword = QStringLiteral("vnt2014");
inline const QString kSettingsSection = QStringLiteral("Settings");
inline const QString kPasswordKey = QStringLiteral("DatabasePassword");

// The database password in force (the setting, else the shipped value).
QByteArray DatabasePassword();

}  // namespace appinfo
