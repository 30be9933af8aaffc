/*
 * Ties the window system and a table of message loops, keyed by thread id, to one module object.
 * Init and Term bracket the window system's life, and the destructor runs Term too. Only the table
 * is guarded by the lock.
 */
#include "framework/app_module.h"

#include "platform/window/window_system.h"

CAppModule::CAppModule() = default;
CAppModule::~CAppModule() {
  Term();
}

HRESULT CAppModule::Init() {
  if (windowSystem_) return S_OK;
  auto system = std::make_unique<platform::WindowSystem>();
  if (!system->Ok()) {
    initFailure_ = system->Failure();
    return E_FAIL;
  }
  initFailure_.clear();
  windowSystem_ = std::move(system);
  return S_OK;
}

void CAppModule::Term() {
  // Done before the lock is taken: the mutex is not recursive, so a table lookup made during this
  // teardown would otherwise deadlock.
  windowSystem_.reset();
  std::lock_guard<std::mutex> guard(lock_);
  loops_.clear();
}

bool CAppModule::AddMessageLoop(CMessageLoop* loop) {
  if (loop == nullptr) return false;
  std::lock_guard<std::mutex> guard(lock_);
  // emplace leaves an existing entry alone, so a thread's first loop stays.
  return loops_.emplace(std::this_thread::get_id(), loop).second;
}

bool CAppModule::RemoveMessageLoop() {
  std::lock_guard<std::mutex> guard(lock_);
  return loops_.erase(std::this_thread::get_id()) == 1;
}

CMessageLoop* CAppModule::GetMessageLoop() const {
  return GetMessageLoop(std::this_thread::get_id());
}

CMessageLoop* CAppModule::GetMessageLoop(std::thread::id thread) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = loops_.find(thread);
  return it == loops_.end() ? nullptr : it->second;
}

CAppModule& AppModule() {
  static CAppModule module;
  return module;
}
