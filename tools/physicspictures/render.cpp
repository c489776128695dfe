#include "tools/physicspictures/render.h"

#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/metafile.h"

namespace {

// The reference screen a metafile's header names, and where its header keeps it: the size in
// pixels at 72, in millimetres at 80, in micrometres at 100 (within the 108 bytes of a header
// that has them).
constexpr SIZE kReferencePixels{1024, 768};
constexpr size_t kEmfHeaderWithMicrometres = 108;

void PutPictureU32(std::vector<BYTE>& out, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) out[at + i] = BYTE(v >> (8 * i));
}

// Sets hdc's mapping so that the picture's tenths of a millimetre fill nPixelsX x nPixelsY.
void MapPicture(HDC hdc, const PhysicsPicture& pic, int nPixelsX, int nPixelsY) {
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExtEx(hdc, pic.width, pic.height, nullptr);
  SetViewportExtEx(hdc, nPixelsX, nPixelsY, nullptr);
}

// The natural size of the file: the size on the page before the program's scaling.
double NaturalMm(int nTenths, double scale) { return nTenths / 10.0 / scale; }

bool MakePhysicsMetafile(const PhysicsPicture& pic, std::vector<BYTE>& out) {
  const double wMm = NaturalMm(pic.width, pic.scale), hMm = NaturalMm(pic.height, pic.scale);
  const RECT frame{0, 0, (LONG)std::lround(wMm * 100), (LONG)std::lround(hMm * 100)};
  const char kDescription[] = "TAVERIX\0physics\0";
  HDC hdc = CreateEnhMetaFileA(nullptr, nullptr, &frame, kDescription);
  if (hdc == nullptr) return false;
  // The strokes are recorded at 96 dpi whatever the screen: the header then names a 96-dpi
  // screen of a fixed size, so that the file does not depend on the machine that made it.
  MapPicture(hdc, pic, (int)std::lround(wMm / 25.4 * 96), (int)std::lround(hMm / 25.4 * 96));
  {
    CSketch sketch(hdc);
    pic.pfnDraw(sketch);
  }
  HENHMETAFILE hemf = CloseEnhMetaFile(hdc);
  if (hemf == nullptr) return false;
  out.resize(GetEnhMetaFileBits(hemf, 0, nullptr));
  const bool bOk = !out.empty() && GetEnhMetaFileBits(hemf, (UINT)out.size(), out.data()) == out.size();
  DeleteEnhMetaFile(hemf);
  const DWORD nHeader =
      bOk && out.size() >= 8 ? DWORD(out[4]) | DWORD(out[5]) << 8 | DWORD(out[6]) << 16 | DWORD(out[7]) << 24 : 0;
  if (nHeader < kEmfHeaderWithMicrometres) return false;
  PutPictureU32(out, 72, kReferencePixels.cx);
  PutPictureU32(out, 76, kReferencePixels.cy);
  PutPictureU32(out, 80, (DWORD)std::lround(kReferencePixels.cx * 25.4 / 96));
  PutPictureU32(out, 84, (DWORD)std::lround(kReferencePixels.cy * 25.4 / 96));
  PutPictureU32(out, 100, (DWORD)std::lround(kReferencePixels.cx * 25400.0 / 96));
  PutPictureU32(out, 104, (DWORD)std::lround(kReferencePixels.cy * 25400.0 / 96));
  return true;
}

bool MakePhysicsJpeg(const PhysicsPicture& pic, std::vector<BYTE>& out) {
  const int w = (int)std::lround(NaturalMm(pic.width, pic.scale) / 25.4 * 96);
  const int h = (int)std::lround(NaturalMm(pic.height, pic.scale) / 25.4 * 96);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  HDC hdc = CreateCompatibleDC(nullptr);
  HBITMAP hbm = CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (hdc == nullptr || hbm == nullptr || pBits == nullptr) {
    if (hbm != nullptr) DeleteObject(hbm);
    if (hdc != nullptr) DeleteDC(hdc);
    return false;
  }
  HGDIOBJ hOld = SelectObject(hdc, hbm);
  std::memset(pBits, 0xFF, size_t(w) * h * 4);
  MapPicture(hdc, pic, w, h);
  {
    CSketch sketch(hdc);
    pic.pfnDraw(sketch);
  }
  GdiFlush();
  DecodedImage img;
  const bool bAllocated = img.Allocate(w, h);
  const BYTE* pSrc = static_cast<const BYTE*>(pBits);
  for (size_t i = 0; bAllocated && i < size_t(w) * h; ++i) {
    img.pixels[i * 4 + 0] = pSrc[i * 4 + 0];
    img.pixels[i * 4 + 1] = pSrc[i * 4 + 1];
    img.pixels[i * 4 + 2] = pSrc[i * 4 + 2];
    img.pixels[i * 4 + 3] = 255;
  }
  SelectObject(hdc, hOld);
  DeleteObject(hbm);
  DeleteDC(hdc);
  if (!bAllocated) return false;
  img.dpiX = img.dpiY = 96;
  ImageEncodeOptions options;
  options.jpegQuality = 90;
  return EncodeImage(img, "image/jpeg", out, options) == ImageStatus::Ok;
}

}  // namespace

bool RenderPhysicsPicture(const PhysicsPicture& pic, std::vector<BYTE>& out) {
  return IsPhysicsJpeg(pic) ? MakePhysicsJpeg(pic, out) : MakePhysicsMetafile(pic, out);
}

bool IsPhysicsJpeg(const PhysicsPicture& pic) {
  const size_t n = std::strlen(pic.pszFile);
  return n > 4 && std::strcmp(pic.pszFile + n - 4, ".jpg") == 0;
}
