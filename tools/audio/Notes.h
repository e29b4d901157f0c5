// Note names of the equal-tempered scale ("A4" = MIDI 69 = 440 Hz, "C#5", "Bb3") and
// their frequencies. Shared by effect recipes and music scores so both read alike.
// What must stay true: octave 4 starts at middle C (C4 = MIDI 60), as scores assume.
#pragma once

#include <optional>
#include <string_view>

namespace audio {

/// The MIDI key of a note name such as "C4", "F#3" or "Bb5"; nullopt when it is not one.
std::optional<int> ParseNote(std::string_view name);
/// The frequency of a MIDI key (fractional keys allowed).
double KeyToHz(double key);

}  // namespace audio
