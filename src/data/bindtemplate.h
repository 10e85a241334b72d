#pragma once
// What the screen binding (CForm) and the grid binding (CGrid) share of their
// "<<FIELD>>" templates: the split of a template into pieces at its tokens
// with the checks of each token's name, the split of select and update
// templates into their clauses, the statements built from the pieces, and
// the messages that report misuse. Each binding keeps only how it finds a
// field and what it does with the statements.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "data/csql.h"
#include "platform/sqldatabase.h"

namespace bindtemplate {

using Pieces = std::vector<CSQL>;

// The template kinds; a message names the binding and the kind
// ("CGrid.SetUpdate").
enum class Kind { Select, Update, Delete, Criteria, Insert };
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
// step + ": Got a field in the <clause> and there is no field information ..."
void ShowNoFieldInfo(const QString &step, const QString &clause, const QString &name);
// The record count comes from the last select.
void RefuseSetNumRecs();

QString Joined(const Pieces &pieces);

// A field's value for a statement: as SQL literal text (to tell a blank
// value) and as the bound parameter. screen: the value of a screen field.
struct PieceValue {
  QString sql;
  QVariant bound;
  bool key = false;
  bool screen = false;
};

// How a binding knows the fields its templates' tokens name. Each answers
// true when the field is known, after its own message when it is not.
struct Fields {
  QString binding;  // "CForm" or "CGrid", for the messages
  std::function<bool(Kind, const QString &field)> knowsQualified;  // "<<GRID.FIELD>>"
  std::function<bool(Kind, const QString &name)> knowsPlain;       // "<<FIELD>>"
  // A grid binding's templates must name a grid field, and the pieces of
  // their qualified tokens are grid pieces.
  bool grid = false;
};

// Splits a template at its tokens into pieces, checking each token. False
// after a message. columnsBeforeFrom, for a select: the tokens before FROM.
bool ParseTokens(Kind kind, const QString &part, const Fields &fields, Pieces &pieces,
                 int *columnsBeforeFrom = nullptr);

// A select or delete template (upper case) split at its first " WHERE ":
// the part with the tokens, and the condition. False after a message when
// it has no FROM clause.
bool SplitAtWhere(const QString &binding, Kind kind, const QString &upper, QString &part, QString &condition);

// An update template (upper case): "head SET ", the list, the condition.
struct UpdateParts {
  QString head;
  QString list;
  QString condition;
};
std::optional<UpdateParts> SplitUpdate(const QString &binding, const QString &upper);

// The "COLUMN = ?" list of an update with its values as parameters. A blank
// screen value keeps the column's stored value, unless it is a key's: then
// blankKey. unknownField: the field of a token valueOf did not find.
struct UpdateList {
  QString list;
  sql::Params params;
  std::optional<CSQL> unknown;
  bool blankKey = false;
};
UpdateList BuildUpdateList(const Pieces &pieces,
                           const std::function<std::optional<PieceValue>(const CSQL &)> &valueOf);

// The select narrowed to its rows that also meet the criteria; all: the
// parameters of both, in statement order.
QString Narrowed(const Pieces &select, const QString &condition, const sql::Params &conditionParams,
                 const QString &criteria, const sql::Params &criteriaParams, sql::Params &all);

}  // namespace bindtemplate
