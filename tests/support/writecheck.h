#pragma once
// The guard of the payer's and the recipients' facts as every test program
// above the form table installs it (writecheck.cpp): each scope held to
// what it declares, and every declared read (the e-file mark) held to the
// scopes that declare it, a refusal failing the test that made it.
#include "work/factguard.h"

namespace writecheck {

void InstallFactGuard(work::Held held);

// A test's own statement that reads what a rule reads alone (the e-file
// mark) to see what a road left: run inside the tests' reading scope
// (work::Scope::TestReads), opened around that read alone, so the roads
// the test calls stay held.
template <class Read>
decltype(auto) Checked(Read &&read) {
  const work::FactWriter checking(work::Scope::TestReads);
  return std::forward<Read>(read)();
}

}  // namespace writecheck
