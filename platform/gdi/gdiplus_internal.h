// Records behind the vector graphics classes, shared by their sources. Not for the system's
// own code.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdiplus.h"

namespace fontengine {
class Instance;
}

namespace gdiplus_impl {

using namespace Gdiplus;

// A region is a tree: rectangles and paths as leaves, Boolean combinations as nodes. Leaves
// are kept in the region's own coordinates (device space for clips).
struct RegionNode {
  enum Kind { Empty, Infinite, RectLeaf, PathLeaf, Combine } kind = Infinite;
  RectF rect;
  std::shared_ptr<GraphicsPath> path;
  CombineMode op = CombineModeIntersect;
  std::shared_ptr<RegionNode> a, b;
};
std::shared_ptr<RegionNode> MakeRectNode(const RectF& r);
std::shared_ptr<RegionNode> MakePathNode(const GraphicsPath& p);
std::shared_ptr<RegionNode> MakeKindNode(RegionNode::Kind k);
std::shared_ptr<RegionNode> CombineNodes(std::shared_ptr<RegionNode> a, std::shared_ptr<RegionNode> b,
                                         CombineMode mode);
std::shared_ptr<RegionNode> TransformNode(const std::shared_ptr<RegionNode>& n, const double* m);
bool NodeContains(const RegionNode& n, double x, double y);
bool NodeIsInfinite(const RegionNode& n);
// Bounds (may be larger than the exact set for combinations); false when empty.
bool NodeBounds(const RegionNode& n, double& l, double& t, double& r, double& b);
// True when the node is an intersection of rectangles and paths (cairo can clip by it).
bool NodeIsSimple(const RegionNode& n);
// True when cairo can clip by the node exactly as a sequence of paths: intersections of
// rectangles and paths, with rectangles and even-odd paths cut out of them.
bool NodeClipsAsPaths(const RegionNode& n);
// Clips by a node for which NodeClipsAsPaths holds; user space = node space.
void ClipToNode(cairo_t* cr, const RegionNode& n);
// The node over the pixel rectangle (0, 0, w, h) as disjoint whole-pixel rectangles, when it is
// whole-pixel rectangles intersected or cut out of each other (a clip with rectangles cut out of
// it): cairo then clips by them, which costs what is drawn, instead of compositing through a mask
// of the whole surface. False for paths, fractional edges, unions and the like, or too many
// pieces.
bool NodeToPixelRects(const RegionNode& n, int w, int h, std::vector<RECT>& rects);
// An A8 mask of the node over the pixel rectangle (x0, y0, w, h) of node space.
cairo_surface_t* RenderNodeMask(const RegionNode& n, int x0, int y0, int w, int h, bool antialias);

// Appends a path to a cairo context in its current user space.
void AppendPath(cairo_t* cr, const GraphicsPath& p);
// A cairo context on a small scratch surface for geometric queries.
cairo_t* ScratchContext();

// Arc points as the original library measures them: the point of angle t lies where the ray
// at t degrees (clockwise, y down) from the centre meets the ellipse.
void ArcPoint(double x, double y, double w, double h, double angleDeg, double& px, double& py);

// Pixels of a bitmap: straight ARGB words kept together with a premultiplied cairo surface;
// whichever was written last is the authority and the other is rebuilt on demand.
struct PixelStore {
  ~PixelStore();
  int w = 0, h = 0;
  PixelFormat format = PixelFormat32bppARGB;
  double dpiX = 96, dpiY = 96;
  GUID raw{};
  ImageType type = ImageTypeBitmap;
  int frames = 1;
  std::vector<uint8_t> metafile;  // EMF/WMF bytes of a metafile picture
  std::vector<uint8_t> source;    // the encoded bytes a picture was loaded from (frames)
  bool locked = false;
  Rect lockRect;
  UINT lockFlags = 0;
  PixelFormat lockFormat = 0;
  std::vector<uint8_t> lockBuf;
  HDC busyDC = nullptr;  // a graphics handed out a DC on these pixels

  // Straight ARGB, rows top-down, w words a row.
  const uint32_t* Argb();
  uint32_t* ArgbForWrite();  // the surface becomes stale
  cairo_surface_t* Surface();          // premultiplied ARGB32
  cairo_surface_t* SurfaceForWrite();  // the straight words become stale
  bool Allocate(int width, int height);
  // A metafile picture of w x h pixels whose pixels are drawn from its bytes when first
  // asked for (a picture that is only placed, or drawn through its records, never needs them).
  void DeferMetafilePixels();
  std::unique_ptr<PixelStore> Copy();

 private:
  void DrawDeferredMetafile();

