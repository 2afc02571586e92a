// Picture files by name: letter case does not matter, the exact name wins,
// every load reads the file again (into buffers kept from the last), and a
// file that cannot be read gives the game's "Cannot open file" text.
#include "bitmap/FileNames.h"
#include "bitmap/GameFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "SystemTexts.h"
#include "TempDir.h"
#include "bitmap/Error.h"
#include "bitmap/PathText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using scene::rgb;

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// A fresh folder for each test, removed afterwards.
class FileNamesTest : public testing::Test {
 protected:
  void SetUp() override { folder_ = testing_support::makeTempFolder("roofjump-names-"); }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(folder_ / scene::pathOfText(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  void touch(const std::string& name) const { write(name, {}); }

  // A one-pixel picture of the given colour.
  static std::vector<std::uint8_t> picture(scene::Colour c) {
    bmptest::BmpBuilder b;
    b.pixels = bmptest::rows24({{c}});
    return b.bytes();
  }

  std::string errorOf(const std::string& name) const { return errorOf(folder_, name); }
  static std::string errorOf(const fs::path& folder, const std::string& name) {
    try {
      scene::loadPicture(folder, name);
      return "";
    } catch (const scene::Error& e) {
      return e.what();
    }
  }

  fs::path folder_;
};

TEST_F(FileNamesTest, TheExactNameComesFirst) {
  touch("SPACE.bmp");
  touch("Space.bmp");  // on Windows, where case does not matter, these are one file
  touch("space.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_, "Space.bmp"), folder_ / "Space.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_, "SPACE.bmp"), folder_ / "SPACE.bmp");
}

TEST_F(FileNamesTest, OtherwiseAnyLetterCaseMatches) {
  touch("roof.BMP");
  touch("roof.bmp.bak");
#ifdef _WIN32
  // Windows finds the file by the name as asked.
  EXPECT_EQ(scene::resolveFileName(folder_, "ROOF.bmp"), folder_ / "ROOF.bmp");
#else
  EXPECT_EQ(scene::resolveFileName(folder_, "ROOF.bmp"), folder_ / "roof.BMP");
#endif
}

TEST_F(FileNamesTest, SeveralMatchesGiveTheFirstInByteOrder) {
  touch("space.bmp");
  touch("SPACE.BMP");
  touch("sPaCe.bmp");
#ifdef _WIN32
  // One file whatever its case: the name as asked finds it.
  EXPECT_EQ(scene::resolveFileName(folder_, "Space.bmp"), folder_ / "Space.bmp");
#else
  // 'S' (0x53) sorts before 's' (0x73), whatever order the folder lists them in.
  EXPECT_EQ(scene::resolveFileName(folder_, "Space.bmp"), folder_ / "SPACE.BMP");
#endif
}

TEST_F(FileNamesTest, NoMatchIsTheNameAsAsked) {
  touch("JUMP.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_, "ROOF.bmp"), folder_ / "ROOF.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_ / "missing", "ROOF.bmp"),
            folder_ / "missing" / "ROOF.bmp");
}

