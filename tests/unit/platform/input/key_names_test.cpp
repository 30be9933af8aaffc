// Key names as a player writes them in the settings, to the keyboard's
// codes and back.
#include "platform/input/key_names.h"

#include <gtest/gtest.h>

#include "platform/input/dik_codes.h"

namespace {

using namespace platform;

TEST(KeyNames, SdlNamesInAnyCase) {
  const std::pair<const char*, std::uint8_t> cases[] = {
      {"Left", DIK_LEFT},     {"left", DIK_LEFT},
      {"S", DIK_S},           {"s", DIK_S},
      {"Space", DIK_SPACE},   {"-", DIK_MINUS},
      {"=", DIK_EQUALS},      {"Keypad 4", DIK_NUMPAD4},
      {"Return", DIK_RETURN}, {"Left Shift", DIK_LSHIFT},
      {"F12", DIK_F12},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(DikFromKeyName(name), code) << name;
  // A name must match as a whole: more letters after a known name, or a combination of keys, gives
  // no code rather than the nearest one.
  for (const char* name : {"", "Lefty", "Ctrl+S", "AC Home2"}) {
    EXPECT_EQ(DikFromKeyName(name), std::nullopt) << name;
  }
}

TEST(KeyNames, EveryNameReadsBack) {
  int named = 0;
  // Code 0 is left out because it has no name, as the last check shows.
  for (int code = 1; code < 256; ++code) {
    const std::string name = KeyNameOfDik(static_cast<std::uint8_t>(code));
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(DikFromKeyName(name), code) << name;
  }
  // Codes without a name are skipped above, so this count keeps the loop from passing with hardly
  // any names. Two codes sharing one name would fail the read back.
  EXPECT_GT(named, 100);
  EXPECT_EQ(KeyNameOfDik(DIK_LEFT), "Left");
  EXPECT_EQ(KeyNameOfDik(DIK_EQUALS), "=");
  EXPECT_EQ(KeyNameOfDik(0), "");
}

}  // namespace
