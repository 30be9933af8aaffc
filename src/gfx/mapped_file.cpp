/*
 * Maps a whole file for reading: Open checks the size, maps the bytes and hands them to a
 * MappedFile, whose destructor unmaps them.
 */
#include "gfx/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/paths/file_lookup.h"

std::optional<MappedFile> MappedFile::Open(std::wstring_view path, std::string* why) {
  const platform::FileDescriptor fd = platform::OpenRegularFile(path, why);
  if (!fd) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    if (why) *why = platform::FileErrorText(errno);
    return std::nullopt;
  }
  // mmap rejects a length of 0, so an empty file is caught here and gets its own message.
  if (info.st_size <= 0) {
    if (why) *why = "empty";
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (data == MAP_FAILED) {
    if (why) *why = platform::FileErrorText(errno);
    return std::nullopt;
  }
  // The mapping outlives the descriptor; closing it here is what keeps
  // every path free of open handles.
  return MappedFile(static_cast<const std::uint8_t*>(data), size);
}

// Emptying the source leaves a single owner, so the mapping is released once. Open depends on this
// when its result moves into the optional.
MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
  other.data_ = nullptr;
  other.size_ = 0;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}
