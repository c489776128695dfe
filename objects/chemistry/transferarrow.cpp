/*
 * Draws, hit-tests, stores and edits a bracket with an arrowhead that hangs on the text of its
 * parent equation. Two points carry the geometry; the legs, head and outline are worked out from
 * them, the below flag and GetBridgeHeight, which depends on a label's height and the percent.
 * Property edits, finished drags, registering and removal end in the equation's Remeasure, while
 * MoveHandle and OffsetPoints change only the work points. The labels are owned here but have the
 * equation as parent, so moving, copying and deleting the arrow must deal with them explicitly.
 */
#include "objects/chemistry/transferarrow.h"

#include <algorithm>
#include <cstdlib>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/samplesetup.h"
#include "objects/chemistry/equation.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Electron_Transfer_Arrow, CGeometryObject)

namespace {

// The head: 75 to each side of the tip, 200 long, notched 120 from the tip (0.01 mm).
enum : int { TRANSFER_HEAD_HALF_WIDTH = 75, TRANSFER_HEAD_LENGTH = 200, TRANSFER_HEAD_NOTCH = 120 };

// Whether a label holds nothing but blanks and control bytes (it is drawn as a dashed box).
BOOL IsBlankLabel(const CPaibanArea* pLabel) {
  // The cast to BYTE makes bytes from 128 up count as text; as signed chars they would be negative
  // and pass for blanks. An empty label runs no loop and is blank.
  for (int i = 0; i < pLabel->GetTextLength(); ++i)
    if ((BYTE)pLabel->m_strText[i] > 32) return FALSE;
  return TRUE;
}

}  // namespace

CDrawObject_Chemistry_Electron_Transfer_Arrow::CDrawObject_Chemistry_Electron_Transfer_Arrow()
    : CDrawObject_Chemistry_Electron_Transfer_Arrow(2, TRANSFER_ARROW_NEW_WIDTH, TRANSFER_ARROW_NEW_HEIGHT) {}

CDrawObject_Chemistry_Electron_Transfer_Arrow::CDrawObject_Chemistry_Electron_Transfer_Arrow(int nPointCount,
                                                                                             int nWidth, int nHeight)
    : CGeometryObject(nPointCount, nWidth, nHeight) {
  m_nLayoutMode = LAYOUT_IN_FRONT;
  if (m_nPointCount >= 2) {
    // Both points start at half the height, so the bridge is level: 1000 by 800 gives (0, 400) and
    // (1000, 400). The second point is the one that carries the head.
    m_pPoints[0] = POINT{0, nHeight / 2};
    m_pPoints[1] = POINT{nWidth, nHeight / 2};
    m_pWorkPoints[0] = m_pPoints[0];
    m_pWorkPoints[1] = m_pPoints[1];
  }
}

CDrawObject_Chemistry_Electron_Transfer_Arrow::~CDrawObject_Chemistry_Electron_Transfer_Arrow() {
  // An arrow deleted on its own (an undone insertion dropped) leaves its equation's list.
  if (CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation()) pEquation->RemoveDependent(this);
  delete m_pUpperLabel;
  delete m_pLowerLabel;
}

int CDrawObject_Chemistry_Electron_Transfer_Arrow::GetObjectType() const { return TRANSFER_ARROW_TYPE_ID; }

BYTE CDrawObject_Chemistry_Electron_Transfer_Arrow::GetLayoutMode() const {
  // Inside an equation the arrow answers with the equation's mode, so the two cannot differ; its
  // own mode counts only without a parent or directly in a typesetting area.
  return m_pParent != nullptr && !m_pParent->IsTypesettingArea() ? m_pParent->GetLayoutMode()
                                                                 : CGeometryObject::GetLayoutMode();
}

