// A whole file mapped read-only; unmapped and closed by the destructor.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class MappedFile {
 public:
  // The file as OpenRegularFile finds and opens it. None if it cannot be
  // opened, is not a regular file, is empty or cannot be mapped, with
  // `*why` (when given) saying which; nothing stays open then.
  static std::optional<MappedFile> Open(std::wstring_view path, std::string* why = nullptr);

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
