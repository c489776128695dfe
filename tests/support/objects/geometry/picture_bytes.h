// Picture files made in memory for the tests: a raster picture whose halves and corner tell
// turns and mirrors apart, and a small enhanced metafile.
#pragma once

#include <string>
#include <vector>

#include "platform/core/com.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"

namespace picturetest {

using Bytes = std::vector<BYTE>;

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;
constexpr Gdiplus::ARGB kGreen = 0xFF00FF00;

// A w x h picture: left half red, right half blue, a green square of a fifth of the height
// in the top-left corner (so that turns and mirrors can be told apart), at the resolution,
// encoded with the encoder of the MIME type.
inline Bytes MakePicture(int w, int h, double dpi = 96, const char16_t* mime = u"image/png") {
  Gdiplus::Bitmap bmp(w, h, PixelFormat32bppARGB);
  const int s = h / 5;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bmp.SetPixel(x, y, Gdiplus::Color(x < s && y < s ? kGreen : x < w / 2 ? kRed : kBlue));
  bmp.SetResolution((Gdiplus::REAL)dpi, (Gdiplus::REAL)dpi);
  UINT n = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&n, &size);
  std::vector<BYTE> buf(size);
  auto* info = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  Gdiplus::GetImageEncoders(n, size, info);
  const CLSID* clsid = nullptr;
  for (UINT i = 0; i < n; ++i)
    if (std::u16string(info[i].MimeType) == mime) clsid = &info[i].Clsid;
  if (clsid == nullptr) return {};
  IStream* stream = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  Bytes out;
  if (bmp.Save(stream, clsid) == Gdiplus::Ok) {
    STATSTG st{};
    stream->Stat(&st, STATFLAG_NONAME);
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    out.resize((size_t)st.cbSize.QuadPart);
    ULONG got = 0;
    stream->Read(out.data(), (ULONG)out.size(), &got);
  }
  stream->Release();
  return out;
}

// An enhanced metafile with a frame of 2 x 1 inches, filled red.
inline Bytes MakeEmf() {
  const RECT frame{0, 0, 5080, 2540};
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  const RECT r{0, 0, 192, 96};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  Bytes out(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, (UINT)out.size(), out.data());
  DeleteEnhMetaFile(emf);
  return out;
}

}  // namespace picturetest
