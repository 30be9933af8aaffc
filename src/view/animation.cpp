/*
 * Lets an animation start once, at the first time handed to it, and measures elapsed time from
 * that start.
 */
#include "view/animation.h"

#include "audio/ds_sound.h"
#include "timer/game_timer.h"

double AnimationClockNow(double fallback) {
  return GameTimer ? GameTimer(TimerNow) : fallback;
}

void Animation::BeginIfNeeded(double now) {
  if (started) return;
  startTime = now;
  started = true;
  if (startSound) startSound->Play();
}

void Animation::MeasureElapsed(double now) {
  elapsed = now - startTime;
}
