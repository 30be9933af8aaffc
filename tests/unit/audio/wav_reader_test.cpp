/*
 * Checks WavReader against WAV files that are built in memory and written to a temporary folder.
 * Open has to find the format and data chunks and decide whether the file is acceptable; the tests
 * then compare Format, DataSize and the bytes from ReadData with what went into the file. The
 * refusal cases also expect a failed Open to leave the reader as good as closed, with no data size
 * and reads answered by CO_E_NOTINITIALIZED.
 */
#include "audio/wav_reader.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

using namespace audio_test;

class WavReaderTest : public ::testing::Test {
 protected:
  // Loops reuse the default name, so each case replaces the file of the one before, whose reader
  // is already gone by then.
  std::wstring Write(const Bytes& bytes, const std::string& name = "sound.wav") {
    const auto path = dir_.File(name);
    WriteFile(path, bytes);
    return Wide(path);
  }
  Bytes ReadAll(WavReader& reader) {
    // Asks for 16 bytes more than the data holds, so a reader that ran on into a following chunk
    // would return too much and fail the caller's comparison.
    Bytes out(reader.DataSize() + 16);
    std::uint32_t read = 0;
    EXPECT_EQ(reader.ReadData(out.data(), static_cast<std::uint32_t>(out.size()), &read), S_OK);
    out.resize(read);
    return out;
  }
  TempDir dir_;
};

struct PcmCase {
  std::uint16_t channels, bits;
};

class WavReaderPcm : public WavReaderTest, public ::testing::WithParamInterface<PcmCase> {};

TEST_P(WavReaderPcm, OpensFormatAndData) {
  const auto [channels, bits] = GetParam();
  // Forty whole frames: 16-bit stereo gives 40 * 2 * 16 / 8 = 160 bytes, 8-bit mono gives 40.
  const Bytes data = Counting(40 * channels * bits / 8);
  WavReader reader;
  ASSERT_EQ(reader.Open(Write(Wav(channels, 11025, bits, data)).c_str()), S_OK);
  const platform::WaveFormat* f = reader.Format();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->formatTag, 1);
  EXPECT_EQ(f->channels, channels);
  EXPECT_EQ(f->samplesPerSec, 11025u);
  EXPECT_EQ(f->bitsPerSample, bits);
  EXPECT_EQ(f->blockAlign, channels * bits / 8);
  EXPECT_EQ(f->avgBytesPerSec, 11025u * channels * bits / 8);
  EXPECT_EQ(f->cbSize, 0);
  EXPECT_EQ(reader.DataSize(), data.size());
  EXPECT_EQ(ReadAll(reader), data);
}

INSTANTIATE_TEST_SUITE_P(EightAndSixteenBit, WavReaderPcm,
                         ::testing::Values(PcmCase{1, 8}, PcmCase{2, 8}, PcmCase{1, 16},
                                           PcmCase{2, 16}),
                         [](const auto& info) {
                           return std::to_string(info.param.bits) + "bit" +
                                  (info.param.channels == 1 ? "Mono" : "Stereo");
                         });

// Layouts that must open, and the data each must find.
TEST_F(WavReaderTest, FindsChunksByName) {
  const Bytes data = Counting(30);
  Bytes fmt18 = Fmt(1, 8000, 8);
  Put16(fmt18, 0);  // the zero extra size some writers add
  const Bytes list = Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd, padded
  Bytes tiny;
  for (int i = 0; i < 5000; ++i) {
    const Bytes c = Chunk("junk", {});
    tiny.insert(tiny.end(), c.begin(), c.end());
  }
  // Every file carries the same 30 data bytes at 8000 Hz, so one set of checks serves them all.
  // The LIST payload is 5 bytes plus a pad; skipping only the stated 5 would look for the next
  // chunk one byte early. A RIFF size of 4 + 8 + 16 = 28 stops right after the format, and adding
  // 8 + 10 stops ten bytes into the data, yet all 30 must come back.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"18-byte fmt", Riff({Chunk("fmt ", fmt18), Chunk("data", data)})},
      {"LIST between", Riff({Chunk("fmt ", Fmt(1, 8000, 8)), list, Chunk("data", data)})},
      {"data first", Riff({Chunk("data", data), Chunk("fmt ", Fmt(1, 8000, 8))})},
      {"RIFF size past the file",
       Riff({Chunk("fmt ", Fmt(1, 8000, 8)), Chunk("data", data)}, 0xFFFFFFFF)},
      {"thousands of tiny chunks",
       Riff({Chunk("fmt ", Fmt(1, 8000, 8)), tiny, Chunk("data", data)})},
      // As some old tools wrote them: the RIFF size ends with "fmt ", the
      // data lies whole behind it.
      {"a RIFF size for fmt alone",
       Riff({Chunk("fmt ", Fmt(1, 8000, 8)), Chunk("data", data)}, 4 + 8 + 16)},
      {"data straddling the RIFF size",
       Riff({Chunk("fmt ", Fmt(1, 8000, 8)), Chunk("data", data)}, 4 + 8 + 16 + 8 + 10)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WavReader reader;
    ASSERT_EQ(reader.Open(Write(bytes).c_str()), S_OK);
    EXPECT_EQ(reader.Format()->cbSize, 0);
    EXPECT_EQ(reader.Format()->samplesPerSec, 8000u);
    EXPECT_EQ(ReadAll(reader), data);
  }
}

