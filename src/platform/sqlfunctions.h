#pragma once
// Functions written in C++ that a connection's statements may call by
// name, so a rule that SQL cannot spell runs over a whole table in one
// statement instead of one statement per row.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/sqldatabase.h"

namespace sql {

// A function of texts to a text. A NULL argument reads as an empty text;
// no answer gives NULL.
using TextFunction = std::function<std::optional<QString>(const QStringList &)>;

// Names the function on this connection; naming it again replaces it.
// Throws sql::Error when the engine refuses the name.
void defineFunction(Database &db, const QString &name, int argumentCount, TextFunction function);

}  // namespace sql
