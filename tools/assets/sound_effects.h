// The nine short effects of the game, synthesised.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr int EffectRate = 22050;

struct SoundEffect {
  std::string_view file;              // name in the Sounds folder
  std::vector<std::int16_t> samples;  // mono, EffectRate samples a second
};

std::vector<SoundEffect> SynthesiseEffects();
