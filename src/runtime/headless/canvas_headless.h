// In-memory canvases and image buttons, in the controls of HeadlessWindows.
#pragma once

#include "runtime/canvas.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessCanvas final : public Canvas {
 public:
  explicit HeadlessCanvas(HeadlessWindows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] HeadlessWindows& windows_;
};

}  // namespace rt::headless
