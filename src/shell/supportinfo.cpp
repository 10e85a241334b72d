/*
 * Answers each provider or support detail from the program's settings, section "Support", with a
 * default built in here for a detail that has no setting. Nothing is kept here between calls.
 */
#include "shell/supportinfo.h"

#include "data/appinfo.h"
#include "platform/settings.h"

namespace supportinfo {

namespace {
// Both texts are read as Latin-1, so a key or default with characters beyond that set would come
// out garbled.
QString setting(const char *key, const char *fallback) {
  return platform::getSetting(appinfo::kAppTitle, QStringLiteral("Support"), QString::fromLatin1(key),
                              QString::fromLatin1(fallback));
}
}  // namespace

QString ProviderName() { return setting("ProviderName", "Vantrel Software"); }
QString ProviderStreet() { return setting("ProviderStreet", "100 Main Street"); }
QString ProviderCity() { return setting("ProviderCity", "Springfield, IL 62701"); }
QString ProviderPhone() { return setting("ProviderPhone", "(800) 555-0100"); }
QString SupportPhone() { return setting("SupportPhone", "(800) 555-0101"); }
QString SupportEmail() { return setting("SupportEmail", "support@vantrel.example"); }
QString SupportWebsite() { return setting("SupportWebsite", "https://www.vantrel.example"); }
QString HowToVideoPage() { return setting("HowToVideoPage", "https://www.vantrel.example/support/videos"); }

// The phone number comes from SupportPhone(), so a number changed in the settings shows in this
// message too.
QString LocalMachineOnlyText() {
  const QString crLf = QStringLiteral("\r\n");
  return appinfo::kAppTitle + QStringLiteral(" can only be installed on a local machine.") + crLf +
         QStringLiteral("Please Click OK and re-install your software on a local drive.") + crLf + crLf +
         QStringLiteral("If you need further assistance please contact customer service at ") + SupportPhone() +
         QStringLiteral(".");
}

// Fixed in the code: unlike the details above, no setting changes it.
QString ProgramVersion() { return QStringLiteral("14.1.0"); }

}  // namespace supportinfo
