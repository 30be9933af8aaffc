// Something that sees every message before it is dispatched.
#pragma once

#include "platform/window/window_types.h"

class CMessageFilter {
 public:
  // True when the filter consumed the message (it is then not dispatched).
  virtual bool PreTranslateMessage(platform::MSG* msg) = 0;

 protected:
  ~CMessageFilter() = default;
};
