/*
 * Checks where a prompt gets its answer: from the installed handler first, then from the default
 * one, and with neither, as if the dialog had been closed. Recorder plays a dialog by keeping each
 * request and giving one fixed answer. Both handlers are program-wide state that outlasts a test,
 * so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/appinfo.h"
#include "platform/promptdialogs.h"

namespace {

class Recorder : public prompt::Handler {
 public:
  explicit Recorder(int answer) : answer_(answer) {}
  prompt::Reply ask(const prompt::Request &request) override {
    seen.push_back(request);
    prompt::Reply r;
    r.answer = answer_;
    return r;
  }
  std::vector<prompt::Request> seen;

 private:
  int answer_;
};

// Each test leaves the program's dialogs as the default again.
class PromptSeamTest : public ::testing::Test {
 protected:
  void TearDown() override {
    prompt::setHandler(nullptr);
    prompt::installDialogs();
  }
};

TEST_F(PromptSeamTest, AnInstalledHandlerGoesBeforeTheDefaultUntilRemoved) {
  // The prompt code is given the addresses of these locals, so TearDown must replace them before
  // another prompt is raised.
  Recorder fallback(prompt::Yes), scripted(prompt::No);
  prompt::setDefaultHandler(&fallback);
  prompt::setHandler(&scripted);
  EXPECT_EQ(prompt::msgBox("first", prompt::YesNo), prompt::No);
  prompt::setHandler(nullptr);
  EXPECT_EQ(prompt::msgBox("second", prompt::YesNo), prompt::Yes);
  // One request, not two: the first prompt was answered by the scripted handler and never reached
  // the default.
  ASSERT_EQ(fallback.seen.size(), 1u);
  EXPECT_EQ(fallback.seen[0].text, "second");
  EXPECT_EQ(fallback.seen[0].title, appinfo::kAppTitle) << "an untitled prompt gets the program's title";
}

TEST_F(PromptSeamTest, WithoutAnyHandlerAPromptIsAnsweredAsClosed) {
  prompt::setDefaultHandler(nullptr);
  const struct {
    int style;
    int answer;
  } cases[] = {
      {prompt::OKOnly | prompt::Critical, prompt::OK},
      {prompt::OKCancel, prompt::Cancel},
      {prompt::AbortRetryIgnore, prompt::Ignore},
      {prompt::YesNoCancel, prompt::Cancel},
      {prompt::YesNo | prompt::DefaultButton2, prompt::No},
      {prompt::RetryCancel, prompt::Cancel},
  };
  for (const auto &c : cases) EXPECT_EQ(prompt::msgBox("text", c.style), c.answer) << "style " << c.style;
  EXPECT_EQ(prompt::choose("text", {"A", "B"}), -1);
  EXPECT_FALSE(prompt::openFileName("t", "/tmp", "*"));
  EXPECT_FALSE(prompt::printerDialog(nullptr));
}

}  // namespace
