// Reads from an open file that trust no size the file claims: a file may
// shrink or grow while it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files/file_refusal.h"

namespace platform {

// The open file `fd` from where it stands to its end, counted as read.
// False when a read fails or it holds more than `limit` bytes (kTooLarge),
// with `*refusal` saying which; `*contents` is then empty.
bool ReadToEnd(int fd, std::size_t limit, std::string* contents, FileRefusal* refusal);

// Fills `bytes` from `offset` on, or as much of it as the file holds now:
// the count read, short only at the end of the file. False, with
// `*refusal`, when a read fails.
bool ReadAt(int fd, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t* read,
            FileRefusal* refusal);

}  // namespace platform
