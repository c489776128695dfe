#include "objects/formula/strokeordering.h"

#include <algorithm>

#include "objects/formula/strokeoutline.h"
#include "objects/formula/strokeoutlinefile.h"

namespace {

// The cell height the file is made at: the outline's contours, and so the stroke indexes,
// are the same at every height; a large one keeps the boxes precise.
constexpr int kOrderFontHeight = 256;

struct Box {
  double dLeft, dRight, dTop, dBottom;  // glyph pixels, y up
};

// Whether stroke a is written before stroke b.
bool WrittenBefore(const Box& a, const Box& b) {
  const double dOverlap = std::min(a.dRight, b.dRight) - std::max(a.dLeft, b.dLeft);
  const double dNarrower = std::min(a.dRight - a.dLeft, b.dRight - b.dLeft);
  // Side by side: beside each other at some common height, overlapping little across.
  const bool bBeside = std::min(a.dTop, b.dTop) > std::max(a.dBottom, b.dBottom);
  if (bBeside && dOverlap <= 0.5 * dNarrower && a.dLeft != b.dLeft) return a.dLeft < b.dLeft;
  if (a.dTop != b.dTop) return a.dTop > b.dTop;
  return a.dLeft < b.dLeft;
}

}  // namespace

void OrderStrokesByWritingRules(const CStrokeOutline& outline, int* pCodes) {
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) pCodes[k] = k;
  const int n = std::min(outline.GetStrokeCount(), (int)STROKE_ORDER_LENGTH);
  std::vector<Box> boxes(n);
  for (int i = 0; i < n; ++i) {
    const CStrokeOutline::tagContour& c = outline.GetContour(outline.GetStroke(i).nOuter);
    boxes[i] = Box{c.dLeft, c.dRight, c.dTop, c.dBottom};
  }
  // Insertion by the rule: a stroke goes before the first placed stroke it is written before.
  // The rule need not be transitive, so no sort that relies on it is used; insertion gives
  // the same answer for the same outline every time.
  std::vector<int> order;
  for (int i = 0; i < n; ++i) {
    auto at = order.begin();
    while (at != order.end() && !WrittenBefore(boxes[i], boxes[*at])) ++at;
    order.insert(at, i);
  }
  for (int k = 0; k < n; ++k) pCodes[k] = order[k];
}

void AppendStrokeRecord(std::vector<BYTE>& bytes, const int* pCodes) {
  for (int w = 0; w < STROKE_RECORD_WORDS; ++w) {
    const DWORD v = PackStrokeWord(pCodes + 6 * w);
    for (int b = 0; b < 4; ++b) bytes.push_back((BYTE)(v >> (8 * b)));
  }
}

std::vector<BYTE> BuildStrokeOrderFile(const CStrokeOutlineFile& outlines) {
  std::vector<BYTE> bytes;
  bytes.reserve((size_t)STROKE_RECORD_COUNT * STROKE_RECORD_SIZE);
  for (int i = 0; i < STROKE_RECORD_COUNT; ++i) {
    const CString strChar = StrokeIndexToChar(i);
    CStrokeOutline outline;
    int codes[STROKE_ORDER_LENGTH];
    outline.LoadCharacter((const BYTE*)(LPCSTR)strChar, kOrderFontHeight, outlines);
    if (outline.IsFromOutlineFile()) {
      // The data set's strokes are in writing order already.
      for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) codes[k] = k;
    } else {
      OrderStrokesByWritingRules(outline, codes);
    }
    AppendStrokeRecord(bytes, codes);
  }
  return bytes;
}
