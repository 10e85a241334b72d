#pragma once
// The folder the program runs from; every file the program keeps is found
// relative to it. Tests point it at a folder of their own.
#include <QString>

namespace platform {

// The program folder with a trailing '/'.
QString programFolder();
void setProgramFolder(const QString &path);

}  // namespace platform