CRect& CDrawObject_Chemistry_Electron_Transfer_Arrow::GetRect(CRect& rc) const {
  const CDrawObject* pEquation = m_pParent;
  if (pEquation == nullptr || pEquation->IsTypesettingArea()) return CGeometryObject::GetRect(rc);
  pEquation->GetRect(rc);
  // Only the arrow's offset from the equation is used, added to wherever the equation's rectangle
  // lies: with the equation's m_x at 1000 and its rectangle's left at 5000, an arrow at m_x 1200
  // gets left 5200.
  const LONG left = rc.left + m_x - pEquation->m_x;
  const LONG top = rc.top + m_y - pEquation->m_y;
  rc.SetRect(left, top, left + m_nWidth, top + m_nHeight);
  return rc;
}

CDrawObject_Chemistry_Electron_Transfer_Equation* CDrawObject_Chemistry_Electron_Transfer_Arrow::GetEquation() const {
  // Null when there is no parent or the parent is of another type, so callers test the result
  // before using it.
  return dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(m_pParent);
}

CChemistryEquationPaibanArea* CDrawObject_Chemistry_Electron_Transfer_Arrow::MakeLabel() const {
  return new CChemistryEquationPaibanArea(m_pParent);
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::ShiftBy(int dx, int dy) {
  m_x += dx;
  m_y += dy;
  // The labels hold positions of their own beside the arrow's, not relative to it, so they have to
  // be shifted by the same amount.
  for (CChemistryEquationPaibanArea* pLabel : {m_pUpperLabel, m_pLowerLabel}) {
    if (pLabel == nullptr) continue;
    pLabel->m_x += dx;
    pLabel->m_y += dy;
  }
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::CopyFrom(const CDrawObject* pSource) {
  const auto* pOther = dynamic_cast<const CDrawObject_Chemistry_Electron_Transfer_Arrow*>(pSource);
  // Copying from itself must stop here, because the labels deleted next would be the source's own.
  if (pOther == nullptr || pOther == this) return;
  delete m_pUpperLabel;
  delete m_pLowerLabel;
  // Both slots must be null before the base copy: LoadProperty deletes whatever label a slot
  // holds, and a stale pointer would be deleted twice.
  m_pUpperLabel = m_pLowerLabel = nullptr;
  // The property pass clones the labels through their chunks, parented like the source.
  CGeometryObject::CopyFrom(pSource);
  // The copy starts with no links of its own; RegisterWithParents enters it in its equation's
  // list.
  m_links.m_arrDependents.RemoveAll();
  m_links.m_arrParents.RemoveAll();
  m_bBelow = pOther->m_bBelow;
  m_nReserved = pOther->m_nReserved;
  m_nPercent = pOther->m_nPercent;
  for (CChemistryEquationPaibanArea* pLabel : {m_pUpperLabel, m_pLowerLabel})
    if (pLabel != nullptr) pLabel->m_pParent = m_pParent;
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::LayoutChildren() {
  if (CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation()) pEquation->Remeasure();
}

BOOL CDrawObject_Chemistry_Electron_Transfer_Arrow::HitTest(int x, int y) const {
  if (m_nPointCount < 2 || m_pPoints == nullptr) return FALSE;
  CRect rc;
  GetRect(rc);
  // y grows downwards, so the legs of an arrow above the text run to larger y and those of one
  // below to smaller y.
  const int d = m_bBelow ? -GetBridgeHeight() : GetBridgeHeight();
  const POINT doc[4] = {{m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top + d},
                        {m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top},
                        {m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top},
                        {m_pPoints[1].x + rc.left, m_pPoints[1].y + rc.top + d}};
  CPoint dev[4];
  // The corners are built in document units and converted one by one, so x and y are compared in
  // canvas pixels.
  for (int i = 0; i < 4; ++i) dev[i] = DocToCanvasPoint(doc[i].x, doc[i].y);
  // Four corners make three segments: first leg, bridge, second leg. The head and the labels are
  // not tested here.
  for (int i = 0; i < 3; ++i)
    if (HitTestSegment(x, y, dev[i].x, dev[i].y, dev[i + 1].x, dev[i + 1].y)) return TRUE;
  return FALSE;
}

int CDrawObject_Chemistry_Electron_Transfer_Arrow::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[2] = {"CPropertyChemistryElectronTransferArrow", "CPropertyLine"};
  static const UINT kCaptions[2] = {TRANSFER_PAGE_CAPTION, TRANSFER_LINE_PAGE_CAPTION};
  for (int i = 0; i < 2; ++i) {
    // Either array may be null, so a caller can ask for the count alone. The order fixes the page
    // numbers that GetPropertyData and SetPropertyData expect: 0 for the arrow, 1 for the line.
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 2;
}

int CDrawObject_Chemistry_Electron_Transfer_Arrow::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  switch (nTag) {
    case TRANSFER_ARROW_CHUNK:
      // The fields are read in the order SaveProperties writes them; any flag other than zero
      // becomes 1.
      m_bBelow = CChunkReader::ReadU8(pFile) != 0 ? 1 : 0;
      m_nReserved = CChunkReader::ReadU8(pFile);
      m_nPercent = CChunkReader::ReadU16(pFile);
      return 1;
    case TRANSFER_UPPER_LABEL_CHUNK:
    case TRANSFER_LOWER_LABEL_CHUNK: {
      CChemistryEquationPaibanArea*& pSlot = nTag == TRANSFER_UPPER_LABEL_CHUNK ? m_pUpperLabel : m_pLowerLabel;
      auto* pLabel = new CChemistryEquationPaibanArea(m_pParent);
      // Until it is in its slot the new label belongs to nobody else, so a failed load must delete
      // it before passing the exception on. The slot keeps its former label in that case.
      try {
        pLabel->Load(pFile);
      } catch (...) {
        delete pLabel;
        throw;
      }
      pLabel->m_pParent = m_pParent;
      // A second chunk with the same tag replaces the earlier label instead of leaking it.
      delete pSlot;
      pSlot = pLabel;
      return 1;
    }
    default: return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  }
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  {
    CChunkWriter chunk;
    // The length is the sum of the three fields: 1 + 1 + 2 bytes. It must change with them.
    chunk.BeginChunk(pFile, TRANSFER_ARROW_CHUNK, 4);
    CChunkWriter::WriteU8(pFile, m_bBelow);
    CChunkWriter::WriteU8(pFile, m_nReserved);
    CChunkWriter::WriteU16(pFile, m_nPercent);
  }
  for (WORD nTag : {(WORD)TRANSFER_UPPER_LABEL_CHUNK, (WORD)TRANSFER_LOWER_LABEL_CHUNK}) {
    const CChemistryEquationPaibanArea* pLabel = nTag == TRANSFER_UPPER_LABEL_CHUNK ? m_pUpperLabel : m_pLowerLabel;
    // A missing label writes no chunk, and on loading its slot then stays null; that is how the
    // text choice survives in a file.
    if (pLabel == nullptr) continue;
    CChunkWriter chunk;
    // The body's length is not known before the label is saved, so the chunk begins with 0 and is
    // ended after the body.
    chunk.BeginChunk(pFile, nTag, 0);
    pLabel->Save(pFile);
    chunk.EndChunk();
  }
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::Render(Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr) return;
  CGeometryObject::Render(pGraphics);
  DrawLabels(pGraphics);
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  if (pGraphics == nullptr) return;
  CGeometryObject::Draw(pGraphics, nFlags);
  DrawLabels(pGraphics);
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::DrawLabels(Gdiplus::Graphics* pGraphics) {
  if (g_bDragFeedback || GetDrawnDragState(FindHostEngine()).m_nHandle == DRAG_HANDLE_SCALE_ALL) return;
  for (CChemistryEquationPaibanArea* pLabel : {m_pUpperLabel, m_pLowerLabel}) {
    if (pLabel == nullptr) continue;
    if (!IsBlankLabel(pLabel)) {
      pLabel->Draw(pGraphics, 0);
      continue;
    }
    // A blank label has no text to show, so where the box is unwanted nothing is drawn for it.
    if (IsPageLocalDrawing() || IsSampleSetup()) continue;
    CRect rc;
    pLabel->GetRect(rc);
    if (CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
    // The rectangle is drawn from its left top corner with a width and height, which must not be
    // negative after the conversion.
    rc.NormalizeRect();
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1.0f);
    pen.SetDashStyle(Gdiplus::DashStyleDash);
    pGraphics->DrawRectangle(&pen, rc.left, rc.top, rc.Width(), rc.Height());
  }
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2 ||
      GetDrawnDragState(FindHostEngine()).m_nHandle == DRAG_HANDLE_SCALE_ALL)
    return;
  // The height is converted first and negated afterwards, so rounding gives arrows above and below
  // legs of the same pixel length.
  const int d = m_bBelow ? -ToPixels(GetBridgeHeight()) : ToPixels(GetBridgeHeight());
  const int x0 = pPoints[0].x, y0 = pPoints[0].y, x1 = pPoints[1].x, y1 = pPoints[1].y;
  // 1. The legs point towards the text.
  CStylePen pen(m_LineStyle, FindHostEngine());
  // Without a pen the bracket is left out, but the head below is still filled, as it uses a brush
  // of its own.
  if (pen.Get() != nullptr) {
    const Gdiplus::Point line[4] = {{x0, y0 + d}, {x0, y0}, {x1, y1}, {x1, y1 + d}};
    pGraphics->DrawLines(pen.Get(), line, 4);
  }
  // Drag feedback shows the bracket alone; DrawLabels leaves the labels out as well.
  if (g_bDragFeedback) return;
  // 2. The head at the end of the second leg, pointing at the text.
  const int s = m_bBelow ? -1 : 1;
  const int yT = y1 + d;
  const int w = ToPixels(TRANSFER_HEAD_HALF_WIDTH), l = ToPixels(TRANSFER_HEAD_LENGTH);
  const int n = ToPixels(TRANSFER_HEAD_NOTCH);
  const Gdiplus::Point head[4] = {{x1, yT}, {x1 - w, yT - s * l}, {x1, yT - s * n}, {x1 + w, yT - s * l}};
  Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayLineColor())};
  pGraphics->FillPolygon(&brush, head, 4);
}

