#pragma once
// Every form the program knows, each named once, in the order of
// registration: the return types (the table-only 1099-H among them, for
// propagation), then the transmittals. The form table lists its entries in
// this order, and so every list made from the entries that keeps it: the
// print runs, tables and alignment rows, the list reports, the e-file
// screen's types, the payee file's switch columns and the base database's
// made columns.
//
// VANTREL_FORMS(X) expands X(Name, Screen) once per form. Name is the
// function that makes its entry, formtable::entries::Name(), written in its
// folder's entry.cpp. Screen is WithScreen where its folder registers its
// entry screen, in formscreens::Name() beside the screen (see
// forms/entryscreen/registerscreen.h), and NoScreen where it has none of
// its own: the 1099-H has no screen, the transmittals' screens are the
// shell's.
//
// Adding a form is one line here, in the place it takes among the others.
// A build with another folder of types (VANTREL_FORM_ROOTS: the scratch
// type's, tests/scratchtype) lists them in that folder's addedforms.h,
// VANTREL_ADDED_FORMS(X), after the product's return types.
#if __has_include(<addedforms.h>)
#include <addedforms.h>
#else
#define VANTREL_ADDED_FORMS(X)
#endif

#define VANTREL_FORMS(X)   \
  X(W2, WithScreen)        \
  X(W2C, WithScreen)       \
  X(W2G, WithScreen)       \
  X(F1098, WithScreen)     \
  X(F1098E, WithScreen)    \
  X(F1098T, WithScreen)    \
  X(F1099A, WithScreen)    \
  X(F1099B, WithScreen)    \
  X(F1099C, WithScreen)    \
  X(F1099CAP, WithScreen)  \
  X(F1099DIV, WithScreen)  \
  X(F1099G, WithScreen)    \
  X(F1099H, NoScreen)      \
  X(F1099INT, WithScreen)  \
  X(F1099LTC, WithScreen)  \
  X(F1099MISC, WithScreen) \
  X(F1099MSA, WithScreen)  \
  X(F1099OID, WithScreen)  \
  X(F1099PATR, WithScreen) \
  X(F1099Q, WithScreen)    \
  X(F1099R, WithScreen)    \
  X(F1099S, WithScreen)    \
  X(F3921, WithScreen)     \
  X(F3922, WithScreen)     \
  X(F5498, WithScreen)     \
  X(F5498ESA, WithScreen)  \
  X(F5498MSA, WithScreen)  \
  VANTREL_ADDED_FORMS(X)   \
  X(W3, NoScreen)          \
  X(W3C, NoScreen)         \
  X(F1096, NoScreen)
