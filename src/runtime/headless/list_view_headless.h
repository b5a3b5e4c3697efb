// In-memory list views: their columns and rows live in the controls of HeadlessWindows.
#pragma once

#include "runtime/list_view.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessListViews final : public ListViews {
 public:
  explicit HeadlessListViews(HeadlessWindows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] HeadlessWindows& windows_;
};

}  // namespace rt::headless
