/*
 * Turns what the game reads into a replay: clock readings become ticks and input callbacks become
 * events, passed to the recorder in the order they come. The keys held at the start are taken
 * late, by the first reading, event or finish after Begin, and so reach the recorder ahead of it.
 */
#include "app/game_recording.h"

#include <utility>

namespace {

// For callbacks that bring no data: the event carries its kind and its place in the order.
ReplayEvent Marker(ReplayEvent::Kind kind) {
  ReplayEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

void GameRecording::Begin(Replay start, const FrameTime& now) {
  recorder_.Begin(std::move(start), now);
  heldKeysDue_ = true;
}

void GameRecording::TakeHeldKeys() {
  // The flag is cleared even when nothing is being recorded, so one Begin gives at most one taking
  // of the keys.
  if (!std::exchange(heldKeysDue_, false) || !recorder_.Recording()) return;
  std::vector<HeldKey> held;
  for (std::size_t key = 0; key < keyboard_.keyState.size(); ++key) {
    if (keyboard_.keyState[key] & 0x80) {
      held.push_back({static_cast<std::uint8_t>(key), keyboard_.keyTime[key]});
    }
  }
  std::vector<RepeatState> repeats;
  for (const KeyRepeat& record : keyboard_.keyRepeat) {
    repeats.push_back({record.key, record.count, record.waitingForFirst != 0});
  }
  recorder_.SetStartKeys(std::move(held), std::move(repeats));
}

std::optional<Replay> GameRecording::Finish(std::int32_t score, std::uint32_t rows,
                                            std::string when) {
  // A game that ends before any reading or event still gets its start keys.
  TakeHeldKeys();
  return recorder_.Finish(score, rows, std::move(when));
}

FrameTime GameRecording::NextFrameTime() {
  TakeHeldKeys();
  const FrameTime now = live_.NextFrameTime();
  // The recorder and the caller get the same reading; a second one could differ.
  recorder_.Tick(now);
  return now;
}

void GameRecording::Note(const ReplayEvent& event) {
  TakeHeldKeys();
  recorder_.Event(event);
}

void GameRecording::KeyTaken(const platform::DeviceObjectData& event) {
  // The cast below would cut a larger code to another key's: 0x11C would become 0x1C.
  if (!recorder_.Recording() || event.keyCode > 0xFF) return;
  ReplayEvent e;
  e.kind = ReplayEvent::Key;
  e.code = static_cast<std::uint8_t>(event.keyCode);
  e.down = event.data != 0;
  e.time = event.timeStamp;
  Note(e);
}

void GameRecording::KeyRepeatsRun() {
  if (recorder_.Recording()) Note(Marker(ReplayEvent::KeyRepeat));
}

void GameRecording::KeyboardRefreshed(const std::array<std::uint8_t, 256>& state) {
  if (!recorder_.Recording()) return;
  ReplayEvent e;
  e.kind = ReplayEvent::KeyRefresh;
  for (std::size_t key = 0; key < state.size(); ++key) {
    // The high bit means down; a key not listed was up.
    if (state[key] & 0x80) e.keysDown.push_back(static_cast<std::uint8_t>(key));
  }
  Note(e);
}

void GameRecording::PadTaken(const platform::PadEvent& event) {
  if (!recorder_.Recording()) return;
  ReplayEvent e;
  e.kind = ReplayEvent::Pad;
  e.padKind = event.kind;
  e.code = event.control;
  e.value = event.value;
  e.pad = event.pad;
  e.time = event.timeStamp;
  Note(e);
}

void GameRecording::PadRepeatsRun() {
  if (recorder_.Recording()) Note(Marker(ReplayEvent::PadRepeat));
}

void GameRecording::PadsLetGo() {
  if (recorder_.Recording()) Note(Marker(ReplayEvent::PadRelease));
}
