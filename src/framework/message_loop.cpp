/*
 * Drives a thread's messages: Run offers each one to the filters, dispatches what they leave, and
 * calls the idle handlers when the queue is empty. Both lists hold plain pointers in order of
 * registration.
 */
#include "framework/message_loop.h"

#include <algorithm>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"

namespace {

// Erases one occurrence, the oldest, so an item registered twice must be removed twice.
template <class T>
bool RemoveFirst(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

bool CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
  if (filter == nullptr) return false;
  messageFilters.push_back(filter);
  return true;
}

bool CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
  return RemoveFirst(messageFilters, filter);
}

bool CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
  if (handler == nullptr) return false;
  idleHandlers.push_back(handler);
  return true;
}

bool CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) {
  return RemoveFirst(idleHandlers, handler);
}

bool CMessageLoop::PreTranslateMessage(platform::MSG* message) {
  // By index: a filter may remove itself (or others) while being asked.
  for (std::size_t i = messageFilters.size(); i > 0; --i) {
    // The list may have shrunk during the last call. With three filters, if the third removes
    // itself and another, one is left: i = 2 is skipped and i = 1 is asked.
    if (i > messageFilters.size()) continue;
    if (messageFilters[i - 1]->PreTranslateMessage(message)) return true;
  }
  return false;
}

bool CMessageLoop::OnIdle(int) {
  for (std::size_t i = 0; i < idleHandlers.size(); ++i) idleHandlers[i]->OnIdle();
  return false;
}

bool CMessageLoop::IsIdleMessage(const platform::MSG* message) {
  switch (message->message) {
    case platform::WM_MOUSEMOVE:
    case platform::WM_NCMOUSEMOVE:
    case platform::WM_PAINT:
    case platform::WM_SYSTIMER:
      return false;
    default:
      return true;
  }
}

int CMessageLoop::Run() {
  bool doIdle = true;
  int idleCount = 0;
  for (;;) {
    // The peek leaves the message queued for GetMessage below. An override of OnIdle that answers
    // true is called again, with counts 0, 1, 2, until a message arrives.
    while (doIdle && !platform::PeekMessage(&msg, nullptr, 0, 0, platform::PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) doIdle = false;
    }
    // False means WM_QUIT, which stays in msg so that its wParam can be returned.
    if (!platform::GetMessage(&msg)) break;
    if (!PreTranslateMessage(&msg)) {
      platform::TranslateMessage(&msg);
      platform::DispatchMessage(&msg);
    }
    if (IsIdleMessage(&msg)) {
      doIdle = true;
      idleCount = 0;
    }
  }
  return static_cast<int>(msg.wParam);
}
