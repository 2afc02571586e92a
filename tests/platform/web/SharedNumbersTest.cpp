// The numbers the page's script and the game's C++ side agree on, read from
// the page as the browser gets it (page/shared-numbers.js, index.html) and
// compared with the C++ names: a number changed on one side alone fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/web/DomKeys.h"
#include "platform/web/Page.h"
#include "platform/web/SharedNumbers.h"
#include "platform/web/WebGame.h"
#include "scene/Clock.h"

namespace {

using platform::web::WebGame;

std::string readPageFile(const char* name) {
  const std::filesystem::path path = std::filesystem::path(ROOFJUMP_PAGE_DIR) / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every `export const NAME = INTEGER;` of the script. Any other export is a
// fault of its own: this test could not compare it.
std::map<std::string, double> scriptNumbers(const std::string& script) {
  static const std::regex number(R"(export const ([A-Z0-9_]+) = (-?[0-9]+);)");
  std::map<std::string, double> numbers;
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_match(line, m, number)) {
      EXPECT_TRUE(numbers.emplace(m[1], std::stod(m[2])).second) << m[1] << " twice";
    } else if (line.starts_with("export")) {
      ADD_FAILURE() << "not a line this test reads: " << line;
    }
  }
  return numbers;
}

// The differences, one line each, named; nothing when the two agree.
std::string differences(const std::map<std::string, double>& script,
                        const std::map<std::string, double>& game) {
  std::set<std::string> names;
  for (const auto& [name, value] : script) {
    names.insert(name);
  }
  for (const auto& [name, value] : game) {
    names.insert(name);
  }
  std::ostringstream out;
  for (const std::string& name : names) {
    const auto s = script.find(name);
    const auto g = game.find(name);
    if (s == script.end()) {
      out << name << ": the script has no such number\n";
    } else if (g == game.end()) {
      out << name << ": the game has no such number (add it to this test's table)\n";
    } else if (s->second != g->second) {
      out << name << ": the script says " << s->second << ", the game " << g->second << "\n";
    }
  }
  return out.str();
}

TEST(SharedNumbersTest, TheScriptNamesEveryNumberAsTheGameDoes) {
  using namespace platform::web;
  // clang-format off
  const std::map<std::string, double> game = {
      {"MODIFIER_SHIFT",     kShift},
      {"MODIFIER_CONTROL",   kControl},
      {"MODIFIER_ALT",       kAlt},
      {"MODIFIER_META",      kMeta},
      {"MODIFIER_ALT_GRAPH", kAltGraph},
      {"FRAME_NONE",         static_cast<int>(WebGame::Frame::None)},
      {"FRAME_SHOWN",        static_cast<int>(WebGame::Frame::Shown)},
      {"FRAME_LATER",        static_cast<int>(WebGame::Frame::Later)},
      {"CONTROL_SPACE",      static_cast<int>(scene::Control::Space)},
      {"CONTROL_JUMP",       static_cast<int>(scene::Control::Jump)},
      {"NO_TICK",            kNoTickMs},
      {"TEXT_WIDTH_SHIFT",   kTextWidthShift},
  };
  // clang-format on
  EXPECT_EQ(differences(scriptNumbers(readPageFile("shared-numbers.js")), game), "");
}

// A page that is never asked for anything: the game is not started.
class NoPage final : public platform::web::Page {
 public:
  void openBox(scene::ErrorBoxId, std::string_view, std::string_view) override {}
  void closeBox(scene::ErrorBoxId) override {}
  void repeatBox(scene::ErrorBoxId, std::string_view) override {}
  void playSound(std::string_view, const std::vector<std::uint8_t>*) override {}
  scene::TextImage renderText(std::string_view, const scene::Font&) override { return {}; }
  void announce(std::string_view) override {}
};

// The script copies each frame into an image of the canvas's size.
TEST(SharedNumbersTest, TheCanvasIsAsLargeAsTheGamesFrame) {
  const std::string page = readPageFile("index.html");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      page, m, std::regex(R"re(<canvas id="game" width="([0-9]+)" height="([0-9]+)")re")))
      << "index.html has no <canvas id=\"game\" width=... height=...>";
  NoPage noPage;
  scene::VirtualClock clock;
  WebGame game(noPage, clock, "no-folder", "roofjump");
  EXPECT_EQ(std::stoi(m[1]), game.width());
  EXPECT_EQ(std::stoi(m[2]), game.height());
}

}  // namespace
