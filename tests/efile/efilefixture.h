#pragma once
// A program folder with its database open, and the e-file service's
// settings filled in with a sample identity.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "programfolder_fixture.h"

class EfileTest : public ProgramFolderTest {
 protected:
  void SetUp() override;

  // Sample settings: EIN 012345678, PIN 12345678, TCC 5AB12, ...
  static void useSampleService();
  static void exec(const QString &sql, const QVariantList &params = {});
  static QVariant scalar(const QString &sql, const QVariantList &params = {});
  static int count(const QString &table);
  // The first column of every row.
  static QStringList column(const QString &sql, const QVariantList &params = {});
  static bool hasTable(const QString &table);
  // The assignments ("Name = 'aaa'") that give columns one record field
  // carries joined (one blank between them) texts of `length` together.
  static QStringList sharedLength(const QStringList &columns, int length);
};
