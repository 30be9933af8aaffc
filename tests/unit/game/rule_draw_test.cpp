#include "game/rule_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "game/game_state.h"
#include "game/rules_clock.h"

namespace {

// Seeded games keep the pieces the C library's rand() dealt them, seeds
// past 2^31 (negative words in the seeding) included.
TEST(RuleDraw, DealsWhatTheCLibraryDealsForTheSameSeed) {
  for (const std::uint32_t seed :
       {0u, 1u, 2u, 4711u, 123456789u, 0x7FFFFFFFu, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    std::srand(seed);
    RuleDraw draw;
    draw.Seed(seed);
    for (int i = 0; i < 1000; ++i) {
      ASSERT_EQ(draw.Next(), static_cast<std::uint32_t>(std::rand())) << seed << " draw " << i;
    }
    EXPECT_EQ(draw.Drawn(), 1000u);
  }
}

TEST(RuleDraw, APositionIsASeedAndACount) {
  RuleDraw draw;
  draw.Seed(99);
  for (int i = 0; i < 37; ++i) draw.Next();
  RuleDraw again;
  again.MoveTo(draw.SeedValue(), draw.Drawn());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(again.Next(), draw.Next()) << i;
}

// Whatever else draws random numbers (a busy sound picking a buffer), the
// pieces stay those of the seed.
TEST(RuleDraw, OtherRandomNumbersLeaveThePiecesAlone) {
  RulesClock clock;
  GameState quiet{clock};
  GameState noisy{clock};
  quiet.draw.Seed(4711);
  noisy.draw.Seed(4711);
  std::srand(1);
  for (int i = 0; i < 50; ++i) {
    std::rand();
    ASSERT_EQ(noisy.DrawRandomKind(), quiet.DrawRandomKind()) << i;
  }
}

}  // namespace
