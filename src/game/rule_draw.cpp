#include "game/rule_draw.h"

void RuleDraw::Seed(std::uint32_t seed) {
  seed_ = seed;
  drawn_ = 0;
  // The library's seeding: a Lehmer sequence of the seed (0 counts as 1),
  // computed in 32-bit signed words as it does, then 310 numbers thrown away.
  std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
  state_[0] = static_cast<std::uint32_t>(word);
  for (int i = 1; i < kDegree; ++i) {
    const std::int64_t hi = word / 127773;
    const std::int64_t lo = word % 127773;
    std::int64_t next = 16807 * lo - 2836 * hi;
    if (next < 0) next += 2147483647;
    word = static_cast<std::int32_t>(next);
    state_[i] = static_cast<std::uint32_t>(word);
  }
  front_ = kSeparation;
  rear_ = 0;
  for (int i = 0; i < kDegree * 10; ++i) Step();
}

std::uint32_t RuleDraw::Step() {
  state_[front_] += state_[rear_];
  const std::uint32_t result = state_[front_] >> 1;
  front_ = (front_ + 1) % kDegree;
  rear_ = (rear_ + 1) % kDegree;
  return result;
}

std::uint32_t RuleDraw::Next() {
  ++drawn_;
  return Step();
}

void RuleDraw::MoveTo(std::uint32_t seed, std::uint64_t drawn) {
  Seed(seed);
  for (std::uint64_t i = 0; i < drawn; ++i) Next();
}
