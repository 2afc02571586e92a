// The window as it is created, and what start-up does to it.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "game/Unit1.h"

namespace game_test {
namespace {

// Checks the form as constructed, with no call to start(), so nothing has been loaded yet: Image5
// shows no picture and Label4 still holds "0" rather than a three-digit score.
TEST_F(GameTest, TheWindowIsLaidOutWithItsDesignValuesInCreationOrder) {
  const auto& w = h.form.window();
  EXPECT_EQ(w.caption, "Vyrtok       From Lemzovo       Happy New Year      Arkit");
  EXPECT_EQ(w.left, 221);
  EXPECT_EQ(w.top, 183);
  // The client area is 639 x 475 while Image4 is 641 x 481, so the backdrop overhangs it by 2
  // pixels across and 6 down.
  EXPECT_EQ(w.clientWidth, 639);
  EXPECT_EQ(w.clientHeight, 475);

  struct Expected {
    const char* name;
    int left;
    int top;
    bool visible;
  };
  // Compared index by index with elements(), so this list must follow creation order. Label1,
  // Label3 and both progress bars sit at left 648 or more, past the 639-pixel client width.
  const std::vector<Expected> expected{
      {"Image4", 0, 0, true},           {"Image1", -50, 248, true},
      {"Image2", -90, 248, true},       {"Image3", -100, 104, true},
      {"Gauge1", 480, 8, true},         {"Label1", 672, 72, true},
      {"Image5", 312, 24, false},       {"Label3", 680, 200, true},
      {"Label4", 264, 216, false},      {"ProgressBar1", 648, 168, true},
      {"ProgressBar2", 656, 400, true},
  };
  const auto& elements = h.form.elements();
  // An ASSERT, so a missing or extra element ends the test here instead of letting the loop index
  // past the end of elements().
  ASSERT_EQ(elements.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Tags every failure in this pass with the element's name, since the three checks alone would
    // not say which element failed.
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(elements[i]->name(), expected[i].name);
    EXPECT_EQ(at(*elements[i]), (Pos{expected[i].left, expected[i].top}));
    EXPECT_EQ(elements[i]->visible(), expected[i].visible);
  }
  EXPECT_EQ(h.form.Image4.width(), 641);
  EXPECT_EQ(h.form.Image4.height(), 481);
  EXPECT_EQ(h.form.Image3.width(), 153);
  EXPECT_EQ(h.form.Image3.height(), 169);
  EXPECT_EQ(h.form.Image5.width(), 145);
  EXPECT_EQ(h.form.Image5.height(), 129);
  EXPECT_EQ(h.form.Gauge1.value(), 0);
  EXPECT_EQ(h.form.Label1.caption(), "SPACE");
  EXPECT_EQ(h.form.Label3.caption(), "1");
  EXPECT_EQ(h.form.Label4.caption(), "0");
  EXPECT_EQ(h.form.Label4.font().face, "Times New Roman");
  EXPECT_EQ(h.form.Label4.font().heightPx, 96);
  EXPECT_EQ(h.form.ProgressBar1.position(), 0);
  EXPECT_EQ(h.form.ProgressBar2.position(), 0);
  EXPECT_EQ(shows(h.form.Image5), "none");
}

// Also runs without start(): 500 ms walk steps, 250 ms drain ticks and a 2000 ms wind, with the
// jump, fall and restart timers parked.
TEST_F(GameTest, TheSixTimersStartWithTheirDesignIntervals) {
  EXPECT_EQ(h.form.Timer1.interval(), 500u);
  EXPECT_EQ(h.form.Timer2.interval(), 250u);
  EXPECT_EQ(h.form.Timer3.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer4.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer5.interval(), 2000u);
  EXPECT_EQ(h.form.Timer6.interval(), TForm1::kParkedMs);
}

// The four sprites are transparent so the backdrop shows around them. Image4, the backdrop itself,
// is not.
TEST_F(GameTest, StartUpPlaysTheWindMakesTheSpritesTransparentAndLoadsFivePictures) {
  start();
  EXPECT_EQ(h.sound.played, std::vector<std::string>{"WIND.WAV"});
  EXPECT_TRUE(h.boxes.texts.empty());
  EXPECT_EQ(shows(h.form.Image1), "LEG2.bmp");
  EXPECT_EQ(shows(h.form.Image2), "LEG1.bmp");
  EXPECT_EQ(shows(h.form.Image3), "BORIM.bmp");
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  EXPECT_EQ(shows(h.form.Image5), "SPACE.bmp");  // asked for as "Space.bmp"
  EXPECT_FALSE(h.form.Image5.visible());
  for (auto* e : {&h.form.Image1, &h.form.Image2, &h.form.Image3, &h.form.Image5}) {
    EXPECT_TRUE(e->transparent()) << e->name();
  }
  EXPECT_FALSE(h.form.Image4.transparent());
}

// Sets each holder to a value it can take during play. Hiding them must then change no pixel,
// which their places outside the client area bear out.
TEST_F(GameTest, TheStateHoldersNeverReachThePictureWhateverTheirValues) {
  start();
  h.tap('q');
  h.form.ProgressBar1.setPosition(60);
  h.form.ProgressBar2.setPosition(3);
  h.form.Label3.setCaption("2");
  const auto withHolders = h.frame();
  // The same frame with the holders hidden: not one pixel differs.
  h.form.Label1.hide();
  h.form.Label3.hide();
  h.form.ProgressBar1.hide();
  h.form.ProgressBar2.hide();
  EXPECT_EQ(withHolders.pixels(), h.frame().pixels());
}

// bmpcheck tells picture makers these sizes: each must be what the game shows.
TEST_F(GameTest, TheGamesOwnPictureSizesAreItsSpritesBoxesAndItsBuiltInBackdrop) {
  // Before start-up the backdrop is the built-in street, the game's own.
  const scene::Picture& builtInStreet = h.form.Image4.picture();
  // Guards the table below, whose backdrop rows take their sizes from this picture.
  ASSERT_FALSE(builtInStreet.empty());
  struct Shown {
    const char* name;
    int width;
    int height;
  };
  // clang-format off
  const std::vector<Shown> expected{
      {"LEG2.bmp",   h.form.Image1.width(), h.form.Image1.height()},
      {"LEG1.bmp",   h.form.Image2.width(), h.form.Image2.height()},
      {"BORIM.bmp",  h.form.Image3.width(), h.form.Image3.height()},
      {"ROOF.bmp",   builtInStreet.width,   builtInStreet.height},
      {"SPACE.bmp",  h.form.Image5.width(), h.form.Image5.height()},
      {"JUMP.bmp",   h.form.Image5.width(), h.form.Image5.height()},
      {"WALL1.bmp",  builtInStreet.width,   builtInStreet.height},
      {"WALL2.bmp",  builtInStreet.width,   builtInStreet.height},
      {"STREET.bmp", builtInStreet.width,   builtInStreet.height}};
  // clang-format on
  const std::span<const GamePicture> pictures = gamePictures();
  // The nine entries must come in the same order as the table: each file beside the element that
  // shows it.
  ASSERT_EQ(pictures.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(pictures[i].fileName, expected[i].name);
    EXPECT_EQ(pictures[i].widthPx, expected[i].width);
    EXPECT_EQ(pictures[i].heightPx, expected[i].height);
  }
  // The same nine files the game reads in the tests' folder.
  for (const PictureFile& file : kPictureFiles) {
    // Each fixture file, written in upper case, must be found, so the game and the tests' folder
    // agree on all nine names.
    EXPECT_NE(findGamePicture(file.name), nullptr) << file.name;
  }
}

// The program looks for these to tell a folder of the game's files: every
// picture and every sound an attempt reads is one of them.
TEST_F(GameTest, TheGamesFilesAreItsNinePicturesAndEverySoundAnAttemptPlays) {
  const std::span<const std::string_view> names = gameFileNames();
  // Twelve names are the nine pictures, in gamePictures() order, followed by three sounds, checked
  // from index 9 on.
  ASSERT_EQ(names.size(), 12u);
  for (std::size_t i = 0; i < gamePictures().size(); ++i) {
    EXPECT_EQ(names[i], gamePictures()[i].fileName);
  }
  // One whole attempt, up to the landing, plays each sound at least once. The set keeps each sound
  // name once, however often it played.
  walkToEdge();
  jumpWithPower(3);
  flyOffTheRoof();
  fallToStreet();
  std::set<std::string_view> played(h.sound.played.begin(), h.sound.played.end());
  EXPECT_EQ(played, (std::set<std::string_view>{"WIND.WAV", "JUMP.WAV", "DEATH.WAV"}));
  // Skips the nine picture names, so only the sound names are compared with what was played.
  EXPECT_EQ(std::set<std::string_view>(names.begin() + 9, names.end()), played);
}

// Needs no game or folder. Matching ignores case but takes only the whole file name: no extra
// suffix or prefix, no path, no sound and no empty name.
TEST(GamePicturesTest, ANameIsOneOfTheGamesPicturesAsTheGameMatchesItsFiles) {
  // clang-format off
  const struct { std::string_view name; const char* found; } cases[] = {
      {"ROOF.bmp",     "ROOF.bmp"},
      {"roof.BMP",     "ROOF.bmp"},
      {"Space.bmp",    "SPACE.bmp"},  // as start-up asks for it
      {"wall2.bmp",    "WALL2.bmp"},
      {"ROOF.bmp.bak", nullptr},
      {"MYROOF.bmp",   nullptr},
      {"ROOF",         nullptr},
      {"WIND.WAV",     nullptr},      // a sound, not a picture
      {"sub/ROOF.bmp", nullptr},      // a path, not a name
      {"",             nullptr}};
  // clang-format on
  for (const auto& c : cases) {
    const GamePicture* found = findGamePicture(c.name);
    // A null expected entry means no match. Otherwise the ASSERT stops the test before a null
    // result is dereferenced.
    if (c.found == nullptr) {
      EXPECT_EQ(found, nullptr) << '"' << c.name << '"';
    } else {
      ASSERT_NE(found, nullptr) << '"' << c.name << '"';
      EXPECT_EQ(found->fileName, c.found) << '"' << c.name << '"';
    }
  }
}

}  // namespace
}  // namespace game_test
