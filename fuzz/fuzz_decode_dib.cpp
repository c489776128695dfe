// Feeds arbitrary bytes to the bare-DIB decoder (clipboard bitmaps, icon images) and, with
// a signature in front, to each decoder in turn so that short inputs reach every format.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/imagecodec.h"

namespace {

void Check(ImageStatus st, const DecodedImage& img) {
  if (st == ImageStatus::Ok ? img.pixels.size() != size_t(img.width) * size_t(img.height) * 4 : !img.IsEmpty())
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage img;
  Check(DecodeDib(data, size, img), img);
  if (size < 1) return 0;
  static const char* const kSignatures[] = {"BM", "\x89PNG\r\n\x1a\n", "\xFF\xD8\xFF", "GIF89a", "II*", "MM",
                                            "\0\0\1\0"};
  static const size_t kLengths[] = {2, 8, 3, 6, 4, 2, 4};
  size_t pick = data[0] % 7;
  std::vector<uint8_t> v(kSignatures[pick], kSignatures[pick] + kLengths[pick]);
  if (pick == 5) v.insert(v.end(), {0, 42});
  v.insert(v.end(), data + 1, data + size);
  Check(DecodeImage(v.data(), v.size(), img), img);
  return 0;
}
