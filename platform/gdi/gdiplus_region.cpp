// Regions of the vector graphics classes: the region tree and the Region class.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_internal.h"

namespace Gdiplus {
using namespace gdiplus_impl;
}  // namespace Gdiplus

// ---- Region nodes ---------------------------------------------------------------------------------
namespace gdiplus_impl {
// Builds regions as trees of shared nodes and answers questions about them: where a point falls,
// how far the set reaches, how to clip or render it. The Region methods at the end hold one root
// node and replace it whenever the region changes. Questions that the tree alone can't settle go
// through an A8 mask, one byte of coverage per pixel, drawn by RenderNode. Clipping has two
// cheaper routes than the mask, a sequence of cairo paths or a list of pixel rectangles, each with
// a test that must succeed first. Nodes already in a tree are never edited here, so several
// regions may share them.
std::shared_ptr<RegionNode> MakeRectNode(const RectF& r) {
  auto n = std::make_shared<RegionNode>();
  n->kind = RegionNode::RectLeaf;
  n->rect = r;
  // A width or height of zero or less turns the leaf into Empty, so callers can pass degenerate
  // rectangles unchecked.
  if (r.Width <= 0 || r.Height <= 0) n->kind = RegionNode::Empty;
  return n;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
std::shared_ptr<RegionNode> MakePathNode(const GraphicsPath& p) {
  auto n = std::make_shared<RegionNode>();
  n->kind = RegionNode::PathLeaf;
  // The node gets its own GraphicsPath object, because callers such as TransformNode pass a local
  // that is gone once they return.
  n->path = std::make_shared<GraphicsPath>(p);
  return n;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
std::shared_ptr<RegionNode> MakeKindNode(RegionNode::Kind k) {
  auto n = std::make_shared<RegionNode>();
  n->kind = k;
  return n;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
// Mode decides which side is kept: Exclude is a without b, Complement is b without a. The result
// may be one of the operands itself rather than a new node, so it must not be modified. Apart from
// Replace, which ignores a, both operands must be non-null because their kinds are read.
std::shared_ptr<RegionNode> CombineNodes(std::shared_ptr<RegionNode> a, std::shared_ptr<RegionNode> b,
                                                       CombineMode mode) {
  using K = RegionNode;
  // Replace is resolved here and never stored as a node's op, so the tree walkers need no case for
  // it.
  if (mode == CombineModeReplace) return b;
  // Simplifications with empty and infinite operands keep trees small.
  switch (mode) {
    case CombineModeIntersect:
      if (a->kind == K::Infinite) return b;
      if (b->kind == K::Infinite) return a;
      if (a->kind == K::Empty || b->kind == K::Empty) return MakeKindNode(K::Empty);
      break;
    case CombineModeUnion:
      if (a->kind == K::Empty) return b;
      if (b->kind == K::Empty) return a;
      if (a->kind == K::Infinite || b->kind == K::Infinite) return MakeKindNode(K::Infinite);
      break;
    // Xor with an infinite operand has no shorter form, as there is no node kind for "everything
    // but"; it stays a Combine node. Even infinite xor infinite does, which Equals has to allow
    // for.
    case CombineModeXor:
      if (a->kind == K::Empty) return b;
      if (b->kind == K::Empty) return a;
      break;
    case CombineModeExclude:
      if (b->kind == K::Empty || a->kind == K::Empty) return a;
      if (b->kind == K::Infinite) return MakeKindNode(K::Empty);
      break;
    case CombineModeComplement:
      // Either way the answer is b: with a empty nothing is taken from it, and with b empty there
      // is nothing to take from.
      if (a->kind == K::Empty || b->kind == K::Empty) return b;
      if (a->kind == K::Infinite) return MakeKindNode(K::Empty);
      break;
    default:
      break;
  }
  auto n = std::make_shared<RegionNode>();
  n->kind = K::Combine;
  n->op = mode;
  n->a = std::move(a);
  n->b = std::move(b);
  return n;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
// Maps x to x*m[0] + y*m[2] + m[4] and y to x*m[1] + y*m[3] + m[5]. The result is a separate tree
// except for Empty and Infinite nodes, which no matrix of this use changes and which are handed
// back as they are.
std::shared_ptr<RegionNode> TransformNode(const std::shared_ptr<RegionNode>& n, const double* m) {
  switch (n->kind) {
    case RegionNode::Empty:
    case RegionNode::Infinite:
      return n;
    case RegionNode::RectLeaf: {
      // Without rotation or shear a rectangle stays a rectangle leaf. That matters beyond speed:
      // NodeToPixelRects refuses path leaves, so turning it into a path here would push such clips
      // onto slower routes.
      if (m[1] == 0 && m[2] == 0) {
        double x1 = n->rect.X * m[0] + m[4], x2 = (n->rect.X + n->rect.Width) * m[0] + m[4];
        double y1 = n->rect.Y * m[3] + m[5], y2 = (n->rect.Y + n->rect.Height) * m[3] + m[5];
        // A negative scale swaps the edges, hence min and fabs. With X 10, Width 20 and m[0] = -1,
        // x1 is -10 and x2 is -30, giving left -30 and width 20. A zero scale gives zero size, and
        // MakeRectNode makes that Empty.
        return MakeRectNode(RectF(REAL(std::min(x1, x2)), REAL(std::min(y1, y2)), REAL(fabs(x2 - x1)),
                                  REAL(fabs(y2 - y1))));
      }
      // Rotated or sheared, the rectangle can't be held as a RectF, so its outline is transformed
      // as a path.
      GraphicsPath p;
      p.AddRectangle(n->rect);
      Matrix mm;
      mm.SetData(m);
      p.Transform(&mm);
      return MakePathNode(p);
    }
    case RegionNode::PathLeaf: {
      GraphicsPath p(*n->path);
      Matrix mm;
      mm.SetData(m);
      p.Transform(&mm);
      return MakePathNode(p);
    }
    case RegionNode::Combine: {
      // The copy keeps kind and op; only the copy's children are replaced, leaving the original to
      // any region that still holds it.
      auto c = std::make_shared<RegionNode>(*n);
      c->a = TransformNode(n->a, m);
      c->b = TransformNode(n->b, m);
      return c;
    }
  }
  return n;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
bool NodeContains(const RegionNode& n, double x, double y) {
  switch (n.kind) {
    case RegionNode::Empty: return false;
    case RegionNode::Infinite: return true;
    case RegionNode::RectLeaf:
      // Left and top edges belong to the rectangle, right and bottom don't: X 0 with Width 10
      // contains 0 but not 10. Two rectangles side by side therefore never both claim a point on
      // their common edge.
      return x >= n.rect.X && x < n.rect.X + n.rect.Width && y >= n.rect.Y && y < n.rect.Y + n.rect.Height;
    case RegionNode::PathLeaf: return n.path->IsVisible(REAL(x), REAL(y));
    case RegionNode::Combine: {
      bool a = NodeContains(*n.a, x, y), b = NodeContains(*n.b, x, y);
      switch (n.op) {
        case CombineModeIntersect: return a && b;
        case CombineModeUnion: return a || b;
        case CombineModeXor: return a != b;
        case CombineModeExclude: return a && !b;
        case CombineModeComplement: return b && !a;
        default: return b;
      }
    }
  }
  return false;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
// Judges by structure alone. True is reliable, but a union of a rectangle with everything except
// that rectangle covers the plane and still answers false.
bool NodeIsInfinite(const RegionNode& n) {
  if (n.kind == RegionNode::Infinite) return true;
  if (n.kind != RegionNode::Combine) return false;
  switch (n.op) {
    case CombineModeIntersect: return NodeIsInfinite(*n.a) && NodeIsInfinite(*n.b);
    case CombineModeUnion: return NodeIsInfinite(*n.a) || NodeIsInfinite(*n.b);
    default: return false;
  }
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
// The outputs mean something only when the answer is true; on false they may be untouched or
// partly written. True doesn't prove the set non-empty, since cuts are not subtracted from the
// box.
bool NodeBounds(const RegionNode& n, double& l, double& t, double& r, double& b) {
  switch (n.kind) {
    case RegionNode::Empty: return false;
    case RegionNode::Infinite:
      // The unbounded plane is reported as a finite box, 8388608 units on a side, so that the
      // arithmetic on boxes in the Combine case works without special values.
      l = t = -4194304.0;
      r = b = 4194304.0;
      return true;
    case RegionNode::RectLeaf:
      l = n.rect.X; t = n.rect.Y; r = n.rect.X + n.rect.Width; b = n.rect.Y + n.rect.Height;
      return true;
    case RegionNode::PathLeaf: {
      if (n.path->GetPointCount() == 0) return false;
      RectF f;
      n.path->GetBounds(&f);
      l = f.X; t = f.Y; r = f.X + f.Width; b = f.Y + f.Height;
      // A path without width or height, such as a single horizontal line, encloses no area and
      // counts as empty.
      return f.Width > 0 && f.Height > 0;
    }
    case RegionNode::Combine: {
      double l1, t1, r1, b1, l2, t2, r2, b2;
      // Both sides are measured first; A and B record which set of four values may be read.
      bool A = NodeBounds(*n.a, l1, t1, r1, b1), B = NodeBounds(*n.b, l2, t2, r2, b2);
      switch (n.op) {
        case CombineModeIntersect:
          if (!A || !B) return false;
          l = std::max(l1, l2); t = std::max(t1, t2); r = std::min(r1, r2); b = std::min(b1, b2);
          // Boxes that only touch have no common area: 0..10 and 10..20 give l = r = 10, which is
          // empty.
          return l < r && t < b;
        case CombineModeExclude:
          if (!A) return false;
          // The box of a is kept whole even if b covers all of it. IsEmpty renders combinations
          // for this reason instead of relying on the bounds.
          l = l1; t = t1; r = r1; b = b1;
          return true;
        case CombineModeComplement:
          if (!B) return false;
          l = l2; t = t2; r = r2; b = b2;
          return true;
        default:
          if (!A && !B) return false;
          if (!A) { l = l2; t = t2; r = r2; b = b2; return true; }
          if (!B) { l = l1; t = t1; r = r1; b = b1; return true; }
          // Union and Xor take the box around both: 0..10 and 30..40 give 0..40, gap included.
          l = std::min(l1, l2); t = std::min(t1, t2); r = std::max(r1, r2); b = std::max(b1, b2);
          return true;
      }
    }
  }
  return false;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
bool NodeIsSimple(const RegionNode& n) {
  switch (n.kind) {
    case RegionNode::RectLeaf:
    case RegionNode::PathLeaf:
    case RegionNode::Infinite:
    case RegionNode::Empty:
      return true;
    case RegionNode::Combine:
      return n.op == CombineModeIntersect && NodeIsSimple(*n.a) && NodeIsSimple(*n.b);
  }
  return false;
}
}  // namespace gdiplus_impl
namespace Gdiplus {
}  // namespace Gdiplus
namespace gdiplus_impl {
// Each cairo_clip narrows the clip already on the context, so successive calls intersect, and a
// clip set by the caller stays in force. The caller's current path is discarded, and a path leaf
// leaves its fill rule set on the context. Check NodeClipsAsPaths first: a Combine node that is
// neither Intersect nor Exclude is handled as a Complement, whatever its op.
void ClipToNode(cairo_t* cr, const RegionNode& n) {
  switch (n.kind) {
    case RegionNode::Infinite: return;
    case RegionNode::Empty:
      cairo_new_path(cr);
      // Clipping by a rectangle without area leaves nothing that can be drawn on.
      cairo_rectangle(cr, 0, 0, 0, 0);
      cairo_clip(cr);
      return;
    case RegionNode::RectLeaf:
      cairo_new_path(cr);
      cairo_rectangle(cr, n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height);
      cairo_clip(cr);
      return;
    case RegionNode::PathLeaf:
      cairo_new_path(cr);
      AppendPath(cr, *n.path);
      // cairo_clip uses the context's current fill rule, so it has to be set before the clip.
      cairo_set_fill_rule(cr, n.path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                      : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      return;
    case RegionNode::Combine:
      if (n.op == CombineModeIntersect) {
        ClipToNode(cr, *n.a);
        ClipToNode(cr, *n.b);
        return;
      }
      // A leaf cut out of what stays: what stays, then everything within the clip so far but
      // the leaf (the clip's extents and the leaf as one even-odd path).
      const bool bExclude = n.op == CombineModeExclude;
      // The kept side must be clipped first, because the extents read below have to describe what
      // is left after it.
      ClipToNode(cr, bExclude ? *n.a : *n.b);
      const RegionNode& cut = bExclude ? *n.b : *n.a;
      double l = 0, t = 0, r = 0, b = 0;
      cairo_clip_extents(cr, &l, &t, &r, &b);
      // Nothing is left to cut from. The negated comparisons also return for NaN extents.
      if (!(r > l) || !(b > t)) return;
      // Saved because the cut needs even-odd, whatever rule was in force before.
      const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
      cairo_new_path(cr);
      // One unit of margin puts the outer edge outside the clip, so that edge adds no partly
      // covered pixels. For extents 0..100 it runs from -1 to 101.
      cairo_rectangle(cr, l - 1, t - 1, r - l + 2, b - t + 2);
      if (cut.kind == RegionNode::RectLeaf)
        cairo_rectangle(cr, cut.rect.X, cut.rect.Y, cut.rect.Width, cut.rect.Height);
      else if (cut.kind == RegionNode::PathLeaf)
        AppendPath(cr, *cut.path);
      // A point in the leaf is enclosed twice and drops out; any other point in the clip is
      // enclosed once and stays. Where the leaf reaches past the outer rectangle it counts as
      // inside, but the earlier clip already excludes that part.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      cairo_set_fill_rule(cr, rule);
      return;
  }
}

// The kept side may itself be a nested combination, while the side cut out must be a single leaf,
// matching what ClipToNode can add to its even-odd path.
bool NodeClipsAsPaths(const RegionNode& n) {
  if (n.kind != RegionNode::Combine) return true;
  // A leaf that an even-odd path with a rectangle round it turns inside out exactly: a
  // rectangle, or a path filled even-odd (a winding path crossing itself would not be).
  const auto cutsOut = [](const RegionNode& leaf) {
    // Where a winding path overlaps itself, a point can be enclosed twice by it and once by the
    // outer rectangle. Three is odd, so even-odd would keep a point that should be cut.
    return leaf.kind == RegionNode::RectLeaf ||
           (leaf.kind == RegionNode::PathLeaf && leaf.path->GetFillMode() == FillModeAlternate);
  };
  switch (n.op) {
    case CombineModeIntersect: return NodeClipsAsPaths(*n.a) && NodeClipsAsPaths(*n.b);
    case CombineModeExclude: return NodeClipsAsPaths(*n.a) && cutsOut(*n.b);
    case CombineModeComplement: return NodeClipsAsPaths(*n.b) && cutsOut(*n.a);
    // Clips can only shrink, so a union or xor can't be built from a sequence of them.
    default: return false;
  }
}
}  // namespace gdiplus_impl
namespace Gdiplus {

namespace {
// The caller owns the returned surface. Pixel (0, 0) stands for the point (x0, y0) of node space,
// and both children of a combination use the same origin and size so that their pixels line up.
cairo_surface_t* RenderNode(const RegionNode& n, int x0, int y0, int w, int h, bool aa) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  // cairo creates image surfaces zeroed, which is already the mask of an empty node.
  if (n.kind == RegionNode::Empty) return s;
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -x0, -y0);
  switch (n.kind) {
    case RegionNode::Infinite:
      cairo_paint(cr);
      break;
    case RegionNode::RectLeaf:
      cairo_rectangle(cr, n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height);
      cairo_fill(cr);
      break;
    case RegionNode::PathLeaf:
      AppendPath(cr, *n.path);
      cairo_set_fill_rule(cr, n.path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                      : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
      break;
    case RegionNode::Combine: {
      // This node's own surface isn't needed: the mask of a becomes the destination, and b is
      // composited onto it.
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      s = RenderNode(*n.a, x0, y0, w, h, aa);
      cairo_surface_t* b = RenderNode(*n.b, x0, y0, w, h, aa);
      cr = cairo_create(s);
      cairo_set_source_surface(cr, b, 0, 0);
      // Copying b is the fallback for any other mode, in agreement with NodeContains, which then
      // answers b too.
      cairo_operator_t op = CAIRO_OPERATOR_SOURCE;
      // Here a is the destination and b the source, and coverage multiplies. With a full and b
      // half covered, Intersect gives a half, Exclude 1 * (1 - 0.5) = a half, and Complement 0.5 *
      // (1 - 1) = 0.
      switch (n.op) {
        case CombineModeIntersect: op = CAIRO_OPERATOR_DEST_IN; break;
        case CombineModeUnion: op = CAIRO_OPERATOR_OVER; break;
        case CombineModeXor: op = CAIRO_OPERATOR_XOR; break;
        case CombineModeExclude: op = CAIRO_OPERATOR_DEST_OUT; break;
        case CombineModeComplement: op = CAIRO_OPERATOR_OUT; break;
        default: break;
      }
      cairo_set_operator(cr, op);
      cairo_paint(cr);
      // The context holds its own reference to b as its source, so this drops only the local one.
      cairo_surface_destroy(b);
      break;
    }
    default:
      break;
  }
  cairo_destroy(cr);
  // Callers read the bytes directly, and cairo requires a flush before that.
  cairo_surface_flush(s);
  return s;
}
}  // namespace

}  // namespace Gdiplus
namespace gdiplus_impl {
namespace {
// Most cells of the edge grid a clip is cut into before the mask is used instead.
constexpr size_t kMaxPixelRectCells = 4096;

// The edges of the node's rectangles, clamped to [0, limit]; false for a path, an edge off the
// pixel grid or a combination other than an intersection or a cut.
bool CollectRectEdges(const RegionNode& n, int wLimit, int hLimit, std::vector<int>& xs, std::vector<int>& ys) {
  switch (n.kind) {
    case RegionNode::Empty:
    // These have no edges; the surface border that NodeToPixelRects puts in the lists is enough
    // for them.
    case RegionNode::Infinite: return true;
    case RegionNode::PathLeaf: return false;
    case RegionNode::RectLeaf: {
      if (n.rect.Width < 0 || n.rect.Height < 0) return false;  // the mask fills those flipped
      const double e[4] = {n.rect.X, n.rect.X + n.rect.Width, n.rect.Y, n.rect.Y + n.rect.Height};
      for (int i = 0; i < 4; ++i) {
        // The size limit keeps the cast to int below in range, and it also rejects infinities. NaN
        // fails the comparison with its own floor.
        if (e[i] != std::floor(e[i]) || std::fabs(e[i]) > 1e9) return false;
        const int v = (int)e[i];
        // The first two entries are x edges, the last two y edges. Clamping keeps off-surface
        // rectangles usable: on a width of 100, edges -5 and 30 become 0 and 30.
        if (i < 2)
          xs.push_back(std::clamp(v, 0, wLimit));
        else
          ys.push_back(std::clamp(v, 0, hLimit));
      }
      return true;
    }
    case RegionNode::Combine:
      // Rectangles cut out of rectangles (a stroke kept off text): cairo's clip then leaves the
      // mask's pixels, antialiased edges within the rounding of their compositing.
      if (n.op != CombineModeIntersect && n.op != CombineModeExclude) return false;
      return CollectRectEdges(*n.a, wLimit, hLimit, xs, ys) && CollectRectEdges(*n.b, wLimit, hLimit, xs, ys);
  }
  return false;
}
}  // namespace

// True with no rectangles means that nothing is visible, while false means the caller must clip
// another way. Example: everything except (20, 10, 30, 20) on 100 x 50 gives xs 0, 20, 50, 100 and
// ys 0, 10, 30, 50. The middle band yields 0..20 and 50..100, the other two one full-width
// rectangle each, four in all.
bool NodeToPixelRects(const RegionNode& n, int w, int h, std::vector<RECT>& rects) {
  rects.clear();
  std::vector<int> xs{0, w}, ys{0, h};
  if (w <= 0 || h <= 0 || !CollectRectEdges(n, w, h, xs, ys)) return false;
  for (std::vector<int>* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    // Duplicates must go, or cells of zero width would appear and their sample would fall into the
    // neighbouring cell.
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  if (xs.size() * ys.size() > kMaxPixelRectCells) return false;
  // Between neighbouring edges the node is all in or all out: one sample a cell, runs of cells
  // inside a band become one rectangle.
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    int nRunStart = -1;
    // Runs one step past the last cell. There bInside is false, which closes a run that reaches
    // the right border at xs[i] = w.
    for (size_t i = 0; i + 1 <= xs.size(); ++i) {
      // Edges are whole numbers and cells at least one pixel wide, so an offset of 0.5 falls
      // strictly inside the cell and never on an edge.
      const bool bInside = i + 1 < xs.size() && NodeContains(n, xs[i] + 0.5, ys[j] + 0.5);
      if (bInside && nRunStart < 0) nRunStart = xs[i];
      if (!bInside && nRunStart >= 0) {
        rects.push_back(RECT{nRunStart, ys[j], xs[i], ys[j + 1]});
        nRunStart = -1;
      }
    }
  }
  return true;
}

cairo_surface_t* RenderNodeMask(const RegionNode& n, int x0, int y0, int w, int h, bool aa) {
  // Sizes are raised to at least 1 so that the surface has a pixel to read; the caller must
  // destroy it.
  return RenderNode(n, x0, y0, std::max(w, 1), std::max(h, 1), aa);
}
}  // namespace gdiplus_impl
namespace Gdiplus {

// ---- Region ----------------------------------------------------------------------------------------
Region::Region() : node_(MakeKindNode(RegionNode::Infinite)) {}
Region::Region(const RectF& r) : node_(MakeRectNode(r)) {}
Region::Region(const Rect& r) : node_(MakeRectNode(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)))) {}
Region::Region(const GraphicsPath* p) {
  // Even on a bad argument node_ has to be set, since the other methods dereference it without a
  // check.
  if (!p) { node_ = MakeKindNode(RegionNode::Empty); Set(InvalidParameter); return; }
  node_ = MakePathNode(*p);
}
// Takes a copy of the rectangles; the handle isn't kept, and the caller still owns it.
Region::Region(HRGN hrgn) {
  gdi::RegionObj* ro = gdi::LookupRegion(hrgn);
  if (!ro) { node_ = MakeKindNode(RegionNode::Empty); Set(InvalidParameter); return; }
  std::vector<RECT> rects = ro->rgn.Rects();
  if (rects.empty()) { node_ = MakeKindNode(RegionNode::Empty); return; }
  // A lone rectangle stays a leaf, which keeps the pixel-rectangle clip available for it.
  if (rects.size() == 1) {
    const RECT& r = rects[0];
    node_ = MakeRectNode(RectF(REAL(r.left), REAL(r.top), REAL(r.right - r.left), REAL(r.bottom - r.top)));
    return;
  }
  // With winding fill, rectangles drawn the same way round add up, so a point covered by more than
  // one still counts as inside.
  GraphicsPath p(FillModeWinding);
  for (const RECT& r : rects)
    p.AddRectangle(RectF(REAL(r.left), REAL(r.top), REAL(r.right - r.left), REAL(r.bottom - r.top)));
  node_ = MakePathNode(p);
}
Region::~Region() = default;
// The caller owns the object. An unknown handle still returns one, holding an empty region.
Region* Region::FromHRGN(HRGN hrgn) {
  Region* r = new Region(hrgn);
  return r;
}
Region* Region::Clone() const {
  Region* r = new Region();
  // Shares the tree instead of copying it; later changes to either region give that region a new
  // root and leave the other alone.
  r->node_ = node_;
  return r;
}
Status Region::MakeInfinite() { node_ = MakeKindNode(RegionNode::Infinite); return Ok; }
Status Region::MakeEmpty() { node_ = MakeKindNode(RegionNode::Empty); return Ok; }
// The current region is the left operand: Exclude removes other from it, Complement removes it
// from other.
Status Region::CombineNode(std::shared_ptr<RegionNode> other, CombineMode mode) {
  node_ = CombineNodes(node_, std::move(other), mode);
  return Ok;
}
// Generates the four overloads of one operation. A null pointer leaves the region unchanged.
// Passing the region itself works, because CombineNode takes its own reference to the node before
// node_ is replaced.
#define GP_REGION_OPS(Name, Mode)                                                                        \
  Status Region::Name(const RectF& r) { return CombineNode(MakeRectNode(r), Mode); }                   \
  Status Region::Name(const Rect& r) {                                                                  \
    return CombineNode(MakeRectNode(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height))), Mode); \
  }                                                                                                     \
  Status Region::Name(const GraphicsPath* p) {                                                          \
    if (!p) return Set(InvalidParameter);                                                               \
    return CombineNode(MakePathNode(*p), Mode);                                                         \
  }                                                                                                     \
  Status Region::Name(const Region* r) {                                                                \
    if (!r) return Set(InvalidParameter);                                                               \
    return CombineNode(r->node_, Mode);                                                                 \
  }
GP_REGION_OPS(Intersect, CombineModeIntersect)
GP_REGION_OPS(Union, CombineModeUnion)
GP_REGION_OPS(Xor, CombineModeXor)
GP_REGION_OPS(Exclude, CombineModeExclude)
GP_REGION_OPS(Complement, CombineModeComplement)
#undef GP_REGION_OPS

Status Region::Translate(REAL dx, REAL dy) {
  // Identity matrix with the offsets in the last two places; rectangle leaves stay rectangles.
  double m[6] = {1, 0, 0, 1, dx, dy};
  node_ = TransformNode(node_, m);
  return Ok;
}
Status Region::Transform(const Matrix* m) {
  if (!m) return Set(InvalidParameter);
  node_ = TransformNode(node_, m->Data());
  return Ok;
}
Status Region::GetBounds(RectF* r, const Graphics* g) const {
  (void)g;
  if (!r) return Set(InvalidParameter);
  double l, t, rr, b;
  // An empty region gives a zero rectangle and still returns Ok.
  if (!NodeBounds(*node_, l, t, rr, b)) { *r = RectF(); return Ok; }
  *r = RectF(REAL(l), REAL(t), REAL(rr - l), REAL(b - t));
  return Ok;
}
Status Region::GetBounds(Rect* r, const Graphics* g) const {
  if (!r) return Set(InvalidParameter);
  RectF f;
  GetBounds(&f, g);
  // Rounds outwards so that the whole region is covered: X 1.2 with Width 2.5 ends at 3.7, giving
  // left 1 and width 4 - 1 = 3.
  int l = (int)floor(f.X), t = (int)floor(f.Y);
  *r = Rect(l, t, (int)ceil(f.X + f.Width) - l, (int)ceil(f.Y + f.Height) - t);
  return Ok;
}
// Null stands for an infinite region, which a handle can't express. Otherwise the caller receives
// a new handle to delete.
HRGN Region::GetHRGN(const Graphics* g) const {
  (void)g;
  if (NodeIsInfinite(*node_)) return nullptr;
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  gdi::RegionObj* ro = gdi::LookupRegion(h);
  double l, t, r, b;
  if (!ro || !NodeBounds(*node_, l, t, r, b)) return h;
  int x0 = (int)floor(l), y0 = (int)floor(t), x1 = (int)ceil(r), y1 = (int)ceil(b);
  // The mask takes about a byte per pixel, so this caps it near 64 MB; 8192 x 8192 is the largest
  // square accepted.
  if (x1 <= x0 || y1 <= y0 || (int64_t)(x1 - x0) * (y1 - y0) > (int64_t(1) << 26)) return h;
  // Antialiasing is off because a GDI region has whole pixels only, each in or out.
  cairo_surface_t* m = RenderNodeMask(*node_, x0, y0, x1 - x0, y1 - y0, false);
  const uint8_t* data = cairo_image_surface_get_data(m);
  int stride = cairo_image_surface_get_stride(m);
  std::vector<std::vector<gdi::Span>> rows(y1 - y0);
  for (int y = 0; y < y1 - y0; ++y) {
    const uint8_t* row = data + (size_t)y * stride;
    int x = 0, w = x1 - x0;
    while (x < w) {
      while (x < w && row[x] < 128) ++x;
      if (x >= w) break;
      int s = x;
      while (x < w && row[x] >= 128) ++x;
      // Spans are half-open and moved back to node space. With x0 = 10 and only pixels 2 and 3
      // set, s is 2 and x is 4, giving 12..14.
      rows[y].push_back({x0 + s, x0 + x});
    }
  }
  // data points into the surface, so it may be released only after all rows are scanned.
  cairo_surface_destroy(m);
  ro->rgn.SetRows(y0, rows);
  return h;
}
BOOL Region::IsEmpty(const Graphics* g) const {
  (void)g;
  double l, t, r, b;
  if (!NodeBounds(*node_, l, t, r, b)) return TRUE;
  // For a single leaf, having bounds settles it; only combinations can have bounds and yet contain
  // nothing.
  if (node_->kind != RegionNode::Combine) return FALSE;
  if (NodeIsInfinite(*node_)) return FALSE;
  int x0 = (int)floor(l), y0 = (int)floor(t), x1 = (int)ceil(r), y1 = (int)ceil(b);
  // Beyond 4096 x 4096 pixels the region is taken as not empty without being rendered.
  if ((int64_t)(x1 - x0) * (y1 - y0) > (int64_t(1) << 24)) return FALSE;
  // Antialiasing is on here so that slivers thinner than a pixel leave some coverage; without it,
  // one that misses every pixel centre would vanish.
  cairo_surface_t* m = RenderNodeMask(*node_, x0, y0, x1 - x0, y1 - y0, true);
  const uint8_t* data = cairo_image_surface_get_data(m);
  int stride = cairo_image_surface_get_stride(m);
  bool any = false;
  for (int y = 0; y < y1 - y0 && !any; ++y)
    for (int x = 0; x < x1 - x0; ++x)
      if (data[(size_t)y * stride + x]) { any = true; break; }
  cairo_surface_destroy(m);
  return !any;
}
BOOL Region::IsInfinite(const Graphics* g) const { (void)g; return NodeIsInfinite(*node_); }
BOOL Region::IsVisible(REAL x, REAL y, const Graphics* g) const { (void)g; return NodeContains(*node_, x, y); }
BOOL Region::IsVisible(const RectF& r, const Graphics* g) const {
  // Works on a temporary region, so this one is unchanged. A rectangle without area starts out
  // empty and gives FALSE.
  Region tmp(r);
  tmp.Intersect(this);
  return !tmp.IsEmpty(g);
}
BOOL Region::Equals(const Region* o, const Graphics* g) const {
  if (!o) return FALSE;
  Region x;
  // The xor holds the points that belong to just one of the two regions, so finding none means
  // they are equal.
  x.node_ = CombineNodes(node_, o->node_, CombineModeXor);
  if (NodeIsInfinite(*node_) != NodeIsInfinite(*o->node_)) return FALSE;
  // Two infinite regions must be settled before IsEmpty: their xor stays a Combine node with the
  // bounds of the whole plane, far over the size limit there, and would be reported as not empty.
  if (NodeIsInfinite(*node_)) return TRUE;
  return x.IsEmpty(g);
}

}  // namespace Gdiplus
