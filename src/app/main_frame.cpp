#include "app/main_frame.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controls_in_force.h"
#include "app/data_folder.h"
#include "app/game_loop.h"
#include "app/replay_watch.h"
#include "app/scaling_setting.h"
#include "audio/sound_in_folder.h"
#include "audio/volume_percent.h"
#include "base/text.h"
#include "flow/key_actions.h"
#include "framework/app_module.h"
#include "platform/display/display_seam.h"
#include "platform/display/frame_tap.h"
#include "platform/files/small_file.h"
#include "platform/paths/path_text.h"
#include "platform/paths/wide_text.h"
#include "platform/window/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

constexpr const char* kNoResourcesText =
    "Could not identify application resources.  Morvelan will now exit.";
constexpr const char* kNoVideoModeText =
    "Morvelan could not find a compatible video mode to run the game.  This game will now exit.";

constexpr std::uint32_t kPriorityLevel = 2;  // DSSCL_PRIORITY
// A window being dragged moves many times a second: its place is written
// once it has been still this long.
constexpr std::uint32_t kWindowSettleMs = 1000;

// Naming the target as a pointer to member lets CreateSounds fill all the effects in one loop; a
// new effect needs a row here, and its own places in ApplySoundSettings, PlaySound and OnDestroy.
struct FrameSoundFile {
  std::unique_ptr<DSSound> CMainFrame::*member;
  const wchar_t* file;
  std::uint32_t buffers;
};
constexpr FrameSoundFile kFrameSounds[] = {
    {&CMainFrame::rotateSound, L"Sounds\\rotate.wav", 5},
    {&CMainFrame::moveSound, L"Sounds\\move.wav", 10},
    {&CMainFrame::stateSound, L"Sounds\\state.wav", 4},
};

}  // namespace

// "YYYY-MM-DD HH:MM:SS" of `when` in local time: a replay's name.
static std::string LocalDateTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

CMainFrame::CMainFrame() {
  keyboard.listener = &recording;
  gamepad.listener = &recording;
}

CMainFrame::~CMainFrame() {
  // The loop outlives the frame: it must not keep pointers to it.
  if (CMessageLoop* loop = AppModule().GetMessageLoop()) {
    loop->RemoveMessageFilter(this);
    // A handler that is not this frame stays registered.
    if (auto* game = dynamic_cast<CGameLoop*>(loop); game && game->handler == this) {
      game->handler = nullptr;
    }
  }
}

Rect CMainFrame::FrameRect(const WindowGeometry& at) {
  Rect rect{0, 0, at.width, at.height};
  platform::AdjustWindowRectEx(&rect, kFrameStyle, false, 0);
  const std::int32_t dx = at.x - rect.left, dy = at.y - rect.top;
  rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  return rect;
}

platform::HWND CMainFrame::CreateMainWindow() {
  rememberedWindow.Load(options.windowFile, platform::GetMonitorRects());
  const WindowGeometry& at = rememberedWindow.Current();
  const Rect rect = FrameRect(at);
  const std::uint32_t maximized = at.maximized ? platform::WS_MAXIMIZE : 0;
  return CreateFrame(nullptr, &rect, {}, platform::WS_VISIBLE | kFrameStyle | maximized,
                     kFrameExStyle);
}

