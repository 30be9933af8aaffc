/*
 * Reads and rewrites one of the player's files through the small-file helpers and turns their
 * outcomes into what a caller acts on. Read settles whether the file may still be written: it
 * clears an earlier refusal first and sets it again when the reading fails. Update leaves that
 * flag alone and only hands back an unreadable file as its result, so refusing it is up to the
 * caller.
 */
#include "player_file/player_file.h"

#include "platform/files/small_file.h"

std::optional<std::string> PlayerFile::Read(std::string_view consequence) {
  refused_ = false;
  if (!path_) return std::nullopt;
  platform::FileRead read = platform::ReadSmallFile(*path_, limit_);
  if (read.status == platform::FileRead::Read) return std::move(read.contents);
  if (read.status == platform::FileRead::Failed) {
    refused_ = true;
    Report(read.error + "; " + std::string(consequence));
  }
  return std::nullopt;
}

PlayerFile::Saved PlayerFile::Update(
    const std::function<std::optional<std::string>(std::string_view now)>& change,
    std::string* error) const {
  if (!path_) return Saved::kFailed;
  bool unreadable = false;
  const bool done = platform::UpdateSmallFile(
      *path_, limit_,
      [&](const platform::FileRead& now) -> std::optional<std::string> {
        if (now.status == platform::FileRead::Failed) {
          // Answering nothing also stands for a change that declined, so this flag is what tells
          // the two apart afterwards.
          unreadable = true;
          *error = now.error;
          return std::nullopt;
        }
        return change(now.contents);
      },
      error);
  if (!done) return Saved::kFailed;
  return unreadable ? Saved::kUnreadable : Saved::kDone;
}

void PlayerFile::Report(const std::string& message) const {
  *log_ << "morvelan: " << message << '\n';
  log_->flush();
}

void PlayerFile::ReportOnFile(const std::string& message) const {
  Report(path_ ? path_->string() + ": " + message : message);
}
