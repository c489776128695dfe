// CDrawObject_Chemistry_Electron_Transfer_Arrow (4602): a bracket-shaped arrow drawn over or
// under the text of an electron-transfer equation (equation.h), from one atom to another, with
// up to two labels in which the gained or lost electrons are typed.
//
// Its two points form the horizontal bridge; the legs run from the bridge towards the text, the
// head sits at the end of the second leg. The upper label's top is the arrow's top, the lower
// label lies under the bridge (an arrow above the text) or under the arrow (below). Both labels
// are the arrow's own, but their parent is the equation, like the arrow's. The bridge is as high
// as the inner label times the height percent (423 when the arrow has no label).
//
// Property chunks: 2620 (below flag u8, a reserved byte written as 1, height percent u16), 2630
// the upper label's body, 2631 the lower label's body (each only when the label exists).
#pragma once

#include "model/objecttypeid.h"
#include "model/transferservices.h"
#include "model/geometry.h"

class CChemistryEquationPaibanArea;
class CDrawObject_Chemistry_Electron_Transfer_Equation;

enum : int {
  TRANSFER_ARROW_TYPE_ID = ObjectTypeId::Chemistry_Electron_Transfer_Arrow,
  TRANSFER_ARROW_NEW_WIDTH = 1000,
  TRANSFER_ARROW_NEW_HEIGHT = 800,
  TRANSFER_LABEL_MIN_WIDTH = 423,  // a label is never narrower
  TRANSFER_BRIDGE_NO_LABEL = 423,  // the bridge's base height without labels
  TRANSFER_PERCENT_MIN = 25,
  TRANSFER_PERCENT_MAX = 400,
};
enum : WORD {
  TRANSFER_ARROW_CHUNK = 2620,
  TRANSFER_UPPER_LABEL_CHUNK = 2630,
  TRANSFER_LOWER_LABEL_CHUNK = 2631,
};
// The arrow page's text choices.
enum : int { TRANSFER_TEXT_UPPER = 0, TRANSFER_TEXT_LOWER = 1, TRANSFER_TEXT_BOTH = 2, TRANSFER_TEXT_NONE = 3 };
// Captions of the arrow's pages.
enum : UINT { TRANSFER_PAGE_CAPTION = 9884, TRANSFER_LINE_PAGE_CAPTION = 9801 };

class CDrawObject_Chemistry_Electron_Transfer_Arrow : public CGeometryObject, public CTransferArrowServices {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Electron_Transfer_Arrow)
 public:
  CDrawObject_Chemistry_Electron_Transfer_Arrow();
  CDrawObject_Chemistry_Electron_Transfer_Arrow(int nPointCount, int nWidth, int nHeight);
  ~CDrawObject_Chemistry_Electron_Transfer_Arrow() override;

  int GetObjectType() const override;
  BYTE GetLayoutMode() const override;
  // Placed in the equation's own system, like the equation's text.
  CRect& GetRect(CRect& rc) const override;
  // The geometry copy, the flags and percent, and clones of the labels.
  void CopyFrom(const CDrawObject* pSource) override;
  // The equation lays everything out again.
  void LayoutChildren() override;
  // Near the bridge or a leg.
  BOOL HitTest(int x, int y) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The labels after the arrow, in the page's own system.
  void Render(Gdiplus::Graphics* pGraphics) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // The arrow from its points in canvas pixels, then its labels (a picture of the equation).
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  // The labels, upper first: a blank one as a dashed box to type into (not on paper nor in a
  // button's sample).
  void DrawLabels(Gdiplus::Graphics* pGraphics);
  // Out of the equation's arrow list.
  BOOL Remove() override;
  void ReleaseCurrentArea() override;
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  BOOL CanRotate() const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  BOOL IsFormulaLike() const override;
  // Back into the equation's arrow list.
  void RegisterWithParent() override;
  void RegisterWithParents() override;
  // Only x moves, kept inside the equation.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void OffsetPoints(int dx, int dy) override;
  // The dragged points kept, then the equation places the arrow again (only x is the drag's).
  void ApplyAbsolutePoints() override;

  // The label command 50000 gives a new arrow: its upper label.
  void SetLabelArea(CPaibanArea* pLabel) override;

  // The bridge height, 0.01 mm.
  int GetBridgeHeight() const;
  // The label over the bridge's far side from the text (the outer one) and the one between
  // bridge and text (the inner one).
  CChemistryEquationPaibanArea* GetOuterLabel() const { return m_bBelow ? m_pLowerLabel : m_pUpperLabel; }
  CChemistryEquationPaibanArea* GetInnerLabel() const { return m_bBelow ? m_pUpperLabel : m_pLowerLabel; }
  CDrawObject_Chemistry_Electron_Transfer_Equation* GetEquation() const;
  // A new empty label with the equation as parent.
  CChemistryEquationPaibanArea* MakeLabel() const;
  // Moves the arrow and its labels.
  void ShiftBy(int dx, int dy);

  BYTE m_bBelow = 0;
  BYTE m_nReserved = 1;
  WORD m_nPercent = 100;
  CChemistryEquationPaibanArea* m_pUpperLabel = nullptr;  // owned, may be null
  CChemistryEquationPaibanArea* m_pLowerLabel = nullptr;  // owned, may be null
};
