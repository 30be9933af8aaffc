// A layout.ini, written alone into a scratch folder and checked as
// --check-skin checks it: every problem names its file and a line the file
// has, says what in text that holds no control character, and a skin with
// a problem that stops it never passes for one that loads.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "platform/profile/profile.h"
#include "skin_check/skin_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return 0;
  static const fuzz::ScratchFile file("layout.ini");
  if (!file.Write(data, size)) return 0;
  const std::string folder = file.Path().parent_path().string();

  const SkinReport report = CheckSkin(std::wstring(folder.begin(), folder.end()));
  // Lines end at LF, CR or CRLF, in UTF-8 or UTF-16: never more lines
  // than bytes, plus one.
  bool stops = false;
  for (const SkinProblem& problem : report.problems) {
    FUZZ_CHECK(!problem.file.empty() && !problem.what.empty());
    FUZZ_CHECK(problem.line <= size + 1);
    const std::string text = problem.Text();
    FUZZ_CHECK(std::none_of(text.begin(), text.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    }));
    stops = stops || problem.stopsLoading;
  }
  FUZZ_CHECK(report.Loads() == !stops);

  std::size_t last = 0;
  for (const platform::Profile::Line& line : platform::Profile::Parse({data, size}).Lines()) {
    FUZZ_CHECK(line.number > last);
    last = line.number;
  }
  return 0;
}
