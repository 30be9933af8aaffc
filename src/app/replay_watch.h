// Watching a replay on the game's own screens: the recorded frames are fed
// to the rules' clock and the frame's handlers as they were taken, at one
// of six speeds, paused, a frame at a time, or sought back and forth by
// playing again from the start unseen. The player's keys steer the
// watching and never reach the game:
//
//   Space or P   pause / go on          .      one frame (paused)
//   Up / Down    faster / slower        O      the overlay on / off
//   Left / Right 5 s back / on          Home   back to the start
//   Escape or Q  leave
//
// Window thread only; the frame must outlive the watch.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/rules_clock.h"
#include "replay/replay.h"

class CMainFrame;

class ReplayWatch final : public FrameTimeSource {
 public:
  // In quarters of the recorded speed: 1/4, 1/2, 1, 2, 4 and 8 x.
  static constexpr std::array<int, 6> kSpeeds{1, 2, 4, 8, 16, 32};
  static constexpr std::size_t kNormalSpeed = 2;
  static constexpr std::uint32_t kSeekMs = 5000;

  ReplayWatch(CMainFrame& frame, Replay replay);

  // The replay of `file`, read whole and taken apart; nothing with
  // `*error` saying why not ("damaged (...)", "made by a newer Morvelan").
  // Check then plays it through.
  static std::optional<Replay> Load(const std::filesystem::path& file, std::string* error);

  // Plays every frame unseen from the start; empty when the game ends with
  // the score and rows recorded, else why not.
  std::string Check();

  // One frame of the game loop: the player's keys, then as many recorded
  // frames as the speed asks (the last of them shown).
  void RunFrame();
  // The player asked to leave.
  bool Left() const { return left_; }
  bool AtEnd() const { return cursor_ >= replay_.ticks.size(); }
  // Frames are being run unseen: nothing may sound.
  bool Silent() const { return silent_; }

  // The steps the keys take, open for tests.
  void TogglePause() { paused_ = !paused_; }
  void SetSpeed(std::size_t index);
  std::size_t Speed() const { return speed_; }
  void StepOneFrame();
  // To `ms` after the start (clamped to the game), replaying unseen.
  void SeekTo(std::uint32_t ms);
  std::uint32_t Position() const;  // ms since the start of the frame shown last
  void ShowOverlay(bool shown);
  void Leave() { left_ = true; }

  FrameTime NextFrameTime() override;

  const Replay& Recorded() const { return replay_; }

 private:
  void HandleKey(std::uint8_t key);
  // Runs the next recorded top-level tick (a frame, or an activation).
  void RunTick();
  void RunFrameTick(const ReplayTick& tick);
  void StartGame();
  void Restart();
  // Runs ticks unseen and silent while `more` holds.
  template <typename More>
  void RunUnseen(More more);
  void UpdateOverlay();

  CMainFrame& frame_;
  Replay replay_;
  std::size_t cursor_ = 0;  // the next tick to read
  std::size_t shownTick_ = 0;
  FrameTime last_;
  std::chrono::steady_clock::time_point lastShown_;
  std::size_t speed_ = kNormalSpeed;
  int credit_ = 0;  // quarters of a recorded frame due
  bool paused_ = false;
  bool overlay_ = true;
  bool left_ = false;
  bool silent_ = false;
};
