// Where the program plays: a named folder, the folder it was started in when
// that holds the game's files, the data installed beside the program, a
// build's pictures beside it, or the folder it was started in after all; and
// the named folders it refuses.
#include "program/PlayFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "Harness.h"
#include "bitmap/PathText.h"

namespace {

namespace fs = std::filesystem;

// A few of the game's names, as the program is given all twelve.
constexpr std::array<std::string_view, 4> kGameFiles{"ROOF.bmp", "SPACE.bmp", "WIND.WAV",
                                                     "DEATH.WAV"};

// An installed game and a source build side by side, and a player's folders:
//   usr/games/roofjump, usr/bin/roofjump   installed, with usr/share/games/roofjump/
//                                          (and a stray usr/games/assets/)
//   opt/games/roofjump                     installed, its data folder a file by mistake
//   src/build/roofjump                     a build, its pictures not made yet
//   work/build/roofjump                    a build with its pictures, work/build/assets/
//   lab/build/roofjump                     a build whose assets is a file
//   home/mine/, home/notes.txt, home/to-mine -> mine, home/gone -> nowhere,
//   home/loop -> loop
//   pics/Space.bmp, pics/notes.txt         a player's folder holding one game file
//   odd/ROOF.bmp/, odd/wind.wav.txt        names like the game's that are not its files
class PlayFolderTest : public ::testing::Test {
 protected:
  PlayFolderTest() {
    for (const char* dir :
         {"usr/games/assets", "usr/bin", "usr/share/games/roofjump", "opt/games", "opt/share/games",
          "src/build", "work/build/assets", "lab/build", "home/mine", "pics", "odd/ROOF.bmp"}) {
      fs::create_directories(root() / dir);
    }
    for (const char* file :
         {"usr/games/roofjump", "usr/bin/roofjump", "opt/games/roofjump",
          "opt/share/games/roofjump", "src/build/roofjump", "work/build/roofjump",
          "lab/build/roofjump", "lab/build/assets", "home/notes.txt", "pics/Space.bmp",
          "pics/notes.txt", "odd/wind.wav.txt"}) {
      temp.write(file, "x");
    }
    // Windows makes links only with a privilege most players lack (and the
    // standard library there makes none): where they cannot be made, the
    // names are simply not there, and the cases that need them say so.
    std::error_code noLinks;
    fs::create_directory_symlink("mine", root() / "home/to-mine", noLinks);
    linksMade_ = !noLinks;
    if (linksMade_) {
      fs::create_directory_symlink("nowhere", root() / "home/gone");
      fs::create_directory_symlink("loop", root() / "home/loop");
    }
  }

  // Whether this system made the fixture's links.
  bool linksMade() const { return linksMade_; }

  const fs::path& root() const { return temp.path(); }

  PlayFolder choose(const char* named, const char* program, const char* working = "home") const {
    return choosePlayFolder(
        named, {*program ? root() / program : fs::path(), "../share/games/roofjump", "assets"},
        root() / working, kGameFiles);
  }

  testing_support::TempFolder temp;

