// Music scores: a [song] (tempo, metre, loop length), [pattern NAME] sections of notes
// or drum grids, and [track NAME] sections that set an instrument and arrange patterns
// bar by bar. A score becomes a General MIDI file for the soundfont synthesiser.
// What must stay true: every track fills the loop exactly (checked, with the field that
// is off), and the MIDI file plays `tail` seconds past the loop end so that release and
// reverb tails exist to be folded back onto the loop's start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Ini.h"

namespace audio {

/// One note, timed in beats from the loop start.
struct NoteEvent {
    double beat = 0.0;
    double length = 1.0;
    int key = 60;
    int velocity = 96;
};

/// One instrument part.
struct Track {
    std::string name;
    bool drums = false;
    int channel = 0;   ///< 0-based MIDI channel (9 for drums)
    int program = 1;   ///< General MIDI program (or drum kit), 1-based
    int volume = 100;  ///< 0..127
    double pan = 0.0;  ///< -1 (left) .. 1 (right)
    int reverb = 40;   ///< 0..127
    int chorus = 0;    ///< 0..127
    std::vector<NoteEvent> notes;
};

/// A whole loop.
struct Score {
    double tempo = 120.0;
    int meter = 4;
    int bars = 8;
    double tail = 4.0;  ///< seconds rendered after the loop end and folded back
    std::string category = "music";
    int categoryLine = 0;  ///< where the score names it, for messages
    std::vector<Track> tracks;

    /// Microseconds per beat as the MIDI file stores it.
    uint32_t MicrosPerBeat() const;
    /// The loop's length in frames at `rate`, from the stored tempo.
    size_t LoopFrames(int rate) const;
};

/// Reads a score from a parsed document; throws Error on any problem.
Score ReadScore(const IniDocument& doc);
/// Loads and reads a score file.
Score LoadScore(const std::string& path);
/// Encodes the score as a format-1 Standard MIDI File.
std::vector<uint8_t> EncodeMidi(const Score& score);
/// The General MIDI percussion key of a drum name ("kick", "snare", "hat", ...), or -1.
int DrumKey(const std::string& name);

}  // namespace audio
