// The flow tests' view: the one view fixture on the default skin from the
// build folder, ready to play, with the sounds and images the tests add.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "game/game_state.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/clock/clock.h"
#include "support/view_fixture.h"
#include "view/morvelan_view.h"

namespace flow_test {

// A new off-screen image filled with one raw colour.
inline std::unique_ptr<DDOffScreenSurface> Solid(CMorvelanView& view, int width, int height,
                                                 std::uint32_t colour) {
  auto surface = NewOffScreenSurface(view.device.get(), width, height);
  if (surface) FillSurface(surface.get(), nullptr, colour);
  return surface;
}

inline void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// A sound of `seconds` of silence in `count` buffers, long enough to be
// still playing whenever a test asks; null when the device cannot make it.
inline std::unique_ptr<DSSound> LongSound(DSSoundManager& manager, std::uint32_t count,
                                          int seconds = 8) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvelan-flow-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return nullptr;
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / "long.wav";
  const std::uint32_t rate = 22050;
  const std::uint32_t bytes = rate * 2 * static_cast<std::uint32_t>(seconds);
  std::string wav = "RIFF";
  Put32(wav, 36 + bytes);
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put32(wav, 1 | 1u << 16);  // PCM, mono
  Put32(wav, rate);
  Put32(wav, rate * 2);
  Put32(wav, 2 | 16u << 16);  // block align 2, 16 bits
  wav += "data";
  Put32(wav, bytes);
  wav.append(bytes, '\0');
  std::ofstream(file, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
  const std::string path = file.string();
  std::unique_ptr<DSSound> sound;
  manager.CreateSound(&sound, std::wstring(path.begin(), path.end()).c_str(), 0, count,
                      platform::GUID_NULL);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return sound;
}

// Buffers of `sound` playing now.
inline int BuffersPlaying(const DSSound& sound) {
  int n = 0;
  for (std::uint32_t i = 0; i < sound.BufferCount(); ++i) {
    std::uint32_t status = 0;
    if (Succeeded(sound.Buffer(i)->GetStatus(&status)) && (status & 1u)) ++n;
  }
  return n;
}

class PlayTest : public test_support::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    StartWithSkinOf(std::string(MORVELAN_RUNTIME_DIR) + "/morvelan");
  }

  // A t piece (rotation 0, cells in box rows 1 and 2) over a stack whose
  // top is row 1 under its middle: it rests at -2, its upper cell at row -1.
  void TOverTheStack() {
    for (std::int32_t c = 4; c <= 6; ++c) game.well.At(1, c) = {1, 7};
    for (std::int32_t r = 2; r < WellRows; ++r) game.well.At(r, 5) = {1, 8};
    game.currentKind = PieceKind::T;
    game.rotation = 0;
    game.column = 3;
  }
  // That t piece falling at row -2: it comes to rest sticking out above
  // the well, and its landing ends the game.
  void TStuckAboveTheWell() {
    TOverTheStack();
    game.y = -2.0;
    game.falling = true;
    game.startTick = platform::TickCount();
  }
};

}  // namespace flow_test
