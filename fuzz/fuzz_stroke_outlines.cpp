// Feeds arbitrary bytes to the stroke outline file's reader as the file "strokeoutline.dat":
// its header and index are taken or refused whole; every character it lists is read (a damaged
// body refused, leaving no strokes), and one read is a closed contour per stroke (1 to 30, each
// starting with its one move, points within range) that is scaled to a font height and filled
// on a small canvas, as the stroke-order character draws it.
//
// Seeds: the outline file's tests write a sample file, the head of the shipped one and a file
// out of order to <build>/test-output/fuzz_stroke_outlines_seeds/.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_objects.h"
#include "objects/formula/strokeoutline.h"
#include "objects/formula/strokeoutlinefile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

namespace {

void CheckStrokes(const std::vector<StrokeSegments>& strokes) {
  Check(!strokes.empty() && strokes.size() <= (size_t)STROKE_OUTLINE_MAX_STROKES);
  for (const StrokeSegments& stroke : strokes) {
    Check(stroke.size() >= 2 && stroke.size() <= (size_t)STROKE_OUTLINE_MAX_SEGMENTS);
    for (size_t s = 0; s < stroke.size(); ++s) {
      Check((stroke[s].nKind == STROKE_SEGMENT_MOVE) == (s == 0));
      for (int k = 0; k < CStrokeOutlineFile::PointCount(stroke[s].nKind); ++k)
        Check(std::abs(stroke[s].x[k]) <= STROKE_OUTLINE_MAX_COORD &&
              std::abs(stroke[s].y[k]) <= STROKE_OUTLINE_MAX_COORD);
    }
  }
}

// The character's strokes filled at a font height of 48 pixels.
void Draw(const CStrokeOutlineFile& file, UINT nCode) {
  CStrokeOutline outline;
  if (!outline.LoadFromOutlineFile(file, nCode, 48)) return;
  Check(outline.GetStrokeCount() >= 1 && outline.GetStrokeCount() <= STROKE_OUTLINE_MAX_STROKES);
  fuzzobjects::CCanvas canvas(64, 64);
  Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
  Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
  const float fOffX = 4.0f - outline.m_Metrics.gmptGlyphOrigin.x, fOffY = 4.0f + outline.m_Metrics.gmptGlyphOrigin.y;
  for (int i = 0; i < outline.GetStrokeCount(); ++i) {
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    outline.AddStrokeToPath(i, path, fOffX, fOffY);
    g.FillPath(&black, &path);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStrokeOutlineFile file;
  if (!file.Parse(std::vector<BYTE>(data, data + size))) {
    Check(file.GetCharacterCount() == 0);
    return 0;
  }
  int nDrawn = 0;
  for (int i = 0; i < file.GetCharacterCount(); ++i) {
    const UINT nCode = file.GetCode(i);
    Check(nCode <= 0xFFFF && (i == 0 || nCode > file.GetCode(i - 1)));
    std::vector<StrokeSegments> strokes;
    if (!file.GetStrokes(nCode, strokes)) {
      Check(strokes.empty());
      continue;
    }
    CheckStrokes(strokes);
    // A few characters drawn: enough to reach every path the drawing takes.
    if (nDrawn++ < 4) Draw(file, nCode);
  }
  return 0;
}