bool CMainFrame::ProcessWindowMessage(platform::HWND hwnd, platform::UINT message,
                                      platform::WPARAM wParam, platform::LPARAM lParam,
                                      platform::LRESULT& result, std::uint32_t mapId) {
  if (mapId == 0) {
    switch (message) {
      case platform::WM_CREATE:
        result = OnCreate();
        return true;
      case platform::WM_DESTROY:
        OnDestroy();
        break;  // the framework posts WM_QUIT
      case platform::WM_ACTIVATE:
        OnActivate(platform::LoWord(wParam));
        result = 0;
        return true;
      case platform::WM_SIZE:
      case platform::WM_MOVE:
        // Full screen is not the window's own place.
        if (view.windowed) rememberedWindow.Follow(hwnd);
        if (rememberedWindow.Unsaved()) windowSaveTimer_.Start(hwnd, kWindowSettleMs);
        break;  // the framework lays out the view
      case platform::WM_TIMER:
        rememberedWindow.Save();
        result = 0;
        return true;
      case platform::WM_COMMAND:
        if (platform::LoWord(wParam) != ID_TOGGLE_DISPLAY_MODE) break;
        ToggleDisplayMode();
        RememberDisplayMode();
        result = 0;
        return true;
      case kMusicNotifyMessage:
        musicPlayer.HandleGraphEvents();
        result = 0;
        return true;
      case kSkinChangedMessage:
        OnSkinChanged();
        result = 0;
        return true;
      default:
        break;
    }
  }
  return CFrameWindowImpl<CMainFrame>::ProcessWindowMessage(hwnd, message, wParam, lParam, result,
                                                            mapId);
}

bool CMainFrame::PreTranslateMessage(platform::MSG* msg) {
  return CFrameWindowImpl<CMainFrame>::PreTranslateMessage(msg);
}

std::int32_t CMainFrame::WantsToWait() {
  if (startUpLeft_) return 0;
  return view.IsStill() && !keyboard.HasPendingInput() && !gamepad.HasPendingInput() ? 1 : 0;
}

void CMainFrame::WaitForFrame() {
  view.WaitForFrame();
}

HRESULT CMainFrame::RunFrame() {
  if (hwnd == nullptr) return E_FAIL;
  if (watch_) {
    watch_->RunFrame();
    if (watch_->Left()) EndWatch(true);
    return S_OK;
  }
  rulesClock.Advance();
  recording.MarkLast(ReplayTick::Frame);
  // A key that came before the first picture may want a sound or the
  // music: everything is loaded before it is read.
  if (startUpLeft_ && keyboard.HasPendingInput()) FinishStartUp();
  keyboard.ReadAndDispatch();
  gamepad.ReadAndDispatch();
  // A key may have closed the window meanwhile.
  if (!view.IsWindow()) return 0;
  // Within a frame update only the game's end stops a game; a game quit
  // stops with a key, before it, and does not count.
  const bool playing = gameState.running;
  const HRESULT hr = view.UpdateFrame();
  if (playing && !gameState.running) RecordFinishedGame();
  // The title is on the screen (still for its next frames): the rest now.
  FinishStartUp();
  return hr;
}

platform::LRESULT CMainFrame::OnCreate() {
  keyboard.InitKeyBindings();
  musicVolume = 100.0f;
  LoadPlayerFiles();
  // The rules draw on their own, so that the sounds' picks of a busy
  // buffer (std::rand) never change the pieces.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  gameState.draw.Seed(static_cast<std::uint32_t>(std::time(nullptr)));

  clientWindow = view.Create(hwnd, nullptr, {}, CMorvelanView::kWindowStyle);
  // The framework sizes the view on WM_SIZE, which comes only after
  // WM_CREATE; the display below needs the view's real size now.
  UpdateLayout();
  view.rulesClock = &rulesClock;
  if (view.gameState == nullptr) {
    view.gameState = &gameState;
    gameState.SetSpeed(view.fallSpeed);
  }

  const std::optional<std::wstring> exe =
      view.executablePath ? view.executablePath() : std::nullopt;
  if (!exe) {
    platform::MessageBox(hwnd, kNoResourcesText, "Error", platform::MB_ICONERROR);
    startFailure = {kNoResourcesText, "", {}, true};
    return -1;
  }
  // A skin given on the command line is the one place looked in.
  const DataFolderSearch dataSearch =
      options.skinFolder ? DataFolderSearch{*options.skinFolder, true, {*options.skinFolder}}
                         : FindDataFolder(*exe);
  view.gameFolder = dataSearch.folder;
  std::wstring folder = dataSearch.folder;
  // A skin of pictures alone plays the game's own sounds and music.
  if (options.skinFolder && !HoldsFolder(folder, L"Sounds")) {
    if (const DataFolderSearch game = FindDataFolder(*exe); game.found) folder = game.folder;
  }
  view.soundFolder = folder;
  musicPlayer.SetLoop(true);
  view.soundOn = options.sound;
  // The music, the sounds and the controllers wait until the title is on
  // the screen (FinishStartUp).
  view.holdLateLoads = true;
  startUpLeft_ = true;

  if (CMessageLoop* loop = AppModule().GetMessageLoop()) {
    loop->AddMessageFilter(this);
    auto* game = dynamic_cast<CGameLoop*>(loop);
    if (game == nullptr) return -1;
    game->handler = this;
  }

  keyboard.keyState.fill(0);
  keyboard.SetupKeyboard(hwnd);
  if (options.frameTapSocket) UseFrameTap();
  // Without its display the game would be a black window that plays
  // nothing: the player is told why, and the game does not start.
  if (Failed(view.InitWindowed())) {
    if (view.loadFailure.empty()) {
      startFailure = {"The display could not be set up.", platform::LastWindowError()};
    } else {
      // Without a layout.ini anywhere, every place tried is named; else the
      // one the skin came from.
      std::vector<std::string> places;
      for (const std::wstring& place :
           dataSearch.found ? std::vector<std::wstring>{dataSearch.folder} : dataSearch.looked) {
        places.push_back(platform::ToDisplayUtf8(place));
      }
      startFailure = {"The skin does not load.", view.loadFailure, std::move(places)};
    }
    return -1;
  }
  if (options.fullScreen.value_or(playerSettings.Current().fullScreen)) ToggleDisplayMode();
  return 0;
}

