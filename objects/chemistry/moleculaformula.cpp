/*
 * Implements the short text labels of a structural formula, such as CH3 or COOH, which are joined
 * to bonds at one anchor point on their first character. A new label gets its preset text,
 * Recompute sizes the frame and places the anchor, and dragging, rotating and following a join
 * then shift the label by that point. For painting and hit testing MakeLayout measures the text
 * and ResolveLayoutMode decides from the bonds whether the rest of the text goes right, left,
 * above or below the leading atom. GetLabelRects, DrawPlaceholder and DrawArranged use that one
 * layout and have to place the lines by the same arithmetic.
 */
#include "objects/chemistry/moleculaformula.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/areadraw.h"
#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/bond.h"
#include "objects/geometry/floattext.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

// The class record names the text frame as the parent: kind-of questions about text frames
// take a label for one.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Molecula_Formula, CDrawObject_Geometry_FloatText)

// ---- Leading atom ----

int GetLeadingAtomLength(const char* pszText, int nLength) {
  // Returns the bytes up to the next capital letter, control byte or byte from 0xA0 up. "CH3"
  // gives 1, "Cl" gives 2 and "H3C" gives 2, as digits and small letters belong to the capital
  // before them. A first byte from 0xA0 up is taken together with the byte after it, if there is
  // one. The first byte is counted whatever it is, so text that is not empty gives at least 1.
  if (pszText == nullptr || nLength <= 0) return 0;
  const BYTE c0 = (BYTE)pszText[0];
  if (c0 >= 0xA0) return std::min(2, nLength);
  int n = 1;
  while (n < nLength) {
    const BYTE c = (BYTE)pszText[n];
    if (c < 0x20 || c >= 0xA0 || (c >= 'A' && c <= 'Z')) break;
    ++n;
  }
  return n;
}

namespace {

// The alpha byte is dropped and the order of the channels turned round, since a COLORREF keeps red
// in its lowest byte: 0xFF112233 becomes 0x00332211.
COLORREF MoleculaColorref(DWORD crArgb) { return RGB((crArgb >> 16) & 0xFF, (crArgb >> 8) & 0xFF, crArgb & 0xFF); }

BOOL IsMoleculaDigit(char c) { return c >= '0' && c <= '9'; }

// The subscript variant of a font (3/5 of its size, the chemistry baseline shift), added to the
// document's font table when missing; the font itself when none can be made.
WORD MoleculaSubscriptFont(CDrawObject* pEngine, WORD nFont) {
  // Values from ATTR_TRAIL_BYTE up are no font numbers in the attribute array, so they are refused
  // here both as input and as a result. The descriptor is copied before the table can grow; a size
  // of 20 becomes 12.
  const CFontDescr* pFont = pEngine != nullptr && nFont < ATTR_TRAIL_BYTE ? pEngine->GetFontDescr(nFont) : nullptr;
  if (pFont == nullptr) return nFont;
  CFontDescr sub(*pFont);
  sub.m_nSize = (WORD)(pFont->m_nSize * 3 / 5);
  sub.m_nShift = CHEMISTRY_SUBSCRIPT_SHIFT;
  const int nIndex = pEngine->FindOrAddFont(sub, TRUE);
  return nIndex >= 0 && nIndex < ATTR_TRAIL_BYTE ? (WORD)nIndex : nFont;
}

BOOL IsRightVariant(int nMode) { return nMode == MOLECULA_UP_RIGHT || nMode == MOLECULA_DOWN_RIGHT; }
// This needs the upward and downward modes to be consecutive values. The tests against
// MOLECULA_UP_LEFT further down also need the upward ones to come first.
BOOL IsVerticalMode(int nMode) { return nMode >= MOLECULA_UP_AUTO && nMode <= MOLECULA_DOWN_LEFT; }

}  // namespace

// The canvas geometry of the label's text: where its line starts, its top, height and
// baseline, the bytes of the text (without the end mark), and the widths the drawing uses.
struct CDrawObject_Chemistry_Molecula_Formula::Layout {
  int x0 = 0;
  int nTop = 0;
  int nHeight = 0;
  int nBaseline = 0;
  int nLength = 0;      // text bytes without the end mark
  int nLead = 0;        // bytes of the leading atom
  int nLeadWidth = 0;   // pixels
  int nRestWidth = 0;   // pixels of the text after the leading atom
  int nTotalWidth = 0;  // pixels of the whole text
  // After MakeLayout this holds a resolved mode, with the automatic choices already replaced by a
  // side.
  int nMode = MOLECULA_RIGHT;
  CString strText;
};

// ---- The label ----

