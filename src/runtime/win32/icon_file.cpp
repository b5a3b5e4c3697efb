#include "runtime/win32/icon_file.h"

#include <cstring>

namespace rt::win32 {
namespace {

// The layouts of an icon file and of a group icon resource (both packed, little-endian).
#pragma pack(push, 2)
struct IconDirectory {
  WORD reserved;
  WORD type;  // 1: icon
  WORD count;
};
struct FileEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  DWORD offset;  // from the start of the file
};
struct ResourceEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;  // of the RT_ICON resource holding the image
};
#pragma pack(pop)

// The bytes of a resource; empty when it is missing.
ByteArray ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
  if (data == nullptr || size == 0) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return ByteArray(bytes, bytes + size);
}

template <class T>
void Append(ByteArray& out, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

}  // namespace

ByteArray IconFileFromResource(HMODULE module, int id) {
  const ByteArray group = ResourceBytes(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14));
  if (group.size() < sizeof(IconDirectory)) return {};
  IconDirectory directory;
  std::memcpy(&directory, group.data(), sizeof directory);
  if (group.size() < sizeof directory + directory.count * sizeof(ResourceEntry)) return {};
  std::vector<ResourceEntry> entries(directory.count);
  std::memcpy(entries.data(), group.data() + sizeof directory, entries.size() * sizeof(ResourceEntry));
  std::vector<ByteArray> images;
  for (const ResourceEntry& entry : entries) {
    images.push_back(ResourceBytes(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3)));
    if (images.back().empty()) return {};
  }
  ByteArray file;
  Append(file, directory);
  DWORD offset = static_cast<DWORD>(sizeof directory + entries.size() * sizeof(FileEntry));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ResourceEntry& e = entries[i];
    const FileEntry f{e.width, e.height, e.colours, 0, e.planes, e.bitCount,
                      static_cast<DWORD>(images[i].size()), offset};
    Append(file, f);
    offset += f.bytes;
  }
  for (const ByteArray& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

HICON IconFromFile(const ByteArray& file, int size) {
  IconDirectory directory;
  if (file.size() < sizeof directory) return nullptr;
  std::memcpy(&directory, file.data(), sizeof directory);
  if (directory.type != 1 || file.size() < sizeof directory + directory.count * sizeof(FileEntry)) {
    return nullptr;
  }
  // The smallest image at least `size` wide, else the largest.
  const FileEntry* best = nullptr;
  auto width = [](const FileEntry& e) { return e.width == 0 ? 256 : e.width; };
  for (WORD i = 0; i < directory.count; ++i) {
    const auto* entry =
        reinterpret_cast<const FileEntry*>(file.data() + sizeof directory + i * sizeof(FileEntry));
    if (entry->offset > file.size() || entry->bytes > file.size() - entry->offset) continue;
    if (best == nullptr) {
      best = entry;
    } else if (width(*entry) >= size ? (width(*best) < size || width(*entry) < width(*best))
                                     : width(*entry) > width(*best) && width(*best) < size) {
      best = entry;
    }
  }
  if (best == nullptr) return nullptr;
  return CreateIconFromResourceEx(const_cast<PBYTE>(file.data() + best->offset), best->bytes, TRUE,
                                  0x00030000, size, size, LR_DEFAULTCOLOR);
}

}  // namespace rt::win32
