/*
 * Plays a recorded game back through the game's own clock, input handlers and view. RunFrame turns
 * the watcher's keys into commands, works out how many recorded ticks are due and has RunTick run
 * them, which advances the rules' clock and feeds each frame's events to the keyboard and gamepad.
 * cursor_ is the shared place in the recording: NextFrameTime moves it on and Restart puts it back
 * to 0. Running tick 0 sets up the recorded start of the game, so checking and seeking backwards
 * play the ticks again from there, unseen.
 */
#include "app/replay_watch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "app/main_frame.h"
#include "flow/key_actions.h"
#include "platform/files/small_file.h"
#include "platform/input/dik_codes.h"
#include "replay/replay_format.h"

namespace {

// A replay whose frames end before its tumble does keeps the time going,
// so that the tumble ends as it would.
constexpr std::uint32_t kFrameMs = 16;

struct RoleName {
  KeyRole role;
  const wchar_t* name;
};
constexpr RoleName kShownKeys[] = {
    {KeyMoveLeft, L"LEFT"}, {KeyMoveRight, L"RIGHT"},     {KeySoftDrop, L"DOWN"},
    {KeyHardDrop, L"DROP"}, {KeyRotatePrevious, L"TURN"}, {KeyRotateNext, L"BACK"},
    {KeyStore, L"STORE"},
};

// Takes an entry of kSpeeds, in quarters, not its index; 32 falls to the default.
const wchar_t* SpeedText(int quarters) {
  switch (quarters) {
    case 1:
      return L"1/4X";
    case 2:
      return L"1/2X";
    case 4:
      return L"1X";
    case 8:
      return L"2X";
    case 16:
      return L"4X";
    default:
      return L"8X";
  }
}

}  // namespace

ReplayWatch::ReplayWatch(CMainFrame& frame, Replay replay)
    : frame_(frame), replay_(std::move(replay)) {}

std::optional<Replay> ReplayWatch::Load(const std::filesystem::path& file, std::string* error) {
  const platform::FileRead bytes = platform::ReadSmallFile(file, kMaxReplayBytes);
  if (bytes.status == platform::FileRead::Missing) {
    *error = "no such file";
    return std::nullopt;
  }
  if (bytes.status != platform::FileRead::Read) {
    *error = bytes.error.empty() ? "it cannot be read" : platform::ErrorReason(bytes.error);
    return std::nullopt;
  }
  ReplayRead read = ReadReplay(bytes.contents);
  if (!read.replay) *error = read.error;
  return std::move(read.replay);
}

FrameTime ReplayWatch::NextFrameTime() {
  if (cursor_ < replay_.ticks.size()) {
    const ReplayTick& tick = replay_.ticks[cursor_++];
    // The tumble runs its frames inside one of the loop's: shown, they
    // take the time they took, at the speed watched.
    if (tick.kind == ReplayTick::Inner && !silent_) {
      // The recorded gap is scaled by the speed: 16000 us at 1/4x gives 16000 * 4 / 1 = 64000 us,
      // at 8x 2000 us. The clamp turns a step back in time into no wait and holds a long gap to a
      // tenth of a second.
      const auto due = std::chrono::microseconds(std::clamp<std::int64_t>(
          (tick.time.microseconds - last_.microseconds) * 4 / kSpeeds[speed_], 0, 100000));
      std::this_thread::sleep_until(lastShown_ + due);
    }
    lastShown_ = std::chrono::steady_clock::now();
    last_ = tick.time;
  } else {
    last_.milliseconds += kFrameMs;
    last_.microseconds += std::int64_t{kFrameMs} * 1000;
  }
  return last_;
}

void ReplayWatch::StartGame() {
  GameState& game = frame_.gameState;
  UseKeys(replay_.keys, frame_.keyboard);
  game.draw.MoveTo(replay_.seed, replay_.drawn);
  game.well.nextPieceId = replay_.nextPieceId;
  game.well.completedRows.clear();
  frame_.gamepad.ReleaseAll();
  frame_.view.StartNewGame();
  FrameKeyboard& keyboard = frame_.keyboard;
  // Cleared first, so that only the keys held when the recording began count as down.
  keyboard.keyState.fill(0);
  for (const HeldKey& key : replay_.heldKeys) {
    keyboard.keyState[key.code] = 0x80;
    keyboard.keyTime[key.code] = key.since;
  }
  for (std::size_t i = 0; i < replay_.repeats.size() && i < keyboard.keyRepeat.size(); ++i) {
    keyboard.keyRepeat[i].key = replay_.repeats[i].key;
    keyboard.keyRepeat[i].count = replay_.repeats[i].count;
    keyboard.keyRepeat[i].waitingForFirst = replay_.repeats[i].waitingForFirst ? 1 : 0;
  }
}

