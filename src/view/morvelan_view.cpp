// The view's life: construction, the display hooks that build and drop its
// surfaces and sounds, and the few window messages it answers.
#include "view/morvelan_view.h"

#include <utility>

#include "audio/sound_in_folder.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/paths/executable_path.h"
#include "platform/paths/path_text.h"
#include "platform/video/blt_flags.h"
#include "platform/window/message_box.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "view/animation.h"

namespace {

// Hidden-window size type; the window layer never sends it but the view
// passes it on like minimising.
constexpr platform::WPARAM kSizeMaxHide = 4;

constexpr std::uint32_t kPriorityLevel = 2;  // DSSCL_PRIORITY
constexpr std::uint16_t kSoundChannels = 2;
constexpr std::uint32_t kSoundRate = 22050;
constexpr std::uint16_t kSoundBits = 16;

struct SoundFile {
  std::unique_ptr<DSSound> CMorvelanView::*member;
  const wchar_t* file;
  std::uint32_t buffers;
};

constexpr SoundFile kSoundFiles[] = {
    {&CMorvelanView::bangSound, L"Sounds\\bang.wav", 2},
    {&CMorvelanView::dropsSound, L"Sounds\\drops.wav", 10},
    {&CMorvelanView::fadeSound, L"Sounds\\fade.wav", 1},
    {&CMorvelanView::setPieceSound, L"Sounds\\SetPiece.wav", 3},
    {&CMorvelanView::tumbleSound, L"Sounds\\tumble.wav", 4},
    {&CMorvelanView::gameOverSound, L"Sounds\\gameover.wav", 4},
};

// Everything a line clear and the tumble can ask for while the game runs:
// the well's snapshot, the strips of four rows (fade band and scratch, or
// explosion) with room for the explosions of the clear before, the
// dropping bands of two clears, and the ten tumbling columns.
void ReserveAnimationSurfaces(SurfacePool& pool, platform::VideoDevice* device) {
  constexpr int kWell = CMorvelanView::kWellWidth;
  constexpr int kRow = 20;
  pool.Reserve(device, kWell, CMorvelanView::kWellHeight, 1);
  pool.Reserve(device, kWell, kRow, 12);
  // The bands of a clear: k of them lie around at least k - 1 cleared rows,
  // so the k-th tallest has at most (21 - k) / k rows. Each takes the
  // lowest of these that holds it.
  for (const int rows : {19, 9, 6, 4, 3}) pool.Reserve(device, kWell, kRow * rows, 2);
  pool.Reserve(device, kRow, CMorvelanView::kWellHeight, 10);
}

constexpr const char* kNoResourcesText =
    "Could not identify application resources.  Morvelan will now exit.";

}  // namespace

CMorvelanView::CMorvelanView() : executablePath(&platform::ExecutablePath) {}

// The animations go first and without their completion actions: the game
// state they would touch may already be gone.
CMorvelanView::~CMorvelanView() {
  animations.clear();
  ReleaseSurfaces();
}

std::optional<std::wstring> CMorvelanView::GameFolder() const {
  if (gameFolder) return gameFolder;
  std::optional<std::wstring> path = executablePath ? executablePath() : std::nullopt;
  if (!path) return std::nullopt;
  return platform::RemoveFileName(*path);
}

HRESULT CMorvelanView::ReleaseSurfaces() {
  // Glides draw from the block images released below: every running
  // animation is finished now, its completion actions applied, while the
  // work and well images still exist.
  FinishAnimations();
  animationSurfaces.Clear();
  for (auto* image : {&backgroundImage, &titleImage, &pauseImage, &optionScreenImage,
                      &gameOverImage, &startImage, &optionsImage, &exitImage, &bestScoresImage}) {
    image->reset();
  }
  for (std::size_t kind = 1; kind < blockImages.size(); ++kind) blockImages[kind].reset();
  workSurface.reset();
  wellSurface.reset();
  scoreFont.reset();
  keysFont.reset();
  overlayUnder_.reset();
  problemFont_.reset();
  settingsImage.reset();
  settingsImageTried = false;
  for (const SoundFile& sound : kSoundFiles) (this->*sound.member).reset();
  lateLoadsHeld_ = false;
  heldImages_.clear();
  staticCount = 0;
  DDrawWindowT::ReleaseSurfaces();
  return S_OK;
}

