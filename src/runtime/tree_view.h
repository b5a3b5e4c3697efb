// Tree views: items and their children.
//
// Items are numbered from 0 in display order over all levels, whether expanded or not: a parent
// before its children, children in their order. Adding a child therefore moves every later item
// down by one.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class TreeViews {
 public:
  TreeViews() = default;
  TreeViews(const TreeViews&) = delete;
  TreeViews& operator=(const TreeViews&) = delete;
  virtual ~TreeViews() = default;

  // The number of items at all levels.
  virtual int TreeItemCount(ComponentRef tree) = 0;
  // Adds an item with the caption as the last child of the item at index `parent`. Gives the new
  // item's index; -1 (and nothing added) when `parent` names no item or the control refuses.
  virtual int TreeAddItem(ComponentRef tree, int parent, const Text& caption) = 0;
};

}  // namespace rt
