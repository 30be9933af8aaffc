// Keys that were already down when the window gained the keyboard. X sends
// the window the state of the whole keyboard as it gains the focus
// (KeymapNotify), and a key held since then reaches the window as key
// presses of the server's auto-repeat; SDL takes the first of them for a
// fresh press. Such a key is not a press until it is released and pressed
// again. Other video drivers send nothing for a key held before the focus
// came, and so need nothing here.
#pragma once

#include <bitset>
#include <cstdint>

union SDL_Event;

namespace platform {

class HeldKeys {
 public:
  // Asks SDL for the X events behind its own (SDL_SYSWMEVENT), with SDL's
  // events started; Stop gives SDL its setting back, before they stop.
  void Start();
  void Stop();

  // Notes what an X event says: the keys down as the focus came, which key
  // the key event SDL makes of it next is, and each release.
  void HearSystemEvent(const SDL_Event& event);
  // Whether a key event (heard after its X event) is a change the game may
  // see: false for the key-down of a key held since the focus came.
  bool Passes(const SDL_Event& keyEvent);

 private:
  std::bitset<256> held_;  // X key codes
  int lastKeycode_ = -1;   // of the X key event just heard, until its SDL event comes
  bool started_ = false;
  std::uint8_t previousState_ = 0;
};

}  // namespace platform
