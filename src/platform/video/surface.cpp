/*
 * Fills, copies and locks pixel memory, and sends a primary's picture to a screen when its device
 * has one. Blt and BltFast settle their rectangles and meet in CopyFrom, which uses a row kernel
 * when size and format agree and SDL otherwise. Drawing calls check state and bounds first, then
 * record the changed area, then touch pixels, so a refused call leaves both picture and change
 * record alone.
 */
#include "platform/video/surface.h"

#include <utility>

#include "platform/video/pixel_kernels.h"
#include "platform/video/screen.h"
#include "platform/video/video_device.h"
#include "platform/video/video_result.h"

namespace platform {

namespace {

// The pitch steps over any row padding: with 3-byte pixels and a pitch of 1920, point 10, 2 lies 2
// * 1920 + 30 = 3870 bytes in. Callers check bounds first.
PixelSpan SpanAt(SDL_Surface* s, std::int32_t x, std::int32_t y, int bytesPerPixel) {
  auto* bits = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
               static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  return PixelSpan{bits, s->pitch};
}

// A private copy of part of a surface, for copies whose source and
// destination are the same memory and which SDL cannot do in place.
SdlSurfacePtr CopyOut(SDL_Surface* s, const Rect& r) {
  SdlSurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(r.Width()),
                                                    static_cast<int>(r.Height()),
                                                    s->format->BitsPerPixel, s->format->format));
  if (!copy) return nullptr;
  SDL_Rect from = ToSdl(r);
  if (SDL_BlitSurface(s, &from, copy.get(), nullptr) != 0) return nullptr;
  return copy;
}

}  // namespace

// `pixels` must not be null and must match `format`: size queries dereference it unchecked, and
// pixel offsets are computed from `format`.
Surface::Surface(SdlSurfacePtr pixels, PixelFormat format, Role role)
    : pixels_(std::move(pixels)), format_(format), role_(role) {}

Surface::~Surface() = default;

std::uint32_t Surface::MapRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  return SDL_MapRGB(pixels_->format, red, green, blue);
}

SurfaceDesc Surface::Describe() const {
  SurfaceDesc d;
  d.width = static_cast<std::uint32_t>(pixels_->w);
  d.height = static_cast<std::uint32_t>(pixels_->h);
  d.pitch = pixels_->pitch;
  d.bitsPerPixel = static_cast<std::uint32_t>(BitsPerPixel(format_));
  return d;
}

HRESULT Surface::CheckUsable() const {
  if (lost_) return DDERR_SURFACELOST;
  if (locked_) return DDERR_SURFACEBUSY;
  return S_OK;
}

// Right and bottom are exclusive, so 640 fits a width of 640; an empty rectangle passes, an
// inverted one does not.
bool Surface::Contains(const Rect& r) const {
  return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
         r.right <= pixels_->w && r.bottom <= pixels_->h;
}

