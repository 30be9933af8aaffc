// CMainFrame: the game's one top-level window. It owns the game's
// long-lived objects (the game state, the view, the music, the frame's
// sound effects, the keyboard), builds them when its window is created,
// answers the few window messages the game needs and is the game loop's
// frame handler. Window thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "app/game_options.h"
#include "app/game_recording.h"
#include "app/platform_clocks.h"
#include "app/player_settings.h"
#include "app/remembered_window.h"
#include "app/startup_failure.h"
#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "audio/music_player.h"
#include "base/hresult.h"
#include "flow/frame_actions.h"
#include "flow/frame_gamepad.h"
#include "flow/frame_keyboard.h"
#include "flow/game_handler.h"
#include "flow/key_actions.h"
#include "flow/pad_actions.h"
#include "flow/settings_screen.h"
#include "framework/frame_window_impl.h"
#include "framework/message_filter.h"
#include "game/game_state.h"
#include "platform/window/window_timer.h"
#include "replay/replay_store.h"
#include "scores/best_scores.h"
#include "skin_watch/skin_watch.h"
#include "view/morvelan_view.h"

class ReplayWatch;

class CMainFrame : public CFrameWindowImpl<CMainFrame>,
                   public CMessageFilter,
                   public CGameHandler,
                   public FrameActions {
 public:
  // The frame's styles; its client area is 800 x 600 until the player
  // resizes or maximises it.
  static constexpr std::uint32_t kFrameStyle = platform::WS_CAPTION | platform::WS_SYSMENU |
                                               platform::WS_MINIMIZEBOX | platform::WS_THICKFRAME |
                                               platform::WS_MAXIMIZEBOX;
  static constexpr std::uint32_t kFrameExStyle =
      platform::WS_EX_APPWINDOW | platform::WS_EX_WINDOWEDGE;

  CMainFrame();
  // Leaves the thread's message loop (filter and handler) before going.
  ~CMainFrame() override;

  // The outer rectangle of a client area of `at`'s size whose frame starts
  // at `at`'s corner; by default 800 x 600 at the screen's corner.
  static Rect FrameRect(const WindowGeometry& at = {});
  // Creates the visible frame window where it was at the end of the last
  // run (FrameRect without one): null when the creation failed, and
  // StartFailure() then says why.
  platform::HWND CreateMainWindow();
  // Why the window could not be made: what OnCreate found (the skin, the
  // display, the executable's path), else SDL's reason for the window.
  StartupFailure StartFailure() const;
  // The process's exit code once the loop has ended: 1 when the game had
  // to end because no full-screen mode could be set (said on standard
  // error too), else 0.
  int ExitCode() const { return exitCode_; }

  bool ProcessWindowMessage(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM lParam, platform::LRESULT& result,
                            std::uint32_t mapId = 0) override;
  // Alt+F11 becomes command 100.
  bool PreTranslateMessage(platform::MSG* msg) override;

  // CGameHandler. WantsToWait: non-zero while a still screen has been
  // drawn its three times and no key waits, so that the loop sleeps until
  // the next message instead of running frames that draw nothing.
  // RunFrame: E_FAIL without a window; the keyboard, then the view's
  // UpdateFrame (0 once the view is gone); the first one then finishes
  // the start-up.
  std::int32_t WantsToWait() override;
  HRESULT RunFrame() override;
  // The view's wait for the beat of the next frame.
  void WaitForFrame() override;

  // What the title does not need: the music, the frame's sound device and
  // effects, the view's font and effects, the controllers. The first frame
  // runs it once its picture is shown (or before it reads a key that came
  // that early); nothing after the first call.
  void FinishStartUp();

  // 0 to go on, -1 to fail the creation (startFailure says why): no
  // executable path, a foreign message loop, or a display that cannot be
  // set up, the skin's failure included.
  platform::LRESULT OnCreate();
  void OnDestroy();
  void OnActivate(std::uint16_t state);
  void ToggleDisplayMode();
  // The player's switch (Alt+F11, F11) becomes the mode of the next start.
  void RememberDisplayMode();

  // The mode operations and the rest of what the keyboard asks.
  std::int32_t MenuScreen() const override;
  void SetMenuScreen(std::int32_t screen) override;
  void StartNewGame() override;
  void StopGame() override;
  void PauseGame() override;
  void ResumeGame() override;
  void RequestStore() override;
  void StartMusic() override;
  void StopMusic() override;
  void CloseFrame() override;
  void PlaySound(FrameSound sound) override;
  void ShowBestScores() override;
  void LeaveBestScores() override;
  void ToggleMusicMute() override;
  void ToggleEffectsMute() override;
  void ChangeVolumes(int step) override;
  bool WatchBestScore(std::size_t place) override;

  // Watches the replay in `file` on the game's screens instead of playing
  // (once the start-up is done); nothing changes the best scores or the
  // settings meanwhile. False, with `*error` saying why, for a file that
  // is refused; the screen then stays as it was.
  bool WatchReplay(const std::filesystem::path& file, std::string* error);
  bool Watching() const { return watch_ != nullptr; }
  ReplayWatch* Watch() const { return watch_.get(); }
  // The settings screen (frame_settings_screen.cpp).
  void ShowSettings() override;
  void SettingsKey(std::uint8_t key) override;
  void SettingsButton(std::uint8_t button) override;

  // Set before the window is made; left alone, the game keeps no files.
  GameOptions options;
  // The live reload's watch; null when the skin is not watched.
  const SkinWatch* SkinWatching() const { return skinWatch_.get(); }

  // What the rules read as now, moved on once a frame: the machine's
  // clocks in play, the recorded times in a replay.
  PlatformFrameTimes platformTimes;
  GameRecording recording{platformTimes, keyboard};
  RulesClock rulesClock{&recording};
  GameState gameState{rulesClock};
  CMorvelanView view;
  CMusicPlayer musicPlayer;
  DSSoundManager soundManager;
  std::unique_ptr<DSSound> rotateSound;
  std::unique_ptr<DSSound> moveSound;
  std::unique_ptr<DSSound> stateSound;
  float musicVolume = 100.0f;
  FrameKeyboard keyboard{gameState, *this, rulesClock};
  FrameGamepad gamepad{gameState, *this, keyboard, rulesClock};
  PlayerSettings playerSettings{std::cerr};
  RememberedWindow rememberedWindow{std::cerr};
  std::optional<BestScores> bestScores;  // made with the window
  ReplayStore replays{std::nullopt};     // made with the window
  SettingsScreen settingsScreen{KeyActions(), PadActions()};

 private:
  void CreateSounds(const std::wstring& folder);
  // The settings file and the best scores, and what they set.
  void LoadPlayerFiles();
  void ChangeSettings(const std::function<void(Settings&)>& change);
  // Makes `changed` the settings, saves them and applies what differs:
  // levels, keys, buttons, scaling, window or full screen.
  void ApplySettings(const Settings& changed);
  void LeaveSettings();
  void MoveOnSettings(SettingsScreen::Move move);
  // The settings screen's rows as the settings are now.
  void ShowSettingsRows();
  // The music and effects levels from the settings, applied now.
  void ApplySoundSettings();
  // The volumes as they are now, on the screen for a moment.
  void ShowVolumes(VolumeShown which);
  // Enters the game that has just ended into the best scores.
  void RecordFinishedGame();
  // Keeps the replay of the game that has just ended.
  void SaveReplay(std::int32_t score, std::uint32_t rows, std::time_t when);
  // Back from watching to the screen the watch started from; with
  // `endRun`, a replay named on the command line ends the run.
  void EndWatch(bool endRun);
  friend class ReplayWatch;
  std::unique_ptr<ReplayWatch> watch_;
  std::int32_t screenBeforeWatch_ = kTitleScreen;
  // Connects the view's displays to the end-to-end checker of the options.
  void UseFrameTap();
  // The skin's live reload (main_frame_skin_watch.cpp): the watch started
  // when --watch-skin or the settings ask for it, and on each save the
  // skin checked and loaded anew, or its problems shown over the screen.
  void StartSkinWatch();
  void OnSkinChanged();
  std::unique_ptr<SkinWatch> skinWatch_;
  std::int32_t screenBeforeScores_ = kTitleScreen;
  std::int32_t screenBeforeSettings_ = kTitleScreen;
  platform::WindowTimer windowSaveTimer_;  // the window's place, once it settles

  StartupFailure startFailure;
  int exitCode_ = 0;
  bool startUpLeft_ = false;  // FinishStartUp has yet to run
};
