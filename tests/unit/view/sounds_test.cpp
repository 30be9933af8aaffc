// Which of the view's sounds a player hears, and in what order: the touch-
// down, the line clears of each kind (several fades at once sound once),
// the arrival of the bands, and game over after the tumble. Every sound is
// long and has buffers to spare, so the buffers playing tell how often it
// was played; frames are listened to one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "flow_test_support.h"
#include "support/test_sounds.h"

namespace {

using test_support::BuffersPlaying;
using test_support::LongSound;
using Heard = std::vector<std::string>;

class SoundsTest : public flow_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    FreshGame();
  }

  // A new game with new sounds, none heard yet.
  void FreshGame() {
    ASSERT_EQ(view.StartNewGame(), S_OK);
    heard.clear();
    for (auto [member, buffers] : {std::pair{&CMorvelanView::setPieceSound, 4},
                                   {&CMorvelanView::fadeSound, 4},
                                   {&CMorvelanView::tumbleSound, 6},
                                   {&CMorvelanView::bangSound, 4},
                                   {&CMorvelanView::dropsSound, 10},
                                   {&CMorvelanView::gameOverSound, 4}}) {
      view.*member = LongSound(view.soundManager, static_cast<std::uint32_t>(buffers));
      ASSERT_NE(view.*member, nullptr);
    }
    sounds = {{"setpiece", view.setPieceSound.get()}, {"fade", view.fadeSound.get()},
              {"tumble", view.tumbleSound.get()},     {"bang", view.bangSound.get()},
              {"drops", view.dropsSound.get()},       {"gameover", view.gameOverSound.get()}};
  }

  // Notes the sounds that began since the last look, as one entry
  // ("bang+tumble", names in order) when there are any.
  void Listen() {
    std::vector<std::string> now;
    for (Named& s : sounds) {
      for (const int playing = BuffersPlaying(*s.sound); s.heard < playing; ++s.heard) {
        now.push_back(s.name);
      }
    }
    if (now.empty()) return;
    std::sort(now.begin(), now.end());
    std::string entry = now[0];
    for (std::size_t i = 1; i < now.size(); ++i) entry += "+" + now[i];
    heard.push_back(entry);
  }

  // Two and a half seconds of play in frames of 10 ms: time for a landing
  // and the longest clear.
  void PlayOut() {
    for (int i = 0; i < 250; ++i) {
      clock.AdvanceMilliseconds(10);
      view.UpdateFrame();
      Listen();
    }
  }

  void FillRow(std::int32_t row, CellKind kind, std::int32_t firstColumn = 0) {
    for (std::int32_t c = firstColumn; c < WellColumns; ++c) {
      game.well.At(row, c) = {kind, 700u + 10u * static_cast<std::uint32_t>(row) + c};
    }
    game.well.rowChanged[row] = 1;
  }

  struct Named {
    const char* name;
    DSSound* sound;
    int heard = 0;
  };
  std::vector<Named> sounds;
  Heard heard;
};

// A line dropped into a gap of four plain rows: it sounds as it touches
// down, each row as it starts to explode (the lowest first, 0.1 s apart),
// and the bang when the rows above have fallen into place.
TEST_F(SoundsTest, ALandingThatClearsFourRows) {
  for (std::int32_t r = 16; r < WellRows; ++r) FillRow(r, CellKindOf(PieceKind::Z), 1);
  view.RenderWellRows(true);
  game.currentKind = PieceKind::Line;
  game.rotation = 1;  // upright in box column 1: well column 0
  game.column = -1;
  game.y = 15.9;
  game.falling = true;
  game.startTick = platform::TickCount();
  PlayOut();
  EXPECT_EQ(heard, (Heard{"setpiece", "tumble", "tumble", "tumble", "tumble", "bang"}));
}

// Rows already complete when the landing step runs: what each mix of
// plain rows and rows through squares sounds like.
TEST_F(SoundsTest, ClearsOfEachKindSoundInTheirOrder) {
  const struct {
    const char* what;
    std::vector<std::int32_t> squareRows, plainRows;
    Heard heard;
  } cases[] = {
      {"one plain row", {}, {19}, {"tumble", "bang"}},
      {"three plain rows", {}, {17, 18, 19}, {"tumble", "tumble", "tumble", "bang"}},
      {"a square row", {12}, {}, {"fade", "bang"}},
      {"three square rows fade as one", {10, 11, 12}, {}, {"fade", "bang"}},
      // Both groups bring their own top band: two bangs.
      {"square rows, then a plain row", {11, 12}, {19}, {"fade", "tumble", "bang", "bang"}},
  };
  for (const auto& c : cases) {
    FreshGame();
    for (std::int32_t r : c.squareRows) FillRow(r, MixedSquare);
    for (std::int32_t r : c.plainRows) FillRow(r, CellKindOf(PieceKind::S));
    for (std::int32_t r : c.squareRows) game.well.completedRows.insert(r);
    for (std::int32_t r : c.plainRows) game.well.completedRows.insert(r);
    game.currentKind = PieceKind::None;
    view.RenderWellRows(false);
    ASSERT_EQ(view.LandPiece(), S_OK) << c.what;
    Listen();
    PlayOut();
    EXPECT_TRUE(view.animations.empty()) << c.what;
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

// The game ends: the columns sound one by one as they start to fall, and
// the game-over sound comes only after the last has left the screen.
TEST_F(SoundsTest, GameOverSoundsAfterTheTumble) {
  TStuckAboveTheWell();
  FillSurface(view.wellSurface.get(), nullptr, 0x00FF00);
  view.UpdateFrame();  // touches down above the well
  Listen();
  clock.AdvanceMilliseconds(501);
  test_support::FakeClock::StepEveryReading(16'000);
  test_support::FakeClock::OnEveryReading([this] { Listen(); });
  view.UpdateFrame();
  test_support::FakeClock::OnEveryReading(nullptr);
  test_support::FakeClock::StepEveryReading(0);
  Listen();
  ASSERT_EQ(view.menuScreen, kGameOverScreen);

  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "setpiece");
  EXPECT_EQ(heard.back(), "gameover");
  int drops = 0;
  for (std::size_t i = 1; i + 1 < heard.size(); ++i) {
    EXPECT_EQ(heard[i].find_first_not_of("drops+"), std::string::npos) << heard[i];
    for (std::size_t at = heard[i].find("drops"); at != std::string::npos;
         at = heard[i].find("drops", at + 1)) {
      ++drops;
    }
  }
  EXPECT_EQ(drops, 10);
}

}  // namespace
