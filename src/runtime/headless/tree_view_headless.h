// In-memory tree views: their items live in the controls of HeadlessWindows.
#pragma once

#include "runtime/tree_view.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessTreeViews final : public TreeViews {
 public:
  explicit HeadlessTreeViews(HeadlessWindows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] HeadlessWindows& windows_;
};

}  // namespace rt::headless
