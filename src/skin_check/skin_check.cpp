/*
 * Runs the separate checks over one skin folder and gathers what they find in a single list.
 * layout.ini is loaded once and handed to the line, image and box checks, which all append to that
 * list; it is then sorted by line, and only after that do the sound problems follow. Whether the
 * skin loads is not stored but worked out from the flags of the problems.
 */
#include "skin_check/skin_check.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "platform/paths/file_lookup.h"
#include "platform/paths/path_text.h"
#include "platform/paths/wide_text.h"
#include "platform/profile/profile.h"
#include "skin_check/skin_parts.h"
#include "view/layout_keys.h"

std::string ShownText(std::wstring_view text) {
  return EscapeControls(platform::ToDisplayUtf8(text));
}

bool SkinReport::Loads() const {
  return std::none_of(problems.begin(), problems.end(),
                      [](const SkinProblem& p) { return p.stopsLoading; });
}

// With three problems, one of them stopping, the text is "3 problems, 1 of them keeping the skin
// from loading".
std::string SkinReport::Summary() const {
  if (problems.empty()) return "no problems: the skin loads";
  const auto stopping = std::count_if(problems.begin(), problems.end(),
                                      [](const SkinProblem& p) { return p.stopsLoading; });
  std::string text =
      std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems");
  if (stopping == 0) return text + "; the skin loads";
  return text + ", " + std::to_string(stopping) + " of them" + " keeping the skin from loading";
}

SkinReport CheckSkin(const std::wstring& folder, const SkinCheckOptions& options) {
  SkinReport report;
  SkinProblems& out = report.problems;
  std::string why;
  const std::optional<std::wstring> path = platform::JoinPath(folder, L"layout.ini");
  if (!path) {
    out.push_back({kLayoutFile, 0, "the folder's path is too long", true});
  } else {
    const platform::Profile layout = platform::Profile::Load(*path, &why);
    // A reason left by Load marks the failure. The checks are then skipped, as they would only
    // report the contents of a file that was not read.
    if (!why.empty()) {
      out.push_back({kLayoutFile, 0, why, true});
    } else {
      CheckLayoutLines(layout, out);
      CheckSkinImages(layout, folder, options.memoryBytes, out);
      CheckSkinBoxes(layout, out);
    }
  }
  // By line within layout.ini; the order found within a line.
  std::stable_sort(out.begin(), out.end(), [](const SkinProblem& a, const SkinProblem& b) {
    const bool aLayout = a.file == kLayoutFile, bLayout = b.file == kLayoutFile;
    if (aLayout != bLayout) return aLayout;
    return aLayout && a.line < b.line;
  });

  // The game plays the sounds of a skin that has them, else its own.
  if (options.soundFolder) {
    // A folder given by the caller is checked even if it has no Sounds/ in it, and each missing
    // file is then named. The skin's own folder is checked only when Sounds/ is found there.
    CheckSkinSounds(*options.soundFolder, out);
  } else if (const auto sounds = platform::JoinPath(folder, kSkinSoundsFolder);
             sounds && platform::FindFile(*sounds)) {
    CheckSkinSounds(folder, out);
  }
  return report;
}
