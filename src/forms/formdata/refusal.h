#pragma once
// Why a check before a save refuses a return, as a type's checks give it
// on the values of its return document: the screen shows it and sends the
// user to its box; a view without widgets reads it. A refusal always
// carries its words: one made of an empty literal does not compile; one
// made of a text that turns out empty, or of nothing a reader can see, is
// given fixed words naming the check that made it (and the hook is told),
// so no check refuses without telling why, and none takes the screen's
// unsaved edits down with the program.
#include <QString>
#include <QStringView>
#include <concepts>
#include <functional>
#include <source_location>
#include <type_traits>
#include <utility>

#include "data/richconst.h"
#include "forms/table/source.h"
#include "platform/prompt.h"

namespace formdata {

// True when no character of the text shows: blanks, line breaks, controls,
// format marks (a zero-width space), marks with nothing to sit on.
inline bool ShowsNothing(QStringView text) {
  for (const char32_t c : text.toUcs4()) {
    switch (QChar::category(c)) {
      case QChar::Separator_Space:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_NotAssigned:
      case QChar::Mark_NonSpacing:
      case QChar::Mark_Enclosing: continue;
      default: return false;
    }
  }
  return true;
}

// Told of each refusal made without words, with the words it was given in
// their place (the test programs fail the test that made it); none: nothing.
inline std::function<void(const QString &)> &WordlessRefusalHook() {
  static std::function<void(const QString &)> hook;
  return hook;
}

// The words of a refusal: any text, never an empty one.
class Words {
 public:
  template <typename T>
    requires(std::is_convertible_v<T &&, QString> && !std::is_same_v<std::remove_cvref_t<T>, char[1]> &&
             !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>)
  Words(T &&text, std::source_location where = std::source_location::current())  // NOLINT: any text is words
      : text_(std::forward<T>(text)) {
    if (ShowsNothing(text_)) sayWhere(where);
  }
  const QString &text() const { return text_; }

 private:
  void sayWhere(const std::source_location &where) {
    QString file = QString::fromUtf8(where.file_name());
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    text_ = QStringLiteral("The return was refused by a check that gave no reason (%1, %2 line %3).")
                .arg(QString::fromUtf8(where.function_name()), file)
                .arg(where.line());
    if (const auto &hook = WordlessRefusalHook()) hook(text_);
  }
  QString text_;
};

class Refusal {
 public:
  Refusal(Words words, int style = 0, formtable::Source focus = formtable::Source::Empty)
      : text_(words.text()), style(style), focus(focus) {}
  // The SSN rules' refusal: its words are the first line of the SSN rules'
  // own message, which the screen shows whole.
  static Refusal InvalidSsn() {
    Refusal r(QStringLiteral("Please enter a valid SSN."), prompt::Critical);
    r.invalidSsn_ = true;
    return r;
  }

  const QString &text() const { return text_; }
  bool invalidSsn() const { return invalidSsn_; }

 private:
  QString text_;
  bool invalidSsn_ = false;

 public:
  int style = 0;  // the message's icon (platform/prompt.h)
  // The box the user is sent to, by what it holds (Empty: none).
  formtable::Source focus = formtable::Source::Empty;
  // The message's title; empty: the screen's own.
  QString title{};
  // The box the user is sent to by its name, for a box of the return's own
  // (one that holds no payer or recipient value); empty: focus decides.
  QString focusBox{};
  // The box at fault, by its name, where it is not the one the user is
  // sent to (half a state line: the user stays at its number, the empty
  // state is at fault); an import names its column. Empty: focusBox.
  QString faultBox{};
};

// Tells the user: the message under its title (title: the screen's, unless
// the refusal names its own).
inline void Tell(const Refusal &r, const QString &title) {
  if (r.invalidSsn())
    richconst::ShowInvalidSSN();
  else
    prompt::msgBox(r.text(), r.style, r.title.isEmpty() ? title : r.title);
}

}  // namespace formdata