CDrawObject_Chemistry_Molecula_Formula::CDrawObject_Chemistry_Molecula_Formula()
    : CDrawObject_Chemistry_Equation(new CChemistryMoleculaFloatPaibanArea) {
  // The point count has to be set before the points are written. The anchor in the middle is only
  // a starting value; Recompute moves it to the text.
  SetPointCount(MOLECULA_POINT_COUNT);
  const LONG n = CHEMISTRY_EQUATION_NEW_SIZE;
  m_pPoints[0] = POINT{0, 0};
  m_pPoints[1] = POINT{n, 0};
  m_pPoints[2] = POINT{n, n};
  m_pPoints[3] = POINT{0, n};
  m_pPoints[MOLECULA_ANCHOR_POINT] = POINT{n / 2, n / 2};
  for (int i = 0; i < MOLECULA_POINT_COUNT; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Chemistry_Molecula_Formula::GetObjectType() const { return MOLECULA_FORMULA_TYPE_ID; }

int CDrawObject_Chemistry_Molecula_Formula::GetFramePointCount() const { return MOLECULA_POINT_COUNT; }

const char* CDrawObject_Chemistry_Molecula_Formula::GetPresetText() const { return nullptr; }

// The label has a single point to offer, so the anchor is returned for whatever index is asked.
// The index affects only the kind, which is 0 for 0 and -1 and otherwise -1. With pSource the
// point is read from another array, such as the working points during a drag.
int CDrawObject_Chemistry_Molecula_Formula::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < MOLECULA_POINT_COUNT) return 0;
  if (pDest != nullptr) *pDest = pFrom[MOLECULA_ANCHOR_POINT];
  if (pKind != nullptr) *pKind = nIndex == 0 || nIndex == -1 ? 0 : -1;
  return 1;
}

int CDrawObject_Chemistry_Molecula_Formula::GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) {
  return GetPoints(pDest, nFlag, pKind, pSource);
}

BOOL CDrawObject_Chemistry_Molecula_Formula::InitAfterInsert(const int* pFontSize) {
  if (!CDrawObject_Chemistry_Equation::InitAfterInsert(pFontSize)) return FALSE;
  const char* pszPreset = GetPresetText();
  const int n = pszPreset != nullptr ? (int)std::strlen(pszPreset) : 0;
  // A label without a preset stays empty. The attribute array must hold at least the end mark,
  // whose font is read next.
  if (n == 0 || m_Text.m_arrAttr.GetSize() == 0) return TRUE;
  // The preset takes the end mark's font (the label's), its digits that font's subscript.
  const WORD nFont = m_Text.m_arrAttr[m_Text.m_arrAttr.GetSize() - 1];
  const WORD nSub = MoleculaSubscriptFont(FindHostEngine(), nFont);
  // One attribute for each byte: for "CH3" the label's font twice and then its subscript.
  std::vector<WORD> attrs((size_t)n, nFont);
  for (int i = 0; i < n; ++i)
    if (IsMoleculaDigit(pszPreset[i])) attrs[(size_t)i] = nSub;
  // Text and attributes must grow by the same number of bytes at the same place, or later
  // characters would be read with the wrong font. The text is measured again only after both are
  // in, and the frame is computed from that measurement.
  m_Text.m_strText.Insert(0, pszPreset, n);
  m_Text.m_arrAttr.InsertWords(0, attrs.data(), n);
  m_Text.ShiftPositions(n, 0);
  m_Text.m_nCaret = n;
  m_Text.Remeasure();
  Recompute();
  return TRUE;
}

void CDrawObject_Chemistry_Molecula_Formula::Recompute() {
  // The least width is set before the base computes the frame, so an empty label still has one
  // that can be seen and picked. The anchor comes last because it is measured from the new frame
  // and text position.
  if (m_Text.m_nWidth < FLOAT_AREA_MIN_WIDTH) m_Text.m_nWidth = FLOAT_AREA_MIN_WIDTH;
  CDrawObject_Chemistry_Equation::Recompute();
  PlaceAnchor();
}

int CDrawObject_Chemistry_Molecula_Formula::Remeasure() {
  // The old size and anchor are kept so that the result can say whether anything moved: 1 for a
  // change, 0 for none. The anchor is compared too, since a different first character can shift it
  // while the frame keeps its size.
  const LONG nWidth = m_nWidth, nHeight = m_nHeight;
  const POINT ptAnchor = m_nPointCount > MOLECULA_ANCHOR_POINT ? m_pPoints[MOLECULA_ANCHOR_POINT] : POINT{0, 0};
  Recompute();
  const BOOL bSame = nWidth == m_nWidth && nHeight == m_nHeight && ptAnchor.x == m_pPoints[MOLECULA_ANCHOR_POINT].x &&
                     ptAnchor.y == m_pPoints[MOLECULA_ANCHOR_POINT].y;
  return bSame ? 0 : 1;
}

void CDrawObject_Chemistry_Molecula_Formula::PlaceAnchor() {
  if (m_nPointCount < MOLECULA_POINT_COUNT) return;
  // Half the first character's measured width and height (one byte, as the text starts).
  CSize size(0, 0);
  // The length counts the end mark, so more than 1 means there is a character to measure. Without
  // one the size stays zero and the anchor falls on the text's upper left corner. With the text at
  // offset (20, 10) and a first character of 30 by 50 the anchor is at (35, 35) from point 0.
  if (m_Text.GetTextLength() > 1) m_Text.MeasureRange(size, 0, 1, nullptr, nullptr, TRUE);
  const LONG dx = m_Text.m_x - m_x;
  const LONG dy = m_Text.m_y - m_y;
  const POINT a{m_pPoints[0].x + dx + size.cx / 2, m_pPoints[0].y + dy + size.cy / 2};
  m_pPoints[MOLECULA_ANCHOR_POINT] = a;
  // The working anchor keeps its place in the frame; the other working points stay as they are
  // (a drag under way keeps its offset).
  if (m_pWorkPoints != nullptr)
    m_pWorkPoints[MOLECULA_ANCHOR_POINT] =
        POINT{m_pWorkPoints[0].x + a.x - m_pPoints[0].x, m_pWorkPoints[0].y + a.y - m_pPoints[0].y};
}