  std::vector<uint32_t> argb_;
  cairo_surface_t* surf_ = nullptr;
  bool argbValid_ = true, surfValid_ = false;
  bool deferred_ = false;  // the pixels are still to be drawn from the metafile bytes
};

uint32_t Premultiply(uint32_t argb);
uint32_t Unpremultiply(uint32_t p);

// State of a graphics object.
struct SavedState {
  UINT id;
  Matrix world;
  std::shared_ptr<RegionNode> clip;
  SmoothingMode smoothing;
  PixelOffsetMode pixelOffset;
  TextRenderingHint textHint;
  InterpolationMode interp;
  CompositingMode compMode;
  CompositingQuality compQuality;
  Unit pageUnit;
  REAL pageScale;
  POINT renderOrigin;
};

struct GraphicsData {
  HDC hdc = nullptr;
  Image* image = nullptr;
  HDC outDC = nullptr;                  // a DC handed out by GetHDC
  cairo_surface_t* outSurface = nullptr;  // its pixels (bitmap targets)
  std::vector<uint32_t> outCopy;          // the words given out, to find what GDI changed
  Matrix world;
  std::shared_ptr<RegionNode> clip;  // device space; null = none
  SmoothingMode smoothing = SmoothingModeNone;
  PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
  TextRenderingHint textHint = TextRenderingHintSystemDefault;
  InterpolationMode interp = InterpolationModeBilinear;
  CompositingMode compMode = CompositingModeSourceOver;
  CompositingQuality compQuality = CompositingQualityDefault;
  Unit pageUnit = UnitDisplay;
  REAL pageScale = 1;
  POINT renderOrigin{0, 0};
  std::vector<SavedState> states;
  UINT nextState = 1;
  double baseX = 0, baseY = 0;  // device space in the cairo context of the current session
  GraphicsDrawObserver* observer = nullptr;  // not owned

  double DpiX() const;
  double DpiY() const;
  // Page unit to device pixels.
  double PageFactorX() const;
  double PageFactorY() const;
  // World to device (page transform and device translation included).
  void DeviceMatrix(cairo_matrix_t& m) const;
};

// Graphics drawing session: a cairo context on the target in device space.
struct Session {
  cairo_t* cr = nullptr;
  void* dc = nullptr;  // gdi::DcRecord* of a DC target
  bool masked = false;
  cairo_surface_t* mask = nullptr;
  int maskX = 0, maskY = 0;
  int width = 0, height = 0;  // device size drawn on
  HDC metaDC = nullptr;       // a metafile DC: the drawing is recorded, then kept as a picture
};
Status BeginSession(GraphicsData& g, Session& s);
void EndSession(GraphicsData& g, Session& s);
void SetDeviceSpace(const GraphicsData& g, cairo_t* cr, bool shapeOffset);
void DeviceIdentity(const GraphicsData& g, cairo_t* cr);  // user space = device space
// Sets the brush as the source; the context's CTM must be the world-to-device matrix.
Status SetBrushSource(const GraphicsData& g, cairo_t* cr, const Brush* b);
Status FillPathIn(GraphicsData& g, Session& s, const GraphicsPath& p, const Brush* b);
Status StrokePathIn(GraphicsData& g, Session& s, const GraphicsPath& p, const Pen* pen);
// Builds the stroke outline of a pen on a path into the cairo context (user space = path
// space) and answers whether the pen draws at all; used by drawing, hit tests and Widen.
void PrepareStroke(cairo_t* cr, const GraphicsPath& p, const Pen* pen, double minWidthUser);

// Text layout shared by DrawString, MeasureString and AddString.
struct LaidGlyph {
  char32_t ch;
  double x;  // pen position on the line (user units), relative to the line's left
};
struct LaidLine {
  std::vector<LaidGlyph> glyphs;
  double width = 0;  // without trailing spaces unless they are measured
  double x = 0, baseline = 0, top = 0;
  int underlineIndex = -1;  // hotkey underline: glyph index
};
struct TextLayout {
  std::shared_ptr<const fontengine::Instance> inst;
  double scale = 1;  // user units per instance pixel
  double em = 0;     // em in user units
  double lineHeight = 0, ascent = 0;
  std::vector<LaidLine> lines;
  RectF box;  // the measured box
  int codepoints = 0;
  bool underline = false, strikeout = false;
};
// emUser: the em in the units of the layout; pixelsPerUser: device pixels per layout unit
// (the size the glyphs are made at).
bool LayoutText(const WCHAR* text, int length, const FontFamily& family, int style, double emUser,
                double pixelsPerUser, const RectF& layout, const StringFormat* format, TextLayout& out);
void AppendTextPath(cairo_t* cr, const TextLayout& lay);

}  // namespace gdiplus_impl
