// The checker's parts, one per kind of file (private to skin_check/).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile.h"
#include "skin_check/skin_problem.h"

using SkinProblems = std::vector<SkinProblem>;

inline constexpr const char* kLayoutFile = "layout.ini";

// Text from a skin file as a message may hold it: UTF-8, no control byte.
std::string ShownText(std::wstring_view text);

// Lines that hold nothing, unknown and repeated sections and keys.
void CheckLayoutLines(const platform::Profile& layout, SkinProblems& out);
// The [images] keys and the bitmaps they name, relative to `folder`.
void CheckSkinImages(const platform::Profile& layout, const std::wstring& folder,
                     std::uint64_t memoryBytes, SkinProblems& out);
// The boxes' values, and where they lie on the screen and on each other.
void CheckSkinBoxes(const platform::Profile& layout, SkinProblems& out);
// The effects and the music in `folder`'s Sounds/.
void CheckSkinSounds(const std::wstring& folder, SkinProblems& out);
