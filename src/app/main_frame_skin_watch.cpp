// The skin's live reload in the main frame: watched from the end of the
// start-up, and on each save checked, then loaded anew or kept as it was
// with the problems over the screen.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_frame.h"
#include "platform/paths/wide_text.h"
#include "skin_check/skin_check.h"

void CMainFrame::StartSkinWatch() {
  if (skinWatch_ || !view.gameFolder) return;
  std::string why;
  skinWatch_ = SkinWatch::Start(hwnd, *view.gameFolder, &why);
  if (!skinWatch_) {
    std::cerr << "morvelan: the skin is not watched: " << why << "\n";
  } else if (!why.empty()) {
    std::cerr << "morvelan: not watched: " << why << "\n";
  }
}

void CMainFrame::OnSkinChanged() {
  if (!skinWatch_ || !view.gameFolder) return;
  // The save may name other files: they are watched from now on.
  skinWatch_->Rewatch();
  SkinCheckOptions check;
  check.memoryBytes = view.skinMemoryBytes;
  const SkinReport report = CheckSkin(*view.gameFolder, check);
  for (const SkinProblem& problem : report.problems) {
    std::cerr << "morvelan: " << problem.Text() << "\n";
  }
  std::cerr << "morvelan: the skin changed: " << report.Summary() << "\n";

  std::vector<std::string> shown;
  if (report.Loads()) {
    const HRESULT hr = view.ReloadSkin();
    if (Failed(hr)) {
      // Changed again between the check and the load.
      shown.push_back(view.loadFailure);
      std::cerr << "morvelan: " << view.loadFailure << "\n";
    } else if (hr == S_OK) {
      CreateSounds(view.soundFolder.value_or(std::wstring()));
      ApplySoundSettings();
    }
  } else {
    for (const SkinProblem& problem : report.problems) {
      if (problem.stopsLoading) shown.push_back(problem.Text());
    }
  }
  if (!shown.empty()) {
    shown.insert(shown.begin(), "The skin does not load; the last one that did stays:");
  }
  view.ShowSkinProblems(std::move(shown));
}
