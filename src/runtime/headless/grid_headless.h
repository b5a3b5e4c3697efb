// In-memory grids and progress bars, in the controls of HeadlessWindows.
#pragma once

#include "runtime/grid.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessGrids final : public Grids {
 public:
  explicit HeadlessGrids(HeadlessWindows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] HeadlessWindows& windows_;
};

}  // namespace rt::headless
