// Effect recipes: one text file per clip (a [clip] section and one [voice NAME] section
// per layer) read into a ClipDef. The format is documented in assets/audio/README.md.
// What must stay true: a recipe either loads completely or fails with the file, line,
// field and reason; unknown fields are errors, so a typo never goes unnoticed.
#pragma once

#include <string>
#include <string_view>

#include "Ini.h"
#include "Synth.h"

namespace audio {

/// Reads a recipe from a parsed document; throws Error on any problem.
ClipDef ReadRecipe(const IniDocument& doc);
/// Loads and reads a recipe file.
ClipDef LoadRecipe(const std::string& path);
/// Parses "VALUE [-> VALUE [in SECONDS] [linear|exp]]"; `frequency` also accepts note names.
Sweep ParseSweep(const FieldReader& reader, std::string_view key, Sweep fallback, bool frequency, double min,
                 double max);

}  // namespace audio
