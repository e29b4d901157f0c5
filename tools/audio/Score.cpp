#include "Score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "Notes.h"
#include "Synth.h"

namespace audio {

namespace {

// Ticks per beat. Note positions stay fractional beats until EncodeMidi rounds them to this grid.
constexpr int PPQ = 480;

struct Drum {
    const char* name;
    int key;
};
constexpr Drum DRUMS[] = {
    {"kick", 36},  {"kick2", 35}, {"snare", 38},  {"snare2", 40},  {"rim", 37},    {"clap", 39},
    {"hat", 42},   {"phat", 44},  {"ohat", 46},   {"tom1", 50},    {"tom2", 48},   {"tom3", 45},
    {"tom4", 41},  {"crash", 49}, {"crash2", 57}, {"ride", 51},    {"bell", 53},   {"splash", 55},
    {"china", 52}, {"tamb", 54},  {"shaker", 70}, {"cowbell", 56}, {"cabasa", 69}, {"triangle", 81},
};

// Grid characters: loud accent, normal hit, soft ghost note.
int GridVelocity(char c) {
    switch (c) {
        case 'X':
            return 124;
        case 'x':
            return 108;
        case 'o':
            return 84;
        case '-':
            return 56;
        default:
            return 0;
    }
}

// Notes are timed in beats from the pattern's start. The default of one bar also makes an empty
// Pattern serve as the bar of rest that "_" stands for.
struct Pattern {
    int bars = 1;
    std::vector<NoteEvent> notes;
};

// Accepts a plain number or a fraction, so "3/4" gives 0.75. A zero divisor gives nullopt; the
// sign and upper limit are left to the caller.
std::optional<double> ParseDuration(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return ParseNumber(text);
    std::optional<double> a = ParseNumber(text.substr(0, slash));
    std::optional<double> b = ParseNumber(text.substr(slash + 1));
    if (!a || !b || *b == 0.0) return std::nullopt;
    return *a / *b;
}

// "C4+E4+G4:1/2@90" tokens; duration and velocity carry over to the next token.
void ReadNotes(const FieldReader& r, const std::string& text, double beatsWanted, Pattern& p) {
    double beat = 0.0;
    double duration = 1.0;
    int velocity = 96;
    const std::string form = "tokens are NOTE[+NOTE...][:BEATS][@VELOCITY] or r[:BEATS]";
    for (const std::string& token : SplitWords(text)) {
        if (token == "|") continue;  // a bar line, for the reader's eye
        std::string body = token;
        const size_t at = body.find('@');
        if (at != std::string::npos) {
            std::optional<double> v = ParseNumber(body.substr(at + 1));
            if (!v || *v < 1 || *v > 127 || *v != std::floor(*v)) {
                r.Fail("notes", "velocity in '" + token + "' must be 1..127");
            }
            velocity = static_cast<int>(*v);
            body = body.substr(0, at);
        }
        const size_t colon = body.find(':');
        if (colon != std::string::npos) {
            std::optional<double> d = ParseDuration(body.substr(colon + 1));
            if (!d || *d <= 0.0 || *d > 64.0)
                r.Fail("notes", "duration in '" + token + "' must be beats above 0, like 1, 0.5 or 3/4");
            duration = *d;
            body = body.substr(0, colon);
        }
        if (body != "r") {
            size_t start = 0;
            while (start <= body.size()) {
                size_t plus = body.find('+', start);
                if (plus == std::string::npos) plus = body.size();
                const std::string name = body.substr(start, plus - start);
                std::optional<int> key = ParseNote(name);
                if (!key) r.Fail("notes", "cannot read the note '" + name + "' in '" + token + "'; " + form);
                p.notes.push_back(NoteEvent{beat, duration, *key, velocity});
                start = plus + 1;
            }
        }
        beat += duration;
    }
    if (std::abs(beat - beatsWanted) > 1e-6) {
        r.Fail("notes", "the notes last " + std::to_string(beat) + " beats but the pattern is " +
                            std::to_string(beatsWanted) + " beats long");
    }
}

// Reads a pattern that may hold written notes, drum rows or both; all go into one list, which is
// not in time order, since PutChunk sorts later.
Pattern ReadPattern(const IniDocument& doc, const IniSection& s, int meter) {
    FieldReader r(doc, s);
    Pattern p;
    p.bars = static_cast<int>(r.Integer("bars", 1, 1, 64));
    const double beats = static_cast<double>(p.bars * meter);
    if (std::optional<std::string> notes = r.Text("notes")) ReadNotes(r, *notes, beats, p);
    const long stepsPerBar = r.Integer("steps", 16, 1, 96);
    // With a meter of 4 and 16 steps per bar, one step is 0.25 beats; 12 steps would give triplets
    // of a third of a beat.
    const double stepBeats = static_cast<double>(meter) / static_cast<double>(stepsPerBar);
    for (const IniEntry& e : s.entries) {
        // Any other field is taken for a drum row, which is how a misspelt name is caught here
        // with the list of valid ones.
        if (e.key == "bars" || e.key == "notes" || e.key == "steps") continue;
        const int key = DrumKey(e.key);
        if (key < 0) {
            std::string names;
            for (const Drum& d : DRUMS) names += (names.empty() ? "" : ", ") + std::string(d.name);
            r.Fail(e.key, "unknown field; a drum row is one of " + names);
        }
        // The row is read straight from the entry, not through the FieldReader, so it has to be
        // marked as used by hand.
        e.used = true;
        std::string cells;
        for (char c : e.value) {
            if (c != ' ' && c != '|') cells.push_back(c);
        }
        // Spaces and bar lines are only for the eye and are not counted. Two bars of 16 steps need
        // exactly 32 cells.
        if (cells.size() != static_cast<size_t>(stepsPerBar * p.bars)) {
            r.Fail(e.key, "has " + std::to_string(cells.size()) + " steps; " + std::to_string(p.bars) + " bar(s) of " +
                              std::to_string(stepsPerBar) + " steps need " + std::to_string(stepsPerBar * p.bars));
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == '.') continue;
            const int velocity = GridVelocity(cells[i]);
            if (velocity == 0) r.Fail(e.key, std::string("unknown step '") + cells[i] + "' (use X x o - or .)");
            p.notes.push_back(NoteEvent{static_cast<double>(i) * stepBeats, stepBeats, key, velocity});
        }
    }
    // A pattern made only of rests is accepted if it has 'notes', but not as drum rows without a
    // single hit.
    if (p.notes.empty() && !r.Has("notes")) r.FailSection("a pattern needs 'notes' or drum rows such as 'kick = x...'");
    return p;
}

Track ReadTrack(const IniDocument& doc, const IniSection& s, const Score& score,
                const std::map<std::string, Pattern>& patterns, Rng& rng) {
    FieldReader r(doc, s);
    Track t;
    t.name = s.name;
    const std::string drums = r.Text("drums").value_or("no");
    if (drums != "yes" && drums != "no") r.Fail("drums", "expected yes or no");
    t.drums = drums == "yes";
    if (t.drums && r.Has("transpose")) r.Fail("transpose", "drum tracks are not transposed");
    if (!t.drums && !r.Has("program")) r.FailSection("needs a 'program' (General MIDI, 1..128) or 'drums = yes'");
    t.program = static_cast<int>(r.Integer("program", 1, 1, 128));
    t.volume = static_cast<int>(r.Integer("volume", 100, 0, 127));
    t.pan = r.Number("pan", 0.0, -1.0, 1.0);
    t.reverb = static_cast<int>(r.Integer("reverb", 40, 0, 127));
    t.chorus = static_cast<int>(r.Integer("chorus", 0, 0, 127));
    const int transpose = static_cast<int>(r.Integer("transpose", 0, -48, 48));
    const double velocityScale = r.Number("velocity", 1.0, 0.1, 2.0);
    const double gate = r.Number("gate", 0.92, 0.05, 4.0);
    const int humanize = static_cast<int>(r.Integer("humanize", 0, 0, 30));
    std::optional<std::string> sequence = r.Text("sequence");
    if (!sequence) r.FailSection("needs a 'sequence' of patterns");
    int bar = 0;
    for (const std::string& item : SplitWords(*sequence)) {
        if (item == "|") continue;
        // name[+N|-N][*R]
        std::string name = item;
        int repeat = 1;
        int shift = 0;
        const size_t star = name.find('*');
        if (star != std::string::npos) {
            std::optional<double> n = ParseNumber(name.substr(star + 1));
            if (!n || *n < 1 || *n > 256 || *n != std::floor(*n))
                r.Fail("sequence", "bad repeat count in '" + item + "'");
            repeat = static_cast<int>(*n);
            name = name.substr(0, star);
        }
        const size_t sign = name.find_first_of("+-", 1);
        if (sign != std::string::npos) {
            std::optional<double> n = ParseNumber(name.substr(sign));
            if (!n || *n != std::floor(*n) || std::abs(*n) > 48)
                r.Fail("sequence", "bad transposition in '" + item + "'");
            if (t.drums) r.Fail("sequence", "drum patterns are not transposed ('" + item + "')");
            shift = static_cast<int>(*n);
            name = name.substr(0, sign);
        }
        const Pattern* pattern = nullptr;
        Pattern rest;
        if (name == "_") {
            pattern = &rest;
        } else {
            auto it = patterns.find(name);
            if (it == patterns.end()) r.Fail("sequence", "no [pattern " + name + "] in this score");
            pattern = &it->second;
        }
        for (int k = 0; k < repeat; ++k) {
            const double origin = static_cast<double>(bar * score.meter);
            for (const NoteEvent& n : pattern->notes) {
                NoteEvent e = n;
                e.beat += origin;
                if (!t.drums) {
                    e.key += transpose + shift;
                    e.length *= gate;
                }
                if (e.key < 0 || e.key > 127) r.Fail("sequence", "'" + item + "' moves a note out of the MIDI range");
                double v = e.velocity * velocityScale;
                if (humanize > 0) v += std::round(rng.Bipolar() * humanize);
                e.velocity = std::clamp(static_cast<int>(std::lround(v)), 1, 127);
                t.notes.push_back(e);
            }
            bar += pattern->bars;
        }
    }
    if (bar != score.bars) {
        r.Fail("sequence",
               "fills " + std::to_string(bar) + " bars but the song loops after " + std::to_string(score.bars));
    }
    return t;
}

// Writes a MIDI variable-length number: seven bits per byte, highest group first, with the top bit
// set on all but the last byte. The groups are gathered lowest first and then written backwards.
// 480 is 3 * 128 + 96 and becomes 0x83 0x60. Five bytes are enough for any 32-bit value.
void PutVar(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = static_cast<uint8_t>(v & 0x7F);
    while ((v >>= 7) != 0) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(bytes[--n]);
}
// Big-endian, as MIDI files require whatever the machine's own byte order; Put16 does the same.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

// One event at an absolute tick. At equal ticks the order runs setup 0, note-off 1, note-on 2,
// closing event 3, so a repeated key is released before it is struck again.
struct MidiEvent {
    uint32_t tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<uint8_t> bytes;
};

void PutChunk(std::vector<uint8_t>& file, std::vector<MidiEvent> events, uint32_t endTick) {
    // The sort must be stable, so that events equal in tick and order, such as the setup events at
    // tick 0, keep the order in which they were added.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const MidiEvent& e : events) {
        PutVar(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end marker is placed at endTick, so a track lasts through the tail even when its last
    // event is earlier. The test keeps the unsigned subtraction from wrapping.
    PutVar(body, endTick > now ? endTick - now : 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk states its length before its content, which is why the body is built separately
    // first.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
}

std::vector<uint8_t> Meta(uint8_t type, const std::string& text) {
    std::vector<uint8_t> b{0xFF, type};
    PutVar(b, static_cast<uint32_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

}  // namespace

int DrumKey(const std::string& name) {
    for (const Drum& d : DRUMS) {
        if (name == d.name) return d.key;
    }
    // No drum has a negative key, so -1 can stand for an unknown name.
    return -1;
}

// At tempo 120 this is 500000. The lowest allowed tempo, 30, gives 2000000, which still fits the
// three bytes of the MIDI tempo event.
uint32_t Score::MicrosPerBeat() const { return static_cast<uint32_t>(std::lround(60'000'000.0 / tempo)); }

size_t Score::LoopFrames(int rate) const {
    // Uses the rounded beat length, the same one the MIDI file carries, rather than the tempo
    // itself; otherwise the loop point could drift from the rendered music. Eight bars of 4 at
    // tempo 120 last 32 * 0.5 = 16 seconds, or 768000 frames at a rate of 48000.
    const double seconds = static_cast<double>(bars * meter) * MicrosPerBeat() / 1e6;
    return static_cast<size_t>(std::llround(seconds * rate));
}

Score ReadScore(const IniDocument& doc) {
    const IniSection* song = doc.One("song");
    if (song == nullptr) Fail(doc.path, 0, "", "a score needs a [song] section");
    FieldReader r(doc, *song);
    Score score;
    score.tempo = r.Number("tempo", 120.0, 30.0, 300.0);
    score.meter = static_cast<int>(r.Integer("meter", 4, 1, 16));
    score.bars = static_cast<int>(r.Integer("bars", 8, 1, 512));
    score.tail = r.Number("tail", 4.0, 0.0, 20.0);
    score.category = r.Text("category").value_or("music");
    if (const IniEntry* e = song->Find("category")) score.categoryLine = e->line;
    // One generator serves all tracks, so adding notes to a humanized track changes the draws of
    // the tracks after it.
    Rng rng(static_cast<uint64_t>(r.Integer("seed", 1, 0, 1L << 40)));

    std::map<std::string, Pattern> patterns;
    // Patterns are gathered before any track is read, so a track may stand above the patterns it
    // uses.
    for (const IniSection* s : doc.All("pattern")) {
        if (s->name.empty()) Fail(doc.path, s->line, "", "a pattern needs a name: [pattern NAME]");
        if (s->name == "_") Fail(doc.path, s->line, "", "'_' is the empty bar and cannot be a pattern name");
        if (patterns.count(s->name)) Fail(doc.path, s->line, "pattern " + s->name, "defined twice");
        patterns[s->name] = ReadPattern(doc, *s, score.meter);
    }
    int nextChannel = 0;
    for (const IniSection* s : doc.All("track")) {
        if (s->name.empty()) Fail(doc.path, s->line, "", "a track needs a name: [track NAME]");
        Track t = ReadTrack(doc, *s, score, patterns, rng);
        if (t.drums) {
            // Counted from 0, this is the General MIDI drum channel. All drum tracks share it, so
            // they do not count towards the limit on melodic tracks.
            t.channel = 9;
        } else {
            // Skips the drum channel, leaving 0 to 8 and 10 to 15, which is 15 melodic tracks; the
            // sixteenth finds nextChannel at 16 and fails.
            if (nextChannel == 9) ++nextChannel;
            if (nextChannel > 15) Fail(doc.path, s->line, "track " + s->name, "more than 15 melodic tracks");
            t.channel = nextChannel++;
        }
        score.tracks.push_back(std::move(t));
    }
    if (score.tracks.empty()) Fail(doc.path, 0, "", "a score needs at least one [track NAME] section");
    doc.CheckAllUsed({"song", "pattern", "track"});
    return score;
}

Score LoadScore(const std::string& path) { return ReadScore(IniDocument::Load(path)); }

std::vector<uint8_t> EncodeMidi(const Score& score) {
    const uint32_t loopTicks = static_cast<uint32_t>(score.bars * score.meter * PPQ);
    const double ticksPerSecond = PPQ * 1e6 / score.MicrosPerBeat();
    const uint32_t endTick = loopTicks + static_cast<uint32_t>(std::ceil(score.tail * ticksPerSecond));
    std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
    Put32(file, 6);
    Put16(file, 1);
    Put16(file, static_cast<uint32_t>(score.tracks.size() + 1));
    Put16(file, PPQ);

    std::vector<MidiEvent> conductor;
    const uint32_t us = score.MicrosPerBeat();
    conductor.push_back(
        {0,
         0,
         {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}});
    conductor.push_back({0, 0, {0xFF, 0x58, 0x04, static_cast<uint8_t>(score.meter), 2, 24, 8}});
    PutChunk(file, conductor, endTick);

    for (const Track& t : score.tracks) {
        std::vector<MidiEvent> ev;
        const uint8_t ch = static_cast<uint8_t>(t.channel);
        ev.push_back({0, 0, Meta(0x03, t.name)});
        ev.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(t.program - 1)}});
        auto cc = [&](uint8_t number, int value) {
            ev.push_back(
                {0, 0, {static_cast<uint8_t>(0xB0 | ch), number, static_cast<uint8_t>(std::clamp(value, 0, 127))}});
        };
        cc(7, t.volume);
        cc(10, static_cast<int>(std::lround(64 + t.pan * 63)));
        cc(91, t.reverb);
        cc(93, t.chorus);
        for (const NoteEvent& n : t.notes) {
            const uint32_t on = static_cast<uint32_t>(std::lround(n.beat * PPQ));
            const uint32_t off = std::max(on + 1, static_cast<uint32_t>(std::lround((n.beat + n.length) * PPQ)));
            const uint8_t key = static_cast<uint8_t>(n.key);
            ev.push_back({on, 2, {static_cast<uint8_t>(0x90 | ch), key, static_cast<uint8_t>(n.velocity)}});
            ev.push_back({std::min(off, endTick), 1, {static_cast<uint8_t>(0x80 | ch), key, 0}});
        }
        // All notes off at the very end: the render stops there, and nothing hangs on.
        ev.push_back({endTick, 3, {static_cast<uint8_t>(0xB0 | ch), 123, 0}});
        PutChunk(file, ev, endTick);
    }
    return file;
}

}  // namespace audio
