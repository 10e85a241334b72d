#pragma once
// The guard of the payer's and the recipients' facts as every test program
// above the form table installs it (writecheck.cpp): each scope held to
// what it declares, a refusal failing the test that made it. A test of a
// declared read installs it with Held::Reads for its own run, and puts the
// programs' own back after.
#include "work/factguard.h"

namespace writecheck {

void InstallFactGuard(work::Held held);

}  // namespace writecheck
