#pragma once
// Golden files: the program's outputs of today (e-file text, imported rows,
// print layouts, 1096 and list-report rows) kept as text under tests/golden,
// so that a change meant to leave an output alone can prove it did.
//
// A test makes its output as lines and compares them with its file; a
// difference names the file and the first differing line and column. With
// the environment variable VANTREL_WRITE_GOLDEN=1 the tests write the files
// instead of comparing them:
//
//   VANTREL_WRITE_GOLDEN=1 build/tests/test_golden
//
// then review the change of the files with git diff before committing it.
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/sqldatabase.h"

namespace golden {

// VANTREL_WRITE_GOLDEN=1: the tests write their files.
bool Writing();

// The file's path under tests/golden ("efile/fire_1099misc.txt").
QString Path(const QString &relative);

// Compares the lines with the golden file (or writes the file). `why` is
// added to the message of a difference.
::testing::AssertionResult Matches(const QString &relative, const QStringList &lines, const QString &why = {});

// The golden files of a folder, by name; with Writing(), the ones not in
// `made` are deleted (a report or form gone). Returns the names not made.
QStringList Unmade(const QString &folder, const QStringList &made);

// Compares the lines with their golden file; the failure says only the
// file's difference.
#define EXPECT_GOLDEN(relative, ...)                                                      \
  do {                                                                                    \
    const ::testing::AssertionResult golden_file = ::golden::Matches(relative, __VA_ARGS__); \
    EXPECT_TRUE(golden_file);                                                             \
  } while (false)

// A distinct amount for a column of a fixture's return `n` (1, 2 ...):
// worked out from the column's name, so that a new column of a table
// changes no other column's value ("12345.67", at most 99999.99 + n * 100000).
QString AmountFor(const QString &column, int n);

// A row of a return table: the columns given, and every other column
// but the keys and the marks that decide whether and how a return counts
// (FINISHED, VOID, CORRECTED, EFILE, YEAR, PRINTED, FILING) holding
// AmountFor(column, n), so that a box read from a wrong column, or a
// column read that was not before, changes the output.
void PutReturn(const QString &table, const QMap<QString, QVariant> &given, int n);

// Every row of the query as a block of "COLUMN: value" lines (a null as
// <null>), headed by `title` and each row's number.
QStringList Rows(const QString &title, const QString &select, const sql::Params &params = {});

// "label: value", or "label:" for an empty value (no blank at the end of
// the line).
QString Labelled(const QString &label, const QString &value);

// A text with its line ends and tabs written out, on one line.
QString OneLine(const QString &text);

}  // namespace golden
