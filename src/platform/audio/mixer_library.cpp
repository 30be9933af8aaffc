/*
 * Binds SDL_mixer at run time: Load opens the shared library, looks up each function by name into
 * a local table, and hands the table over only once it is complete.
 */
#include "platform/audio/mixer_library.h"

#include <SDL.h>

namespace platform {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// The function type is deduced from the member passed in, so the cast follows the declaration in
// MixerLibrary. A failed lookup leaves that member null.
template <typename Function>
bool Find(void* library, const char* name, Function* out, std::string* why) {
  *out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  if (*out == nullptr && why) *why = std::string(kLibrary) + " has no " + name;
  return *out != nullptr;
}

}  // namespace

bool MixerLibrary::Load(MixerLibrary* out, std::string* why) {
  // Loading it again only counts up the loader's use of it.
  void* library = SDL_LoadObject(kLibrary);
  if (!library) {
    if (why) *why = SDL_GetError();
    return false;
  }
  MixerLibrary mix;
  // The chain stops at the first function not found, so the reason names that one.
  if (!Find(library, "Mix_Init", &mix.Init, why) || !Find(library, "Mix_Quit", &mix.Quit, why) ||
      !Find(library, "Mix_OpenAudioDevice", &mix.OpenAudioDevice, why) ||
      !Find(library, "Mix_CloseAudio", &mix.CloseAudio, why) ||
      !Find(library, "Mix_AllocateChannels", &mix.AllocateChannels, why) ||
      !Find(library, "Mix_ReserveChannels", &mix.ReserveChannels, why) ||
      !Find(library, "Mix_Volume", &mix.Volume, why) ||
      !Find(library, "Mix_PlayChannelTimed", &mix.PlayChannelTimed, why) ||
      !Find(library, "Mix_HaltChannel", &mix.HaltChannel, why) ||
      !Find(library, "Mix_Playing", &mix.Playing, why) ||
      !Find(library, "Mix_Paused", &mix.Paused, why) ||
      !Find(library, "Mix_ChannelFinished", &mix.ChannelFinished, why) ||
      !Find(library, "Mix_HookMusic", &mix.HookMusic, why)) {
    SDL_UnloadObject(library);  // nothing of it was called
    return false;
  }
  *out = mix;
  // The library handle is dropped without an unload, which keeps the copied pointers valid.
  return true;
}

}  // namespace platform
