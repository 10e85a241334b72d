#pragma once
// Answers the program's prompts from a script during a test. Every prompt
// is recorded; one that the script does not expect fails the test.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/prompt.h"

class ScriptedPrompts : public prompt::Handler {
 public:
  struct Expectation {
    prompt::Kind kind;
    QString textContains;  // must occur in the prompt's text
    prompt::Reply reply;
    std::function<void()> whileShown{};
  };

  ScriptedPrompts();
  ~ScriptedPrompts() override;

  // A message box whose text contains `contains`, answered with `answer`.
  ScriptedPrompts &message(const QString &contains, int answer = prompt::OK);
  ScriptedPrompts &choice(const QString &contains, int buttonIndex);
  ScriptedPrompts &file(prompt::Kind kind, const QString &path);
  ScriptedPrompts &cancelFile(prompt::Kind kind);
  // What happens while the prompt scripted last is shown, before it is
  // answered (a mouse button let go over a window the box blocks).
  ScriptedPrompts &whileShown(std::function<void()> happens);

  // From now on, a message box the script does not expect is answered OK
  // (for a test that looks at windows, not at what they say).
  ScriptedPrompts &allowAny() {
    allowAny_ = true;
    return *this;
  }

  prompt::Reply ask(const prompt::Request &request) override;

  const std::vector<prompt::Request> &seen() const { return seen_; }
  // Fails the test when scripted prompts were never shown.
  void verifyDone();

 private:
  std::deque<Expectation> script_;
  std::vector<prompt::Request> seen_;
  bool allowAny_ = false;
};
