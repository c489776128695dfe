// CGeometryCombo: the figure group's join list, frame and stored join table.
#include "model/geomcombo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "platform/app/wnd.h"
#include "platform/gdi/gdiplus.h"

// Holds a group of figures together so that they are framed, dragged, scaled, turned and saved as
// one. The members stand in m_links.m_arrDependents, and the joins between them in two parallel
// arrays, one with object pointers and point indexes, the other with member positions read from a
// file. Loaded joins have null pointers until SetJoinMembers supplies the objects. DragBy changes
// the members' working points, ApplyAbsolutePoints rebuilds the group's corners from the members'
// outlines, and CommitDrag ends with UpdateBounds, which places the frame relative to the first
// member.
IMPLEMENT_DYNCREATE(CGeometryCombo, CGeometryObject)

namespace {

constexpr int kNewFigureWidth = 4000;
constexpr int kNewFigureHeight = 2000;
// Frame colours (ARGB): a figure, and the engine's multi-selection figure.
constexpr DWORD kFigureFrameColor = 0xFFCCCCFF;
constexpr DWORD kMultiSelectionFrameColor = 0xFF6666CC;

// The four frame points of a w x h rectangle, clockwise from the top-left corner.
void SetFramePoints(CGeometryObject* pFigure, int w, int h) {
  const POINT corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4 && i < pFigure->m_nPointCount; ++i) pFigure->m_pPoints[i] = corners[i];
}

// (v - from) scaled, truncated toward zero, plus to; held within the coordinate range.
LONG ScaledCoord(LONG v, LONG from, double s, LONG to) {
  // The sum is done in double so that neither the difference nor the scaled value can overflow 32
  // bits before the clamp. With v 3, from 10, s 0.5 and to 100, the offset -3.5 becomes -3 and the
  // result is 97.
  const double d = std::trunc(((double)v - from) * s) + to;
  return (LONG)std::clamp(d, -(double)GEOMETRY_COORD_LIMIT, (double)GEOMETRY_COORD_LIMIT);
}

}  // namespace

CGeometryCombo::CGeometryCombo() : CGeometryObject(4, kNewFigureWidth, kNewFigureHeight) {
  SetFramePoints(this, kNewFigureWidth, kNewFigureHeight);
  MakeAbsolutePoints();
}

CGeometryCombo::~CGeometryCombo() = default;

int CGeometryCombo::GetObjectType() const { return FIGURE_TYPE_ID; }
BOOL CGeometryCombo::HasProperties() const { return FALSE; }
int CGeometryCombo::GetPoints(POINT*, int, int*, const POINT*) { return 0; }
int CGeometryCombo::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }
BOOL CGeometryCombo::IsCompositeFigure() const { return TRUE; }

// Draws only the dashed frame; the members are drawn through RenderWithMembers.
void CGeometryCombo::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  // Never on paper, in a picture or in drag feedback, and only while something is selected.
  if (IsPageLocalDrawing() || g_bDragFeedback) return;
  CDrawEngineServices* pServices = GetEngineServices();
  CDrawObject* pSelected = pServices != nullptr ? pServices->GetSelectedObject() : nullptr;
  if (pSelected == nullptr) return;
  CGeometryEngineServices* pGeo = GetGeometryServices();
  CGeometryObject* pMulti = pGeo != nullptr ? pGeo->GetMultiSelection() : nullptr;
  if (pMulti != nullptr) {
    // While a multi-selection figure exists, it alone shows a frame, and every other group stays
    // without one.
    if (pMulti != this) return;
  } else {
    // The selected object need not be a geometry figure, so the cast may give null. The frame
    // appears when the group itself or one of its members is selected.
    CGeometryObject* pSelectedGeo = dynamic_cast<CGeometryObject*>(pSelected);
    const BOOL bOwn = pSelected == this || (pSelectedGeo != nullptr && pSelectedGeo->GetComboObject() == this);
    if (!bOwn) return;
  }
  // The extremes are taken over all four corners, so width and height stay non-negative in
  // whatever order a drag has left the points.
  int l = pPoints[0].x, t = pPoints[0].y, r = l, b = t;
  for (int i = 1; i < 4; ++i) {
    l = std::min<int>(l, pPoints[i].x);
    t = std::min<int>(t, pPoints[i].y);
    r = std::max<int>(r, pPoints[i].x);
    b = std::max<int>(b, pPoints[i].y);
  }
  Gdiplus::Pen pen(Gdiplus::Color(pMulti == this ? kMultiSelectionFrameColor : kFigureFrameColor), 1.0f);
  pen.SetDashStyle(Gdiplus::DashStyleDash);
  pGraphics->DrawRectangle(&pen, l, t, r - l, b - t);
}