 private:
  bool linksMade_ = false;
};

struct Chosen {
  const char* named;
  const char* program;  // under the fixture's root; "" when the system does not say
  const char* folder;   // under the fixture's root
  const char* working = "home";
  const char* why = nullptr;  // what --verbose says of it; not checked when null
};

class ChosenFolderTest : public PlayFolderTest, public ::testing::WithParamInterface<Chosen> {};

TEST_P(ChosenFolderTest, PlaysWhereTheRuleSays) {
  const Chosen& c = GetParam();
  const PlayFolder chosen = choose(c.named, c.program, c.working);
  if (!linksMade() && std::string_view(c.named) == "to-mine") {
    EXPECT_EQ(chosen.error, "no such folder: 'to-mine'");
    return;
  }
  EXPECT_EQ(chosen.error, "");
  EXPECT_TRUE(fs::equivalent(chosen.path, root() / c.folder)) << chosen.path;
  if (c.why) {
    EXPECT_EQ(chosen.why, c.why);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ChosenFolderTest, ::testing::Values(
    // Started among the game's files (one is enough, in any letter case):
    // they win over the installed data and a build's pictures.
    Chosen{"",      "usr/games/roofjump",  "pics",  "pics",
           "the folder it was started in, which holds Space.bmp"},
    Chosen{"",      "work/build/roofjump", "pics",  "pics"},
    Chosen{"",      "",                    "pics",  "pics"},
    // Started where none of them is: the data beside the program, installed
    // first (an assets folder beside it too changes nothing).
    Chosen{"",      "usr/games/roofjump",  "usr/share/games/roofjump", "home",
           "the game's own, since the folder it was started in holds none of its files"},
    Chosen{"",      "usr/bin/roofjump",    "usr/share/games/roofjump"},
    // A folder and a file whose names only look like the game's hold none of them.
    Chosen{"",      "usr/games/roofjump",  "usr/share/games/roofjump", "odd"},
    // A build: the pictures it made beside the program.
    Chosen{"",      "work/build/roofjump", "work/build/assets"},
    // Neither, or not as folders: the working folder.
    Chosen{"",      "src/build/roofjump",  "home",  "home",
           "the folder it was started in, since the game's own folder is not there"},
    Chosen{"",      "lab/build/roofjump",  "home"},
    Chosen{"",      "opt/games/roofjump",  "home"},
    Chosen{"",      "",                    "home"},
    // A named folder wins over everything.
    Chosen{"mine",  "usr/games/roofjump",  "home/mine", "home", "named on the command line"},
    Chosen{"mine/", "src/build/roofjump",  "home/mine"},
    Chosen{"mine",  "work/build/roofjump", "home/mine"},
    Chosen{"../home/mine", "usr/games/roofjump", "home/mine", "pics"},
    Chosen{".",     "usr/games/roofjump",  "home"},
    Chosen{".",     "work/build/roofjump", "home"},
    Chosen{"to-mine", "usr/games/roofjump", "home/mine"}));
// clang-format on

TEST_F(PlayFolderTest, TheInstalledFolderIsNamedWithoutDotDot) {
  // --verbose shows it: "/usr/share/games/roofjump", not "/usr/games/../share/...".
  EXPECT_EQ(choose("", "usr/games/roofjump").path, root() / "usr/share/games/roofjump");
}

TEST_F(PlayFolderTest, ANamedFolderIsNamedAsTheSystemKnowsIt) {
  // Whatever the working folder, and through links and "..".
  const fs::path mine = fs::canonical(root() / "home/mine");
  for (const fs::path& named : {mine, root() / "home/to-mine", root() / "src/../home/mine/"}) {
    if (!linksMade() && named.filename() == "to-mine") {
      continue;
    }
    const PlayFolder chosen = choosePlayFolder(
        scene::pathText(named), {{}, "../share/games/roofjump", "assets"}, "/", kGameFiles);
    EXPECT_EQ(chosen.error, "") << named;
    EXPECT_EQ(chosen.path, mine) << named;
  }
}

// A folder named in letters beyond ASCII, typed as UTF-8: found on every
// system, and named back as typed when it is not there.
TEST_F(PlayFolderTest, AFolderNamedJorgsGamesIsFound) {
  const char* games = "J\xc3\xb6rg's games";
  fs::create_directory(root() / "home" / scene::pathOfText(games));
  const PlayFolder chosen = choose(games, "usr/games/roofjump");
  EXPECT_EQ(chosen.error, "");
  EXPECT_EQ(scene::pathText(chosen.path.filename()), games);
  EXPECT_EQ(choose("J\xc3\xb6rg's other games", "usr/games/roofjump").error,
            "no such folder: 'J\xc3\xb6rg's other games'");
}

struct Refused {
  const char* named;
  const char* error;
};

// A file named with a separator after it: Linux finds nothing by that name;
// Windows looks past the separator ('\\' is one there) and finds the file.
#ifdef _WIN32
constexpr const char* kFileWithASeparator = "not a folder: 'notes.txt/'";
constexpr const char* kFileWithABackslash = "not a folder: 'notes.txt\\'";
#else
constexpr const char* kFileWithASeparator = "no such folder: 'notes.txt/'";
constexpr const char* kFileWithABackslash = "no such folder: 'notes.txt\\'";
#endif

class RefusedFolderTest : public PlayFolderTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedFolderTest, SaysWhatIsWrongAndPlaysNowhere) {
  const Refused& c = GetParam();
  const PlayFolder chosen = choose(c.named, "usr/games/roofjump");
  EXPECT_EQ(chosen.error, c.error);
  EXPECT_TRUE(chosen.path.empty()) << chosen.path;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFolderTest, ::testing::Values(
    Refused{"theirs",         "no such folder: 'theirs'"},
    Refused{"gone",           "no such folder: 'gone'"},
    Refused{"notes.txt",      "not a folder: 'notes.txt'"},
    Refused{"notes.txt/",     kFileWithASeparator},
    Refused{"mine/theirs",    "no such folder: 'mine/theirs'"},
    Refused{"notes.txt\\",    kFileWithABackslash}));
// clang-format on

TEST_F(PlayFolderTest, AFolderThatCannotBeLookedAtSaysWhyInTheSystemsWords) {
  // A link to itself is neither missing nor a file, nor a folder: the system
  // cannot look at it, and says why.
  const PlayFolder chosen = choose("loop", "usr/games/roofjump");
  EXPECT_EQ(chosen.error,
            linksMade()
                ? "cannot look at 'loop': " +
                      std::make_error_code(std::errc::too_many_symbolic_link_levels).message()
                : "no such folder: 'loop'");
  EXPECT_TRUE(chosen.path.empty()) << chosen.path;
}

// Which of the game's files a folder holds: by the game's name rule, the
// first in the game's order, named as the folder has it.
TEST_F(PlayFolderTest, AFolderHoldsTheGamesFilesInAnyLetterCase) {
  EXPECT_EQ(heldGameFile(root() / "pics", kGameFiles), "Space.bmp");
  temp.write("pics/death.wav", "x");
  temp.write("pics/roof.BMP", "x");
  EXPECT_EQ(heldGameFile(root() / "pics", kGameFiles), "roof.BMP");
  // None: nothing of the game's, only names like them, or no folder at all.
  EXPECT_EQ(heldGameFile(root() / "home", kGameFiles), "");
  EXPECT_EQ(heldGameFile(root() / "odd", kGameFiles), "");
  EXPECT_EQ(heldGameFile(root() / "theirs", kGameFiles), "");
  EXPECT_EQ(heldGameFile(root() / "home/notes.txt", kGameFiles), "");
}

}  // namespace
