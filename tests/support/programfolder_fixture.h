#pragma once
// Each test gets its own program folder with a fresh copy of the base
// database, its own settings store and scripted prompts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "scriptedprompts.h"

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder, with a trailing '/'.
  QString folder() const;
  QString databasePath() const;
  // Points the database object at this folder's database and opens it.
  void openDatabase();
  // The file as an older release left it: the statements run on it while
  // the program has it closed, then the program opens it again, its
  // upkeep at open included.
  void reopenAfter(const QStringList &statements);
  // The closed database's bytes.
  QByteArray databaseBytes() const;
  // The database put back to `whole` (its bytes while closed), the
  // statements run on it as another program would, every change written
  // into the file; its bytes after.
  QByteArray plantedInto(const QByteArray &whole, const QStringList &statements);

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompts> prompts_;
};

// Path of the base database the build made.
QString baseDatabasePath();
