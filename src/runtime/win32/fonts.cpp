/*
 * Turns font layouts into GDI fonts. Defaults are filled in before the lookup, so layouts that
 * differ only in how they ask for the default share one entry. The cache owns the fonts it
 * creates, so callers must not delete them.
 */
#include "runtime/win32/fonts.h"

#include "runtime/win32/gbk.h"

namespace rt::win32 {

HFONT FontCache::Get(const FontLayout& layout) {
  // A layout without a height is the default font; one without a face has the default face.
  const bool isDefault = layout.height <= 0;
  std::wstring face = isDefault ? std::wstring() : ToWide(layout.face);
  if (face.empty()) face = kDefaultFace;
  const int height = isDefault ? kDefaultFontHeight : layout.height;
  const bool bold = !isDefault && layout.bold;
  const int charset = isDefault ? DEFAULT_CHARSET : layout.charset;

  for (const Entry& entry : entries_) {
    if (entry.face == face && entry.height == height && entry.bold == bold &&
        entry.charset == charset) {
      return entry.font.Font();
    }
  }
  LOGFONTW font{};
  font.lfHeight = -height;  // character height, not cell height
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = static_cast<BYTE>(charset);
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Copies at most 31 characters and a terminating zero; the cache key keeps the full face.
  lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
  UniqueFont created(CreateFontIndirectW(&font));
  // Not cached, since an entry would delete the stock font; a later request tries again.
  if (!created) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const HFONT result = created.Font();
  entries_.push_back(Entry{std::move(face), height, bold, charset, std::move(created)});
  return result;
}

}  // namespace rt::win32
