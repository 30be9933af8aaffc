// A song, written to a scratch file and loaded by the music player (decoded
// by libmpg123, played on the dummy audio driver), then started, stopped
// and rewound as the game does. Garbage must fail cleanly: E_FAIL, and the song loaded
// before stays. One player serves every input, as the frame's does for the
// whole run: opening the output anew for each would be most of the work.
#include <cstdint>

#include "audio/music_player.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return 0;
  static const fuzz::ScratchFile file("Morvelan.mp3");
  if (!file.Write(data, size)) return 0;

  // Never destroyed: the mixer's own statics may go first at exit.
  static CMusicPlayer& player = *new CMusicPlayer;
  const HRESULT loaded = player.Load(file.WidePath());
  if (Failed(loaded)) {
    FUZZ_CHECK(loaded == E_FAIL);
    return 0;
  }
  player.SetVolume(90.0f);
  FUZZ_CHECK(player.Play() == S_OK);
  FUZZ_CHECK(player.Stop() == S_OK);
  FUZZ_CHECK(player.Rewind() == S_OK);
  player.HandleGraphEvents();
  return 0;
}