// The format chunk holds 16 + 2 + 3 = 21 bytes, so a pad byte stands before the data chunk. Fmt
// works out the block align as 1 * 4 / 8 = 0, and Open must accept that for this tag.
TEST_F(WavReaderTest, NonPcmFormatKeepsItsExtraBytes) {
  Bytes fmt = Fmt(1, 8000, 4, /*tag=*/2);
  Put16(fmt, 3);
  fmt.insert(fmt.end(), {0xA1, 0xB2, 0xC3});
  WavReader reader;
  ASSERT_EQ(reader.Open(Write(Riff({Chunk("fmt ", fmt), Chunk("data", Counting(8))})).c_str()),
            S_OK);
  EXPECT_EQ(reader.Format()->formatTag, 2);
  EXPECT_EQ(reader.Format()->cbSize, 3);
  EXPECT_EQ(reader.Format()->extra, (Bytes{0xA1, 0xB2, 0xC3}));
}

TEST_F(WavReaderTest, RefusesWhatIsNotAWaveFile) {
  const Bytes data = Counting(30);
  const Bytes fmt = Chunk("fmt ", Fmt(1, 8000, 8));
  Bytes shortFmt = Fmt(1, 8000, 8);
  shortFmt.resize(14);
  Bytes nonPcmNoSize = Fmt(1, 8000, 4, 2);  // 16 bytes: no room for the extra size
  Bytes nonPcmBigExtra = Fmt(1, 8000, 4, 2);
  Put16(nonPcmBigExtra, 50);  // claims more than the chunk holds
  Bytes notRiff = Wav(1, 8000, 8, data);
  notRiff[0] = 'X';
  Bytes notWave = Wav(1, 8000, 8, data);
  notWave[8] = 'A';
  Bytes truncated = Wav(1, 8000, 8, data);
  // The data header still states 30 bytes, but only 20 are left behind it.
  truncated.resize(truncated.size() - 10);
  // The last case is the counterpart of the short RIFF size that must open: data beyond that size
  // counts only if it is whole, and here its header states 31 bytes where 30 follow.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty file", {}},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"fmt under 16 bytes", Riff({Chunk("fmt ", shortFmt), Chunk("data", data)})},
      {"non-PCM without extra size", Riff({Chunk("fmt ", nonPcmNoSize), Chunk("data", data)})},
      {"extra past the fmt chunk", Riff({Chunk("fmt ", nonPcmBigExtra), Chunk("data", data)})},
      {"no fmt", Riff({Chunk("data", data)})},
      {"no data", Riff({fmt})},
      {"truncated data", truncated},
      {"data size 0xFFFFFFFF", Riff({fmt, Chunk("data", data, 0xFFFFFFFF)})},
      {"chunk size past the end hides data",
       Riff({fmt, Chunk("LIST", {}, 0x7FFFFFF0), Chunk("data", data)})},
      {"a RIFF size for fmt alone and data cut short",
       Riff({fmt, Chunk("data", data, 31)}, 4 + static_cast<std::int64_t>(fmt.size()))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WavReader reader;
    EXPECT_EQ(reader.Open(Write(bytes).c_str()), E_FAIL);
    EXPECT_EQ(reader.DataSize(), 0u);
    std::uint8_t b = 0;
    std::uint32_t read = 0;
    EXPECT_EQ(reader.ReadData(&b, 1, &read), CO_E_NOTINITIALIZED);
  }
}

