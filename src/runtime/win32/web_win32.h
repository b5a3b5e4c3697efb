// The web on Win32: pages fetched over HTTP.
#pragma once

#include "runtime/web.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Web final : public Web {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Web(const UiThread& uiThread) : uiThread_(uiThread) {}

 private:
  [[maybe_unused]] const UiThread& uiThread_;
};

}  // namespace rt::win32
