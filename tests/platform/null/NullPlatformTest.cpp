// The null platform: sound that stays silent, error boxes kept for whoever
// runs the game, and closed so that keys reach it again; and the headless
// driver that runs a form on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bitmap/Error.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "platform/null/Headless.h"
#include "platform/null/HeadlessKeys.h"
#include "platform/null/SilentSound.h"
#include "scene/Element.h"
#include "scene/EventLoop.h"
#include "scene/Form.h"

namespace {

using platform::null::CollectedErrorBoxes;
using platform::null::Headless;

// A window that types what it gets, fails on '!', and plays the sound file
// named by the last thing typed when a key is let go.
class KeyForm final : public scene::Form {
 public:
  explicit KeyForm(scene::Services services)
      : Form(std::move(services), {"Keys", 0, 0, 639, 475, 0}) {}

  void keyPress(char key) override {
    if (key == '!') {
      throw scene::Error("Stream read error");
    }
    typed += key;
  }
  void keyUp() override {
    ++releases;
    playSound(soundName);
  }

  using Form::add;
  using Form::addTimer;

  std::string typed;
  int releases = 0;
  std::string soundName;
};

// The game on the null platform, in a folder that holds nothing.
struct NullGame : Headless<KeyForm> {
  NullGame()
      : Headless(std::filesystem::temp_directory_path() / "roofjump-null-no-such-folder",
                 "roofjump") {}
};

std::string printed(const CollectedErrorBoxes& boxes) {
  std::ostringstream out;
  boxes.print(out);
  return out.str();
}

TEST(CollectedErrorBoxes, KeepEveryBoxInOrderAndPrintOneLineEach) {
  CollectedErrorBoxes boxes;
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(printed(boxes), "");

  boxes.open("roofjump", "Stream read error.");
  boxes.open("roofjump", "Cannot open file \"ROOF.bmp\". No such file or directory.");
  boxes.open("screenshots", "Stream read error.");  // a repeat is a box of its own

  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[1].title, "roofjump");
  EXPECT_EQ(boxes.boxes()[1].text, "Cannot open file \"ROOF.bmp\". No such file or directory.");
  EXPECT_EQ(printed(boxes),
            "roofjump: Stream read error.\n"
            "roofjump: Cannot open file \"ROOF.bmp\". No such file or directory.\n"
            "screenshots: Stream read error.\n");
  // Printing is a look, not a close.
  EXPECT_TRUE(boxes.anyOpen());
}

TEST(CollectedErrorBoxes, ClosingAllLeavesTheMessagesAndANewBoxOpensAgain) {
  CollectedErrorBoxes boxes;
  boxes.open("roofjump", "one.");
  boxes.open("roofjump", "two.");
  boxes.closeAll();
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(printed(boxes), "roofjump: one.\nroofjump: two.\n");

  boxes.closeAll();  // nothing open: nothing happens
  EXPECT_FALSE(boxes.anyOpen());

  boxes.open("roofjump", "three.");
  EXPECT_TRUE(boxes.anyOpen());
  EXPECT_EQ(boxes.boxes().size(), 3u);
}

TEST(CollectedErrorBoxes, ARepeatIsCountedInItsOpenBoxAndPrintedAfterItsText) {
  CollectedErrorBoxes boxes;
  EXPECT_FALSE(boxes.isOpen(0));
  const scene::ErrorBoxId one = boxes.open("roofjump", "Stream read error.");
  const scene::ErrorBoxId two = boxes.open("roofjump", "Bitmap image is not valid.");
  EXPECT_NE(one, two);
  EXPECT_TRUE(boxes.isOpen(one));
  boxes.repeat(one, 2);
  boxes.repeat(one, 3);
  EXPECT_EQ(printed(boxes),
            "roofjump: Stream read error. This happened 3 times.\n"
            "roofjump: Bitmap image is not valid.\n");

  boxes.closeAll();
  EXPECT_FALSE(boxes.isOpen(one));
  EXPECT_FALSE(boxes.isOpen(two));
  boxes.repeat(one, 4);  // closed: the count it showed stays
  EXPECT_EQ(boxes.boxes()[0].count, 3u);
}

TEST(CollectedErrorBoxes, ARepeatComesToTheFrontAndIsKeptAsAMessageAgain) {
  CollectedErrorBoxes boxes;
  const scene::ErrorBoxId a = boxes.open("roofjump", "a.");
  boxes.open("roofjump", "b.");
  boxes.open("roofjump", "c.");
  boxes.repeat(a, 2);

  std::vector<std::string> front;  // the back is in front
  for (const CollectedErrorBoxes::Box& box : boxes.openBoxes()) {
    front.push_back(box.text);
  }
  EXPECT_EQ(front, (std::vector<std::string>{"b.", "c.", "a."}));
  EXPECT_EQ(boxes.openBoxes().back().count, 2u);
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"a.", "b.", "c.", "a."}));
  // Kept in the order they opened all the same.
  EXPECT_EQ(boxes.boxes().front().text, "a.");
  EXPECT_TRUE(boxes.misuse.empty());
}

