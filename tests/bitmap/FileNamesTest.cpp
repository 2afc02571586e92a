// Picture files by name: letter case does not matter, the exact name wins,
// every load reads the file again, and a file that cannot be read gives the
// game's "Cannot open file" text.
#include "bitmap/FileNames.h"
#include "bitmap/GameFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "bitmap/Error.h"

namespace {

namespace fs = std::filesystem;
using scene::rgb;

// A fresh folder for each test, removed afterwards.
class FileNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "roofjump-names-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary);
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

  std::string errorOf(const std::string& name) const {
    try {
      scene::loadPicture(folder_, name);
      return "";
    } catch (const scene::Error& e) {
      return e.what();
    }
  }

  fs::path folder_;
};

TEST_F(FileNamesTest, TheExactNameComesFirst) {
  touch("SPACE.bmp");
  touch("Space.bmp");
  touch("space.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_, "Space.bmp"), folder_ / "Space.bmp");
  EXPECT_EQ(scene::resolveFileName(folder_, "SPACE.bmp"), folder_ / "SPACE.bmp");
}

TEST_F(FileNamesTest, OtherwiseAnyLetterCaseMatches) {
  touch("roof.BMP");
  touch("roof.bmp.bak");
  EXPECT_EQ(scene::resolveFileName(folder_, "ROOF.bmp"), folder_ / "roof.BMP");
}

TEST_F(FileNamesTest, SeveralMatchesGiveTheFirstInByteOrder) {
  touch("space.bmp");
  touch("SPACE.BMP");
  touch("sPaCe.bmp");
  // 'S' (0x53) sorts before 's' (0x73), whatever order the folder lists them in.
  EXPECT_EQ(scene::resolveFileName(folder_, "Space.bmp"), folder_ / "SPACE.BMP");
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

TEST_F(FileNamesTest, AZeroByteFileIsAnEmptyPicture) {
  touch("STREET.bmp");
  EXPECT_TRUE(scene::loadPicture(folder_, "STREET.bmp").empty());
}

TEST_F(FileNamesTest, AMissingFileNamesThePathAsAsked) {
  EXPECT_EQ(errorOf("ROOF.bmp"), "Cannot open file \"" + (folder_ / "ROOF.bmp").string() +
                                     "\". No such file or directory");
}

TEST_F(FileNamesTest, AFolderIsNoPicture) {
  fs::create_directory(folder_ / "WALL2.BMP");
  // Found in another case, but the text names the file the game asked for.
  EXPECT_EQ(errorOf("wall2.bmp"),
            "Cannot open file \"" + (folder_ / "wall2.bmp").string() + "\". Is a directory");
}

TEST_F(FileNamesTest, AnUnreadableFileGivesTheSystemsText) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  write("LEG1.bmp", picture(rgb(1, 1, 1)));
  fs::permissions(folder_ / "LEG1.bmp", fs::perms::none);
  EXPECT_EQ(errorOf("LEG1.bmp"),
            "Cannot open file \"" + (folder_ / "LEG1.bmp").string() + "\". Permission denied");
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
    EXPECT_EQ(e.file(), (folder_ / "roof.bmp").string());  // the file found, in its own case
    EXPECT_EQ(e.reason(), "file starts with bytes 0x47 0x49, not \"BM\"");
  }
  try {
    scene::loadPicture(folder_, "LEG2.bmp");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const scene::Error& e) {
    EXPECT_EQ(e.file(), (folder_ / "LEG2.bmp").string());
    EXPECT_EQ(e.reason(), "");
  }
}

}  // namespace