// Walks from the engine's current area up through its parents, so the label also counts as edited
// when the caret is in an area nested in its text. The depth limit and the test for an area that
// is its own parent end the walk in a chain that does not end by itself.
BOOL CDrawObject_Chemistry_Molecula_Formula::IsBeingEdited() const {
  CDrawObject* pEngine = FindHostEngine();
  const CDrawObject* pInner = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
  for (int nDepth = 0; pInner != nullptr && nDepth < 64; ++nDepth) {
    if (pInner == &m_Text) return TRUE;
    const CPaibanArea* pUp = pInner->GetParentArea();
    if (pUp == pInner) break;
    pInner = pUp;
  }
  return FALSE;
}

int CDrawObject_Chemistry_Molecula_Formula::ResolveLayoutMode() const {
  // A stored arrangement out of range is treated as automatic for this call only; the member keeps
  // its value. Fixed arrangements return at once without a look at the bonds.
  const int nMode = m_nArrangement < MOLECULA_ARRANGEMENT_COUNT ? (int)m_nArrangement : (int)MOLECULA_AUTO;
  if (nMode != MOLECULA_AUTO && nMode != MOLECULA_UP_AUTO && nMode != MOLECULA_DOWN_AUTO) return nMode;
  // The farthest other ends of the bonds that arrive at the anchor, on each side.
  long long nRight = 0, nLeft = 0, nDown = 0;
  const CGeometryObject* pCombo = GetComboObject();
  if (pCombo != nullptr && m_nPointCount >= MOLECULA_POINT_COUNT) {
    CRect rc;
    GetRect(rc);
    // Points are kept relative to their object's rectangle, so the rectangle's corner is added to
    // the anchor, and likewise to the bond ends below, before the two are compared.
    const POINT a{m_pPoints[MOLECULA_ANCHOR_POINT].x + rc.left, m_pPoints[MOLECULA_ANCHOR_POINT].y + rc.top};
    for (int i = 0; i < pCombo->GetDependentCount(); ++i) {
      const auto* pBond = dynamic_cast<const CDrawObject_Chemistry_Bond*>(pCombo->GetDependent(i));
      if (pBond == nullptr || pBond->GetPointCount() < 2) continue;
      CRect rcBond;
      pBond->GetRect(rcBond);
      const POINT e[2] = {{pBond->m_pPoints[0].x + rcBond.left, pBond->m_pPoints[0].y + rcBond.top},
                          {pBond->m_pPoints[1].x + rcBond.left, pBond->m_pPoints[1].y + rcBond.top}};
      for (int k = 0; k < 2; ++k) {
        // An end counts as arriving when it lies within the reach on both axes; an exact meeting
        // is not required. The bond's other end then tells on which side the room is taken.
        if (std::llabs((long long)e[k].x - a.x) > MOLECULA_BOND_REACH ||
            std::llabs((long long)e[k].y - a.y) > MOLECULA_BOND_REACH)
          continue;
        const long long dx = (long long)e[1 - k].x - a.x, dy = (long long)e[1 - k].y - a.y;
        // The distances are kept as positive numbers, so zero means that no bond leaves on that
        // side. A bond that runs straight up or down adds nothing to left or right.
        if (dx > 0)
          nRight = std::max(nRight, dx);
        else
          nLeft = std::max(nLeft, -dx);
        if (dy > 0) nDown = std::max(nDown, dy);
      }
    }
  }
  // Upward, a bond on the left sends the rest of the text to the right, and with none it goes
  // left.
  if (nMode == MOLECULA_UP_AUTO) return nLeft != 0 ? MOLECULA_UP_RIGHT : MOLECULA_UP_LEFT;
  if (nMode == MOLECULA_DOWN_AUTO) return MOLECULA_DOWN_RIGHT;
  // A side without a bond is free for the text, and the right side is tried first, so a label
  // without bonds reads to the right. Bonds on both sides push the rest onto a line of its own:
  // other ends at (-80, 60) and (80, 60) from the anchor give nDown = 60, so the rest goes above;
  // without a downward bond it goes below.
  if (nRight == 0) return MOLECULA_RIGHT;
  if (nLeft == 0) return MOLECULA_LEFT;
  return nDown != 0 ? MOLECULA_UP_RIGHT : MOLECULA_DOWN_RIGHT;
}

