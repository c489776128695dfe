// The block arrows (types 2700 to 2725): preset outlines in a four-corner frame with one to
// three adjust points (shaft width, head length, box size) that the user drags to change the
// proportions. Points 0 to 3 are the frame corners, 4 to 6 the adjust points; every point is
// a handle. Nothing but the points is kept: the outline is computed from them on every draw,
// hit test and drag outline.
//
// An adjust handle moves its point (on one axis or both) and then holds it inside the limits
// of its class. A corner handle resizes the frame as any framed shape does and puts every
// adjust point back at the same fraction of the new frame, so the proportions survive the
// resize. Four arrows (left, down and the two boxed arrows pointing back) store their
// sibling's points turned by half a turn and share its outline and limits; the swallow tail
// is the pentagon with a notch in its tail and shares the pentagon's handles.
//
// A frame of zero width or height (only a damaged file holds one) has no outline: such an
// arrow draws nothing and is never hit.
#pragma once

#include "objects/shapes/pathrect.h"
#include "objects/shapes/presetframe.h"

// Type ids of the block arrows.
enum : int {
  ARROW_TYPE_RIGHT = 2700,
  ARROW_TYPE_LEFT = 2701,
  ARROW_TYPE_UP = 2702,
  ARROW_TYPE_DOWN = 2703,
  ARROW_TYPE_LEFTRIGHT = 2704,
  ARROW_TYPE_UPDOWN = 2705,
  ARROW_TYPE_LEFTRIGHTUPDOWN = 2706,
  ARROW_TYPE_FIVELINE = 2707,
  ARROW_TYPE_SWALLOWTAIL = 2708,
  ARROW_TYPE_RECTLEFTARROWRIGHT = 2709,
  ARROW_TYPE_RECTRIGHTARROWLEFT = 2710,
  ARROW_TYPE_RECTDOWNARROWUP = 2711,
  ARROW_TYPE_RECTUPARROWDOWN = 2712,
  ARROW_TYPE_RECT_ARROWLEFTRIGHT = 2713,
  ARROW_TYPE_RECT_ARROWUPDOWN = 2714,
  ARROW_TYPE_RECTLEFT_ARROWUP = 2715,
  ARROW_TYPE_RECTLEFT_ARROWDOWN = 2716,
  ARROW_TYPE_ARROWLEFTUP = 2717,
  ARROW_TYPE_SWALLOWTAILARROW = 2718,
  ARROW_TYPE_LEFTRIGHTUP = 2719,
  ARROW_TYPE_RECTMID_LEFTRIGHTUPDOWN = 2720,
  ARROW_TYPE_VIRTUALARROWRIGHT = 2721,
  ARROW_TYPE_TURNUP = 2722,
  ARROW_TYPE_TURNDOWN = 2723,
  ARROW_TYPE_LEFTDOWNTORIGHTUP = 2724,
  ARROW_TYPE_LEFTUPTORIGHTDOWN = 2725,
};

// One block arrow whose outline and handles are its own.
#define DECLARE_BLOCK_ARROW(Name)                                            \
  class Name : public CDrawObject_Abstract_LinePathRect {                    \
    DECLARE_DYNCREATE(Name)                                                  \
   public:                                                                   \
    Name();                                                                  \
    int GetObjectType() const override;                                      \
    int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const override; \
    void MoveHandle(CDragState& drag, int dx, int dy) override;              \
                                                                             \
   protected:                                                                \
    Name(int nPointCount, int nWidth, int nHeight);                          \
  };

// A block arrow built on a sibling whose handles it shares.
#define DECLARE_DERIVED_BLOCK_ARROW(Name, Sibling) \
  class Name : public Sibling {                    \
    DECLARE_DYNCREATE(Name)                        \
   public:                                         \
    Name();                                        \
    int GetObjectType() const override;            \
  };

DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_Right)
DECLARE_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_Left, CDrawObject_ArrowEx_Right)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_Up)
DECLARE_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_Down, CDrawObject_ArrowEx_Up)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_LeftRight)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_UpDown)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_LeftRightUpDown)
// The pentagon whose tip (point 4) may be dragged to any x; the tip stays at half height and
// keeps its distance from the right side when the frame is resized.
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_FiveLine)
DECLARE_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_SwallowTail, CDrawObject_ArrowEx_FiveLine)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_RectLeftArrowRight)
DECLARE_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_RectRightArrowLeft, CDrawObject_ArrowEx_RectLeftArrowRight)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_RectDownArrowUp)
DECLARE_DERIVED_BLOCK_ARROW(CDrawObject_ArrowEx_RectUpArrowDown, CDrawObject_ArrowEx_RectDownArrowUp)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_Rect_ArrowLeftRight)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_Rect_ArrowUpDown)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_RectLeft_ArrowUp)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_RectLeft_ArrowDown)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_ArrowLeftUp)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_SwallowTailArrow)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_LeftRightUp)
DECLARE_BLOCK_ARROW(CDrawObject_ArrowEx_RectMid_LeftRightUpDown)

// The right arrow behind two stripes: the body and each stripe are filled and stroked as
// shapes of their own; the hit test takes the whole outline.
class CDrawObject_ArrowEx_VirtualArrowRight : public CDrawObject_Abstract_LinePathRect {
  DECLARE_DYNCREATE(CDrawObject_ArrowEx_VirtualArrowRight)
 public:
  CDrawObject_ArrowEx_VirtualArrowRight();
  int GetObjectType() const override;
  int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Abstract_LinePathRect::Draw;
};

// The bent arrows: their vertices are joined by lines and elliptic arcs.
#define DECLARE_CURVED_BLOCK_ARROW(Name)                                                      \
  class Name : public CDrawObject_Abstract_LinePathRect {                                     \
    DECLARE_DYNCREATE(Name)                                                                   \
   public:                                                                                    \
    Name();                                                                                   \
    int GetObjectType() const override;                                                       \
    int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const override;                  \
    void MoveHandle(CDragState& drag, int dx, int dy) override;                               \
    void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const override; \
  };

// The U-turn arrows keep fixed proportions (frame corners only).
DECLARE_CURVED_BLOCK_ARROW(CDrawObject_ArrowEx_TurnUp)
DECLARE_CURVED_BLOCK_ARROW(CDrawObject_ArrowEx_TurnDown)
DECLARE_CURVED_BLOCK_ARROW(CDrawObject_ArrowEx_LeftDownToRightUp)
DECLARE_CURVED_BLOCK_ARROW(CDrawObject_ArrowEx_LeftUpToRightDown)

#undef DECLARE_BLOCK_ARROW
#undef DECLARE_DERIVED_BLOCK_ARROW
#undef DECLARE_CURVED_BLOCK_ARROW
