/*
 * Generates the default skin folder by running each painter or synthesiser, encoding its result in
 * memory and storing it as a file. One layout value feeds both layout.ini and the background
 * picture, which keeps the two in agreement. Existing files are overwritten, and the first failure
 * throws, leaving whatever was already written in place.
 */
#include "asset_writer.h"

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bmp_file.h"
#include "icon_files.h"
#include "mp3_encoder.h"
#include "music.h"
#include "play_pictures.h"
#include "png_file.h"
#include "screen_pictures.h"
#include "skin_layout.h"
#include "sound_effects.h"
#include "wav_file.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a full disk may only show up here. A failed open or write also
  // leaves the stream in a failed state, which lets the one check below cover all three steps.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, bytes.data(), bytes.size());
}

// layout.ini names files with '\' separators, relative to the folder.
fs::path Resolve(const fs::path& folder, std::string_view file) {
  std::string relative(file);
  // Outside Windows a backslash is an ordinary character, so "Skin\a.bmp" would become one oddly
  // named file instead of a.bmp inside Skin.
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return folder / relative;
}

Image PaintImage(std::string_view key, const SkinLayout& layout) {
  static const std::vector<std::pair<std::string_view, int>> blocks{
      {"line", 1}, {"left", 2}, {"right", 3}, {"t", 4}, {"block", 5}, {"z", 6}, {"s", 7}};
  for (const auto& [name, kind] : blocks) {
    if (key == name) return PaintBlock(kind);
  }
  if (key == "title") return PaintTitle();
  if (key == "pause") return PaintPause();
  if (key == "optionscreen") return PaintOptionScreen();
  if (key == "settings") return PaintSettingsScreen();
  if (key == "gameover") return PaintGameOver();
  if (key == "background") return PaintBackground(layout);
  // The number is the index of the letter painted in gold: 0 marks the S of START, 1 the X of
  // EXIT.
  if (key == "start") return PaintMenuItem("START", 0);
  if (key == "options") return PaintMenuItem("OPTIONS", 0);
  if (key == "exit") return PaintMenuItem("EXIT", 1);
  if (key == "bestscores") return PaintBestScores();
  // Reached when SkinImages() gains a key without a branch here; the run stops instead of leaving
  // a picture out.
  throw std::logic_error("no painter for image " + std::string(key));
}

}  // namespace

void WriteAssets(const fs::path& folder) {
  const SkinLayout layout = DefaultLayout();
  fs::create_directories(folder);

  const std::string ini = LayoutIniText(layout);
  WriteFile(folder / "layout.ini", ini.data(), ini.size());
  for (const ImageEntry& e : SkinImages()) {
    const fs::path path = Resolve(folder, e.file);
    // The entry's path may include subfolders, and opening an ofstream does not create them.
    fs::create_directories(path.parent_path());
    WriteFile(path, EncodeBmp24(PaintImage(e.key, layout)));
  }

  // For the desktop, not for the game: an install puts them in the icon theme.
  const fs::path icons = folder / "icons";
  fs::create_directories(icons);
  for (int size : IconSizes) {
    WriteFile(icons / ("morvelan-" + std::to_string(size) + ".png"), EncodePng(PaintIcon(size)));
  }
  const std::string svg = IconSvg();
  WriteFile(icons / "morvelan.svg", svg.data(), svg.size());

  const fs::path sounds = folder / "Sounds";
  fs::create_directories(sounds);
  for (const SoundEffect& effect : SynthesiseEffects()) {
    WriteFile(sounds / effect.file, EncodeWav16(effect.samples, EffectRate, 1));
  }
  WriteFile(sounds / "Morvelan.mp3", EncodeMp3(ComposeMusic(), MusicRate, 112));
}