BOOL CDrawObject_Chemistry_Molecula_Formula::MakeLayout(Layout& layout) const {
  CDrawObject* pEngine = FindHostEngine();
  CRect rc;
  m_Text.GetRect(rc);
  // Both rectangles have no width and serve to carry heights through the conversion: the first
  // gives the line's top and height, the second the baseline as its bottom. Without an engine the
  // values stay in document units.
  CRect rcLine(rc.left, rc.top, rc.left, rc.top + m_Text.m_nLineHeight);
  CRect rcAscent(rc.left, rc.top, rc.left, rc.top + m_Text.m_nLineAscent);
  if (pEngine != nullptr) {
    pEngine->DocRectToCanvas(rcLine);
    pEngine->DocRectToCanvas(rcAscent);
  }
  layout.x0 = rcLine.left;
  layout.nTop = rcLine.top;
  layout.nHeight = rcLine.Height();
  layout.nBaseline = rcAscent.bottom;
  // The end mark is left out, and the length cannot fall below zero for an area without text.
  layout.nLength = std::max(0, m_Text.GetTextLength() - 1);
  for (int i = 0; i < layout.nLength; ++i) {
    const char c = m_Text.m_strText[i];
    if ((BYTE)c < 0x20 && i + 1 < layout.nLength && m_Text.m_arrAttr[i] < ATTR_TRAIL_BYTE) {
      layout.nLength = i;  // a control byte ends the label's text
      break;
    }
    layout.strText += c;
  }
  layout.nLead = GetLeadingAtomLength(layout.strText.GetString(), layout.nLength);
  // An empty range has the width 0 and is not measured, as with the rest of a label made of a
  // single atom.
  auto width = [this](int nStart, int nCount) {
    if (nCount <= 0) return 0;
    CSize size(0, 0);
    m_Text.MeasureRange(size, nStart, nCount, nullptr, nullptr, FALSE);
    return (int)size.cx;
  };
  // The two parts are measured apart because the vertical modes draw them on separate lines. The
  // total is their sum, so the three widths agree with each other.
  layout.nLeadWidth = width(0, layout.nLead);
  layout.nRestWidth = width(layout.nLead, layout.nLength - layout.nLead);
  layout.nTotalWidth = layout.nLeadWidth + layout.nRestWidth;
  layout.nMode = ResolveLayoutMode();
  return TRUE;
}

// Returns how many rectangles the text takes and writes only that many, so pSecond is untouched
// when the result is 1. With x0 = 100, a leading atom of 10 and a rest of 25, reading right covers
// 100 to 135, and reading left covers 75 to 110. The leading atom covers 100 to 110 in all modes.
int CDrawObject_Chemistry_Molecula_Formula::GetLabelRects(CRect* pFirst, CRect* pSecond) const {
  Layout l;
  MakeLayout(l);
  const int nBottom = l.nTop + l.nHeight;
  if (l.nMode == MOLECULA_RIGHT || l.nMode == MOLECULA_AUTO) {
    if (pFirst != nullptr) pFirst->SetRect(l.x0, l.nTop, l.x0 + l.nTotalWidth, nBottom);
    return 1;
  }
  if (l.nMode == MOLECULA_LEFT) {
    const int nRight = l.x0 + l.nLeadWidth;
    if (pFirst != nullptr) pFirst->SetRect(nRight - l.nTotalWidth, l.nTop, nRight, nBottom);
    return 1;
  }
  if (pFirst != nullptr) pFirst->SetRect(l.x0, l.nTop, l.x0 + l.nLeadWidth, nBottom);
  // The rest takes a full line height above or below. In the left variants its right edge meets
  // the leading atom's: 100 + 10 - 25 puts it from 85 to 110; in the right variants it starts at
  // x0 and ends at 125.
  const int nShift = l.nMode <= MOLECULA_UP_LEFT ? -l.nHeight : l.nHeight;
  const int nLeft = IsRightVariant(l.nMode) ? l.x0 : l.x0 + l.nLeadWidth - l.nRestWidth;
  if (pSecond != nullptr) pSecond->SetRect(nLeft, l.nTop + nShift, nLeft + l.nRestWidth, nBottom + nShift);
  return 2;
}

BOOL CDrawObject_Chemistry_Molecula_Formula::HitTest(int x, int y) const {
  // A label without text has no text to pick it by: its frame is hit, as while it is edited.
  if (IsBeingEdited() || m_Text.GetTextLength() < 2) {
    if (m_nPointCount < 4) return FALSE;
    CRect rc;
    GetRect(rc);
    POINT corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
    return HitTestPolygon(x, y, corners, 4);
  }
  CRect rcFirst, rcSecond;
  const int n = GetLabelRects(&rcFirst, &rcSecond);
  // Right and bottom edges are outside, so the two lines, which touch, do not both claim the
  // pixels between them. The second rectangle is asked only when GetLabelRects has filled it.
  auto inside = [x, y](const CRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  return inside(rcFirst) || (n == 2 && inside(rcSecond));
}

int CDrawObject_Chemistry_Molecula_Formula::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // Either array may be null when the caller wants only the count. The base's pages are not added,
  // so a label shows just these two.
  if (ppPages != nullptr) {
    ppPages[0] = CRuntimeClass::FromName("CPropertyChemistryMoleculaFormulaDirection");
    ppPages[1] = CRuntimeClass::FromName("CPropertyFont");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = MOLECULA_ARRANGEMENT_CAPTION;
    pCaptionIds[1] = MOLECULA_FONT_CAPTION;
  }
  return 2;
}

