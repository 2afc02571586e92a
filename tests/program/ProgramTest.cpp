// The program's flow on a fake platform: what each command line does before
// a window is opened, what each failure says and the exit status it gives,
// and what --verbose tells of the game it opened.
#include "program/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "Harness.h"
#include "bitmap/Error.h"
#include "bitmap/PathText.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "program/CommandLine.h"
#include "scene/Element.h"
#include "scene/ErrorBoxLook.h"

namespace {

namespace fs = std::filesystem;

// The one game file the fixture writes into the working folder, so a run that names no folder
// plays there and "open" shows that folder's path.
constexpr std::array<std::string_view, 1> kGameFiles{"ROOF.bmp"};
constexpr std::string_view kVersion = "9.8.7";

// Two faces, one of them in two sizes, as labels of a game.
class LabelForm final : public scene::Form {
 public:
  // Times New Roman in two sizes (24 and 12) and Arial at 11, so the verbose test can check that
  // each face is asked for once, at its smallest size.
  LabelForm(const scene::Clock& clock, scene::SoundPlayer& sound, fs::path folder)
      : scene::Form({clock, sound, std::move(folder)}, {"Labels", 0, 0, 100, 60, 0}) {
    add<scene::TextLabel>("Big", 0, 0, "big", scene::Font{"Times New Roman", 24}, 0, 0, true);
    add<scene::TextLabel>("Small", 0, 30, "small", scene::Font{"Times New Roman", 12}, 0, 0, true);
    add<scene::TextLabel>("Other", 0, 45, "other", scene::Font{"Arial", 11}, 0, 0, false);
  }
  void keyPress(char) override {}
  void keyUp() override {}
};

// What a fake platform does once the flow has opened its game.
struct Script {
  // By default starting up and running do nothing; a test swaps in a throwing function to fail at
  // that step.
  std::function<void()> startUp = [] {};
  std::function<void()> run = [] {};
  std::string scaleNotice;
  // The second field set means no sound device, which --verbose reports as "(no sound device:
  // silent)".
  AudioDriver audio{"dummy", true};
};

// Each step it takes is added to the host's calls, in order, so a test can read the flow back as a
// list of strings.
class FakeGame final : public OpenGame {
 public:
  // form_ is built from clock_ and sound_, and session_ from form_, boxes_ and text_; this works
  // only because those members are declared earlier and so are built first.
  FakeGame(const fs::path& folder, const Script& script, std::vector<std::string>& calls)
      : form_(clock_, sound_, folder),
        session_(form_, boxes_, text_, scene::Time{1000}, "roofjump"),
        script_(script),
        calls_(calls) {}
  // What its boxes showed, for the test to look at once the game is gone.
  ~FakeGame() override {
    // It runs when the flow drops the game after run, so each box's text lands after "run" in the
    // calls.
    for (const std::string& text : boxes_.texts) {
      calls_.push_back("box " + text);
    }
  }

  const scene::Form& form() const override { return form_; }
  scene::GameSession& session() override { return session_; }
  void startUp() override {
    calls_.emplace_back("startUp");
    script_.startUp();
  }
  void run() override {
    // The entry for run records whether the session had reduced motion by then, which is how
    // --reduce-motion is seen to reach the game.
    calls_.emplace_back(session_.reducedMotion() ? "run, reduced motion" : "run");
    script_.run();
  }

  std::string videoDriver() const override { return "fakevideo"; }
  // The verbose line "window 200 x 120 at (40, 30)" reads this as x, y, width, height.
  scene::Rect screenArea() const override { return {40, 30, 200, 120}; }
  // A fixed 2, whatever --scale asked; --verbose reports the game's scale, not the one requested.
  int scale() const override { return 2; }
  std::string scaleNotice() const override { return script_.scaleNotice; }
  AudioDriver audioDriver() const override { return script_.audio; }
  // Three outcomes: Arial is found, Times New Roman is missing with a reason, and any other face
  // (the error box's) is missing without one.
  FontFound fontFor(const scene::Font& font) const override {
    calls_.push_back("font " + font.face + " " + std::to_string(font.heightPx));
    if (font.face == "Arial") {
      return {"/fonts/arial.ttf (Arial)", ""};
    }
    if (font.face == "Times New Roman") {
      return {"", "no such face"};
    }
    return {"", ""};
  }

 private:
  scene::VirtualClock clock_;
  testing_support::RecordingSound sound_;
  platform::null::CollectedErrorBoxes boxes_;
  testing_support::BlockText text_;
  LabelForm form_;
  scene::GameSession session_;
  const Script& script_;
  std::vector<std::string>& calls_;
};

class FakeHost final : public ProgramHost {
 public:
  void writeOutput(std::string_view text) override { out += text; }
  void writeError(std::string_view text) override { err += text; }
  // Keeps the text for the test and still calls the base class, so the failure also reaches
  // whatever the base does with it.
  void tellFailure(const std::string& title, const std::string& text) override {
    failures.push_back(text);
    ProgramHost::tellFailure(title, text);
  }
  // Logs "open <folder> x<scale> <title>"; without --scale the tests expect x0.
  std::unique_ptr<OpenGame> open(const fs::path& folder, int scale,
                                 const std::string& title) override {
    calls.push_back("open " + scene::pathText(folder) + " x" + std::to_string(scale) + " " + title);
    // Called before any game is made, so a throw here leaves no game to start or run.
    if (refuse) {
      refuse();
    }
    // The game holds script and calls by reference, so this host must outlive it.
    auto game = std::make_unique<FakeGame>(folder, script, calls);
    return game;
  }

