// What the controls screen lists when the keyboard's keys are not the ones
// the skin's picture shows (the game's own keys, by their names on a US
// keyboard): a binding changed in settings.ini, or a key whose label in
// the player's layout is another (letters read by position on a French
// keyboard, - where it prints a parenthesis).
#pragma once

#include "flow/frame_keyboard.h"
#include "view/keys_in_force.h"

// Empty when the picture shows the keys in force. The labels come from
// the layout SDL knows now.
KeysInForce ControlsInForce(const FrameKeyboard& keyboard);