int CDrawObject_Chemistry_Molecula_Formula::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != MOLECULA_FORMULA_CHUNK) return CDrawObject_Chemistry_Equation::LoadProperty(pFile, nTag, nLength);
  const BYTE n = CChunkReader::ReadU8(pFile);
  // An arrangement this program does not know is drawn as the automatic one and kept as read.
  m_nArrangement = n;
  return 1;
}

void CDrawObject_Chemistry_Molecula_Formula::SaveProperties(CFile* pFile) const {
  // The equation's records go first, then the arrangement as a single byte. It is written as
  // stored, so a value that LoadProperty did not recognise goes back into the file unchanged.
  CDrawObject_Chemistry_Equation::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MOLECULA_FORMULA_CHUNK, 1);
  CChunkWriter::WriteU8(pFile, m_nArrangement);
}

void CDrawObject_Chemistry_Molecula_Formula::GetPropertyData(int nPage, void* pPage) {
  if (nPage == MOLECULA_PAGE_ARRANGEMENT) {
    if (auto* p = PropertyPageRecord<CFormulaDirectionPageRecord>(pPage)) p->m_nDirection = m_nArrangement;
    return;
  }
  if (nPage != MOLECULA_PAGE_FONT) return;
  auto* p = PropertyPageRecord<CFontPageRecord>(pPage);
  CDrawObject* pEngine = FindHostEngine();
  if (p == nullptr || pEngine == nullptr || m_Text.m_arrAttr.GetSize() == 0) return;
  // The first attribute stands for the whole label; in an empty label it is the end mark's. When
  // it names no known font the page's record is left as it is.
  const WORD w = m_Text.m_arrAttr[0];
  if (const CFontDescr* pFont = w < ATTR_TRAIL_BYTE ? pEngine->GetFontDescr(w) : nullptr) p->m_Font = *pFont;
}

int CDrawObject_Chemistry_Molecula_Formula::SetPropertyData(int nPage, void* pPage) {
  if (nPage == MOLECULA_PAGE_ARRANGEMENT) {
    auto* p = PropertyPageRecord<CFormulaDirectionPageRecord>(pPage);
    // A direction out of range is ignored. Nothing is measured again, because the arrangement does
    // not affect the frame and MakeLayout reads it anew at each drawing.
    if (p != nullptr && p->m_nDirection >= 0 && p->m_nDirection < MOLECULA_ARRANGEMENT_COUNT)
      m_nArrangement = (BYTE)p->m_nDirection;
    return TRUE;
  }
  if (nPage != MOLECULA_PAGE_FONT) return TRUE;
  auto* p = PropertyPageRecord<CFontPageRecord>(pPage);
  CDrawObject* pEngine = FindHostEngine();
  if (p == nullptr || pEngine == nullptr) return TRUE;
  const int nFont = pEngine->FindOrAddFont(p->m_Font, TRUE);
  if (nFont < 0 || nFont >= ATTR_TRAIL_BYTE) return TRUE;
  const WORD nSub = MoleculaSubscriptFont(pEngine, (WORD)nFont);
  // Every character takes the chosen font; those that were subscripts take its subscript.
  for (int i = 0; i < m_Text.m_arrAttr.GetSize(); ++i) {
    const WORD w = m_Text.m_arrAttr[i];
    // Marks for trailing bytes are not fonts and must stay, or a two-byte character would come
    // apart. Whether a character was a subscript is read from its old font's shift: in "H2O" the 2
    // takes the new subscript and H, O and the end mark the new font.
    if (w >= ATTR_TRAIL_BYTE) continue;
    const CFontDescr* pOld = pEngine->GetFontDescr(w);
    m_Text.m_arrAttr[i] = pOld != nullptr && pOld->m_nShift != 0 ? nSub : (WORD)nFont;
  }
  // The area has to be measured with the new fonts before the frame and the anchor are computed
  // from it.
  m_Text.Remeasure();
  Recompute();
  return TRUE;
}

int CDrawObject_Chemistry_Molecula_Formula::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  // The anchor is the only handle reported; the frame's corners are not.
  if (m_nPointCount < MOLECULA_POINT_COUNT) return 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(1);
    (*pHandles)[0] = CPoint(m_pPoints[MOLECULA_ANCHOR_POINT]);
  }
  return 1;
}

BOOL CDrawObject_Chemistry_Molecula_Formula::IsFormulaLike() const { return FALSE; }
BOOL CDrawObject_Chemistry_Molecula_Formula::CanRotateInCombo() const { return TRUE; }
int CDrawObject_Chemistry_Molecula_Formula::GetPlacementPointIndex() const { return 0; }
BOOL CDrawObject_Chemistry_Molecula_Formula::AllowsHotJoin() const { return FALSE; }

