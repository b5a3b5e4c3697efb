// Memory inside another process, for the control messages whose arguments are pointers and
// that Windows does not carry across processes (tab, list-view, tree-view, header, IP box).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "session.h"

namespace kv {

class RemoteBuffer {
 public:
  // Throws Failure when the memory cannot be had.
  RemoteBuffer(SharedHandle process, size_t size);
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer();

  void* Address() const { return address_; }
  // The address `offset` bytes in, as the target sees it.
  template <class T = void>
  T* At(size_t offset) const {
    return reinterpret_cast<T*>(static_cast<char*>(address_) + offset);
  }
  LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
  void Write(const void* data, size_t size, size_t offset = 0) const;
  void Read(void* data, size_t size, size_t offset = 0) const;

 private:
  SharedHandle process_;
  void* address_ = nullptr;
  size_t size_ = 0;
};

// A NUL-terminated UTF-16 string at `address` in the process, at most `maxChars` long.
std::wstring ReadRemoteString(HANDLE process, const wchar_t* address, size_t maxChars);

}  // namespace kv