void ReplayWatch::RunFrameTick(const ReplayTick& tick) {
  FrameKeyboard& keyboard = frame_.keyboard;
  FrameGamepad& gamepad = frame_.gamepad;
  const std::uint32_t now = frame_.rulesClock.Now();
  for (const ReplayEvent& e : tick.events) {
    switch (e.kind) {
      case ReplayEvent::Key: {
        platform::DeviceObjectData data;
        data.keyCode = e.code;
        data.data = e.down ? 0x80 : 0;
        data.timeStamp = e.time;
        keyboard.RecordKeyEvent(data);
        keyboard.DispatchKeyEvent(data);
        break;
      }
      case ReplayEvent::KeyRepeat:
        keyboard.ApplyKeyRepeat(now);
        break;
      case ReplayEvent::KeyRefresh: {
        // Starts with every key up, so a key missing from the recorded list reads as released.
        std::array<std::uint8_t, 256> state{};
        for (const std::uint8_t key : e.keysDown) state[key] = 0x80;
        keyboard.TakeKeyboardState(state, now);
        break;
      }
      case ReplayEvent::Pad: {
        platform::PadEvent pad;
        pad.kind = static_cast<platform::PadEvent::Kind>(e.padKind);
        pad.control = e.code;
        pad.value = e.value;
        pad.pad = e.pad;
        pad.timeStamp = e.time;
        gamepad.HandlePadEvent(pad);
        break;
      }
      case ReplayEvent::PadRepeat:
        gamepad.ApplyRepeat(now);
        break;
      case ReplayEvent::PadRelease:
        gamepad.ReleaseAll();
        break;
    }
  }
  frame_.view.UpdateFrame();
}

void ReplayWatch::RunTick() {
  if (AtEnd()) {
    // The still screens after the game's end.
    frame_.view.UpdateFrame();
    return;
  }
  // Kept before the clock advances, because NextFrameTime moves cursor_ past this tick; read
  // afterwards, cursor_ would name another one.
  const std::size_t index = cursor_;
  const ReplayTick& tick = replay_.ticks[index];
  frame_.rulesClock.Advance();
  shownTick_ = index;
  switch (tick.kind) {
    case ReplayTick::Frame:
      // Restart only resets the watch's own counters; the game itself starts over here, when tick
      // 0 runs.
      if (index == 0) {
        StartGame();
        if (!silent_) frame_.StartMusic();
      }
      RunFrameTick(tick);
      break;
    case ReplayTick::Activate:
      frame_.view.ResumeGame(&frame_.musicPlayer, frame_.musicVolume);
      break;
    case ReplayTick::Deactivate:
      frame_.view.PauseGame(&frame_.musicPlayer, frame_.musicVolume);
      break;
    case ReplayTick::Inner:
      break;  // a tumble's frame out of its tumble: only its time
  }
}

// `more` is asked before each tick and must turn false by the end of the recording: there RunTick
// no longer moves cursor_, and the loop would not stop. The view's earlier unseen state is put
// back afterwards.
template <typename More>
void ReplayWatch::RunUnseen(More more) {
  CMorvelanView& view = frame_.view;
  const bool wasUnseen = std::exchange(view.unseen, true);
  silent_ = true;
  view.SetEffectsLevel(0.0f);
  while (more()) RunTick();
  silent_ = false;
  view.unseen = wasUnseen;
  frame_.ApplySoundSettings();
}

void ReplayWatch::Restart() {
  left_ = false;  // a recorded exit key asks nothing of the watcher
  cursor_ = 0;
  shownTick_ = 0;
  credit_ = 0;
}

std::string ReplayWatch::Check() {
  Restart();
  RunUnseen([&] { return !AtEnd(); });
  const GameState& game = frame_.gameState;
  std::string why;
  if (game.running) {
    why = "damaged (its game does not end)";
  } else if (game.score != replay_.score || game.rowsCleared != replay_.rows) {
    why = "damaged (its moves end on " + std::to_string(game.score) + " points and " +
          std::to_string(game.rowsCleared) + " rows, not the " + std::to_string(replay_.score) +
          " and " + std::to_string(replay_.rows) + " it says)";
  }
  Restart();
  return why;
}

// An index past the last speed stays at 8x. Quarters saved up at the old speed are dropped.
void ReplayWatch::SetSpeed(std::size_t index) {
  speed_ = std::min(index, kSpeeds.size() - 1);
  credit_ = 0;
}

// Activations on the way are run, not skipped, so that their pause and resume still reach the
// view.
void ReplayWatch::StepOneFrame() {
  paused_ = true;
  // Past the activations to the next frame of the loop.
  while (!AtEnd() && replay_.ticks[cursor_].kind != ReplayTick::Frame) RunTick();
  RunTick();
}

