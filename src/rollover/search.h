#pragma once
// The disk search for last year's database and for the sibling product's
// exporter: a breadth-first walk of each volume, and the choice of the row
// the search records.
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

namespace rollover {

inline const QString kDatabaseFile = QStringLiteral("W2013.mdb");
inline const QString kExporterFile = QStringLiteral("RVXExporter.exe");

struct WalkResult {
  QStringList found;   // full paths of matching files, in the order met
  bool failed = false;  // a volume's root could not be opened
  bool stopped = false;
};

// Walks each root in order, folder by folder (breadth first, folders and
// files by name), and lists every file whose name contains `sought`
// (letter case ignored). Folders directly below a root whose name begins
// with "Windows" (exact case) are scanned but not expanded. Symbolic links
// are not followed and the walk stays on the root's volume. A root that
// cannot be opened sets `failed`; with stopAtFailure the walk ends there.
// `stop` ends the walk early.
WalkResult Walk(const QStringList &roots, const QString &sought, bool stopAtFailure, const std::atomic<bool> &stop);

struct StateRow {
  QString software;
  QString directory;
  QString status;
};

// The row the database search records for its found list, or none.
std::optional<StateRow> DatabaseOutcome(const QStringList &found);
// The row the exporter search records.
StateRow ExporterOutcome(const QStringList &found);

}  // namespace rollover