void CMainFrame::FinishStartUp() {
  if (!std::exchange(startUpLeft_, false)) return;
  const std::wstring folder = view.soundFolder.value_or(std::wstring());
  if (const auto music = platform::JoinPath(folder, L"Sounds\\Morvelan.mp3");
      music && options.sound) {
    musicPlayer.Load(*music);
  }
  musicPlayer.SetEventWindow(hwnd);
  if (options.sound && Failed(soundManager.InitDevice(hwnd, kPriorityLevel, 2, 22050, 16)) &&
      !soundManager.NoDeviceReason().empty()) {
    // Once: the view's device asks the same question and gets the same answer.
    std::cerr << "morvelan: no sound (" << soundManager.NoDeviceReason()
              << "); the game plays on without it\n";
  }
  CreateSounds(folder);
  view.LoadHeld();
  // The player's levels; by default the music's 100 and the effects' full
  // volume, as the game always had (its request for 50 was never honoured).
  ApplySoundSettings();
  gamepad.SetupGamepads();
  if (options.watchSkin || playerSettings.Current().watchSkin) StartSkinWatch();
}

void CMainFrame::UseFrameTap() {
  std::shared_ptr<platform::FrameTap> tap = platform::FrameTap::Connect(*options.frameTapSocket);
  // A check that finds no checker must not pass for having seen nothing.
  if (!tap) std::cerr << "morvelan: no frame checker at " << *options.frameTapSocket << "\n";
  view.SetFrameTap(std::move(tap));
  if (options.frameTapTexture) {
    auto seam = std::make_shared<platform::DisplaySeam>();
    seam->PreferTexture();
    view.SetDisplaySeam(std::move(seam));
  }
}

StartupFailure CMainFrame::StartFailure() const {
  if (!startFailure.what.empty()) return startFailure;
  return {"The game's window could not be made.", platform::LastWindowError()};
}

void CMainFrame::CreateSounds(const std::wstring& folder) {
  for (const FrameSoundFile& sound : kFrameSounds) {
    // Passes the address of the frame's own unique_ptr, so the new sound ends up owned by that
    // member.
    CreateSoundInFolder(soundManager, folder, sound.file, sound.buffers, &(this->*sound.member),
                        kEffectFlags);
  }
}

