// SDL_mixer's functions, looked up when the first sound needs them rather
// than by the program loader: Debian builds SDL_mixer with FluidSynth,
// GLib, PulseAudio and a dozen codecs, whose mapping and relocation would
// hold up the first picture by several milliseconds.
// Private to platform/audio.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
  // Loads SDL_mixer (it stays loaded for the rest of the run: the
  // libraries it brings do not all survive being unloaded). False, with
  // `why` saying what is missing, when it or one of its functions is not
  // there; `out` is then unchanged.
  static bool Load(MixerLibrary* out, std::string* why);

  int(SDLCALL* Init)(int flags) = nullptr;
  void(SDLCALL* Quit)() = nullptr;
  int(SDLCALL* OpenAudioDevice)(int frequency, Uint16 format, int channels, int chunksize,
                                const char* device, int allowedChanges) = nullptr;
  void(SDLCALL* CloseAudio)() = nullptr;
  int(SDLCALL* AllocateChannels)(int channels) = nullptr;
  int(SDLCALL* ReserveChannels)(int channels) = nullptr;
  int(SDLCALL* Volume)(int channel, int volume) = nullptr;
  int(SDLCALL* PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int(SDLCALL* HaltChannel)(int channel) = nullptr;
  int(SDLCALL* Playing)(int channel) = nullptr;
  int(SDLCALL* Paused)(int channel) = nullptr;
  void(SDLCALL* ChannelFinished)(void(SDLCALL* finished)(int channel)) = nullptr;
  void(SDLCALL* HookMusic)(void(SDLCALL* mix)(void* context, Uint8* stream, int bytes),
                           void* context) = nullptr;
};

}  // namespace platform
