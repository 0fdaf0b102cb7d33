// The message box of a desktop start: its text in lines the box can show,
// and no box (and no wait) where tests run.
#include "engine/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(MessageBoxTest, TextIsBrokenAtSpacesIntoLinesOfAtMostTheColumns) {
  struct Case {
    std::string text;
    size_t columns;
    std::string lines;
  };
  // With 9 columns "one two" takes 7, and " three" would make it 13, so a new line starts. A word
  // longer than the columns gets a line to itself and is not cut.
  const Case cases[] = {
      {"short", 60, "short"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"a verylongwordthatdoesnotfit b", 8, "a\nverylongwordthatdoesnotfit\nb"},
      {"", 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::WrapLines(c.text, c.columns), c.lines) << c.text;

  const std::string message =
      "another copy of the game is already running on the data folder /home/someone/.local/share/velumbra; "
      "close it first (VELUMBRA_DATA_DIR chooses another folder)";
  std::istringstream lines(engine::WrapLines(message, 60));
  std::string line, joined;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 60u) << line;
    // A break takes the place of one space, so joining the lines with spaces must give the message
    // back exactly.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, message) << "nothing lost";
}

TEST(MessageBoxTest, UnderTheDummyVideoDriverNoBoxIsShown) {
  const char* was = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, which may invalidate the pointer from getenv. The pointer's null test is
  // still needed below, to unset a variable that was not set before.
  const std::string saved = was ? was : "";
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(engine::ShowMessageBox("Velumbra", "a test must never wait on a box"));
  if (was) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
