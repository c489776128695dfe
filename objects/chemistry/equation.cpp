/*
 * Holds equations in the document as a frame around one text area, and a second kind that adds
 * labelled arrows above and below that text. In the plain kind the size flows from the text to the
 * frame: Recompute adds margins and pen to the text's size, and PlaceText puts the text inside. In
 * the second kind Remeasure is the hub: layout, OnMoved and a new arrow end there, and it finds
 * the margins from the arrows, shifts text and arrows and sizes the frame. The arrows sit in the
 * list of dependents, and the equation deletes, stores and copies them itself.
 */
#include "objects/chemistry/equation.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/pagearea.h"
#include "model/samplesetup.h"
#include "objects/chemistry/transferarrow.h"
#include "objects/geometry/floatframe.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Equation, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Electron_Transfer_Equation, CDrawObject_Chemistry_Equation)

namespace {

enum : DWORD { EQUATION_NO_LINE_DASH = FRAME_NO_LINE_DASH };
// Arrows are picked this many pixels beside their rectangle.
enum : int { ARROW_PICK_SLACK = 4 };

CRect CanvasRectOf(const CDrawObject* pObject) {
  CRect rc;
  pObject->GetRect(rc);
  if (CDrawObject* pEngine = pObject->FindHostEngine()) pEngine->DocRectToCanvas(rc);
  rc.NormalizeRect();
  return rc;
}

// A point on the rectangle's edges counts as inside.
BOOL CanvasContains(const CRect& rc, int x, int y) {
  return x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom;
}

}  // namespace

// ---- The plain equation ----

CDrawObject_Chemistry_Equation::CDrawObject_Chemistry_Equation()
    : CDrawObject_Chemistry_Equation(new CChemistryEquationPaibanArea) {}

CDrawObject_Chemistry_Equation::CDrawObject_Chemistry_Equation(CChemistryEquationPaibanArea* pText)
    : CDrawObject_Basic_RectShapeObject(4, CHEMISTRY_EQUATION_NEW_SIZE, CHEMISTRY_EQUATION_NEW_SIZE),
      m_pOwnedText(pText),
      m_Text(*pText) {
  m_Text.m_pParent = this;
  m_LineStyle.m_nDash = EQUATION_NO_LINE_DASH;
  m_nLayoutMode = LAYOUT_IN_FRONT;
}

CDrawObject_Chemistry_Equation::~CDrawObject_Chemistry_Equation() = default;

int CDrawObject_Chemistry_Equation::GetObjectType() const { return CHEMISTRY_EQUATION_TYPE_ID; }

// A source of another kind gives its frame alone. The text is copied after the margins, and its
// parent is set again so that it belongs to this frame and not to the source's; PlaceText then
// uses the new margins.
void CDrawObject_Chemistry_Equation::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  const auto* pOther = dynamic_cast<const CDrawObject_Chemistry_Equation*>(pSource);
  if (pOther == nullptr) return;
  m_nLeftMargin = pOther->m_nLeftMargin;
  m_nRightMargin = pOther->m_nRightMargin;
  m_nTopMargin = pOther->m_nTopMargin;
  m_nBottomMargin = pOther->m_nBottomMargin;
  m_Text.CopyFrom(&pOther->m_Text);
  m_Text.m_pParent = this;
  PlaceText();
}

BOOL CDrawObject_Chemistry_Equation::InitAfterInsert(const int* pFontSize) {
  m_Text.m_pParent = this;
  m_Text.InitAfterInsert(pFontSize);
  // Named with its class to bypass the override: the transfer equation calls this method before it
  // has made its arrows.
  CDrawObject_Chemistry_Equation::Recompute();
  return TRUE;
}

void CDrawObject_Chemistry_Equation::MoveBy(int dx, int dy) {
  CDrawObject_Basic_RectShapeObject::MoveBy(dx, dy);
  m_Text.MoveBy(dx, dy);
}

BOOL CDrawObject_Chemistry_Equation::HasChildAreas() const { return TRUE; }

void CDrawObject_Chemistry_Equation::LayoutChildren() { PlaceText(); }

