// The record of the game being played: it stands between the machine's
// clocks and the rules' clock, noting every frame time the rules read,
// and listens to the keyboard and the controllers for every input their
// handlers take. Window thread only.
#pragma once

#include <optional>
#include <string>

#include "flow/frame_keyboard.h"
#include "flow/input_listener.h"
#include "game/rules_clock.h"
#include "replay/replay_recorder.h"

class GameRecording final : public FrameTimeSource, public InputListener {
 public:
  // Both must outlive the recording.
  GameRecording(FrameTimeSource& live, const FrameKeyboard& keyboard)
      : live_(live), keyboard_(keyboard) {}

  // The game starts in the frame at `now`; `start` holds the draw, the
  // piece counter, the bindings and the skin. The keys held are taken
  // once the key that started it has been handled.
  void Begin(Replay start, const FrameTime& now);
  bool Recording() const { return recorder_.Recording(); }
  // What the last clock reading was for (a frame of the loop, or an
  // activation; else a frame of the tumble).
  void MarkLast(ReplayTick::Kind kind) { recorder_.MarkLast(kind); }
  std::optional<Replay> Finish(std::int32_t score, std::uint32_t rows, std::string when);
  void Discard() { recorder_.Discard(); }

  FrameTime NextFrameTime() override;

  void KeyTaken(const platform::DeviceObjectData& event) override;
  void KeyRepeatsRun() override;
  void KeyboardRefreshed(const std::array<std::uint8_t, 256>& state) override;
  void PadTaken(const platform::PadEvent& event) override;
  void PadRepeatsRun() override;
  void PadsLetGo() override;

 private:
  void TakeHeldKeys();
  void Note(const ReplayEvent& event);

  FrameTimeSource& live_;
  const FrameKeyboard& keyboard_;
  ReplayRecorder recorder_;
  bool heldKeysDue_ = false;
};
