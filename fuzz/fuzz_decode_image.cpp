// Feeds arbitrary bytes to the picture decoders (format chosen by signature, as for users'
// files). The first byte also picks a preferred icon size. A decoded picture must have
// exactly width * height * 4 bytes; anything else aborts.
#include <cstdlib>

#include "platform/gdi/imagecodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage img;
  int iconSize = size ? data[0] % 64 : 0;
  if (DecodeImage(data, size, img, iconSize) == ImageStatus::Ok) {
    if (img.pixels.size() != size_t(img.width) * size_t(img.height) * 4) abort();
  } else if (!img.IsEmpty()) {
    abort();
  }
  return 0;
}
