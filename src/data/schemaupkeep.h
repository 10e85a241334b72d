#pragma once
// In-place upkeep of the database's tables. There is no schema version:
// every change is guarded by a probe for its column by name (letter case
// ignored), so a change is made at most once per database file. Upkeep
// shows nothing and ends quietly at the first failure; a column change
// that fails part-way leaves its table as it was.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/sqlfile.h"

namespace Globals {

// OTH_LN4 of W2, then PrintW2, becomes text 16; the former column stays
// as OTH_LN4B.
void UpgradeW2OtherLine();
// Box1, Box2, Box7, Box14 to Box17 of W2G, then PrintW2G, become text 13;
// the former columns stay as Box1B ... Box17B.
void UpgradeW2GBoxes();
// Gives LogFile its four preference flags (Tutorials, EfileGuide,
// TestPrint, EfileMsg) when they are missing.
void UpgradeLogFile();
// Gives W3 and TempW3 the TYPED column (the boxes the user typed over a
// computed value) when they lack it. The rows already there hold it null:
// what they keep was stored before the program told a typed box from a
// computed one.
void UpgradeW3Typed();
// Makes TypedHeld (the boxes a transmittal rebuild keeps for the next row
// of their key) in a file of an earlier version, which lacks it, and in the
// same transaction runs `then` (where given): the rows that version built
// by its own rules rebuilt by today's, once. Where `then` fails the table
// is not made either, and the next open tries again.
void UpgradeTypedHeld(const std::function<bool()> &then = {});
// The table UpgradeTypedHeld makes.
inline constexpr const char *kTypedHeldTable = "TypedHeld";
// The file's mark (its user_version, as src/totals/schema/TypedHeld.sql
// writes it in a new file) from the time it holds TypedHeld: written with
// the table, or where the open finds the table in a file without it. A
// file that carries it and lacks the table lost the table (and the boxes
// it held); one without it was made before the table.
inline constexpr int kTypedHeldMark = 1;
// Makes each index of the program's schema the file lacks (a file made
// before the program made it), from its definition, in one transaction; a
// file holding them all is not written.
void UpgradeIndexes(const QList<sql::SchemaObject> &schema);
// The indexes UpgradeIndexes makes, by name: every index of the schema (an
// index holds no fact of its own, so a file without one is whole).
QStringList IndexesUpkeepMakes(const QList<sql::SchemaObject> &schema);
// The columns the steps above make ("TABLE.COLUMN"): a file of an older
// release lacks them until they run, and is whole.
QStringList ColumnsUpkeepMakes();
// The columns the steps above give a new definition ("TABLE.COLUMN"): a
// file of an older release keeps their former ones until they run.
QStringList ColumnsUpkeepChanges();

}  // namespace Globals
