// PNG source images and the bitmap layouts the resources hold.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/rc/rc.h"

namespace rc {
namespace {

// Appends the low 16 bits of x, low byte first, whatever the host's byte order; higher bits are
// dropped.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// Writes the 40-byte BITMAPINFOHEADER. A positive height marks the rows as stored bottom-up, which
// is why both callers fill their rows from the last one backwards.
void PutInfoHeader(std::vector<uint8_t>& v, int w, int h, int bpp, uint32_t sizeImage, uint32_t clrUsed) {
  Put32(v, 40);
  Put32(v, uint32_t(w));
  Put32(v, uint32_t(h));
  Put16(v, 1);
  Put16(v, uint32_t(bpp));
  Put32(v, 0);  // BI_RGB
  Put32(v, sizeImage);
  Put32(v, 0);
  Put32(v, 0);
  Put32(v, clrUsed);
  Put32(v, 0);
}

// The 16 colours of the standard 4-bit palette (index 7 light grey, 8 dark grey).
const uint8_t kVga16[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Transparent pixels of strips without alpha take the button-face grey, the colour that
// 3D-colour mapping and the toolbar image lists treat as the background.
const uint8_t kBackground[3] = {192, 192, 192};

// Alpha is cut at half, with no blending: a pixel of alpha 127 becomes background grey, one of
// alpha 128 keeps its full colour.
void Opaque(const Rgba& img, int x, int y, uint8_t rgb[3]) {
  const uint8_t* p = &img.px[(size_t(y) * img.width + x) * 4];
  if (p[3] < 128) {
    memcpy(rgb, kBackground, 3);
  } else {
    memcpy(rgb, p, 3);
  }
}

// Picks the palette entry with the smallest squared RGB distance. The strict comparison gives ties
// to the lower index: (160, 160, 160) is 3072 away from both greys and becomes 7, the light one.
int Nearest16(const uint8_t rgb[3]) {
  int best = 0;
  long bestD = -1;
  for (int i = 0; i < 16; ++i) {
    long d = 0;
    for (int c = 0; c < 3; ++c) {
      long e = long(rgb[c]) - kVga16[i][c];
      d += e * e;
    }
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// Bytes per row, rounded up to a multiple of four as DIB rows require: 5 pixels at 24 bits are 15
// bytes, giving 16.
size_t Stride(int w, int bpp) { return ((size_t(w) * bpp + 31) / 32) * 4; }

}  // namespace

Rgba ReadPng(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot open image " + path);
  // Closes the file on every way out, the throws included.
  std::unique_ptr<FILE, int (*)(FILE*)> closer(f, fclose);
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, f)) {
    throw std::runtime_error("not a readable PNG image: " + path);
  }
  // Must come before PNG_IMAGE_SIZE, which computes the buffer size from this format. Other
  // functions here rely on its four bytes per pixel, in the order R, G, B, A.
  image.format = PNG_FORMAT_RGBA;
  Rgba out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("damaged PNG image: " + path);
  }
  return out;
}

// Returns header, palette and pixel bits without the 14-byte BMP file header, the same layout that
// remains when the script compiler strips a .BMP file.
std::vector<uint8_t> MakePackedDib(const Rgba& img, int bpp) {
  if (bpp != 1 && bpp != 4 && bpp != 24 && bpp != 32) throw std::runtime_error("unsupported bit depth");
  const int w = img.width, h = img.height;
  const size_t stride = Stride(w, bpp);
  const uint32_t colours = bpp == 1 ? 2 : bpp == 4 ? 16 : 0;
  std::vector<uint8_t> v;
  PutInfoHeader(v, w, h, bpp, uint32_t(stride * h), colours);
  if (bpp == 1) {
    Put32(v, 0x00000000);
    Put32(v, 0x00FFFFFF);
  } else if (bpp == 4) {
    for (auto& c : kVga16) {
      // Palette entries are stored blue, green, red, then a reserved zero.
      v.push_back(c[2]);
      v.push_back(c[1]);
      v.push_back(c[0]);
      v.push_back(0);
    }
  }
  const size_t bits = v.size();
  // The zero fill matters: the 1-bit and 4-bit cases only OR bits in, and row padding is never
  // written.
  v.resize(bits + stride * h, 0);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = &v[bits + stride * (h - 1 - y)];
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &img.px[(size_t(y) * w + x) * 4];
      uint8_t rgb[3];
      switch (bpp) {
        case 1: {
          // Black where the picture is dark and opaque, white elsewhere.
          bool white = p[3] < 128 || (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000 >= 128;
          // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. A set bit selects
          // palette entry 1, white.
          if (white) row[x / 8] |= uint8_t(0x80 >> (x % 8));
          break;
        }
        case 4: {
          Opaque(img, x, y, rgb);
          int idx = Nearest16(rgb);
          // Two pixels share a byte, the even x in the high half.
          row[x / 2] |= uint8_t((x % 2) ? idx : idx << 4);
          break;
        }
        case 24:
          Opaque(img, x, y, rgb);
          row[x * 3] = rgb[2];
          row[x * 3 + 1] = rgb[1];
          row[x * 3 + 2] = rgb[0];
          break;
        case 32:  // straight (not premultiplied) alpha
          row[x * 4] = p[2];
          row[x * 4 + 1] = p[1];
          row[x * 4 + 2] = p[0];
          row[x * 4 + 3] = p[3];
          break;
      }
    }
  }
  return v;
}

// Builds the image shared by icons and cursors: header, 32-bit colour rows, then a 1-bit mask,
// with each row of both padded to four bytes.
std::vector<uint8_t> MakeIconImage(const Rgba& img) {
  const int w = img.width, h = img.height;
  const size_t xorStride = Stride(w, 32), andStride = Stride(w, 1);
  std::vector<uint8_t> v;
  // The height is doubled because the header counts the colour rows and the mask rows together.
  PutInfoHeader(v, w, h * 2, 32, uint32_t((xorStride + andStride) * h), 0);
  const size_t xorBits = v.size();
  const size_t andBits = xorBits + xorStride * h;
  v.resize(andBits + andStride * h, 0);
  for (int y = 0; y < h; ++y) {
    uint8_t* xr = &v[xorBits + xorStride * (h - 1 - y)];
    uint8_t* ar = &v[andBits + andStride * (h - 1 - y)];
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &img.px[(size_t(y) * w + x) * 4];
      // Only fully transparent pixels set the mask, and their colour stays zero; partly
      // transparent ones leave it clear and carry their alpha in the colour rows.
      if (p[3] == 0) {
        ar[x / 8] |= uint8_t(0x80 >> (x % 8));  // screen shows through
        continue;
      }
      xr[x * 4] = p[2];
      xr[x * 4 + 1] = p[1];
      xr[x * 4 + 2] = p[0];
      xr[x * 4 + 3] = p[3];
    }
  }
  return v;
}

}  // namespace rc
