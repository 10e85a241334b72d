/*
 * Puts a scripted handler in the place of the program's prompts for as long as the object lives.
 * The builder calls queue expectations, and each prompt that reaches ask takes the front one, so
 * script order must be prompt order. Mismatches are recorded as non-fatal failures and the code
 * under test still gets a reply. Leftover entries are reported by verifyDone, not by the
 * destructor.
 */
#include "scriptedprompts.h"

#include <gtest/gtest.h>

namespace {
const char *kindName(prompt::Kind k) {
  switch (k) {
    case prompt::Kind::Message: return "message";
    case prompt::Kind::Choice: return "choice";
    case prompt::Kind::OpenFile: return "open file";
    case prompt::Kind::SaveFile: return "save file";
    case prompt::Kind::Printer: return "printer";
  }
  return "?";
}
}  // namespace

ScriptedPrompts::ScriptedPrompts() { prompt::setHandler(this); }

// Clears the handler instead of restoring an earlier one, so two of these objects should not
// overlap.
ScriptedPrompts::~ScriptedPrompts() { prompt::setHandler(nullptr); }

ScriptedPrompts &ScriptedPrompts::message(const QString &contains, int answer) {
  prompt::Reply r;
  r.answer = answer;
  script_.push_back({prompt::Kind::Message, contains, r});
  return *this;
}

ScriptedPrompts &ScriptedPrompts::choice(const QString &contains, int buttonIndex) {
  prompt::Reply r;
  r.answer = buttonIndex;
  script_.push_back({prompt::Kind::Choice, contains, r});
  return *this;
}

ScriptedPrompts &ScriptedPrompts::file(prompt::Kind kind, const QString &path) {
  prompt::Reply r;
  r.text = path;
  script_.push_back({kind, QString(), r});
  return *this;
}

ScriptedPrompts &ScriptedPrompts::cancelFile(prompt::Kind kind) {
  prompt::Reply r;
  r.accepted = false;
  script_.push_back({kind, QString(), r});
  return *this;
}

// Attaches to the entry queued last, so it must follow that call; a second call replaces the first
// callback.
ScriptedPrompts &ScriptedPrompts::whileShown(std::function<void()> happens) {
  if (!script_.empty()) script_.back().whileShown = std::move(happens);
  return *this;
}

prompt::Reply ScriptedPrompts::ask(const prompt::Request &request) {
  seen_.push_back(request);
  // Applies once the script has run out; while entries remain, a message box is checked against
  // the front one.
  if (script_.empty() && allowAny_ && request.kind == prompt::Kind::Message) {
    prompt::Reply r;
    r.answer = prompt::OK;
    r.accepted = true;
    return r;
  }
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << kindName(request.kind) << " prompt \"" << request.text.toStdString()
                  << "\" titled \"" << request.title.toStdString() << "\"";
    prompt::Reply r;
    // A choice is answered by button index, so -1 picks no button.
    r.answer = request.kind == prompt::Kind::Choice ? -1 : prompt::Cancel;
    r.accepted = false;
    return r;
  }
  // Copied and popped before the callback runs, so a prompt raised inside it takes the next entry.
  Expectation e = script_.front();
  script_.pop_front();
  if (e.whileShown) e.whileShown();
  // The std::string makes this compare text, not pointers.
  EXPECT_EQ(kindName(e.kind), std::string(kindName(request.kind)))
      << "prompt \"" << request.text.toStdString() << "\"";
  EXPECT_TRUE(request.text.contains(e.textContains))
      << "expected a prompt containing \"" << e.textContains.toStdString() << "\", got \""
      << request.text.toStdString() << "\"";
  return e.reply;
}

void ScriptedPrompts::verifyDone() {
  for (const auto &e : script_)
    ADD_FAILURE() << "scripted " << kindName(e.kind) << " prompt \"" << e.textContains.toStdString()
                  << "\" was never shown";
  // Emptied so that a second call does not report the same entries again.
  script_.clear();
}