TEST(CollectedErrorBoxes, OneBoxClosesAloneAndKeysComeBackWithTheLast) {
  CollectedErrorBoxes boxes;
  const scene::ErrorBoxId one = boxes.open("roofjump", "one.");
  const scene::ErrorBoxId two = boxes.open("roofjump", "two.");
  boxes.close(one);
  EXPECT_FALSE(boxes.isOpen(one));
  EXPECT_TRUE(boxes.isOpen(two));
  EXPECT_TRUE(boxes.anyOpen());
  boxes.close(one);  // closed already: nothing happens
  boxes.close(99);   // no such box
  EXPECT_TRUE(boxes.anyOpen());
  ASSERT_EQ(boxes.openBoxes().size(), 1u);
  EXPECT_EQ(boxes.openBoxes()[0].id, two);
  boxes.close(two);
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(printed(boxes), "roofjump: one.\nroofjump: two.\n");
}

struct Misuse {
  const char* what;
  bool closeFirst;
  scene::ErrorBoxId box;  // 1 is the box opened
  std::size_t count;
  const char* said;
  std::size_t countShown;  // what the box then says
};
void PrintTo(const Misuse& m, std::ostream* os) {
  *os << m.what;
}

class CollectedErrorBoxesMisuse : public ::testing::TestWithParam<Misuse> {};