  std::function<void()> refuse;  // throws, as a platform that cannot open the game
  Script script;
  std::string out;
  std::string err;
  std::vector<std::string> failures;
  std::vector<std::string> calls;
};

// The program started in a folder of the player's, which holds the game's
// pictures and a file that is not a folder.
class ProgramTest : public ::testing::Test {
 protected:
  // ROOF.bmp makes this a folder holding the game's files, so it is chosen when nothing is named;
  // notes.txt is there to be named and refused as not a folder.
  ProgramTest() {
    folder.write("ROOF.bmp", "x");
    folder.write("notes.txt", "x");
  }

  // The same host serves every run in a test, so out, err, failures and calls build up until a
  // test clears them.
  int run(std::vector<std::string_view> args) {
    return runProgram({"roofjump", std::move(args), kVersion, {}, working, kGameFiles}, host);
  }
  std::string here() const { return scene::pathText(folder.path()); }

  testing_support::TempFolder folder;
  // A path with an empty reason; WithNoFolderToPlayInItCannotRun sets an empty path and a reason
  // instead.
  WorkingFolder working{folder.path(), ""};
  FakeHost host;
};

struct StopCase {
  std::vector<std::string_view> args;
  int status;
  std::string failure;  // what it says went wrong; empty when nothing did
};

class StopsBeforeTheGame : public ProgramTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopsBeforeTheGame, ExitsWithItsStatusAndSaysWhy) {
  const StopCase& c = GetParam();
  EXPECT_EQ(run(c.args), c.status);
  // Empty calls means open was never reached.
  EXPECT_TRUE(host.calls.empty()) << "no window is opened";
  if (c.failure.empty()) {
    EXPECT_TRUE(host.failures.empty());
    EXPECT_EQ(host.err, "");
  } else {
    // Exactly one failure, and the same text prefixed with the program's name on standard error.
    EXPECT_EQ(host.failures, std::vector<std::string>{c.failure});
    EXPECT_EQ(host.err, "roofjump: " + c.failure + "\n") << "one line on standard error";
    EXPECT_EQ(host.out, "") << "nothing on standard output";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, StopsBeforeTheGame, ::testing::Values(
    StopCase{{"--help"},                0, ""},
    StopCase{{"-v", "--version"},       0, ""},
    StopCase{{"--verbos"},              2, "unknown option '--verbos'\nTry 'roofjump --help'."},
    // The line is read whole before anything is done.
    StopCase{{"--help", "--scale", "9"}, 2, "invalid factor '9' for --scale (a whole number from 1 to 8)\nTry 'roofjump --help'."},
    StopCase{{"a", "b"},                2, "unexpected argument 'b' (one FOLDER at most)\nTry 'roofjump --help'."},
    StopCase{{"-v", "nowhere"},         2, "no such folder: 'nowhere'"},
    StopCase{{"notes.txt"},             2, "not a folder: 'notes.txt'"}));
// clang-format on

TEST_F(ProgramTest, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_EQ(host.out, usageText("roofjump"));
  // Cleared so the next check sees only the version text.
  host.out.clear();
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(host.out, versionText("roofjump", kVersion));
}

TEST_F(ProgramTest, WithNoFolderToPlayInItCannotRun) {
  // The reason is passed on as given, after "cannot tell the folder it was started in: ", and the
  // run exits with status 1.
  working = {{}, "No such file or directory"};
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(host.err,
            "roofjump: cannot tell the folder it was started in: No such file or directory\n");
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ProgramTest, PlaysInTheFolderChosenAtTheScaleAskedAndExitsWhenTheWindowCloses) {
  EXPECT_EQ(run({"--scale", "3"}), 0);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"open " + here() + " x3 roofjump", "startUp", "run"}));
  EXPECT_EQ(host.err, "");
  EXPECT_EQ(host.out, "");
}

TEST_F(ProgramTest, ReducedMotionIsTheSessionsFromStartUpOn) {
  EXPECT_EQ(run({"--reduce-motion"}), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"open " + here() + " x0 roofjump", "startUp",
                                                  "run, reduced motion"}));
}

// The error is shown in a box, run still follows and the status is 0; the box line comes last
// because it is recorded when the game is destroyed.
TEST_F(ProgramTest, AnErrorAtStartUpIsTheGamesBoxNotAFailure) {
  host.script.startUp = [] { throw scene::Error("Bitmap image is not valid"); };
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"open " + here() + " x0 roofjump", "startUp",
                                                  "run", "box Bitmap image is not valid."}))
      << "the game goes on behind its box";
  EXPECT_EQ(host.err, "") << "without --verbose the box alone tells it";
}

struct FailureCase {
  const char* name;
  bool whileOpening;  // else while running
  std::function<void()> fail;
  std::string said;
};