BOOL CDrawObject_Chemistry_Electron_Transfer_Arrow::Remove() {
  const BOOL bRemoved = CDrawObject::Remove();
  if (CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation()) {
    // The arrow leaves the list before the equation is measured, so that the new layout no longer
    // counts it.
    pEquation->RemoveDependent(this);
    pEquation->Remeasure();
  }
  return bRemoved;
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::ReleaseCurrentArea() {
  CDrawObject* pEngine = FindHostEngine();
  CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation();
  if (pEngine == nullptr || pEquation == nullptr) return;
  const CDrawObject* pCurrent = pEngine->GetCurrentArea();
  // The null test matters: with no current area, a missing label would otherwise compare equal.
  // The equation's text takes over, so the engine does not keep a label that is about to be
  // deleted.
  if (pCurrent != nullptr && (pCurrent == m_pUpperLabel || pCurrent == m_pLowerLabel))
    pEngine->SetCurrentArea(pEquation->GetText());
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::GetPropertyData(int nPage, void* pPage) {
  if (nPage == 1) {
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
    return;
  }
  if (nPage != 0 || m_nPointCount < 2) return;
  auto* p = PropertyPageRecord<CTransferArrowPageRecord>(pPage);
  if (p == nullptr) return;
  p->m_nDirection = TransferArrowDirection(m_pPoints[0].x, m_pPoints[1].x);
  p->m_nPosition = m_bBelow;
  p->m_nTexts = m_pUpperLabel != nullptr ? (m_pLowerLabel != nullptr ? TRANSFER_TEXT_BOTH : TRANSFER_TEXT_UPPER)
                                         : (m_pLowerLabel != nullptr ? TRANSFER_TEXT_LOWER : TRANSFER_TEXT_NONE);
  p->m_nHeight = m_nPercent;
}

int CDrawObject_Chemistry_Electron_Transfer_Arrow::SetPropertyData(int nPage, void* pPage) {
  if (nPage == 1) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPage != 0 || m_nPointCount < 2) return TRUE;
  auto* p = PropertyPageRecord<CTransferArrowPageRecord>(pPage);
  if (p == nullptr) return TRUE;
  if (TransferArrowNeedsSwap(p->m_nDirection, m_pPoints[0].x, m_pPoints[1].x)) {
    // The direction is nothing but the order of the points, since the head sits at the second.
    // Both arrays are swapped so that they keep the same order.
    std::swap(m_pPoints[0], m_pPoints[1]);
    std::swap(m_pWorkPoints[0], m_pWorkPoints[1]);
  }
  m_bBelow = p->m_nPosition != 0 ? 1 : 0;
  // Entries outside the range are pulled to its ends: 10 becomes 25 and 500 becomes 400.
  m_nPercent = (WORD)std::clamp(p->m_nHeight, (int)TRANSFER_PERCENT_MIN, (int)TRANSFER_PERCENT_MAX);
  // The text choice keeps, moves, makes or deletes labels.
  const BOOL bUpper = TransferArrowHasTextAbove(p->m_nTexts);
  const BOOL bLower = TransferArrowHasTextBelow(p->m_nTexts);
  // A lone label changes sides with its text. If only the lower one exists and only the upper is
  // wanted, the swap fills the upper slot and the loop below finds nothing to delete or make. If
  // both exist there is no swap, and the unwanted one is deleted.
  if (bUpper && !bLower && m_pUpperLabel == nullptr) std::swap(m_pUpperLabel, m_pLowerLabel);
  if (bLower && !bUpper && m_pLowerLabel == nullptr) std::swap(m_pUpperLabel, m_pLowerLabel);
  for (int i = 0; i < 2; ++i) {
    CChemistryEquationPaibanArea*& pLabel = i == 0 ? m_pUpperLabel : m_pLowerLabel;
    const BOOL bWanted = i == 0 ? bUpper : bLower;
    if (!bWanted && pLabel != nullptr) {
      // This must come before the delete, because it recognises the label by comparing pointers.
      ReleaseCurrentArea();
      delete pLabel;
      pLabel = nullptr;
    } else if (bWanted && pLabel == nullptr) {
      pLabel = MakeLabel();
      const int nSize = 0;
      pLabel->InitAfterInsert(&nSize);
    }
  }
  // Measuring comes last, once points, side, percent and labels all have their new values.
  if (CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation()) pEquation->Remeasure();
  return TRUE;
}

BOOL CDrawObject_Chemistry_Electron_Transfer_Arrow::CanRotate() const { return FALSE; }

CRect& CDrawObject_Chemistry_Electron_Transfer_Arrow::GetOutlineBounds(CRect& rc) const {
  if (m_nPointCount < 2 || m_pWorkPoints == nullptr) {
    rc.SetRect(0, 0, 0, 0);
    return rc;
  }
  rc.SetRect(std::min(m_pWorkPoints[0].x, m_pWorkPoints[1].x), std::min(m_pWorkPoints[0].y, m_pWorkPoints[1].y),
             std::max(m_pWorkPoints[0].x, m_pWorkPoints[1].x), std::max(m_pWorkPoints[0].y, m_pWorkPoints[1].y));
  // The legs widen the box on the text's side, the outer label on the other. For an arrow above
  // with its bridge at y 400, a bridge height of 423 and an upper label 500 high, the box runs
  // from -100 to 823.
  const LONG g = GetBridgeHeight();
  if (m_bBelow) {
    rc.top -= g;
    rc.bottom += m_pLowerLabel != nullptr ? m_pLowerLabel->m_nHeight : 0;
  } else {
    rc.top -= m_pUpperLabel != nullptr ? m_pUpperLabel->m_nHeight : 0;
    rc.bottom += g;
  }
  rc.NormalizeRect();
  return rc;
}

BOOL CDrawObject_Chemistry_Electron_Transfer_Arrow::IsFormulaLike() const { return TRUE; }

void CDrawObject_Chemistry_Electron_Transfer_Arrow::RegisterWithParent() { RegisterWithParents(); }

void CDrawObject_Chemistry_Electron_Transfer_Arrow::RegisterWithParents() {
  CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation();
  if (pEquation == nullptr) return;
  // The test keeps the arrow from entering the list twice when it is registered again.
  if (!pEquation->HasDependent(this)) pEquation->AppendDependent(this);
  pEquation->Remeasure();
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::MoveHandle(CDragState& drag, int dx, int) {
  if (drag.m_nHandle < 0 || drag.m_nHandle >= m_nPointCount || m_pWorkPoints == nullptr) return;
  POINT& p = m_pWorkPoints[drag.m_nHandle];
  p.x += dx;
  if (m_pParent == nullptr) return;
  CRect rc;
  m_pParent->GetRect(rc);
  // The inner max keeps the upper limit from falling below the lower one, for which std::clamp is
  // undefined.
  p.x = std::clamp<LONG>(p.x, rc.left, std::max(rc.left, rc.right));
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::OffsetPoints(int dx, int dy) {
  // An arrow that is not itself selected, or has no parent, takes the whole move, dy included.
  if (!IsSelectedObject() || m_pParent == nullptr || m_pWorkPoints == nullptr) {
    CGeometryObject::OffsetPoints(dx, dy);
    return;
  }
  // The arrow slides along its text only, never out of the equation.
  CRect rc;
  m_pParent->GetRect(rc);
  // The largest overshoot of any point is collected on each side, so that one common correction
  // can be applied and the arrow keeps its width.
  LONG nRight = 0, nLeft = 0;
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pWorkPoints[i].x += dx;
    nRight = std::max<LONG>(nRight, m_pWorkPoints[i].x - rc.right);
    nLeft = std::max<LONG>(nLeft, rc.left - m_pWorkPoints[i].x);
  }
  // In an equation from 0 to 1000, points at 700 and 900 moved by 200 reach 900 and 1100; the
  // overshoot of 100 takes both back, to 800 and 1000. If both sides overshoot, the right one
  // decides.
  const LONG nBack = nRight > 0 ? -nRight : nLeft;
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i].x += nBack;
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::ApplyAbsolutePoints() {
  CGeometryObject::ApplyAbsolutePoints();
  if (CDrawObject_Chemistry_Electron_Transfer_Equation* pEquation = GetEquation()) pEquation->Remeasure();
}

void CDrawObject_Chemistry_Electron_Transfer_Arrow::SetLabelArea(CPaibanArea* pLabel) {
  auto* p = dynamic_cast<CChemistryEquationPaibanArea*>(pLabel);
  // The arrow takes ownership of what it is given, so a label of another type is deleted here.
  // Null changes nothing, and the present upper label stays.
  if (p == nullptr) {
    delete pLabel;
    return;
  }
  // Passing the label already in place must not delete it.
  if (p != m_pUpperLabel) delete m_pUpperLabel;
  m_pUpperLabel = p;
}

int CDrawObject_Chemistry_Electron_Transfer_Arrow::GetBridgeHeight() const {
  // The inner label comes first because it has to fit between bridge and text; the outer one only
  // lends its height when there is no inner.
  const CChemistryEquationPaibanArea* pInner = GetInnerLabel();
  if (pInner == nullptr) pInner = GetOuterLabel();
  const LONG nBase = pInner != nullptr ? pInner->m_nHeight : TRANSFER_BRIDGE_NO_LABEL;
  // A label 600 high at 150 percent gives 900. The division drops the fraction: 423 at 25 percent
  // gives 105.
  return (int)(nBase * m_nPercent / 100);
}
