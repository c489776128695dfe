// Feeds arbitrary bytes to the toolbar image strip as the user's own ".bmp" file: the strip
// loads it through the platform's bitmap reader, draws its first images in every state,
// writes itself to another file and loads that again. A damaged file must be refused (the
// strip left without a bitmap and the file untouched), never crash, hang or leak; a file that
// loads must write back to one that loads to the same size.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kittoolbarimages.h"

namespace {

std::string g_in, g_out;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = fwrite(data, 1, size, f) == size;
  fclose(f);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_in = std::string(base) + "/fuzz_toolbar_images_" + std::to_string(getpid()) + ".bmp";
  g_out = g_in + ".saved.bmp";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFile(g_in, data, size)) abort();
  std::remove(g_out.c_str());
  CKitToolBarImages strip;
  if (size > 0) strip.SetImageSize(CSize(1 + data[size - 1] % 24, 15));
  if (!strip.LoadFromFile(g_in.c_str())) {
    if (strip.IsValid() || strip.SaveToFile()) abort();
    return 0;
  }
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(64, 64, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&bmp);
  CKitDrawState ds;
  if (strip.PrepareDrawImages(ds, CSize(0, 0), TRUE)) {
    for (int i = 0; i < strip.GetCount() && i < 4; ++i)
      for (int state = 0; state < 6; ++state)
        strip.DrawImage(&dc, i, i, i, state == 1, state == 2, state == 3, state == 4, state == 5);
    if (strip.DrawImage(&dc, 0, 0, strip.GetCount())) abort();
    strip.EndDrawImages(ds);
  }
  dc.SelectObject(pOld);
  strip.GrayImages(80);
  strip.Mirror();
  if (strip.GetCount() > 0 && strip.AddImage(strip.GetImageWell()) < 0) abort();
  if (!strip.IsReadOnly()) {
    if (!strip.SaveToFile(g_out.c_str())) abort();
    CKitToolBarImages back;
    back.SetImageSize(strip.GetImageSize());
    if (!back.LoadFromFile(g_out.c_str()) || back.GetCount() != strip.GetCount()) abort();
  }
  return 0;
}
