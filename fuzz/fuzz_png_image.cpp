// Feeds arbitrary bytes to the library's PNG image loader, as a damaged or hostile "PNG"
// resource would reach it. A load either fails and leaves the bitmap empty, or gives a DIB
// section of the picture's size; it never crashes, hangs or leaks.
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitpngimage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKitPngImage image;
  if (!image.LoadPngFromBuffer(data, (UINT)size)) {
    if (image.GetSafeHandle() != nullptr) abort();
    return 0;
  }
  BITMAP bmp{};
  if (!::GetObjectA(image.GetSafeHandle(), sizeof(bmp), &bmp) || bmp.bmWidth <= 0 || bmp.bmHeight <= 0 ||
      bmp.bmBits == nullptr)
    abort();
  return 0;
}