class Failures : public ProgramTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, StopTheGameWithStatusOneAndOneLine) {
  const FailureCase& c = GetParam();
  (c.whileOpening ? host.refuse : host.script.run) = c.fail;
  // A NoWindow message gets "cannot open a window: " in front; any other exception's message is
  // said as it is.
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(host.failures, std::vector<std::string>{c.said});
  EXPECT_EQ(host.err, "roofjump: " + c.said + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Failures,
    ::testing::Values(
        FailureCase{"NoDisplay", true,
                    [] { throw NoWindow("no X11 or Wayland display (SDL_Init: none)"); },
                    "cannot open a window: no X11 or Wayland display (SDL_Init: none)"},
        FailureCase{"WindowRefused", true, [] { throw NoWindow("CreateWindowEx: refused"); },
                    "cannot open a window: CreateWindowEx: refused"},
        // Not every failure is the window's: the sound or the text may stop the game.
        FailureCase{"OtherWhileOpening", true,
                    [] { throw std::runtime_error("TTF_Init: no FreeType"); },
                    "TTF_Init: no FreeType"},
        FailureCase{"WhilePlaying", false,
                    [] { throw std::runtime_error("SDL_RenderPresent: lost"); },
                    "SDL_RenderPresent: lost"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProgramTest, ScaleNoticeComesBeforeTheDescription) {
  // This line must come before the version line that starts the verbose description.
  host.script.scaleNotice = "the screen has room for a scale of 1 only";
  EXPECT_EQ(run({"-v"}), 0);
  EXPECT_TRUE(
      host.err.starts_with("roofjump: the screen has room for a scale of 1 only\n"
                           "roofjump: version "))
      << host.err;
}

TEST_F(ProgramTest, VerboseDescribesTheFolderDriversWindowAndEachFaceOnce) {
  // "." is named, so the folder is reported in its canonical form and "(named on the command
  // line)".
  EXPECT_EQ(run({"--verbose", "."}), 0);
  const std::string real = scene::pathText(fs::canonical(folder.path()));
  // The error box's face is asked for too, though no label uses it, and it is missing without a
  // reason.
  const std::string box = scene::ErrorBoxLook::kFont.face;
  // The box's face sorts among the game's by its name.
  std::vector<std::string> faces{
      "roofjump: font \"Arial\": /fonts/arial.ttf (Arial)\n",
      "roofjump: font \"Times New Roman\": none found (no such face); the built-in face stands "
      "in\n",
      "roofjump: font \"" + box + "\": none found; the built-in face stands in\n"};
  // The expected font lines are sorted because they are written in order of face name.
  std::sort(faces.begin(), faces.end());
  std::string expected =
      "roofjump: version 9.8.7\n"
      "roofjump: playing in " +
      real +
      " (named on the command line)\n"
      "roofjump: video driver fakevideo\n"
      "roofjump: window 200 x 120 at (40, 30), scale 2\n"
      "roofjump: audio driver dummy (no sound device: silent)\n";
  for (const std::string& line : faces) {
    expected += line;
  }
  EXPECT_EQ(host.err, expected);
  // Asked once a face, at the smallest size the game draws it in, before the
  // game starts.
  std::vector<std::string> asked;
  // Only the asks made before startUp count, which proves the faces are all looked up before the
  // game starts.
  for (const std::string& call : host.calls) {
    if (call.starts_with("font ")) {
      asked.push_back(call);
    } else if (call == "startUp") {
      break;
    }
  }
  std::vector<std::string> expectedAsked{
      "font Arial 11", "font Times New Roman 12",
      "font " + box + " " + std::to_string(scene::ErrorBoxLook::kFont.heightPx)};
  // Both lists are sorted because the order of asking is not checked.
  std::sort(asked.begin(), asked.end());
  std::sort(expectedAsked.begin(), expectedAsked.end());
  EXPECT_EQ(asked, expectedAsked);
}

TEST_F(ProgramTest, VerboseLogsTheErrorsOfStartUpToo) {
  // The second argument is a detail; --verbose prints it in brackets after the message.
  host.script.startUp = [] { throw scene::Error("Bitmap image is not valid", "too short"); };
  EXPECT_EQ(run({"-v"}), 0);
  EXPECT_NE(host.err.find("roofjump: error: Bitmap image is not valid (too short)\n"),
            std::string::npos)
      << host.err;
}

TEST_F(ProgramTest, VerboseSaysSilentOnlyWithoutASoundDevice) {
  struct Case {
    AudioDriver driver;
    const char* line;
  };
  for (const Case& c :
       {Case{{"pulseaudio", false}, "roofjump: audio driver pulseaudio\n"},
        Case{{"none", false}, "roofjump: audio driver none\n"},
        Case{{"none", true}, "roofjump: audio driver none (no sound device: silent)\n"}}) {
    // Cleared for each case because the same host is reused and every run adds lines to err.
    host.err.clear();
    host.script.audio = c.driver;
    EXPECT_EQ(run({"-v"}), 0);
    EXPECT_NE(host.err.find(c.line), std::string::npos) << host.err;
  }
}

}  // namespace