// The size follows from the text: margins of 100 on both sides, a text 3000 wide and a pen of 20
// give a frame 3220 wide. PlaceText comes after, since it sets the text's place from the margins
// and the frame's origin.
void CDrawObject_Chemistry_Equation::Recompute() {
  const LONG nPen = m_LineStyle.m_nWidth;
  const LONG nWidth = m_nLeftMargin + m_nRightMargin + m_Text.m_nWidth + nPen;
  const LONG nHeight = m_nTopMargin + m_nBottomMargin + m_Text.m_nHeight + nPen;
  SetFrameSize(nWidth, nHeight);
  PlaceText();
}

// Returns 1 when the size changed, 0 otherwise. The qualified call matters here too: the override
// of Recompute itself calls Remeasure.
int CDrawObject_Chemistry_Equation::Remeasure() {
  const LONG nWidth = m_nWidth, nHeight = m_nHeight;
  CDrawObject_Chemistry_Equation::Recompute();
  return nWidth != m_nWidth || nHeight != m_nHeight ? 1 : 0;
}

CPaibanArea* CDrawObject_Chemistry_Equation::GetFirstChildArea() const {
  return const_cast<CChemistryEquationPaibanArea*>(&m_Text);
}

CPaibanArea* CDrawObject_Chemistry_Equation::GetChildArea(int nIndex) const {
  return nIndex == 0 ? GetFirstChildArea() : nullptr;
}

int CDrawObject_Chemistry_Equation::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  return m_nTopMargin + m_Text.GetLineAscent(0);
}

CPaibanArea* CDrawObject_Chemistry_Equation::GetEditArea() const { return nullptr; }

CDrawObject* CDrawObject_Chemistry_Equation::ObjectFromPoint(int x, int y, int) {
  return CanvasContains(CanvasRectOf(&m_Text), x, y) ? static_cast<CDrawObject*>(&m_Text) : this;
}

CPaibanArea* CDrawObject_Chemistry_Equation::GetCaretTargetArea(UINT, BOOL) { return &m_Text; }

void CDrawObject_Chemistry_Equation::Save(CFile* pFile) const {
  CDrawObject_Basic_RectShapeObject::Save(pFile);
  SaveFrameTextChunks(pFile, m_Text, m_nLeftMargin, m_nRightMargin, m_nTopMargin, m_nBottomMargin);
}

void CDrawObject_Chemistry_Equation::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // A frame of its kind's points; anything else cannot be drawn or placed. Its text is a must.
  if (m_nPointCount != GetFramePointCount()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  if (!LoadFrameTextChunks(pFile, m_Text, this, m_nLeftMargin, m_nRightMargin, m_nTopMargin, m_nBottomMargin))
    ThrowChunkFileError(FILE_ERROR_DAMAGED);
  m_Text.m_pParent = this;
  // Virtual, so a transfer equation also measures its arrows here. It has to come last, because
  // the arrows are placed against the text and the margins that were just read.
  LayoutChildren();
}

void CDrawObject_Chemistry_Equation::ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) {
  m_Text.ChangeFontAttribute(nKind, values, TRUE);
}

void CDrawObject_Chemistry_Equation::ApplyFont(const CFontDescr* pFont) { m_Text.ApplyFont(pFont); }

void CDrawObject_Chemistry_Equation::RemapFontIndexes(const CWordArray& oldToNew) { m_Text.RemapFontIndexes(oldToNew); }

BOOL CDrawObject_Chemistry_Equation::IsFormulaLike() const { return TRUE; }
BOOL CDrawObject_Chemistry_Equation::CanRotate() const { return FALSE; }
BOOL CDrawObject_Chemistry_Equation::CanMove() const { return TRUE; }
BOOL CDrawObject_Chemistry_Equation::IsFixedSize() const { return FALSE; }
int CDrawObject_Chemistry_Equation::GetHandlePoints(CArray<CPoint, CPoint>*) { return 0; }

CDrawObject* CDrawObject_Chemistry_Equation::GetTextArea() const {
  return const_cast<CChemistryEquationPaibanArea*>(&m_Text);
}

