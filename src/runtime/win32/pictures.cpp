/*
 * Turns encoded image files and the canvas's picture bytes into 32-bit DIB sections, and draws
 * such bitmaps stretched. Both sources end in CreateDib, which allocates the pixel memory that
 * they then fill: image files through a chain of Windows Imaging Component objects, canvas
 * pictures through DecodePicture and a colour conversion. A failure on the way gives an empty
 * Bitmap, which DrawStretched ignores.
 */
#include "runtime/win32/pictures.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>

#include "runtime/win32/com.h"

namespace rt::win32 {
namespace {

// COM for the calling thread for the scope, in whatever apartment the thread is already in (the
// user-interface thread's, when the window code has entered one).
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() {
    // A successful CoInitializeEx, S_FALSE included, must be balanced by one CoUninitialize.
    // RPC_E_CHANGED_MODE means COM is already running here in the other apartment model: usable,
    // but not ours to close.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

Bitmap DecodeImage(const BYTE* data, DWORD size) {
  // Declared before the COM pointers, so they are released before COM is closed.
  ComScope com;
  if (!com.Usable()) return {};
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())))) {
    return {};
  }
  ComPtr<IWICStream> stream;
  // The stream reads the caller's bytes in place, so they must stay valid until the pixels are
  // copied, which happens before this function returns.
  if (FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), size))) {
    return {};
  }
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.Out()))) {
    return {};
  }
  ComPtr<IWICBitmapFrameDecode> frame;
  // Only the first frame is taken, so an animated image gives a still picture.
  if (FAILED(decoder->GetFrame(0, frame.Out()))) return {};
  ComPtr<IWICFormatConverter> converter;
  // This format has the DIB's byte order of blue, green, red and one unused byte; transparency is
  // lost.
  if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return {};
  }
  UINT width = 0;
  UINT height = 0;
  // The limits also keep the byte count in range: 16384 * 4 * 16384 is 1,073,741,824, which fits a
  // UINT.
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > 16384 || height > 16384) {
    return {};
  }
  void* bits = nullptr;
  Bitmap bitmap = CreateDib(static_cast<int>(width), static_cast<int>(height), &bits);
  if (!bitmap) return {};
  const UINT stride = width * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
    return {};
  }
  return bitmap;
}

}  // namespace

Bitmap CreateDib(int width, int height, void** bits) {
  if (width <= 0 || height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height would store the bottom row first and turn the pictures upside down.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  Bitmap bitmap;
  bitmap.handle.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
  // The pixel memory behind bits belongs to the DIB section and is gone once the handle is
  // released.
  if (!bitmap.handle || *bits == nullptr) return {};
  bitmap.width = width;
  bitmap.height = height;
  return bitmap;
}

Bitmap BitmapFromImageFile(PictureBytes file) {
  if (file.empty() || file.size() > 0x7FFFFFFF) return {};
  return DecodeImage(file.data(), static_cast<DWORD>(file.size()));
}

Bitmap BitmapFromPicture(const ByteArray& picture) {
  const std::optional<Pixels> pixels = DecodePicture(picture);
  if (!pixels) return {};
  void* bits = nullptr;
  Bitmap bitmap = CreateDib(pixels->width, pixels->height, &bits);
  if (!bitmap) return {};
  auto* out = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < pixels->rows.size(); ++i) {
    const Colour c = pixels->rows[i];  // 0x00BBGGRR to the DIB's 0x00RRGGBB
    // Swaps red and blue and keeps green: 0x00332211 becomes 0x00112233.
    out[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  return bitmap;
}

void DrawStretched(HDC dc, const Bitmap& bitmap, const RECT& area) {
  if (!bitmap) return;
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  // Declared after source, so it is destroyed first, while the memory device context still exists.
  SelectedObject selected(source.Get(), bitmap.handle.Get());
  SetStretchBltMode(dc, HALFTONE);
  // Windows asks for the brush origin to be set after choosing HALFTONE, or the brush pattern can
  // be misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source.Get(),
             0, 0, bitmap.width, bitmap.height, SRCCOPY);
}

}  // namespace rt::win32
