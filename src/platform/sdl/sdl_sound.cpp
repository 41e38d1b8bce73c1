// Sound effects through SDL_mixer. Each loaded effect owns as many mixer
// channels as it has voices, so it can sound that many times at once.
//
// A machine without a sound device must still run the game: the mixer then
// runs on SDL's dummy device, and should even that fail, sounds stay silent
// (loading still checks that the file is a sound, so a missing one fails).
#include <algorithm>
#include <cerrno>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace platform::sdl {

namespace {

bool gAudioFallback = true;

bool TryOpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

SDL_RWops* InMemory(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The format the mixer plays in, or the one the game asks for when it is closed.
detail::MixerFormat MixerFormatNow() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!B().audioOpen || Mix_QuerySpec(&rate, &format, &channels) == 0) return detail::kGameMixer;
    return {rate, channels, SDL_AUDIO_BITSIZE(format) / 8};
}

// Only a WAV is decoded, and only when its header tells a size the game can
// hold: the length of any other kind is known only once it has been decoded.
bool SoundAllowed(const std::string& bytes) {
    if (detail::SoundFormatOf(bytes) != detail::SoundFormat::kWav) {
        errno = EINVAL;
        return false;
    }
    return detail::SoundHeaderAllowed(bytes, MixerFormatNow());
}

// Whether the bytes hold a sound we could play, without an open mixer.
bool LooksLikeSound(const std::string& bytes) {
    SDL_RWops* file = InMemory(bytes);
    if (file == nullptr) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    bool ok = SDL_LoadWAV_RW(file, 1, &spec, &buffer, &length) != nullptr;
    if (ok) SDL_FreeWAV(buffer);
    return ok;
}

// The first run of free channels long enough, the mixer grown when needed.
int ReserveChannels(int voices) {
    std::vector<bool>& used = B().channelUsed;
    int start = 0;
    // A run may reach past the last channel; the mixer grows to hold it.
    for (;; ++start) {
        int end = std::min(start + voices, int(used.size()));
        if (std::none_of(used.begin() + start, used.begin() + end, [](bool u) { return u; })) break;
    }
    if (start + voices > int(used.size())) {
        used.resize(start + voices, false);
        Mix_AllocateChannels(int(used.size()));
    }
    std::fill(used.begin() + start, used.begin() + start + voices, true);
    return start;
}

void ReleaseSound(Sound& sound) {
    if (sound.chunk == nullptr) return;
    for (int v = 0; v < sound.voices; ++v) Mix_HaltChannel(sound.firstChannel + v);
    Mix_FreeChunk(sound.chunk);
    std::vector<bool>& used = B().channelUsed;
    std::fill(used.begin() + sound.firstChannel, used.begin() + sound.firstChannel + sound.voices, false);
}

}  // namespace

void SetAudioFallback(bool allowed) {
    gAudioFallback = allowed;
}
bool IsAudioOpen() {
    return B().audioOpen;
}

void OpenAudio() {
    Backend& b = B();
    b.audioOpen = TryOpenAudio();
    if (!b.audioOpen && gAudioFallback) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        b.audioOpen = TryOpenAudio();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (b.audioOpen) {
        Mix_AllocateChannels(0);
        Mix_MasterVolume(MixerVolume());
    }
}

// The player's level 0 .. 10 on the mixer's 0 .. 128.
int MixerVolume() {
    return S().volume * MIX_MAX_VOLUME / 10;
}

void CloseAudio() {
    Backend& b = B();
    for (auto& [handle, sound] : b.sounds) ReleaseSound(sound);
    b.sounds.clear();
    b.channelUsed.clear();
    if (b.audioOpen) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    b.audioOpen = false;
    Mix_Quit();
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int LoadSound(const char* path, int voices) {
    Backend& b = B();
    if (!b.initialised || path == nullptr || voices < 1) return -1;
    std::string bytes;
    if (!detail::ReadWholeFile(ToUtf8(path), detail::FileKind::kSound, bytes) || !SoundAllowed(bytes)) return -1;
    Sound sound;
    sound.voices = voices;
    if (b.audioOpen) {
        // The stream is ours to close: SDL_mixer 2.6 leaks it when the format is unknown.
        SDL_RWops* file = InMemory(bytes);
        if (file == nullptr) return -1;
        sound.chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
        if (sound.chunk == nullptr) return -1;
        sound.firstChannel = ReserveChannels(voices);
    } else if (!LooksLikeSound(bytes)) {
        return -1;
    }
    sound.startedAt.assign(voices, 0);
    int handle = b.nextHandle++;
    b.sounds[handle] = std::move(sound);
    return handle;
}

// A free voice, or else the one that started longest ago.
int PlaySound(int sound) {
    Backend& b = B();
    auto it = b.sounds.find(sound);
    if (it == b.sounds.end()) return -1;
    Sound& s = it->second;
    if (s.chunk == nullptr) return 0;
    int voice = 0;
    for (int v = 0; v < s.voices; ++v) {
        if (!Mix_Playing(s.firstChannel + v)) {
            voice = v;
            break;
        }
        if (s.startedAt[v] < s.startedAt[voice]) voice = v;
    }
    if (Mix_PlayChannel(s.firstChannel + voice, s.chunk, 0) == -1) return -1;
    s.startedAt[voice] = ++b.playSerial;
    return 0;
}

int IsSoundPlaying(int sound) {
    auto it = B().sounds.find(sound);
    if (it == B().sounds.end()) return -1;
    const Sound& s = it->second;
    if (s.chunk == nullptr) return 0;
    for (int v = 0; v < s.voices; ++v)
        if (Mix_Playing(s.firstChannel + v)) return 1;
    return 0;
}

int StopSound(int sound) {
    auto it = B().sounds.find(sound);
    if (it == B().sounds.end()) return -1;
    const Sound& s = it->second;
    if (s.chunk == nullptr) return 0;
    for (int v = 0; v < s.voices; ++v) Mix_HaltChannel(s.firstChannel + v);
    return 0;
}

int FreeSound(int sound) {
    auto it = B().sounds.find(sound);
    if (it == B().sounds.end()) return -1;
    ReleaseSound(it->second);
    B().sounds.erase(it);
    return 0;
}

int SetSoundVolume(int level) {
    if (level < 0 || level > 10) return -1;
    S().volume = level;
    if (B().audioOpen) Mix_MasterVolume(MixerVolume());
    return 0;
}

int GetSoundVolume() {
    return S().volume;
}

}  // namespace platform
