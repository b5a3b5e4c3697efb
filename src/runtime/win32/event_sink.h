// Where a window sends the events it translates from window messages: the user interface runs
// the program's handlers (one at a time, on the user-interface thread) and reports their faults.
#pragma once

#include "runtime/layout.h"

namespace rt::win32 {

class EventSink {
 public:
  virtual void RunHandler(Handler handler) = 0;
  virtual void RunHandler(ArgHandler handler, int argument) = 0;
  virtual void RunHandler(KeyHandler handler, int key, int shift) = 0;
  virtual void RunHandler(MouseHandler handler, int x, int y, int keys) = 0;
  // The user's session is ending (WM_ENDSESSION with TRUE): the program may be ended at any time.
  virtual void SessionEnded() = 0;

 protected:
  ~EventSink() = default;
};

}  // namespace rt::win32
