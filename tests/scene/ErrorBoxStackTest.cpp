// The error boxes every platform shows, on a platform in miniature that
// writes down what it is asked to do with its windows: the ids and the order,
// a repeat that raises its box only for a player at the game window, which
// box a key goes to and which keys close it, where the keyboard goes when a
// box closes, where a drawn box opens and how it grows, its OK button, and
// the message kept on standard error when no window can open.
#include "scene/ErrorBoxStack.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "scene/ErrorBoxLook.h"

namespace {

using scene::ErrorBoxId;
using scene::ErrorBoxStack;
using scene::Key;

constexpr scene::Rect kGameWindow{221, 183, 639, 475};

// Box windows that are lines in a log.
class LoggedBoxes final : public ErrorBoxStack {
 public:
  explicit LoggedBoxes(std::ostream& fallback) : ErrorBoxStack(linesTo(fallback)) {}
  // Drawn boxes, over the game window at kGameWindow.
  LoggedBoxes(std::unique_ptr<const Look> look, std::ostream& fallback)
      : ErrorBoxStack(std::move(look), kGameWindow, linesTo(fallback)) {}
  LoggedBoxes(const scene::TextRasteriser& text, std::ostream& fallback)
      : LoggedBoxes(std::make_unique<scene::ErrorBoxLook>(text), fallback) {}

  static Fallback linesTo(std::ostream& out) {
    return [&out](std::string_view line) { out << line << '\n'; };
  }

  std::vector<std::string> log;
  bool atGame = true;
  bool createFails = false;
  bool paintFails = false;

 private:
  void createWindow(const Box& box) override {
    if (createFails) {
      throw std::runtime_error("no display");
    }
    log.push_back("create " + std::to_string(box.id));
  }
  void paintWindow(const Box& box, bool resized) override {
    if (resized) {
      log.push_back("resize " + std::to_string(box.id) + " to " +
                    std::to_string(box.frame.width()) + "x" + std::to_string(box.frame.height()));
    }
    if (paintFails) {
      throw std::runtime_error("no display");
    }
    log.push_back("paint " + std::to_string(box.id));
  }
  void raiseWindow(const Box& box) override { log.push_back("raise " + std::to_string(box.id)); }
  void closeWindow(const Box& closed, const Box* next) override {
    log.push_back("close " + std::to_string(closed.id) + ", keys to " +
                  (next ? std::to_string(next->id) : std::string("the game")));
  }
  bool keyboardAtGame() const override { return atGame; }
};

std::vector<ErrorBoxId> order(const ErrorBoxStack& boxes) {
  std::vector<ErrorBoxId> ids;
  for (const ErrorBoxStack::Box* box : boxes.openBoxes()) {
    ids.push_back(box->id);
  }
  return ids;
}

class ErrorBoxStackTest : public ::testing::Test {
 protected:
  std::ostringstream standardError;
  LoggedBoxes boxes{standardError};
};

TEST_F(ErrorBoxStackTest, IdsCountFromOneInTheOrderOpenedAndAreNeverGivenTwice) {
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_FALSE(boxes.isOpen(0));
  EXPECT_EQ(boxes.open("roofjump", "one."), 1u);
  EXPECT_EQ(boxes.open("roofjump", "two."), 2u);
  boxes.close(1);
  boxes.close(1);  // closed already, and no such box: nothing happens
  boxes.close(0);
  boxes.close(99);
  EXPECT_EQ(boxes.open("roofjump", "three."), 3u);
  EXPECT_EQ(order(boxes), (std::vector<ErrorBoxId>{2, 3}));
  EXPECT_FALSE(boxes.isOpen(1));
  EXPECT_TRUE(boxes.isOpen(3));
  EXPECT_EQ(boxes.find(2)->message, "two.");
  // A box opens, takes the keyboard and shows itself.
  EXPECT_EQ(boxes.log, (std::vector<std::string>{"create 1", "raise 1", "paint 1", "create 2",
                                                 "raise 2", "paint 2", "close 1, keys to 2",
                                                 "create 3", "raise 3", "paint 3"}));
  EXPECT_EQ(standardError.str(), "");
}

struct RepeatCase {
  const char* what;
  bool atGame;
  ErrorBoxId repeated;  // of boxes 1 (older) and 2 (on top); 3 was closed
  std::vector<ErrorBoxId> order;
  std::vector<std::string> log;
  std::size_t olderCount;
};
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.what;
}

