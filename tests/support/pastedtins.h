#pragma once
// TINs as they come pasted from a workbook or a mail: every form the TIN
// rule reads as the same nine digits, each longer than an 11-character TIN
// box holds as written. Each TIN box's test pastes every one and reads back
// the TIN the box holds and saves.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace pastedtins {

struct PastedTin {
  const char *pasted;  // UTF-8
  const char *digits;
  // The groups it shows: an SSN's, an EIN's, or none (the digits alone,
  // which a box lays out as its own kind).
  enum class Groups { Ssn, Ein, None } groups;
};

using G = PastedTin::Groups;

inline constexpr PastedTin kPasted[] = {
    {"611-55\xEF\xBB\xBF-0130", "611550130", G::Ssn},                      // U+FEFF between the groups
    {" 611-55-0130 ", "611550130", G::Ssn},                                // blanks around it
    {"\xE2\x80\x8B" "611 55 0130\xE2\x80\x8B", "611550130", G::Ssn},   // U+200B around, blanks between
    {"611  55  0130", "611550130", G::Ssn},                                // runs of blanks between groups
    {" 47-12\xE2\x80\x8B" "34567 ", "471234567", G::Ein},                  // an EIN's groups, U+200B inside
    {" \xEF\xBB\xBF" "471234567 ", "471234567", G::None},                  // the digits alone
};

// Pasted with the paste key over what the box holds, as a user pastes.
inline void PasteInto(QLineEdit *box, const char *utf8) {
  box->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  box->selectAll();
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace pastedtins