void CMainFrame::LoadPlayerFiles() {
  playerSettings.Load(options.settingsFile);
  UseKeys(playerSettings.Current().keys, keyboard);
  keyboard.SetLetterKeys(playerSettings.Current().lettersByPosition
                             ? platform::LetterKeys::ByPosition
                             : platform::LetterKeys::ByLabel);
  UsePadButtons(playerSettings.Current().padButtons, gamepad);
  view.SetScaling(PictureScalingOf(playerSettings.Current()));
  view.skinMemoryBytes =
      std::uint64_t{static_cast<std::uint32_t>(playerSettings.Current().skinMegabytes)} << 20;
  bestScores.emplace(options.scoresFile, std::cerr);
  bestScores->Load(LocalDate(std::time(nullptr)));
  view.bestScores = &*bestScores;
  replays = ReplayStore(options.replaysFolder);
}

void CMainFrame::ApplySoundSettings() {
  const Settings& settings = playerSettings.Current();
  // Muting feeds 0 into the conversion and leaves the stored volume untouched, so unmuting brings
  // the old level back.
  musicVolume = LevelFromPlayerVolume(settings.musicMuted ? 0 : settings.musicVolume);
  // A change made during a pause must not lift the music out of its lowered level. musicVolume
  // itself keeps the full level, which StartMusic and ResumeGame need.
  const bool ducked = gameState.running && gameState.paused;
  musicPlayer.SetVolume(ducked ? musicVolume - kPausedMusicDrop : musicVolume);
  const float effects = LevelFromPlayerVolume(settings.effectsMuted ? 0 : settings.effectsVolume);
  for (DSSound* sound : {rotateSound.get(), moveSound.get(), stateSound.get()}) {
    if (sound != nullptr) sound->SetVolume(effects);
  }
  view.SetEffectsLevel(effects);
}

void CMainFrame::ChangeSettings(const std::function<void(Settings&)>& change) {
  if (watch_) return;  // watching never changes the settings
  Settings changed = playerSettings.Current();
  change(changed);
  ApplySettings(changed);
}

void CMainFrame::ApplySettings(const Settings& changed) {
  const Settings before = playerSettings.Current();
  if (!playerSettings.Change(changed)) return;
  ApplySoundSettings();
  if (changed.keys != before.keys) UseKeys(changed.keys, keyboard);
  if (changed.padButtons != before.padButtons) UsePadButtons(changed.padButtons, gamepad);
  if (changed.scaling != before.scaling) view.SetScaling(PictureScalingOf(changed));
  // F11 changes the setting after the mode; the settings screen before it.
  if (changed.fullScreen != before.fullScreen && changed.fullScreen == view.windowed) {
    ToggleDisplayMode();
    // A full screen that could not be had ends the game; the next run must
    // not start by trying it again.
    if (exitCode_ != 0) {
      Settings kept = playerSettings.Current();
      kept.fullScreen = before.fullScreen;
      playerSettings.Change(kept);
    }
  }
  if (view.menuScreen == kSettingsScreen) ShowSettingsRows();
}

void CMainFrame::RecordFinishedGame() {
  const std::time_t now = std::time(nullptr);
  if (bestScores) bestScores->Record(gameState.score, gameState.rowsCleared, LocalDate(now));
  SaveReplay(gameState.score, gameState.rowsCleared, now);
}

void CMainFrame::SaveReplay(std::int32_t score, std::uint32_t rows, std::time_t when) {
  std::optional<Replay> replay = recording.Finish(score, rows, LocalDateTime(when));
  if (!replay || !replays.Folder()) return;
  std::string error;
  const std::vector<ScoreEntry> none;
  if (!replays.Save(*replay, bestScores ? bestScores->Table().Entries() : none,
                    playerSettings.Current().replaysKept, &error)) {
    std::cerr << "morvelan: the replay of this game is not kept (" << platform::ErrorReason(error)
              << ")\n";
  }
}

bool CMainFrame::WatchBestScore(std::size_t place) {
  if (watch_ || !bestScores) return false;
  const std::vector<ScoreEntry>& entries = bestScores->Table().Entries();
  if (place >= entries.size()) return false;
  const std::optional<std::filesystem::path> file = replays.Find(entries[place]);
  if (!file) return false;
  std::string error;
  if (WatchReplay(*file, &error)) return true;
  std::cerr << "morvelan: " << EscapeControls(file->string()) << ": " << error << "\n";
  return false;
}

