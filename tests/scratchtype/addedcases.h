#pragma once
// The rows of this folder's types in the suite's tables of what a type's
// own rules ask (the tables a new type joins by the recipe), for a build
// that adds them; each macro is a list of the table's rows.

// RefusalNotes: the cells over a good row its own rule refuses, and the
// screen's words.
#define VANTREL_ADDED_REFUSAL_CASES {"1099XS", {{"BOX2", ""}, {"BOX2_DESC", "Rebates"}}, "Please enter an amount in Box 2 for its description."},
