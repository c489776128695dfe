/*
 * Keeps a floating text area inside a rectangle frame that owns it: position and size come from
 * the frame's x, y, margins and pen. After a change of size, control runs through FitAreaToFrame,
 * which calls PlaceArea, and LayOutArea then breaks the lines at the new width. The virtual
 * Recompute decides which of the two follows the other, so derived kinds can turn the rule round.
 * Canvas points are turned back about point 0 before they are compared with the area. Saving and
 * loading handle the geometry body first and then the area and margin chunks, in that order.
 */
#include "objects/geometry/floatframe.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/pagearea.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNAMIC(CDrawObject_Geometry_AbstractFloatPaibanFrame, CDrawObject_Basic_RectShapeObject)

namespace {

// Restores the graphics' world transform when it goes out of scope.
class CTransformReset {
 public:
  explicit CTransformReset(Gdiplus::Graphics* pGraphics) : m_pGraphics(pGraphics) {
    // The transform is read before it is reset; in the other order the destructor would put back
    // the identity.
    pGraphics->GetTransform(&m_saved);
    pGraphics->ResetTransform();
  }
  ~CTransformReset() { m_pGraphics->SetTransform(&m_saved); }
  // A copy would put the transform back a second time, at the end of its own scope.
  CTransformReset(const CTransformReset&) = delete;
  CTransformReset& operator=(const CTransformReset&) = delete;

 private:
  // Not owned; it must outlive this object, because the destructor still calls it.
  Gdiplus::Graphics* m_pGraphics;
  Gdiplus::Matrix m_saved;
};

}  // namespace

CDrawObject_Geometry_AbstractFloatPaibanFrame::CDrawObject_Geometry_AbstractFloatPaibanFrame(int nWidth, int nHeight,
                                                                                             CFloatPaibanArea* pArea)
    : CDrawObject_Basic_RectShapeObject(4, nWidth, nHeight),
      m_nLeftMargin(0),
      m_nRightMargin(0),
      m_nTopMargin(0),
      m_nBottomMargin(0),
      m_pArea(pArea) {
  // ShowsPlaceholderFrame tests for this dash code: with any other value the dashed border is
  // never drawn.
  m_LineStyle.m_nDash = FRAME_NO_LINE_DASH;
  m_nLayoutMode = LAYOUT_IN_FRONT;
  // The area is built before the frame and handed in, so it can learn its parent only here.
  m_pArea->m_pParent = this;
}

CDrawObject_Geometry_AbstractFloatPaibanFrame::~CDrawObject_Geometry_AbstractFloatPaibanFrame() { delete m_pArea; }

// ---- Object operations ----

void CDrawObject_Geometry_AbstractFloatPaibanFrame::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  // A source of another kind gives only what the base copies; margins and area then stay as they
  // were.
  const auto* pOther = dynamic_cast<const CDrawObject_Geometry_AbstractFloatPaibanFrame*>(pSource);
  if (pOther == nullptr) return;
  // A copy keeps every setting of the frame, its margins included.
  m_nLeftMargin = pOther->m_nLeftMargin;
  m_nRightMargin = pOther->m_nRightMargin;
  m_nTopMargin = pOther->m_nTopMargin;
  m_nBottomMargin = pOther->m_nBottomMargin;
  // The area object is kept and filled from the other one, so the two frames never share an area.
  m_pArea->CopyFrom(pOther->m_pArea);
  m_pArea->m_pParent = this;
  // The position is worked out again from this frame's own x, y, margins and pen.
  PlaceArea();
}

BOOL CDrawObject_Geometry_AbstractFloatPaibanFrame::InitAfterInsert(const int* pFontSize) {
  m_pArea->m_pParent = this;
  m_pArea->InitAfterInsert(pFontSize);
  // This runs after the area's set-up because the call is virtual: a text frame takes its own size
  // from the area here, while other frames size the area to themselves.
  Recompute();
  // The new area is laid out at once: the state a set-up leaves (its line 150 below the top) is
  // no layout, and a frame placed without a drag that sizes it is not laid out again before it
  // is saved, shown and opened again as a layout.
  LayOutArea();
  return TRUE;
}