// Both arrays are emptied together because they are read with the same index. The member list is
// left as it is.
void CGeometryCombo::ClearContent() {
  m_arrJoins.RemoveAll();
  m_arrPositions.RemoveAll();
}

// The answer is the place in the member list, which is also the number a saved join stores. Null
// is refused first, so a join without its objects is never matched to an empty slot.
int CGeometryCombo::FindMember(const CGeometryObject* pObject) const {
  if (pObject == nullptr) return -1;
  for (int i = 0; i < m_links.m_arrDependents.GetSize(); ++i)
    if (m_links.m_arrDependents[i] == pObject) return i;
  return -1;
}

// Joins are carried over by member position: one that names the source's member 2 will name this
// group's member 2. The members must therefore already be in place here, in the source's order; a
// join whose position lies beyond this list is dropped.
void CGeometryCombo::CopyFrom(const CDrawObject* pSource) {
  if (pSource == nullptr || pSource == this) return;
  // The root's copy passes the property chunks through LoadProperty, which would append the
  // source's joins as bare member positions; the joins are re-created below instead.
  const int nKept = GetHotJoinCount();
  CGeometryObject::CopyFrom(pSource);
  // Cuts off whatever the base copy appended and keeps the joins the group had before, so the
  // source's joins are added behind them.
  m_arrJoins.SetSize(nKept);
  m_arrPositions.SetSize(nKept);
  const CGeometryCombo* pSrc = dynamic_cast<const CGeometryCombo*>(pSource);
  if (pSrc == nullptr) return;
  for (int j = 0; j < pSrc->m_arrJoins.GetSize(); ++j) {
    const CHotJoin& src = pSrc->m_arrJoins[j];
    const int a = pSrc->FindMember(src.m_pFirst);
    if (a < 0 || a >= m_links.m_arrDependents.GetSize()) continue;
    // The position that matched the first object is not tested for the second.
    int b = -1;
    for (int i = 0; i < pSrc->m_links.m_arrDependents.GetSize(); ++i) {
      if (i != a && pSrc->m_links.m_arrDependents[i] == src.m_pSecond) {
        b = i;
        break;
      }
    }
    if (b < 0 || b >= m_links.m_arrDependents.GetSize()) continue;
    AppendHotJoin(
        CHotJoin(m_links.m_arrDependents[a], m_links.m_arrDependents[b], src.m_nFirstIndex, src.m_nSecondIndex));
  }
}

// The pair -1, -1 says that the objects are known by pointer and no file positions are waiting to
// be resolved.
void CGeometryCombo::AppendHotJoin(const CHotJoin& join) {
  m_arrJoins.Add(join);
  m_arrPositions.Add(tagJoinPositions{-1, -1});
}

// Later joins move down by one in both arrays, so an index held from before the call may then name
// another join.
void CGeometryCombo::RemoveHotJoin(int nIndex) {
  m_arrJoins.RemoveAt(nIndex);
  m_arrPositions.RemoveAt(nIndex);
}

// Either output may be null when the caller wants one side only. A result of -1 means that no
// position from a file is held.
void CGeometryCombo::GetJoinPositions(int nJoin, int* pFirst, int* pSecond) const {
  const tagJoinPositions& p = m_arrPositions[nJoin];
  if (pFirst != nullptr) *pFirst = p.nFirst;
  if (pSecond != nullptr) *pSecond = p.nSecond;
}

// The point indexes stay; only the objects are set. The file positions are dropped because the
// pointers now identify the members.
void CGeometryCombo::SetJoinMembers(int nJoin, CGeometryObject* pFirst, CGeometryObject* pSecond) {
  m_arrJoins[nJoin].m_pFirst = pFirst;
  m_arrJoins[nJoin].m_pSecond = pSecond;
  m_arrPositions[nJoin] = tagJoinPositions{-1, -1};
}

// ---- Persistence ----

