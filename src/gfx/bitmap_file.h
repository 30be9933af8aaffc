// A skin bitmap read into memory, never mapped: a mapped file that another
// program cuts short while it is decoded kills the game with a bus error,
// where a read of it only comes up short. Only what the decoder uses is
// read: the headers, the first 256 colours of the table and the rows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/dib_decoder.h"
#include "platform/files/file_descriptor.h"

class BitmapFile {
 public:
  // The headers and rows of a bitmap, read: a packed DIB with its rows
  // right behind what is kept of its colour table, and their layout.
  struct Dib {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    DibInfo info;
    std::span<const std::uint8_t> Bytes() const { return {bytes.get(), size}; }
  };

  // The file as OpenRegularFile finds and opens it, with its headers read
  // and its layout checked against its size (ParseBmpHead). None, with
  // `*why` (when given), when it does not open, is empty, cannot be read
  // or is no bitmap the decoder takes; nothing stays open then.
  static std::optional<BitmapFile> Open(std::wstring_view path, std::string* why = nullptr);

  const DibInfo& Info() const { return info_; }

  // The rows read now. None, with `*why`, when the file no longer holds
  // them all (cut short since it was opened), a read fails or memory runs
  // out.
  std::optional<Dib> ReadDib(std::string* why = nullptr) const;

 private:
  BitmapFile(platform::FileDescriptor fd, std::vector<std::uint8_t> head, const DibInfo& info)
      : fd_(std::move(fd)), head_(std::move(head)), info_(info) {}

  platform::FileDescriptor fd_;
  std::vector<std::uint8_t> head_;  // the first kBmpHeadBytes of the file, or all of it
  DibInfo info_;
};
