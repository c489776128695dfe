// CDrawObject_Geometry_AbstractFloatPaibanFrame: the base of the floating text frames, a
// rectangle frame of four points that owns a floating text area (model/floatarea.h) in which
// the user types text, formulas and further objects. The area is made with the frame, is the
// frame's own (its parent is the frame), lies inside the frame's border and margins and dies
// with it. Two families derive from it: text frames sized by their text (floattext.h) and
// boxes of fixed size (floatbox.h).
//
// The area's x and y are kept in the frame's own system: area x = frame x + left margin + half
// the pen width, area y = frame y + top margin + half the pen width; the area's anchor line is
// the frame's. A text area is never narrower than FLOAT_AREA_MIN_WIDTH.
//
// The frame's body replaces the whole object body: the geometry body (with its end tag), then
//   chunk 10      the text area's body
//   chunk 40003   u16, one margin for all four sides (when they are equal)
//   chunk 40004   u16 left, right, top, bottom (otherwise)
//   end tag
// A body without its area, or with an area body that does not read, is damage: no frame is
// left without its area.
#pragma once

#include "model/floatarea.h"
#include "objects/shapes/rectshapeobject.h"

enum : WORD {
  FRAME_CHUNK_AREA = 10,
  FRAME_CHUNK_MARGIN = 40003,
  FRAME_CHUNK_MARGINS = 40004,
};

// Line dash code of a frame that has no line of its own (a new frame's).
enum : DWORD { FRAME_NO_LINE_DASH = 5 };

class CDrawObject_Geometry_AbstractFloatPaibanFrame : public CDrawObject_Basic_RectShapeObject,
                                                      public CFloatFrameServices {
  DECLARE_DYNAMIC(CDrawObject_Geometry_AbstractFloatPaibanFrame)
 public:
  // A frame of the given size owning pArea (made by the concrete kind, never null); margins 0,
  // no line, floating in front of the text.
  CDrawObject_Geometry_AbstractFloatPaibanFrame(int nWidth, int nHeight, CFloatPaibanArea* pArea);
  ~CDrawObject_Geometry_AbstractFloatPaibanFrame() override;

  // ---- Object operations ----

  // The geometry copy, the four margins, then a copy of the other frame's area.
  void CopyFrom(const CDrawObject* pSource) override;
  // Makes the frame the area's parent and sets the area up; keeps the object.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void MoveBy(int dx, int dy) override;
  BOOL HasChildAreas() const override;
  void LayoutChildren() override;
  void Recompute() override;
  CPaibanArea* GetFirstChildArea() const override;
  // The four points turned about point 0, grown by half the pen width.
  CRect& GetDrawBounds(CRect& rc) const override;
  // The area when the canvas point lies in its canvas rectangle (in the frame's own axes),
  // else the frame.
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  // None for a frame in the text flow when entering, else the area.
  CPaibanArea* GetCaretTargetArea(UINT nKey, BOOL bEntering) override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) override;
  void ApplyFont(const CFontDescr* pFont) override;
  void RemapFontIndexes(const CWordArray& oldToNew) override;
  void RemapParaFormats(const CWordArray& paraMap, const CWordArray& itemMap) override;

  // ---- Geometry operations ----

  CDrawObject* GetTextArea() const override;
  BOOL StoresRotation() const override;
  // Point 0 (its working point while drag feedback is drawn); the rotation drag's angle while
  // a rotation is dragged, else the stored rotation.
  double GetRotationCentre(POINT* pCentre) const override;
  int GetOutlinePointCount() const override;
  BOOL CanRotate() const override;
  // The geometry rule, then the area placed and sized inside; a width that changed is kept at
  // least FLOAT_AREA_MIN_WIDTH and the area laid out again.
  void ApplyAbsolutePoints() override;
  // Fill, the dashed placeholder border or the outline, then the text.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // ---- Operations the frame adds ----

  // Draws the text area (the area turns itself by GetTextRotation).
  virtual void DrawText(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
  // Whether the dashed placeholder border is drawn instead of the outline: never with a line
  // of its own, in drag feedback or on paper and pictures; otherwise for an empty area, a
  // selected frame, or while the caret's area lies inside the frame's area.
  virtual BOOL ShowsPlaceholderFrame() const;
  int GetTextRotation(POINT* pOrigin) const override;
  // The number of points the kind has: the four corners, and the points of its own after them.
  virtual int GetFramePointCount() const { return 4; }

  // ---- Services ----

  CFloatPaibanArea* GetArea() const { return m_pArea; }
  // New margins; the frame lays its area out again (Recompute).
  void SetMargins(WORD nLeft, WORD nRight, WORD nTop, WORD nBottom);
  // Half the pen width (integer half), the offset of the area from the frame's border.
  int HalfPen() const { return m_LineStyle.m_nWidth / 2; }
  // A canvas point taken back into the frame's own, unturned axes.
  CPoint UnturnCanvasPoint(int x, int y) const;
  // Places the area inside the frame (x, y and anchor line).
  void PlaceArea();
  // Places the area and sizes it to the frame less margins and pen.
  void FitAreaToFrame();
  // Lays the area's lines out at its width, again until the width stops changing (a text frame
  // sizes itself to the lines it gets), and places the area.
  void LayOutArea();

  WORD m_nLeftMargin;
  WORD m_nRightMargin;
  WORD m_nTopMargin;
  WORD m_nBottomMargin;

 protected:
  CFloatPaibanArea* m_pArea;  // owned, never null
};

// The chunks a frame writes after its geometry body, shared with the frames whose text area is
// of another kind: the area's body, the margins (one chunk when all four are equal), the end
// tag. Loading reads the area in place with pOwner as its parent and answers FALSE when the
// body held no area; an unknown chunk raises the unknown-content flag.
void SaveFrameTextChunks(CFile* pFile, const CPaibanArea& area, WORD nLeft, WORD nRight, WORD nTop, WORD nBottom);
BOOL LoadFrameTextChunks(CFile* pFile, CPaibanArea& area, CDrawObject* pOwner, WORD& nLeft, WORD& nRight, WORD& nTop,
                         WORD& nBottom);