void CGeometryCombo::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  // A group without joins writes no join chunk at all.
  if (m_arrJoins.GetSize() == 0) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FIGURE_CHUNK_JOINS, 0);
  for (int j = 0; j < m_arrJoins.GetSize(); ++j) {
    const CHotJoin& join = m_arrJoins[j];
    // Positions are looked up from the pointers at this moment, so a loaded join that has not yet
    // been given its objects is left out.
    const int a = FindMember(join.m_pFirst);
    const int b = FindMember(join.m_pSecond);
    // A join with an object outside the member list cannot be named in the file.
    if (a < 0 || b < 0 || a > 0x7FFF || b > 0x7FFF) continue;
    CChunkWriter::WriteI16(pFile, (SHORT)a);
    CChunkWriter::WriteI16(pFile, (SHORT)b);
    CChunkWriter::WriteI16(pFile, join.m_nFirstIndex);
    CChunkWriter::WriteI16(pFile, join.m_nSecondIndex);
  }
  // The list carries no count. Saved positions are never negative, so -1 in the place of a first
  // position can only mean the end; two joins take 2 * 8 + 2 = 18 bytes of content.
  CChunkWriter::WriteI16(pFile, -1);
  chunk.EndChunk();
}

int CGeometryCombo::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // Other tags belong to the base class and are passed on unread.
  if (nTag != FIGURE_CHUNK_JOINS) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  for (SHORT a = CChunkReader::ReadI16(pFile); a >= 0; a = CChunkReader::ReadI16(pFile)) {
    const SHORT b = CChunkReader::ReadI16(pFile);
    const SHORT nFirst = CChunkReader::ReadI16(pFile);
    const SHORT nSecond = CChunkReader::ReadI16(pFile);
    // A join naming no point on one side (a negative index) is kept as it came: the partner
    // lookups refuse it, it locks the point it holds, and it is written back.
    m_arrJoins.Add(CHotJoin(nullptr, nullptr, nFirst, nSecond));
    // Only the numbers are stored here, in step with the null pointers added above; SetJoinMembers
    // later replaces them with objects.
    m_arrPositions.Add(tagJoinPositions{a, b});
  }
  return 1;
}

// ---- Frame ----

void CGeometryCombo::UpdateBounds() {
  if (m_links.m_arrDependents.GetSize() == 0) return;
  CRect rcOld;
  // The old rectangle is taken before the parent, anchor line and size are replaced, so the
  // comparison below sees the frame as it stood.
  if (m_pParent != nullptr) GetRect(rcOld);
  CGeometryObject* pFirst = m_links.m_arrDependents[0];
  m_pParent = pFirst->GetParentArea();
  CRect rcUnion;
  GetDrawBounds(rcUnion);
  rcUnion.InflateRect(FIGURE_FRAME_MARGIN, FIGURE_FRAME_MARGIN);
  // An unchanged frame ends the work here, without a repaint.
  if (rcUnion == rcOld) return;
  // The figure's x and y are counted like the first member's, from its anchor line: the
  // member's x stands for the left edge of its rectangle (not of its drawing bounds, which
  // are wider by half the line width or turned), so the offset is taken from there.
  CRect rcFirstRect;
  pFirst->GetRect(rcFirstRect);
  // Layout mode and anchor line must come from the same member as x and y; otherwise the offsets
  // below would be counted from a different origin.
  m_nLayoutMode = pFirst->GetLayoutMode();
  m_nAnchorLine = pFirst->m_nAnchorLine;
  // If the first member has x 300 and its rectangle starts at 500 while the frame starts at 480,
  // the group gets 300 + (480 - 500) = 280.
  m_x = pFirst->m_x + (rcUnion.left - rcFirstRect.left);
  m_y = pFirst->m_y + (rcUnion.top - rcFirstRect.top);
  m_nWidth = rcUnion.Width();
  m_nHeight = rcUnion.Height();
  SetFramePoints(this, m_nWidth, m_nHeight);
  MakeAbsolutePoints();
  if (CDrawEngineServices* pServices = GetEngineServices()) {
    if (CWnd* pWnd = pServices->GetOwnerWindow()) {
      if (pWnd->GetSafeHwnd() != nullptr) pWnd->Invalidate(FALSE);
    }
  }
}

// The base class commits first, so the frame is worked out from the members as they stand after
// that.
void CGeometryCombo::CommitDrag(CDragState& drag) {
  CGeometryObject::CommitDrag(drag);
  UpdateBounds();
}

// ---- Bounds, hit test and drawing ----

CRect& CGeometryCombo::GetDrawBounds(CRect& rc) const {
  if (m_links.m_arrDependents.GetSize() == 0) return CGeometryObject::GetDrawBounds(rc);
  // The union starts from the first member instead of an empty rectangle, which would pull the
  // bounds out to the origin.
  m_links.m_arrDependents[0]->GetDrawBounds(rc);
  for (int i = 1; i < m_links.m_arrDependents.GetSize(); ++i) {
    CRect r;
    m_links.m_arrDependents[i]->GetDrawBounds(r);
    rc.left = std::min(rc.left, r.left);
    rc.top = std::min(rc.top, r.top);
    rc.right = std::max(rc.right, r.right);
    rc.bottom = std::max(rc.bottom, r.bottom);
  }
  return rc;
}

