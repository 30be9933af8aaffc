// A whole file mapped read-only; unmapped and closed by the destructor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

class MappedFile {
 public:
  // None if the file cannot be opened, is not a regular file, is empty or
  // cannot be mapped; nothing stays open then.
  static std::optional<MappedFile> Open(const std::filesystem::path& path);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&&) = delete;
  MappedFile(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};