bool CMainFrame::WatchReplay(const std::filesystem::path& file, std::string* error) {
  if (watch_) return false;
  std::optional<Replay> replay = ReplayWatch::Load(file, error);
  if (!replay) return false;
  FinishStartUp();
  screenBeforeWatch_ = view.menuScreen;
  watch_ = std::make_unique<ReplayWatch>(*this, std::move(*replay));
  rulesClock.SetSource(watch_.get());
  if (std::string why = watch_->Check(); !why.empty()) {
    *error = std::move(why);
    EndWatch(false);
    return false;
  }
  // The check left its game's end on the back surface: the screen the
  // watch came from is drawn again before any paint could show that.
  gameState.running = false;
  gameState.paused = true;
  view.SetMenuScreen(screenBeforeWatch_);
  view.UpdateFrame();
  watch_->ShowOverlay(options.replayOverlay);
  return true;
}

void CMainFrame::EndWatch(bool endRun) {
  watch_.reset();
  rulesClock.SetSource(&recording);
  view.overlayText.clear();
  view.unseen = false;
  UseKeys(playerSettings.Current().keys, keyboard);
  view.StopGame(&musicPlayer);
  view.SetMenuScreen(screenBeforeWatch_);
  ApplySoundSettings();
  // A replay named on the command line is the whole run.
  if (endRun && options.replayFile) CloseFrame();
}

void CMainFrame::OnDestroy() {
  windowSaveTimer_.Stop();
  rememberedWindow.Save();
  rotateSound.reset();
  moveSound.reset();
  stateSound.reset();
  keyboard.ReleaseKeyboard();
  gamepad.ReleaseGamepads();
}

void CMainFrame::OnActivate(std::uint16_t state) {
  if (watch_) {
    // The replay's own activations pause it; the watcher's do not.
    keyboard.Activate(state == platform::WA_INACTIVE);
    return;
  }
  if (view.menuScreen == kSettingsScreen) {
    // The settings stay over the title or the paused game; a key asked
    // for is not taken from another window.
    settingsScreen.StopWaiting();
    ShowSettingsRows();
    keyboard.Activate(state == platform::WA_INACTIVE);
    return;
  }
  // Between frames: the pause and the resume take the time they came at.
  rulesClock.Advance();
  recording.MarkLast(state == platform::WA_INACTIVE ? ReplayTick::Deactivate
                                                    : ReplayTick::Activate);
  if (state == platform::WA_INACTIVE) {
    PauseGame();
  } else {
    ResumeGame();
  }
  keyboard.Activate(gameState.paused);
}

void CMainFrame::ToggleDisplayMode() {
  // A new display loads the skin from its files again: while the saved
  // skin does not load (the live reload shows why), the display stays.
  if (!view.SkinProblemsShown().empty()) {
    std::cerr << "morvelan: the display stays as it is until the skin loads again\n";
    return;
  }
  const std::uint32_t exStyle = GetExStyle();
  if (view.windowed) {
    SetWindowLong(platform::GWL_EXSTYLE, exStyle | platform::WS_EX_TOPMOST);
    if (Failed(view.InitFullScreen(32)) && Failed(view.InitFullScreen(24))) {
      platform::MessageBox(hwnd, kNoVideoModeText, "Error", platform::MB_ICONERROR);
      // The game ends for want of a display: a failure, not a player's exit.
      exitCode_ = ReportStartupFailure({kNoVideoModeText, "", {}, true});
      platform::PostQuitMessage(0);
    }
  } else {
    SetWindowLong(platform::GWL_EXSTYLE, exStyle & ~platform::WS_EX_TOPMOST);
    view.InitWindowed();
  }
}

void CMainFrame::RememberDisplayMode() {
  // A full screen that could not be had ends the game; the next run must
  // not start by trying it again.
  if (exitCode_ != 0) return;
  const bool fullScreen = !view.windowed;
  ChangeSettings([fullScreen](Settings& settings) { settings.fullScreen = fullScreen; });
}

