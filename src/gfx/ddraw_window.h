// DDrawWindowT: the window base of the game view. It owns the display
// device and the two surfaces that reach the screen, and builds them for
// either mode:
// - windowed: the back surface is an 800 x 600 off-screen surface, shown
//   by a copy onto the primary; the display scales it to the client area,
//   whatever size the player gives the window;
// - full-screen: an 800 x 600 flipping chain at 32 or 24 bpp, shown by a
//   flip; the display fits that picture to the whole monitor the same way.
//
// TBase is the window-handle class (CWindow) and gives `hwnd`, the view's
// window. Everything here runs on the window thread.
#pragma once

#include <cstdint>
#include <memory>

#include "base/hresult.h"
#include "gfx/dd_surface.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/display/display.h"
#include "platform/display/display_seam.h"
#include "platform/display/frame_tap.h"
#include "platform/video/blt_flags.h"
#include "platform/video/geometry.h"
#include "platform/video/video_device.h"
#include "platform/video/video_result.h"
#include "platform/window/window.h"

template <class TBase>
class DDrawWindowT : public TBase {
 public:
  // The picture, in either mode.
  static constexpr int kFullScreenWidth = 800;
  static constexpr int kFullScreenHeight = 600;

  DDrawWindowT() = default;
  DDrawWindowT(const DDrawWindowT&) = delete;
  DDrawWindowT& operator=(const DDrawWindowT&) = delete;

  // Slot 0. E_POINTER without back surface; else the fill's result.
  virtual HRESULT ClearBackBuffer() {
    if (!back) return E_POINTER;
    return FillSurface(back.get(), nullptr, clearColour);
  }

  // Slot 1. Drops the back surface, the primary, the window binding (which
  // leaves full-screen) and the device. Always S_OK; harmless when empty.
  virtual HRESULT ReleaseSurfaces() {
    back.reset();
    primary.reset();
    if (device) device->SetScreen(nullptr);
    const bool wasFullScreen = display && display->FullScreen();
    display.reset();
    if (wasFullScreen) TellWindowItsSize();
    device.reset();
    return S_OK;
  }

  // Slot 2. Runs once device, primary and back exist; a failure aborts the
  // mode change. The base clears both surfaces and answers S_OK.
  virtual HRESULT CreateSurfaces() {
    FillSurface(primary.get(), nullptr, clearColour);
    ClearBackBuffer();
    return S_OK;
  }

  // Slot 3. Adapts the top-level window to `windowed`; the base does nothing.
  virtual HRESULT ApplyWindowStyle() { return S_OK; }

  // Declared after the four hooks, which keep the first slots of the table.
  // The base release only: a derived class has already gone.
  virtual ~DDrawWindowT() { DDrawWindowT::ReleaseSurfaces(); }

  // Builds the windowed device. The result of CreateSurfaces on success.
  // On failure the change is rolled back (windowed false, its style, no
  // device) and the failing result returned, E_FAIL for a surface that
  // could not be made or a view without a window.
  HRESULT InitWindowed() {
    ReleaseSurfaces();
    const Point desktop = DesktopSize();
    device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, desktop.x, desktop.y);
    if (!device) return E_FAIL;  // flag and style stay as they were
    windowed = true;

    if (HRESULT hr = BindWindow(); Failed(hr)) return RollBack(hr);
    primary = NewPrimarySurface(device.get(), 0);
    if (!primary) return RollBack(E_FAIL);
    const platform::HWND view = this->hwnd;
    primary->SetWindow([view] {
      Point origin;
      platform::ClientToScreen(view, &origin);
      return Point{origin.x, origin.y};
    });
    back = NewOffScreenSurface(device.get(), kFullScreenWidth, kFullScreenHeight);
    if (!back) return RollBack(E_FAIL);
    // No clipper: the display draws into the view's own window only.

