// Games played to their end by a simple player of the real keys, kept as
// replays, then watched: the replay must end as the game did and show the
// frames the game showed, at 1 x, faster and after seeking.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/replay_watch.h"
#include "game_session.h"
#include "replay/replay_format.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using integration::FrameDriver;

struct FrameSeen {
  std::uint64_t hash = 0;
  std::int32_t score = 0;
  // The rules' time of the frame: it tells apart frames that look the
  // same (the still screens after the end have no time of their own).
  std::uint32_t ms = 0;
  bool operator==(const FrameSeen& other) const {
    return hash == other.hash && score == other.score;
  }
};

class ReplaySession : public integration::GameSession {
 protected:
  void BeforeWindow() override {
    frame->options.replaysFolder = folder.Path() / "replays";
    frame->options.scoresFile = folder.Path() / "scores";
  }

  // Every frame shown from now on into `into`; the tumble's frames move
  // the clock on as the loop's frames do.
  void Record(std::vector<FrameSeen>* into) {
    seam->WatchFrames([this, into](const SDL_Surface& shown) {
      std::uint64_t hash = 1469598103934665603ull;
      for (int y = 0; y < shown.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(shown.pixels) + y * shown.pitch;
        for (int x = 0; x < shown.w; ++x) {
          std::uint32_t p = 0;
          std::memcpy(&p, row + 4 * x, 4);
          hash = (hash ^ (p & 0xFFFFFF)) * 1099511628211ull;
        }
      }
      into->push_back({hash, Game().score, frame->rulesClock.Now()});
      if (frame->Watching() || !Game().running) clock.AdvanceMilliseconds(16);
    });
  }

  void Step() { ASSERT_EQ(Frames(1), FrameDriver::kStepDone); }
  void Press(SDL_Scancode key) {
    Key(key, true);
    Step();
    Key(key, false);
    Step();
  }

  // Where a greedy player puts the piece now falling: the turns (clockwise)
  // and the columns to move, chosen for full rows and a low, even stack.
  // Building a square, it keeps columns 0 to 3 for blocks, which go into
  // the four corners of rows 16 to 19 in turn, and column 9 of those rows
  // free, so that no row clears before the square is whole.
  std::pair<int, int> Choose(bool buildSquare) {
    const GameState& game = Game();
    int blocks = 0;
    for (std::int32_t r = 16; r < WellRows; ++r) {
      for (std::int32_t c = 0; c < 4; ++c) blocks += game.well.At(r, c).kind != EmptyCell;
    }
    const bool squareDone = blocks == 16;
    const std::int32_t slotColumn = (blocks / 4) % 2 * 2, slotRow = 18 - blocks / 8 * 2;
    int bestTurns = 0, bestShift = 0;
    double best = -1e18;
    for (int turns = 0; turns < 4; ++turns) {
      const std::int32_t rotation = (game.rotation + 3 * turns) % 4;
      for (std::int32_t column = -3; column < WellColumns; ++column) {
        GameState trial = game;
        trial.rotation = rotation;
        trial.column = column;
        trial.y = 0.0;
        trial.paused = true;
        const std::int32_t row = trial.LandingRow();
        if (row >= WellRows ||
            Failed(::PlacePiece(trial.well, column, row, game.currentKind, rotation))) {
          continue;
        }
        int full = 0, holes = 0, height = 0, bumps = 0, previous = -1;
        for (std::int32_t r = 0; r < WellRows; ++r) {
          bool whole = true;
          for (std::int32_t c = 0; c < WellColumns; ++c)
            whole = whole && trial.well.At(r, c).kind != EmptyCell;
          full += whole;
        }
        for (std::int32_t c = 0; c < WellColumns; ++c) {
          int top = WellRows;
          for (std::int32_t r = 0; r < WellRows; ++r) {
            if (trial.well.At(r, c).kind != EmptyCell) {
              top = std::min(top, r);
            } else if (top < r) {
              ++holes;
            }
          }
          height = std::max(height, WellRows - top);
          if (previous >= 0) bumps += std::abs(previous - top);
          previous = top;
        }
        double value = 40.0 * full - 8.0 * holes - 2.0 * height - bumps;
        if (buildSquare && !squareDone) {
          int inCorner = 0, inColumns = 0;
          for (std::int32_t r = 0; r < WellRows; ++r) {
            for (const std::int32_t c : {0, 1, 2, 3, 9}) {
              if (c == 9 && r < 16) continue;
              if (trial.well.At(r, c).kind == EmptyCell || game.well.At(r, c).kind != EmptyCell) {
                continue;
              }
              ++inColumns;
              inCorner += c >= slotColumn && c < slotColumn + 2 && r >= slotRow && r < slotRow + 2;
            }
          }
          if (game.currentKind == PieceKind::Block && inCorner == 4) value += 10000;
          value -= 1000.0 * inColumns;
        }
        if (value > best) {
          best = value;
          bestTurns = turns;
          bestShift = column - game.column;
        }
      }
    }
    return {bestTurns, bestShift};
  }

