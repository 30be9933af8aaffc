#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

// A small game with one of everything the format holds.
Replay Sample() {
  Replay r;
  r.skin = "default";
  r.when = "2027-01-02 23:45:01";
  r.seed = 0xDEADBEEF;
  r.drawn = 1234567;
  r.nextPieceId = 42;
  r.keys = {0x2E, 0x2D, 0x18, 0x19};
  r.heldKeys = {{0x1F, 4000000000u}};
  r.repeats = {{0xCB, 3, false}, {0xCD, 0, true}};
  r.score = 115;
  r.rows = 31;
  ReplayTick start{ReplayTick::Frame, {4294967000u, 12}, {}};
  ReplayEvent key;
  key.kind = ReplayEvent::Key;
  key.code = 0xCB;
  key.down = true;
  key.time = 4294966990u;  // before its frame, across the wrap
  ReplayEvent pad;
  pad.kind = ReplayEvent::Pad;
  pad.padKind = 2;
  pad.code = 1;
  pad.value = -32768;
  pad.pad = -7;
  pad.time = 4294967001u;
  ReplayEvent refresh;
  refresh.kind = ReplayEvent::KeyRefresh;
  refresh.keysDown = {0x1F, 0xCB};
  ReplayEvent repeat;
  repeat.kind = ReplayEvent::KeyRepeat;
  start.events = {key, repeat, pad, refresh};
  r.ticks = {start,
             {ReplayTick::Deactivate, {4294967100u, 100012}, {}},
             {ReplayTick::Activate, {200, 9000000012}, {}},  // the tick count wrapped
             {ReplayTick::Frame, {216, 9000016012}, {}},
             {ReplayTick::Inner, {233, 9000033012}, {}}};
  return r;
}

TEST(ReplayFormat, WritesAndReadsBackEverything) {
  const Replay sample = Sample();
  const ReplayRead read = ReadReplay(WriteReplay(sample));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, sample);
}

// Every way a file can be wrong is refused with its own words, never read
// past: cut at every length, every byte changed, a newer version.
TEST(ReplayFormat, RefusesWhatIsNotAWholeReplay) {
  const std::string bytes = WriteReplay(Sample());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const ReplayRead read = ReadReplay(bytes.substr(0, n));
    ASSERT_FALSE(read.replay) << n;
    ASSERT_FALSE(read.error.empty()) << n;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string changed = bytes;
    changed[i] = static_cast<char>(changed[i] ^ 0x04);
    ASSERT_FALSE(ReadReplay(changed).replay) << i;
  }
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"", "not a Morvelan replay"},
      {"GIF89a..........", "not a Morvelan replay"},
      {bytes.substr(0, bytes.size() - 1), "damaged"},
      {bytes + "x", "damaged"},
      {std::string(kReplayMagic) + '\x02' + bytes.substr(9), "newer Morvelan (replay format 2"},
      {std::string(kReplayMagic) + "\xFF\xFF\xFF\xFF\x0F", "newer"},
      {std::string(kMaxReplayBytes + 1, 'M'), "too large"},
      {WriteReplay(Replay{}), "damaged"},  // whole, but without a frame
  };
  for (const auto& c : cases) {
    const ReplayRead read = ReadReplay(c.bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
  }
  EXPECT_TRUE(ReadReplay(cases[4].bytes).newer);
}

// The seeds of the fuzz target are written by a script of its own from the
// format's description: the game reads what another writer made of it.
TEST(ReplayFormat, ReadsReplaysWrittenFromTheDescription) {
  const std::string seeds = MORVELAN_TEST_DATA_DIR "/../../fuzz/corpus/replay_fuzz/";
  // The fuzz target's first byte comes before each file.
  const auto file = [&](const char* seed) { return paths_test::ReadBytes(seeds + seed).substr(1); };
  const ReplayRead read = ReadReplay(file("seed-keys-and-pad"));
  ASSERT_TRUE(read.replay) << read.error;
  const Replay& r = *read.replay;
  EXPECT_EQ(r.skin, "default");
  EXPECT_EQ(r.seed, 4711u);
  EXPECT_EQ(r.drawn, 12u);
  EXPECT_EQ(r.score, 5);
  EXPECT_EQ(r.keys.size(), 18u);
  EXPECT_EQ(r.heldKeys, (std::vector<HeldKey>{{0x1F, 49990}}));
  ASSERT_EQ(r.ticks.size(), 12u);
  EXPECT_EQ(r.ticks[1].time, (FrameTime{50016, 50016012}));
  EXPECT_EQ(r.ticks[1].events[0].time, 50015u);
  EXPECT_EQ(r.ticks[1].events[3].value, -32768);
  EXPECT_EQ(r.ticks[2].kind, ReplayTick::Deactivate);
  EXPECT_EQ(r.ticks[4].events[0].keysDown, (std::vector<std::uint8_t>{0x1F, 0xCB}));
  for (const char* seed : {"seed-one-frame", "seed-wrapping-clock"}) {
    EXPECT_TRUE(ReadReplay(file(seed)).replay) << seed;
  }
}

}  // namespace
