#pragma once
// Message boxes beyond the plain one: a box whose buttons carry captions
// of the caller's choosing, and the warnings that an amount is larger than
// its form allows.
#include <QString>

namespace MMsg {

// Results as the standard box gives them.
inline constexpr int kFirst = 6;   // the first button (Yes)
inline constexpr int kSecond = 7;  // the second button (No)
inline constexpr int kThird = 2;   // the third button (Cancel), also Esc and the close box

// A box with the caller's captions: with a third label, three buttons
// (Yes, No, Cancel); otherwise two (Yes, No). An empty label keeps the
// standard caption of its button. iconStyle is 16, 32, 48 or 64;
// defaultStyle 0, 256 or 512 picks the default button. left + top > 0
// places the box at that screen position; iconFile, when it names an
// existing file, gives the box its small icon.
int MsgBoxEx(const QString &prompt, const QString &title, int iconStyle, int defaultStyle, int left, int top,
             const QString &firstLabel = {}, const QString &secondLabel = {}, const QString &thirdLabel = {},
             const QString &iconFile = {});

void MaxAmountMsgW2();
void MaxAmountMsg1099();
void MaxAmountMsg1096();

}  // namespace MMsg
