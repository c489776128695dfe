// GIF through giflib. Decoding gives the first frame drawn on the logical screen, with the
// transparent index of the graphic control extension before it, interlaced rows and local
// or global colour maps; later frames are skipped without decoding, only counted.
// Encoding quantises to at most 256 colours with median cut (exact when the picture has
// no more colours than fit) and makes pixels with alpha below 128 transparent.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/codec_internal.h"

namespace codec {

namespace {

// The most pixels one byte of GIF picture data can give: an LZW code of w bits (at most 12)
// stands for at most 2^w pixels, so never more than 4096 pixels per 12 bits.
constexpr uint64_t kGifMaxPixelsPerByte = 4096 * 8 / 12 + 1;

struct GifSource {
  const uint8_t* p;
  size_t n;
  size_t pos;
};

int GifRead(GifFileType* gif, GifByteType* buf, int len) {
  auto* s = static_cast<GifSource*>(gif->UserData);
  if (len <= 0) return 0;
  size_t take = std::min(size_t(len), s->n - s->pos);
  memcpy(buf, s->p + s->pos, take);
  s->pos += take;
  return int(take);
}

struct GifSink {
  std::vector<uint8_t>* out;
};

int GifWrite(GifFileType* gif, const GifByteType* buf, int len) {
  auto* s = static_cast<GifSink*>(gif->UserData);
  try {
    s->out->insert(s->out->end(), buf, buf + len);
  } catch (...) {
    return 0;
  }
  return len;
}

// Reads the first frame onto the canvas (the logical screen, grown to hold the frame).
ImageStatus ReadFirstFrame(GifFileType* gif, int transparent, DecodedImage& out) {
  const GifImageDesc& d = gif->Image;
  if (d.Width <= 0 || d.Height <= 0 || d.Left < 0 || d.Top < 0) return ImageStatus::Corrupt;
  int64_t cw = std::max<int64_t>(gif->SWidth, int64_t(d.Left) + d.Width);
  int64_t ch = std::max<int64_t>(gif->SHeight, int64_t(d.Top) + d.Height);
  if (!SizeAllowed(cw, ch)) return ImageStatus::TooLarge;
  // The frame must be one its compressed data can fill, and the canvas one the whole file can,
  // before the canvas is allocated: a few bytes never announce a huge picture.
  const auto* src = static_cast<const GifSource*>(gif->UserData);
  if (uint64_t(d.Width) * uint64_t(d.Height) > uint64_t(src->n - src->pos) * kGifMaxPixelsPerByte ||
      uint64_t(cw) * uint64_t(ch) > uint64_t(src->n) * kGifMaxPixelsPerByte)
    return ImageStatus::Corrupt;
  if (!out.Allocate(int(cw), int(ch))) return ImageStatus::TooLarge;
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    if (map && i < map->ColorCount) {
      const GifColorType& c = map->Colors[i];
      palette[i] = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
    } else if (!map) {
      palette[i] = 0xFF000000u | uint32_t(i) * 0x010101u;  // no colour map: a grey ramp
    } else {
      palette[i] = 0xFF000000u;
    }
  }
  if (transparent >= 0 && transparent < 256) palette[transparent] = 0;
  std::vector<GifPixelType> line(size_t(d.Width));
  auto putRow = [&](int row) {
    uint8_t* dst = out.Row(d.Top + row) + size_t(d.Left) * 4;
    for (int x = 0; x < d.Width; ++x, dst += 4) {
      uint32_t c = palette[line[size_t(x)]];
      dst[0] = uint8_t(c);
      dst[1] = uint8_t(c >> 8);
      dst[2] = uint8_t(c >> 16);
      dst[3] = uint8_t(c >> 24);
    }
  };
  if (d.Interlace) {
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = start[pass]; y < d.Height; y += step[pass]) {
        if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return ImageStatus::Corrupt;
        putRow(y);
      }
  } else {
    for (int y = 0; y < d.Height; ++y) {
      if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return ImageStatus::Corrupt;
      putRow(y);
    }
  }
  return ImageStatus::Ok;
}

// Skips the compressed data of a frame that is only counted.
bool SkipFrame(GifFileType* gif) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
  while (block)
    if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
  return true;
}

}  // namespace

ImageStatus DecodeGif(const uint8_t* p, size_t n, DecodedImage& out) {
  GifSource src{p, n, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, GifRead, &error);
  if (!gif) return ImageStatus::Corrupt;
  int frames = 0, transparent = -1;
  ImageStatus status = ImageStatus::Corrupt;
  bool done = false;
  while (!done) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) break;
    switch (type) {
      case IMAGE_DESC_RECORD_TYPE:
        if (DGifGetImageDesc(gif) != GIF_OK) {
          done = true;
          break;
        }
        if (frames == 0) {
          status = ReadFirstFrame(gif, transparent, out);
          if (status != ImageStatus::Ok) {
            out = DecodedImage();
            done = true;
            break;
          }
        } else if (!SkipFrame(gif)) {
          done = true;  // a damaged later frame: keep what was decoded
          break;
        }
        ++frames;
        break;
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(gif, &code, &ext) != GIF_OK) {
          done = true;
          break;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && frames == 0 && ext && ext[0] >= 4) {
          GraphicsControlBlock gcb;
          if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
        }
        while (ext)
          if (DGifGetExtensionNext(gif, &ext) != GIF_OK) {
            done = true;
            break;
          }
        break;
      }
      case TERMINATE_RECORD_TYPE:
      default: done = true; break;
    }
  }
  DGifCloseFile(gif, &error);
  if (status != ImageStatus::Ok) return status;
  out.frameCount = frames;
  out.pixelFormat = ImagePixelFormat::Indexed8;
  return ImageStatus::Ok;
}