std::int32_t CMainFrame::MenuScreen() const {
  return view.menuScreen;
}
void CMainFrame::SetMenuScreen(std::int32_t screen) {
  // The labels as the layout is now: the player may have switched it.
  if (screen == kOptionsScreen) view.keysInForce = ControlsInForce(keyboard);
  view.SetMenuScreen(screen);
}
void CMainFrame::StartNewGame() {
  // A replay's game is started by the watch alone.
  if (watch_) return;
  // A replay finds the draw again by drawing from its seed: after very
  // many draws the game goes on from a new seed (of the old numbers).
  if (gameState.draw.Drawn() > Replay::kMaxDrawn / 2) gameState.draw.Seed(gameState.draw.Next());
  Replay start;
  start.seed = gameState.draw.SeedValue();
  start.drawn = gameState.draw.Drawn();
  start.nextPieceId = gameState.well.nextPieceId;
  start.keys = KeysInUse(keyboard);
  start.skin = "default";
  if (options.skinFolder) {
    const std::string folder = platform::ToDisplayUtf8(*options.skinFolder);
    start.skin = folder.substr(folder.find_last_of('/') + 1);
  }
  recording.Begin(std::move(start), rulesClock.Time());
  view.StartNewGame();
}
void CMainFrame::StopGame() {
  if (!watch_) recording.Discard();  // a game quit is not kept
  view.StopGame(&musicPlayer);
}
void CMainFrame::PauseGame() {
  view.PauseGame(&musicPlayer, musicVolume);
}
void CMainFrame::ResumeGame() {
  view.ResumeGame(&musicPlayer, musicVolume);
}
void CMainFrame::RequestStore() {
  view.RequestStore();
}

void CMainFrame::StartMusic() {
  // Sets the full level first, since a pause may have left the player at the lowered one.
  musicPlayer.SetVolume(musicVolume);
  musicPlayer.Play();
}

void CMainFrame::StopMusic() {
  musicPlayer.Stop();
  // Makes the next StartMusic begin at the start of the piece.
  musicPlayer.Rewind();
}

void CMainFrame::CloseFrame() {
  if (watch_) {
    watch_->Leave();
    return;
  }
  SendMessage(platform::WM_CLOSE);
}

void CMainFrame::PlaySound(FrameSound sound) {
  DSSound* effect = sound == FrameSound::Rotate ? rotateSound.get()
                    : sound == FrameSound::Move ? moveSound.get()
                                                : stateSound.get();
  if (effect != nullptr && !(watch_ && watch_->Silent())) effect->Play();
}

void CMainFrame::ShowBestScores() {
  if (watch_) return;
  screenBeforeScores_ = view.menuScreen;
  view.bestScoresOver = view.menuScreen;
  view.SetMenuScreen(kBestScoresScreen);
}

void CMainFrame::LeaveBestScores() {
  if (watch_) return;
  view.SetMenuScreen(screenBeforeScores_);
}

void CMainFrame::ToggleMusicMute() {
  ChangeSettings([](Settings& settings) { settings.musicMuted = !settings.musicMuted; });
  ShowVolumes(VolumeShown::Music);
}

void CMainFrame::ToggleEffectsMute() {
  ChangeSettings([](Settings& settings) { settings.effectsMuted = !settings.effectsMuted; });
  ShowVolumes(VolumeShown::Effects);
}

void CMainFrame::ChangeVolumes(int step) {
  ChangeSettings([step](Settings& settings) {
    settings.musicVolume = std::clamp(settings.musicVolume + step, 0, Settings::kMaxVolume);
    settings.effectsVolume = std::clamp(settings.effectsVolume + step, 0, Settings::kMaxVolume);
  });
  // Also at either end of the range, where nothing changed.
  ShowVolumes(VolumeShown::Both);
}

void CMainFrame::ShowVolumes(VolumeShown which) {
  const Settings& settings = playerSettings.Current();
  view.ShowVolumes(
      {settings.musicVolume, settings.musicMuted, settings.effectsVolume, settings.effectsMuted},
      which);
}
