#pragma once
// The per-form data module: the operations every return type has,
// written once and driven by the table of differences (forms/table/table.h).
//   InsertEmp<F>        insertemp.h     the PERSON row of a new recipient
//   Create<F>           createreturn.h  the first return row
//   AddPrintTotals<F>   printtotals.h   the payer's totals row for printing
// The save of a return is in returnsave.h, the steps it shares with the
// W-2's own save in savesteps.h.
#include "forms/formdata/createreturn.h"
#include "forms/table/table.h"
#include "forms/formdata/formvalues.h"
#include "forms/formdata/insertemp.h"
#include "forms/formdata/printtotals.h"
