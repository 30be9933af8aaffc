// Loading one of the game's sound effects from the game folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "platform/audio/sound_results.h"

// The game's effects are made with volume control, so that the player's
// effects volume can be applied; at 100 % they play exactly as effects
// made without it.
inline constexpr std::uint32_t kEffectFlags = DSBCAPS_CTRLVOLUME;

// Replaces `*sound` with the effect `relative` (a "Sounds\..." name) under
// `folder`, with the creation flags given and no 3-D algorithm. A failure,
// or a folder too long for the path, leaves it null: the game then runs
// without that sound.
void CreateSoundInFolder(DSSoundManager& manager, std::wstring_view folder,
                         std::wstring_view relative, std::uint32_t buffers,
                         std::unique_ptr<DSSound>* sound, std::uint32_t flags = 0);