TEST_F(FileNamesTest, NamesWithAFolderAreNeverSearchedFor) {
  fs::create_directory(folder_ / "inner");
  touch("roof.bmp");  // beside inner/, reachable only through ".."
  EXPECT_EQ(scene::resolveFileName(folder_ / "inner", "../ROOF.bmp"),
            folder_ / "inner" / "../ROOF.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_ / "inner", ".."), folder_ / "inner" / "..");
}

// '\' separates folders on Windows and is a plain character on Linux; ':'
// names a drive on Windows. Neither lets a name leave the folder it is
// looked for in.
TEST_F(FileNamesTest, ABackslashOrAColonKeepsTheNameInsideTheFolder) {
  const std::string inside = scene::pathText(folder_);
  for (const char* name : {"C:ROOF.bmp", "C:\\ROOF.bmp", "\\ROOF.bmp",
                           "\\\\server\\share\\ROOF.bmp", "inner\\..\\ROOF.bmp"}) {
    const std::string found = scene::pathText(scene::resolveFileName(folder_, name));
    EXPECT_EQ(found.substr(0, inside.size() + 1), inside + kSeparator) << name;
    EXPECT_EQ(scene::pathText(scene::fileInFolder(folder_, name)), found) << name;
  }
}

TEST_F(FileNamesTest, ABackslashIsASeparatorOnlyOnWindows) {
  fs::create_directory(folder_ / "inner");
#ifdef _WIN32
  write("inner/leg1.bmp", picture(rgb(4, 5, 6)));
  EXPECT_EQ(scene::resolveFileName(folder_, "inner\\LEG1.bmp"), folder_ / "inner\\LEG1.bmp");
  EXPECT_EQ(scene::loadPicture(folder_, "inner\\LEG1.bmp").keyColour, rgb(4, 5, 6));
#else
  // A plain character of a name, searched for in any case like the others.
  write("inner\\leg1.bmp", picture(rgb(4, 5, 6)));
  write("inner/LEG1.bmp", picture(rgb(7, 8, 9)));
  EXPECT_EQ(scene::resolveFileName(folder_, "INNER\\LEG1.bmp"), folder_ / "inner\\leg1.bmp");
  EXPECT_EQ(scene::loadPicture(folder_, "INNER\\LEG1.bmp").keyColour, rgb(4, 5, 6));
#endif
}

// A folder named in letters beyond ASCII: found, read, and named in the
// error text as UTF-8 on every system.
TEST_F(FileNamesTest, AFolderNamedJorgsGamesWorks) {
  const std::string games = "J\xc3\xb6rg's games";
  const fs::path folder = folder_ / scene::pathOfText(games);
  fs::create_directory(folder);
  write(games + "/roof.BMP", picture(rgb(9, 8, 7)));
  EXPECT_EQ(scene::loadPicture(folder, "ROOF.bmp").keyColour, rgb(9, 8, 7));
  const std::string wall = scene::pathText(folder_) + kSeparator + games + kSeparator + "WALL1.bmp";
  EXPECT_EQ(errorOf(folder, "WALL1.bmp"),
            "Cannot open file \"" + wall + "\". " + testing_support::missingFileText());
  try {
    scene::loadPicture(folder, "WALL1.bmp");
  } catch (const scene::Error& e) {
    EXPECT_EQ(e.file(), wall);
  }
}

TEST_F(FileNamesTest, LoadsTheFileFoundInAnyCase) {
  write("wall1.BMP", picture(rgb(1, 2, 3)));
  const scene::Picture p = scene::loadPicture(folder_, "WALL1.bmp");
  EXPECT_EQ(p.width, 1);
  EXPECT_EQ(p.at(0, 0), rgb(1, 2, 3));
}

TEST_F(FileNamesTest, EveryLoadReadsTheFileAgain) {
  write("JUMP.bmp", picture(rgb(255, 0, 0)));
  EXPECT_EQ(scene::loadPicture(folder_, "JUMP.bmp").keyColour, rgb(255, 0, 0));
  write("JUMP.bmp", picture(rgb(0, 0, 255)));
  EXPECT_EQ(scene::loadPicture(folder_, "JUMP.bmp").keyColour, rgb(0, 0, 255));
}

// One reader loads every picture of the game, one after the other, into
// buffers kept from the loads before: what a load gives is the file as it is
// now, never a trace of an earlier, larger one.
TEST_F(FileNamesTest, AReaderKeepsItsBuffersButReadsEveryFileAsItIsNow) {
  const std::vector<std::uint8_t> wall = bmptest::solidBitmap(rgb(40, 40, 40), 64, 48);
  write("WALL1.bmp", wall);
  write("JUMP.bmp", picture(rgb(0, 110, 0)));
  scene::PictureReader reader;
  scene::Picture shown;
  reader.load(folder_, "WALL1.bmp", shown);
  const scene::Colour* storage = shown.pixels.data();
  reader.load(folder_, "JUMP.bmp", shown);
  EXPECT_EQ(shown.width, 1);
  EXPECT_EQ(shown.pixels, std::vector<scene::Colour>{rgb(0, 110, 0)});
  reader.load(folder_, "WALL1.bmp", shown);
  EXPECT_EQ(shown.pixels.data(), storage);
  EXPECT_EQ(shown.pixels, std::vector<scene::Colour>(64 * 48, rgb(40, 40, 40)));

  // The same file cut short: the bytes of the whole one read before are not
  // taken for its missing rows.
  write("WALL1.bmp", std::vector<std::uint8_t>(wall.begin(), wall.begin() + 200));
  try {
    reader.load(folder_, "WALL1.bmp", shown);
    ADD_FAILURE() << "a cut wall loaded";
  } catch (const scene::Error& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  touch("WALL1.bmp");
  reader.load(folder_, "WALL1.bmp", shown);
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileNamesTest, AFileReadIntoAUsedBufferIsTheWholeFileAndNothingMore) {
  write("LONG.WAV", std::vector<std::uint8_t>(5000, 7));
  write("SHORT.WAV", {1, 2, 3});
  std::vector<std::uint8_t> bytes;
  scene::readWholeFile(folder_ / "LONG.WAV", folder_ / "LONG.WAV", bytes);
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(5000, 7));
  scene::readWholeFile(folder_ / "SHORT.WAV", folder_ / "SHORT.WAV", bytes);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  touch("EMPTY.WAV");
  scene::readWholeFile(folder_ / "EMPTY.WAV", folder_ / "EMPTY.WAV", bytes);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FileNamesTest, AZeroByteFileIsAnEmptyPicture) {
  touch("STREET.bmp");
  EXPECT_TRUE(scene::loadPicture(folder_, "STREET.bmp").empty());
}

TEST_F(FileNamesTest, AMissingFileNamesThePathAsAsked) {
  EXPECT_EQ(errorOf("ROOF.bmp"), "Cannot open file \"" + scene::pathText(folder_ / "ROOF.bmp") +
                                     "\". " + testing_support::missingFileText());
}

TEST_F(FileNamesTest, AFolderIsNoPicture) {
  fs::create_directory(folder_ / "WALL2.BMP");
#ifdef _WIN32
  const std::string why = testing_support::windowsText(ERROR_ACCESS_DENIED);
#else
  const std::string why = "Is a directory";
#endif
  // Found in another case, but the text names the file the game asked for.
  EXPECT_EQ(errorOf("wall2.bmp"),
            "Cannot open file \"" + scene::pathText(folder_ / "wall2.bmp") + "\". " + why);
}

TEST_F(FileNamesTest, AnUnreadableFileGivesTheSystemsText) {
  write("LEG1.bmp", picture(rgb(1, 1, 1)));
#ifdef _WIN32
  // What Windows cannot read: a file another program holds open sharing nothing.
  const HANDLE held = CreateFileW((folder_ / "LEG1.bmp").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string why = testing_support::windowsText(ERROR_SHARING_VIOLATION);
#else
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  fs::permissions(folder_ / "LEG1.bmp", fs::perms::none);
  const std::string why = "Permission denied";
#endif
  EXPECT_EQ(errorOf("LEG1.bmp"),
            "Cannot open file \"" + scene::pathText(folder_ / "LEG1.bmp") + "\". " + why);
#ifdef _WIN32
  CloseHandle(held);
#endif
}

// The game opens a picture with writing by others denied: on Windows a file
// another program is writing fails like a missing one, with the system's
// text; Linux has no such rule and reads the file as it stands. A file
// another program only reads loads everywhere.
TEST_F(FileNamesTest, AFileHeldOpenForWritingFailsOnlyOnWindows) {
  write("WALL1.bmp", picture(rgb(3, 2, 1)));
  {
    const std::ifstream reader(folder_ / "WALL1.bmp", std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    EXPECT_EQ(scene::loadPicture(folder_, "WALL1.bmp").keyColour, rgb(3, 2, 1));
  }
  {
    const std::ofstream writer(folder_ / "WALL1.bmp", std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer.is_open());
#ifdef _WIN32
    EXPECT_EQ(errorOf("wall1.bmp"), "Cannot open file \"" + scene::pathText(folder_ / "wall1.bmp") +
                                        "\". " +
                                        testing_support::windowsText(ERROR_SHARING_VIOLATION));
#else
    EXPECT_EQ(scene::loadPicture(folder_, "wall1.bmp").keyColour, rgb(3, 2, 1));
#endif
  }
  // Closed, it loads again.
  EXPECT_EQ(scene::loadPicture(folder_, "WALL1.bmp").keyColour, rgb(3, 2, 1));
}

TEST_F(FileNamesTest, ABadFileGivesTheReadersError) {
  write("BORIM.bmp", {'B', 'M', 0, 0});
  EXPECT_EQ(errorOf("BORIM.bmp"), "Stream read error");
}

// The box names no file for a picture that is not a bitmap; the error still
// carries the file it read, for --verbose and the tools.
TEST_F(FileNamesTest, AnErrorCarriesTheFileTheGameTriedBesideItsText) {
  write("roof.bmp", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  try {
    scene::loadPicture(folder_, "ROOF.bmp");
    ADD_FAILURE() << "a GIF loaded";
  } catch (const scene::Error& e) {
    EXPECT_STREQ(e.what(), "Bitmap image is not valid");
#ifdef _WIN32
    EXPECT_EQ(e.file(), scene::pathText(folder_ / "ROOF.bmp"));  // Windows found it so
#else
    EXPECT_EQ(e.file(), scene::pathText(folder_ / "roof.bmp"));  // the file found, in its own case
#endif
    EXPECT_EQ(e.reason(), "file starts with bytes 0x47 0x49, not \"BM\"");
  }
  try {
    scene::loadPicture(folder_, "LEG2.bmp");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const scene::Error& e) {
    EXPECT_EQ(e.file(), scene::pathText(folder_ / "LEG2.bmp"));
    EXPECT_EQ(e.reason(), "");
  }
}

}  // namespace