void CDrawObject_Chemistry_Molecula_Formula::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < MOLECULA_POINT_COUNT) return;
  const int h = drag.m_nHandle;
  // A label that is not selected by itself, and a handle other than corners 1 to 3, moves as a
  // whole.
  if (!IsSelectedObject() || h < 1 || h > 3) {
    OffsetPoints(dx, dy);
    return;
  }
  // The corner moves; its neighbours follow so that the frame stays a rectangle of sides of at
  // least the smallest frame side, and the anchor keeps its place in the frame.
  POINT* w = m_pWorkPoints;
  // Taken before the corners change, since it is measured from point 0, which handles 1 and 3 can
  // move. The distance is kept as it is and not scaled with the frame.
  const POINT ptAnchorOffset{w[MOLECULA_ANCHOR_POINT].x - w[0].x, w[MOLECULA_ANCHOR_POINT].y - w[0].y};
  LONG l = w[0].x, t = w[0].y, r = w[2].x, b = w[2].y;
  // Corner 1 moves the right and top sides, 2 the right and bottom, 3 the left and bottom. The
  // side being dragged is stopped against the opposite one, which stands still, so the frame can
  // shrink to the least side but not turn over. With l = 0 and r = 100, a dx of -500 leaves r at
  // MOLECULA_MIN_FRAME_SIDE.
  if (h == 1 || h == 2) r = std::max<LONG>(r + dx, l + MOLECULA_MIN_FRAME_SIDE);
  if (h == 2 || h == 3) b = std::max<LONG>(b + dy, t + MOLECULA_MIN_FRAME_SIDE);
  if (h == 1) t = std::min<LONG>(t + dy, b - MOLECULA_MIN_FRAME_SIDE);
  if (h == 3) l = std::min<LONG>(l + dx, r - MOLECULA_MIN_FRAME_SIDE);
  w[0] = POINT{l, t};
  w[1] = POINT{r, t};
  w[2] = POINT{r, b};
  w[3] = POINT{l, b};
  w[MOLECULA_ANCHOR_POINT] = POINT{l + ptAnchorOffset.x, t + ptAnchorOffset.y};
}

void CDrawObject_Chemistry_Molecula_Formula::MoveVertex(CDragState&, int dx, int dy) {
  if (m_pWorkPoints != nullptr) OffsetPoints(dx, dy);
}

void CDrawObject_Chemistry_Molecula_Formula::RotatePoints(int cx, int cy, double dAngle) {
  if (m_pWorkPoints == nullptr || m_nPointCount < MOLECULA_POINT_COUNT) return;
  // Only the anchor is turned about the centre, and the whole label is shifted by the same step,
  // so the text stays upright. Half a turn about (0, 0) takes an anchor at (100, 0) to (-100, 0)
  // and moves each point by -200.
  const POINT a = m_pWorkPoints[MOLECULA_ANCHOR_POINT];
  const POINT b = RotatePoint(a.x, a.y, cx, cy, dAngle);
  OffsetPoints(b.x - a.x, b.y - a.y);
}

void CDrawObject_Chemistry_Molecula_Formula::FollowHotJoinedPoint() {
  CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
  if (pFigure == nullptr || m_pWorkPoints == nullptr || m_nPointCount < MOLECULA_POINT_COUNT) return;
  // The first usable join decides and ends the search; later ones are not looked at.
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin& join = pFigure->GetHotJoin(j);
    CGeometryObject* pPartner = nullptr;
    int nPartner = -1;
    // The label may stand on either side of a join, so both are tried. The partner is cleared in
    // between, so that a failed first try leaves nothing behind.
    int nOwn = join.PartnerFromFirst(this, &pPartner, &nPartner);
    if (nOwn < 0 || pPartner == nullptr) {
      pPartner = nullptr;
      nOwn = join.PartnerFromSecond(this, &pPartner, &nPartner);
    }
    // A partner index below 0 names no point of the partner (a join read that way is kept).
    if (nOwn != 0 || pPartner == nullptr || nPartner < 0 || pPartner->m_pWorkPoints == nullptr) continue;
    POINT pt;
    // The partner's working points are read, not its stored ones, so the label follows the place
    // to which a drag has brought the partner.
    if (pPartner->GetPoints(&pt, nPartner, nullptr, pPartner->m_pWorkPoints) <= 0) continue;
    const POINT a = m_pWorkPoints[MOLECULA_ANCHOR_POINT];
    OffsetPoints(pt.x - a.x, pt.y - a.y);
    return;
  }
}

// ---- Drawing ----

