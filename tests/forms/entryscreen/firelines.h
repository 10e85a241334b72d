#pragma once
// The IRS file of a form's saved returns, as the FIRE cases of the form
// tests read it: the e-file service set up with its sample identity, the
// file built for payer 1 and split into its records (the payer record is
// the second line, its first payee record the third).
#include <QStringList>
#include <gtest/gtest.h>

#include "../../efile/efilefixture.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/tablesetup.h"

struct FireSetUp : EfileTest {
  // Before the returns are saved: the e-file tables and the service.
  static void Prepare() {
    useSampleService();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
  }
  // The file of payer 1's returns of the form; empty when it was refused.
  static QStringList Lines(const QString &code) {
    const auto b = efiletexts::BuildFire({code, {1}, {}});
    EXPECT_TRUE(b.status.ok()) << b.status.message().toStdString();
    return b.text.split(QStringLiteral("\r\n"));
  }
};
