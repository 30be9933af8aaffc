// Why a file was not opened or read: the one answer every opener and
// reader of this module gives, and the few words the skin's messages use
// for it.
#pragma once

#include <string>

namespace platform {

struct FileRefusal {
  enum Reason {
    kMissing,     // no such file, or no such folder on the way
    kNotRegular,  // a folder, a FIFO, a device under the name
    kTooLarge,    // more bytes than the reader takes
    kFailed,      // the open, fstat or read failed otherwise
  };
  Reason reason = kMissing;
  int error = 0;  // the errno behind it; 0 for kNotRegular and kTooLarge

  // The reason an open, fstat or read failing with `error` gives.
  static FileRefusal FromErrno(int error);
};

// "missing", "not a regular file", "too large", "cannot be read (permission
// denied)", "a loop of symbolic links", "cannot be read (<the system's
// words>)".
std::string RefusalText(const FileRefusal& refusal);

}  // namespace platform
