#pragma once
// A program folder with its database open, the e-file tables set up, and
// the stand-in e-file service running on 127.0.0.1 with the program
// pointed at it (its certificate trusted, a short time limit).
#include <memory>

#include "efilefixture.h"
#include "efiletestservice.h"

class ServiceTest : public EfileTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void setSetting(const char *key, const QString &value);
  // The request log's text ("" when there is none).
  QString requestLog() const;
  // A payer with W-2s ready: payer 1 with two W-2s (SSNs 222-33-4444 and
  // 333-44-5555), its e-file log row not filed.
  static void addW2Payer();
  // A 1099-MISC payer with `returns` finished returns not e-filed, and its
  // e-file log row.
  static void addMiscPayer(int companyId, int returns);

  std::unique_ptr<EfileTestService> service_;
};
