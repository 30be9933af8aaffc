/*
 * Holds the game being recorded in one optional Replay, filled by Begin and emptied by Finish;
 * without it the other calls change nothing. Begin puts in the first tick, so the calls that work
 * on the last tick find one there.
 */
#include "replay/replay_recorder.h"

#include <utility>

void ReplayRecorder::Begin(Replay start, const FrameTime& now) {
  start.ticks.clear();
  start.ticks.push_back({ReplayTick::Frame, now, {}});
  replay_ = std::move(start);
}

void ReplayRecorder::SetStartKeys(std::vector<HeldKey> held, std::vector<RepeatState> repeats) {
  if (!replay_) return;
  replay_->heldKeys = std::move(held);
  replay_->repeats = std::move(repeats);
}

void ReplayRecorder::Tick(const FrameTime& time) {
  if (replay_) replay_->ticks.push_back({ReplayTick::Inner, time, {}});
}

// Tick adds each reading as Inner, so a frame of the game loop has to be marked Frame before Event
// takes its input.
void ReplayRecorder::MarkLast(ReplayTick::Kind kind) {
  if (replay_) replay_->ticks.back().kind = kind;
}

void ReplayRecorder::Event(const ReplayEvent& event) {
  // Input comes only in the frames of the game loop.
  if (replay_ && replay_->ticks.back().kind == ReplayTick::Frame) {
    replay_->ticks.back().events.push_back(event);
  }
}

std::optional<Replay> ReplayRecorder::Finish(std::int32_t score, std::uint32_t rows,
                                             std::string when) {
  if (!replay_) return std::nullopt;
  Replay done = std::move(*replay_);
  replay_.reset();
  done.score = score;
  done.rows = rows;
  done.when = std::move(when);
  return done;
}