  // Plays until the game is over: every piece turned, moved and dropped
  // with the keys, every fifth stored first, one pause on the way; from
  // the twenty-first on (with `buildSquare`, once a square has been
  // cleared, or from the seventieth), dropped where it comes.
  void PlayToTheEnd(bool buildSquare) {
    int pure = 0;
    int pieces = 0;
    for (int frames = 0; Game().running && frames < 40000; ++frames) {
      const bool fresh = Game().falling && View().lockTick == 0 && View().animations.empty() &&
                         Game().currentKind != PieceKind::None && Game().y < -2.0;
      if (!fresh) {
        Step();
        continue;
      }
      ++pieces;
      const int pureNow = static_cast<int>(
          std::count_if(Game().well.cells.begin(), Game().well.cells.end(),
                        [](const WellCell& cell) { return cell.kind == PureSquare; }));
      squareSeen = squareSeen || pureNow > 0;
      squareCleared = squareCleared || pureNow < pure;
      pure = pureNow;
      if (pieces == 3) {
        Press(SDL_SCANCODE_P);
        Press(SDL_SCANCODE_C);
        Press(SDL_SCANCODE_M);  // the music muted, in the settings
      }
      const bool keep = buildSquare && Game().currentKind == PieceKind::Block;
      if (pieces % 5 == 0 && Game().storeAllowed && !keep) {
        Press(SDL_SCANCODE_SPACE);
        continue;
      }
      // Then the stack is let grow: the game ends soon.
      const bool playing = buildSquare ? !squareCleared && pieces <= 70 : pieces <= 20;
      const auto [turns, shift] = playing ? Choose(buildSquare) : std::pair{0, 0};
      for (int i = 0; i < turns; ++i) Press(SDL_SCANCODE_S);
      for (int i = 0; i < std::abs(shift); ++i) {
        Press(shift < 0 ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT);
      }
      Press(SDL_SCANCODE_UP);
    }
    ASSERT_FALSE(Game().running) << "the game went on";
    Steps(4);  // the game-over screen
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  std::vector<fs::path> Replays() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder.Path() / "replays", error)) {
      files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // One game from the title, every frame shown from its start.
  void PlayOne(std::uint32_t seed, bool buildSquare = false) {
    Game().draw.Seed(seed);
    Step();
    Record(&played);
    Press(SDL_SCANCODE_S);
    PlayToTheEnd(buildSquare);
    seam->WatchFrames(nullptr);
  }

  ReplayWatch& Watch(const fs::path& file) {
    std::string error;
    EXPECT_TRUE(frame->WatchReplay(file, &error)) << error;
    frame->Watch()->ShowOverlay(false);
    return *frame->Watch();
  }

  bool squareSeen = false;
  bool squareCleared = false;
  paths_test::TempFolder folder;
  std::vector<FrameSeen> played;
  std::vector<FrameSeen> watched;
};

// A game with plain rows exploding, a pure square fading, the store, a
// pause and the tumble.
TEST_F(ReplaySession, AGameWatchedAgainShowsItsFramesAndEndsOnItsScore) {
  PlayOne(71, true);  // a seed that deals four blocks among its first ten pieces
  const std::int32_t score = Game().score;
  const std::uint32_t rows = Game().rowsCleared;
  EXPECT_GT(rows, 0u) << "the player cleared no row";
  EXPECT_TRUE(squareSeen) << "no square was made";
  EXPECT_TRUE(squareCleared) << "no square was cleared";
  ASSERT_TRUE(frame->playerSettings.Current().musicMuted);
  const std::vector<fs::path> files = Replays();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].filename().string().find("_score-" + std::to_string(score) + "_rows-" +
                                              std::to_string(rows) + ".replay"),
            std::string::npos)
      << files[0];

  // From the game-over screen of the game just played.
  ReplayWatch& watch = Watch(files[0]);
  Record(&watched);
  for (int i = 0; i < 40000 && !watch.AtEnd(); ++i) Step();
  Steps(4);
  seam->WatchFrames(nullptr);
  EXPECT_EQ(Game().score, score);
  EXPECT_EQ(Game().rowsCleared, rows);
  EXPECT_EQ(View().menuScreen, kGameOverScreen);
  ASSERT_EQ(watched.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    ASSERT_EQ(watched[i], played[i]) << "frame " << i << " of " << played.size();
  }
  // Watching kept nothing: no replay and no best score more, and its M
  // left the settings as the game did.
  EXPECT_EQ(Replays().size(), 1u);
  EXPECT_EQ(frame->bestScores->Table().Entries().size(), 1u);
  EXPECT_TRUE(frame->playerSettings.Current().musicMuted);
}

