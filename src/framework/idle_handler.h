// Work done when the message queue has run dry.
#pragma once

class CIdleHandler {
 public:
  virtual bool OnIdle() = 0;

 protected:
  ~CIdleHandler() = default;
};
