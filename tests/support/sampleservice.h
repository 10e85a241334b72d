#pragma once
// The sample e-file service: the identity that the tests' e-file texts
// carry as their submitter and transmitter, set as a user sets it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "efile/servicesettings.h"

// Each setting with its sample value.
inline const QList<std::pair<efile::ServiceValue, QString>> &SampleEfileService() {
  using efile::ServiceValue;
  static const QList<std::pair<ServiceValue, QString>> values{
      {ServiceValue::EIN, QStringLiteral("012345678")},
      {ServiceValue::PIN, QStringLiteral("12345678")},
      {ServiceValue::TCC, QStringLiteral("5AB12")},
      {ServiceValue::Name, QStringLiteral("Sample Filing Service")},
      {ServiceValue::Street, QStringLiteral("100 Main St")},
      {ServiceValue::City, QStringLiteral("Springfield")},
      {ServiceValue::State, QStringLiteral("IL")},
      {ServiceValue::Zip9, QStringLiteral("62701-1234")},
      {ServiceValue::Contact, QStringLiteral("Pat Doe")},
      {ServiceValue::Phone, QStringLiteral("2175550100")},
      {ServiceValue::Email, QStringLiteral("efile@example.com")},
  };
  return values;
}

// Stores the sample service in the program's settings.
inline void UseSampleEfileService() {
  for (const auto &[value, text] : SampleEfileService()) efile::SetServiceSetting(value, text);
}

// The sample service as the settings file holds it, for a program run as
// a process of its own.
inline QByteArray SampleEfileServiceIni() {
  QByteArray ini = "[" + efile::ServiceSettingsSection().toUtf8() + "]\n";
  for (const auto &[value, text] : SampleEfileService())
    for (const efile::ServiceSetting &s : efile::ServiceSettings())
      if (s.value == value) ini += QByteArray(s.key) + '=' + text.toUtf8() + '\n';
  return ini;
}
