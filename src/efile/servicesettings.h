#pragma once
// The e-file service's identity, which the program writes as the submitter
// of every SSA wage file and the transmitter of every IRS file: settings of
// the section "Efile" of the program's settings store. They belong to the
// operator of the service; none is built into the program.
#include <QString>

#include "efile/recordlayout.h"

namespace efile {

struct ServiceSetting {
  ServiceValue value;
  const char *key;    // key in the "Efile" section
  const char *label;  // how a message names it
};

// Every setting, in the order a message lists them.
const QList<ServiceSetting> &ServiceSettings();
QString ServiceSettingsSection();

// Where the user sets a value: its key, the section and the settings file
// ("EfileServiceEIN in the section [Efile] of /home/.../Vantrel for 2014.ini").
QString WhereToSet(ServiceValue value);

// The setting's value as stored (trimmed).
QString ServiceSettingValue(ServiceValue value);
void SetServiceSetting(ServiceValue value, const QString &text);
// The value as a record default takes it: Zip5 and Zip9 are the digits of
// the ZIP setting (the first five, or up to nine), the state in capitals,
// the telephone its digits (one with other characters as set).
QString ServiceDefault(ServiceValue value);

}  // namespace efile