// Measured at the tick RunTick took last, not at cursor_, which inner ticks move further during a
// frame. Needs at least one recorded tick.
std::uint32_t ReplayWatch::Position() const {
  const std::size_t at = std::min(shownTick_, replay_.ticks.size() - 1);
  return replay_.ticks[at].time.milliseconds - replay_.ticks.front().time.milliseconds;
}

void ReplayWatch::SeekTo(std::uint32_t ms) {
  const std::uint32_t start = replay_.ticks.front().time.milliseconds;
  if (cursor_ > 0 && ms <= Position()) Restart();
  // The frame at the time asked is run where it can be seen.
  RunUnseen([&] {
    // With ticks at 0, 16, 32 and 48 ms and 32 asked, those at 0 and 16 run unseen and the one at
    // 32 is left for the RunTick below. Tick 0 is run unseen even for a target of 0, and the last
    // condition keeps the final tick visible when the target lies past the end.
    return !AtEnd() && (cursor_ == 0 || replay_.ticks[cursor_].time.milliseconds - start < ms) &&
           cursor_ + 1 < replay_.ticks.size();
  });
  RunTick();
}

void ReplayWatch::ShowOverlay(bool shown) {
  overlay_ = shown;
  UpdateOverlay();
}

void ReplayWatch::HandleKey(std::uint8_t key) {
  using namespace platform;
  switch (key) {
    case DIK_SPACE:
    case DIK_P:
      TogglePause();
      break;
    case DIK_PERIOD:
      StepOneFrame();
      break;
    case DIK_UP:
      SetSpeed(speed_ + 1);
      break;
    case DIK_DOWN:
      // speed_ is unsigned: below 0 it would wrap to a huge index, which SetSpeed would take as
      // 8x.
      if (speed_ > 0) SetSpeed(speed_ - 1);
      break;
    case DIK_LEFT:
      // Also unsigned: 3 s into the game, 5 s back means the start, not a wrapped time.
      SeekTo(Position() > kSeekMs ? Position() - kSeekMs : 0);
      break;
    case DIK_RIGHT:
      SeekTo(Position() + kSeekMs);
      break;
    case DIK_HOME:
      SeekTo(0);
      break;
    case DIK_O:
      ShowOverlay(!overlay_);
      break;
    case DIK_ESCAPE:
    case DIK_Q:
      Leave();
      break;
    default:
      break;
  }
}

void ReplayWatch::UpdateOverlay() {
  std::wstring& text = frame_.view.overlayText;
  // The game's own last screens are shown as they were.
  if (!overlay_ || AtEnd()) {
    text.clear();
    return;
  }
  const std::uint32_t ms = Position();
  wchar_t time[32];
  // 83456 ms reads 1:23.4; the tenths are cut off, not rounded.
  std::swprintf(time, 32, L"%u:%02u.%u", ms / 60000, ms / 1000 % 60, ms / 100 % 10);
  text =
      std::wstring(L"REPLAY ") + (paused_ ? L"PAUSED" : SpeedText(kSpeeds[speed_])) + L" " + time;
  const FrameKeyboard& keyboard = frame_.keyboard;
  for (const RoleName& shown : kShownKeys) {
    // This state is fed from the recording by StartGame and RunFrameTick, so the overlay names the
    // keys the recorded player held, looked up through the recorded bindings.
    if (keyboard.keyState[keyboard.keyBindings[shown.role]] & 0x80) {
      text += L" ";
      text += shown.name;
    }
  }
}

void ReplayWatch::RunFrame() {
  std::array<platform::DeviceObjectData, FrameKeyboard::kEventsPerFrame> keys{};
  const std::uint32_t count = frame_.keyboard.ReadRawEvents(&keys);
  const std::wstring before = frame_.view.overlayText;
  for (std::uint32_t i = 0; i < count && !left_; ++i) {
    // Only presses steer, not releases, and the range check keeps the cast to a byte from losing
    // bits.
    if (keys[i].data != 0 && keys[i].keyCode <= 0xFF) {
      HandleKey(static_cast<std::uint8_t>(keys[i].keyCode));
    }
  }
  if (left_) return;
  int due = 0;
  if (!paused_) {
    // Each loop frame earns the speed in quarters, and four quarters buy one tick. At 1/4x a tick
    // is due on every fourth frame; at 2x the 8 quarters buy two, the first unseen and the second
    // shown. The remainder is carried over.
    credit_ += kSpeeds[speed_];
    due = credit_ / 4;
    credit_ %= 4;
  }
  if (AtEnd()) due = 1;  // the still screens go on drawing as in play
  if (due > 1) {
    int unseen = due - 1;
    RunUnseen([&] { return unseen-- > 0 && !AtEnd(); });
  }
  UpdateOverlay();
  if (due > 0) {
    RunTick();
    UpdateOverlay();
  } else if (frame_.view.overlayText != before) {
    frame_.view.Present();  // the same frame, the overlay brought up to date
  }
}
