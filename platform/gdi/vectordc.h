// Vector output of DCs that draw onto a vector surface (the pages of printer DCs, which go
// to PDF): what the GDI functions draw is sent to the surface as paths, text and images
// instead of being set into pixels.
//
//   - Text is text: glyphs are shown in the embedded faces they come from (subset by the
//     surface) with their Unicode characters attached, so the document can be searched and
//     its text copied. Glyphs without a face (the replacement box) are filled outlines.
//   - Lines, curves, shapes, regions and paths are paths filled and stroked with the DC's
//     brush and pen; hatch brushes are drawn as lines at the size the screen shows them
//     (8 logical pixels apart).
//   - Pictures (blits from memory DCs, DIBs) are images at their own resolution.
//   - Raster operations other than copying (XOR and the mixes with what is already there)
//     cannot be expressed on paper: such drawings are left out of the output.
//
// The GDI functions report their calls to the DC's recorder; printer DCs carry a
// VectorRecorder that draws them. Text comes from the text functions themselves (DrawRun),
// since it needs the realised font.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/fontengine.h"

namespace gdi {

// One line of text in device space, as the text functions lay it out.
struct VectorTextRun {
  std::shared_ptr<const fontengine::Instance> inst;
  LOGFONTA lf{};                                       // escapement, underline, strike-out
  const std::vector<fontengine::TextChar>* chars = nullptr;
  const std::vector<double>* adv = nullptr;            // device advance of each character
  const std::vector<std::pair<double, double>>* prefixes = nullptr;  // extra underlines
  bool drawGlyphs = true;
};

// Draws a run with its reference point at device (rx, ry) onto the DC's vector surface.
// `clipRect` and `opaqueRect` are device rectangles as ExtTextOut takes them. Returns the
// run's width in device pixels.
double VectorDrawText(DcRecord* dc, const VectorTextRun& run, double rx, double ry, UINT align,
                      const RECT* clipRect, const RECT* opaqueRect);

// Observer of the text drawn on vector DCs (device position of each character and its
// Unicode scalar), for tests that check where printed text lands. One per process.
struct VectorTextGlyph {
  double x, y;  // device pixels: the glyph's origin on the baseline
  char32_t uni;
};
using VectorTextObserver = void (*)(HDC hdc, const std::vector<VectorTextGlyph>& glyphs);
void SetVectorTextObserver(VectorTextObserver observer);

// Shows glyphs of a font instance as text in the context's current user space and source:
// each glyph's origin on the baseline at (x, y), the instance's pixels scaled by `scale`
// user units. Glyphs without a face are filled outlines; made-up bold glyphs are the
// instance's own thickened outlines, as the screen draws them.
void VectorShowGlyphs(cairo_t* cr, const std::shared_ptr<const fontengine::Instance>& inst,
                      const std::vector<VectorTextGlyph>& glyphs, double scale);

// Text drawn on a vector DC waits until something else is drawn (or the page ends): text in
// one font, colour and clip that follows on goes out as one operation. This keeps the page
// description small and quick to write when text comes a character at a time.
// The cairo context waiting text last went out through, clipped to `clip` on `surface`, kept
// for the next text of the same clip; released when the page ends.
struct VectorTextContext {
  cairo_t* cr = nullptr;  // owned; holds a reference to `surface`
  cairo_surface_t* surface = nullptr;
  POINT origin{0, 0};
  Region clip;  // device

  VectorTextContext() = default;
  VectorTextContext(const VectorTextContext&) = delete;
  VectorTextContext& operator=(const VectorTextContext&) = delete;
  VectorTextContext(VectorTextContext&& o) noexcept { *this = std::move(o); }
  VectorTextContext& operator=(VectorTextContext&& o) noexcept {
    if (this != &o) {
      Release();
      cr = std::exchange(o.cr, nullptr);
      surface = std::exchange(o.surface, nullptr);
      origin = o.origin;
      clip = std::move(o.clip);
    }
    return *this;
  }
  ~VectorTextContext() { Release(); }
  void Release();
};
struct VectorPendingText {
  std::shared_ptr<const fontengine::Instance> inst;
  COLORREF color = 0;
  Region clip;                           // device
  std::vector<VectorTextGlyph> glyphs;  // device
  VectorTextContext context;
};
// Draws the DC's waiting text; every vector drawing does this first (DcCreateCairo).
void VectorFlush(DcRecord* dc);

// The recorder of a DC with a vector target: draws every reported call onto it.
struct VectorRecorder : DcRecorder {
  DcRecord* dc = nullptr;  // the DC this recorder belongs to
  VectorPendingText pending;

  void LineTo(int x, int y) override;
  void Polyline(const POINT* pts, int n) override;
  void PolylineTo(const POINT* pts, DWORD n) override;
  void Polygon(const POINT* pts, int n) override;
  void PolyPolygon(const POINT* pts, const INT* counts, int n) override;
  void PolyPolyline(const POINT* pts, const DWORD* counts, DWORD n) override;
  void PolyBezier(const POINT* pts, DWORD n) override;
  void PolyBezierTo(const POINT* pts, DWORD n) override;
  void Rectangle(int l, int t, int r, int b) override;
  void Ellipse(int l, int t, int r, int b) override;
  void RoundRect(int l, int t, int r, int b, int w, int h) override;
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void SetPixelV(int x, int y, COLORREF c) override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  void BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) override;
  void StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) override;
  void PatBlt(int x, int y, int w, int h, DWORD rop) override;
  void FillRect(const RECT* rc, HBRUSH br) override;
  void StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                     const BITMAPINFO* bmi, UINT usage, DWORD rop) override;
  void SetDIBitsToDevice(int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start, UINT lines,
                         const void* bits, const BITMAPINFO* bmi, UINT usage) override;
  void FillRgn(HRGN rgn, HBRUSH br) override;
  void PaintRgn(HRGN rgn) override;
};

}  // namespace gdi
