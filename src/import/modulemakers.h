#pragma once
// What the import rows share: the recipient columns that open the sheets
// of the 1098 and 1099 family, and the sheet laid out from the form's box
// rows (or, for a form whose box rows are still to come, from the columns
// its row states as waiting).
#include <initializer_list>

#include "import/importmodule.h"

namespace imports::make {

// A Latin-1 literal as a QString.
QString L(const char *s);

// A sheet column the form's box rows do not state yet: the return column,
// the sheet title (also the staging column), its width, place and kind.
struct Waiting {
  const char *column;
  const char *title;
  int width;
  int place;
  formtable::Kind kind;
};

// The recipient's columns at places 1 on: first, middle and last name,
// suffix, [second name], TIN, two street lines, city, state, ZIP,
// [province, postal code, country code], phone and account number; the
// returns' recipient columns (by the form's prefix), street and city lines
// (in `cityLines` forms), the new recipients' columns and the error
// list's. Returns the next place.
int StandardRecipient(ModuleDef &m, bool name2, bool foreign, int cityLines);

// The form's own columns: the box rows that name an import title, then
// the waiting columns, in the order of their places after the recipient's;
// the staging-only columns (ModuleDef::stagingOnly) last, read from no
// sheet column.
void OwnColumns(ModuleDef &m, std::initializer_list<Waiting> waiting = {});

// A row of the family: its code, its staging table "y14" and the code,
// and FinishedUnmarked's fixed values.
ModuleDef Start(const char *code);

// The rules of the name-aware imports: a TIN that is no number is
// "APPLIED FOR"; slashes and dots become dashes; a recipient is a TIN with
// its names, its returns numbered by recipient.
void NameAware(ModuleDef &m);

// The rules of the TIN-only imports: a recipient is a TIN of the payer,
// its returns numbered by TIN, only a TIN of ten characters not an SSN.
void TinOnly(ModuleDef &m);

// Dates judged row by row: a bad one takes its own row only, and a later
// year is a "Wrong Date".
void DatesByRow(ModuleDef &m, std::vector<DateColumn> dates);

// The return columns named take their staged value as `take` says, in
// place of what their boxes say.
void Take(ModuleDef &m, ReturnColumn::Take take, std::initializer_list<const char *> columns);

// The fixed values of an imported return of the family: finished, neither
// void nor corrected, no year mark.
void FinishedUnmarked(ModuleDef &m);

}  // namespace imports::make
