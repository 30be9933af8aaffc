/*
 * Implements the sample-level parts that voices are built from. Envelopes, noise and filters yield
 * one value per call, Track sums the results, and ToPcm16 scales the finished mix. Noise and
 * filter objects carry state from call to call, so samples must be made in order.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

double NoteHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

constexpr int kTableSize = 4096;

struct SineTable {
  SineTable() {
    // One entry beyond the table size lets interpolation read v[1] at the last index.
    for (int i = 0; i <= kTableSize; ++i) values[i] = std::sin(2.0 * Pi * i / kTableSize);
  }
  std::array<double, kTableSize + 1> values{};
};

const SineTable kSine;

}  // namespace

double SineOfTurns(double turns) {
  // Wraps into one turn: -0.25 becomes 0.75. A tiny negative value can round up to exactly 1.0,
  // which the clamp on i handles.
  if (turns < 0.0 || turns >= 1.0) turns -= std::floor(turns);
  const double at = turns * kTableSize;
  const int i = std::min(static_cast<int>(at), kTableSize - 1);
  const double* v = kSine.values.data() + i;
  return v[0] + (v[1] - v[0]) * (at - i);
}

Track::Track(int rate, double seconds) : rate_(rate) {
  if (rate <= 0 || seconds <= 0.0 || seconds > 600.0) throw std::invalid_argument("track length");
  samples_.assign(static_cast<std::size_t>(std::lround(rate * seconds)), 0.0);
}

void Track::Add(std::size_t i, double v, bool wrap) {
  if (i >= samples_.size()) {
    if (!wrap) return;
    i %= samples_.size();
  }
  samples_[i] += v;
}

std::vector<std::int16_t> ToPcm16(const Track& track, double peak) {
  double loudest = 0.0;
  for (double s : track.Samples()) loudest = std::max(loudest, std::abs(s));
  // A silent track gets gain 0, which avoids dividing by zero.
  const double gain = loudest > 0.0 ? peak / loudest : 0.0;
  std::vector<std::int16_t> out;
  out.reserve(track.Size());
  for (double s : track.Samples()) {
    double v = s * gain;
    const double knee = 0.85;
    if (std::abs(v) > knee) {
      const double over = std::abs(v) - knee;
      // Above the knee, tanh bends the curve towards 1 without a jump: 1.0 comes out as about
      // 0.964.
      v = std::copysign(knee + (1.0 - knee) * std::tanh(over / (1.0 - knee)), v);
    }
    out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
  }
  return out;
}

double AttackDecay(double t, double attack, double decay) {
  // Silence before zero lets a caller delay a note by subtracting its start time.
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double NoiseSource::Next() {
  // A zero state would stay zero for good, which is why the constructor replaces seed 0 with 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double LowPass::Step(double in, double cutoffHz, int rate) {
  const double a = 1.0 - std::exp(-2.0 * Pi * cutoffHz / rate);
  y_ += a * (in - y_);
  return y_;
}