HRESULT CMorvelanView::CreateSurfaces() {
  loadFailure.clear();
  if (!primary) return E_POINTER;
  // A new windowed primary is black already and as large as the desktop:
  // filling it would touch every page of it for nothing.
  if (!windowed || clearColour != 0) FillSurface(primary.get(), nullptr, clearColour);
  ClearBackBuffer();

  // The picture of either mode; the display scales it to the window.
  workSurface = NewOffScreenSurface(device.get(), kClientWidth, kClientHeight);

  wellSurface = NewOffScreenSurface(device.get(), kWellWidth, kWellHeight);
  if (!wellSurface) return E_FAIL;
  const platform::ColorKey transparent{0, 0};
  wellSurface->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &transparent);
  // The line clears' surfaces are not needed for the title.
  if (!holdLateLoads) ReserveAnimationSurfaces(animationSurfaces, device.get());

  MarkBoardDirty();
  ForgetWorkImage();
  wellRecord_.Forget();
  boxRecord_.ClearDrawn();
  drawnScore = -1;
  backgroundDirty = true;

  const std::optional<std::wstring> folder = GameFolder();
  if (!folder) return E_FAIL;
  const std::optional<std::wstring> layoutPath = platform::JoinPath(*folder, L"layout.ini");
  if (!layoutPath) return E_FAIL;
  if (HRESULT hr = LoadLayout(*layoutPath); Failed(hr)) return hr;

  if (gameState) {
    RenderWellRows(true);
  } else {
    FillSurface(wellSurface.get(), nullptr, 0);
  }

  // Read again: a path that vanished now cannot be shown as a failed mode.
  const std::optional<std::wstring> sounds = soundFolder ? soundFolder : GameFolder();
  if (!sounds) {
    platform::MessageBox(this->hwnd, kNoResourcesText, "Error", platform::MB_ICONERROR);
    return -1;
  }
  if (holdLateLoads) {
    lateLoadsHeld_ = true;
    return S_OK;
  }
  return LoadFontAndSounds(*sounds);
}

HRESULT CMorvelanView::LoadHeld() {
  holdLateLoads = false;
  if (!std::exchange(lateLoadsHeld_, false) || !device) return S_OK;
  const HRESULT images = LoadHeldImages();
  ReserveAnimationSurfaces(animationSurfaces, device.get());
  const std::optional<std::wstring> sounds = soundFolder ? soundFolder : GameFolder();
  const HRESULT rest = sounds ? LoadFontAndSounds(*sounds) : E_FAIL;
  return Failed(images) ? images : rest;
}

HRESULT CMorvelanView::LoadFontAndSounds(const std::wstring& folder) {
  FontDescription font;
  font.height = 32;
  font.weight = 700;
  font.faceName = "Breman";
  scoreFont = CreateFontSurface(device.get(), font);

  if (soundOn) {
    soundManager.InitDevice(this->hwnd, kPriorityLevel, kSoundChannels, kSoundRate, kSoundBits);
  }
  return CreateSounds(folder);
}

HRESULT CMorvelanView::CreateSounds(const std::wstring& folder) {
  for (const SoundFile& sound : kSoundFiles) {
    CreateSoundInFolder(soundManager, folder, sound.file, sound.buffers, &(this->*sound.member),
                        kEffectFlags);
  }
  SetEffectsLevel(effectsLevel_);
  return S_OK;
}

void CMorvelanView::SetEffectsLevel(float percent) {
  effectsLevel_ = percent;
  for (const SoundFile& sound : kSoundFiles) {
    if (DSSound* effect = (this->*sound.member).get()) effect->SetVolume(percent);
  }
}

HRESULT CMorvelanView::ApplyWindowStyle() {
  const platform::HWND frame = GetParent();
  if (!frame) return S_OK;
  const std::uint32_t style = platform::GetWindowLong(frame, platform::GWL_STYLE);
  if (windowed) {
    // The size stays the player's: the window's own, or the one it had
    // before full screen, which the display gave back.
    platform::SetWindowLong(frame, platform::GWL_STYLE, style | platform::WS_CAPTION);
  } else {
    platform::SetWindowLong(frame, platform::GWL_STYLE, style & ~platform::WS_CAPTION);
  }
  return S_OK;
}

bool CMorvelanView::ProcessWindowMessage(platform::HWND, platform::UINT message,
                                         platform::WPARAM wParam, platform::LPARAM lParam,
                                         platform::LRESULT& result, std::uint32_t mapId) {
  if (mapId != 0) return false;
  const bool saved = messageHandled;
  bool handled = false;
  switch (message) {
    case platform::WM_ERASEBKGND:
      result = 0;
      handled = true;
      break;
    case platform::WM_PAINT:
      messageHandled = true;
      OnPaint();
      result = 0;
      handled = messageHandled;
      break;
    case platform::WM_SIZE:
      messageHandled = true;
      OnSize(static_cast<std::uint32_t>(wParam),
             static_cast<std::int16_t>(platform::LoWord(static_cast<std::uintptr_t>(lParam))),
             static_cast<std::int16_t>(platform::HiWord(static_cast<std::uintptr_t>(lParam))));
      result = 0;
      handled = messageHandled;
      break;
    case platform::WM_TIMER:
      // The volume indicator's time: the frame it wakes takes it away.
      indicatorWake_ = true;
      result = 0;
      handled = true;
      break;
    default:
      break;
  }
  messageHandled = saved;
  return handled;
}

void CMorvelanView::OnPaint() {
  platform::ValidateWindow(this->hwnd);
  // The back surface still holds the frame last shown. In full screen too:
  // a window that covered the game for a moment took its pixels with it,
  // and neither a still screen nor the parts of play frames bring them back.
  if (primary && back) Present();
}

void CMorvelanView::OnSize(std::uint32_t sizeType, std::int32_t, std::int32_t) {
  if (sizeType == platform::SIZE_MINIMIZED || sizeType == kSizeMaxHide) {
    messageHandled = false;
    return;
  }
  // The back and work images stay 800 x 600 at any size: the display
  // scales the picture, and the paint that follows a resize shows it whole.
}