// Every cut of a valid file fails cleanly, and only the whole file opens.
TEST_F(WavReaderTest, EveryPrefixOfAFileFailsCleanly) {
  // The file is 12 + 24 + 18 + 32 = 86 bytes, so the prefixes run from 0 to 85 bytes. The data
  // payload is even, so no pad byte ends the file and even the longest prefix lacks a real sample
  // byte.
  const Bytes whole = Riff(
      {Chunk("fmt ", Fmt(2, 8000, 16)), Chunk("LIST", Counting(9)), Chunk("data", Counting(24))});
  for (std::size_t n = 0; n < whole.size(); ++n) {
    WavReader reader;
    EXPECT_EQ(reader.Open(Write(Bytes(whole.begin(), whole.begin() + n)).c_str()), E_FAIL) << n;
  }
  WavReader reader;
  EXPECT_EQ(reader.Open(Write(whole).c_str()), S_OK);
}

TEST_F(WavReaderTest, MissingNamesAndFoldersFail) {
  WavReader reader;
  EXPECT_EQ(reader.Open(nullptr), E_INVALIDARG);
  EXPECT_EQ(reader.Open(Wide(dir_.File("absent.wav")).c_str()), E_FAIL);
  // On POSIX systems a folder can be opened for reading and only the read fails, so a successful
  // open alone proves nothing.
  EXPECT_EQ(reader.Open(Wide(dir_.Path()).c_str()), E_FAIL);
  EXPECT_EQ(reader.DataSize(), 0u);
}

TEST_F(WavReaderTest, ReadsStopAtTheEndAndSeekRewinds) {
  const Bytes data = Counting(300);
  WavReader reader;
  ASSERT_EQ(reader.Open(Write(Wav(1, 8000, 8, data)).c_str()), S_OK);
  Bytes out(1000);
  std::uint32_t read = 1234;
  ASSERT_EQ(reader.ReadData(out.data(), 1000, &read), S_OK);
  EXPECT_EQ(read, 300u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 300), data);
  // At the end of the data a read still succeeds; the count of 0 is what tells the caller to stop.
  ASSERT_EQ(reader.ReadData(out.data(), 1000, &read), S_OK);
  EXPECT_EQ(read, 0u);

  ASSERT_EQ(reader.SeekToData(), S_OK);
  ASSERT_EQ(reader.ReadData(out.data(), 100, &read), S_OK);
  EXPECT_EQ(read, 100u);
  ASSERT_EQ(reader.ReadData(out.data() + 100, 1000, &read), S_OK);
  EXPECT_EQ(read, 200u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 300), data);

  EXPECT_EQ(reader.ReadData(nullptr, 10, &read), E_INVALIDARG);
  EXPECT_EQ(reader.ReadData(out.data(), 10, nullptr), E_INVALIDARG);
  reader.Close();
  EXPECT_EQ(reader.SeekToData(), CO_E_NOTINITIALIZED);
  EXPECT_EQ(reader.ReadData(out.data(), 10, &read), CO_E_NOTINITIALIZED);
}

// The file stays open for the sound's life; if it shrinks, a read fails
// instead of handing back missing bytes as data.
TEST_F(WavReaderTest, ReadFailsWhenTheFileShrankUnderIt) {
  const auto path = dir_.File("shrinks.wav");
  WriteFile(path, Wav(1, 8000, 8, Counting(300)));
  WavReader reader;
  ASSERT_EQ(reader.Open(Wide(path).c_str()), S_OK);
  // The data starts at byte 44 of 344, so 56 data bytes survive the cut, and the read must fail
  // rather than return those 56 as a short success. The cut has to come after Open, which refuses
  // a file that is already truncated.
  std::filesystem::resize_file(path, 100);
  Bytes out(300);
  std::uint32_t read = 0;
  EXPECT_EQ(reader.ReadData(out.data(), 300, &read), E_FAIL);
  EXPECT_EQ(read, 0u);
}

}  // namespace
