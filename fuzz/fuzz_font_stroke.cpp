// Feeds arbitrary bytes to the stroke-order character and to the stroke-order file's reader.
// The first byte chooses: even, the rest is the body of a stroke-order character (its square
// frame and chunk 2160 with any speeds, stroke count and order bytes), which must save to bytes
// that load and save the same again, and is then drawn at rest and through every step of its
// animation; odd, the next two bytes are a character and the rest a damaged stroke-order file
// in the user's folder, whose record of that character (and of the first one) is read, drawn
// with and written again, all without reading or writing outside the records' 30 codes.
//
// The program and user folders are temporary folders of the harness's own. Seeds: the
// stroke-order tests write bodies and files to <build>/test-output/fuzz_font_stroke_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_font_stroke/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "objects/formula/fontstroke.h"
#include "objects/formula/strokefile.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/formula/stroke_testfolders.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

stroketest::StrokeFolders* g_pFolders = nullptr;

// The character loaded from the bytes; null when the reader raised the file error.
std::unique_ptr<CDrawObject_Geometry_FontStroke> Load(const BYTE* data, size_t size) {
  return fuzzobjects::LoadInto(std::make_unique<CDrawObject_Geometry_FontStroke>(), data, size);
}

// Draws the object on a small canvas, with its frame at (4, 4) and 48 pixels wide.
void Draw(CDrawObject_Geometry_FontStroke& o) {
  fuzzobjects::CCanvas canvas(64, 64);
  CDC& dc = canvas.DC();
  {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    const POINT frame[4] = {{4, 4}, {52, 4}, {52, 52}, {4, 52}};
    o.Draw(&g, frame);
  }
}

// At rest, then every step of the animation and one past its end.
void Animate(CDrawObject_Geometry_FontStroke& o) {
  Check(o.GetAnimationInterval() > 0);
  Draw(o);
  for (int nStep = 0; nStep < 2 * 10 * STROKE_ORDER_LENGTH + 3; ++nStep) {
    if (!o.StepAnimation(nStep)) break;
    if (nStep % 7 == 0) Draw(o);
  }
  Draw(o);
}

void CheckCodes(const int* pCodes) {
  // The sixth digit of a word may exceed 29 (a word holds more than 30^6 values); the others
  // never do.
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) Check(pCodes[k] >= 0 && pCodes[k] <= (k % 6 == 5 ? 176 : 29));
}

void FuzzBody(const BYTE* data, size_t size) {
  std::unique_ptr<CDrawObject_Geometry_FontStroke> p = Load(data, size);
  if (p == nullptr) return;
  Check(p->m_nStrokeCount >= 0 && p->m_nStrokeCount <= STROKE_ORDER_LENGTH);
  const std::vector<BYTE> saved = SaveBytes(*p);
  std::unique_ptr<CDrawObject_Geometry_FontStroke> again = Load(saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);
  if (p->HasDefinedPoints()) Animate(*p);
}

void FuzzFile(const BYTE* data, size_t size) {
  if (size < 2) return;
  const char szChar[3] = {(char)data[0], (char)data[1], 0};
  const CString strChar(szChar);
  {
    std::ofstream out(g_pFolders->UserFile(), std::ios::binary | std::ios::trunc);
    out.write((const char*)data + 2, (std::streamsize)(size - 2));
  }
  int codes[STROKE_ORDER_LENGTH];
  if (strChar.GetLength() == 2) {
    Check(ReadStrokeCodes(strChar, codes));
    CheckCodes(codes);
    // The character drawn and animated in the order the damaged file gives it.
    CDrawObject_Geometry_FontStroke o(4, 4800, 0);
    o.m_szChar[0] = (BYTE)szChar[0];
    o.m_szChar[1] = (BYTE)szChar[1];
    Animate(o);
  }
  Check(ReadStrokeCodes(CString("\xB0\xA1"), codes));
  CheckCodes(codes);
  // A record written back in place reads back as written.
  int identity[STROKE_ORDER_LENGTH];
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) identity[k] = k;
  if (WriteStrokeCodes(CString("\xB0\xA1"), identity)) {
    Check(ReadStrokeCodes(CString("\xB0\xA1"), codes));
    for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) Check(codes[k] == k);
  }
  std::error_code ec;
  std::filesystem::remove(g_pFolders->UserFile(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_pFolders = new stroketest::StrokeFolders;
  std::atexit([] { delete g_pFolders; });
  std::filesystem::create_directories(g_pFolders->UserFile().parent_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    FuzzBody(data + 1, size - 1);
  } else {
    FuzzFile(data + 1, size - 1);
  }
  return 0;
}
