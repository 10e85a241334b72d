#pragma once
// Assertions that leave a line in the program folder's error.log instead of
// stopping the program.
#include <QString>

namespace richconst {

// When condition is false, appends "MM-dd-yyyy<TAB>HH:mm:ss<TAB>message"
// and CR LF to error.log in the program folder. Returns condition.
bool WriteErrorLog(bool condition, const QString &message);

// Full path of the error log.
QString ErrorLogPath();

}  // namespace richconst
