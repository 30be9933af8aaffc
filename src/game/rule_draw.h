// The random draws of the rules (piece kinds, the game-over tumble), apart
// from everything else that wants a random number, so that a seed and a
// count of draws give the same game on any machine.
#pragma once

#include <cstdint>

// The additive generator the C library of Debian gives rand(): the same
// seed deals the same numbers as srand(seed) then rand() did there.
class RuleDraw {
 public:
  static constexpr std::uint32_t kMax = 0x7FFFFFFF;  // RAND_MAX of that library

  RuleDraw() { Seed(1); }

  void Seed(std::uint32_t seed);
  // 0..kMax.
  std::uint32_t Next();

  // The seed and the draws taken since: together they are the position.
  std::uint32_t SeedValue() const { return seed_; }
  std::uint64_t Drawn() const { return drawn_; }
  // Back to the position (seed, drawn): the same numbers follow.
  void MoveTo(std::uint32_t seed, std::uint64_t drawn);

 private:
  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;

  std::uint32_t Step();

  std::uint32_t state_[kDegree]{};
  int front_ = kSeparation;
  int rear_ = 0;
  std::uint32_t seed_ = 1;
  std::uint64_t drawn_ = 0;
};
