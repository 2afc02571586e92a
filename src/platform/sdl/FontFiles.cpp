// Face names to font files with fontconfig.
#include "platform/sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace platform::sdl {

namespace {

// Lets unique_ptr free fontconfig patterns, so every throw in find still releases the pattern and
// the match.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

// The configuration sits behind this struct so the header needs no fontconfig include; a null
// config means none could be loaded, which find reports by throwing.
struct FontFiles::Config {
  struct Deleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
  };
  std::unique_ptr<FcConfig, Deleter> config;
};

FontFiles::FontFiles(const std::filesystem::path& configFile)
    : config_(std::make_unique<Config>()) {
  // With no file named, the desktop's configuration and its fonts are loaded; a failure there
  // leaves config null.
  if (configFile.empty()) {
    config_->config.reset(FcInitLoadConfigAndFonts());
    return;
  }
  config_->config.reset(FcConfigCreate());
  const std::string file = configFile.string();
  // FcTrue makes a missing file an error; a failed parse or font build drops the whole
  // configuration, so find never matches against a half-loaded one.
  if (config_->config &&
      (!FcConfigParseAndLoad(config_->config.get(), reinterpret_cast<const FcChar8*>(file.c_str()),
                             FcTrue) ||
       !FcConfigBuildFonts(config_->config.get()))) {
    config_->config.reset();
  }
}

FontFiles::~FontFiles() = default;

FontFile FontFiles::find(std::string_view face) const {
  const std::string family(face);
  if (!config_->config) {
    throw std::runtime_error("no font for \"" + family + "\": cannot load the font configuration");
  }
  Pattern pattern(FcPatternCreate());
  if (!pattern) {
    throw std::runtime_error("FcPatternCreate: out of memory");
  }
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Regular weight and roman slant are asked for, so the match leans away from a family's bold or
  // italic files.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Configuration substitutions, such as family aliases, go in first, then defaults for anything
  // still unset; both must precede matching.
  FcConfigSubstitute(config_->config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config_->config.get(), pattern.get(), &result));
  FcChar8* file = nullptr;
  // A match without a file path is reported as no font, just like no match at all.
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw std::runtime_error("FcFontMatch: no font for \"" + family + "\"");
  }
  // The path and family are copied out because `file` and `chosen` point into `match`, which is
  // freed on return; family stays empty when the match names none.
  FontFile found{reinterpret_cast<const char*>(file), {}};
  FcChar8* chosen = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &chosen) == FcResultMatch) {
    found.family = reinterpret_cast<const char*>(chosen);
  }
  return found;
}

}  // namespace platform::sdl