// The area's x and y are not relative to the frame, so both must move by the same amount or the
// text would stay behind.
void CDrawObject_Geometry_AbstractFloatPaibanFrame::MoveBy(int dx, int dy) {
  CDrawObject_Basic_RectShapeObject::MoveBy(dx, dy);
  m_pArea->MoveBy(dx, dy);
}

BOOL CDrawObject_Geometry_AbstractFloatPaibanFrame::HasChildAreas() const { return TRUE; }

void CDrawObject_Geometry_AbstractFloatPaibanFrame::LayoutChildren() { PlaceArea(); }

void CDrawObject_Geometry_AbstractFloatPaibanFrame::Recompute() { FitAreaToFrame(); }

CPaibanArea* CDrawObject_Geometry_AbstractFloatPaibanFrame::GetFirstChildArea() const { return m_pArea; }

// The stored points are relative to the rectangle, so its corner is added before turning. Example:
// a frame 600 by 200 at (1000, 1000), turned by 180 degrees about point 0, covers (400, 800) to
// (1000, 1000); with half a pen of 5 the result is (395, 795) to (1005, 1005).
CRect& CDrawObject_Geometry_AbstractFloatPaibanFrame::GetDrawBounds(CRect& rc) const {
  CRect rcFrame;
  GetRect(rcFrame);
  POINT centre;
  const double a = GetRotationCentre(&centre);
  LONG l = 0, t = 0, r = 0, b = 0;
  // Only the four corners count; points that a kind adds after them do not widen the bounds.
  for (int i = 0; i < 4 && i < m_nPointCount; ++i) {
    const POINT p = RotatePoint(m_pPoints[i].x + rcFrame.left, m_pPoints[i].y + rcFrame.top, centre.x, centre.y, a);
    // The first point sets all four limits, so the starting zeros never take part in the
    // comparison.
    if (i == 0 || p.x < l) l = p.x;
    if (i == 0 || p.y < t) t = p.y;
    if (i == 0 || p.x > r) r = p.x;
    if (i == 0 || p.y > b) b = p.y;
  }
  const int h = HalfPen();
  rc.SetRect(l - h, t - h, r + h, b + h);
  return rc;
}

CPoint CDrawObject_Geometry_AbstractFloatPaibanFrame::UnturnCanvasPoint(int x, int y) const {
  POINT origin;
  const int nRotation = GetTextRotation(&origin);
  if (nRotation == 0) return CPoint(x, y);
  const CPoint c = DocToCanvasPoint(origin.x, origin.y);
  // The rotation is in hundredths of a degree: 9000 * pi / 18000 is pi / 2. The minus sign undoes
  // the turn, and the centre is in canvas units like the point itself.
  const POINT p = RotatePoint(x, y, c.x, c.y, -nRotation * kPi / 18000.0);
  return CPoint(p.x, p.y);
}

