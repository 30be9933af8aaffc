/*
 * Keeps the table of live windows, names them by number rather than address, and starts and stops
 * the SDL video beneath them. Every handle is looked up afresh, so one whose window is gone finds
 * no record and the call answers null, false or 0. The WindowSystem constructor checks SDL first
 * and publishes the manager and the posted event type only once all of it has worked; the
 * destructor withdraws both before it frees the table and quits SDL.
 */
#include "platform/window/window_manager.h"

#include <algorithm>
#include <atomic>

#include "platform/window/video_driver.h"
#include "platform/window/window_system.h"

namespace platform {
namespace {

WindowManager* current = nullptr;
// Atomic because posting is allowed from other threads, such as SDL's timer thread, while a system
// starts or stops.
std::atomic<std::uint32_t> postedEventType{0};
// Handle numbers are never reused, not even by a later WindowSystem.
std::atomic<std::uint32_t> nextId{1};

}  // namespace

std::uint32_t PostedEventType() {
  return postedEventType.load(std::memory_order_acquire);
}

WindowManager::WindowManager() : owner_(std::this_thread::get_id()) {}

WindowManager::~WindowManager() = default;

WindowManager* WindowManager::Current() {
  return current;
}

// The pointer only carries the number: id 7 becomes address 7, which must not be dereferenced.
HWND WindowManager::HandleOf(std::uint32_t id) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}

// A value wider than 32 bits becomes 0, which Find rejects; cut down instead, 0x100000007 would
// pass for window 7.
std::uint32_t WindowManager::IdOf(HWND hwnd) {
  const auto bits = reinterpret_cast<std::uintptr_t>(hwnd);
  return bits > UINT32_MAX ? 0 : static_cast<std::uint32_t>(bits);
}

WindowRecord* WindowManager::Find(HWND hwnd) {
  const std::uint32_t id = IdOf(hwnd);
  if (id == 0) return nullptr;
  auto it = windows.find(id);
  return it == windows.end() ? nullptr : it->second.get();
}

WindowRecord* WindowManager::FindBySdlId(std::uint32_t sdlId) {
  if (sdlId == 0) return nullptr;
  for (auto& [id, record] : windows) {
    if (record->sdlId == sdlId) return record.get();
  }
  return nullptr;
}

// A stale handle at any step of the climb, the first included, gives null.
HWND WindowManager::Root(HWND hwnd) {
  WindowRecord* record = Find(hwnd);
  while (record != nullptr && record->parent != nullptr) {
    hwnd = record->parent;
    record = Find(hwnd);
  }
  return record == nullptr ? nullptr : hwnd;
}

bool WindowManager::IsInside(HWND hwnd, HWND ancestor) {
  for (WindowRecord* record = Find(hwnd); record != nullptr; record = Find(record->parent)) {
    if (HandleOf(record->id) == ancestor) return true;
  }
  return false;
}

// A visible child of a hidden parent answers false; the last return is reached only when a handle
// in the chain is stale.
bool WindowManager::IsShown(HWND hwnd) {
  for (WindowRecord* record = Find(hwnd); record != nullptr; record = Find(record->parent)) {
    if ((record->style & WS_VISIBLE) == 0) return false;
    if (record->parent == nullptr) return true;
  }
  return false;
}

HWND WindowManager::Insert(std::unique_ptr<WindowRecord> record) {
  record->id = nextId.fetch_add(1);
  const HWND hwnd = HandleOf(record->id);
  if (WindowRecord* parent = Find(record->parent)) parent->children.push_back(hwnd);
  windows.emplace(record->id, std::move(record));
  return hwnd;
}

// Removes this one record only. Its children would keep a stale parent handle, so they have to be
// erased before it.
void WindowManager::Erase(HWND hwnd) {
  WindowRecord* record = Find(hwnd);
  if (record == nullptr) return;
  if (WindowRecord* parent = Find(record->parent)) {
    std::erase(parent->children, hwnd);
  }
  if (focus == hwnd) focus = nullptr;
  if (active == hwnd) active = nullptr;
  // Held past the record's end so that the count can be read: 1 means only this local is left,
  // more means an outside share.
  std::shared_ptr<SDL_Window> sdl = std::move(record->sdl);
  windows.erase(record->id);
  // Someone still presenting into it keeps it; it just leaves the screen.
  if (sdl && sdl.use_count() > 1) SDL_HideWindow(sdl.get());
}

LRESULT WindowManager::Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = Find(hwnd);
  if (record == nullptr || record->proc == nullptr) return 0;
  // Copied out because the procedure may destroy its own window or replace itself; the record is
  // not touched after the call.
  const WindowProc proc = record->proc;
  void* const context = record->context;
  return proc(context, hwnd, message, wParam, lParam);
}

void WindowManager::InvalidateTree(HWND hwnd) {
  WindowRecord* record = Find(hwnd);
  if (record == nullptr) return;
  record->invalid = true;
  const std::vector<HWND> children = record->children;
  for (HWND child : children) InvalidateTree(child);
}

WindowSystem::WindowSystem() {
  if (current != nullptr) {
    failure_ = "another window system is running";
    return;
  }
  // We decide what closing the last window means (WM_CLOSE, then the game).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const char* display = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // Only a driver named in SDL_VIDEODRIVER fails here; SDL's own words follow.
    failure_ = UnreachableDisplayReason(display ? display : "", wayland ? wayland : "") + " (" +
               SDL_GetError() + ")";
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  failure_ = RefusedDriverReason(driver ? driver : "", hint ? hint : "", display ? display : "",
                                 wayland ? wayland : "");
  if (!failure_.empty()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  // Static because SDL never takes an event number back: later systems in the same process reuse
  // the first one.
  static const std::uint32_t registered = SDL_RegisterEvents(1);
  if (registered == static_cast<std::uint32_t>(-1)) {
    failure_ = std::string("no window events (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  // Posts left over from an earlier system must not reach this one.
  SDL_FlushEvent(registered);
  manager_ = std::make_unique<WindowManager>();
  current = manager_.get();
  goneWindowErrors_ = std::make_unique<GoneWindowErrors>();
  postedEventType.store(registered, std::memory_order_release);
}

WindowSystem::~WindowSystem() {
  // Without a manager the constructor has already undone its own steps, and `current` may belong
  // to another, live system.
  if (!manager_) return;
  // Zeroed before the flush, so that later posts find no type to use.
  const std::uint32_t type = postedEventType.exchange(0, std::memory_order_acq_rel);
  SDL_FlushEvent(type);
  current = nullptr;
  manager_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  goneWindowErrors_.reset();
}

}  // namespace platform
