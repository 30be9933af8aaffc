// Small sound-building pieces for the effects and the music: oscillators,
// envelopes, noise, and the conversion to 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr double Pi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 is A at 440 Hz).
double NoteHz(int midi);

// sin(2 pi turns) from a table; the music needs tens of millions of them.
double SineOfTurns(double turns);

// A buffer of float samples at a fixed rate; effects and voices mix into it.
class Track {
 public:
  Track(int rate, double seconds);
  int Rate() const { return rate_; }
  std::size_t Size() const { return samples_.size(); }
  // Adds `v` at sample index i; indices past the end wrap when `wrap` is set
  // (a loop's release tails spill into its start), else they are dropped.
  void Add(std::size_t i, double v, bool wrap = false);
  const std::vector<double>& Samples() const { return samples_; }

 private:
  int rate_;
  std::vector<double> samples_;
};

// Scales the track so its loudest sample reaches `peak` (0..1) and converts
// it to 16-bit; a soft knee keeps rare peaks from clipping hard.
std::vector<std::int16_t> ToPcm16(const Track& track, double peak);

// Rises linearly over `attack` seconds, then falls exponentially with the
// time constant `decay`.
double AttackDecay(double t, double attack, double decay);

// Deterministic white noise in [-1, 1).
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double Next();

 private:
  std::uint32_t state_;
};

// One-pole low-pass filter; `cutoffHz` may change from sample to sample.
class LowPass {
 public:
  double Step(double in, double cutoffHz, int rate);

 private:
  double y_ = 0.0;
};
