/*
 * Keeps the roll-over's state between runs and decides from it what to offer. The row in
 * PriorVersionLocation is read by ReadState, judged by OfferFor and MenuActionFor, and replaced by
 * WriteState. The path being opened and the list of found files are kept apart from it, in the
 * program's settings.
 */
#include "rollover/state.h"

#include "data/appinfo.h"
#include "data/statements.h"
#include "platform/settings.h"
#include "platform/sqlcursor.h"
#include "rollover/steps.h"

namespace rollover {

PriorState ReadState() {
  auto cursor = db().Connection().query(
      sql::Hold::FirstRow, QStringLiteral("SELECT SoftwareName, DirectoryName, Status FROM PriorVersionLocation;"));
  PriorState s;
  // An empty table gives three empty texts, which both choosers below answer with a search.
  if (cursor->eof()) return s;
  s.software = cursor->value(0).toString().trimmed();
  s.directory = cursor->value(1).toString().trimmed();
  s.status = cursor->value(2).toString().trimmed();
  return s;
}

Offer OfferFor(const PriorState &s) {
  // Tested before any status: the row ExporterOutcome makes for this name has status "None Found",
  // which would otherwise end in Nothing.
  if (s.software == kNoName) return Offer::Tutorial;
  if (s.software.isEmpty()) return Offer::Search;
  if (s.software == kSibling) {
    if (s.status == QLatin1String("Imported") || s.status == QLatin1String("Multiple") ||
        s.status == QLatin1String("Not Now"))
      return Offer::Tutorial;
    return s.status.isEmpty() ? Offer::Wizard : Offer::Nothing;
  }
  if (s.status == QLatin1String("Imported")) return Offer::Tutorial;
  if (s.status == QLatin1String("Multiple")) return Offer::ImportWithBrowse;
  if (s.status == QLatin1String("Not Now")) return Offer::Tutorial;
  // An empty status means found but not yet dealt with; a status not named above offers nothing.
  return s.status.isEmpty() ? Offer::ImportWithPath : Offer::Nothing;
}

// Unlike OfferFor, this still leads somewhere after "Imported" or "Not Now": a sibling row with
// "Not Now" gives Tutorial there but Wizard here.
MenuAction MenuActionFor(const PriorState &s) {
  if (s.software.isEmpty()) return MenuAction::Search;
  if (s.software == kNoName) return MenuAction::AskThenSearch;
  if (s.software == kSibling) {
    if (s.status == QLatin1String("Imported")) return MenuAction::AskThenWizard;
    if (s.status == QLatin1String("Not Now") || s.status.isEmpty()) return MenuAction::Wizard;
    return MenuAction::Nothing;
  }
  // Last year's file found and not imported yet (the start-up's import
  // window closed by its close box) opens the import window as the start-up
  // did: on the one file found, or to browse among several.
  if (s.status == QLatin1String("Imported") || s.status == QLatin1String("Not Now")) return MenuAction::ImportWindow;
  if (s.software == kThisProgram2013 && (s.status.isEmpty() || s.status == QLatin1String("Multiple")))
    return MenuAction::ImportWindow;
  return MenuAction::Nothing;
}

// Deleting before inserting keeps the table at one row, which ReadState needs because it takes the
// first row without any ordering.
bool WriteState(const QString &software, const QString &directory, const QString &status) {
  return !Atomically([&] {
    Run(QStringLiteral("Delete"), QStringLiteral("DELETE FROM PriorVersionLocation;"));
    Run(QStringLiteral("Create PriorVersionLocation"),
        QStringLiteral("INSERT INTO PriorVersionLocation (SoftwareName, DirectoryName, Status) VALUES (?, ?, ?);"),
        {software, directory, status});
  });
}

namespace {
const QString kSection = QStringLiteral("Prior Year");
const QString kOpenKey = QStringLiteral("Open under way");
const QString kFoundKey = QStringLiteral("Files found");
}  // namespace

// The path stays in the settings until ClearOpenUnderWay deletes it, so a run that ends in between
// leaves it for UnfinishedOpen to return in a later one.
void MarkOpenUnderWay(const QString &path) { platform::saveSetting(appinfo::kAppTitle, kSection, kOpenKey, path); }

void ClearOpenUnderWay() { platform::deleteSetting(appinfo::kAppTitle, kSection, kOpenKey); }

QString UnfinishedOpen() { return platform::getSetting(appinfo::kAppTitle, kSection, kOpenKey, QString()); }

void RememberFound(const QStringList &paths) {
  // Fewer than two paths leave nothing to choose among, so the key is removed and an earlier list
  // does not linger.
  if (paths.size() < 2)
    platform::deleteSetting(appinfo::kAppTitle, kSection, kFoundKey);
  else
    platform::saveSetting(appinfo::kAppTitle, kSection, kFoundKey, paths.join(QLatin1Char('\n')));
}

QStringList FoundFiles() {
  // Splitting an empty text would give one empty path; skipping empty parts makes a missing key an
  // empty list.
  return platform::getSetting(appinfo::kAppTitle, kSection, kFoundKey, QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace rollover
