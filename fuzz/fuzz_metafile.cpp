// Feeds arbitrary bytes to the metafile readers and players: as an enhanced metafile and as
// a Windows metafile (the first byte picks which signature is put in front, so that short
// inputs get past the header checks), played into a small memory DC and rendered to a
// picture.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"

namespace {

struct Target {
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
  Target() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -48, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Target t;
  if (size < 1) return 0;
  std::vector<BYTE> v;
  if (data[0] & 1) {
    // An EMF header with this input's frame and device fields, then the rest as records.
    static const BYTE head[] = {1, 0, 0, 0, 108, 0, 0, 0};
    v.assign(head, head + 8);
    v.insert(v.end(), data + 1, data + size);
    if (v.size() < 108) v.resize(108, 0);
    memcpy(v.data() + 40, "\x20\x45\x4D\x46", 4);
  } else {
    static const BYTE head[] = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
    v.assign(head, head + sizeof(head));
    v.insert(v.end(), data + 1, data + size);
  }
  RECT rc{0, 0, 64, 48};
  if (HENHMETAFILE h = SetEnhMetaFileBits(UINT(v.size()), v.data())) {
    PlayEnhMetaFile(t.dc, h, &rc);
    ENHMETAHEADER hdr;
    GetEnhMetaFileHeader(h, sizeof(hdr), &hdr);
    DeleteEnhMetaFile(h);
  }
  if (HMETAFILE h = SetMetaFileBitsEx(UINT(v.size()), v.data())) {
    SaveDC(t.dc);
    SetMapMode(t.dc, MM_ANISOTROPIC);
    SetViewportExtEx(t.dc, 64, 48, nullptr);
    PlayMetaFile(t.dc, h);
    RestoreDC(t.dc, -1);
    DeleteMetaFile(h);
  }
  DecodedImage img;
  if (RenderMetafileToImage(v.data(), v.size(), 16, 12, img) == ImageStatus::Ok &&
      img.pixels.size() != 16 * 12 * 4)
    abort();
  return 0;
}
