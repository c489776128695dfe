// Icons (and cursors): a directory of images, each a PNG file or a DIB whose height counts
// the colour bits and the AND mask together. Picks the largest image (then the most
// colours), or the one nearest to a requested width.
#include <cstdlib>

#include "platform/gdi/codec_internal.h"

namespace codec {

ImageStatus DecodeIco(const uint8_t* p, size_t n, int preferredSize, DecodedImage& out) {
  if (n < 6) return ImageStatus::Corrupt;
  const int count = RdU16(p + 4);
  if (count == 0 || !InRange(n, 6, size_t(count) * 16)) return ImageStatus::Corrupt;
  int best = -1;
  int bestW = 0, bestBpp = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t* e = p + 6 + 16 * i;
    int w = e[0] ? e[0] : 256;
    int bpp = RdU16(e + 6);
    uint32_t bytes = RdU32(e + 8), off = RdU32(e + 12);
    if (!InRange(n, off, bytes) || bytes < 4) continue;
    bool better;
    if (best < 0) {
      better = true;
    } else if (preferredSize > 0) {
      int d = std::abs(w - preferredSize), bd = std::abs(bestW - preferredSize);
      better = d < bd || (d == bd && (w > bestW || (w == bestW && bpp > bestBpp)));
    } else {
      better = w > bestW || (w == bestW && bpp > bestBpp);
    }
    if (better) {
      best = i;
      bestW = w;
      bestBpp = bpp;
    }
  }
  if (best < 0) return ImageStatus::Corrupt;
  const uint8_t* e = p + 6 + 16 * best;
  const uint8_t* img = p + RdU32(e + 12);
  const size_t len = RdU32(e + 8);
  ImageStatus st;
  if (DetectImageFormat(img, len) == ImageFormat::Png) st = DecodePng(img, len, out);
  else st = DecodeDibImpl(img, len, 0, true, out);
  if (st == ImageStatus::Ok) {
    out.frameCount = count;
    out.dpiX = out.dpiY = 96;
  }
  return st;
}

}  // namespace codec
