/*
 * Lays out, draws and drags a junction block whose point array is indexed by two terminal counts:
 * four corners, the left terminals, the right terminals, then whatever points a subclass adds.
 * Inserting asks for the counts and builds the layout from them; loading reads the counts and
 * rejects a point array that does not fit. Drawing, hot points and drags first test that counts
 * and points agree, so any code that changes one must change the other. A subclass joins in
 * through GetExtraPointCount and PlaceExtraPoints.
 */
#include "objects/physics/circuitblock.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/framesymbol.h"
#include "objects/physics/physicscoord.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Circuit1, CDrawObject_Basic_PureRect)

namespace {

// Terminal i of nCount on one side, spaced evenly from 300 below the top to 300 above the
// bottom of a frame nHeight high (one terminal sits in the middle).
LONG CircuitTerminalY(int i, int nCount, int nHeight) {
  const int m = CIRCUIT_TERMINAL_INSET;
  // Taken out first because the step below divides by nCount - 1, which would be 0 here.
  if (nCount == 1) return nHeight / 2;
  // The last terminal is placed from the bottom because the step is cut to whole units: with 8
  // terminals in a height of 3000 the step is 2400 / 7 = 342, and counting from the top would end
  // at 2694 instead of 2700.
  if (i == nCount - 1) return nHeight - m;
  return m + i * ((nHeight - 2 * m) / (nCount - 1));
}

}  // namespace

CDrawObject_Physics_Electrics_Circuit1::CDrawObject_Physics_Electrics_Circuit1()
    : CDrawObject_Physics_Electrics_Circuit1(2000, 3000) {}

CDrawObject_Physics_Electrics_Circuit1::CDrawObject_Physics_Electrics_Circuit1(int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(4, nWidth, nHeight), m_nLeftCount(0), m_nRightCount(0) {}

int CDrawObject_Physics_Electrics_Circuit1::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Circuit1; }

int CDrawObject_Physics_Electrics_Circuit1::GetExtraPointCount() const { return 0; }

void CDrawObject_Physics_Electrics_Circuit1::PlaceExtraPoints(int, int) {}

// False for a newly constructed block, whose counts are 0. It also guarantees at least one
// terminal, so callers may read point 4 without a further test.
BOOL CDrawObject_Physics_Electrics_Circuit1::HasTerminalLayout() const {
  return TerminalCount() > 0 && m_nPointCount == ExpectedPointCount() && m_pPoints != nullptr &&
         m_pWorkPoints != nullptr;
}

// The count comes back whatever nIndex is: a negative index copies all terminals, one past the end
// leaves pDest untouched. With pSource null the points come from m_pPoints, not from the working
// points of a drag.
int CDrawObject_Physics_Electrics_Circuit1::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  if (pKind != nullptr) *pKind = -1;
  if (!HasTerminalLayout()) return 0;
  const int n = TerminalCount();
  const POINT* pFrom = (pSource != nullptr ? pSource : m_pPoints) + 4;
  if (pDest != nullptr) {
    if (nIndex < 0) {
      std::copy(pFrom, pFrom + n, pDest);
    } else if (nIndex < n) {
      *pDest = pFrom[nIndex];
    }
  }
  return n;
}

void CDrawObject_Physics_Electrics_Circuit1::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureRect::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Electrics_Circuit1*>(pSource)) {
    // With the zero counts of a new block the copy would fail HasTerminalLayout and draw nothing.
    m_nLeftCount = p->m_nLeftCount;
    m_nRightCount = p->m_nRightCount;
  }
}

BOOL CDrawObject_Physics_Electrics_Circuit1::InitAfterInsert(const int* /*pFontSize*/) {
  // These are the counts the dialog starts from. The limits below also keep each count within its
  // byte, and the sum rule turns down one terminal on each side, while 1 and 2 pass.
  int nLeft = 2, nRight = 3;
  CDrawEngineServices* pServices = GetEngineServices();
  CWnd* pParent = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
  if (!GetShapeDialogs()->AskCircuitCounts(pParent, nLeft, nRight)) return FALSE;
  // The dialog keeps its counts within its ranges; an answer outside them inserts nothing.
  if (nLeft < 1 || nLeft > 32 || nRight < 1 || nRight > 32 || nLeft + nRight < 3) return FALSE;
  SetTerminalCounts(nLeft, nRight);
  return TRUE;
}

void CDrawObject_Physics_Electrics_Circuit1::SetTerminalCounts(int nLeft, int nRight) {
  m_nLeftCount = (BYTE)nLeft;
  m_nRightCount = (BYTE)nRight;
  // The counts must be stored before this call, since ExpectedPointCount reads them: 2 left and 3
  // right give 4 + 5 = 9 points. In a frame of 2000 x 3000 the left terminals then stand at x =
  // 300, y = 300 and 2700, the right ones at x = 1700, y = 300, 1500 and 2700.
  SetPointCount(ExpectedPointCount());
  const int w = m_nWidth, h = m_nHeight, m = CIRCUIT_TERMINAL_INSET;
  POINT* p = m_pPoints;
  p[0] = POINT{0, 0};
  p[1] = POINT{w, 0};
  p[2] = POINT{w, h};
  p[3] = POINT{0, h};
  for (int i = 0; i < nLeft; ++i) p[4 + i] = POINT{m, CircuitTerminalY(i, nLeft, h)};
  for (int i = 0; i < nRight; ++i) p[4 + nLeft + i] = POINT{w - m, CircuitTerminalY(i, nRight, h)};
  PlaceExtraPoints(w, h);
  // Comes last so that the subclass's points are copied too. A drag takes proportions from
  // m_pPoints and writes m_pWorkPoints, so both have to start out equal.
  std::copy(m_pPoints, m_pPoints + m_nPointCount, m_pWorkPoints);
}