HRESULT Surface::Fill(const Rect* rect, std::uint32_t raw) {
  BltFx fx;
  fx.fillColor = raw;
  return Blt(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
}

HRESULT Surface::Blt(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
                     const BltFx* fx) {
  const Rect dst = dstRect ? *dstRect : Rect{0, 0, pixels_->w, pixels_->h};
  // A fill is settled before the source and the screen are looked at, so filling a primary writes
  // its own pixels even when a screen exists.
  if (flags & DDBLT_COLORFILL) {
    if (!fx) return E_INVALIDARG;
    if (HRESULT hr = CheckUsable(); Failed(hr)) return hr;
    if (!Contains(dst)) return DDERR_INVALIDRECT;
    Changed(dst);
    FillPixels(SpanAt(pixels_.get(), dst.left, dst.top, BytesPerPixel(format_)),
               static_cast<int>(dst.Width()), static_cast<int>(dst.Height()),
               BytesPerPixel(format_), fx->fillColor);
    return S_OK;
  }
  if (!src) return E_INVALIDARG;
  if ((flags & DDBLT_ROP) && (!fx || fx->rop != SRCCOPY)) return E_NOTIMPL;
  // Both rectangles and the key flag are dropped here: the whole source is shown. If the device is
  // gone or has no screen, the primary takes an ordinary copy.
  if (role_ == Role::Primary) {
    if (auto device = device_.lock(); device && device->GetScreen()) return ShowOnScreen(*src);
  }
  const Rect from = srcRect ? *srcRect : Rect{0, 0, src->Width(), src->Height()};
  return CopyFrom(dst, *src, from, (flags & DDBLT_KEYSRC) != 0);
}

HRESULT Surface::BltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                         std::uint32_t flags) {
  if (!src) return E_INVALIDARG;
  const Rect from = srcRect ? *srcRect : Rect{0, 0, src->Width(), src->Height()};
  // Summed in 64 bits, since x = 2147483600 plus a width of 100 would overflow 32. The check below
  // makes the narrowing exact; a negative x or y is left for CopyFrom to refuse.
  const std::int64_t right = std::int64_t{x} + from.Width();
  const std::int64_t bottom = std::int64_t{y} + from.Height();
  if (from.Width() < 0 || from.Height() < 0 || right > pixels_->w || bottom > pixels_->h)
    return DDERR_INVALIDRECT;
  const Rect dst{x, y, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
  return CopyFrom(dst, *src, from, (flags & DDBLTFAST_SRCCOLORKEY) != 0);
}

HRESULT Surface::CopyFrom(const Rect& dst, Surface& src, const Rect& from, bool keyed) {
  if (HRESULT hr = CheckUsable(); Failed(hr)) return hr;
  if (&src != this) {
    if (HRESULT hr = src.CheckUsable(); Failed(hr)) return hr;
  }
  if (!Contains(dst) || !src.Contains(from)) return DDERR_INVALIDRECT;
  if (dst.Width() == 0 || dst.Height() == 0 || from.Width() == 0 || from.Height() == 0) return S_OK;
  // A copy with the key of a surface that has none is an opaque copy.
  keyed = keyed && src.colorKey_.has_value();
  // Recorded before the pixels move, so a blit that fails partway still counts as changed.
  Changed(dst);

  const bool sameSize = dst.Width() == from.Width() && dst.Height() == from.Height();
  const int bpp = BytesPerPixel(format_);
  if (sameSize && src.format_ == format_) {
    const int w = static_cast<int>(dst.Width());
    const int h = static_cast<int>(dst.Height());
    PixelSpan to = SpanAt(pixels_.get(), dst.left, dst.top, bpp);
    PixelSpan fromSpan = SpanAt(src.pixels_.get(), from.left, from.top, bpp);
    if (!keyed) {
      CopyPixels(to, ConstPixelSpan{fromSpan.bits, fromSpan.pitch}, w, h, bpp);
      return S_OK;
    }
    // CopyPixels copes with overlap but the keyed kernel does not, so a keyed copy within one
    // surface falls through to the scratch path.
    if (&src != this) {
      CopyPixelsKeyed(to, ConstPixelSpan{fromSpan.bits, fromSpan.pitch}, w, h, bpp, *src.colorKey_,
                      ColourMask(format_));
      return S_OK;
    }
  }

  // Scaled, converted or keyed-within-one-surface copies go through SDL
  // (nearest-pixel scaling), from a private copy when the memory is shared.
  SDL_Surface* source = src.pixels_.get();
  Rect sourceRect = from;
  SdlSurfacePtr scratch;
  if (&src == this) {
    scratch = CopyOut(source, from);
    if (!scratch) return E_OUTOFMEMORY;
    source = scratch.get();
    sourceRect = Rect{0, 0, static_cast<std::int32_t>(from.Width()),
                      static_cast<std::int32_t>(from.Height())};
  }
  // The key is a raw value of the source's format, hence that mask: at 32 bpp 0xFF102030 becomes
  // 0x102030. SDL's key is cleared again after the blit, or later plain blits from this surface
  // would skip pixels.
  if (keyed) SDL_SetColorKey(source, SDL_TRUE, *src.colorKey_ & ColourMask(src.format_));
  SDL_Rect s = ToSdl(sourceRect);
  SDL_Rect d = ToSdl(dst);
  const int rc = sameSize ? SDL_BlitSurface(source, &s, pixels_.get(), &d)
                          : SDL_BlitScaled(source, &s, pixels_.get(), &d);
  if (keyed) SDL_SetColorKey(source, SDL_FALSE, 0);
  return rc == 0 ? S_OK : E_FAIL;
}

HRESULT Surface::DrawImage(SDL_Surface* image, const Rect& dstRect) {
  if (!image) return E_INVALIDARG;
  if (HRESULT hr = CheckUsable(); Failed(hr)) return hr;
  if (!Contains(dstRect)) return DDERR_INVALIDRECT;
  if (dstRect.Width() == 0 || dstRect.Height() == 0 || image->w == 0 || image->h == 0) return S_OK;
  Changed(dstRect);
  // SDL blends images that have alpha by default; this makes the blit overwrite instead. The
  // setting stays on the caller's image.
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
  SDL_Rect d = ToSdl(dstRect);
  const bool sameSize = d.w == image->w && d.h == image->h;
  if (sameSize && image->format->format == SdlFormat(format_)) {
    const int bpp = BytesPerPixel(format_);
    CopyPixels(SpanAt(pixels_.get(), d.x, d.y, bpp),
               ConstPixelSpan{static_cast<const std::uint8_t*>(image->pixels), image->pitch}, d.w,
               d.h, bpp);
    return S_OK;
  }
  const int rc = sameSize ? SDL_BlitSurface(image, nullptr, pixels_.get(), &d)
                          : SDL_BlitScaled(image, nullptr, pixels_.get(), &d);
  return rc == 0 ? S_OK : E_FAIL;
}

HRESULT Surface::ShowOnScreen(Surface& src) {
  if (HRESULT hr = CheckUsable(); Failed(hr)) return hr;
  if (HRESULT hr = src.CheckUsable(); Failed(hr)) return hr;
  auto device = device_.lock();
  Screen* screen = device ? device->GetScreen() : nullptr;
  if (!screen) return E_FAIL;
  return screen->ShowChanges(src.pixels_.get(), device->TakePresentArea());
}

// Works on a lost or locked surface too. Only `low` is kept, unmasked; copies mask it when they
// use it.
HRESULT Surface::SetColorKey(std::uint32_t flags, const ColorKey* key) {
  if (flags != DDCKEY_SRCBLT) return E_NOTIMPL;
  if (key)
    colorKey_ = key->low;
  else
    colorKey_.reset();
  return S_OK;
}

HRESULT Surface::GetColorKey(std::uint32_t flags, ColorKey* key) const {
  if (!key) return E_POINTER;
  if (flags != DDCKEY_SRCBLT) return E_NOTIMPL;
  if (!colorKey_) return DDERR_NOCOLORKEY;
  key->low = key->high = *colorKey_;
  return S_OK;
}

HRESULT Surface::Lock(SurfaceDesc* desc, const Rect* writes) {
  if (!desc) return E_POINTER;
  if (HRESULT hr = CheckUsable(); Failed(hr)) return hr;
  if (SDL_LockSurface(pixels_.get()) != 0) return E_FAIL;
  locked_ = true;
  // Unlike in the copies, a rectangle reaching outside is cut, not refused: 600 to 700 on a width
  // of 640 records 600 to 640.
  if (writes) {
    Changed(ClipRect(*writes, pixels_->w, pixels_->h));
  } else {
    ChangedAll();
  }
  *desc = Describe();
  desc->pitch = pixels_->pitch;
  desc->bits = pixels_->pixels;
  return S_OK;
}

// Skips CheckUsable, so a surface lost while locked can still be unlocked.
HRESULT Surface::Unlock() {
  if (!locked_) return DDERR_NOTLOCKED;
  SDL_UnlockSurface(pixels_.get());
  locked_ = false;
  return S_OK;
}

HRESULT Surface::IsLost() const {
  return lost_ ? DDERR_SURFACELOST : S_OK;
}

// Loss is only a flag here and the pixel memory stays allocated; a lock is left as it was.
HRESULT Surface::Restore() {
  lost_ = false;
  ChangedAll();
  if (back_) {
    back_->lost_ = false;
    back_->ChangedAll();
  }
  return S_OK;
}

// Switching on while already on also resets the record to the whole surface; switching off empties
// it.
void Surface::TrackChanges(bool on) {
  tracking_ = on;
  changes_ = on ? ChangedArea::All() : ChangedArea{};
}

ChangedArea Surface::TakeChanges() {
  ChangedArea taken = changes_;
  changes_.Clear();
  return taken;
}

void Surface::MarkLost() {
  lost_ = true;
  if (back_) back_->lost_ = true;
}

HRESULT Surface::GetAttachedSurface(std::uint32_t caps, std::shared_ptr<Surface>* out) const {
  if (!out) return E_POINTER;
  out->reset();
  if (caps != DDSCAPS_BACKBUFFER || !back_) return DDERR_NOTFOUND;
  *out = back_;
  return S_OK;
}

HRESULT Surface::Flip() {
  if (role_ != Role::Primary || !back_) return DDERR_NOTFLIPPABLE;
  if (HRESULT hr = CheckUsable(); Failed(hr)) return hr;
  // Both must be unlocked, since the exchange below would otherwise make Unlock release the other
  // surface's memory.
  if (HRESULT hr = back_->CheckUsable(); Failed(hr)) return hr;
  auto device = device_.lock();
  if (device && device->TakePendingFlip()) return DDERR_WASSTILLDRAWING;
  if (device && device->GetScreen()) {
    return device->GetScreen()->ShowChanges(back_->pixels_.get(), device->TakePresentArea());
  }
  // Only the pixel pointers change places; colour keys and change records stay with their
  // surfaces, so both count as wholly changed.
  std::swap(pixels_, back_->pixels_);
  ChangedAll();
  back_->ChangedAll();
  return S_OK;
}

}  // namespace platform
