#pragma once
// The types of this folder, in the registration list's form (see
// forms/table/registered.h): a build with VANTREL_SCRATCH_TYPE lists them
// after the product's return types.
#define VANTREL_ADDED_FORMS(X) X(F1099XS, WithScreen)
