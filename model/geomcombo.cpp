// CGeometryCombo: the figure group's join list, frame and stored join table.
#include "model/geomcombo.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "platform/app/wnd.h"
#include "platform/gdi/gdiplus.h"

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
    if (pMulti != this) return;
  } else {
    CGeometryObject* pSelectedGeo = dynamic_cast<CGeometryObject*>(pSelected);
    const BOOL bOwn = pSelected == this || (pSelectedGeo != nullptr && pSelectedGeo->GetComboObject() == this);
    if (!bOwn) return;
  }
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

void CGeometryCombo::ClearContent() {
  m_arrJoins.RemoveAll();
  m_arrPositions.RemoveAll();
}

int CGeometryCombo::FindMember(const CGeometryObject* pObject) const {
  if (pObject == nullptr) return -1;
  for (int i = 0; i < m_arrDependents.GetSize(); ++i)
    if (m_arrDependents[i] == pObject) return i;
  return -1;
}

void CGeometryCombo::CopyFrom(const CDrawObject* pSource) {
  if (pSource == nullptr || pSource == this) return;
  // The root's copy passes the property chunks through LoadProperty, which would append the
  // source's joins as bare member positions; the joins are re-created below instead.
  const int nKept = GetHotJoinCount();
  CGeometryObject::CopyFrom(pSource);
  m_arrJoins.SetSize(nKept);
  m_arrPositions.SetSize(nKept);
  const CGeometryCombo* pSrc = dynamic_cast<const CGeometryCombo*>(pSource);
  if (pSrc == nullptr) return;
  for (int j = 0; j < pSrc->m_arrJoins.GetSize(); ++j) {
    const CHotJoin& src = pSrc->m_arrJoins[j];
    const int a = pSrc->FindMember(src.m_pFirst);
    if (a < 0 || a >= m_arrDependents.GetSize()) continue;
    // The position that matched the first object is not tested for the second.
    int b = -1;
    for (int i = 0; i < pSrc->m_arrDependents.GetSize(); ++i) {
      if (i != a && pSrc->m_arrDependents[i] == src.m_pSecond) {
        b = i;
        break;
      }
    }
    if (b < 0 || b >= m_arrDependents.GetSize()) continue;
    AppendHotJoin(CHotJoin(m_arrDependents[a], m_arrDependents[b], src.m_nFirstIndex, src.m_nSecondIndex));
  }
}

void CGeometryCombo::AppendHotJoin(const CHotJoin& join) {
  m_arrJoins.Add(join);
  m_arrPositions.Add(tagJoinPositions{-1, -1});
}

void CGeometryCombo::RemoveHotJoin(int nIndex) {
  m_arrJoins.RemoveAt(nIndex);
  m_arrPositions.RemoveAt(nIndex);
}

void CGeometryCombo::GetJoinPositions(int nJoin, int* pFirst, int* pSecond) const {
  const tagJoinPositions& p = m_arrPositions[nJoin];
  if (pFirst != nullptr) *pFirst = p.nFirst;
  if (pSecond != nullptr) *pSecond = p.nSecond;
}

void CGeometryCombo::SetJoinMembers(int nJoin, CGeometryObject* pFirst, CGeometryObject* pSecond) {
  m_arrJoins[nJoin].m_pFirst = pFirst;
  m_arrJoins[nJoin].m_pSecond = pSecond;
  m_arrPositions[nJoin] = tagJoinPositions{-1, -1};
}

// ---- Persistence ----

void CGeometryCombo::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  if (m_arrJoins.GetSize() == 0) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FIGURE_CHUNK_JOINS, 0);
  for (int j = 0; j < m_arrJoins.GetSize(); ++j) {
    const CHotJoin& join = m_arrJoins[j];
    const int a = FindMember(join.m_pFirst);
    const int b = FindMember(join.m_pSecond);
    // A join with an object outside the member list cannot be named in the file.
    if (a < 0 || b < 0 || a > 0x7FFF || b > 0x7FFF) continue;
    CChunkWriter::WriteI16(pFile, (SHORT)a);
    CChunkWriter::WriteI16(pFile, (SHORT)b);
    CChunkWriter::WriteI16(pFile, join.m_nFirstIndex);
    CChunkWriter::WriteI16(pFile, join.m_nSecondIndex);
  }
  CChunkWriter::WriteI16(pFile, -1);
  chunk.EndChunk();
}

int CGeometryCombo::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != FIGURE_CHUNK_JOINS) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  for (SHORT a = CChunkReader::ReadI16(pFile); a >= 0; a = CChunkReader::ReadI16(pFile)) {
    const SHORT b = CChunkReader::ReadI16(pFile);
    const SHORT nFirst = CChunkReader::ReadI16(pFile);
    const SHORT nSecond = CChunkReader::ReadI16(pFile);
    // A join needs a point on either side; one naming no point (a negative index) is not
    // kept: its points could never be looked up.
    if (nFirst < 0 || nSecond < 0) continue;
    m_arrJoins.Add(CHotJoin(nullptr, nullptr, nFirst, nSecond));
    m_arrPositions.Add(tagJoinPositions{a, b});
  }
  return 1;
}

// ---- Frame ----

void CGeometryCombo::UpdateBounds() {
  if (m_arrDependents.GetSize() == 0) return;
  CRect rcOld;
  if (m_pParent != nullptr) GetRect(rcOld);
  CGeometryObject* pFirst = m_arrDependents[0];
  m_pParent = pFirst->GetParentArea();
  CRect rcFirst;
  pFirst->GetDrawBounds(rcFirst);
  CRect rcUnion = rcFirst;
  for (int i = 1; i < m_arrDependents.GetSize(); ++i) {
    CRect rc;
    m_arrDependents[i]->GetDrawBounds(rc);
    rcUnion.left = std::min(rcUnion.left, rc.left);
    rcUnion.top = std::min(rcUnion.top, rc.top);
    rcUnion.right = std::max(rcUnion.right, rc.right);
    rcUnion.bottom = std::max(rcUnion.bottom, rc.bottom);
  }
  rcUnion.InflateRect(FIGURE_FRAME_MARGIN, FIGURE_FRAME_MARGIN);
  if (rcUnion == rcOld) return;
  // The figure's x and y are counted like the first member's, from its anchor line: the
  // member's x stands for the left edge of its rectangle (not of its drawing bounds, which
  // are wider by half the line width or turned), so the offset is taken from there.
  CRect rcFirstRect;
  pFirst->GetRect(rcFirstRect);
  m_nLayoutMode = pFirst->GetLayoutMode();
  m_nAnchorLine = pFirst->m_nAnchorLine;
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

void CGeometryCombo::CommitDrag() {
  CGeometryObject::CommitDrag();
  UpdateBounds();
}
