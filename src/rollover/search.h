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

// What a walk under way has done, read from another thread.
struct WalkProgress {
  std::atomic<int> folders{0};  // folders listed so far
};

// Walks each root in order, folder by folder (breadth first, folders and
// files by name), and lists every file whose name contains one of
// `sought` (letter case ignored). Each folder is opened once. Folders
// directly below a root whose name begins with "Windows" (exact case) are
// scanned but not expanded. Symbolic links are not followed and the walk
// stays on the root's volume. A root that cannot be opened sets `failed`
// and is passed over. `stop` ends the walk early.
WalkResult Walk(const QStringList &roots, const QStringList &sought, const std::atomic<bool> &stop,
                WalkProgress *progress = nullptr);

struct StateRow {
  QString software;
  QString directory;
  QString status;
};

// The found files that are last year's database itself (named W2013.mdb,
// letter case ignored), in the order found.
QStringList DatabaseFiles(const QStringList &found);
// The row the search records for last year's databases among the found
// files, or none (none found, or one that is no W2013.mdb).
std::optional<StateRow> DatabaseOutcome(const QStringList &found);
// The row for the sibling product's exporter among the found files, or
// 'NoName' when there is none.
StateRow ExporterOutcome(const QStringList &found);

}  // namespace rollover
