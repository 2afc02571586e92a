// Face names to font files with fontconfig.
#include "platform/sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace platform::sdl {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

struct FontFiles::Config {
  struct Deleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
  };
  std::unique_ptr<FcConfig, Deleter> config;
};

FontFiles::FontFiles() : config_(std::make_unique<Config>()) {
  config_->config.reset(FcInitLoadConfigAndFonts());
  if (!config_->config) {
    throw std::runtime_error("FcInitLoadConfigAndFonts: cannot load the font configuration");
  }
}

FontFiles::~FontFiles() = default;

FontFile FontFiles::find(std::string_view face) const {
  const std::string family(face);
  Pattern pattern(FcPatternCreate());
  if (!pattern) {
    throw std::runtime_error("FcPatternCreate: out of memory");
  }
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config_->config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config_->config.get(), pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw std::runtime_error("FcFontMatch: no font for \"" + family + "\"");
  }
  FontFile found{reinterpret_cast<const char*>(file), {}};
  FcChar8* chosen = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &chosen) == FcResultMatch) {
    found.family = reinterpret_cast<const char*>(chosen);
  }
  return found;
}

}  // namespace platform::sdl
