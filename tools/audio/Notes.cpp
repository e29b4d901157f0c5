/*
 * Converts note text to MIDI keys and keys to hertz by plain arithmetic, answering text it cannot
 * read with nullopt so that the caller words the error.
 */
#include "Notes.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace audio {

std::optional<int> ParseNote(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int STEPS[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int key = STEPS[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++key;
        ++i;
    } else if (name[i] == 'b') {
        --key;
        ++i;
    }
    int octave = 0;
    std::string_view rest = name.substr(i);
    if (rest.empty()) return std::nullopt;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    // The pointer check refuses trailing text, as in "C4x".
    if (ec != std::errc() || ptr != rest.data() + rest.size() || octave < -1 || octave > 9) return std::nullopt;
    // C4 gives (4 + 1) * 12 + 0 = 60; Cb4 gives 59, because an accidental may cross the octave
    // line.
    const int midi = (octave + 1) * 12 + key;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

double KeyToHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

}  // namespace audio
