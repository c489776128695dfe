// Chemical bonds of structural formulas: a line between two points drawn as one of eighteen
// bond kinds (single, double, triple, bold, coordinate, wedges, hashed, dotted, dashed, wavy,
// crossed, and the brackets of a repeating unit).
//
//   CDrawObject_Chemistry_Bond    4800  single bond
//   CDrawObject_Chemistry_Bond2   4802  double bond (spacing 200 %)
//   CDrawObject_Chemistry_Bond3   4804  triple bond (spacing 200 %)
//   CDrawObject_Chemistry_Bond4   4806  bold bond (line width 0.88 mm)
//   CDrawObject_Chemistry_Bond5   4808  solid wedge (base 2 mm)
//   CDrawObject_Chemistry_Bond6   4810  hashed wedge (strokes up to 2 mm, 500 % apart)
//
// The style byte is kind x 2 + reverse bit (the reverse bit puts the second line on the other
// side, or the narrow end at the other end); three measures (0.01 mm, or percent of the line
// width where the kind says so) size the parts. Bonds join atom labels (moleculaformula.h) and
// each other by hot joins; a bond never draws over the text of a label it is joined to. Its body
// is the line's with the property chunk 2600: style (u8), measures 1 to 3 (u16 each).
#pragma once

#include "model/objecttypeid.h"
#include "objects/shapes/pureline.h"

enum : int {
  BOND_TYPE_ID = ObjectTypeId::Chemistry_Bond,
  BOND_NEW_LENGTH = 600,  // a new bond's length (6 mm)
  BOND_NEW_LINE_WIDTH = 25,
  BOND_MIN_FREE_LENGTH = 300,  // a bond drawn to the mouse with Shift is at least this long
  BOND_ANGLE_STEP = 15,        // degrees a dragged end snaps to
  BOND_STYLE_COUNT = 36,
};
enum : WORD { BOND_CHUNK = 2600 };
enum : UINT { BOND_PAGE_CAPTION = 9881 };  // "化学键"

class CDrawObject_Chemistry_Bond : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Bond)
 public:
  CDrawObject_Chemistry_Bond();

  int GetObjectType() const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The kind in the bond's own frame (x along the bond), clipped off the text of every atom
  // label the bond is hot-joined to.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_PureLine::Draw;
  // Page 0: colour, line width, rounded joins, reverse bit, kind and the measures (millimetres).
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  BOOL CanRotateInCombo() const override;
  // A dragged end of the selected (or placed) bond snaps to 15-degree steps about the other
  // end and keeps the bond's length; with Shift the length follows the mouse (at least 3 mm).
  // An end hot-joined to another bond stays where the drag puts it. Other bonds' points only move.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void MoveVertex(CDragState& drag, int dx, int dy) override;
  BOOL AllowsHotJoin() const override;

  int GetKind() const { return m_nStyle / 2; }
  BOOL IsReversed() const { return (m_nStyle & 1) != 0; }
  // Whether end nEnd (0 or 1) is hot-joined to another bond in the bond's figure.
  BOOL IsEndJoinedToBond(int nEnd) const;

  BYTE m_nStyle = 0;
  WORD m_nMeasure1 = 0;
  WORD m_nMeasure2 = 0;
  WORD m_nMeasure3 = 0;

 private:
  void DrawKind(Gdiplus::Graphics* pGraphics, int F) const;
  void ClipJoinedLabels(Gdiplus::Graphics* pGraphics) const;
};

#define BOND_PRESET_CLASS(Name)                                            \
  class CDrawObject_Chemistry_##Name : public CDrawObject_Chemistry_Bond { \
    DECLARE_DYNCREATE(CDrawObject_Chemistry_##Name)                        \
   public:                                                                 \
    CDrawObject_Chemistry_##Name();                                        \
    int GetObjectType() const override;                                    \
  };
BOND_PRESET_CLASS(Bond2)
BOND_PRESET_CLASS(Bond3)
BOND_PRESET_CLASS(Bond4)
BOND_PRESET_CLASS(Bond5)
BOND_PRESET_CLASS(Bond6)
#undef BOND_PRESET_CLASS
