#pragma once
// A floor's reading of rows: every column of every row of a query read as
// text by plain sqlite3 calls, nothing kept. Answers the bytes read.
#include <sqlite3.h>

#include <cstddef>

// Not inlined, so that a profiler can count it alone (callgrind --toggle-collect).
[[gnu::noinline]] inline std::size_t ReadEveryText(sqlite3 *h, const char *query) {
  sqlite3_stmt *rows = nullptr;
  sqlite3_prepare_v2(h, query, -1, &rows, nullptr);
  std::size_t read = 0;
  while (sqlite3_step(rows) == SQLITE_ROW)
    for (int c = 0; c < sqlite3_column_count(rows); ++c) {
      sqlite3_column_text(rows, c);
      read += std::size_t(sqlite3_column_bytes(rows, c));
    }
  sqlite3_finalize(rows);
  return read;
}
