// How the keyboard reads its letter keys: by the letter the player's
// layout prints on them (the default: on a French keyboard the key
// labelled A is A, wherever it sits), or by their place, where a US
// keyboard has its letters. Every other key is read by its place either
// way: the arrows, Space, the digits, - and =.
#pragma once

namespace platform {

enum class LetterKeys { ByLabel, ByPosition };

}  // namespace platform
