// Built against a library below the windows, this must not compile: the
// widget headers are not on that library's include path.
#include <QWidget>
