// Reads a RIFF WAVE file: its format, and its sample data sequentially, as
// often as needed from the beginning of the data. A sound keeps its reader
// open for life, so lost buffer memory can be filled again. UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "base/hresult.h"
#include "platform/audio/wave_format.h"
#include "platform/files/regular_file.h"

class WavReader {
 public:
  WavReader();
  WavReader(const WavReader&) = delete;
  WavReader& operator=(const WavReader&) = delete;
  ~WavReader();

  // Opens the file, reads its format and stands at the start of its data.
  // E_INVALIDARG for a null name; E_FAIL for a missing file or content that
  // is not as required (there are no executable resources to fall back on).
  // On failure DataSize() is 0.
  HRESULT Open(const wchar_t* name);
  // The first chunk must be "RIFF"/"WAVE"; "fmt " is found by name inside
  // it (or behind it, where its size falls short) and must hold at least
  // 16 bytes. E_FAIL otherwise.
  HRESULT ReadFormat();
  // Back to the first byte of the "data" chunk, all of it readable again.
  // CO_E_NOTINITIALIZED when closed, E_FAIL without data.
  HRESULT SeekToData();
  // Copies up to `bytes`, never more than remain of the data; `*read` gets
  // the count (0 at the end, with success). E_FAIL when the file no longer
  // holds what it claimed.
  HRESULT ReadData(void* destination, std::uint32_t bytes, std::uint32_t* read);
  HRESULT Close();

  // Null until a format was read; owned by the reader.
  const platform::WaveFormat* Format() const { return format_.get(); }
  // Size of the data chunk as found on opening.
  std::uint32_t DataSize() const { return dataSize_; }

 private:
  struct Chunk {
    std::uint64_t dataOffset = 0;
    std::uint32_t size = 0;
  };

  bool ReadAt(std::uint64_t offset, void* destination, std::size_t bytes);
  // Walks the chunks from the first one inside the RIFF chunk to the end
  // of the file, whatever the RIFF size says; false when `id` is missing or
  // runs past the end of the file.
  bool FindChunk(const char (&id)[5], Chunk* found);

  std::unique_ptr<platform::WaveFormat> format_;
  platform::StdioFile file_;
  std::uint64_t fileSize_ = 0;
  Chunk dataChunk_;  // size counts the bytes not yet read
  std::uint64_t dataPosition_ = 0;
  std::uint32_t dataSize_ = 0;
};
