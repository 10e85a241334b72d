#pragma once

// A death test's child is the test program started again to run one test
// and die with no destructor run. Named in the environment the child is
// given, this folder becomes its temporary folder, so that a test can see
// what a child would have left in the machine's.
inline constexpr char kChildsTemporaryFolder[] = "VANTREL_TEST_CHILDS_TEMP";
