/*
 * Turns a fresh key press into a WM_COMMAND by trying the table's entries in order; the first
 * match wins.
 */
#include "platform/window/accelerator.h"

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"

namespace platform {

bool TranslateAccelerator(HWND hwnd, const AcceleratorTable* table, const MSG* msg) {
  if (table == nullptr || msg == nullptr) return false;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return false;
  if ((msg->lParam & kKeyRepeatBit) != 0) return false;
  const bool alt = (msg->lParam & kKeyAltDownBit) != 0;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  for (const AcceleratorEntry& entry : *table) {
    if (entry.key != msg->wParam) continue;
    // Modifiers must agree both ways: an entry with only FCONTROL does not match while Shift is
    // also held, so a table can give the two combinations different commands.
    if (((entry.flags & FALT) != 0) != alt) continue;
    if (((entry.flags & FCONTROL) != 0) != control) continue;
    if (((entry.flags & FSHIFT) != 0) != shift) continue;
    SendMessage(hwnd, WM_COMMAND, MakeWParam(entry.command, 1), 0);
    return true;
  }
  return false;
}

}  // namespace platform
