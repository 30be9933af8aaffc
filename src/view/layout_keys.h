// What a skin holds: the sections and keys of layout.ini and the files of
// Sounds/. The loader reads these, the skin checker looks for them and
// docs/skins.md lists them (a test holds the guide to this table).
// Plain data: no surface, no file.
#pragma once

#include <cstdint>

struct LayoutImageKey {
  const wchar_t* key;
  bool colourKeyed;  // its pure green shows what lies behind
  bool onTitle;      // drawn by the title screen
  // Smaller than this, the game copies from outside the image and the copy
  // shows nothing (0: any size).
  std::int32_t minWidth;
  std::int32_t minHeight;
  // Skins made before the image existed lack it: the game draws its own.
  bool optional = false;
};

inline constexpr const wchar_t* kLayoutImagesSection = L"images";

// In the order the loader reads them.
inline constexpr LayoutImageKey kLayoutImageKeys[] = {
    {L"title", false, true, 0, 0},
    {L"pause", true, false, 0, 0},
    {L"optionscreen", false, false, 800, 600},
    {L"gameover", true, false, 0, 0},
    {L"background", false, false, 800, 600},
    {L"start", true, true, 0, 0},
    {L"options", true, true, 0, 0},
    {L"exit", true, true, 0, 0},
    {L"line", false, false, 20, 20},
    {L"left", false, false, 20, 20},
    {L"right", false, false, 20, 20},
    {L"t", false, false, 20, 20},
    {L"block", false, false, 20, 20},
    {L"z", false, false, 20, 20},
    {L"s", false, false, 20, 20},
    {L"bestscores", true, false, 0, 0, true},
};

// Pictures a skin may give for the game's own screens; without one the
// game draws the screen itself.
inline constexpr const wchar_t* kLayoutOptionalImageKeys[] = {L"settings"};

// The colour key of the keyed images: pure green.
inline constexpr std::uint32_t kLayoutKeyColour = 0x00FF00;

// The boxes, each with the four keys below, in the order they are read.
inline constexpr const wchar_t* kLayoutBoxSections[] = {
    L"board", L"name", L"preview1", L"preview2", L"preview3", L"score", L"store"};
inline constexpr const wchar_t* kLayoutBoxKeys[] = {L"x", L"y", L"width", L"height"};

// The sound effects and the music in Sounds/ beside layout.ini.
inline constexpr const wchar_t* kSkinSoundsFolder = L"Sounds";
inline constexpr const wchar_t* kSkinSoundFiles[] = {
    L"rotate.wav", L"move.wav", L"state.wav", L"SetPiece.wav", L"tumble.wav",
    L"bang.wav",   L"fade.wav", L"drops.wav", L"gameover.wav"};
inline constexpr const wchar_t* kSkinMusicFile = L"Morvelan.mp3";
