// The fonts the layouts ask for, created once and kept while the windows live.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "runtime/layout.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {

// The face and height of a control that names no font: 宋体 (drawn by a CJK face under Wine's
// replacements), 12-pixel characters.
inline constexpr wchar_t kDefaultFace[] = L"宋体";
inline constexpr int kDefaultFontHeight = 12;

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Never null: when a font cannot be created the stock DEFAULT_GUI_FONT is given instead.
  HFONT Get(const FontLayout& layout);
  HFONT Default() { return Get(FontLayout{}); }

 private:
  struct Entry {
    std::wstring face;
    int height;
    bool bold;
    int charset;
    UniqueFont font;
  };
  std::vector<Entry> entries_;
};

}  // namespace rt::win32
