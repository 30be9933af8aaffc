// The opaque handle of a window, passed between the layers as HRESULT is:
// the window layer makes and checks them, the sound and input layers only
// hand them back to it.
#pragma once

namespace platform {

// It carries a serial number and is never dereferenced; numbers are not
// reused, so a handle of a destroyed window stays stale for good
// (IsWindow answers false).
struct WindowHandleTag;
using HWND = WindowHandleTag*;

}  // namespace platform