TEST_F(ReplaySession, FasterAndSoughtFramesAreTheGamesOwn) {
  PlayOne(99);
  const std::vector<fs::path> files = Replays();
  ASSERT_EQ(files.size(), 1u);
  ReplayWatch& watch = Watch(files[0]);
  Record(&watched);

  // 2 x: every other frame of the game's first hundred.
  watch.SetSpeed(ReplayWatch::kNormalSpeed + 1);
  Steps(50);
  ASSERT_EQ(watched.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(watched[i], played[2 * i + 1]) << i;

  // On to 20 s and back to 5 s: from there, the game's frames one by one.
  watch.SetSpeed(ReplayWatch::kNormalSpeed);
  for (const std::uint32_t ms : {20000u, 5000u}) {
    watched.clear();
    watch.SeekTo(ms);
    ASSERT_GE(watch.Position(), ms);
    ASSERT_LT(watch.Position(), ms + 100);
    ASSERT_EQ(watched.size(), 1u) << "one frame shown for the seek";
    const auto at = std::find_if(played.begin(), played.end(), [&](const FrameSeen& f) {
      return f == watched[0] && f.ms == watched[0].ms;
    });
    ASSERT_NE(at, played.end()) << "a frame the game never showed";
    Steps(30);
    ASSERT_EQ(watched.size(), 31u);
    for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(watched[i], at[i]) << ms << " " << i;
  }

  // The overlay over ten frames, then hidden: the frames after it are the
  // game's own again, with nothing of it left behind.
  watched.clear();
  watch.ShowOverlay(true);
  Steps(10);
  const auto from = std::find_if(played.begin(), played.end(), [&](const FrameSeen& f) {
    return f.ms == watched[0].ms && f.score == watched[0].score;
  });
  ASSERT_NE(from, played.end());
  EXPECT_NE(watched[0], from[0]) << "no overlay was shown";
  watch.ShowOverlay(false);
  Steps(20);
  ASSERT_EQ(watched.size(), 30u);
  for (std::size_t i = 10; i < watched.size(); ++i) EXPECT_EQ(watched[i], from[i]) << i;

  // Paused: nothing moves, and a single step shows the next frame.
  watch.TogglePause();
  watched.clear();
  Steps(5);
  EXPECT_TRUE(watched.empty());
  const std::uint32_t before = watch.Position();
  watch.StepOneFrame();
  EXPECT_GT(watch.Position(), before);
  EXPECT_EQ(watched.size(), 1u);
  seam->WatchFrames(nullptr);
}

TEST_F(ReplaySession, AQuitGameIsNotKeptAndADamagedOneIsRefused) {
  Game().draw.Seed(5);
  Press(SDL_SCANCODE_S);
  Steps(40);
  Press(SDL_SCANCODE_P);
  Press(SDL_SCANCODE_Q);
  ASSERT_FALSE(Game().running);
  EXPECT_TRUE(Replays().empty());

  PlayOne(5);
  const std::vector<fs::path> files = Replays();
  ASSERT_EQ(files.size(), 1u);
  const std::string bytes = paths_test::ReadBytes(files[0]);
  ReplayRead read = ReadReplay(bytes);
  ASSERT_TRUE(read.replay) << read.error;

  // A score its moves do not make, in a file that is whole: refused.
  Replay lying = *read.replay;
  lying.score += 1;
  const fs::path file = folder.Write("lying.replay", WriteReplay(lying));
  std::string error;
  EXPECT_FALSE(frame->WatchReplay(file, &error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_FALSE(frame->Watching());

  // Cut short, and a byte changed: refused by the check sum.
  for (const std::string& broken :
       {bytes.substr(0, bytes.size() / 2), bytes.substr(0, 20) + "x" + bytes.substr(21)}) {
    const fs::path bad = folder.Write("bad.replay", broken);
    error.clear();
    EXPECT_FALSE(frame->WatchReplay(bad, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  }
  // The game goes on as before.
  EXPECT_EQ(View().menuScreen, kGameOverScreen);
}

}  // namespace