class ErrorBoxStackRepeat : public ::testing::TestWithParam<RepeatCase> {};

// A storm's box counts every tick; only a player at the game window, whose
// keys go to the box on top, has it brought up, and then the key that closes
// a box closes that one.
TEST_P(ErrorBoxStackRepeat, RaisesTheBoxOnlyForAPlayerAtTheGameWindow) {
  const RepeatCase& c = GetParam();
  std::ostringstream standardError;
  LoggedBoxes boxes(standardError);
  boxes.open("roofjump", "Cannot open file \"WALL2.bmp\".");
  boxes.open("roofjump", "Stream read error.");
  boxes.open("roofjump", "closed.");
  boxes.close(3);
  boxes.log.clear();
  boxes.atGame = c.atGame;

  boxes.repeat(c.repeated, 2);
  EXPECT_EQ(order(boxes), c.order);
  EXPECT_EQ(boxes.log, c.log);
  EXPECT_EQ(boxes.find(1)->count, c.olderCount);

  boxes.keyDown(0, Key::Enter);  // from the game window
  EXPECT_FALSE(boxes.isOpen(c.order.back()));
  EXPECT_TRUE(boxes.isOpen(c.order.front()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxStackRepeat, ::testing::Values(
    RepeatCase{"at the game window, the older box", true,  1, {2, 1}, {"paint 1", "raise 1"}, 2},
    RepeatCase{"at the game window, the top box",   true,  2, {1, 2}, {"paint 2", "raise 2"}, 1},
    RepeatCase{"in another box or program",         false, 1, {1, 2}, {"paint 1"},            2},
    RepeatCase{"a closed box",                      true,  3, {1, 2}, {},                     1},
    RepeatCase{"no box",                            true,  0, {1, 2}, {},                     1}));
// clang-format on

struct KeyCase {
  const char* what;
  ErrorBoxId aimedAt;  // 0: the game window; 1 (under) and 2 (on top) are open
  Key key;
  ErrorBoxId closed;  // 0: none
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

class ErrorBoxStackKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ErrorBoxStackKey, GoesToTheBoxAimedAtElseTheTopOneAndClosesItOnTheBoxKeys) {
  const KeyCase& c = GetParam();
  std::ostringstream standardError;
  LoggedBoxes boxes(standardError);
  boxes.open("roofjump", "one.");
  boxes.open("roofjump", "two.");
  boxes.keyDown(c.aimedAt, c.key);
  for (const ErrorBoxId box : {ErrorBoxId{1}, ErrorBoxId{2}}) {
    EXPECT_EQ(boxes.isOpen(box), box != c.closed) << "box " << box;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxStackKey, ::testing::Values(
    KeyCase{"Enter from the game window",  0, Key::Enter,     2},
    KeyCase{"space from the game window",  0, Key::Space,     2},
    KeyCase{"Escape in the lower box",     1, Key::Escape,    1},
    KeyCase{"Enter in the top box",        2, Key::Enter,     2},
    KeyCase{"Enter aimed at a closed box", 9, Key::Enter,     2},
    KeyCase{"a letter",                    1, Key::Character, 0},
    KeyCase{"Backspace",                   0, Key::Backspace, 0},
    KeyCase{"Tab",                         2, Key::Tab,       0},
    KeyCase{"a key that types nothing",    0, Key::Other,     0}));
// clang-format on

TEST_F(ErrorBoxStackTest, AKeyWithNoBoxOpenDoesNothing) {
  boxes.keyDown(0, Key::Enter);
  boxes.closeTop();
  EXPECT_TRUE(boxes.log.empty());
}

struct CloseCase {
  const char* what;
  std::vector<ErrorBoxId> closed;  // of boxes 1, 2 and 3 (on top), in turn
  std::string lastLine;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.what;
}

class ErrorBoxStackClose : public ::testing::TestWithParam<CloseCase> {};

// Without a window manager nobody would pass the keyboard on: the stack says
// where it goes.
TEST_P(ErrorBoxStackClose, PassesTheKeyboardToTheBoxOnTopElseTheGame) {
  const CloseCase& c = GetParam();
  std::ostringstream standardError;
  LoggedBoxes boxes(standardError);
  for (const char* message : {"one.", "two.", "three."}) {
    boxes.open("roofjump", message);
  }
  for (const ErrorBoxId box : c.closed) {
    boxes.close(box);
  }
  EXPECT_EQ(boxes.log.back(), c.lastLine);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxStackClose, ::testing::Values(
    CloseCase{"the top box",            {3},       "close 3, keys to 2"},
    CloseCase{"a box under the top",    {2},       "close 2, keys to 3"},
    CloseCase{"the last box",           {1, 3, 2}, "close 2, keys to the game"}));
// clang-format on

TEST_F(ErrorBoxStackTest, ClosingAllClosesFromTheTopDown) {
  boxes.open("roofjump", "one.");
  boxes.open("roofjump", "two.");
  boxes.log.clear();
  boxes.closeAll();
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(boxes.log,
            (std::vector<std::string>{"close 2, keys to 1", "close 1, keys to the game"}));
}

// Where no window can open the player would never see the message: it goes
// to standard error, and no box counts as open.
TEST_F(ErrorBoxStackTest, AMessageWithNoWindowGoesToStandardError) {
  boxes.createFails = true;
  EXPECT_EQ(boxes.open("roofjump", "Stream read error."), 0u);
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(standardError.str(), "roofjump: Stream read error. (no error box: no display)\n");

  // A window made but never shown goes again.
  boxes.createFails = false;
  boxes.paintFails = true;
  EXPECT_EQ(boxes.open("roofjump", "one."), 0u);
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(boxes.log,
            (std::vector<std::string>{"create 1", "raise 1", "close 1, keys to the game"}));

  boxes.paintFails = false;
  EXPECT_EQ(boxes.open("roofjump", "two."), 2u);
  // A count the box cannot show is still counted, and said.
  boxes.paintFails = true;
  standardError.str("");
  boxes.repeat(2, 2);
  EXPECT_EQ(boxes.find(2)->count, 2u);
  EXPECT_EQ(standardError.str(),
            "two. (This happened 2 times. The box cannot say so: no display)\n");
}

// Boxes the game draws itself: placed over the game window, sized to their
// message, their OK button pressed and let go.
class DrawnBoxes : public ::testing::Test {
 protected:
  std::ostringstream standardError;
  testing_support::BlockText text;
  LoggedBoxes boxes{text, standardError};
};

struct PlaceCase {
  const char* what;
  int opened;
  int closedFirst;  // of those, from the top
  int offsetPx;     // of the next box, from the centre
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.what;
}

class DrawnBoxPlace : public DrawnBoxes, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DrawnBoxPlace, OpensCentredOverTheGameWindowCascadingByTheBoxesOpen) {
  const PlaceCase& c = GetParam();
  for (int i = 0; i < c.opened; ++i) {
    boxes.open("roofjump", "Stream read error.");
  }
  for (int i = 0; i < c.closedFirst; ++i) {
    boxes.closeTop();
  }
  const ErrorBoxStack::Box& box = *boxes.find(boxes.open("roofjump", "Stream read error."));
  EXPECT_EQ(box.place.width, box.frame.width());
  EXPECT_EQ(box.place.height, box.frame.height());
  const int centreX = box.place.left - c.offsetPx + box.place.width / 2;
  const int centreY = box.place.top - c.offsetPx + box.place.height / 2;
  EXPECT_NEAR(centreX, kGameWindow.left + kGameWindow.width / 2, 1);
  EXPECT_NEAR(centreY, kGameWindow.top + kGameWindow.height / 2, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DrawnBoxPlace, ::testing::Values(
    PlaceCase{"the first box",                  0, 0, 0},
    PlaceCase{"the second",                     1, 0, 18},
    PlaceCase{"the eighth",                     7, 0, 126},
    PlaceCase{"the ninth starts again",         8, 0, 0},
    PlaceCase{"the tenth",                      9, 0, 18},
    PlaceCase{"after two of three closed",      3, 2, 18},
    PlaceCase{"after every box closed",         2, 2, 0}));
// clang-format on

TEST_F(DrawnBoxes, BoxesOpenedAfterTheGameWindowMovedAreCentredWhereItIsNow) {
  const ErrorBoxId before = boxes.open("roofjump", "Stream read error.");
  const scene::Rect first = boxes.find(before)->place;
  const scene::Rect moved{kGameWindow.left + 400, kGameWindow.top + 300, kGameWindow.width * 2,
                          kGameWindow.height * 2};
  boxes.placeOver(moved);
  boxes.closeTop();
  const ErrorBoxStack::Box& box = *boxes.find(boxes.open("roofjump", "Stream read error."));
  EXPECT_NEAR(box.place.left + box.place.width / 2, moved.left + moved.width / 2, 1);
  EXPECT_NEAR(box.place.top + box.place.height / 2, moved.top + moved.height / 2, 1);
  EXPECT_NE(box.place.left, first.left);
}

// A look of fixed size, to see that the stack places and sizes a box by the
// look it was handed, whichever that is.
class FixedLook final : public ErrorBoxStack::Look {
 public:
  Size sizeFor(std::string_view, std::size_t) const override { return {100, 40}; }
  scene::Rect draw(scene::Framebuffer&, std::string_view, std::size_t, bool) const override {
    return kOk;
  }
  void drawButton(scene::Framebuffer&, scene::Rect, bool) const override {}
  int cascade(std::size_t boxesOpen) const override { return static_cast<int>(boxesOpen) * 5; }
  static constexpr scene::Rect kOk{10, 20, 30, 10};
};

TEST(ErrorBoxStackLook, PlacesSizesAndCascadesABoxAsTheLookItWasHandedSays) {
  std::ostringstream standardError;
  LoggedBoxes boxes(std::make_unique<FixedLook>(), standardError);
  boxes.open("roofjump", "one.");
  const ErrorBoxStack::Box& box = *boxes.find(boxes.open("roofjump", "two."));
  const scene::Rect expected{kGameWindow.left + (kGameWindow.width - 100) / 2 + 5,
                             kGameWindow.top + (kGameWindow.height - 40) / 2 + 5, 100, 40};
  EXPECT_EQ(box.place.left, expected.left);
  EXPECT_EQ(box.place.top, expected.top);
  EXPECT_EQ(box.frame.width(), 100);
  EXPECT_EQ(box.frame.height(), 40);
  EXPECT_EQ(box.ok.left, FixedLook::kOk.left);
  EXPECT_EQ(box.ok.top, FixedLook::kOk.top);
  // Its OK button is where the look drew it.
  const auto id = box.id;  // the box is gone once its OK is let go
  EXPECT_TRUE(boxes.pointerDown(id, 15, 25));
  EXPECT_TRUE(boxes.pointerUp(id, 15, 25));
  EXPECT_EQ(boxes.find(id), nullptr);
}

struct GrowCase {
  const char* what;
  const char* message;
  bool widerAt10;  // "This happened 10 times." is wider than the message
};
void PrintTo(const GrowCase& c, std::ostream* os) {
  *os << c.what;
}

class DrawnBoxGrow : public DrawnBoxes, public ::testing::WithParamInterface<GrowCase> {};

// The box grows by the count's line the first time, and after that only when
// the line no longer fits; it stays where it opened.
TEST_P(DrawnBoxGrow, ARepeatGrowsTheBoxOnlyWhenTheCountNoLongerFits) {
  const GrowCase& c = GetParam();
  const ErrorBoxId id = boxes.open("roofjump", c.message);
  const ErrorBoxStack::Box& box = *boxes.find(id);
  const scene::Rect opened = box.place;
  const auto resized = [&] {
    return "resize " + std::to_string(id) + " to " + std::to_string(box.frame.width()) + "x" +
           std::to_string(box.frame.height());
  };

  boxes.log.clear();
  boxes.repeat(id, 2);
  EXPECT_GT(box.frame.height(), opened.height) << "no room for the count";
  EXPECT_EQ(box.frame.width(), opened.width);
  EXPECT_EQ(boxes.log, (std::vector<std::string>{resized(), "paint 1", "raise 1"}));
  const scene::Rect twice = box.place;

  for (std::size_t count = 3; count <= 9; ++count) {
    boxes.log.clear();
    boxes.repeat(id, count);
    EXPECT_EQ(boxes.log, (std::vector<std::string>{"paint 1", "raise 1"})) << count;
  }
  const scene::Framebuffer nine = box.frame;

  boxes.log.clear();
  boxes.repeat(id, 10);
  EXPECT_EQ(box.frame.width() > twice.width, c.widerAt10);
  EXPECT_EQ(box.frame.height(), twice.height);
  EXPECT_EQ(boxes.log.front() == resized(), c.widerAt10);
  EXPECT_NE(box.frame.pixels(), nine.pixels()) << "the count line did not change";
  EXPECT_EQ(box.place.left, opened.left);
  EXPECT_EQ(box.place.top, opened.top);
  EXPECT_EQ(box.place.width, box.frame.width());
  EXPECT_EQ(box.place.height, box.frame.height());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DrawnBoxGrow, ::testing::Values(
    GrowCase{"a long message", "Cannot open file \"/tmp/roofjump/WALL2.bmp\". No such file.", false},
    GrowCase{"a short message", "Stream read error.", true}));
// clang-format on

struct PressCase {
  const char* what;
  std::optional<bool> downOnOk;  // none: no press first
  bool upOnOk;
  bool began;
  bool ended;
  bool closed;
};
void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.what;
}

class DrawnBoxPress : public DrawnBoxes, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DrawnBoxPress, ClosesOnlyOnAPressThatBeginsAndEndsOnOk) {
  const PressCase& c = GetParam();
  const ErrorBoxId id = boxes.open("roofjump", "Stream read error.");
  const scene::Rect ok = boxes.find(id)->ok;
  const scene::Framebuffer up = boxes.find(id)->frame;
  const int onX = ok.left + ok.width / 2;
  const int onY = ok.top + ok.height / 2;
  if (c.downOnOk) {
    const bool began = *c.downOnOk ? boxes.pointerDown(id, onX, onY) : boxes.pointerDown(id, 2, 2);
    EXPECT_EQ(began, c.began);
    EXPECT_EQ(boxes.find(id)->pressing, c.began);
    EXPECT_EQ(boxes.find(id)->frame.pixels() != up.pixels(), c.began) << "OK not drawn pressed";
  }
  const bool ended = c.upOnOk ? boxes.pointerUp(id, onX, onY) : boxes.pointerUp(id, 2, 2);
  EXPECT_EQ(ended, c.ended);
  EXPECT_EQ(boxes.isOpen(id), !c.closed);
  if (!c.closed) {
    EXPECT_FALSE(boxes.find(id)->pressing);
    EXPECT_EQ(boxes.find(id)->frame.pixels(), up.pixels()) << "OK not drawn up again";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DrawnBoxPress, ::testing::Values(
    PressCase{"down and up on OK",         true,         true,  true,  true,  true},
    PressCase{"down on OK, up elsewhere",  true,         false, true,  true,  false},
    PressCase{"down elsewhere, up on OK",  false,        true,  false, false, false},
    PressCase{"up on OK with no press",    std::nullopt, true,  false, false, false}));
// clang-format on

}  // namespace
