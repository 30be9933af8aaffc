/*
 * Joins a failure's lines into one text, prints it to standard error and flushes that before the
 * message box opens, so the reason is out while the box waits.
 */
#include "app/startup_failure.h"

#include <cstdio>

#include "platform/window/message_box.h"

std::string StartupFailure::Text() const {
  std::string text = what;
  if (!detail.empty()) text += "\n" + detail;
  for (const std::string& place : placesLooked) text += "\nLooked in: " + place;
  return text;
}

int ReportStartupFailure(const StartupFailure& failure) {
  const std::string text = failure.Text();
  std::fprintf(stderr, "morvelan: %s\n", text.c_str());
  std::fflush(stderr);
  if (!failure.shown) platform::MessageBox(nullptr, text, "Error", platform::MB_ICONERROR);
  return 1;
}
