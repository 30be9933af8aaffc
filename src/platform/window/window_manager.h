// Private to the window layer: the table of windows and the queue of the
// window thread, owned by the live WindowSystem.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/window.h"
#include "platform/window/window_types.h"

namespace platform {

struct WindowRecord {
  std::uint32_t id = 0;
  HWND parent = nullptr;  // set for WS_CHILD windows only
  std::vector<HWND> children;
  std::uint32_t style = 0;  // WS_VISIBLE reflects what is shown; WS_MINIMIZE is derived
  std::uint32_t exStyle = 0;
  std::string title;
  WindowProc proc = nullptr;
  void* context = nullptr;
  // Child: position inside the parent's client area. Top-level: unused
  // (SDL knows the position).
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t clientWidth = 0;
  std::int32_t clientHeight = 0;
  std::shared_ptr<SDL_Window> sdl;  // top-level only
  std::uint32_t sdlId = 0;
  bool minimized = false;
  bool invalid = false;  // owes a WM_PAINT
  bool destroying = false;
};

struct QueuedMessage {
  MSG msg;
  std::uint16_t modifiers = 0;  // SDL KMOD_ bits at the time of a key message
};

class WindowManager {
 public:
  WindowManager();
  ~WindowManager();

  static WindowManager* Current();  // null without a live WindowSystem
  bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }

  WindowRecord* Find(HWND hwnd);
  WindowRecord* FindBySdlId(std::uint32_t sdlId);
  static HWND HandleOf(std::uint32_t id);
  static std::uint32_t IdOf(HWND hwnd);
  HWND Root(HWND hwnd);
  bool IsInside(HWND hwnd, HWND ancestor);  // hwnd is ancestor or below it
  bool IsShown(HWND hwnd);

  HWND Insert(std::unique_ptr<WindowRecord> record);
  void Erase(HWND hwnd);
  // Calls the procedure with what it is now; the record may die meanwhile.
  LRESULT Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void InvalidateTree(HWND hwnd);

  // Windows in creation order (parents before their children).
  std::map<std::uint32_t, std::unique_ptr<WindowRecord>> windows;
  std::deque<QueuedMessage> queue;
  HWND focus = nullptr;
  HWND active = nullptr;
  std::uint16_t messageModifiers = 0;  // as of the last key message taken

 private:
  std::thread::id owner_;
};

// The SDL event type that carries posted messages; 0 while no WindowSystem
// lives.
std::uint32_t PostedEventType();

}  // namespace platform