int CDrawObject_Physics_Electrics_Circuit1::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return FrameSymbolPages(ppPages, pCaptionIds);
}

void CDrawObject_Physics_Electrics_Circuit1::GetPropertyData(int nPageType, void* pPage) {
  FrameSymbolToPage(*this, nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Circuit1::SetPropertyData(int nPageType, void* pPage) {
  return FrameSymbolFromPage(*this, nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Circuit1::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != CIRCUIT_CHUNK_COUNTS) return 0;
  m_nLeftCount = CChunkReader::ReadU8(pFile);
  m_nRightCount = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Physics_Electrics_Circuit1::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CIRCUIT_CHUNK_COUNTS, 2);
  CChunkWriter::WriteU8(pFile, m_nLeftCount);
  CChunkWriter::WriteU8(pFile, m_nRightCount);
}

void CDrawObject_Physics_Electrics_Circuit1::Load(CFile* pFile) {
  // The base load has to come first, as the check needs the stored points and counts.
  // ExpectedPointCount includes the subclass's points, so 2 and 3 terminals need 9 points here and
  // 11 in the second block.
  CDrawObject_Basic_PureRect::Load(pFile);
  // Drawing, hot points and drags index the terminals by the counts.
  if (TerminalCount() == 0 || m_nPointCount != ExpectedPointCount()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

BOOL CDrawObject_Physics_Electrics_Circuit1::HasRequiredLinks() const { return HasTerminalLayout(); }

int CDrawObject_Physics_Electrics_Circuit1::GetOutlinePointCount() const { return 0; }

void CDrawObject_Physics_Electrics_Circuit1::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || !HasTerminalLayout()) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const int x = (int)(((long long)d[0].x + d[1].x) / 2);
  const int n = TerminalCount();
  // The ends of the joining line are searched for because a terminal can be dragged past its
  // neighbours, so the first and last of a side need not be the highest and lowest.
  int top = d[4].y, bottom = d[4].y;
  for (int i = 4; i < 4 + n; ++i) {
    g->DrawLine(pen.Get(), d[i].x, d[i].y, x, d[i].y);
    top = std::min<int>(top, d[i].y);
    bottom = std::max<int>(bottom, d[i].y);
  }
  g->DrawLine(pen.Get(), x, top, x, bottom);
}

void CDrawObject_Physics_Electrics_Circuit1::MoveHandle(CDragState& drag, int dx, int dy) {
  if (!HasTerminalLayout()) {
    CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
    return;
  }
  MoveFrameOrTerminal(drag, dx, dy);
}

void CDrawObject_Physics_Electrics_Circuit1::MoveFrameOrTerminal(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle, n = TerminalCount(), m = CIRCUIT_TERMINAL_INSET;
  POINT* w = m_pWorkPoints;
  const POINT* p = m_pPoints;
  if (h >= 0 && h <= 3) {
    CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
    // Handles 1 and 2 are the right corners. Just the terminals on the dragged side change x; the
    // other side's edge stays where it was.
    if (h == 1 || h == 2) {
      for (int i = 4 + m_nLeftCount; i < 4 + n; ++i) w[i].x = w[1].x - m;
    } else {
      for (int i = 4; i < 4 + m_nLeftCount; ++i) w[i].x = w[0].x + m;
    }
    // The terminals keep their place in the band 300 inside the top and bottom; a stored
    // band of no height gives no place to keep, and they stay where they are.
    const double dBand = (double)p[3].y - p[0].y - 2 * m;
    if (dBand == 0) return;
    // Heights are worked out from m_pPoints, which this method leaves alone. In a frame from 0 to
    // 3000 the band is 2400, and a terminal at 1500 sits at 1200 / 2400 = 0.5; with the bottom
    // dragged to 4200 the new band is 3600, so it lands at 1800 + 300 = 2100.
    const double dNewBand = (double)w[3].y - w[0].y - 2 * m;
    for (int i = 4; i < 4 + n; ++i)
      w[i].y = PhysicsCoord(PhysicsCoord(((double)p[i].y - p[0].y - m) / dBand * dNewBand) + (double)w[0].y + m);
    return;
  }
  if (h < 4 || h >= 4 + n) return;
  // dx is ignored. The frame is then rebuilt from all terminals: moving the lowest from 2700 to
  // 3200 puts the bottom edge at 3500. Terminals brought to one height leave a frame 600 high,
  // which is the band of no height met in the corner branch.
  w[h].y = PhysicsCoord((double)w[h].y + dy);
  LONG top = PhysicsCoord((double)w[4].y - m), bottom = PhysicsCoord((double)w[4].y + m);
  for (int i = 5; i < 4 + n; ++i) {
    top = std::min(top, PhysicsCoord((double)w[i].y - m));
    bottom = std::max(bottom, PhysicsCoord((double)w[i].y + m));
  }
  w[0].y = w[1].y = top;
  w[2].y = w[3].y = bottom;
}
