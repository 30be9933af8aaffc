// Base of everything that moves on the play screen besides the falling
// piece. An animation waits for its start time on the GameTimer clock,
// draws itself onto the back buffer once per play frame and then sets
// `finished`; the view's runner applies `completionActions` and deletes it.
// UI thread only.
#pragma once

#include <cstdint>

#include "base/hresult.h"

class DDSurface;
class DSSound;

// What the view does when an animation finishes, applied in bit order; the
// same bits as the view's kRedraw... constants.
enum AnimationCompletion : std::uint32_t {
  RedrawPreview1 = 1,  // the first preview box is drawn again
  RedrawPreview2 = 2,
  RedrawPreview3 = 4,
  RedrawStore = 8,
  RedrawWell = 16,     // the whole well image is rendered and composed again
  ResumeFalling = 32,  // the piece falls again; a waiting store request runs
};

class Animation {
 public:
  Animation() = default;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;
  virtual ~Animation() = default;

  // True only for the fade of a row; nothing in the game asks.
  virtual bool IsFade() const { return false; }

  // Draws the picture for `now` (GameTimer seconds) onto `target`.
  // E_INVALIDARG for a null target, another failure of the drawing, 1 while
  // the start time lies ahead (for the classes that wait), else 0.
  virtual HRESULT Update(DDSurface* target, double now) = 0;

  bool finished = false;
  bool started = false;
  // Set by the creator (a delay); replaced by the time of the first update
  // at or after it.
  double startTime = 0.0;
  // Since startTime, measured at the end of the previous update.
  double elapsed = 0.0;
  // AnimationCompletion bits.
  std::uint32_t completionActions = 0;
  DSSound* startSound = nullptr;  // not owned; played once at the start
  DSSound* endSound = nullptr;    // not owned; only the dropping band plays it

 protected:
  // On the first update at or after the start time: the start is now, and
  // the start sound plays.
  void BeginIfNeeded(double now);
  // elapsed := `now` - startTime, for the next update to draw.
  void MeasureElapsed(double now);
};

// The GameTimer reading used by every animation; `fallback` when no clock
// has been selected yet.
double AnimationClockNow(double fallback);
