#include "music.h"

#include <array>
#include <cmath>

#include "synth.h"

namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr double kEighth = kBeat / 2.0;
constexpr int kBars = 16;
constexpr double kBar = 4.0 * kBeat;

struct Note {
  int midi;  // 0 is a rest
  int eighths;
};

struct Chord {
  int root;  // MIDI note in the bass octave
  bool minor;
};

// Am F C G | Am F C E | F G Em Am | Dm G C E, and round again to Am.
constexpr std::array<Chord, kBars> kChords{{
    {45, true},
    {41, false},
    {48, false},
    {43, false},
    {45, true},
    {41, false},
    {48, false},
    {40, false},
    {41, false},
    {43, false},
    {40, true},
    {45, true},
    {38, true},
    {43, false},
    {48, false},
    {40, false},
}};

// Eight eighths to a bar.
const std::array<std::vector<Note>, kBars> kMelody{{
    {{76, 2}, {69, 1}, {72, 1}, {76, 2}, {74, 1}, {72, 1}},
    {{69, 3}, {72, 1}, {77, 2}, {76, 1}, {74, 1}},
    {{76, 2}, {79, 2}, {76, 1}, {74, 1}, {72, 2}},
    {{74, 3}, {71, 1}, {67, 2}, {0, 2}},
    {{76, 2}, {69, 1}, {72, 1}, {76, 2}, {81, 2}},
    {{79, 1}, {77, 1}, {76, 1}, {77, 1}, {81, 2}, {77, 2}},
    {{76, 2}, {72, 1}, {76, 1}, {79, 2}, {76, 1}, {72, 1}},
    {{71, 3}, {68, 1}, {71, 2}, {76, 2}},
    {{72, 2}, {77, 2}, {81, 3}, {79, 1}},
    {{79, 2}, {74, 1}, {71, 1}, {74, 2}, {79, 2}},
    {{76, 3}, {79, 1}, {83, 2}, {81, 1}, {79, 1}},
    {{81, 4}, {76, 2}, {72, 2}},
    {{74, 2}, {77, 1}, {81, 1}, {77, 2}, {74, 2}},
    {{71, 2}, {74, 1}, {79, 1}, {77, 2}, {74, 2}},
    {{76, 2}, {79, 1}, {72, 1}, {76, 2}, {79, 1}, {76, 1}},
    {{76, 3}, {74, 1}, {72, 1}, {71, 1}, {68, 2}},
}};

std::array<int, 4> ChordTones(const Chord& c, int lowest) {
  int root = c.root;
  while (root < lowest) root += 12;
  return {root, root + (c.minor ? 3 : 4), root + 7, root + 12};
}

struct Tone {
  double amp;
  double attack;
  double decay;    // time constant of the fall while held
  double release;  // time constant after the note ends
  double second;   // weight of the 2nd harmonic
  double third;    // weight of the 3rd harmonic
  double vibrato;  // relative depth
  double detune;   // a second oscillator this much sharp, for width
};

void Play(Track& track, double start, double length, int midi, const Tone& tone) {
  const int rate = track.Rate();
  const double step = NoteHz(midi) / rate;  // turns a sample
  const auto first = static_cast<std::size_t>(std::lround(start * rate));
  const auto count = static_cast<std::size_t>((length + 4.0 * tone.release) * rate);
  const auto attackEnd = static_cast<std::size_t>(tone.attack * rate);
  const auto releaseStart = static_cast<std::size_t>(length * rate);
  const double heldFall = std::exp(-1.0 / (tone.decay * rate));
  const double releaseFall = heldFall * std::exp(-1.0 / (tone.release * rate));
  const auto vibratoStart = static_cast<std::size_t>(0.15 * rate);
  double env = 0.0, phase = 0.0, phase2 = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i < attackEnd) {
      env = static_cast<double>(i) / attackEnd;
    } else {
      env *= i > releaseStart ? releaseFall : heldFall;
    }
    double wobble = 1.0;
    if (tone.vibrato > 0.0 && i > vibratoStart) {
      wobble += tone.vibrato * SineOfTurns(5.5 * static_cast<double>(i) / rate);
    }
    phase += step * wobble;
    if (phase >= 1.0) phase -= 1.0;
    // The 2nd and 3rd harmonics from the fundamental's sine and cosine.
    const double s1 = SineOfTurns(phase);
    const double c1 = SineOfTurns(phase + 0.25);
    double v = s1 + tone.second * 2.0 * s1 * c1 + tone.third * s1 * (3.0 - 4.0 * s1 * s1);
    if (tone.detune > 0.0) {
      phase2 += step * (1.0 + tone.detune);
      if (phase2 >= 1.0) phase2 -= 1.0;
      v = 0.5 * (v + SineOfTurns(phase2));
    }
    track.Add(first + i, tone.amp * env * v, true);
  }
}

