// The sounds of Sounds/: each a WAV file in a format the game plays, and
// the music there. A missing one is silent, which may be meant: it is
// named, but the skin loads.
#include <string>

#include "audio/wav_reader.h"
#include "platform/audio/playable_format.h"
#include "platform/files/regular_file.h"
#include "platform/paths/path_text.h"
#include "skin_check/skin_parts.h"
#include "view/layout_keys.h"

namespace {

std::string FormatText(const platform::WaveFormat& f) {
  return "format " + std::to_string(f.formatTag) + ", " + std::to_string(f.channels) +
         " channels, " + std::to_string(f.bitsPerSample) + " bits, " +
         std::to_string(f.samplesPerSec) + " Hz";
}

}  // namespace

// Each file gets one problem at most, since the first test that fails ends its check. None of the
// problems sets stopsLoading, which stays false by default.
void CheckSkinSounds(const std::wstring& folder, SkinProblems& out) {
  const std::wstring sounds = std::wstring(kSkinSoundsFolder) + L"\\";
  for (const wchar_t* name : kSkinSoundFiles) {
    // The name for messages is built with a forward slash, apart from the path that is opened.
    const std::string shown = ShownText(std::wstring(kSkinSoundsFolder) + L"/" + name);
    const std::optional<std::wstring> path = platform::JoinPath(folder, sounds + name);
    std::string why;
    // The path is tested first, so it is not used when joining failed; why is then still empty and
    // the fixed text takes its place.
    if (!path || !platform::OpenRegularFile(*path, &why)) {
      out.push_back({shown, 0, (path ? why : "the path is too long") + "; it stays silent"});
      continue;
    }
    WavReader reader;
    // A reader that opens but has no format is refused here too, which lets the branches below use
    // the format without a test.
    if (Failed(reader.Open(path->c_str())) || !reader.Format()) {
      out.push_back({shown, 0, "not a WAV file the game reads; it stays silent"});
    } else if (!platform::CanPlayWave(*reader.Format())) {
      out.push_back({shown, 0,
                     "a sound format the game cannot play (" + FormatText(*reader.Format()) +
                         "); it stays silent"});
    }
  }
  // The music is only opened, not examined: no problem here speaks of its format.
  const std::string shown = ShownText(std::wstring(kSkinSoundsFolder) + L"/" + kSkinMusicFile);
  const std::optional<std::wstring> music = platform::JoinPath(folder, sounds + kSkinMusicFile);
  std::string why;
  if (!music || !platform::OpenRegularFile(*music, &why)) {
    out.push_back({shown, 0, (music ? why : "the path is too long") + "; there is no music"});
  }
}
