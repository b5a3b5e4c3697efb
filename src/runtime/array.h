// The program's one-dimensional arrays, indexed from 1. An index below 1 or above the element
// count is a run-time error (4 or 1); nothing is read or written then.
#pragma once

#include <utility>
#include <vector>

#include "runtime/runtime_error.h"

namespace rt {

template <class T>
class Array {
 public:
  Array() = default;
  explicit Array(std::size_t count) : items_(count) {}
  Array(std::initializer_list<T> items) : items_(items) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  T& operator[](int index) { return items_[Checked(index)]; }
  const T& operator[](int index) const { return items_[Checked(index)]; }

  void Append(T item) { items_.push_back(std::move(item)); }
  // Releases every element and the block itself.
  void Release() { std::vector<T>().swap(items_); }
  std::size_t Capacity() const { return items_.capacity(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::size_t Checked(int index) const {
    if (index < 1) RaiseRuntimeError(kErrorIndexBelowOne);
    if (index > Count()) RaiseRuntimeError(kErrorIndexAboveCount);
    return static_cast<std::size_t>(index - 1);
  }

  std::vector<T> items_;
};

}  // namespace rt