    const HRESULT hr = CreateSurfaces();
    ApplyWindowStyle();
    if (Failed(hr)) return RollBack(hr);
    return hr;
  }

  // Builds the full-screen device at 800 x 600 and `bitsPerPixel`. The
  // result of CreateSurfaces on success. On failure the change is rolled
  // back (windowed true, its style, no device, the desktop as it was) and
  // the failing result returned: DDERR_INVALIDMODE for a depth the display
  // refuses, E_FAIL for a primary that could not be made.
  HRESULT InitFullScreen(int bitsPerPixel) {
    ReleaseSurfaces();
    device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, kFullScreenWidth,
                                           kFullScreenHeight);
    if (!device) return E_FAIL;
    windowed = false;
    ApplyWindowStyle();  // the caption goes before the screen is taken

    if (HRESULT hr = BindWindow(); Failed(hr)) return RollBack(hr);
    if (HRESULT hr = display->SetFullScreen(kFullScreenWidth, kFullScreenHeight, bitsPerPixel);
        Failed(hr)) {
      return RollBack(hr);
    }
    if (HRESULT hr = device->SetDisplayMode(kFullScreenWidth, kFullScreenHeight, bitsPerPixel);
        Failed(hr)) {
      return RollBack(hr);
    }
    primary = NewPrimarySurface(device.get(), 1);
    if (!primary) return RollBack(E_FAIL);
    if (HRESULT hr = GetAttachedBackBuffer(primary.get(), platform::DDSCAPS_BACKBUFFER, &back);
        Failed(hr)) {
      return RollBack(hr);
    }
    const HRESULT hr = CreateSurfaces();
    if (Failed(hr)) return RollBack(hr);
    return hr;
  }

  // Shows the back surface. S_OK; E_POINTER without surfaces;
  // DDERR_SURFACELOST once when the surfaces lost their memory (they are
  // restored, the frame is not shown); any other failure unchanged.
  HRESULT Present() { return Present(platform::ChangedArea::All()); }
  // The same, where the back surface differs from the frame shown before
  // only within `changed` (back-surface coordinates): the display may
  // upload just that.
  HRESULT Present(const platform::ChangedArea& changed) {
    if (!primary || !back || !primary->Interface() || !back->Interface()) return E_POINTER;
    device->SetPresentArea(changed);
    HRESULT hr = S_OK;
    do {
      hr = windowed ? CopyToClientArea() : primary->Interface()->Flip();
    } while (hr == DDERR_WASSTILLDRAWING);  // never sleeps: retried at once
    if (hr == DDERR_SURFACELOST) {
      primary->Interface()->Restore();
      back->Interface()->Restore();
    }
    return hr;
  }

  // Before a frame reads its input: waits for the moment at which that
  // frame is to be shown (see Display::WaitForFrame); nothing without a
  // display.
  void WaitForFrame() {
    if (display) display->WaitForFrame();
  }

  // Test seam: every display built from now on refuses its depths, loses
  // its presentations and keeps its frames through `seam`.
  void SetDisplaySeam(std::shared_ptr<platform::DisplaySeam> seam) {
    displaySeam = std::move(seam);
  }
  // End-to-end hook: every display built from now on also hands the
  // frames it shows to `tap` (null: to nothing).
  void SetFrameTap(std::shared_ptr<platform::FrameTap> tap) { frameTap = std::move(tap); }

  std::shared_ptr<platform::VideoDevice> device;
  std::unique_ptr<DDSurface> primary;
  std::unique_ptr<DDSurface> back;
  bool windowed = true;
  std::uint32_t clearColour = 0;
  // The binding of the device to the top-level window; the device holds it
  // as its screen.
  std::shared_ptr<platform::Display> display;
  std::shared_ptr<platform::DisplaySeam> displaySeam;
  std::shared_ptr<platform::FrameTap> frameTap;

 private:
  // The windowed primary stands for the whole desktop of the view's monitor.
  Point DesktopSize() const {
    Point size;
    if (platform::GetDesktopSize(this->hwnd, &size)) return size;
    return {kFullScreenWidth, kFullScreenHeight};
  }

  // The cooperative level: the display takes the view's top-level window.
  HRESULT BindWindow() {
    std::shared_ptr<SDL_Window> window = platform::ShareSdlWindow(this->hwnd);
    if (!window) return E_FAIL;
    display = platform::Display::Create(std::move(window), displaySeam);
    if (!display) return E_FAIL;
    device->SetScreen(platform::FrameTap::Wrap(display, frameTap));
    return S_OK;
  }

  HRESULT RollBack(HRESULT failure) {
    windowed = !windowed;
    ApplyWindowStyle();
    ReleaseSurfaces();
    return failure;
  }

  HRESULT CopyToClientArea() {
    Rect client;
    Point topLeft, bottomRight;
    if (!platform::GetClientRect(this->hwnd, &client)) return E_FAIL;
    topLeft = {client.left, client.top};
    bottomRight = {client.right, client.bottom};
    platform::ClientToScreen(this->hwnd, &topLeft);
    platform::ClientToScreen(this->hwnd, &bottomRight);
    const Rect onScreen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    platform::BltFx fx;
    fx.rop = platform::SRCCOPY;
    return primary->Interface()->Blt(&onScreen, back->Interface(), nullptr,
                                     platform::DDBLT_WAIT | platform::DDBLT_ROP, &fx);
  }

  // Leaving full-screen gives the SDL window its size back at once; the
  // window layer would hear of it only at the next event pump, and a
  // windowed build right now would read the full-screen client size.
  void TellWindowItsSize() {
    Point size;
    if (!platform::GetSdlWindowSize(this->hwnd, &size)) return;
    platform::SetWindowPos(
        platform::GetTopLevelWindow(this->hwnd), nullptr, 0, 0, size.x, size.y,
        platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
  }
};
