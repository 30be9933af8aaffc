// `morvelan --check-skin DIR`: the skin checker's report on standard
// output, no window.
#pragma once

#include <cstdio>
#include <string>

// Prints every problem of the skin in `folder` (as given on the command
// line), one a line, then the summary, to `out`. Answers the exit code: 0
// when the skin loads, 1 when it does not.
int RunSkinCheck(const std::string& folder, std::FILE* out);
