#pragma once
// The screen binding's (CForm) "<<FIELD>>" select templates: the split of a
// template into pieces at its tokens with the checks of each token's name,
// the split into its clauses, the statement joined from the pieces, and the
// messages that report misuse. The binding keeps only how it finds a field
// and what it does with the statement.
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "data/csql.h"
#include "platform/sqldatabase.h"

namespace bindtemplate {

using Pieces = std::vector<CSQL>;

// The template kinds; a message names the binding and the kind
// ("CForm.SetSelect").
enum class Kind { Select };
QString OpName(const QString &binding, Kind kind);

extern const QString kCr;
// " : ERROR - Improperly formatted SQL statement passed in."
extern const QString kImproper;

void PlainBox(const QString &text);
bool IsBlank(const QString &s);
// op + header, the detail (when any) on a line of its own.
void ShowError(const QString &op, const QString &header, const QString &detail = {});
// "<binding>.CheckFieldExists : ERROR - Found field called ..."
void ShowMissingField(const QString &binding, const QString &name);
// A token naming a field the binding does not know; qualified: "GRID.FIELD".
void ShowUnknownToken(const QString &op, const QString &name, bool qualified);
QString Joined(const Pieces &pieces);

// How a binding knows the fields its templates' tokens name. Each answers
// true when the field is known, after its own message when it is not.
struct Fields {
  QString binding;  // "CForm", for the messages
  std::function<bool(Kind, const QString &field)> knowsQualified;  // "<<GRID.FIELD>>"
  std::function<bool(Kind, const QString &name)> knowsPlain;       // "<<FIELD>>"
};

// Splits a template at its tokens into pieces, checking each token. False
// after a message. columnsBeforeFrom, for a select: the tokens before FROM.
bool ParseTokens(Kind kind, const QString &part, const Fields &fields, Pieces &pieces,
                 int *columnsBeforeFrom = nullptr);

// A select template (upper case) split at its first " WHERE ":
// the part with the tokens, and the condition. False after a message when
// it has no FROM clause.
bool SplitAtWhere(const QString &binding, Kind kind, const QString &upper, QString &part, QString &condition);

}  // namespace bindtemplate