// The text's size is kept aside and put back, so that whatever the base step does to it has no
// lasting effect; the text's place is taken from the new frame.
void CDrawObject_Chemistry_Equation::ApplyAbsolutePoints() {
  const LONG nWidth = m_Text.m_nWidth, nHeight = m_Text.m_nHeight;
  CDrawObject_Basic_RectShapeObject::ApplyAbsolutePoints();
  PlaceText();
  m_Text.m_nWidth = nWidth;
  m_Text.m_nHeight = nHeight;
}

void CDrawObject_Chemistry_Equation::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  // Points 0, 1 and 3 are the top left, top right and bottom left corners, from which the
  // placeholder takes its size. The fill comes first and the text last, so the text lies on top.
  FillDeviceRect(pGraphics, pPoints);
  if (ShowsPlaceholderFrame()) {
    Gdiplus::Pen pen{Gdiplus::Color(GetDisplayLineColor()), 1.0f};
    pen.SetDashStyle(Gdiplus::DashStyleDash);
    pGraphics->DrawRectangle(&pen, pPoints[0].x, pPoints[0].y, pPoints[1].x - pPoints[0].x,
                             pPoints[3].y - pPoints[0].y);
  } else {
    DrawDeviceRect(pGraphics, pPoints);
  }
  if (g_bDragFeedback) return;
  // The text in canvas pixels, whatever world transform the frame is drawn in.
  CSavedTransform canvas(pGraphics);
  m_Text.Draw(pGraphics, 0);
}

BOOL CDrawObject_Chemistry_Equation::MayShowPlaceholderFrame() const {
  return m_LineStyle.m_nDash == EQUATION_NO_LINE_DASH && !g_bDragFeedback && !IsPageLocalDrawing() && !IsSampleSetup();
}

BOOL CDrawObject_Chemistry_Equation::ShowsPlaceholderFrame() const {
  if (!MayShowPlaceholderFrame()) return FALSE;
  if (m_Text.GetTextLength() < 2 || IsSelectedObject()) return TRUE;
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return FALSE;
  const CDrawObject* pInner = pEngine->GetCurrentArea();
  CDrawEngineServices* pServices = GetEngineServices();
  // A selected object takes the place of the current area: the area it sits in then decides, so an
  // object selected inside the text still shows the frame.
  if (CDrawObject* pSelected = pServices != nullptr ? pServices->GetSelectedObject() : nullptr)
    pInner = pSelected->GetParentArea();
  return pInner == &m_Text;
}

// The corners run clockwise from the top left and are relative to m_x and m_y, which stay
// unchanged. With fewer than four points the size alone is set.
void CDrawObject_Chemistry_Equation::SetFrameSize(LONG nWidth, LONG nHeight) {
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  if (m_nPointCount < 4) return;
  m_pPoints[0] = POINT{0, 0};
  m_pPoints[1] = POINT{nWidth, 0};
  m_pPoints[2] = POINT{nWidth, nHeight};
  m_pPoints[3] = POINT{0, nHeight};
}

void CDrawObject_Chemistry_Equation::PlaceText() {
  m_Text.m_nAnchorLine = m_nAnchorLine;
  m_Text.m_x = m_x + m_nLeftMargin + HalfPen();
  m_Text.m_y = m_y + m_nTopMargin + HalfPen();
}

// ---- The electron-transfer equation ----

CDrawObject_Chemistry_Electron_Transfer_Equation::CDrawObject_Chemistry_Electron_Transfer_Equation() = default;

CDrawObject_Chemistry_Electron_Transfer_Equation::~CDrawObject_Chemistry_Electron_Transfer_Equation() {
  DeleteArrows();
}

// The pointers are copied and the list emptied before the first delete, so that nothing an arrow's
// destructor does to the list can upset the loop.
void CDrawObject_Chemistry_Electron_Transfer_Equation::DeleteArrows() {
  std::vector<CGeometryObject*> arrows;
  for (int i = 0; i < m_links.m_arrDependents.GetSize(); ++i) arrows.push_back(m_links.m_arrDependents[i]);
  m_links.m_arrDependents.RemoveAll();
  for (CGeometryObject* p : arrows) delete p;
}

