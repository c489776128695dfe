// Atom and group labels of structural formulas: a small chemistry text frame (an atom-label area,
// chemistryareas.h) with one hot point, the centre of its first character, on which bonds end.
//
//   CDrawObject_Chemistry_Molecula_Formula        4700  an empty label
//   CDrawObject_Chemistry_Molecula_Formula_C …    4701  … 4716: labels made with a ready text
//   CDrawObject_Chemistry_Molecula_Formula_n            ("C", "H", … "CH3", "COOH", "m", "n")
//
// Points: the four frame corners, then the anchor (point 4), the label's only key point and
// handle. While the label is not edited it draws its text itself, arranged about its leading
// atom: the rest of the group to the right (CH3), to the left (H3C), above or below it. The
// arrangement (0 to 8) is chosen on the label's page or, for the automatic ones, from the bonds
// that end on the anchor. Its body is the chemistry frame's (equation.h) with the property
// chunk 2610: one byte, the arrangement.
#pragma once

#include "model/objecttypeid.h"
#include "objects/chemistry/equation.h"

enum : int {
  MOLECULA_FORMULA_TYPE_ID = ObjectTypeId::Chemistry_Molecula_Formula,
  MOLECULA_ANCHOR_POINT = 4,  // index of the anchor among the points
  MOLECULA_POINT_COUNT = 5,
  MOLECULA_BOND_REACH = 300,      // a bond end this near the anchor (each axis) arrives at it
  MOLECULA_MIN_FRAME_SIDE = 300,  // sides of a frame resized by a handle
  MOLECULA_PAGE_ARRANGEMENT = 0,
  MOLECULA_PAGE_FONT = 1,
};
enum : WORD { MOLECULA_FORMULA_CHUNK = 2610 };
enum : UINT {
  MOLECULA_ARRANGEMENT_CAPTION = 9882,  // "排版"
  MOLECULA_FONT_CAPTION = 9883,         // "字体"
};

// Arrangements of a label's text about its leading atom.
enum : BYTE {
  MOLECULA_AUTO = 0,     // chosen from the bonds
  MOLECULA_RIGHT = 1,    // the rest to the right
  MOLECULA_LEFT = 2,     // the rest to the left (read backwards atom by atom)
  MOLECULA_UP_AUTO = 3,  // the rest one line above, side chosen from the bonds
  MOLECULA_UP_RIGHT = 4,
  MOLECULA_UP_LEFT = 5,
  MOLECULA_DOWN_AUTO = 6,  // the rest one line below, side chosen from the bonds
  MOLECULA_DOWN_RIGHT = 7,
  MOLECULA_DOWN_LEFT = 8,
  MOLECULA_ARRANGEMENT_COUNT = 9,
};

// Bytes of the leading atom of a label text: a double-byte character (lead byte 0xA0 or above)
// is one; otherwise the first byte with the following bytes that are printable ASCII other than
// an uppercase letter (C of "CH3", Cl of "Cl", S of "SO3H").
int GetLeadingAtomLength(const char* pszText, int nLength);

class CDrawObject_Chemistry_Molecula_Formula : public CDrawObject_Chemistry_Equation {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Molecula_Formula)
 public:
  CDrawObject_Chemistry_Molecula_Formula();

  int GetObjectType() const override;
  // The anchor, kind 0, for index 0 or all (-1); other indexes give it with kind -1.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The chemistry frame's set-up, then the preset text in the label's font (digits in its
  // subscript variant), the caret after it.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The frame sized by its text, the anchor on the centre of the first character.
  void Recompute() override;
  int Remeasure() override;
  // While edited the frame; otherwise the drawn text's rectangles.
  BOOL HitTest(int x, int y) const override;
  // The arrangement page and the font page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Chemistry_Equation::Draw;
  // Page 0 the arrangement; page 1 the font of the first character. Back from page 1 the font
  // becomes the font of the whole text, digits in its subscript variant.
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL IsFormulaLike() const override;
  BOOL CanRotateInCombo() const override;
  int GetPlacementPointIndex() const override;
  // The selected label dragged by a corner handle resizes its frame (sides at least 300), the
  // anchor keeping its offset from point 0; otherwise the whole label moves.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void MoveVertex(CDragState& drag, int dx, int dy) override;
  // The anchor turns about the centre; the label moves with it and stays upright.
  void RotatePoints(int cx, int cy, double dAngle) override;
  // The anchor goes onto the point of the partner of the first hot join on it.
  void FollowHotJoinedPoint() override;
  BOOL AllowsHotJoin() const override;

  // The text a preset label starts with; null for the plain label.
  virtual const char* GetPresetText() const;

  // Whether the caret's area is the label's text or lies inside it.
  BOOL IsBeingEdited() const;
  // The arrangement used: the chosen one, or for the automatic ones the one the bonds ending on
  // the anchor ask for.
  int ResolveLayoutMode() const;
  // The canvas rectangles of the drawn text: the whole text (result 1), or the leading atom and
  // the rest of the text on its line above or below (result 2).
  int GetLabelRects(CRect* pFirst, CRect* pSecond) const;
  CChemistryEquationPaibanArea* GetLabelText() { return &m_Text; }

  BYTE m_nArrangement = MOLECULA_AUTO;

 protected:
  int GetFramePointCount() const override;

 private:
  // The anchor placed on the first character's centre (from the stored points).
  void PlaceAnchor();
  // What the text drawing needs: the runs' canvas geometry.
  struct Layout;
  BOOL MakeLayout(Layout& layout) const;
  void DrawArranged(Gdiplus::Graphics* pGraphics, const Layout& layout) const;
  void DrawPlaceholder(Gdiplus::Graphics* pGraphics, const POINT* pPoints, const Layout& layout) const;
};

#define MOLECULA_PRESET_CLASS(Name)                                                                     \
  class CDrawObject_Chemistry_Molecula_Formula_##Name : public CDrawObject_Chemistry_Molecula_Formula { \
    DECLARE_DYNCREATE(CDrawObject_Chemistry_Molecula_Formula_##Name)                                    \
   public:                                                                                              \
    int GetObjectType() const override;                                                                 \
    const char* GetPresetText() const override;                                                         \
  };
MOLECULA_PRESET_CLASS(C)
MOLECULA_PRESET_CLASS(H)
MOLECULA_PRESET_CLASS(O)
MOLECULA_PRESET_CLASS(N)
MOLECULA_PRESET_CLASS(CL)
MOLECULA_PRESET_CLASS(BR)
MOLECULA_PRESET_CLASS(CH)
MOLECULA_PRESET_CLASS(CH2)
MOLECULA_PRESET_CLASS(CH3)
MOLECULA_PRESET_CLASS(OH)
MOLECULA_PRESET_CLASS(NO2)
MOLECULA_PRESET_CLASS(NH2)
MOLECULA_PRESET_CLASS(COOH)
MOLECULA_PRESET_CLASS(SO3H)
MOLECULA_PRESET_CLASS(m)
MOLECULA_PRESET_CLASS(n)
#undef MOLECULA_PRESET_CLASS
