/*
 * Loads a bitmap in two stages over one open descriptor. Open reads the head of the file and has
 * its layout checked; ReadDib later fetches the rows and joins them to the part of the head it
 * keeps. The size is only a snapshot, so both stages compare what they asked for with what
 * arrived.
 */
#include "gfx/bitmap_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/files/file_reads.h"
#include "platform/files/regular_file.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// Indices of 8 bits reach no further into the table.
constexpr std::size_t kUsableColours = 256;

template <typename T>
std::optional<T> Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<BitmapFile> BitmapFile::Open(std::wstring_view path, std::string* why) {
  platform::FileDescriptor fd = platform::OpenRegularFile(path, why);
  if (!fd) return std::nullopt;
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0)
    return Say<BitmapFile>(why, platform::RefusalText(platform::FileRefusal::FromErrno(errno)));
  if (status.st_size <= 0) return Say<BitmapFile>(why, "empty");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, kBmpHeadBytes));
  std::vector<std::uint8_t> head(wanted);
  std::size_t got = 0;
  platform::FileRefusal refusal;
  if (!platform::ReadAt(fd.Get(), 0, head, &got, &refusal))
    return Say<BitmapFile>(why, platform::RefusalText(refusal));
  // Cut short since its size was taken: it is as long as what was read.
  head.resize(got);
  // A short read makes got the file's length; a full one leaves the size from fstat standing.
  const auto info = ParseBmpHead(head, got < wanted ? got : size, why);
  if (!info) return std::nullopt;
  return BitmapFile(std::move(fd), std::move(head), *info);
}

std::optional<BitmapFile::Dib> BitmapFile::ReadDib(std::string* why) const {
  Dib dib;
  dib.info = info_;
  dib.info.tableEntries = std::min(info_.tableEntries, kUsableColours);
  // With a 40-byte header and 256 colours, 40 + 4 * 256 = 1064 bytes stay ahead of the rows.
  const std::size_t kept = info_.headerSize + 4 * dib.info.tableEntries;
  const std::size_t pixelBytes = info_.stride * static_cast<std::size_t>(info_.rows);
  // Guards the memcpy below, which takes these bytes from head_ and not from the file.
  if (kFileHeaderSize + kept > head_.size())
    return Say<Dib>(why, "truncated bitmap (colour table cut short)");
  dib.size = kept + pixelBytes;
  dib.bytes.reset(new (std::nothrow) std::uint8_t[dib.size]);
  if (!dib.bytes) return Say<Dib>(why, "out of memory");
  std::memcpy(dib.bytes.get(), head_.data() + kFileHeaderSize, kept);
  // The rows now follow the kept table directly, so the file's own offset, still used for the read
  // below, no longer fits this buffer.
  dib.info.pixelOffset = kept;
  std::size_t got = 0;
  platform::FileRefusal refusal;
  if (!platform::ReadAt(fd_.Get(), kFileHeaderSize + info_.pixelOffset,
                        {dib.bytes.get() + kept, pixelBytes}, &got, &refusal)) {
    return Say<Dib>(why, platform::RefusalText(refusal));
  }
  // The buffer was allocated uninitialised, so accepting a short read would hand indeterminate
  // bytes on as pixels.
  if (got < pixelBytes) {
    return Say<Dib>(why, "truncated bitmap (" + std::to_string(got) + " of " +
                             std::to_string(pixelBytes) + " bytes of pixels)");
  }
  return dib;
}