int CDrawObject_Chemistry_Electron_Transfer_Equation::GetObjectType() const { return TRANSFER_EQUATION_TYPE_ID; }

CDrawObject_Chemistry_Electron_Transfer_Arrow* CDrawObject_Chemistry_Electron_Transfer_Equation::GetArrow(int i) const {
  return i >= 0 && i < GetDependentCount()
             ? dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Arrow*>(GetDependent(i))
             : nullptr;
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::CopyFrom(const CDrawObject* pSource) {
  // Copying onto itself must stop here, since DeleteArrows would destroy the arrows about to be
  // read.
  if (pSource == nullptr || pSource == this) return;
  DeleteArrows();
  // The property pass reads the source's arrows into new ones of this equation; the geometry
  // copy then hands over the source's list, which is replaced by those new arrows again, so
  // that the copy never shares an arrow with its source.
  m_bCopying = TRUE;
  m_arrCopied.RemoveAll();
  CDrawObject_Chemistry_Equation::CopyFrom(pSource);
  m_bCopying = FALSE;
  // Dropped without deleting: at this point the list holds the source's pointers, and the source
  // still owns them.
  m_links.m_arrDependents.RemoveAll();
  for (int i = 0; i < m_arrCopied.GetSize(); ++i) m_links.m_arrDependents.Add(m_arrCopied[i]);
  m_arrCopied.RemoveAll();
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::MakeAbsolutePoints() {
  CDrawObject_Chemistry_Equation::MakeAbsolutePoints();
  for (int i = 0; i < GetArrowCount(); ++i) GetDependent(i)->MakeAbsolutePoints();
}

BOOL CDrawObject_Chemistry_Electron_Transfer_Equation::InitAfterInsert(const int* pFontSize) {
  const int nSize = pFontSize != nullptr ? *pFontSize : 240;
  CDrawObject_Chemistry_Equation::InitAfterInsert(pFontSize);
  // The labels are four fifths of the text's size: 240 gives 192, which is also used when no size
  // is passed.
  const int nLabelSize = nSize * 4 / 5;
  // The first arrow goes above the text with an upper label, the second below it with a lower one.
  // Recompute relies on this order when it takes arrows 0 and 1.
  for (BYTE bBelow = 0; bBelow < 2; ++bBelow) {
    auto* pArrow = new CDrawObject_Chemistry_Electron_Transfer_Arrow;
    pArrow->m_pParent = this;
    pArrow->m_bBelow = bBelow;
    CChemistryEquationPaibanArea* pLabel = pArrow->MakeLabel();
    pLabel->InitAfterInsert(&nLabelSize);
    (bBelow ? pArrow->m_pLowerLabel : pArrow->m_pUpperLabel) = pLabel;
    AppendDependent(pArrow);
  }
  LayoutChildren();
  return TRUE;
}

// Puts both arrows back to their starting layout, then lets Remeasure settle the rest. With fewer
// than two arrows there is no such layout, and the present places are measured as they are.
void CDrawObject_Chemistry_Electron_Transfer_Equation::Recompute() {
  CDrawObject_Chemistry_Electron_Transfer_Arrow* pFirst = GetArrow(0);
  CDrawObject_Chemistry_Electron_Transfer_Arrow* pSecond = GetArrow(1);
  if (pFirst == nullptr || pSecond == nullptr) {
    Remeasure();
    return;
  }
  const LONG nPen = m_LineStyle.m_nWidth;
  // 1. Two label heights above and below the text.
  const LONG h = pFirst->m_pUpperLabel != nullptr ? pFirst->m_pUpperLabel->m_nHeight : 0;
  m_nTopMargin = m_nBottomMargin = (WORD)std::clamp<LONG>(2 * h, 0, 0xFFFF);
  m_Text.m_nAnchorLine = m_nAnchorLine;
  m_Text.m_x = m_x + HalfPen() + m_nLeftMargin;
  m_Text.m_y = m_y + HalfPen() + 2 * h;
  // 2. The text at least the least width, the frame around it.
  LONG nText = m_nWidth - m_nLeftMargin - m_nRightMargin - nPen;
  if (nText < TRANSFER_EQUATION_MIN_TEXT) {
    nText = TRANSFER_EQUATION_MIN_TEXT;
    m_nWidth = m_nLeftMargin + m_nRightMargin + nPen + TRANSFER_EQUATION_MIN_TEXT;
  }
  m_Text.m_nWidth = nText;
  m_nHeight = m_Text.m_nHeight + m_nTopMargin + m_nBottomMargin + nPen;
  // 3. Both arrows over the middle third of the text and a third wide.
  for (CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow : {pFirst, pSecond}) {
    pArrow->m_nAnchorLine = m_nAnchorLine;
    // With a text 3000 wide each arrow starts 1000 from the text's left edge and is 2000 wide, so
    // it ends at the right edge.
    pArrow->m_nWidth = nText * 2 / 3;
    // Remeasure takes the width from the two points, so point 1 has to follow m_nWidth.
    pArrow->m_pPoints[1].x = pArrow->m_pPoints[0].x + pArrow->m_nWidth;
    pArrow->m_nHeight = 2 * h;
    pArrow->m_x = m_Text.m_x + nText / 3;
  }
  pFirst->m_y = m_Text.m_y - 2 * h;
  pSecond->m_y = m_Text.m_y + h;
  // 4. The labels centred over the first arrow.
  for (CChemistryEquationPaibanArea* pLabel :
       {pFirst->m_pUpperLabel, pFirst->m_pLowerLabel, pSecond->m_pUpperLabel, pSecond->m_pLowerLabel}) {
    if (pLabel == nullptr) continue;
    pLabel->m_nAnchorLine = m_nAnchorLine;
    pLabel->m_nWidth = TRANSFER_LABEL_MIN_WIDTH;
    pLabel->m_x = pFirst->m_x + (pFirst->m_nWidth - TRANSFER_LABEL_MIN_WIDTH) / 2;
  }
  if (pFirst->m_pUpperLabel != nullptr) pFirst->m_pUpperLabel->m_y = pFirst->m_y;
  if (pSecond->m_pLowerLabel != nullptr) pSecond->m_pLowerLabel->m_y = pSecond->m_y + h;
  // Replaces the top and bottom margins, the heights and the vertical places set above by measured
  // ones; the arrows' horizontal places and the widths are what it starts from.
  Remeasure();
}

// Remeasure takes an arrow's m_x as given, so the arrows must be shifted first or they would stay
// behind the text. A shift of 0 still hands down the anchor line and measures again, which
// LayoutChildren uses.
void CDrawObject_Chemistry_Electron_Transfer_Equation::OnMoved(int dx, int dy) {
  for (int i = 0; i < GetArrowCount(); ++i) {
    CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = GetArrow(i);
    if (pArrow == nullptr) continue;
    pArrow->ShiftBy(dx, dy);
    pArrow->m_nAnchorLine = m_nAnchorLine;
    for (CChemistryEquationPaibanArea* pLabel : {pArrow->m_pUpperLabel, pArrow->m_pLowerLabel})
      if (pLabel != nullptr) pLabel->m_nAnchorLine = m_nAnchorLine;
  }
  Remeasure();
}

// Frame, text and arrows move by the same amount, so the margins and the size still hold and
// nothing is measured again.
void CDrawObject_Chemistry_Electron_Transfer_Equation::MoveBy(int dx, int dy) {
  CDrawObject_Chemistry_Equation::MoveBy(dx, dy);
  for (int i = 0; i < GetArrowCount(); ++i)
    if (CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = GetArrow(i)) pArrow->ShiftBy(dx, dy);
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::LayoutChildren() {
  PlaceText();
  OnMoved(0, 0);
}

int CDrawObject_Chemistry_Electron_Transfer_Equation::Remeasure() {
  const LONG nOldWidth = m_nWidth, nOldHeight = m_nHeight;
  const LONG nPen = m_LineStyle.m_nWidth;
  // 1. The text at the frame's corner after the left margin it had; the margins that the
  //    arrows make are found again.
  const LONG nOldLeft = m_nLeftMargin;
  m_Text.m_nAnchorLine = m_nAnchorLine;
  m_Text.m_x = m_x + HalfPen() + nOldLeft;
  m_Text.m_y = m_y + HalfPen();
  LONG nLeft = 0, nTop = 0, nBottom = 0;
  const LONG L = m_Text.m_x;
  LONG R = 0;
  // 2. Each arrow as wide as its bridge, its labels centred on it.
  for (int i = 0; i < GetArrowCount(); ++i) {
    CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = GetArrow(i);
    if (pArrow == nullptr || pArrow->m_nPointCount < 2) continue;
    pArrow->m_nAnchorLine = m_nAnchorLine;
    pArrow->m_nWidth = std::labs(pArrow->m_pPoints[1].x - pArrow->m_pPoints[0].x);
    for (CChemistryEquationPaibanArea* pLabel : {pArrow->m_pUpperLabel, pArrow->m_pLowerLabel}) {
      if (pLabel == nullptr) continue;
      pLabel->m_nAnchorLine = m_nAnchorLine;
      if (pLabel->m_nWidth < TRANSFER_LABEL_MIN_WIDTH) pLabel->m_nWidth = TRANSFER_LABEL_MIN_WIDTH;
      pLabel->m_x = pArrow->m_x + (pArrow->m_nWidth - pLabel->m_nWidth) / 2;
      // Overhang on the left: an arrow at 1050 that is 300 wide, with a label 600 wide, puts the
      // label at 900, and with the text at 1000 the left margin must be 100.
      if (pLabel->m_nWidth > pArrow->m_nWidth && pLabel->m_x < m_Text.m_x)
        nLeft = std::max<LONG>(nLeft, (WORD)(m_Text.m_x - pLabel->m_x));
    }
    // An arrow is as high as its outer label plus its bridge, and the highest one on a side sets
    // that margin; an arrow without an outer label counts its bridge alone.
    const CChemistryEquationPaibanArea* pOuter = pArrow->GetOuterLabel();
    const LONG e = pOuter != nullptr ? pOuter->m_nHeight : 0;
    const LONG g = pArrow->GetBridgeHeight();
    pArrow->m_nHeight = e + g;
    if (pArrow->m_bBelow)
      nBottom = std::max(nBottom, e + g);
    else
      nTop = std::max(nTop, e + g);
    // Measured from the text's left edge, so it still holds after text and arrows shift together.
    R = std::max(R, pArrow->m_x + pArrow->m_nWidth - L);
  }
  m_nLeftMargin = (WORD)std::clamp<LONG>(nLeft, 0, 0xFFFF);
  m_nTopMargin = (WORD)std::clamp<LONG>(nTop, 0, 0xFFFF);
  m_nBottomMargin = (WORD)std::clamp<LONG>(nBottom, 0, 0xFFFF);
  // 3. The text below the arrows above it; a label sticking out on the left moves the text and
  //    the arrows right by what its overhang changed, so a second pass moves nothing.
  m_Text.m_y += m_nTopMargin;
  // If the margin was 0 and 100 is needed, text and arrows move 100 to the right. In the next pass
  // the old margin is 100, the overhang is again 100 and the shift is 0.
  const LONG nShift = (LONG)m_nLeftMargin - nOldLeft;
  if (nShift != 0) {
    m_Text.m_x += nShift;
    for (int i = 0; i < GetArrowCount(); ++i)
      if (CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = GetArrow(i)) pArrow->ShiftBy(nShift, 0);
  }
  // 4. The arrows against the text, their bridges and labels.
  for (int i = 0; i < GetArrowCount(); ++i) {
    CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = GetArrow(i);
    if (pArrow == nullptr || pArrow->m_nPointCount < 2) continue;
    const LONG g = pArrow->GetBridgeHeight();
    // Distance of the bridge line from the arrow's top. With a label of 400 and a bridge of 200
    // the line is at 400 in an arrow above the text and at 200 in one below it, next to the outer
    // label in both.
    LONG nLine = g;
    if (pArrow->m_bBelow) {
      pArrow->m_y = m_Text.m_y + m_Text.m_nHeight;
    } else {
      pArrow->m_y = m_Text.m_y - pArrow->m_nHeight;
      nLine = pArrow->m_nHeight - g;
    }
    pArrow->m_pPoints[0].y = pArrow->m_pPoints[1].y = nLine;
    if (pArrow->m_pUpperLabel != nullptr) pArrow->m_pUpperLabel->m_y = pArrow->m_y;
    if (pArrow->m_pLowerLabel != nullptr)
      pArrow->m_pLowerLabel->m_y = pArrow->m_bBelow ? pArrow->m_y + g : pArrow->m_y + pArrow->m_nHeight - g;
  }
  // 5. The frame around text, arrows and labels.
  const LONG nWidth =
      std::max<LONG>({m_Text.m_nWidth, TRANSFER_EQUATION_MIN_TEXT, R}) + m_nRightMargin + m_nLeftMargin + nPen;
  const LONG nHeight = m_Text.m_nHeight + m_nTopMargin + nPen + m_nBottomMargin;
  SetFrameSize(nWidth, nHeight);
  return nWidth != nOldWidth || nHeight != nOldHeight ? 1 : 0;
}

int CDrawObject_Chemistry_Electron_Transfer_Equation::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != TRANSFER_EQUATION_CHUNK) return CDrawObject_Chemistry_Equation::LoadProperty(pFile, nTag, nLength);
  // Every arrow is read before any joins the equation: a chunk that holds fewer bodies than
  // it counts is damage, and leaves no arrow behind.
  std::vector<CDrawObject_Chemistry_Electron_Transfer_Arrow*> arrows;
  try {
    const WORD nCount = CChunkReader::ReadU16(pFile);
    for (WORD i = 0; i < nCount; ++i) {
      if (CChunkReader::GetRemaining(pFile) == 0) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      auto* pArrow =
          new CDrawObject_Chemistry_Electron_Transfer_Arrow(2, TRANSFER_ARROW_NEW_WIDTH, TRANSFER_ARROW_NEW_HEIGHT);
      // Listed before it is loaded, so that the handler below also deletes an arrow whose own
      // loading fails.
      arrows.push_back(pArrow);
      pArrow->m_pParent = this;
      pArrow->Load(pFile);
      if (pArrow->m_nPointCount != 2) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    }
  } catch (...) {
    for (CDrawObject_Chemistry_Electron_Transfer_Arrow* p : arrows) {
      // Cut off from the equation first, so that its destruction cannot reach back through the
      // parent into an object still being read.
      p->m_pParent = nullptr;
      delete p;
    }
    throw;
  }
  for (CDrawObject_Chemistry_Electron_Transfer_Arrow* p : arrows) {
    // While copying, the arrows wait in m_arrCopied, because the copy of the geometry still
    // replaces the list of dependents.
    if (m_bCopying)
      m_arrCopied.Add(p);
    else
      AppendDependent(p);
  }
  return 1;
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Equation::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, TRANSFER_EQUATION_CHUNK, 0);
  // LoadProperty reads as many arrow bodies as this count says, so it must match the loop that
  // follows; both use GetArrowCount.
  CChunkWriter::WriteU16(pFile, (WORD)GetArrowCount());
  for (int i = 0; i < GetArrowCount(); ++i) GetDependent(i)->Save(pFile);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::Render(Gdiplus::Graphics* pGraphics) {
  CDrawObject_Chemistry_Equation::Render(pGraphics);
  for (int i = 0; i < GetArrowCount(); ++i) GetDependent(i)->Render(pGraphics);
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Chemistry_Equation::Draw(pGraphics, nFlags);
  for (int i = 0; i < GetArrowCount(); ++i) GetDependent(i)->Draw(pGraphics, nFlags);
}

// Labels come first, then arrows, then the text, then the frame. An arrow is merely noted until
// the loop ends, so a label of a later arrow still wins over the rectangle of an earlier one.
CDrawObject* CDrawObject_Chemistry_Electron_Transfer_Equation::ObjectFromPoint(int x, int y, int nExtra) {
  CDrawObject_Chemistry_Electron_Transfer_Arrow* pCandidate = nullptr;
  CRect rcCandidate;
  CDrawObject* pEngine = FindHostEngine();
  const int nSlack = ARROW_PICK_SLACK;
  for (int i = 0; i < GetArrowCount(); ++i) {
    CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = GetArrow(i);
    if (pArrow == nullptr) continue;
    for (CChemistryEquationPaibanArea* pLabel : {pArrow->m_pUpperLabel, pArrow->m_pLowerLabel}) {
      if (pLabel == nullptr || !CanvasContains(CanvasRectOf(pLabel), x, y)) continue;
      CDrawObject* pHit = pLabel->ObjectFromPoint(x, y, nExtra);
      return pHit != nullptr ? pHit : pLabel;
    }
    CRect rc;
    pArrow->GetRect(rc);
    if (pArrow->m_pUpperLabel != nullptr) {
      CRect rcLabel;
      rc.top = std::min(rc.top, pArrow->m_pUpperLabel->GetRect(rcLabel).top);
    }
    if (pArrow->m_pLowerLabel != nullptr) {
      CRect rcLabel;
      rc.bottom = std::max(rc.bottom, pArrow->m_pLowerLabel->GetRect(rcLabel).bottom);
    }
    if (pArrow->m_pUpperLabel == nullptr && pArrow->m_pLowerLabel == nullptr) {
      // Without labels the bridge still reaches towards the text.
      if (pArrow->m_bBelow)
        rc.top -= pArrow->GetBridgeHeight();
      else
        rc.bottom += pArrow->GetBridgeHeight();
    }
    if (pEngine != nullptr) pEngine->DocRectToCanvas(rc);
    rc.NormalizeRect();
    // Comes after the change to canvas pixels, so the slack is 4 pixels at every zoom; it widens
    // the sides alone.
    rc.InflateRect(nSlack, 0);
    if (!CanvasContains(rc, x, y)) continue;
    // A later arrow wins only when it lies within the earlier one (a short arrow over a long).
    if (pCandidate == nullptr || (rc.left >= rcCandidate.left && rc.right <= rcCandidate.right)) {
      // A candidate from 100 to 300 gives way to an arrow from 150 to 250, but not to one from 50
      // to 250.
      pCandidate = pArrow;
      rcCandidate = rc;
    }
  }
  if (pCandidate != nullptr) return pCandidate;
  const CRect rcText = CanvasRectOf(&m_Text);
  // Tested by height alone, so a point left or right of the text at its height also picks it.
  if (y >= rcText.top && y <= rcText.bottom) return &m_Text;
  return this;
}

BOOL CDrawObject_Chemistry_Electron_Transfer_Equation::HasDependents() const { return FALSE; }

BOOL CDrawObject_Chemistry_Electron_Transfer_Equation::ShowsPlaceholderFrame() const {
  if (!MayShowPlaceholderFrame()) return FALSE;
  if (CDrawObject_Chemistry_Equation::ShowsPlaceholderFrame()) return TRUE;
  CDrawObject* pEngine = FindHostEngine();
  const CDrawObject* pCurrent = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
  if (pCurrent != nullptr && pCurrent->m_pParent == this) return TRUE;
  CDrawEngineServices* pServices = GetEngineServices();
  const CDrawObject* pSelected = pServices != nullptr ? pServices->GetSelectedObject() : nullptr;
  for (int i = 0; pSelected != nullptr && i < GetArrowCount(); ++i)
    if (GetDependent(i) == pSelected) return TRUE;
  return FALSE;
}

void CDrawObject_Chemistry_Electron_Transfer_Equation::AppendTransferArrow(CDrawObject* pArrow) {
  // A null pointer or an object of another class fails the cast and is ignored.
  auto* p = dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Arrow*>(pArrow);
  if (p == nullptr) return;
  p->m_pParent = this;
  // An arrow listed twice would be deleted twice by DeleteArrows.
  if (!HasDependent(p)) AppendDependent(p);
  Remeasure();
}