void Lead(Track& track) {
  const Tone tone{0.34, 0.02, 1.4, 0.06, 0.3, 0.12, 0.0025, 0.0};
  double t = 0.0;
  for (const auto& bar : kMelody) {
    for (const Note& n : bar) {
      const double length = n.eighths * kEighth;
      if (n.midi != 0) Play(track, t, length * 0.92, n.midi, tone);
      t += length;
    }
  }
}

void Arpeggio(Track& track) {
  const Tone pluck{0.16, 0.004, 0.3, 0.12, 0.5, 0.2, 0.0, 0.0};
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const auto tones = ChordTones(kChords[bar], 57);
    for (int e = 0; e < 8; ++e) {
      Play(track, bar * kBar + e * kEighth, kEighth, tones[pattern[e]], pluck);
    }
  }
}

void Pad(Track& track) {
  const Tone pad{0.07, 0.35, 6.0, 0.25, 0.1, 0.0, 0.0, 0.003};
  for (int bar = 0; bar < kBars; ++bar) {
    const auto tones = ChordTones(kChords[bar], 52);
    for (int k = 0; k < 3; ++k) Play(track, bar * kBar, kBar * 0.95, tones[k], pad);
  }
}

void Bass(Track& track) {
  const Tone bass{0.32, 0.01, 0.5, 0.05, 0.35, 0.1, 0.0, 0.0};
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kChords[bar].root;
    const Note line[] = {{root, 3}, {root, 1}, {root + 7, 2}, {root + 12, 2}};
    double t = bar * kBar;
    for (const Note& n : line) {
      Play(track, t, n.eighths * kEighth * 0.85, n.midi, bass);
      t += n.eighths * kEighth;
    }
  }
}

void Drums(Track& track) {
  const int rate = track.Rate();
  NoiseSource noise(0x6D757369);
  for (int beat = 0; beat < kBars * 4; ++beat) {
    const double start = beat * kBeat;
    if (beat % 2 == 0) {  // soft kick on beats one and three
      const auto first = static_cast<std::size_t>(std::lround(start * rate));
      double phase = 0.0;
      for (std::size_t i = 0; i < static_cast<std::size_t>(0.25 * rate); ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += 2.0 * Pi * (48.0 + 70.0 * std::exp(-t / 0.03)) / rate;
        track.Add(first + i, 0.3 * std::sin(phase) * AttackDecay(t, 0.002, 0.07), true);
      }
    }
    // A quiet shaker on the off-beat: noise with its low end taken away.
    const auto first = static_cast<std::size_t>(std::lround((start + kEighth) * rate));
    LowPass body;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.08 * rate); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double n = noise.Next();
      track.Add(first + i, 0.045 * (n - body.Step(n, 5000.0, rate)) * AttackDecay(t, 0.003, 0.02),
                true);
    }
  }
}

}  // namespace

std::vector<std::int16_t> ComposeMusic() {
  Track track(MusicRate, kBars * kBar);
  Pad(track);
  Arpeggio(track);
  Bass(track);
  Lead(track);
  Drums(track);
  // Under the effects, with room left for them to sound on top of it.
  return ToPcm16(track, 0.36);
}