namespace {

struct ColourCount {
  uint32_t rgb;
  uint32_t count;
};

int GifChannel(uint32_t rgb, int c) { return int((rgb >> (16 - 8 * c)) & 0xFF); }

// Median cut over the histogram: splits the box with the widest channel range at the
// count-weighted median until there are maxColours boxes or no box can be split. Each box
// becomes one palette entry (its count-weighted mean); lookup maps every colour to its box.
void MedianCut(std::vector<ColourCount>& hist, int maxColours, std::vector<uint32_t>& palette,
               std::unordered_map<uint32_t, uint8_t>& lookup) {
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, hist.size()}};
  auto widest = [&](const Box& b, int* channel) {
    int best = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        int v = GifChannel(hist[i].rgb, c);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      if (hi - lo > best) {
        best = hi - lo;
        *channel = c;
      }
    }
    return best;
  };
  while (int(boxes.size()) < maxColours) {
    int pick = -1, pickChannel = 0, pickRange = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int c = 0, r = widest(boxes[i], &c);
      if (r > pickRange) {
        pickRange = r;
        pick = int(i);
        pickChannel = c;
      }
    }
    if (pick < 0) break;
    Box b = boxes[size_t(pick)];
    std::sort(hist.begin() + long(b.begin), hist.begin() + long(b.end),
              [&](const ColourCount& x, const ColourCount& y) {
                return GifChannel(x.rgb, pickChannel) < GifChannel(y.rgb, pickChannel);
              });
    uint64_t total = 0, acc = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += hist[i].count;
    size_t split = b.begin + 1;
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      acc += hist[i].count;
      split = i + 1;
      if (acc * 2 >= total) break;
    }
    boxes[size_t(pick)] = {b.begin, split};
    boxes.push_back({split, b.end});
  }
  palette.clear();
  for (size_t bi = 0; bi < boxes.size(); ++bi) {
    uint64_t sum[3] = {0, 0, 0}, total = 0;
    for (size_t i = boxes[bi].begin; i < boxes[bi].end; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += uint64_t(GifChannel(hist[i].rgb, c)) * hist[i].count;
      total += hist[i].count;
      lookup[hist[i].rgb] = uint8_t(bi);
    }
    uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) rgb |= uint32_t((sum[c] + total / 2) / total) << (16 - 8 * c);
    palette.push_back(rgb);
  }
}

}  // namespace

ImageStatus EncodeGif(const DecodedImage& img, std::vector<uint8_t>& out) {
  if (img.width > 65535 || img.height > 65535) return ImageStatus::TooLarge;
  const size_t count = size_t(img.width) * size_t(img.height);
  const uint8_t* px = img.pixels.data();
  std::unordered_map<uint32_t, uint32_t> counts;
  bool transparentPixels = false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = px + 4 * i;
    if (s[3] < 128) {
      transparentPixels = true;
      continue;
    }
    ++counts[(uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0]];
  }
  std::vector<ColourCount> hist;
  hist.reserve(counts.size());
  for (const auto& [rgb, c] : counts) hist.push_back({rgb, c});
  std::sort(hist.begin(), hist.end(), [](const ColourCount& a, const ColourCount& b) { return a.rgb < b.rgb; });
  const int maxColours = transparentPixels ? 255 : 256;
  std::vector<uint32_t> palette;
  std::unordered_map<uint32_t, uint8_t> lookup;
  if (int(hist.size()) <= maxColours) {
    for (size_t i = 0; i < hist.size(); ++i) {
      palette.push_back(hist[i].rgb);
      lookup[hist[i].rgb] = uint8_t(i);
    }
  } else {
    MedianCut(hist, maxColours, palette, lookup);
  }
  int transparentIndex = -1;
  if (transparentPixels) {
    transparentIndex = int(palette.size());
    palette.push_back(0);
  }
  int bits = 1;
  while ((1 << bits) < int(palette.size())) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (!map) return ImageStatus::TooLarge;
  for (int i = 0; i < (1 << bits); ++i) {
    uint32_t c = i < int(palette.size()) ? palette[size_t(i)] : 0;
    map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
  }
  std::vector<GifPixelType> line(size_t(img.width));
  GifSink sink{&out};
  int error = 0;
  GifFileType* gif = EGifOpen(&sink, GifWrite, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return ImageStatus::FileError;
  }
  bool ok = true;
  EGifSetGifVersion(gif, transparentPixels);
  ok = EGifPutScreenDesc(gif, img.width, img.height, bits, 0, map) == GIF_OK;
  if (ok && transparentPixels) {
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparentIndex;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, img.width, img.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < img.height; ++y) {
    const uint8_t* s = img.Row(y);
    for (int x = 0; x < img.width; ++x, s += 4)
      line[size_t(x)] = s[3] < 128 ? GifPixelType(transparentIndex)
                                   : lookup[(uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0]];
    ok = EGifPutLine(gif, line.data(), img.width) == GIF_OK;
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  return ok ? ImageStatus::Ok : ImageStatus::FileError;
}

}  // namespace codec
