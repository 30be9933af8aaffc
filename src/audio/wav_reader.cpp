#include "audio/wav_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

constexpr std::uint64_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint32_t kPcmFormatBytes = 16;

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

WavReader::WavReader() = default;

WavReader::~WavReader() {
  Close();
}

HRESULT WavReader::Open(const wchar_t* name) {
  if (!name) return E_INVALIDARG;
  format_.reset();
  Close();
  dataSize_ = 0;
  file_ = platform::OpenFileForReading(name);
  if (!file_) return E_FAIL;
  struct stat info {};
  if (::fstat(::fileno(file_.get()), &info) != 0) {
    Close();
    return E_FAIL;
  }
  fileSize_ = static_cast<std::uint64_t>(info.st_size);
  HRESULT hr = ReadFormat();
  if (Failed(hr)) {
    Close();
    return hr;
  }
  hr = SeekToData();
  if (Failed(hr)) {
    format_.reset();
    Close();
    return hr;
  }
  dataSize_ = dataChunk_.size;
  return hr;
}

// Straight from the file, never from a stale buffer: the file stays open
// for the sound's life and is read again when buffer memory was lost.
bool WavReader::ReadAt(std::uint64_t offset, void* destination, std::size_t bytes) {
  if (offset > fileSize_ || bytes > fileSize_ - offset) return false;
  auto* out = static_cast<std::uint8_t*>(destination);
  const int fd = ::fileno(file_.get());
  while (bytes > 0) {
    const ssize_t got = ::pread(fd, out, bytes, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    bytes -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WavReader::FindChunk(const char (&id)[5], Chunk* found) {
  std::uint64_t at = kRiffHeaderBytes;
  // Some old tools wrote a RIFF size that covers the "fmt " chunk alone,
  // with the "data" chunk whole behind it: the walk goes on to the end of
  // the file, and only a chunk cut short by that end is refused. Every
  // step moves at least one header forward, so the walk ends.
  while (at + kChunkHeaderBytes <= fileSize_) {
    std::uint8_t header[kChunkHeaderBytes];
    if (!ReadAt(at, header, sizeof header)) return false;
    const std::uint32_t size = Le32(header + 4);
    const std::uint64_t dataOffset = at + kChunkHeaderBytes;
    if (std::memcmp(header, id, 4) == 0) {
      if (size > fileSize_ - dataOffset) return false;
      *found = {dataOffset, size};
      return true;
    }
    at = dataOffset + size + (size & 1u);  // chunks are padded to even sizes
  }
  return false;
}

HRESULT WavReader::ReadFormat() {
  if (!file_) return CO_E_NOTINITIALIZED;
  format_.reset();
  std::uint8_t riff[kRiffHeaderBytes];
  if (!ReadAt(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return E_FAIL;

  Chunk fmt;
  if (!FindChunk("fmt ", &fmt) || fmt.size < kPcmFormatBytes) return E_FAIL;
  std::uint8_t pcm[kPcmFormatBytes];
  if (!ReadAt(fmt.dataOffset, pcm, sizeof pcm)) return E_FAIL;

  auto format = std::unique_ptr<platform::WaveFormat>(new (std::nothrow) platform::WaveFormat);
  if (!format) return E_OUTOFMEMORY;
  format->formatTag = Le16(pcm);
  format->channels = Le16(pcm + 2);
  format->samplesPerSec = Le32(pcm + 4);
  format->avgBytesPerSec = Le32(pcm + 8);
  format->blockAlign = Le16(pcm + 12);
  format->bitsPerSample = Le16(pcm + 14);
  if (format->formatTag != platform::WAVE_FORMAT_PCM) {
    // The extra bytes must lie inside the "fmt " chunk.
    std::uint8_t extraSize[2];
    if (fmt.size < kPcmFormatBytes + 2 || !ReadAt(fmt.dataOffset + kPcmFormatBytes, extraSize, 2))
      return E_FAIL;
    format->cbSize = Le16(extraSize);
    if (format->cbSize > fmt.size - kPcmFormatBytes - 2) return E_FAIL;
    try {
      format->extra.resize(format->cbSize);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    if (format->cbSize > 0 &&
        !ReadAt(fmt.dataOffset + kPcmFormatBytes + 2, format->extra.data(), format->cbSize))
      return E_FAIL;
  }
  format_ = std::move(format);
  return S_OK;
}

HRESULT WavReader::SeekToData() {
  if (!file_) return CO_E_NOTINITIALIZED;
  Chunk data;
  if (!FindChunk("data", &data)) return E_FAIL;
  dataChunk_ = data;
  dataPosition_ = data.dataOffset;
  return S_OK;
}

HRESULT WavReader::ReadData(void* destination, std::uint32_t bytes, std::uint32_t* read) {
  if (!file_) return CO_E_NOTINITIALIZED;
  if (!destination || !read) return E_INVALIDARG;
  *read = 0;
  const std::uint32_t n = std::min(bytes, dataChunk_.size);
  if (n == 0) return S_OK;
  dataChunk_.size -= n;
  // The file may have shrunk since it was opened: a short read is a
  // failure, not a shorter answer.
  if (!ReadAt(dataPosition_, destination, n)) return E_FAIL;
  dataPosition_ += n;
  *read = n;
  return S_OK;
}

HRESULT WavReader::Close() {
  file_.reset();
  return S_OK;
}
