#include <gtest/gtest.h>

#include "efile/irs/fireforms.h"
#include "efile/service/efilebuilds.h"
#include "shell/efilewindows.h"

namespace {

// The e-file screen finds a build for every form the program sends to the
// IRS, and for the W-2 its wage file, once the program has started.
TEST(EfileWindowsTest, EveryFormTheProgramEfilesHasItsBuild) {
  shell::InstallEfileWindows();
  for (const irs::FireForm &form : irs::FireForms())
    EXPECT_TRUE(bool(efileservice::FindBuild(form.code))) << form.code.toStdString();
  EXPECT_TRUE(bool(efileservice::FindBuild("W2")));
}

}  // namespace
