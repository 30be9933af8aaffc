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
#include "audio/sound_in_folder.h"
#include "audio/volume_percent.h"
#include "flow/key_actions.h"
#include "framework/app_module.h"
#include "platform/display/display_seam.h"
#include "platform/display/frame_tap.h"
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

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  // The loop outlives the frame: it must not keep pointers to it.
  if (CMessageLoop* loop = AppModule().GetMessageLoop()) {
    loop->RemoveMessageFilter(this);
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
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  clientWindow = view.Create(hwnd, nullptr, {}, CMorvelanView::kWindowStyle);
  // The framework sizes the view on WM_SIZE, which comes only after
  // WM_CREATE; the display below needs the view's real size now.
  UpdateLayout();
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
  view.skinMemoryBytes =
      std::uint64_t{static_cast<std::uint32_t>(playerSettings.Current().skinMegabytes)} << 20;
  bestScores.emplace(options.scoresFile, std::cerr);
  bestScores->Load(LocalDate(std::time(nullptr)));
  view.bestScores = &*bestScores;
}

void CMainFrame::ApplySoundSettings() {
  const Settings& settings = playerSettings.Current();
  musicVolume = LevelFromPlayerVolume(settings.musicMuted ? 0 : settings.musicVolume);
  const bool ducked = gameState.running && gameState.paused;
  musicPlayer.SetVolume(ducked ? musicVolume - kPausedMusicDrop : musicVolume);
  const float effects = LevelFromPlayerVolume(settings.effectsMuted ? 0 : settings.effectsVolume);
  for (DSSound* sound : {rotateSound.get(), moveSound.get(), stateSound.get()}) {
    if (sound != nullptr) sound->SetVolume(effects);
  }
  view.SetEffectsLevel(effects);
}

void CMainFrame::ChangeSettings(const std::function<void(Settings&)>& change) {
  Settings changed = playerSettings.Current();
  change(changed);
  if (playerSettings.Change(changed)) ApplySoundSettings();
}

void CMainFrame::RecordFinishedGame() {
  if (bestScores) {
    bestScores->Record(gameState.score, gameState.rowsCleared, LocalDate(std::time(nullptr)));
  }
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
  if (state == platform::WA_INACTIVE) {
    PauseGame();
  } else {
    ResumeGame();
  }
  keyboard.Activate(gameState.paused);
}

void CMainFrame::ToggleDisplayMode() {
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
  view.StartNewGame();
}
void CMainFrame::StopGame() {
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
  musicPlayer.SetVolume(musicVolume);
  musicPlayer.Play();
}

void CMainFrame::StopMusic() {
  musicPlayer.Stop();
  musicPlayer.Rewind();
}

void CMainFrame::CloseFrame() {
  SendMessage(platform::WM_CLOSE);
}

void CMainFrame::PlaySound(FrameSound sound) {
  DSSound* effect = sound == FrameSound::Rotate ? rotateSound.get()
                    : sound == FrameSound::Move ? moveSound.get()
                                                : stateSound.get();
  if (effect != nullptr) effect->Play();
}

void CMainFrame::ShowBestScores() {
  screenBeforeScores_ = view.menuScreen;
  view.bestScoresOver = view.menuScreen;
  view.SetMenuScreen(kBestScoresScreen);
}

void CMainFrame::LeaveBestScores() {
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
