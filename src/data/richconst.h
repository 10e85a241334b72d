#pragma once
// The program's common routines. Each group lives in its own header.
#include "data/richconst_text.h"
#include "data/richconst_format.h"
#include "data/richconst_common.h"
#include "data/nextnumbers.h"
#include "data/richconst_database.h"
#include "data/richconst_amount.h"
