// Records the game being played: where it started, then every reading of
// the rules' clock and every input the frame's handlers took, until the
// game is over (Finish) or quit (Discard). Window thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "replay/replay.h"

class ReplayRecorder {
 public:
  // Starts a record: `start` holds the draw, the keys and the skin; the
  // first tick is the frame the game starts in, at `now`.
  void Begin(Replay start, const FrameTime& now);
  bool Recording() const { return replay_.has_value(); }

  // A new reading of the rules' clock, of the tumble's frames unless
  // MarkLast says otherwise.
  void Tick(const FrameTime& time);
  void MarkLast(ReplayTick::Kind kind);
  // The keys held and the repeats' state as the game's first input came.
  void SetStartKeys(std::vector<HeldKey> held, std::vector<RepeatState> repeats);
  // An input of the current frame, in the order it was taken.
  void Event(const ReplayEvent& event);

  // The whole game, ending with `score` and `rows`; the record stops.
  // Nothing when none was being made.
  std::optional<Replay> Finish(std::int32_t score, std::uint32_t rows, std::string when);
  void Discard() { replay_.reset(); }

 private:
  std::optional<Replay> replay_;
};