CDrawObject* CDrawObject_Geometry_AbstractFloatPaibanFrame::ObjectFromPoint(int x, int y, int) {
  // The point in the frame's own axes, as the area's text stands in them.
  const CPoint p = UnturnCanvasPoint(x, y);
  x = p.x;
  y = p.y;
  CRect rc;
  m_pArea->GetRect(rc);
  // The point is in canvas units, so the area's rectangle must be converted before the test.
  // Without an engine it is compared as it stands.
  if (CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
  // PtInRect finds nothing in a rectangle whose sides are swapped, hence the normalizing first.
  rc.NormalizeRect();
  return rc.PtInRect(CPoint(x, y)) ? static_cast<CDrawObject*>(m_pArea) : this;
}

CPaibanArea* CDrawObject_Geometry_AbstractFloatPaibanFrame::GetCaretTargetArea(UINT, BOOL bEntering) {
  if (bEntering && IsInline()) return nullptr;
  return m_pArea;
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::Save(CFile* pFile) const {
  CDrawObject_Basic_RectShapeObject::Save(pFile);
  SaveFrameTextChunks(pFile, *m_pArea, m_nLeftMargin, m_nRightMargin, m_nTopMargin, m_nBottomMargin);
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // A frame is a rectangle of four points (a kind with points of its own beside them has its
  // own count); anything else cannot be drawn or placed.
  if (m_nPointCount != GetFramePointCount()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  // The margins go in by reference: a file with no margin chunk leaves the frame's present margins
  // unchanged.
  if (!LoadFrameTextChunks(pFile, *m_pArea, this, m_nLeftMargin, m_nRightMargin, m_nTopMargin, m_nBottomMargin))
    ThrowChunkFileError(FILE_ERROR_DAMAGED);
  m_pArea->m_pParent = this;
  // The kind places its area (a dimension mark beside its line, not at its corner).
  LayoutChildren();
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::ChangeFontAttribute(int nKind,
                                                                        const tagFontAttributeValues& values) {
  m_pArea->ChangeFontAttribute(nKind, values, TRUE);
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::ApplyFont(const CFontDescr* pFont) { m_pArea->ApplyFont(pFont); }

void CDrawObject_Geometry_AbstractFloatPaibanFrame::RemapFontIndexes(const CWordArray& oldToNew) {
  m_pArea->RemapFontIndexes(oldToNew);
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::RemapParaFormats(const CWordArray& paraMap,
                                                                     const CWordArray& itemMap) {
  m_pArea->RemapParaFormats(paraMap, itemMap);
}

// ---- Geometry operations ----

CDrawObject* CDrawObject_Geometry_AbstractFloatPaibanFrame::GetTextArea() const { return m_pArea; }

BOOL CDrawObject_Geometry_AbstractFloatPaibanFrame::StoresRotation() const { return TRUE; }

// Working points are absolute and are taken as they are, while stored points need the rectangle's
// corner added. The angle is in radians in both returns. A caller that needs only the angle may
// pass null, and a frame without points gives (0, 0).
double CDrawObject_Geometry_AbstractFloatPaibanFrame::GetRotationCentre(POINT* pCentre) const {
  POINT c{0, 0};
  if (g_bDragFeedback && m_pWorkPoints != nullptr && m_nPointCount > 0) {
    c = m_pWorkPoints[0];
  } else if (m_pPoints != nullptr && m_nPointCount > 0) {
    CRect rc;
    GetRect(rc);
    c = POINT{m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top};
  }
  if (pCentre != nullptr) *pCentre = c;
  if (g_bDragFeedback && GetDrawnDragState(FindHostEngine()).m_nHandle == DRAG_HANDLE_ROTATE) return g_dRotateAngle;
  return m_nRotation * kPi / 18000.0;
}

int CDrawObject_Geometry_AbstractFloatPaibanFrame::GetOutlinePointCount() const { return 0; }

// A rotation is stored for this base, yet turning is refused unless a derived kind such as the
// text frame allows it.
BOOL CDrawObject_Geometry_AbstractFloatPaibanFrame::CanRotate() const { return FALSE; }

void CDrawObject_Geometry_AbstractFloatPaibanFrame::ApplyAbsolutePoints() {
  CDrawObject_Basic_RectShapeObject::ApplyAbsolutePoints();
  // Read between the two calls: after FitAreaToFrame the old width would be gone and no change
  // could be seen.
  const LONG nOldWidth = m_pArea->m_nWidth;
  // Recompute is not used here, because in the text family it would take the size from the area
  // and undo the width just applied.
  FitAreaToFrame();
  // The lines follow a new width.
  if (m_pArea->m_nWidth != nOldWidth) LayOutArea();
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::LayOutArea() {
  // Four rounds at most, so widths that keep alternating cannot loop for ever. Example: lines laid
  // out at 600 shrink the area to 420; the second round starts at 420, ends at 420 and stops.
  for (int nRound = 0; nRound < 4; ++nRound) {
    const LONG nWidth = m_pArea->m_nWidth;
    if (m_pArea->GetLineCount() > 0) m_pArea->LayoutLines(-1000001, 0);
    // The minimum is applied before the comparison, so a layout that keeps shrinking below it
    // still counts as settled.
    if (m_pArea->m_nWidth < FLOAT_AREA_MIN_WIDTH) m_pArea->m_nWidth = FLOAT_AREA_MIN_WIDTH;
    if (m_pArea->m_nWidth == nWidth) break;
  }
  PlaceArea();
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  // Corners 0, 1 and 3 are read below, so a frame with fewer than four points draws nothing.
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  // The fill comes first; drawn later it would cover the border and the text.
  FillDeviceRect(pGraphics, pPoints);
  if (ShowsPlaceholderFrame()) {
    Gdiplus::Pen pen{Gdiplus::Color(GetDisplayLineColor()), 1.0f};
    pen.SetDashStyle(Gdiplus::DashStyleDash);
    pGraphics->DrawRectangle(&pen, pPoints[0].x, pPoints[0].y, pPoints[1].x - pPoints[0].x,
                             pPoints[3].y - pPoints[0].y);
  } else {
    DrawDeviceRect(pGraphics, pPoints);
  }
  if (!g_bDragFeedback) DrawText(pGraphics, pPoints);
}

// ---- Operations the frame adds ----

void CDrawObject_Geometry_AbstractFloatPaibanFrame::DrawText(Gdiplus::Graphics* pGraphics, const POINT*) {
  if (pGraphics == nullptr) return;
  // The area turns itself through GetTextRotation, so a transform already set on the graphics is
  // taken off; left on, it would act on the text as well.
  CTransformReset reset(pGraphics);
  m_pArea->Draw(pGraphics, 0);
}

BOOL CDrawObject_Geometry_AbstractFloatPaibanFrame::ShowsPlaceholderFrame() const {
  if (m_LineStyle.m_nDash != FRAME_NO_LINE_DASH || g_bDragFeedback || IsPageLocalDrawing()) return FALSE;
  // A length of 1 still counts as empty.
  if (m_pArea->GetTextLength() < 2) return TRUE;
  if (IsSelectedObject()) return TRUE;
  // The area being edited (or the selected object's area) inside the frame's area.
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return FALSE;
  const CDrawObject* pInner = pEngine->GetCurrentArea();
  CDrawEngineServices* pServices = GetEngineServices();
  // A selected object takes precedence over the current area: the climb then starts at the area
  // that holds it.
  if (CDrawObject* pSelected = pServices != nullptr ? pServices->GetSelectedObject() : nullptr)
    pInner = pSelected->GetParentArea();
  // Climbs from the inner area through its parents until it meets this frame's area, so text
  // nested several areas deep keeps the border visible. The depth limit and the test for an area
  // that is its own parent both end a circular chain.
  for (int nDepth = 0; pInner != nullptr && nDepth < 64; ++nDepth) {
    if (pInner == m_pArea) return TRUE;
    const CPaibanArea* pUp = pInner->GetParentArea();
    if (pUp == pInner) break;
    pInner = pUp;
  }
  return FALSE;
}

// Uses the stored points even during a drag, unlike GetRotationCentre, and returns hundredths of a
// degree rather than radians.
int CDrawObject_Geometry_AbstractFloatPaibanFrame::GetTextRotation(POINT* pOrigin) const {
  POINT c{0, 0};
  CRect rc;
  GetRect(rc);
  if (m_pPoints != nullptr && m_nPointCount > 0) c = POINT{m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top};
  if (pOrigin != nullptr) *pOrigin = c;
  return m_nRotation;
}

// ---- Services ----

void CDrawObject_Geometry_AbstractFloatPaibanFrame::SetMargins(WORD nLeft, WORD nRight, WORD nTop, WORD nBottom) {
  m_nLeftMargin = nLeft;
  m_nRightMargin = nRight;
  m_nTopMargin = nTop;
  m_nBottomMargin = nBottom;
  // Recompute is virtual: here the area shrinks or grows within the frame, while in the text
  // family the frame grows or shrinks around the area.
  Recompute();
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::PlaceArea() {
  m_pArea->m_nAnchorLine = m_nAnchorLine;
  // Example: frame x 1000, left margin 20 and pen 5 give 1000 + 20 + 2 = 1022, as half of 5 is cut
  // to 2.
  m_pArea->m_x = m_x + m_nLeftMargin + HalfPen();
  m_pArea->m_y = m_y + m_nTopMargin + HalfPen();
}

void CDrawObject_Geometry_AbstractFloatPaibanFrame::FitAreaToFrame() {
  PlaceArea();
  // The whole pen is taken off, not twice its integer half. Width 600, margins of 20 and pen 5
  // leave 555; the area starts 22 from the left, and the odd unit falls on the right.
  const LONG nPen = m_LineStyle.m_nWidth;
  // Margins wider than the frame make the difference negative: 100 - 80 - 80 is -60, which is
  // raised to the minimum width. The height is only kept from falling below 0.
  m_pArea->m_nWidth = std::max<LONG>(m_nWidth - m_nLeftMargin - m_nRightMargin - nPen, FLOAT_AREA_MIN_WIDTH);
  m_pArea->m_nHeight = std::max<LONG>(m_nHeight - m_nTopMargin - m_nBottomMargin - nPen, 0);
}

// ---- The frame chunks after the geometry body ----

void SaveFrameTextChunks(CFile* pFile, const CPaibanArea& area, WORD nLeft, WORD nRight, WORD nTop, WORD nBottom) {
  {
    CChunkWriter chunk;
    // The length of the area's body is not known beforehand, so this chunk is closed by EndChunk;
    // the margin chunks state their fixed 2 or 8 bytes at once.
    chunk.BeginChunk(pFile, FRAME_CHUNK_AREA, 0);
    area.Save(pFile);
    chunk.EndChunk();
  }
  // Margins 20, 20, 20, 20 take the short chunk; 20, 20, 20, 30 take the one with four values.
  if (nLeft == nRight && nLeft == nTop && nLeft == nBottom) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, FRAME_CHUNK_MARGIN, 2);
    CChunkWriter::WriteU16(pFile, nLeft);
  } else {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, FRAME_CHUNK_MARGINS, 8);
    CChunkWriter::WriteU16(pFile, nLeft);
    CChunkWriter::WriteU16(pFile, nRight);
    CChunkWriter::WriteU16(pFile, nTop);
    CChunkWriter::WriteU16(pFile, nBottom);
  }
  CChunkWriter::WriteEndTag(pFile);
}

BOOL LoadFrameTextChunks(CFile* pFile, CPaibanArea& area, CDrawObject* pOwner, WORD& nLeft, WORD& nRight, WORD& nTop,
                         WORD& nBottom) {
  CChunkReader reader;
  reader.Reset();
  WORD nTag = 0;
  DWORD nLength = 0;
  BOOL bArea = FALSE;
  // The chunks may come in any order, and a later margin chunk replaces the values of an earlier
  // one.
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag == FRAME_CHUNK_AREA) {
      // The area reads in place: it is the owner's and has it as its parent while it reads (its
      // checks need the document's fonts).
      area.m_pParent = pOwner;
      area.Load(pFile);
      bArea = TRUE;
    } else if (nTag == FRAME_CHUNK_MARGIN) {
      nLeft = nRight = nTop = nBottom = CChunkReader::ReadU16(pFile);
    } else if (nTag == FRAME_CHUNK_MARGINS) {
      // Separate statements fix the order of the reads, which must match the order of the writes
      // in SaveFrameTextChunks.
      nLeft = CChunkReader::ReadU16(pFile);
      nRight = CChunkReader::ReadU16(pFile);
      nTop = CChunkReader::ReadU16(pFile);
      nBottom = CChunkReader::ReadU16(pFile);
    } else {
      // Nothing of an unknown chunk is read here; moving past its body is left to the reader.
      g_bUnknownContent = 1;
    }
  }
  return bArea;
}
