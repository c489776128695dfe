// The text areas of floating frames (text frames, labels, text boxes, graph boxes, table boxes,
// header and footer boxes). They are paragraph areas that differ only in a few operations;
// the owning frame creates its area through the area's class record, is its parent, draws it
// and deletes it with itself.
//
//   CFloatPaibanArea            layout mode of the frame; the caret stays inside on up/down
//   CFixsizeFloatPaibanArea     the box keeps its size; caret only while the mouse is over it
//   CLabelFloatPaibanArea       no gap above the first line, no paragraph marks, lines may
//                               reach the page's right margin, entered only while label text
//                               editing is on
//   CTableboxFloatPaibanArea    a fixed-size box whose rows are measured again
//   CGraphboxFloatPaibanArea    no caret, no paragraph marks, only Delete is typed
//
// Every kind reports the paragraph area's type id (9803), which is what a stored frame body
// holds. A copy of an area must keep its kind all the same: CreateObjectCopy makes copies of
// the source's own class rather than of the class the type-id table gives for its id.
#pragma once

#include "model/typetable.h"

#include "model/paraarea.h"

// Character code with which the engine passes the Delete key to an area.
enum : UINT { AREA_CHAR_DELETE = 14 };

// The smallest width of a frame's text area, 0.01 mm.
enum : int { FLOAT_AREA_MIN_WIDTH = 211 };

// What a text area asks of the frame that owns it (the frame classes implement it).
class CFloatFrameServices {
 public:
  virtual ~CFloatFrameServices() = default;
  // The absolute position of the frame's point 0 into *pOrigin; returns the frame's rotation
  // in 0.01 degree, by which its text is turned about that point.
  virtual int GetTextRotation(POINT* pOrigin) const = 0;
};

// An object the document shows on several pages (header and footer boxes): stored once on its
// home page (the page of its top edge) and repeated, at the same place, on every page index
// (0 = the first page) for which IsVisibleOnPage is true.
class CPageRepeatedServices {
 public:
  virtual ~CPageRepeatedServices() = default;
  virtual BOOL IsVisibleOnPage(int nPage) const = 0;
};

class CFloatPaibanArea : public CParaPaibanArea {
  DECLARE_DYNCREATE(CFloatPaibanArea)
 public:
  explicit CFloatPaibanArea(CDrawObject* pParent = nullptr);
  ~CFloatPaibanArea() override;

  // The layout mode of the owning frame (the parent object); in the text flow without one.
  BYTE GetLayoutMode() const override;
  // Inside a frame the area's x and y are in the frame's own system (the frame's x and y plus
  // the margins): the rectangle is the frame's moved by the difference.
  CRect& GetRect(CRect& rc) const override;
  // Up and down keys at the area's edge do not move the caret out.
  BOOL KeepsCaretInside() const override;
};

class CFixsizeFloatPaibanArea : public CFloatPaibanArea {
  DECLARE_DYNCREATE(CFixsizeFloatPaibanArea)
 public:
  explicit CFixsizeFloatPaibanArea(CDrawObject* pParent = nullptr);
  ~CFixsizeFloatPaibanArea() override;

  // Only while the engine's last mouse point lies inside the area (both on the canvas).
  BOOL WantsCaret() const override;
  // The box keeps its size: nothing is measured, nothing changes.
  int Remeasure() override;
  // Lines break at the box's own width (not at the paper's edge) and what is placed in the
  // box must fit it.
  BOOL LimitsObjectSize() const override;
};

class CLabelFloatPaibanArea : public CFloatPaibanArea {
  DECLARE_DYNCREATE(CLabelFloatPaibanArea)
 public:
  explicit CLabelFloatPaibanArea(CDrawObject* pParent = nullptr);
  ~CLabelFloatPaibanArea() override;

  // The area base's set-up, then a paragraph without line spacing and one line at top 0 as
  // high as the empty text; the area is as high as that line.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // A click enters the area only while label text editing is on.
  BOOL IsLabelTextArea() const override;
  BOOL ShowsParagraphMark(int nLine) const override;
  // Page width minus right margin minus the area's left: lines may reach the right margin.
  int GetLineContentWidth(int nLine) const override;
};

class CTableboxFloatPaibanArea : public CFixsizeFloatPaibanArea {
  DECLARE_DYNCREATE(CTableboxFloatPaibanArea)
 public:
  explicit CTableboxFloatPaibanArea(CDrawObject* pParent = nullptr);
  ~CTableboxFloatPaibanArea() override;

  // Unlike other fixed-size boxes, the rows are measured again (the line area's measuring).
  int Remeasure() override;
};

class CGraphboxFloatPaibanArea : public CFixsizeFloatPaibanArea {
  DECLARE_DYNCREATE(CGraphboxFloatPaibanArea)
 public:
  explicit CGraphboxFloatPaibanArea(CDrawObject* pParent = nullptr);
  ~CGraphboxFloatPaibanArea() override;

  BOOL WantsCaret() const override;
  BOOL ShowsParagraphMark(int nLine) const override;
  // Only Delete (code 14) reaches the area; every other character is ignored.
  BOOL OnChar(UINT nChar) override;
};

