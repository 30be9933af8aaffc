// The keys the original left unbound, through the keyboard's handlers:
// where each acts, and that the settings' keys rebind every action.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/key_actions.h"
#include "platform/input/dik_codes.h"
#include "player_input_fixture.h"

namespace shelltest {
namespace {

using namespace platform;
using Calls = std::vector<std::string>;

// Sends single key events to the keyboard's handlers and compares the recorded calls, mode by
// mode, for the scores, settings, volume and Escape keys. A second group checks the list that
// KeyActions returns and how UseKeys applies a changed set of keys. That list holds the game's key
// roles first and the player keys after them, so a player key's place is kKeyRoleCount plus its
// own index. The tests that rebind keys depend on this layout.
struct PlayerKeyCase {
  const char* name;
  std::int32_t menuScreen;  // -1: paused play, -2: play
  std::uint32_t key;
  Calls expected;
};
void PrintTo(const PlayerKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayerKeyTest : public PlayerInputTest,
                      public ::testing::WithParamInterface<PlayerKeyCase> {};

TEST_P(PlayerKeyTest, ActsWhereItBelongs) {
  const PlayerKeyCase& c = GetParam();
  // Both negative numbers mean a running game; only -1 is paused as well.
  game.running = c.menuScreen < 0;
  game.paused = c.menuScreen == -1;
  // In play the screen number is set to the title's, 1, so a title key such as H or T must stay
  // without effect there because the game runs.
  actions.menuScreen = c.menuScreen < 0 ? 1 : c.menuScreen;
  // Goes straight to the handler without recording the event, since only the action is checked and
  // no repeat.
  keyboard.DispatchKeyEvent({c.key, 0x80, 0, 0, 0});
  EXPECT_EQ(actions.calls, c.expected);
  actions.calls.clear();
  keyboard.DispatchKeyEvent({c.key, 0, 0, 0, 0});
  EXPECT_EQ(actions.calls, Calls{}) << "releases do nothing";
}

// On the options and scores screens the rule that any key leaves comes before the volume keys, so
// M leaves there and mutes nothing. Volume and mute keys make no state sound. The settings cases
// expect the key's own code: 1 for Escape, 50 for M.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerKeyTest,
    ::testing::Values(
        PlayerKeyCase{"TitleBestScores", 1, DIK_H, {"scores", "state sound"}},
        PlayerKeyCase{"GameOverBestScores", 3, DIK_H, {"scores", "state sound"}},
        PlayerKeyCase{"ScoresAnyKeyLeaves", 4, DIK_SPACE, {"leave scores", "state sound"}},
        PlayerKeyCase{"ScoresVolumeKeyLeavesToo", 4, DIK_M, {"leave scores", "state sound"}},
        PlayerKeyCase{"OptionsVolumeKeyLeaves", 0, DIK_M, {"menu 1", "state sound"}},
        PlayerKeyCase{"TitleMuteMusic", 1, DIK_M, {"mute music"}},
        PlayerKeyCase{"TitleMuteEffects", 2, DIK_N, {"mute effects"}},
        PlayerKeyCase{"GameOverLouder", 3, DIK_EQUALS, {"volumes 10"}},
        PlayerKeyCase{"PausedQuieter", -1, DIK_MINUS, {"volumes -10"}},
        PlayerKeyCase{"PausedNoScores", -1, DIK_H, {}},
        PlayerKeyCase{"PlayMuteMusic", -2, DIK_M, {"mute music"}},
        PlayerKeyCase{"PlayLouder", -2, DIK_EQUALS, {"volumes 10"}},
        PlayerKeyCase{"PlayNoScores", -2, DIK_H, {}},
        // Escape: pauses play, leaves the screens one goes back from.
        PlayerKeyCase{"PlayEscapePauses", -2, DIK_ESCAPE, {"pause", "state sound"}},
        PlayerKeyCase{"PausedEscapeDoesNothing", -1, DIK_ESCAPE, {}},
        PlayerKeyCase{"TitleEscapeDoesNothing", 1, DIK_ESCAPE, {}},
        PlayerKeyCase{"GameOverEscapeDoesNothing", 3, DIK_ESCAPE, {}},
        PlayerKeyCase{"OptionsEscapeLeaves", 0, DIK_ESCAPE, {"menu 1", "state sound"}},
        PlayerKeyCase{"ScoresEscapeLeaves", 4, DIK_ESCAPE, {"leave scores", "state sound"}},
        // T opens the settings over the menus and the pause; there every
        // key is the settings screen's, also over a paused game.
        PlayerKeyCase{"TitleSettings", 1, DIK_T, {"settings", "state sound"}},
        PlayerKeyCase{"GameOverSettings", 3, DIK_T, {"settings", "state sound"}},
        PlayerKeyCase{"PausedSettings", -1, DIK_T, {"settings", "state sound"}},
        PlayerKeyCase{"PlayNoSettings", -2, DIK_T, {}},
        PlayerKeyCase{"SettingsTakeEscape", 5, DIK_ESCAPE, {"settings key 1"}},
        PlayerKeyCase{"SettingsTakeVolumeKeys", 5, DIK_M, {"settings key 50"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyActions, DefaultsAreTheGamesKeys) {
  const auto actions = KeyActions();
  ASSERT_EQ(actions.size(), kKeyRoleCount + kPlayerKeyCount);
  for (std::size_t i = 0; i < kKeyRoleCount; ++i) {
    EXPECT_EQ(actions[i].defaultKey, kDefaultKeyBindings[i]) << actions[i].name;
  }
  // The player keys follow the roles, hence the offset.
  for (std::size_t i = 0; i < kPlayerKeyCount; ++i) {
    EXPECT_EQ(actions[kKeyRoleCount + i].defaultKey, kDefaultPlayerKeys[i]);
  }
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Starting at i + 1 compares each pair once and no action with itself.
    for (std::size_t j = i + 1; j < actions.size(); ++j) {
      // Two actions may share a key as long as no mode has both: the bits of modes must not
      // overlap. S is such a key, start on the menus and a turn in play.
      const bool clash = actions[i].defaultKey == actions[j].defaultKey &&
                         (actions[i].modes & actions[j].modes) != 0;
      EXPECT_FALSE(clash) << actions[i].name << " and " << actions[j].name;
    }
  }
}

using KeyActionsTest = PlayerInputTest;

TEST_F(KeyActionsTest, UseKeysRebindsEverything) {
  std::vector<std::uint8_t> keys;
  // UseKeys takes one key for each action in the order of this list, so the test starts from a
  // full set of defaults and replaces single entries.
  for (const KeyAction& action : KeyActions()) keys.push_back(action.defaultKey);
  keys[KeyMoveLeft] = DIK_J;
  keys[kKeyRoleCount + KeyMuteMusic] = DIK_F2;
  UseKeys(keys, keyboard);
  EXPECT_EQ(keyboard.keyBindings[KeyMoveLeft], DIK_J);
  // Record 0 belongs to the move left. Left on the old key, a held J would move once and never
  // repeat.
  EXPECT_EQ(keyboard.keyRepeat[0].key, DIK_J) << "the repeat follows the binding";
  EXPECT_EQ(keyboard.playerKeys[KeyMuteMusic], DIK_F2);
  // An entry that was not changed keeps its default.
  EXPECT_EQ(keyboard.playerKeys[KeyBestScores], DIK_H);
}

TEST_F(KeyActionsTest, EscapeBoundToAnActionDoesThatInsteadOfPausing) {
  std::vector<std::uint8_t> keys;
  for (const KeyAction& action : KeyActions()) keys.push_back(action.defaultKey);
  // Escape pauses play by default; a binding to an action has to come first, for a game role here
  // and for a player key below.
  keys[KeyStore] = DIK_ESCAPE;
  keys[kKeyRoleCount + KeyVolumeDown] = DIK_F2;
  UseKeys(keys, keyboard);
  game.running = true;
  game.paused = false;
  keyboard.DispatchKeyEvent({DIK_ESCAPE, 0x80, 0, 0, 0});
  EXPECT_EQ(actions.calls, Calls{"store"});
  actions.calls.clear();
  // Store gets its default key back, so that Escape now belongs to the volume alone.
  keys[KeyStore] = DIK_SPACE;
  keys[kKeyRoleCount + KeyVolumeDown] = DIK_ESCAPE;
  UseKeys(keys, keyboard);
  keyboard.DispatchKeyEvent({DIK_ESCAPE, 0x80, 0, 0, 0});
  // The game still counts as running and not paused, so without the binding this press would have
  // asked for a pause.
  EXPECT_EQ(actions.calls, Calls{"volumes -10"});
}

}  // namespace
}  // namespace shelltest
