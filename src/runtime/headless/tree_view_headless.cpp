/*
 * Models a tree as a flat list in which an item's descendants follow it directly at greater
 * depths. Adding and listing children both scan forward from an item until the depth falls back.
 */
#include "runtime/headless/tree_view_headless.h"

namespace rt::headless {

HeadlessTreeViews::Tree& HeadlessTreeViews::TreeOf(ComponentRef tree) {
  auto [entry, made] = trees_.try_emplace({tree.window, tree.control});
  // The control's items are copied on first use; later calls return the kept list.
  if (made) {
    for (const Text& caption : windows_.At(tree).items) entry->second.push_back({caption, 0});
  }
  return entry->second;
}

int HeadlessTreeViews::TreeItemCount(ComponentRef tree) {
  auto lock = windows_.LockControls();
  return static_cast<int>(TreeOf(tree).size());
}

int HeadlessTreeViews::TreeAddItem(ComponentRef tree, int parent, const Text& caption) {
  auto lock = windows_.LockControls();
  Tree& items = TreeOf(tree);
  const int count = static_cast<int>(items.size());
  if (parent < 0 || parent >= count) return -1;
  // After the parent's last descendant.
  const int depth = items[static_cast<std::size_t>(parent)].depth + 1;
  // With depths 0, 1, 2, 0 and parent 0, the new depth is 1; the scan passes 1 and 2 and inserts
  // at 3. Items from there on move up one index.
  int at = parent + 1;
  while (at < count && items[static_cast<std::size_t>(at)].depth >= depth) ++at;
  items.insert(items.begin() + at, TreeItemState{caption, depth});
  return at;
}

std::vector<TreeItemState> HeadlessTreeViews::Items(ComponentRef tree) {
  auto lock = windows_.LockControls();
  return TreeOf(tree);
}

std::vector<Text> HeadlessTreeViews::Children(ComponentRef tree, int index) {
  auto lock = windows_.LockControls();
  const Tree& items = TreeOf(tree);
  std::vector<Text> children;
  if (index < 0 || index >= static_cast<int>(items.size())) return children;
  const int depth = items[static_cast<std::size_t>(index)].depth + 1;
  // Deeper items are grandchildren and are skipped; the first shallower one ends the subtree.
  for (std::size_t at = static_cast<std::size_t>(index) + 1; at < items.size() && items[at].depth >= depth; ++at) {
    if (items[at].depth == depth) children.push_back(items[at].caption);
  }
  return children;
}

}  // namespace rt::headless
