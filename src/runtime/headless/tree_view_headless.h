// In-memory tree views. A tree starts with its layout's items at the top level; the items are
// kept in display order with their depth, under the lock of HeadlessWindows.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "runtime/tree_view.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

struct TreeItemState {
  Text caption;
  int depth = 0;  // 0 at the top level
};

class HeadlessTreeViews final : public TreeViews {
 public:
  explicit HeadlessTreeViews(HeadlessWindows& windows) : windows_(windows) {}

  int TreeItemCount(ComponentRef tree) override;
  int TreeAddItem(ComponentRef tree, int parent, const Text& caption) override;

  // --- Inspection --------------------------------------------------------------------------
  // Every item in display order.
  std::vector<TreeItemState> Items(ComponentRef tree);
  // The captions of the children of the item at `index`, in order.
  std::vector<Text> Children(ComponentRef tree, int index);

 private:
  using Tree = std::vector<TreeItemState>;
  Tree& TreeOf(ComponentRef tree);  // lock held

  HeadlessWindows& windows_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, Tree> trees_;
};

}  // namespace rt::headless
