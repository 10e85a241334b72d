#pragma once
// Texts, lists and small list-box routines the payer windows share.
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class QWidget;

namespace payers_ui {

inline const QString kPayerData = QStringLiteral("Payer Data");
inline const QString kSelectPayer = QStringLiteral("Select Payer");
inline const QString kTypePrompt = QStringLiteral("Type (For W2 Only)");
inline const QString kKindPrompt = QStringLiteral("Kind (For W3 Only)");
inline const QString kAdded = QStringLiteral("New Payer/Company added.");
inline const QString kUpdated = QStringLiteral("Payer/Company updated.");
// Said once a stored payer's save is kept, whichever window opened the
// payer screen: the save carries the payer into every return of the payer.
inline const QString kSavedForForms =
    QStringLiteral("Your changes have been saved and all payer information will now be updated in the tax form.");
inline const QString kNoPayerYet = QStringLiteral("Please click the New button to create a new payer/company.");
inline const QString kProperState = QStringLiteral("Please select a proper state.");
// Background of a required box that is still empty.
inline const QString kMarked = QStringLiteral("background-color: #ff0000;");

// Kind of payer and kind of employer: an empty entry, then the choices.
inline const QStringList kPayerTypes = {QString(),
                                        QStringLiteral("941 (Regular)"),
                                        QStringLiteral("943 (Agricultural)"),
                                        QStringLiteral("944 (Annual)"),
                                        QStringLiteral("Military"),
                                        QStringLiteral("Railroad (CT-1)"),
                                        QStringLiteral("Household Employer"),
                                        QStringLiteral("Medicare Govt. Emp.")};
inline const QStringList kEmployerKinds = {QString(),
                                           QStringLiteral("None Apply"),
                                           QStringLiteral("501c non-govt."),
                                           QStringLiteral("State/local non-501c"),
                                           QStringLiteral("State/local 501c"),
                                           QStringLiteral("Federal govt.")};

// An empty entry, then the distinct values of one column of a reference
// table (the program's own table and column names only). A list that
// cannot be read keeps what was read so far.
QStringList ListFromTable(const QString &table, const QString &column);

// The country list: name, "    --  ", code and five blanks, as the entry
// shows it, with the code kept beside it.
struct Country {
  QString entry;
  QString code;
};
QVector<Country> CountryList();
// The country name of a list entry.
QString CountryNameOf(const QString &entry);
// Selects the country by its code (or, failing that, by the beginning of
// its name, without regard to case).
void SelectCountry(QComboBox *combo, const QString &code, const QString &name);

// The first entry that begins with text, without regard to case; -1 when
// none does (the empty entry only matches an empty text).
int FindPrefix(const QComboBox *combo, const QString &text);
// Shows a stored value in a list: selects its entry, or shows it as typed
// (an editable list) or as an added entry (a fixed list). The prompt texts
// and the empty text show no entry.
void SelectText(QComboBox *combo, const QString &text);
// The text a box or list shows.
QString TextOf(const QWidget *box);
// True when the text is a code of the States table; false when it is not
// or the table cannot be read.
bool IsKnownState(const QString &state);

}  // namespace payers_ui
