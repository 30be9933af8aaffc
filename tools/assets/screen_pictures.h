// The still screens: title heading, options screen, pause and game-over
// overlays and the three menu items. Overlays and items are painted on the
// key colour, which the game leaves out when it draws them.
#pragma once

#include <cstddef>
#include <string_view>

#include "image.h"
#include "skin_layout.h"

// 800 x 300: the game draws it above y = 300 on black, with the menu below.
Image PaintTitle();
// 800 x 600, opaque: the controls of the game.
Image PaintOptionScreen();
// 800 x 600, opaque: behind the settings screen, whose rows the game
// writes on the plain panel (SettingsPanel) in its dark score colour.
Image PaintSettingsScreen();
inline constexpr Colour kSettingsPanelFill = 0xE6E0F4;
inline Box SettingsPanel() {
  return {40, 92, 720, 492};
}
// Keyed, centred on the screen over the play background.
Image PaintPause();
// Keyed, drawn with its bottom at y = 200 above the menu.
Image PaintGameOver();
// 800 x 600, keyed: a frame over the background of the screen the best
// scores were opened from, the heading in blocks, and light paper where the
// game writes the table in the score font (x 40 to 760, y 96 to 574).
Image PaintBestScores();
// Keyed; `hot` is the index of the letter whose key chooses the item.
Image PaintMenuItem(std::string_view text, std::size_t hot);
