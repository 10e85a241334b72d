#pragma once
// The roll-over offer's state: the one row of PriorVersionLocation, what
// the offer does in each state, and the writes that move it on.
#include <QString>
#include <QStringList>

namespace rollover {

inline const QString kThisProgram2013 = QStringLiteral("Vantrel for 2013");
inline const QString kSibling = QStringLiteral("RVX");
inline const QString kNoName = QStringLiteral("NoName");

struct PriorState {
  QString software;  // trimmed; empty when there is no row
  QString directory;
  QString status;
};

// The first row, each value trimmed (null as empty). Throws sql::Error
// when the table cannot be read.
PriorState ReadState();

// What the start-up offer (and every exit of a roll-over window) does.
enum class Offer {
  Tutorial,
  Search,            // the database search window, modal
  ImportWithBrowse,  // the import window, empty path, Browse shown
  ImportWithPath,    // the import window on the stored path, Browse hidden
  Wizard,            // the export wizard, modeless
  Nothing,
};
Offer OfferFor(const PriorState &state);

// What the main window's "Import Prior Year Payer && Recipient Data" does.
enum class MenuAction {
  Search,
  AskThenSearch,  // nothing was found before: ask, clear the row, search
  AskThenWizard,  // the export was imported before: ask, then the wizard
  Wizard,
  ImportWindow,   // on the stored path when there is one, else to browse
  Nothing,
};
MenuAction MenuActionFor(const PriorState &state);

// Empties the table and writes the one row, in one transaction. False
// (and the table as it was) when the write failed.
bool WriteState(const QString &software, const QString &directory, const QString &status);

// An open of last year's file is recorded before it starts and cleared
// when it ends, so that an open that never ended (the program was ended
// while it read the file) is not started again by itself.
void MarkOpenUnderWay(const QString &path);
void ClearOpenUnderWay();
// The file whose last open never ended; empty when there is none.
QString UnfinishedOpen();

// The data files a search found when it found more than one, kept so that
// the import window can offer them (also at a later start); a search that
// found one or none forgets them.
void RememberFound(const QStringList &paths);
QStringList FoundFiles();

}  // namespace rollover
