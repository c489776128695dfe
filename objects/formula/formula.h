// CDrawObject_Formula: the base of every formula template, an inline object that sits in the
// text like a character and owns typesetting areas, its slots, into which the user types. The
// kinds differ in how many slots they make, at which sizes, where they place them and which
// glyph (bar, sign, bracket, arrow) they draw around them; what they share is here: the slot
// array and the glyph colour, caret movement between slots, the placeholders of empty slots,
// persistence and copying.
//
// Layout protocol of every kind: InitAfterInsert makes the slots and sets the size from
// theirs, Remeasure recomputes the size after a slot changed (1 when it did), LayoutChildren
// places the slots on the template's anchor line, GetBaseline says how the template stands
// on the text line and Draw draws the slots (this base) and then the kind's glyph.
//
// Body as stored (after the drawing-object body): the colour (u32 ARGB), one chunk per slot
// tagged with the slot area's type id and holding the area's body, then the end tag.
//
// CDrawObject_Formula_OneArea: the base of templates with one slot inside four margins.
#pragma once

#include "model/drawobject.h"
#include "platform/core/coll_array.h"

class CPaibanArea;

// Largest and smallest of three or four integers.
int Max3(int a, int b, int c);
int Min3(int a, int b, int c);
int Max4(int a, int b, int c, int d);
int Min4(int a, int b, int c, int d);

// Files of these versions stored the template colour as 0x00BBGGRR.
enum : LONG {
  FORMULA_OLD_COLOR_FIRST_VERSION = 5000001,
  FORMULA_OLD_COLOR_LAST_VERSION = 5040999,
};

class CDrawObject_Formula : public CDrawObject {
  DECLARE_DYNAMIC(CDrawObject_Formula)
 public:
  CDrawObject_Formula();
  ~CDrawObject_Formula() override;

  BOOL IsInline() const override;
  // Copies the fields, the colour and a copy of every slot (appended to this template's).
  void CopyFrom(const CDrawObject* pSource) override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  int FindText(CPaibanArea* pPattern, int nStart) override;
  void Recompute() override;
  void Refresh() override;
  BOOL HasChildAreas() const override;
  CPaibanArea* GetFirstChildArea() const override;
  CPaibanArea* GetChildArea(int nIndex) const override;
  // Kind 1 at half the height; most kinds answer their own.
  int GetBaseline(int* pKind) const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  // The slots; a kind draws its glyph after calling this.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  // Entering (bEntering): the first slot for forward keys, the last for the others. Leaving
  // the slot that holds the caret: the next or previous slot, null past either end.
  CPaibanArea* GetCaretTargetArea(UINT nKey, BOOL bEntering) override;
  void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) override;
  void ApplyFont(const CFontDescr* pFont) override;
  void RemapFontIndexes(const CWordArray& oldToNew) override;
  void RemapParaFormats(const CWordArray& paraMap, const CWordArray& itemMap) override;
  BOOL IsFormulaLike() const override;
  CPaibanArea* GetParentArea() const override;

  // ---- Operations the template adds ----

  // Vertical space between two lines of a multi-line slot (0.01 mm).
  virtual int GetTemplateGap() const;
  // Whether the slots fit what the kind lays out (count and classes); a loaded template
  // that answers false is refused as damaged.
  virtual BOOL HasValidSlots() const;

  // ---- Helpers of the kinds ----

  int GetSlotCount() const { return static_cast<int>(m_arrSlots.GetSize()); }
  CPaibanArea* GetSlot(int i) const;
  // Makes a one-line or multi-line slot, appends it and sets it up at the size (twips).
  CPaibanArea* AddSlot(BOOL bOneLine, int nSize);
  // Appends a slot made by the caller (of any slot class) and sets it up at the size (twips).
  CPaibanArea* AppendSlot(CPaibanArea* pSlot, int nSize);
  // Whether slot i exists and is of the slot type id.
  BOOL IsSlotOfType(int i, LONG nTypeId) const;
  // Width, height and first-line ascent of slot i; 0 past the end.
  int SlotWidth(int i) const;
  int SlotHeight(int i) const;
  int SlotAscent(int i) const;
  // Font size (twips) of the character at position 0 of slot i; 240 when it has none.
  int SlotFontSize(int i) const;
  // Draws a line between two document points in the glyph colour, nHimetric wide (at least
  // one pixel).
  void DrawGlyphLine(Gdiplus::Graphics* pGraphics, int x0, int y0, int x1, int y1, int nHimetric = 25) const;
  // Whether slot i is a one-line (or a multi-line) formula slot; false past the end.
  BOOL IsCharSlot(int i) const;
  BOOL IsLineSlot(int i) const;
  // Raises the slot's width to at least its context font height divided by nDivisor.
  static void RaiseMinimumWidth(CPaibanArea* pSlot, int nDivisor);
  // Gives the slot the template's anchor line and the position (x, y) relative to the
  // template's own.
  void PlaceSlot(CPaibanArea* pSlot, int dx, int dy) const;
  // Whether the page is printed or rendered to a picture (no screen-only marks).
  BOOL IsPageLocalDrawing() const;
  // Canvas point of a document point, through the document engine (100 % without one).
  CPoint DocToCanvas(int x, int y) const;
  int ToPixels(int nHimetric) const;
  // The glyph pen width: max(1, pixels of nHimetric).
  int GlyphPenWidth(int nHimetric) const;
  // The end of every Remeasure: takes the measured size, lays the slots out again (a changed
  // slot moves its neighbours even when the size stays) and answers 1 when the size changed.
  int ApplyMeasuredSize(LONG nWidth, LONG nHeight);

  CObArray m_arrSlots;  // owned CPaibanArea pointers in slot order
  DWORD m_crColor;      // ARGB colour of the glyphs
};

class CDrawObject_Formula_OneArea : public CDrawObject_Formula {
  DECLARE_DYNAMIC(CDrawObject_Formula_OneArea)
 public:
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  int GetBaseline(int* pKind) const override;
  BOOL HasValidSlots() const override;

  // True: a one-line slot; false: a multi-line one.
  virtual BOOL UsesCharSlot() const;
  virtual int GetLeftMargin() const = 0;
  virtual int GetRightMargin() const = 0;
  virtual int GetTopMargin() const = 0;
  virtual int GetBottomMargin() const = 0;
};
