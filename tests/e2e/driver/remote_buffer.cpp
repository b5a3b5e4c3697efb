/*
 * Allocates a block in another process, copies arguments into it and results back out, and frees
 * it on destruction. Each buffer shares ownership of the process handle, so the handle stays open
 * as long as the block does. Copies out of range or cut short throw, and a separate function reads
 * strings that the target itself owns.
 */
#include "remote_buffer.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "failure.h"

namespace kv {

RemoteBuffer::RemoteBuffer(SharedHandle process, size_t size)
    : process_(std::move(process)), size_(size) {
  address_ = VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE,
                            PAGE_READWRITE);
  if (!address_) throw Failure("cannot allocate memory in the target: error " +
                               std::to_string(GetLastError()));
}

RemoteBuffer::~RemoteBuffer() { VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE); }

void RemoteBuffer::Write(const void* data, size_t size, size_t offset) const {
  SIZE_T written = 0;
  if (offset + size > size_ ||
      !WriteProcessMemory(process_.get(), At(offset), data, size, &written) || written != size)
    throw Failure("cannot write the target's memory");
}

void RemoteBuffer::Read(void* data, size_t size, size_t offset) const {
  SIZE_T read = 0;
  if (offset + size > size_ ||
      !ReadProcessMemory(process_.get(), At(offset), data, size, &read) || read != size)
    throw Failure("cannot read the target's memory");
}

std::wstring ReadRemoteString(HANDLE process, const wchar_t* address, size_t maxChars) {
  // The callback value is a marker, not an address: the control asks its parent for such a text.
  if (!address || address == LPSTR_TEXTCALLBACKW) return {};
  // The extra element stays zero and ends the string even when maxChars characters arrive without
  // a NUL.
  std::vector<wchar_t> text(maxChars + 1, L'\0');
  SIZE_T read = 0;
  // The string may end near the end of a page; fall back to shorter reads.
  for (size_t n = maxChars; n > 0; n /= 2) {
    std::fill(text.begin(), text.end(), L'\0');
    if (ReadProcessMemory(process, address, text.data(), n * sizeof(wchar_t), &read)) break;
  }
  return std::wstring(text.data());
}

}  // namespace kv
