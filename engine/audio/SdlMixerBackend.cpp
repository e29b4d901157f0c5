/*
 * Plays voices through SDL_mixer, with voice slot N on mixer channel N and one shared music stream
 * for streamed clips. Open starts the device and reads back its real format; CopyOf then converts
 * or opens each clip once and caches the result by clip address. StartSlot picks the channel or
 * the stream, and `_streamSlot` tells the stop, volume and sounding calls which of the two a slot
 * is using.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL_mixer is one global mixer; two backends on it would fight over its channels.
bool g_deviceOpen = false;
bool g_fallbackLogged = false;

// Maps 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.5 becomes 64.
int ToMixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (g_deviceOpen) return fail("an audio device backend is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio driver: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);  // streamed Ogg music; decoded clips need no mixer decoder
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        // The message is copied before the cleanup calls, which could replace the error text.
        std::string why = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested, so the actual values
    // are read back; MakeChunk converts to these.
    Mix_QuerySpec(&backend->_frequency, &format, &backend->_channels);
    backend->_format = format;
    Mix_AllocateChannels(VOICE_COUNT);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    g_deviceOpen = true;
    return backend;
}

std::unique_ptr<AudioBackend> SdlMixerBackend::OpenOrNull() {
    std::string why;
    if (auto backend = Open(&why)) return backend;
    if (!g_fallbackLogged) {
        g_fallbackLogged = true;
        Log::Warning(why + "; playing without sound");
    }
    return std::make_unique<NullAudioBackend>();
}

SdlMixerBackend::~SdlMixerBackend() {
    StopAll();
    // Chunks and music are freed while the mixer is still open. The open flag is cleared last, so
    // another Open is refused until shutdown has finished.
    for (auto& [clip, copy] : _copies) {
        if (copy.chunk) Mix_FreeChunk(copy.chunk);
        if (copy.music) Mix_FreeMusic(copy.music);
    }
    _copies.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

Mix_Chunk* SdlMixerBackend::MakeChunk(const AudioClip& clip) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), _format,
                          static_cast<Uint8>(_channels), _frequency) < 0) {
        Log::Error("audio clip '" + clip.name() + "': cannot convert for the device (" + SDL_GetError() + ")");
        return nullptr;
    }
    const size_t bytes = clip.samples().size() * sizeof(int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate size. Going
    // from mono 22050 Hz to stereo 44100 Hz, for instance, turns 1000 bytes into about 4000.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1)));
    if (!buffer) return nullptr;
    std::memcpy(buffer, clip.samples().data(), bytes);
    cvt.buf = buffer;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("audio clip '" + clip.name() + "': cannot convert for the device (" + SDL_GetError() + ")");
        SDL_free(buffer);
        return nullptr;
    }
    // The chunk refers to this buffer without copying it, so the buffer is freed here only on
    // failure. If no conversion was needed, the length is still the source length.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the converted samples with the chunk
    return chunk;
}

// The key is the clip's address, so a clip must be released before it is destroyed, or a new clip
// at that address would get the old copy. The returned pointer survives later insertions, until
// Release erases the entry.
const SdlMixerBackend::Copy* SdlMixerBackend::CopyOf(const AudioClip& clip) {
    auto it = _copies.find(&clip);
    if (it != _copies.end()) return &it->second;
    Copy copy;
    if (clip.streamed()) {
        // The stream reads the clip's encoded bytes in place, so they must outlive the music
        // object. The 1 passed below makes the mixer close `rw`.
        SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded().data(), static_cast<int>(clip.encoded().size()));
        copy.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!copy.music) Log::Error("audio clip '" + clip.name() + "': cannot stream (" + Mix_GetError() + ")");
    } else {
        copy.chunk = MakeChunk(clip);
    }
    // A clip that failed stays recorded without a copy, so it is reported once, not per play.
    return &_copies.emplace(&clip, copy).first->second;
}

void SdlMixerBackend::Prepare(const AudioClip& clip) { CopyOf(clip); }

void SdlMixerBackend::Release(const AudioClip& clip) {
    // The base class goes first, while the copy a voice may be using still exists. Erasing the
    // entry also forgets a failed load, so the next use tries again.
    AudioBackend::Release(clip);
    auto it = _copies.find(&clip);
    if (it == _copies.end()) return;
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    if (it->second.music) Mix_FreeMusic(it->second.music);
    _copies.erase(it);
}

bool SdlMixerBackend::StartSlot(AudioVoice voice, const AudioClip& clip, bool loop, float volume) {
    const Copy* copy = CopyOf(clip);
    const int slot = static_cast<int>(voice.slot);
    // If the slot kept owning the stream, later volume and stop calls for a chunk started here
    // would go to the music.
    if (_streamSlot == slot) {
        Mix_HaltMusic();
        _streamSlot = -1;
    }
    if (copy->chunk) {
        if (Mix_PlayChannel(slot, copy->chunk, loop ? -1 : 0) < 0) return false;
        // A channel keeps the volume of its previous sound, so it is set on each start. A sound
        // started during a pause must also be paused itself, since SetPaused only reached the
        // channels then playing.
        Mix_Volume(slot, ToMixerVolume(volume));
        if (paused()) Mix_Pause(slot);
        return true;
    }
    if (copy->music) {
        // Halting the channel matters once the slot loses the stream. If slot 2 streams and slot 5
        // takes over, slot 2 is judged by its channel again, which is idle, so it reads as
        // finished.
        Mix_HaltChannel(slot);
        Mix_HaltMusic();  // never wait on a fading stream
        if (Mix_PlayMusic(copy->music, loop ? -1 : 0) != 0) return false;
        Mix_VolumeMusic(ToMixerVolume(volume));
        if (paused()) Mix_PauseMusic();
        _streamSlot = slot;
        return true;
    }
    return false;
}

void SdlMixerBackend::StopSlot(int slot) {
    if (_streamSlot == slot) {
        Mix_HaltMusic();
        _streamSlot = -1;
    }
    Mix_HaltChannel(slot);
}

void SdlMixerBackend::SetSlotVolume(int slot, float volume) {
    if (_streamSlot == slot) {
        Mix_VolumeMusic(ToMixerVolume(volume));
    } else {
        Mix_Volume(slot, ToMixerVolume(volume));
    }
}

// The mixer counts paused sounds as playing, so a paused voice still holds its slot.
bool SdlMixerBackend::SlotSounding(int slot) const {
    if (_streamSlot == slot) return Mix_PlayingMusic() != 0;
    return Mix_Playing(slot) != 0;
}

void SdlMixerBackend::SetPaused(bool paused) {
    // Compared with the state stored by the base class, so a repeated call does nothing. The -1
    // below addresses all channels; the music stream is separate and needs its own call.
    if (paused == this->paused()) return;
    AudioBackend::SetPaused(paused);
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace engine
