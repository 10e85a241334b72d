#pragma once
// A pass that reads the rows of a query once, forward: each row is stepped
// to and handed on, one held at a time however many the query has.
#include <QString>
#include <functional>

#include "platform/sqlcursor.h"

namespace rowwalk {

// Hands each row of the query to each, in order. False when the query could
// not be opened (told as a snapshot's open tells it) or a row could not be
// read; each may already have had some of the rows.
[[nodiscard]] bool Each(const QString &sql, const sql::Params &params,
                        const std::function<void(const sql::ForwardCursor &)> &each);

}  // namespace rowwalk
