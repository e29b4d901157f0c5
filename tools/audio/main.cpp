// quorvex-audio: makes the game's sound effects from recipes, turns music scores into
// MIDI for the soundfont synthesiser and masters what it renders into seamless loops,
// and reports the level of any clip. Run without arguments for the usage.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Ini.h"
#include "Mix.h"
#include "Recipe.h"
#include "Score.h"
#include "Synth.h"
#include "Wav.h"

namespace {

// Printed by main when the command is unknown or has the wrong number of arguments.
constexpr const char* USAGE =
    "usage: quorvex-audio effect RECIPE.sfx MIX.ini OUT.wav\n"
    "       quorvex-audio midi SCORE.score OUT.mid\n"
    "       quorvex-audio master SCORE.score MIX.ini RENDER.f32 OUT.wav\n"
    "       quorvex-audio report FILE.wav...\n"
    "       quorvex-audio sheet OUT.wav FILE.wav...\n";

// Loads both inputs before rendering, so a bad recipe or mix table stops the command early. The
// output is written last, after mastering, so an error in an earlier step leaves an existing file
// as it was.
int Effect(const std::string& recipe, const std::string& mixPath, const std::string& out) {
    const audio::ClipDef clip = audio::LoadRecipe(recipe);
    const audio::MixTable mix = audio::MixTable::Load(mixPath);
    // The recipe path and category line go along so that a message can point at the place that
    // names the category. `target` is a reference, so keep `mix` alive until mastering is done.
    const audio::MixTarget& target = mix.Get(clip.category, recipe, clip.categoryLine);
    audio::Buffer buffer;
    // Only the samples are set, because a new Buffer is already mono at SAMPLE_RATE, which is what
    // RenderClip was asked for.
    buffer.samples = audio::RenderClip(clip, audio::SAMPLE_RATE);
    audio::MasterEffect(buffer, target, mix.ceilingDb);
    audio::WriteWav16(out, buffer);
    return 0;
}

// First half of the music path: the MIDI file goes to the synthesiser, whose output then comes
// back through Master. Both steps must read the same score, since Master takes the loop length
// from it and not from the render.
int Midi(const std::string& scorePath, const std::string& out) {
    const audio::Score score = audio::LoadScore(scorePath);
    audio::WriteFileAtomically(out, audio::EncodeMidi(score));
    return 0;
}

int Master(const std::string& scorePath, const std::string& mixPath, const std::string& render,
           const std::string& out) {
    const audio::Score score = audio::LoadScore(scorePath);
    const audio::MixTable mix = audio::MixTable::Load(mixPath);
    const audio::MixTarget& target = mix.Get(score.category, scorePath, score.categoryLine);
    const audio::Buffer rendered = audio::ReadRawFloat(render, 2, audio::SAMPLE_RATE);
    const size_t loop = score.LoopFrames(audio::SAMPLE_RATE);
    if (rendered.frames() < loop) {
        audio::Fail(render, 0, "",
                    "the render has " + std::to_string(rendered.frames()) + " frames, fewer than the loop's " +
                        std::to_string(loop));
    }
    // The tail past the loop end (releases, reverb) is added back onto the start, so the
    // last frame flows into the first when the clip repeats.
    audio::Buffer folded = audio::FoldLoop(rendered, loop);
    audio::MasterLoop(folded, target, mix.ceilingDb);
    audio::WriteWav16(out, folded);
    return 0;
}

int Report(const std::vector<std::string>& files) {
    std::printf("%-16s %7s %2s %7s %7s %7s %7s %7s %5s %5s %7s %6s\n", "clip", "length", "ch", "peak", "rms", "loud",
                "integr", "dc", ">8k%", "<150%", "edge", "seam");
    int failures = 0;
    for (const std::string& f : files) {
        try {
            const audio::Stats s = audio::Analyse(audio::ReadWav16(f));
            const std::string name = std::filesystem::path(f).stem().string();
            std::printf("%-16s %6.3fs %2d %7.2f %7.2f %7.2f %7.2f %7.4f %5.1f %5.1f %7.1f %6.2f\n", name.c_str(),
                        s.seconds, s.channels, s.peakDb, s.rmsDb, s.loudness, s.integrated, s.dcOffset,
                        100.0 * s.highShare, 100.0 * s.lowShare, s.edgeDb,
                        s.stepP999 > 0 ? s.seamJump / s.stepP999 : 0.0);
        } catch (const audio::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    std::printf(
        "peak, rms, edge (first/last sample): dBFS; loud: loudest 100 ms, integr: whole file (K-weighted "
        "dB); >8k%%, <150%%: share of the energy; seam: step across the loop point / 99.9th percentile step\n");
    return failures == 0 ? 0 : 1;
}

// All clips one after the other with half a second between them, for listening.
int Sheet(const std::string& out, const std::vector<std::string>& files) {
    audio::Buffer sheet;
    // 22050 samples of silence follow every clip, the last one included.
    const size_t gap = audio::SAMPLE_RATE / 2;
    for (const std::string& f : files) {
        // Unlike in Report, an unreadable file ends the whole command: the exception passes to
        // main before anything is written.
        const audio::Buffer b = audio::ReadWav16(f);
        for (size_t i = 0; i < b.frames(); ++i) {
            float sum = 0.0f;
            // Averages the channels down to one. Dividing by the channel count keeps the sum from
            // exceeding the loudest channel.
            for (int ch = 0; ch < b.channels; ++ch) sum += b.samples[i * b.channels + ch];
            sheet.samples.push_back(sum / static_cast<float>(b.channels));
        }
        sheet.samples.insert(sheet.samples.end(), gap, 0.0f);
    }
    audio::WriteWav16(out, sheet);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so args[0] is the command and the sizes tested below count it too.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? "" : args[0];
    try {
        // A known command with the wrong number of arguments matches no line, falls through to the
        // usage text and returns 2. Failures while a command runs return 1, so scripts can tell
        // the two apart.
        if (command == "effect" && args.size() == 4) return Effect(args[1], args[2], args[3]);
        if (command == "midi" && args.size() == 3) return Midi(args[1], args[2]);
        if (command == "master" && args.size() == 5) return Master(args[1], args[2], args[3], args[4]);
        if (command == "report" && args.size() >= 2) return Report({args.begin() + 1, args.end()});
        if (command == "sheet" && args.size() >= 3) return Sheet(args[1], {args.begin() + 2, args.end()});
    } catch (const audio::Error& e) {
        std::cerr << "quorvex-audio: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quorvex-audio: " << command << ": " << e.what() << "\n";
        return 1;
    }
    std::cerr << USAGE;
    return 2;
}
