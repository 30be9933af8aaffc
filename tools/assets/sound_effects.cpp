#include "sound_effects.h"

#include <cmath>

#include "synth.h"

namespace {

// Sine whose frequency glides exponentially from f0 to f1 over `length` s.
class Sweep {
 public:
  Sweep(double f0, double f1, double length) : f0_(f0), f1_(f1), length_(length) {}
  double Next(double t, int rate) {
    const double f = f0_ * std::pow(f1_ / f0_, std::min(t / length_, 1.0));
    phase_ += 2.0 * Pi * f / rate;
    return std::sin(phase_);
  }
  double Phase() const { return phase_; }

 private:
  double f0_, f1_, length_;
  double phase_ = 0.0;
};

// The last 20 ms fade to nothing, so no effect ends in a click.
template <typename Voice>
Track Render(double seconds, Voice voice) {
  Track track(EffectRate, seconds);
  const std::size_t fade = EffectRate / 50;
  for (std::size_t i = 0; i < track.Size(); ++i) {
    const std::size_t left = track.Size() - i;
    const double tail = left < fade ? static_cast<double>(left - 1) / fade : 1.0;
    track.Add(i, tail * voice(static_cast<double>(i) / EffectRate));
  }
  return track;
}

// Piece turned: a quick rising chirp.
Track Rotate() {
  Sweep sweep(700.0, 1500.0, 0.06);
  return Render(0.08, [&](double t) {
    const double s = sweep.Next(t, EffectRate);
    return (s + 0.25 * std::sin(2.0 * sweep.Phase())) * AttackDecay(t, 0.002, 0.022);
  });
}

// Piece shifted: a dry tick.
Track Move() {
  NoiseSource noise(11);
  LowPass lp;
  double phase = 0.0;
  return Render(0.045, [&](double t) {
    phase += 2.0 * Pi * 330.0 / EffectRate;
    const double click = lp.Step(noise.Next(), 3500.0, EffectRate) * AttackDecay(t, 0.0005, 0.004);
    return 1.6 * click + 0.6 * std::sin(phase) * AttackDecay(t, 0.001, 0.010);
  });
}

// Menu choice, pause and resume: a bright two-note chime.
Track State() {
  double phase = 0.0;
  return Render(0.22, [&](double t) {
    const bool second = t >= 0.07;
    const double f = second ? 1318.5 : 880.0;
    phase += 2.0 * Pi * f / EffectRate;
    const double env = AttackDecay(second ? t - 0.07 : t, 0.003, second ? 0.06 : 0.03);
    return (std::sin(phase) + 0.2 * std::sin(3.0 * phase)) * env;
  });
}

// Piece touched down: a soft low thud.
Track SetPiece() {
  Sweep sweep(170.0, 85.0, 0.09);
  NoiseSource noise(23);
  LowPass lp;
  return Render(0.12, [&](double t) {
    const double body = sweep.Next(t, EffectRate) * AttackDecay(t, 0.002, 0.035);
    const double knock = lp.Step(noise.Next(), 900.0, EffectRate) * AttackDecay(t, 0.0005, 0.012);
    return body + 2.5 * knock;
  });
}

// Rows landed after a clear: a deep boom.
Track Bang() {
  Sweep sweep(120.0, 34.0, 0.35);
  NoiseSource noise(37);
  LowPass lp;
  return Render(0.55, [&](double t) {
    const double boom = sweep.Next(t, EffectRate) * AttackDecay(t, 0.004, 0.16);
    const double cutoff = 300.0 + 3700.0 * std::exp(-t / 0.06);
    const double blast = lp.Step(noise.Next(), cutoff, EffectRate) * AttackDecay(t, 0.001, 0.11);
    return boom + 1.8 * blast;
  });
}

// A row bursting: crackling noise over a short rumble.
Track Tumble() {
  NoiseSource noise(41), sparks(43);
  LowPass lp;
  double phase = 0.0;
  return Render(0.45, [&](double t) {
    const double cutoff = 500.0 + 5500.0 * std::exp(-t / 0.09);
    double n = noise.Next();
    if (sparks.Next() > 0.985) n *= 4.0;  // sparse crackles
    phase += 2.0 * Pi * 62.0 / EffectRate;
    return lp.Step(n, cutoff, EffectRate) * AttackDecay(t, 0.002, 0.13) +
           0.5 * std::sin(phase) * AttackDecay(t, 0.005, 0.12);
  });
}

// One well column falling off the screen: a falling whistle.
Track Drops() {
  Sweep sweep(1000.0, 240.0, 0.32);
  NoiseSource noise(53);
  LowPass lp;
  return Render(0.36, [&](double t) {
    const double tone = sweep.Next(t, EffectRate) * AttackDecay(t, 0.006, 0.14);
    const double air = lp.Step(noise.Next(), 2500.0, EffectRate) * AttackDecay(t, 0.01, 0.08);
    return tone + 0.4 * air;
  });
}

// Rows through a square fading: a shimmering arpeggio.
Track Fade() {
  const int notes[] = {88, 92, 95, 100};  // E, G sharp, B, E
  double phases[4] = {};
  return Render(0.9, [&](double t) {
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
      phases[k] += 2.0 * Pi * NoteHz(notes[k]) / EffectRate;
      sum += std::sin(phases[k]) * AttackDecay(t - 0.045 * k, 0.03, 0.28);
    }
    const double tremolo = 0.75 + 0.25 * std::sin(2.0 * Pi * 11.0 * t);
    return sum * tremolo;
  });
}

// The game is lost: a slow falling minor phrase.
Track GameOver() {
  const int notes[] = {69, 65, 62, 57};
  const double starts[] = {0.0, 0.24, 0.48, 0.72};
  double phases[4] = {};
  LowPass lp;
  return Render(1.6, [&](double t) {
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
      const double local = t - starts[k];
      if (local < 0.0) continue;
      phases[k] += 2.0 * Pi * NoteHz(notes[k]) / EffectRate;
      const double p = phases[k];
      const double tone = std::sin(p) + 0.33 * std::sin(3.0 * p) + 0.2 * std::sin(5.0 * p);
      sum += tone * AttackDecay(local, 0.01, k == 3 ? 0.38 : 0.16);
    }
    return lp.Step(sum, 2400.0, EffectRate);
  });
}

}  // namespace

// Peaks well below full scale: SDL adds every sound playing at once, and the
// loudest moment of play (the music under a four-row clear's bursts, the
// boom and a landing) must still fit (tests/unit/assets/loudest_mix_test).
std::vector<SoundEffect> SynthesiseEffects() {
  std::vector<SoundEffect> effects;
  effects.push_back({"rotate.wav", ToPcm16(Rotate(), 0.31)});
  effects.push_back({"move.wav", ToPcm16(Move(), 0.27)});
  effects.push_back({"state.wav", ToPcm16(State(), 0.28)});
  effects.push_back({"bang.wav", ToPcm16(Bang(), 0.35)});
  effects.push_back({"drops.wav", ToPcm16(Drops(), 0.25)});
  effects.push_back({"fade.wav", ToPcm16(Fade(), 0.29)});
  effects.push_back({"SetPiece.wav", ToPcm16(SetPiece(), 0.28)});
  effects.push_back({"tumble.wav", ToPcm16(Tumble(), 0.31)});
  effects.push_back({"gameover.wav", ToPcm16(GameOver(), 0.35)});
  return effects;
}
