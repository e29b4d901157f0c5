#include "Recipe.h"

#include <cmath>
#include <sstream>

#include "Notes.h"

namespace audio {

namespace {

// A plain number wins, so "440" is 440 Hz, while "A4" goes through key 69 to the same 440 Hz.
// Without `frequency` a note name yields nullopt, so a duty cannot be written as a note.
std::optional<double> ParseValue(const std::string& word, bool frequency) {
    if (std::optional<double> n = ParseNumber(word)) return n;
    if (frequency) {
        if (std::optional<int> key = ParseNote(word)) return KeyToHz(*key);
    }
    return std::nullopt;
}

std::string Range(double min, double max) {
    std::ostringstream s;
    s << min << " and " << max;
    return s.str();
}

Wave ParseWave(const FieldReader& r) {
    const std::string w = r.Text("wave").value_or("sine");
    if (w == "sine") return Wave::SINE;
    if (w == "square") return Wave::SQUARE;
    if (w == "saw") return Wave::SAW;
    if (w == "triangle") return Wave::TRIANGLE;
    if (w == "noise") return Wave::NOISE;
    // Fail throws, which is why no return follows it.
    r.Fail("wave", "expected sine, square, saw, triangle or noise, got '" + w + "'");
}

FilterKind ParseFilter(const FieldReader& r) {
    const std::string f = r.Text("filter").value_or("none");
    if (f == "none") return FilterKind::NONE;
    if (f == "lowpass") return FilterKind::LOWPASS;
    if (f == "highpass") return FilterKind::HIGHPASS;
    if (f == "bandpass") return FilterKind::BANDPASS;
    r.Fail("filter", "expected none, lowpass, highpass or bandpass, got '" + f + "'");
}

// "A B [C]" as numbers within ranges; returns false when absent.
bool ParsePair(const FieldReader& r, std::string_view key, double& a, double& b, double* c, double aMax, double bMax,
               std::string_view what) {
    std::optional<std::string> text = r.Text(key);
    if (!text) return false;
    std::vector<std::string> words = SplitWords(*text);
    const size_t wanted = c ? 3 : 2;
    if (words.size() != 2 && words.size() != wanted) r.Fail(key, "expected " + std::string(what));
    std::optional<double> va = ParseNumber(words[0]);
    std::optional<double> vb = ParseNumber(words[1]);
    if (!va || !vb || *va < 0 || *vb < 0 || *va > aMax || *vb > bMax) {
        r.Fail(key, "expected " + std::string(what) + ", got '" + *text + "'");
    }
    a = *va;
    b = *vb;
    if (c && words.size() == 3) {
        std::optional<double> vc = ParseNumber(words[2]);
        if (!vc || *vc < 0 || *vc > 10) r.Fail(key, "expected " + std::string(what) + ", got '" + *text + "'");
        *c = *vc;
    }
    return true;
}

// Fills one voice from its section. Beyond the range of each field it refuses combinations that
// contradict each other, such as notes with a pitch or a cutoff without a filter, so that a
// setting is not dropped silently.
Voice ReadVoice(const IniDocument& doc, const IniSection& section) {
    FieldReader r(doc, section);
    Voice v;
    v.name = section.name;
    v.wave = ParseWave(r);
    if (r.Has("notes")) {
        if (r.Has("pitch")) r.Fail("notes", "a voice has either 'pitch' or 'notes', not both");
        for (const std::string& word : SplitWords(*r.Text("notes"))) {
            if (word == "-" || word == "_") {
                // A rest is stored as -1, which cannot clash with a note because ParseNote returns
                // 0 to 127.
                v.keys.push_back(-1.0);
            } else if (std::optional<int> key = ParseNote(word)) {
                v.keys.push_back(*key);
            } else {
                r.Fail("notes", "expected note names such as C5 or F#4 (or '-' for a rest), got '" + word + "'");
            }
        }
        if (v.keys.empty()) r.Fail("notes", "lists no notes");
        // The step is asked for only in this branch, so a 'step' beside 'pitch' stays unread and
        // is left for CheckAllUsed.
        v.step = r.Number("step", 0.1, 0.005, 2.0);
    } else {
        // Noise may have a pitch of 0 and defaults to it; the other waves default to 440 Hz and
        // may not go below 10 Hz.
        v.pitch = ParseSweep(r, "pitch", Sweep::Constant(v.wave == Wave::NOISE ? 0.0 : 440.0), true,
                             v.wave == Wave::NOISE ? 0.0 : 10.0, 20000.0);
    }
    v.duty = ParseSweep(r, "duty", Sweep::Constant(0.5), false, 0.02, 0.98);
    v.start = r.Number("start", 0.0, 0.0, 10.0);
    v.envelope.attack = r.Number("attack", 0.002, 0.0, 10.0);
    v.envelope.decay = r.Number("decay", 0.1, 0.0, 10.0);
    v.envelope.sustain = r.Number("sustain", 0.0, 0.0, 1.0);
    v.envelope.hold = r.Number("hold", 0.0, 0.0, 10.0);
    v.envelope.release = r.Number("release", 0.05, 0.0, 10.0);
    v.envelope.curve = r.Number("curve", 4.0, 0.0, 20.0);
    // Each time may be zero by itself, but a voice whose times are all zero is refused.
    if (v.envelope.Length() <= 0.0) r.FailSection("the envelope has no length (attack + decay + hold + release)");
    v.gainDb = r.Number("gain", 0.0, -60.0, 12.0);
    if (ParsePair(r, "vibrato", v.vibratoRate, v.vibratoCents, &v.vibratoDelay, 40.0, 2400.0,
                  "'RATE_HZ DEPTH_CENTS [DELAY_S]'")) {
        // ParsePair lets 0 through, because a depth of 0 is allowed, so the rate needs its own
        // check.
        if (v.vibratoRate <= 0.0) r.Fail("vibrato", "the rate must be above 0 Hz");
    }
    if (ParsePair(r, "tremolo", v.tremoloRate, v.tremoloDepth, nullptr, 60.0, 1.0, "'RATE_HZ DEPTH_0_TO_1'")) {
        if (v.tremoloRate <= 0.0) r.Fail("tremolo", "the rate must be above 0 Hz");
    }
    v.filter = ParseFilter(r);
    if (v.filter != FilterKind::NONE) {
        if (!r.Has("cutoff")) r.Fail("filter", "a filter needs a 'cutoff'");
        v.cutoff = ParseSweep(r, "cutoff", v.cutoff, true, 20.0, 20000.0);
        v.resonance = r.Number("resonance", 0.707, 0.1, 20.0);
        v.poles = static_cast<int>(r.Integer("poles", 2, 2, 4));
        // The integer range 2 to 4 still admits 3, which is refused here.
        if (v.poles != 2 && v.poles != 4) r.Fail("poles", "expected 2 or 4");
    } else if (r.Has("cutoff") || r.Has("resonance") || r.Has("poles")) {
        // Names the first of the three fields that is present, so the error points at something
        // the recipe really contains.
        r.Fail(r.Has("cutoff") ? "cutoff" : r.Has("resonance") ? "resonance" : "poles", "needs a 'filter'");
    }
    v.drive = r.Number("drive", 0.0, 0.0, 1.0);
    double count = 1.0;
    if (ParsePair(r, "unison", count, v.unisonCents, nullptr, 16.0, 1200.0, "'COUNT SPREAD_CENTS'")) {
        // ParsePair delivers doubles and has already capped the count at 16; this rejects 0 and
        // fractions such as 2.5 before the cast would truncate them.
        if (count < 1.0 || count != std::floor(count)) r.Fail("unison", "the count is a whole number from 1 to 16");
        v.unison = static_cast<int>(count);
    }
    v.fmRatio = r.Number("fm_ratio", 0.0, 0.0, 32.0);
    v.fmIndex = ParseSweep(r, "fm_index", Sweep::Constant(0.0), false, 0.0, 50.0);
    if (v.fmRatio > 0.0 && !r.Has("fm_index")) r.Fail("fm_ratio", "phase modulation also needs an 'fm_index'");
    // Can only be judged once both the modulation and the unison fields have been read.
    if (v.wave == Wave::NOISE && (v.fmRatio > 0.0 || v.unison > 1)) {
        r.FailSection("noise takes neither phase modulation nor unison");
    }
    return v;
}

}  // namespace

// Walks the words from left to right with i as the cursor, each optional part moving it on. With
// `frequency`, "A4 -> A5 in 0.2" starts at 440, sets to = 880 and time = 0.2, and is exponential
// by default. The fallback is returned as given, without a range check.
Sweep ParseSweep(const FieldReader& r, std::string_view key, Sweep fallback, bool frequency, double min, double max) {
    std::optional<std::string> text = r.Text(key);
    if (!text) return fallback;
    const std::vector<std::string> w = SplitWords(*text);
    const std::string form = frequency ? "'HZ_OR_NOTE [-> HZ_OR_NOTE [in SECONDS] [linear|exp]]'"
                                       : "'VALUE [-> VALUE [in SECONDS] [linear|exp]]'";
    auto bad = [&](const std::string& why) { r.Fail(key, why + "; the form is " + form); };
    if (w.empty()) bad("empty value");
    // Relies on bad() throwing before *v is read. The limits apply after notes become hertz: "C-1"
    // is about 8.18 Hz and so falls below a minimum of 10.
    auto value = [&](const std::string& word) {
        std::optional<double> v = ParseValue(word, frequency);
        if (!v) bad("cannot read '" + word + "'");
        if (*v < min || *v > max) r.Fail(key, "'" + word + "' is out of range (between " + Range(min, max) + ")");
        return *v;
    };
    Sweep s = Sweep::Constant(value(w[0]));
    size_t i = 1;
    if (i < w.size()) {
        // A second word must be the arrow, so a time or curve without a target, as in "440 exp",
        // is refused.
        if (w[i] != "->" || i + 1 >= w.size()) bad("expected '->' and a second value");
        s.to = value(w[i + 1]);
        i += 2;
    }
    if (i < w.size() && w[i] == "in") {
        if (i + 1 >= w.size()) bad("'in' needs a time in seconds");
        std::optional<double> t = ParseNumber(w[i + 1]);
        if (!t || *t <= 0.0 || *t > 30.0) bad("the sweep time must be a number of seconds above 0");
        s.time = *t;
        i += 2;
    }
    if (i < w.size() && (w[i] == "linear" || w[i] == "exp")) {
        s.exponential = w[i] == "exp";
        ++i;
    } else {
        // With no curve named, frequencies glide exponentially, because equal ratios are heard as
        // equal steps; other values move linearly.
        s.exponential = frequency;
    }
    // The parts have a fixed order, so a curve written before the time leaves words over and ends
    // here.
    if (i != w.size()) bad("unexpected '" + w[i] + "'");
    return s;
}

ClipDef ReadRecipe(const IniDocument& doc) {
    const IniSection* clipSection = doc.One("clip");
    if (clipSection == nullptr) Fail(doc.path, 0, "", "a recipe needs a [clip] section");
    FieldReader r(doc, *clipSection);
    ClipDef clip;
    std::optional<std::string> category = r.Text("category");
    if (!category || category->empty()) r.FailSection("needs a 'category' (see assets/audio/mix.ini)");
    clip.category = *category;
    // Find cannot come back empty here, as the category's text was read just above. The line is
    // kept so that a later failed lookup in the mix table can point to it.
    clip.categoryLine = clipSection->Find("category")->line;
    clip.seed = static_cast<uint64_t>(r.Integer("seed", 1, 0, 1L << 40));
    clip.echoDelay = r.Number("echo_delay", 0.0, 0.0, 1.0);
    clip.echoFeedback = r.Number("echo_feedback", 0.3, 0.0, 0.9);
    clip.echoMix = r.Number("echo_mix", 0.3, 0.0, 1.0);
    clip.echoDamp = r.Number("echo_damp", 5000.0, 200.0, 20000.0);
    clip.highpass = r.Number("highpass", 25.0, 0.0, 5000.0);
    clip.lowpass = r.Number("lowpass", 0.0, 0.0, 20000.0);
    clip.fadeIn = r.Number("fade_in", 0.002, 0.0, 1.0);
    clip.fadeOut = r.Number("fade_out", 0.01, 0.0, 2.0);
    clip.maxLength = r.Number("max_length", 8.0, 0.01, 30.0);
    for (const IniSection* s : doc.All("voice")) {
        if (s->name.empty()) Fail(doc.path, s->line, "", "a voice needs a name: [voice NAME]");
        // Compares with the voices read so far, so the error carries the line of the second use.
        for (const Voice& other : clip.voices) {
            if (other.name == s->name) Fail(doc.path, s->line, "voice " + s->name, "this voice name is used twice");
        }
        clip.voices.push_back(ReadVoice(doc, *s));
    }
    if (clip.voices.empty()) Fail(doc.path, 0, "", "a recipe needs at least one [voice NAME] section");
    // Must follow the reading of all voices; any earlier and their fields would still count as
    // unused.
    doc.CheckAllUsed({"clip", "voice"});
    return clip;
}

ClipDef LoadRecipe(const std::string& path) { return ReadRecipe(IniDocument::Load(path)); }

}  // namespace audio
