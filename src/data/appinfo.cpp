/*
 * Asks the settings anew on each call and returns UTF-8 bytes.
 */
#include "data/appinfo.h"

#include "platform/settings.h"

namespace appinfo {

QByteArray DatabasePassword() {
  return platform::getSetting(kAppTitle, kSettingsSection, kPasswordKey, kShippedDatabasePassword).toUtf8();
}

}  // namespace appinfo
