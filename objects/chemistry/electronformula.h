// Two small formulas that carry chemistry text in the text flow, both formula templates whose
// slots are chemistry areas (chemistryareas.h):
//
//   CDrawObject_Chemistry_Electron_Formula   2900  an element symbol with up to three
//                                                  electrons, dots or crosses, on each of its
//                                                  four sides, and optionally a slot above and
//                                                  one below the symbol
//   CDrawObject_Chemistry_Formula            2901  a one-slot formula in which equations are
//                                                  typed inline under the chemistry rules
//
// The electron-dot formula's slot 0 is the symbol; with attach bit 0 slot 1 is the upper slot,
// with bit 1 the last slot is the lower one. Its property chunk 2940 holds the mark codes of
// the left, right, top and bottom sides (0 to 12, see ElectronMarks) and the attach flags.
#pragma once

#include "model/objecttypeid.h"
#include "objects/formula/formula.h"

enum : int {
  ELECTRON_FORMULA_TYPE_ID = ObjectTypeId::Chemistry_Electron_Formula,
  CHEMISTRY_FORMULA_TYPE_ID = ObjectTypeId::Chemistry_Formula,
  ELECTRON_MARK_CODES = 13,
  ELECTRON_ATTACH_ABOVE = 1,
  ELECTRON_ATTACH_BELOW = 2,
};
enum : WORD { ELECTRON_FORMULA_CHUNK = 2940 };
enum : UINT { ELECTRON_FORMULA_PAGE_CAPTION = 9885 };

// The marks of a side for a code, in order along the side (top to bottom on the left and right,
// left to right on top and below): 'd' a dot, 'x' a cross; empty for code 0 or an unknown code.
const char* ElectronMarks(int nCode);

class CDrawObject_Chemistry_Electron_Formula : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Electron_Formula)
 public:
  CDrawObject_Chemistry_Electron_Formula();

  int GetObjectType() const override;
  BOOL HasProperties() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The symbol slot, then the property sheet: Cancel refuses the formula.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void Refresh() override;
  void LayoutChildren() override;
  int GetBaseline(int* pKind) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int Remeasure() override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  BOOL HasValidSlots() const override;

  // The mark unit (a twelfth of the symbol's height) and the room the top and bottom marks need.
  int GetMarkUnit() const;
  int GetMarkSpan() const;
  // The slot above and below the symbol, null when there is none.
  CPaibanArea* GetUpperSlot() const;
  CPaibanArea* GetLowerSlot() const;

  BYTE m_nLeft = 4;
  BYTE m_nRight = 4;
  BYTE m_nTop = 4;
  BYTE m_nBottom = 4;
  BYTE m_nAttach = 0;

 private:
  CPaibanArea* MakeSlot();
};

class CDrawObject_Chemistry_Formula : public CDrawObject_Formula_OneArea {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Formula)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  BOOL HasValidSlots() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;
};