void CDrawObject_Chemistry_Molecula_Formula::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < MOLECULA_POINT_COUNT) return;
  if (g_bDragFeedback) {
    // The text's rectangles where the drag puts them.
    CRect rc;
    // The label's rectangles are computed for its resting place and then shifted by the way point
    // 0 has gone. The stored point needs the rectangle's corner added, while the working point is
    // converted as it stands.
    GetRect(rc);
    const CPoint from = DocToCanvasPoint(m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top);
    const CPoint to = m_pWorkPoints != nullptr ? DocToCanvasPoint(m_pWorkPoints[0].x, m_pWorkPoints[0].y) : from;
    CRect rects[2];
    const int n = GetLabelRects(&rects[0], &rects[1]);
    CSavedTransform canvas(pGraphics);
    Gdiplus::Pen pen{Gdiplus::Color(DRAG_FEEDBACK_COLOR), 1.0f};
    for (int i = 0; i < n; ++i) {
      rects[i].OffsetRect(to.x - from.x, to.y - from.y);
      pGraphics->DrawRectangle(&pen, rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height());
    }
    return;
  }
  if (IsBeingEdited()) {
    // Typing shows the plain text and the caret in the frame.
    CDrawObject_Chemistry_Equation::Draw(pGraphics, pPoints);
    return;
  }
  // The background goes down first, or it would cover the placeholder and the text.
  FillDeviceRect(pGraphics, pPoints);
  Layout layout;
  MakeLayout(layout);
  CSavedTransform canvas(pGraphics);
  if (ShowsPlaceholderFrame()) DrawPlaceholder(pGraphics, pPoints, layout);
  DrawArranged(pGraphics, layout);
}

void CDrawObject_Chemistry_Molecula_Formula::DrawPlaceholder(Gdiplus::Graphics* pGraphics, const POINT*,
                                                             const Layout& l) const {
  CRect rcFrame;
  GetRect(rcFrame);
  if (CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rcFrame);
  const int w = rcFrame.Width(), h = rcFrame.Height();
  Gdiplus::Pen pen{Gdiplus::Color(GetDisplayLineColor()), 1.0f};
  pen.SetDashStyle(Gdiplus::DashStyleDash);
  // On one line the outline is the frame's size. It starts where the text starts, which for the
  // left mode is the left edge that GetLabelRects computes, so it lies round the drawn text and
  // not round the stored frame.
  if (!IsVerticalMode(l.nMode)) {
    const int nLeft = l.nMode == MOLECULA_LEFT ? l.x0 + l.nLeadWidth - l.nTotalWidth : l.x0;
    pGraphics->DrawRectangle(&pen, nLeft, rcFrame.top, w, h);
    return;
  }
  // Both lines as one outline: the leading atom's line is the frame's, the rest's one frame
  // height above or below it, each at least as wide as the frame.
  const BOOL bUp = l.nMode <= MOLECULA_UP_LEFT;
  const int nTop = bUp ? rcFrame.top - h : rcFrame.top;
  const int nMiddle = nTop + h, nBottom = nTop + 2 * h;
  // The wider of frame and text is taken for each line. With the frame 15 wide and 20 high at top
  // 50, x0 = 100, a leading atom of 10 and a rest of 25 drawn above to the right, the outline
  // spans 100 to 125 between 30 and 50, and 100 to 115 between 50 and 70.
  const int nLeadLine = std::max(w, l.nLeadWidth), nRestLine = std::max(w, l.nRestWidth);
  const int nUpper = bUp ? nRestLine : nLeadLine, nLower = bUp ? nLeadLine : nRestLine;
  const BOOL bRight = IsRightVariant(l.nMode);
  // Both lines share one straight vertical edge: x0 in the right variants, the leading atom's
  // right edge in the left ones. The sign s makes the outline grow away from it.
  const int xEdge = bRight ? l.x0 : l.x0 + l.nLeadWidth;
  const int s = bRight ? 1 : -1;
  const Gdiplus::Point outline[6] = {{xEdge, nTop},
                                     {xEdge, nBottom},
                                     {xEdge + s * nLower, nBottom},
                                     {xEdge + s * nLower, nMiddle},
                                     {xEdge + s * nUpper, nMiddle},
                                     {xEdge + s * nUpper, nTop}};
  pGraphics->DrawPolygon(&pen, outline, 6);
}

