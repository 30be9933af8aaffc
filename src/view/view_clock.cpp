// What the view reads as now: the rules' clock the main frame moves on,
// or the machine's clocks for a view used without one.
#include "platform/clock/clock.h"
#include "view/animation.h"
#include "view/morvelan_view.h"

std::uint32_t CMorvelanView::Ticks() const {
  return rulesClock ? rulesClock->Now() : platform::TickCount();
}

double CMorvelanView::AnimationNow() const {
  return rulesClock ? rulesClock->Seconds() : AnimationClockNow(0.0);
}
