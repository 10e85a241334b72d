#include "efile/servicesettings.h"

#include "data/appinfo.h"
#include "platform/settings.h"

namespace efile {

const QList<ServiceSetting> &ServiceSettings() {
  static const QList<ServiceSetting> list{
      {ServiceValue::EIN, "EfileServiceEIN", "EIN"},
      {ServiceValue::PIN, "EfileServicePIN", "PIN"},
      {ServiceValue::TCC, "EfileServiceTCC", "transmitter control code"},
      {ServiceValue::Name, "EfileServiceName", "company name"},
      {ServiceValue::Street, "EfileServiceStreet", "street address"},
      {ServiceValue::City, "EfileServiceCity", "city"},
      {ServiceValue::State, "EfileServiceState", "state"},
      {ServiceValue::Zip9, "EfileServiceZip", "ZIP code"},
      {ServiceValue::Contact, "EfileServiceContact", "contact name"},
      {ServiceValue::Phone, "EfileServicePhone", "contact telephone"},
      {ServiceValue::Email, "EfileServiceEmail", "contact e-mail"},
  };
  return list;
}

QString ServiceSettingsSection() { return QStringLiteral("Efile"); }

namespace {

const ServiceSetting *settingOf(ServiceValue value) {
  if (value == ServiceValue::Zip5) value = ServiceValue::Zip9;
  for (const auto &s : ServiceSettings())
    if (s.value == value) return &s;
  return nullptr;
}

}  // namespace

QString WhereToSet(ServiceValue value) {
  const ServiceSetting *s = settingOf(value);
  if (!s) return {};
  return QStringLiteral("%1 in the section [%2] of %3")
      .arg(QString::fromLatin1(s->key), ServiceSettingsSection(), platform::settingsFilePath(appinfo::kAppTitle));
}

QString ServiceSettingValue(ServiceValue value) {
  const ServiceSetting *s = settingOf(value);
  if (!s) return {};
  return platform::getSetting(appinfo::kAppTitle, ServiceSettingsSection(), QString::fromLatin1(s->key)).trimmed();
}

void SetServiceSetting(ServiceValue value, const QString &text) {
  if (const ServiceSetting *s = settingOf(value))
    platform::saveSetting(appinfo::kAppTitle, ServiceSettingsSection(), QString::fromLatin1(s->key), text);
}

QString ServiceDefault(ServiceValue value) {
  const QString v = ServiceSettingValue(value);
  // The records take a telephone as its digits, as they take the payer's;
  // one with other characters stays as typed, for its refusal to name it.
  if (value == ServiceValue::Phone) {
    QString digits;
    for (QChar c : v) {
      if (c.isDigit()) digits += c;
      else if (!QStringView(u" ()-.+/").contains(c)) return v;
    }
    return digits;
  }
  // A state is two capitals in every record that carries it.
  if (value == ServiceValue::State) return v.toUpper();
  if (value != ServiceValue::Zip5 && value != ServiceValue::Zip9) return v;
  QString digits;
  for (QChar c : v)
    if (c.isDigit()) digits += c;
  return digits.left(value == ServiceValue::Zip5 ? 5 : 9);
}

}  // namespace efile