// A loop that breaks the seam's promises is a bug worth a line; a box not
// open stays as it was.
TEST_P(CollectedErrorBoxesMisuse, IsWrittenDown) {
  const Misuse& m = GetParam();
  CollectedErrorBoxes boxes;
  boxes.open("roofjump", "Stream read error.");
  if (m.closeFirst) {
    boxes.closeAll();
  }
  boxes.repeat(m.box, m.count);
  EXPECT_EQ(boxes.misuse, std::vector<std::string>{m.said});
  EXPECT_EQ(boxes.boxes()[0].count, m.countShown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CollectedErrorBoxesMisuse, ::testing::Values(
    Misuse{"a repeat of a closed box",  true,  1, 2, "repeat of a box that is not open: 1", 1},
    Misuse{"a repeat of no box",        false, 0, 2, "repeat of a box that is not open: 0", 1},
    Misuse{"a repeat of a box to come", false, 2, 2, "repeat of a box that is not open: 2", 1},
    // Counted all the same: the box says what it was told.
    Misuse{"a count that skips",        false, 1, 3, "count 3 after 1",                     3}));
// clang-format on

TEST(CollectedErrorBoxes, ForgettingTheClosedKeepsTheOpenOnesAndTheirIds) {
  CollectedErrorBoxes boxes;
  const scene::ErrorBoxId one = boxes.open("roofjump", "one.");
  const scene::ErrorBoxId two = boxes.open("roofjump", "two.");
  const scene::ErrorBoxId three = boxes.open("roofjump", "three.");
  boxes.close(one);
  boxes.close(three);
  boxes.forgetClosed();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_TRUE(boxes.isOpen(two));
  EXPECT_FALSE(boxes.isOpen(three));
  boxes.repeat(two, 2);
  EXPECT_EQ(printed(boxes), "roofjump: two. This happened 2 times.\n");
  // A new box never takes an id given before.
  const scene::ErrorBoxId four = boxes.open("roofjump", "four.");
  EXPECT_GT(four, three);
  EXPECT_TRUE(boxes.isOpen(four));
  EXPECT_TRUE(boxes.misuse.empty());
}

TEST(NullPlatform, AFailureThatRepeatsIsOneBoxUntilItIsClosed) {
  NullGame g;
  g.loop.keyPress('!');
  for (int i = 0; i < 3; ++i) {
    g.loop.handle([] { throw scene::Error("Stream read error"); });
  }
  g.boxes.repeat(0, 9);  // a repeat of no box changes nothing
  EXPECT_EQ(printed(g.boxes), "roofjump: Stream read error. This happened 4 times.\n");
  g.boxes.closeAll();
  g.loop.handle([] { throw scene::Error("Stream read error"); });
  EXPECT_EQ(printed(g.boxes),
            "roofjump: Stream read error. This happened 4 times.\n"
            "roofjump: Stream read error.\n");
}

TEST(NullPlatform, AnErrorOpensABoxThatKeepsKeysFromTheGameUntilItIsClosed) {
  NullGame g;
  g.loop.keyPress('a');
  g.loop.keyPress('!');
  ASSERT_TRUE(g.boxes.anyOpen());
  EXPECT_EQ(printed(g.boxes), "roofjump: Stream read error.\n");

  g.loop.keyPress('b');  // the box has it, not the game
  EXPECT_EQ(g.form.typed, "a");

  g.boxes.closeAll();
  g.loop.keyPress('c');
  EXPECT_EQ(g.form.typed, "ac");
}

// The driver: game time moves only when it is told, and every tick due on
// the way comes at its due time.
TEST(Headless, TicksComeAtTheirDueTimesAsTimeIsAdvanced) {
  NullGame g;
  std::vector<std::int64_t> ticksAtMs;
  g.form.addTimer(250, [&] { ticksAtMs.push_back(g.nowMs()); });
  g.advance(1000);
  EXPECT_EQ(ticksAtMs, (std::vector<std::int64_t>{250, 500, 750, 1000}));
  g.advanceTo(1100);
  EXPECT_EQ(g.nowMs(), 1100);
  g.advanceTo(1000);  // time does not run back
  EXPECT_EQ(g.nowMs(), 1100);
  EXPECT_EQ(ticksAtMs.size(), 4u);
}

TEST(Headless, KeysTypeAndLetGo) {
  NullGame g;
  g.type('a');
  g.type('a');  // held: it repeats
  g.release();
  g.tap('b');
  EXPECT_EQ(g.form.typed, "aab");
  EXPECT_FALSE(g.boxes.anyOpen());
}

// Every character a key types reaches the game through the key rules, as the
// key a player strikes for it; the rest no key types.
TEST(Headless, EachCharacterIsTypedByTheKeyThatTypesItByTheKeyRules) {
  const std::string typeable = "aZ 7~\r\n\x1b\b\x7f\x01\x1a\xe9\xff";
  NullGame g;
  for (char c : typeable) {
    g.tap(c);
  }
  EXPECT_EQ(g.form.typed, typeable);
  EXPECT_EQ(g.form.releases, static_cast<int>(typeable.size()));
  for (char c : std::string("\0\x1c\x1f", 3)) {
    EXPECT_THROW(g.tap(c), std::invalid_argument) << static_cast<int>(c);
  }
  EXPECT_EQ(g.form.typed, typeable);
  // Letters and their control codes are one key each, and so is Enter.
  EXPECT_EQ(platform::null::keyTyping('a').code, platform::null::keyTyping('A').code);
  EXPECT_EQ(platform::null::keyTyping('a').code, platform::null::keyTyping('\x01').code);
  EXPECT_EQ(platform::null::keyTyping('\r').code, platform::null::keyTyping('\n').code);
  // '\t', which the Tab key never types, is control+I's code.
  const platform::null::HeadlessKey tab = platform::null::keyTyping('\t');
  EXPECT_EQ(tab.stroke.key, scene::Key::Character);
  EXPECT_EQ(tab.code, platform::null::keyTyping('i').code);
}

// Keys pass the key router: one struck into a box is the box's until it is
// let go, even once the box has closed; a release with no key held is a key
// that types nothing, and the game's.
TEST(Headless, AKeyStruckIntoABoxIsTheBoxsUntilItIsLetGo) {
  NullGame g;
  g.tap('!');
  ASSERT_TRUE(g.boxes.anyOpen());
  g.type('x');
  g.boxes.closeAll();
  g.release();  // x, struck into the box
  EXPECT_EQ(g.form.typed, "");
  EXPECT_EQ(g.form.releases, 0);
  g.release();  // Shift
  g.tap('y');
  EXPECT_EQ(g.form.typed, "y");
  EXPECT_EQ(g.form.releases, 2);
}

// Frames go through the game's turn and its pacer, as on a 60 Hz display:
// none while a box that start-up opened is open, then one at once, and at
// most one per refresh however fast the game changes.
TEST(Headless, FramesAreShownByThePacerOnceNoStartUpBoxIsOpen) {
  NullGame g;
  auto& label = g.form.add<scene::TextLabel>("Label1", 0, 0, "", scene::Font{}, 0u, 0u, true);
  int ticks = 0;
  g.form.addTimer(5, [&] { label.setCaption(std::string(++ticks % 9, '#')); });
  g.loop.handle([] { throw scene::Error("Stream read error"); });  // start-up fails
  g.advance(100);
  EXPECT_FALSE(g.display.shown());
  EXPECT_EQ(g.display.presented(), 0);
  g.boxes.closeAll();
  g.advance(5);
  ASSERT_TRUE(g.display.shown());
  EXPECT_EQ(g.display.presented(), 1);
  EXPECT_EQ(g.session.firstFrameAt(), scene::Time(std::chrono::milliseconds(105)));
  g.advance(1000);
  EXPECT_EQ(ticks, 221);
  EXPECT_GE(g.display.presented(), 55);
  EXPECT_LE(g.display.presented(), 62);
  EXPECT_EQ(g.display.presented(), g.session.framesShown());
  ASSERT_NE(g.display.last(), nullptr);
}

// Other pacings: a 144 Hz display, and a page's animation frames at 60 Hz,
// where the game is on screen at once and every frame goes at a whole
// refresh. The watcher sees each frame as it is presented.
struct Paced : Headless<KeyForm> {
  explicit Paced(platform::null::HeadlessPacing pacing)
      : Headless(pacing, std::filesystem::temp_directory_path() / "roofjump-null-no-such-folder",
                 "roofjump") {}
};

TEST(Headless, FramesAtA144HzRefreshOrAtAPagesAnimationFrames) {
  using By = platform::null::HeadlessPacing::By;
  struct Case {
    platform::null::HeadlessPacing pacing;
    int leastFrames;
    int mostFrames;
    bool atWholeRefreshes;
  };
  // clang-format off
  const Case cases[] = {
      {{By::Display, 144},         130, 145, false},
      {{By::AnimationFrames, 60},   55,  61, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pacing.refreshHz);
    Paced g(c.pacing);
    auto& label = g.form.add<scene::TextLabel>("Label1", 0, 0, "", scene::Font{}, 0u, 0u, true);
    int ticks = 0;
    g.form.addTimer(5, [&] { label.setCaption(std::string(++ticks % 9, '#')); });
    std::vector<scene::Time> shownAt;
    g.display.watch = [&](const scene::Framebuffer&) { shownAt.push_back(g.clock.now()); };
    g.advance(1000);
    EXPECT_EQ(ticks, 200);
    EXPECT_GE(static_cast<int>(shownAt.size()), c.leastFrames);
    EXPECT_LE(static_cast<int>(shownAt.size()), c.mostFrames);
    EXPECT_EQ(g.display.presented(), static_cast<long>(shownAt.size()));
    const scene::Time refresh = scene::FramePacer::refreshOf(c.pacing.refreshHz);
    for (std::size_t i = 1; i < shownAt.size(); ++i) {
      EXPECT_GE(shownAt[i] - shownAt[i - 1], refresh - scene::Time(1)) << i;
      if (c.atWholeRefreshes) {
        EXPECT_EQ(shownAt[i] % refresh, scene::Time(0)) << i;
      }
    }
  }
}

// A face that draws nothing: what a frame given another face shows.
class NoInk final : public scene::TextRasteriser {
 public:
  scene::TextImage render(std::string_view text, const scene::Font& font) const override {
    return platform::null::BlockText::blankLine(text, font);
  }
};

TEST(Headless, AFrameShowsCaptionsAsBlocksUnlessGivenAnotherFace) {
  NullGame g;
  constexpr scene::Colour kInk = scene::rgb(0, 0, 0);
  constexpr scene::Colour kPaper = scene::rgb(255, 255, 255);
  g.form.add<scene::TextLabel>("Label1", 10, 20, "X", scene::Font{"Times New Roman", 96}, kInk,
                               kPaper, true);
  const int middleX = 10 + platform::null::BlockText::cellWidth({"", 96}) / 2;
  const int middleY = 20 + platform::null::BlockText::lineHeight({"", 96}) / 2;
  EXPECT_EQ(g.frame().at(middleX, middleY), kInk);
  EXPECT_EQ(g.frame(NoInk()).at(middleX, middleY), kPaper);
  EXPECT_EQ(g.frame().width(), 639);
  EXPECT_EQ(g.frame().height(), 475);
}

TEST(Headless, ABugIsKeptInItsLogAsWellAsInABox) {
  NullGame g;
  g.loop.handle([] { throw std::logic_error("no such element"); });
  EXPECT_EQ(g.bugLog, "roofjump: internal error in a handler: no such element\n");
  EXPECT_EQ(g.boxes.texts, std::vector<std::string>{"no such element."});
}

class SilentSoundTest : public ::testing::TestWithParam<const char*> {};

// The game's player raises nothing for a sound it cannot play, so the silent
// one must not either: no box, whatever the name.
TEST_P(SilentSoundTest, PlayingRaisesNothingAndOpensNoBox) {
  NullGame g;
  g.form.soundName = GetParam();
  g.loop.keyUp();
  g.loop.keyUp();  // a second sound cuts off the first, silently too
  EXPECT_FALSE(g.boxes.anyOpen()) << printed(g.boxes);
  EXPECT_TRUE(g.boxes.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, SilentSoundTest,
                         ::testing::Values("JUMP.WAV", "no such sound.wav", "", "../..",
                                           "ROOF.bmp"));

}  // namespace