BOOL CGeometryCombo::HitTest(int x, int y) const {
  CRect rc;
  GetRect(rc);
  // The rectangle is converted to canvas coordinates before the band is added, so the band's width
  // is measured in the same units as x and y.
  if (const CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
  const POINT pt = {x, y};
  const int d = FIGURE_HIT_BAND;
  // A selected group is hit anywhere inside its frame. An unselected one answers only near its
  // border, so a point well inside does not hit it.
  if (IsSelectedObject()) {
    CRect rcGrown = rc;
    rcGrown.InflateRect(d, d);
    if (rcGrown.PtInRect(pt)) return TRUE;
  }
  // Each band lies astride one edge and reaches d beyond the corners: with d = 4 and a left edge
  // at 100, the left band spans 96 to 104.
  const CRect bands[4] = {
      CRect(rc.left - d, rc.top - d, rc.right + d, rc.top + d),
      CRect(rc.left - d, rc.bottom - d, rc.right + d, rc.bottom + d),
      CRect(rc.left - d, rc.top - d, rc.left + d, rc.bottom + d),
      CRect(rc.right - d, rc.top - d, rc.right + d, rc.bottom + d),
  };
  for (const CRect& band : bands)
    if (band.PtInRect(pt)) return TRUE;
  return FALSE;
}

// Members are drawn in list order, so a later one covers an earlier one where they overlap.
void CGeometryCombo::RenderWithMembers(Gdiplus::Graphics* pGraphics) {
  for (int i = 0; i < m_links.m_arrDependents.GetSize(); ++i)
    if (m_links.m_arrDependents[i] != nullptr) m_links.m_arrDependents[i]->RenderWithMembers(pGraphics);
}

// One member that cannot turn within a group blocks the rotation of the whole; a group without
// members may rotate.
BOOL CGeometryCombo::CanRotate() const {
  for (int i = 0; i < m_links.m_arrDependents.GetSize(); ++i)
    if (m_links.m_arrDependents[i] != nullptr && !m_links.m_arrDependents[i]->CanRotateInCombo()) return FALSE;
  return TRUE;
}

// A single member that must keep its proportions imposes this on the whole group.
BOOL CGeometryCombo::KeepsProportions() const {
  for (int i = 0; i < m_links.m_arrDependents.GetSize(); ++i)
    if (m_links.m_arrDependents[i] != nullptr && m_links.m_arrDependents[i]->KeepsProportions()) return TRUE;
  return FALSE;
}

int CGeometryCombo::GetOutlinePointCount() const { return 0; }

// ---- Dragging ----

void CGeometryCombo::MoveHandle(CDragState& drag, int dx, int dy) { ResizeRectHandle(drag, dx, dy); }

bool CGeometryCombo::IsBuiltOnOutsideObject(const CGeometryObject* pMember) const {
  if (!pMember->HasConstructionParent()) return false;
  for (int p = 0; p < pMember->GetParentCount(); ++p) {
    const CGeometryObject* pParent = pMember->GetParent(p);
    // A figure group among the parents is passed over. It would not be found in the member list,
    // and the member would wrongly count as built on something outside.
    if (pParent != nullptr && !IsFigureGroup(pParent) && FindMember(pParent) < 0) return true;
  }
  return false;
}

// Handles three kinds of drag: a move shifts the members, a corner or edge handle scales them with
// the frame, and the rotate handle turns them. The last two end with the join passes at the
// bottom; a move returns before them.
void CGeometryCombo::DragBy(CDragState& drag, int dx, int dy) {
  const int nHandle = drag.m_nHandle;
  const int nMembers = m_links.m_arrDependents.GetSize();
  if (nHandle == DRAG_HANDLE_MOVE) {
    OffsetPoints(dx, dy);
    // These members wait until all others have been shifted, so their joins are followed only when
    // the rest of the group is in its new place.
    std::vector<CGeometryObject*> setAside;
    for (int i = 0; i < nMembers; ++i) {
      CGeometryObject* pMember = m_links.m_arrDependents[i];
      if (pMember == nullptr) continue;
      if (IsBuiltOnOutsideObject(pMember))
        setAside.push_back(pMember);
      else
        pMember->OffsetPoints(dx, dy);
    }
    // A member built on an outside object stays with its parent; what hangs on it follows.
    for (CGeometryObject* pMember : setAside) pMember->FollowHotJoins(drag, dx, dy);
    return;
  }
  if (nHandle >= 0) {
    CRect rcOld, rcNew;
    // The old frame must be read before MoveHandle changes the group's own points, as the scale is
    // the ratio between the two.
    GetRect(rcOld);
    MoveHandle(drag, dx, dy);
    GetOutlineBounds(rcNew);
    // A frame 200 wide dragged to 300 gives 1.5, so a point 40 right of the old left edge lands 60
    // right of the new one. A frame without width or height keeps the factor 1, which avoids a
    // division by zero.
    const double sx = rcOld.Width() != 0 ? (double)rcNew.Width() / rcOld.Width() : 1.0;
    const double sy = rcOld.Height() != 0 ? (double)rcNew.Height() / rcOld.Height() : 1.0;
    for (int i = 0; i < nMembers; ++i) {
      CGeometryObject* pMember = m_links.m_arrDependents[i];
      // Members built on other objects follow those.
      if (pMember == nullptr || pMember->HasConstructionParent() || pMember->m_pWorkPoints == nullptr) continue;
      for (int k = 0; k < pMember->m_nPointCount; ++k) {
        // The working point is scaled in place and read as a position within rcOld, so it must not
        // have been scaled already for the same old frame.
        POINT& w = pMember->m_pWorkPoints[k];
        w.x = ScaledCoord(w.x, rcOld.left, sx, rcNew.left);
        w.y = ScaledCoord(w.y, rcOld.top, sy, rcNew.top);
      }
      pMember->SyncAuxiliaryPoints(rcOld.left, rcOld.top, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), 0);
    }
  } else if (nHandle == DRAG_HANDLE_ROTATE && g_dRotateAngle != 0.0) {
    for (int i = 0; i < nMembers; ++i)
      if (m_links.m_arrDependents[i] != nullptr)
        m_links.m_arrDependents[i]->RotatePoints(g_ptRotateCentre.x, g_ptRotateCentre.y, g_dRotateAngle);
  }
  // The two passes stay separate: every member has finished FollowHotJoinedPoint before the first
  // FollowHotJoins starts, so the second pass does not meet members still waiting for the first.
  for (int i = 0; i < nMembers; ++i)
    if (m_links.m_arrDependents[i] != nullptr) m_links.m_arrDependents[i]->FollowHotJoinedPoint();
  for (int i = 0; i < nMembers; ++i)
    if (m_links.m_arrDependents[i] != nullptr) m_links.m_arrDependents[i]->FollowHotJoins(drag, dx, dy);
}