void CDrawObject_Chemistry_Molecula_Formula::DrawArranged(Gdiplus::Graphics* pGraphics, const Layout& l) const {
  if (l.nLength <= 0) return;
  CDrawObject* pEngine = FindHostEngine();
  const CPaibanArea* pEngineArea = pEngine != nullptr ? pEngine->AsPaibanArea() : nullptr;
  // Between GetHDC and ReleaseHDC the Graphics object must not be used for drawing, so the text
  // below goes through GDI alone. A return added after this point would have to restore and
  // release the context first.
  HDC hdc = pGraphics->GetHDC();
  if (hdc == nullptr) return;
  const int nSavedDC = SaveDC(hdc);
  // With baseline alignment the y given to TextOutA is the baseline itself, so runs of different
  // sizes line up without correction.
  SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
  SetBkMode(hdc, TRANSPARENT);
  // Draws the bytes [nStart, nEnd) from x on the baseline, run by run of one font; returns
  // the x after them.
  auto drawRange = [&](int nStart, int nEnd, int x, int nBaseline) {
    int nPos = nStart;
    while (nPos < nEnd) {
      const WORD nFont = m_Text.m_arrAttr[nPos];
      int nRunEnd = nPos + 1;
      // A trailing byte joins the run of the byte before it, so a two-byte character is handed to
      // TextOutA in one piece.
      while (nRunEnd < nEnd && (m_Text.m_arrAttr[nRunEnd] == nFont || m_Text.m_arrAttr[nRunEnd] == ATTR_TRAIL_BYTE))
        ++nRunEnd;
      const CFontDescr* pDescr = pEngine != nullptr && nFont < ATTR_TRAIL_BYTE ? pEngine->GetFontDescr(nFont) : nullptr;
      CSize size(0, 0);
      m_Text.MeasureRange(size, nPos, nRunEnd - nPos, nullptr, nullptr, FALSE);
      // A run whose font is not known is not drawn, but x still moves on by its measured width, so
      // the runs after it keep their places.
      if (pDescr != nullptr) {
        LOGFONTA lf = pDescr->m_lf;
        // A negative height asks GDI for the height of the characters and not of the cell, and a
        // width of 0 lets it choose the one that fits.
        lf.lfHeight = -DescrFontPixelHeight(*pDescr, pEngineArea);
        lf.lfWidth = 0;
        lf.lfEscapement = lf.lfOrientation = 0;
        HFONT hFont = CreateFontIndirectA(&lf);
        HGDIOBJ hOld = SelectObject(hdc, hFont);
        SetTextColor(hdc, MoleculaColorref(GetDisplayColor(pDescr->m_crColor)));
        TextOutA(hdc, x, nBaseline, l.strText.GetString() + nPos, nRunEnd - nPos);
        // The former font is selected again first, because a font still selected into a device
        // context must not be deleted.
        SelectObject(hdc, hOld);
        DeleteObject(hFont);
      }
      x += (int)size.cx;
      nPos = nRunEnd;
    }
    return x;
  };
  auto width = [this](int nStart, int nEnd) {
    CSize size(0, 0);
    if (nEnd > nStart) m_Text.MeasureRange(size, nStart, nEnd - nStart, nullptr, nullptr, FALSE);
    return (int)size.cx;
  };
  if (l.nMode == MOLECULA_LEFT) {
    // Atom by atom from the right: the leading atom ends where it would end read forwards, each
    // further atom stands to the left of the one before (CH3 reads H3C, COOH reads HOOC).
    int xRight = l.x0 + l.nLeadWidth;
    for (int nPos = 0; nPos < l.nLength;) {
      // The atom's own characters keep their order, which is why whole atoms are stepped over and
      // not bytes. With x0 = 100, "CH3" puts C, 10 wide, at 100 to 110 and H3, 14 wide, at 86 to
      // 100. At least one byte is taken each time, so the loop comes to its end.
      const int n = std::max(1, GetLeadingAtomLength(l.strText.GetString() + nPos, l.nLength - nPos));
      const int w = width(nPos, nPos + n);
      drawRange(nPos, nPos + n, xRight - w, l.nBaseline);
      xRight -= w;
      nPos += n;
    }
  } else if (IsVerticalMode(l.nMode)) {
    // The leading atom keeps its place and only the rest moves, so the character on the anchor
    // stays put in each mode. Shift and left edge repeat the arithmetic of GetLabelRects; if one
    // changes alone, clicks miss the drawn text.
    drawRange(0, l.nLead, l.x0, l.nBaseline);
    const int nShift = l.nMode <= MOLECULA_UP_LEFT ? -l.nHeight : l.nHeight;
    const int x = IsRightVariant(l.nMode) ? l.x0 : l.x0 + l.nLeadWidth - l.nRestWidth;
    drawRange(l.nLead, l.nLength, x, l.nBaseline + nShift);
  } else {
    drawRange(0, l.nLength, l.x0, l.nBaseline);
  }
  RestoreDC(hdc, nSavedDC);
  pGraphics->ReleaseHDC(hdc);
}

// ---- Presets ----

#define MOLECULA_PRESET(Name, Text)                                                                          \
  IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Molecula_Formula_##Name, CDrawObject_Chemistry_Molecula_Formula) \
  int CDrawObject_Chemistry_Molecula_Formula_##Name::GetObjectType() const {                                 \
    return ObjectTypeId::Chemistry_Molecula_Formula_##Name;                                                  \
  }                                                                                                          \
  const char* CDrawObject_Chemistry_Molecula_Formula_##Name::GetPresetText() const { return Text; }
// Each entry defines one class with its type id and its text. The name chooses the class and the
// id, while the text is what InitAfterInsert puts in, so CL shows "Cl". Digits are written
// plainly, as they get their subscript font on insertion.
MOLECULA_PRESET(C, "C")
MOLECULA_PRESET(H, "H")
MOLECULA_PRESET(O, "O")
MOLECULA_PRESET(N, "N")
MOLECULA_PRESET(CL, "Cl")
MOLECULA_PRESET(BR, "Br")
MOLECULA_PRESET(CH, "CH")
MOLECULA_PRESET(CH2, "CH2")
MOLECULA_PRESET(CH3, "CH3")
MOLECULA_PRESET(OH, "OH")
MOLECULA_PRESET(NO2, "NO2")
MOLECULA_PRESET(NH2, "NH2")
MOLECULA_PRESET(COOH, "COOH")
MOLECULA_PRESET(SO3H, "SO3H")
MOLECULA_PRESET(m, "m")
MOLECULA_PRESET(n, "n")
#undef MOLECULA_PRESET
