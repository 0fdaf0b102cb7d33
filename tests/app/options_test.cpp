// The game's command line: what it takes, and what it refuses before a run starts.
#include "app/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Runs argument lists through ParseOptions and checks either the filled options or the error text,
// then tries CheckWritableFile on real paths in a temporary folder. Parse takes a vector so each
// test can write its arguments as a braced list. A result without options means refusal, with the
// reason in its error, so tests assert that options are there before reading them.
// CheckWritableFile reports through its string instead, where empty means accepted.
ParsedOptions Parse(std::vector<std::string_view> args) { return ParseOptions(args); }

TEST(OptionsTest, BadArgumentsAreRefusedWithAMessageNamingTheFlag) {
  struct Case {
    std::vector<std::string_view> args;
    // Text the error must contain. It can be a flag that was not given: a seed alone must name
    // --level, and --headless alone must name --seconds.
    std::string_view mentions;
  };
  // Cases for --seed and --coins carry a valid --level 3, so the missing level cannot be what
  // refuses them. 1e308 is finite as a double, so rejecting only nan and inf would let it through.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "-inf"}, "--seconds"},
      {{"--seconds", "1e308"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "3s"}, "--seconds"},
      {{"--seconds"}, "--seconds"},
      {{"--level", "abc"}, "--level"},
      {{"--level", "-5"}, "--level"},
      {{"--level", "3.5"}, "--level"},
      {{"--level", ""}, "--level"},
      {{"--level"}, "--level"},
      {{"--level", "3", "--seed", "abc"}, "--seed"},
      {{"--level", "3", "--seed", "-1"}, "--seed"},
      {{"--level", "3", "--seed", "99999999999999999999999"}, "--seed"},
      {{"--level", "3", "--coins", "many"}, "--coins"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--size", "540"}, "--size"},
      {{"--size", "10x10"}, "--size"},
      {{"--size", "540x960x2"}, "--size"},
      {{"--screenshot"}, "--screenshot"},
      {{"--seed", "3"}, "--level"},
      {{"--headless"}, "--seconds"},
      {{"--fast"}, "--fast"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (auto a : c.args) joined += std::string(a) + " ";
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options) << joined;
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << joined << "-> " << parsed.error;
  }
}

TEST(OptionsTest, GoodArgumentsAreRead) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit value; reading it through a signed integer
  // or a double would fail or change it. Level 0 must count as a given level.
  const ParsedOptions parsed = Parse({"--level", "0", "--seed", "18446744073709551615", "--coins", "40", "--frames",
                                      "30", "--seconds", "2.5", "--size", "360x640", "--software"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const Options& o = *parsed.options;
  EXPECT_EQ(o.level, 0);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.coins, 40);
  EXPECT_EQ(o.frames, 30);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.width, 360);
  EXPECT_EQ(o.height, 640);
  EXPECT_TRUE(o.software);
  // A frame count and a length in seconds do not by themselves make the run headless.
  EXPECT_FALSE(o.headless);
}

TEST(OptionsTest, TheDeveloperSwitchIsOffUnlessGivenAndListedInTheUsage) {
  const ParsedOptions plain = Parse({"--headless", "--frames", "3"});
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_FALSE(plain.options->dev);
  const ParsedOptions dev = Parse({"--dev"});
  ASSERT_TRUE(dev.options) << dev.error;
  EXPECT_TRUE(dev.options->dev);
  EXPECT_NE(std::string(kUsage).find("--dev"), std::string::npos);
}

TEST(OptionsTest, ALevelWithAScreenshotAloneIsAShortHeadlessRun) {
  const ParsedOptions parsed = Parse({"--level", "3", "--screenshot", "x.png"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->frames, 120);
  EXPECT_EQ(parsed.options->width, 540);

  const ParsedOptions window = Parse({"--level", "3", "--software"});
  ASSERT_TRUE(window.options);
  EXPECT_FALSE(window.options->headless) << "a level without a screenshot opens a window";
}

TEST(OptionsTest, HelpIsAnsweredWhateverElseIsGivenAndTheUsageNamesEveryFlag) {
  // --headless without a length is refused in the first test, so options coming back here show
  // that --help overrides that refusal.
  const ParsedOptions parsed = Parse({"--headless", "--help"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->help);
  for (const char* flag : {"--headless", "--seconds", "--frames", "--screenshot", "--size", "--software", "--level",
                           "--seed", "--coins", "--help"})
    EXPECT_NE(std::string(kUsage).find(flag), std::string::npos) << flag;
}

TEST(OptionsTest, AScreenshotPathIsCheckedBeforeTheRun) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velumbra-options-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  // The file does not exist yet; an existing, writable parent folder is enough.
  EXPECT_EQ(CheckWritableFile((dir / "shot.png").string()), "");
  EXPECT_NE(CheckWritableFile("/nonexistent/x.png").find("does not exist"), std::string::npos);
  EXPECT_NE(CheckWritableFile((dir / "folder").string()).find("is a folder"), std::string::npos);
  if (::geteuid() != 0) {  // root writes anywhere
    std::filesystem::create_directories(dir / "locked");
    // This replaces the permissions, leaving the owner read and search but no write, so the path
    // still resolves and only writing can fail.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_NE(CheckWritableFile((dir / "locked" / "x.png").string()).find("not writable"), std::string::npos);
    // Write permission comes back before the cleanup, since deleting entries inside a folder needs
    // it.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