// Fits the group's four working points around its members' outlines, whatever the drag did to the
// frame itself.
void CGeometryCombo::ApplyAbsolutePoints() {
  if (m_links.m_arrDependents.GetSize() == 0 || m_nPointCount < 4) return;
  // In 64 bits: members dragged far apart may span more than a 32-bit coordinate holds.
  long long l = 0, t = 0, r = 0, b = 0;
  // The list may begin with empty slots, so the first member actually found supplies the starting
  // bounds, not index 0.
  bool bFirst = true;
  for (int i = 0; i < m_links.m_arrDependents.GetSize(); ++i) {
    if (m_links.m_arrDependents[i] == nullptr) continue;
    CRect rc;
    m_links.m_arrDependents[i]->GetOutlineBounds(rc);
    if (bFirst) {
      l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
      bFirst = false;
      continue;
    }
    l = std::min<long long>(l, rc.left);
    t = std::min<long long>(t, rc.top);
    r = std::max<long long>(r, rc.right);
    b = std::max<long long>(b, rc.bottom);
  }
  // With nothing but empty slots there are no bounds to take, and the working points stay
  // unchanged.
  if (bFirst) return;
  // Clamping waits until the union is complete, and each edge is then brought back into the
  // coordinate range on its own.
  const LONG L = ClampGeometryCoord(l), T = ClampGeometryCoord(t), R = ClampGeometryCoord(r), B = ClampGeometryCoord(b);
  const POINT corners[4] = {{L, T}, {R, T}, {R, B}, {L, B}};
  for (int i = 0; i < 4; ++i) m_pWorkPoints[i] = corners[i];
  // The base class runs last so that it works on the corners just written.
  CGeometryObject::ApplyAbsolutePoints();
}
