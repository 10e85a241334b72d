#pragma once
// The write check the program holds its whole run to (work::Records::
// checkWrites over every return table of the form table): a write some
// writer failed to announce is announced for its payers, so that no window
// goes on showing what the file no longer holds; and the guard of the
// payer's and recipients' facts (work/factguard.h), which refuses a write of
// them outside their writers. The benchmarks of the program's paths install
// both as the program does.
namespace app {

void InstallWriteCheck();

}  // namespace app
