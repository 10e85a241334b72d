/*
 * Gives the payee windows one shared definition of the texts they show: title, captions, prompts
 * for missing or wrong entries, and status lines. Each is an inline constant, so the sources that
 * include it use the same object and a change of wording here reaches all of them.
 */
#pragma once
// Texts of the payee screen (title "Recipient Data").
#include <QString>

namespace payees_ui {

// Also the title of the message that FillCombo and FillCodeCombo show when a list cannot be read.
inline const QString kTitle = QStringLiteral("Recipient Data");
inline const QString kCaptionAdd = QStringLiteral("Add Recipient");
inline const QString kCaptionEdit = QStringLiteral("Edit Recipient");

inline const QString kMsgEnterSsn = QStringLiteral("Please enter SSN for this recipient/payee.");
inline const QString kMsgEnterEin = QStringLiteral("Please enter Federal ID for this recipient/payee.");
inline const QString kMsgCorrectTin = QStringLiteral("Please enter correct TIN for this recipient/payee.");
inline const QString kMsgCorrectSsnOrEin = QStringLiteral("Please enter correct SSN (or Fed. ID).");
inline const QString kMsgSsnRequired = QStringLiteral("Recipient's SSN is required.");
inline const QString kMsgEmployeeSsn = QStringLiteral("Employee's SSN is required.");
inline const QString kMsgEmployeeFirst = QStringLiteral("Please enter employee's first name.");
// The text spells out the permitted characters, so it has to change together with the rule it
// describes. The doubled \r\n leaves an empty line under the first sentence.
inline const QString kMsgEmployeeName = QStringLiteral(
    "Invalid Employee Name.\r\n\r\nEmployee Name may only contain A-Z, numbers 0-9, \r\nhyphens, periods, and "
    "apostrophes.");
inline const QString kMsgSavedForForms = QStringLiteral(
    "Your changes have been saved and all recipient information will now be updated in the tax form.");
inline const QString kMsgUnsaved =
    QStringLiteral("you have unsaved data.  Click Save on the form screen to save your data and continue.");
inline const QString kMsgProperState = QStringLiteral("Please select a proper state.");
// Shown when a payee, the payer's TIN or a TIN look-up could not be read.
inline const QString kMsgReadFailed = QStringLiteral("The recipient could not be read. Please try again.");

// result::Status texts (the status panel is never shown).
inline const QString kStatusNew = QStringLiteral("New recipient/payee");
inline const QString kStatusAdded = QStringLiteral("Recipient (payee) added.");
inline const QString kStatusUpdated = QStringLiteral("recipient/payee updated.");
inline const QString kStatusEmployeeAdded = QStringLiteral("Employee (payee) added.");

}  // namespace payees_ui
