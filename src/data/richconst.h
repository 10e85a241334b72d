#pragma once
// The program's common routines. Each group lives in its own header.
#include "data/richconst_text.h"
#include "data/richconst_database.h"
