// CKitPngImage: PNG bytes to a DIB section through the platform's picture decoder.
#include "uilib/controls/kitpngimage.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/resource.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagecodec.h"

namespace {
// The colour depth the DIB keeps for a decoded picture.
int TargetBits(const DecodedImage& image) {
  switch (image.pixelFormat) {
    case ImagePixelFormat::Indexed1: return 1;
    case ImagePixelFormat::Indexed4: return 4;
    case ImagePixelFormat::Indexed8: return 8;
    default: return 24;
  }
}

// Packs the first three bytes and leaves out the fourth, the alpha: bytes 0x10, 0x20, 0x30 give
// 0x302010.
uint32_t ColourKey(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

// The distinct colours of an opaque picture, at most nMax of them, with their indexes; false
// when there are more.
bool CollectPalette(const DecodedImage& image, int nMax, std::vector<RGBQUAD>& palette,
                    std::unordered_map<uint32_t, int>& index) {
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* p = image.Row(y);
    for (int x = 0; x < image.width; ++x, p += 4) {
      const uint32_t key = ColourKey(p);
      // Known colours are skipped before the limit is tested, so a picture with exactly nMax
      // colours passes and fails only on one more.
      if (index.count(key)) continue;
      if ((int)palette.size() == nMax) return false;
      index.emplace(key, (int)palette.size());
      palette.push_back(RGBQUAD{p[0], p[1], p[2], 0});
    }
  }
  return true;
}

HBITMAP MakeDib(const DecodedImage& image) {
  const bool bAlpha = image.HasTransparency() || image.pixelFormat == ImagePixelFormat::Argb32 ||
                      image.pixelFormat == ImagePixelFormat::Argb64;
  int nBits = bAlpha ? 32 : TargetBits(image);
  std::vector<RGBQUAD> palette;
  std::unordered_map<uint32_t, int> index;
  // The palette may hold 2, 16 or 256 entries for 1, 4 or 8 bits. A picture with more colours than
  // its depth allows is stored at 24 bits without a palette.
  if (nBits < 24 && !CollectPalette(image, 1 << nBits, palette, index)) nBits = 24;
  auto paletteIndex = [&index](const uint8_t* p) {
    auto it = index.find(ColourKey(p));
    return it == index.end() ? 0 : it->second;
  };

  // Room for the header and the largest palette, 40 + 4 * 256 = 1064 bytes, so the palette copy
  // fits at any indexed depth.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * 256, 0);
  auto* pbmi = reinterpret_cast<BITMAPINFO*>(info.data());
  pbmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  pbmi->bmiHeader.biWidth = image.width;
  pbmi->bmiHeader.biHeight = -image.height;  // top-down
  pbmi->bmiHeader.biPlanes = 1;
  pbmi->bmiHeader.biBitCount = (WORD)nBits;
  pbmi->bmiHeader.biCompression = BI_RGB;
  if (nBits < 24) {
    pbmi->bmiHeader.biClrUsed = (DWORD)palette.size();
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), palette.data(), palette.size() * sizeof(RGBQUAD));
  }
  void* pBits = nullptr;
  HBITMAP hbmp = ::CreateDIBSection(nullptr, pbmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (!hbmp || !pBits) {
    if (hbmp) ::DeleteObject(hbmp);
    return nullptr;
  }
  // Rows of a DIB end on a 4 byte boundary: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
  // gives 4 whole words, so 16 bytes.
  const size_t stride = ((size_t)image.width * (size_t)nBits + 31) / 32 * 4;
  auto* pDst = static_cast<BYTE*>(pBits);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = image.Row(y);
    BYTE* row = pDst + stride * (size_t)y;
    // The 4 and 1 bit cases OR their pixels into the row, so it has to start at zero; this also
    // clears the padding.
    std::memset(row, 0, stride);
    for (int x = 0; x < image.width; ++x, src += 4) {
      switch (nBits) {
        case 32: std::memcpy(row + (size_t)x * 4, src, 4); break;
        case 24: std::memcpy(row + (size_t)x * 3, src, 3); break;
        case 8: row[x] = (BYTE)paletteIndex(src); break;
        // The even pixel takes the high half of the byte: indexes 3 and 5 make 0x35.
        case 4: row[x / 2] |= (BYTE)(paletteIndex(src) << (x % 2 ? 0 : 4)); break;
        // The leftmost pixel is the top bit: x = 9 goes to byte 1, shifted left by 6.
        default: row[x / 8] |= (BYTE)(paletteIndex(src) << (7 - x % 8)); break;
      }
    }
  }
  return hbmp;
}
}  // namespace

BOOL CKitPngImage::LoadPng(LPCSTR lpszResourceName, HINSTANCE hinstRes) {
  if (!hinstRes) hinstRes = ::AfxGetResourceHandle();
  HRSRC hRsrc = ::FindResourceA(hinstRes, lpszResourceName, "PNG");
  if (!hRsrc) return FALSE;
  HGLOBAL hGlobal = ::LoadResource(hinstRes, hRsrc);
  if (!hGlobal) return FALSE;
  const BYTE* pData = static_cast<const BYTE*>(::LockResource(hGlobal));
  if (!pData) return FALSE;
  return LoadPngFromBuffer(pData, (UINT)::SizeofResource(hinstRes, hRsrc));
}

BOOL CKitPngImage::LoadPngFromBuffer(const BYTE* lpBuffer, UINT uiSize) {
  if (!lpBuffer || uiSize == 0) return FALSE;
  if (DetectImageFormat(lpBuffer, uiSize) != ImageFormat::Png) return FALSE;
  DecodedImage image;
  if (DecodeImage(lpBuffer, uiSize, image) != ImageStatus::Ok || image.IsEmpty()) return FALSE;
  // MakeDib reads four bytes for each pixel, so a buffer shorter than the dimensions claim is
  // refused. The size_t factors keep the product from being computed in int.
  if (image.pixels.size() < (size_t)image.width * (size_t)image.height * 4) return FALSE;
  HBITMAP hbmp = MakeDib(image);
  if (!hbmp) return FALSE;
  // The old bitmap goes only once the new one exists, so a picture that fails to decode leaves the
  // object as it was. Attach then finds the object empty.
  DeleteObject();
  // Until Attach succeeds the handle belongs to this function, which has to delete it on failure.
  if (!Attach(hbmp)) {
    ::DeleteObject(hbmp);
    return FALSE;
  }
  return TRUE;
}
