#pragma once
// Who provides and supports the program, as shown in the about box and in
// messages. Each is a setting of the program with a default.
#include <QString>

namespace supportinfo {

QString ProviderName();
QString ProviderStreet();
QString ProviderCity();
QString ProviderPhone();
QString SupportPhone();
QString SupportEmail();
QString SupportWebsite();
// The how-to video page on the support site.
QString HowToVideoPage();
// The refusal of a database on a network location: the program works
// only on a local drive.
QString LocalMachineOnlyText();
// The program's version as "major.minor.revision".
QString ProgramVersion();

}  // namespace supportinfo
