// Shared helpers of the picture codecs: bounds-checked little-endian reading and writing,
// and the per-format entry points that imagecodec.cpp dispatches to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/imagecodec.h"

namespace codec {

inline uint16_t RdU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t RdU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t RdI32(const uint8_t* p) { return int32_t(RdU32(p)); }
inline int16_t RdI16(const uint8_t* p) { return int16_t(RdU16(p)); }

// True when [off, off + len) lies inside a buffer of n bytes (no overflow).
inline bool InRange(size_t n, size_t off, size_t len) { return off <= n && len <= n - off; }

inline void PutU8(std::vector<uint8_t>& v, uint8_t x) { v.push_back(x); }
inline void PutU16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
inline void PutI32(std::vector<uint8_t>& v, int32_t x) { PutU32(v, uint32_t(x)); }

// Whether a picture of w x h fits the decoder limits.
inline bool SizeAllowed(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

// Dots per inch from pixels per metre; 96 when the file gives none.
inline double DpiFromPpm(int64_t ppm) { return ppm > 0 ? double(ppm) * 0.0254 : 96.0; }
inline uint32_t PpmFromDpi(double dpi) {
  return dpi > 0 && dpi < 1e6 ? uint32_t(dpi / 0.0254 + 0.5) : 3780u;
}

ImageStatus DecodeBmp(const uint8_t* p, size_t n, DecodedImage& out);
// DIB = information header + colour table + bits. bitsOffset, when non-zero, is where the
// bits start counted from the header. iconMask: the height is doubled and an AND mask
// follows the colour bits (icon images).
ImageStatus DecodeDibImpl(const uint8_t* p, size_t n, size_t bitsOffset, bool iconMask,
                          DecodedImage& out);
ImageStatus DecodePng(const uint8_t* p, size_t n, DecodedImage& out);
ImageStatus DecodeJpeg(const uint8_t* p, size_t n, DecodedImage& out);
ImageStatus DecodeGif(const uint8_t* p, size_t n, DecodedImage& out);
ImageStatus DecodeTiff(const uint8_t* p, size_t n, DecodedImage& out);
ImageStatus DecodeIco(const uint8_t* p, size_t n, int preferredSize, DecodedImage& out);

ImageStatus EncodeBmp(const DecodedImage& img, std::vector<uint8_t>& out);
ImageStatus EncodePng(const DecodedImage& img, std::vector<uint8_t>& out);
ImageStatus EncodeJpeg(const DecodedImage& img, int quality, std::vector<uint8_t>& out);
ImageStatus EncodeGif(const DecodedImage& img, std::vector<uint8_t>& out);
ImageStatus EncodeTiff(const DecodedImage& img, TiffCompression compression, std::vector<uint8_t>& out);

}  // namespace codec
