// Thin owners of Win32 handles: each closes its handle in its destructor, moves but never copies.
// A default-constructed or failed owner holds nothing, and closing nothing is a no-op.
#pragma once

#include <windows.h>

#include <utility>

namespace rt::win32 {

// Owns a handle closed with `Close`; `kNone` is the value that means "no handle".
template <class H, BOOL(WINAPI* Close)(H), H kNone = nullptr>
class UniqueResource {
 public:
  UniqueResource() = default;
  explicit UniqueResource(H handle) : handle_(handle) {}
  UniqueResource(UniqueResource&& other) noexcept : handle_(other.Release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  ~UniqueResource() { Reset(); }

  H Get() const { return handle_; }
  explicit operator bool() const { return handle_ != kNone; }
  H Release() { return std::exchange(handle_, kNone); }
  void Reset(H handle = kNone) {
    const H old = std::exchange(handle_, handle);
    if (old != kNone) Close(old);
  }

 private:
  H handle_ = kNone;
};

// A kernel object: process, thread, file. (INVALID_HANDLE_VALUE from CreateFile is turned into
// "no handle" by the caller.)
using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
// A file search of FindFirstFile (INVALID_HANDLE_VALUE is turned into "no handle" by the caller).
using UniqueFindHandle = UniqueResource<HANDLE, FindClose>;
using UniqueIcon = UniqueResource<HICON, DestroyIcon>;
// A menu that no window owns yet; once SetMenu or CreateWindowEx has taken it, Release it.
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;

inline BOOL WINAPI DeleteGdiObject(HGDIOBJ object) { return DeleteObject(object); }
// A GDI object this program created (never a stock object).
using UniqueGdiObject = UniqueResource<HGDIOBJ, DeleteGdiObject>;
// A font or brush this program created (never a stock object).
class UniqueFont : public UniqueResource<HGDIOBJ, DeleteGdiObject> {
 public:
  using UniqueResource::UniqueResource;
  HFONT Font() const { return static_cast<HFONT>(Get()); }
};
class UniqueBrush : public UniqueResource<HGDIOBJ, DeleteGdiObject> {
 public:
  using UniqueResource::UniqueResource;
  HBRUSH Brush() const { return static_cast<HBRUSH>(Get()); }
};

class UniqueBitmap : public UniqueResource<HGDIOBJ, DeleteGdiObject> {
 public:
  using UniqueResource::UniqueResource;
  HBITMAP Bitmap() const { return static_cast<HBITMAP>(Get()); }
};
// A device context made with CreateCompatibleDC.
using UniqueMemoryDc = UniqueResource<HDC, DeleteDC>;

// Selects an object into a device context for the scope and puts the old one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (old_ != nullptr && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &paint_); }
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace rt::win32
