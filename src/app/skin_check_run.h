// `morvelan --check-skin DIR`: the skin checker's report on standard
// output, no window.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

// Prints every problem of the skin in `folder` (as given on the command
// line), one a line, then the summary, to `out`. The skin may take the
// memory `settingsFile` allows, as in the game (its own problems go to
// standard error). Answers the exit code: 0 when the skin loads, 1 when
// it does not.
int RunSkinCheck(const std::string& folder,
                 const std::optional<std::filesystem::path>& settingsFile, std::FILE* out);
