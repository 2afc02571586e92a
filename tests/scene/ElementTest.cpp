// Element state: clamping, what counts as a change worth redrawing, and what a
// picture element shows when a load fails.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "Harness.h"
#include "TestForm.h"
#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"

namespace testing_support {
namespace {

struct ClampCase {
  int set;
  int gauge;     // a 0..100 gauge
  int progress;  // a 0..60 progress bar
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << "set " << c.set;
}

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, ValuesAreClampedToTheRange) {
  Harness<TestForm> h;
  auto& gauge = h.form.add<scene::BarGauge>("Gauge1", scene::Rect{480, 8, 153, 17}, true);
  auto& bar = h.form.add<scene::ProgressBar>("ProgressBar1", scene::Rect{648, 168, 73, 17}, 0, 60);
  gauge.setValue(GetParam().set);
  bar.setPosition(GetParam().set);
  EXPECT_EQ(gauge.value(), GetParam().gauge);
  EXPECT_EQ(bar.position(), GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(Values, ClampTest,
                         ::testing::Values(ClampCase{INT_MIN, 0, 0}, ClampCase{-1, 0, 0},
                                           ClampCase{0, 0, 0}, ClampCase{59, 59, 59},
                                           ClampCase{61, 61, 60}, ClampCase{100, 100, 60},
                                           ClampCase{101, 100, 60}, ClampCase{INT_MAX, 100, 60}));

TEST(ElementTest, ChangesAskForARedrawAndNoChangeDoesNot) {
  Harness<TestForm> h;
  auto& image = h.form.add<scene::PictureElement>("Image1", scene::Rect{0, 0, 10, 10}, true);
  auto& label = h.form.add<scene::TextLabel>("Label1", 0, 0, "SPACE", scene::Font{}, 0u, 0u, true);
  h.form.takeChanged();

  image.setLeft(0);
  label.setCaption("SPACE");
  image.show();
  EXPECT_FALSE(h.form.takeChanged());

  image.setTop(5);
  EXPECT_TRUE(h.form.takeChanged());
  label.setCaption(" ");
  EXPECT_TRUE(h.form.takeChanged());
  // The same picture again is still a new picture: it is redrawn.
  image.setPicture(image.picture());
  EXPECT_TRUE(h.form.takeChanged());
}

// What a change comes to for the frame pacer: one that shows, a picture on
// show taking another (which reduced motion may hold back), or one nobody
// sees (a hidden element, a state holder beyond the window's edges).
// In the 639 x 475 window: a backdrop, a hidden sprite, a label and a bar;
// beyond its right edge, a label and a bar that hold the game's state.
struct Window {
  scene::PictureElement& backdrop;
  scene::PictureElement& sprite;
  scene::TextLabel& label;
  scene::ProgressBar& bar;
  scene::TextLabel& holder;
  scene::ProgressBar& countdown;
};

struct ChangeKindCase {
  const char* what;
  std::function<void(Window&)> change;
  bool seen;
  bool swapped;
};
void PrintTo(const ChangeKindCase& c, std::ostream* os) {
  *os << c.what;
}

class ChangeKindTest : public ::testing::TestWithParam<ChangeKindCase> {};

TEST_P(ChangeKindTest, SaysWhetherItShowsAndWhetherItIsAPicturesSwap) {
  Harness<TestForm> h;
  Window window{
      h.form.add<scene::PictureElement>("Backdrop", scene::Rect{0, 0, 641, 481}, true),
      h.form.add<scene::PictureElement>("Sprite", scene::Rect{100, 100, 10, 10}, false),
      h.form.add<scene::TextLabel>("Label", 600, 400, "SPACE", scene::Font{}, 0u, 0u, true),
      h.form.add<scene::ProgressBar>("Bar", scene::Rect{630, 10, 73, 17}, 0, 60),
      h.form.add<scene::TextLabel>("Holder", 680, 200, "1", scene::Font{}, 0u, 0u, true),
      h.form.add<scene::ProgressBar>("Countdown", scene::Rect{648, 168, 73, 17}, 0, 60),
  };
  h.form.takeChanges();

  GetParam().change(window);
  const scene::Changes changes = h.form.takeChanges();
  EXPECT_TRUE(changes.any);
  EXPECT_EQ(changes.seen, GetParam().seen);
  EXPECT_EQ(changes.swapped, GetParam().swapped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Changes, ChangeKindTest, ::testing::Values(
    ChangeKindCase{"a picture on show takes another",
                   [](Window& w) { w.backdrop.setPicture({}); }, false, true},
    ChangeKindCase{"a hidden picture takes another",
                   [](Window& w) { w.sprite.setPicture({}); }, false, false},
    ChangeKindCase{"a hidden picture is shown",
                   [](Window& w) { w.sprite.show(); }, true, false},
    ChangeKindCase{"a picture on show is hidden",
                   [](Window& w) { w.backdrop.hide(); }, true, false},
    ChangeKindCase{"a hidden picture moves",
                   [](Window& w) { w.sprite.setLeft(-50); }, false, false},
    ChangeKindCase{"a picture on show goes see-through",
                   [](Window& w) { w.backdrop.setTransparent(true); }, true, false},
    ChangeKindCase{"a label in the window is captioned anew",
                   [](Window& w) { w.label.setCaption(" "); }, true, false},
    ChangeKindCase{"a label moves out of the window",
                   [](Window& w) { w.label.setLeft(700); }, true, false},
    ChangeKindCase{"a label beyond the window moves into it",
                   [](Window& w) { w.holder.setLeft(600); }, true, false},
    ChangeKindCase{"a bar reaching into the window moves on",
                   [](Window& w) { w.bar.setPosition(30); }, true, false},
    ChangeKindCase{"a label beyond the window is captioned anew",
                   [](Window& w) { w.holder.setCaption("2"); }, false, false},
    ChangeKindCase{"a bar beyond the window moves on",
                   [](Window& w) { w.countdown.setPosition(59); }, false, false},
    ChangeKindCase{"a label beyond the window is hidden",
                   [](Window& w) { w.holder.hide(); }, false, false}));
// clang-format on

// A picture file that fails to load leaves the element showing the picture it
// showed, pixel for pixel, however far the reader got into the bad file; the
// next good file shows as it is.
struct FailedLoadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* error;
};
void PrintTo(const FailedLoadCase& c, std::ostream* os) {
  *os << c.name;
}

// 4 x 4, the size of the pictures the element shows before, so that the
// reader fills the storage those left.
bmptest::BmpBuilder indexed4x4(std::vector<std::vector<int>> rows) {
  bmptest::BmpBuilder b;
  b.width = 4;
  b.height = 4;
  b.bitCount = 8;
  b.table = {scene::rgb(1, 1, 1), scene::rgb(2, 2, 2)};
  b.pixels = bmptest::rowsIndexed(8, rows);
  return b;
}

std::vector<std::uint8_t> cutRle() {
  bmptest::BmpBuilder b = indexed4x4({});
  b.compression = scene::kBiRle8;
  b.pixels = {0x04, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};  // two rows of four
  return b.bytes();
}

class FailedLoadTest : public ::testing::TestWithParam<FailedLoadCase> {};

TEST_P(FailedLoadTest, LeavesTheShownPictureWhole) {
  Harness<TestForm> h;
  auto& image = h.form.add<scene::PictureElement>("Image4", scene::Rect{0, 0, 4, 4}, true);
  h.folder.write("WALL1.bmp", bmptest::solidBitmap(scene::rgb(40, 40, 40)));
  h.folder.write("WALL2.bmp", bmptest::solidBitmap(scene::rgb(50, 50, 50)));
  image.loadPicture("WALL1.bmp");
  image.loadPicture("WALL2.bmp");
  const scene::Picture shown = image.picture();

  h.folder.write("WALL1.bmp", GetParam().bytes);
  try {
    image.loadPicture("WALL1.bmp");
    ADD_FAILURE() << "the bad file loaded";
  } catch (const scene::Error& e) {
    EXPECT_STREQ(e.what(), GetParam().error);
  }
  EXPECT_EQ(image.picture().width, shown.width);
  EXPECT_EQ(image.picture().height, shown.height);
  EXPECT_EQ(image.picture().pixels, shown.pixels);
  EXPECT_EQ(image.picture().keyColour, shown.keyColour);

  h.folder.write("WALL1.bmp", bmptest::solidBitmap(scene::rgb(60, 60, 60), 3, 2));
  image.loadPicture("WALL1.bmp");
  EXPECT_EQ(image.picture().width, 3);
  EXPECT_EQ(image.picture().pixels, std::vector<scene::Colour>(6, scene::rgb(60, 60, 60)));
  image.loadPicture("WALL2.bmp");
  EXPECT_EQ(image.picture().pixels, shown.pixels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, FailedLoadTest,
    ::testing::Values(
        // The rows are decoded before the index past the table is found.
        FailedLoadCase{"IndexPastTheTableInTheTopRow",
                       indexed4x4({{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 5}}).bytes(),
                       "Bitmap image is not valid"},
        // Two rows of runs, then the data ends.
        FailedLoadCase{"RunLengthDataCutAfterTwoRows", cutRle(), "Stream read error"},
        FailedLoadCase{"PixelRowsCutShort",
                       [] {
                         std::vector<std::uint8_t> b = bmptest::solidBitmap(scene::rgb(9, 9, 9));
                         b.resize(b.size() - 5);
                         return b;
                       }(),
                       "Stream read error"}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

// A built-in picture is decoded only when it is first drawn or asked for, and
// shows the same whenever that is: until a file loads in its place, however
// many loads failed before, whether it was drawn before them or not.
class BuiltinPictureTest : public ::testing::TestWithParam<bool> {};

TEST_P(BuiltinPictureTest, ShowsUntilAFileReplacesIt) {
  const bool drawnFirst = GetParam();
  const std::vector<std::uint8_t> builtin = bmptest::solidBitmap(scene::rgb(70, 70, 70), 5, 3);
  const scene::Picture decoded = scene::decodeBitmap(builtin).picture;
  Harness<TestForm> h;
  auto& image = h.form.add<scene::PictureElement>("Image4", scene::Rect{0, 0, 5, 5}, true);
  image.setBuiltinPicture(builtin);
  if (drawnFirst) {
    EXPECT_EQ(h.frame().at(4, 2), scene::rgb(70, 70, 70));
  }
  for (const char* missing : {"ROOF.bmp", "ROOF.bmp"}) {
    EXPECT_THROW(image.loadPicture(missing), scene::Error);
  }
  h.folder.write("WALL1.bmp", cutRle());
  EXPECT_THROW(image.loadPicture("WALL1.bmp"), scene::Error);
  EXPECT_EQ(image.picture().width, decoded.width);
  EXPECT_EQ(image.picture().pixels, decoded.pixels);
  EXPECT_EQ(image.picture().keyColour, decoded.keyColour);
  EXPECT_EQ(h.frame().at(4, 2), scene::rgb(70, 70, 70));
  EXPECT_EQ(h.frame().at(4, 3), h.frame().at(4, 4));  // below it, the window

  h.folder.write("WALL2.bmp", bmptest::solidBitmap(scene::rgb(80, 80, 80), 2, 2));
  image.loadPicture("WALL2.bmp");
  EXPECT_EQ(image.picture().width, 2);
  EXPECT_EQ(h.frame().at(4, 2), h.frame().at(4, 4));
  EXPECT_THROW(image.loadPicture("ROOF.bmp"), scene::Error);
  EXPECT_EQ(image.picture().pixels, std::vector<scene::Colour>(4, scene::rgb(80, 80, 80)));

  // Replaced before it was ever decoded, it never shows.
  auto& other = h.form.add<scene::PictureElement>("Image1", scene::Rect{0, 0, 5, 5}, true);
  other.setBuiltinPicture(builtin);
  if (drawnFirst) {
    h.frame();
  }
  other.loadPicture("WALL2.bmp");
  EXPECT_EQ(other.picture().width, 2);
  EXPECT_EQ(h.frame().at(4, 2), h.frame().at(4, 4));
}

INSTANTIATE_TEST_SUITE_P(Draws, BuiltinPictureTest, ::testing::Bool(), [](const auto& param) {
  return std::string(param.param ? "DrawnFirst" : "NeverDrawnBefore");
});

}  // namespace
}  // namespace testing_support
