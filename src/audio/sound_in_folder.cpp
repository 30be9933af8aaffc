/*
 * Joins a folder and a relative name into one path and has the manager create the sound from it.
 */
#include "audio/sound_in_folder.h"

#include <optional>
#include <string>

#include "platform/audio/sound_device.h"
#include "platform/paths/path_text.h"

void CreateSoundInFolder(DSSoundManager& manager, std::wstring_view folder,
                         std::wstring_view relative, std::uint32_t buffers,
                         std::unique_ptr<DSSound>* sound, std::uint32_t flags) {
  // Cleared before the join, so the early return leaves null, not the previous sound.
  sound->reset();
  const std::optional<std::wstring> path = platform::JoinPath(folder, relative);
  if (!path) return;
  manager.CreateSound(sound, path->c_str(), flags, buffers, platform::GUID_NULL);
}
