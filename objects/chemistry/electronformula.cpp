/*
 * Lays out and draws a symbol with electron marks on its four sides and up to two attached text
 * slots, and holds a simpler formula of one chemistry slot. Slot 0 is the symbol, an upper slot is
 * slot 1 and a lower slot is the last one; the accessors, layout and property changes rely on that
 * order. Four mark codes and the attach bits drive the rest: Remeasure reserves room for them,
 * LayoutChildren places the slots and Draw adds the marks. After a change Refresh runs those steps
 * and then lays out the parent's lines.
 */
#include "objects/chemistry/electronformula.h"

#include <algorithm>
#include <cstring>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/paibanarea.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/chemistryareas.h"
#include "objects/formula/formuladialogs.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Electron_Formula, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Formula, CDrawObject_Formula_OneArea)

namespace {

// The mark pen: 0.1 mm wide, at least a pixel.
enum : int { ELECTRON_MARK_PEN = 10 };

// Looks at the two known bits only, so other bits don't count. HasValidSlots therefore tests the
// range of the value first.
int AttachedSlots(BYTE nAttach) {
  return ((nAttach & ELECTRON_ATTACH_ABOVE) ? 1 : 0) + ((nAttach & ELECTRON_ATTACH_BELOW) ? 1 : 0);
}

// One side's marks around P, spread along (vx, vy) in pixels.
void DrawMarkGroup(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int nCode, double px,
                   double py, double vx, double vy, double r) {
  const char* pszMarks = ElectronMarks(nCode);
  const int n = (int)std::strlen(pszMarks);
  // Offsets are fractions of the side's length: one mark sits in the middle, two at a sixth either
  // way, three at a quarter. On a side of 60 pixels three marks stand at -15, 0 and 15. The array
  // holds three because no code has more marks.
  double at[3] = {0, 0, 0};
  if (n == 2) {
    at[0] = -1.0 / 6;
    at[1] = 1.0 / 6;
  } else if (n == 3) {
    at[0] = -0.25;
    at[1] = 0;
    at[2] = 0.25;
  }
  for (int i = 0; i < n; ++i) {
    const double x = px + vx * at[i], y = py + vy * at[i];
    if (pszMarks[i] == 'd') {
      pGraphics->FillEllipse(pBrush, (Gdiplus::REAL)(x - r), (Gdiplus::REAL)(y - r), (Gdiplus::REAL)(2 * r),
                             (Gdiplus::REAL)(2 * r));
    } else {
      pGraphics->DrawLine(pPen, (Gdiplus::REAL)(x - r), (Gdiplus::REAL)(y - r), (Gdiplus::REAL)(x + r),
                          (Gdiplus::REAL)(y + r));
      pGraphics->DrawLine(pPen, (Gdiplus::REAL)(x - r), (Gdiplus::REAL)(y + r), (Gdiplus::REAL)(x + r),
                          (Gdiplus::REAL)(y - r));
    }
  }
}

}  // namespace

// Maps a code to its marks, 'd' for a filled dot and 'x' for a cross. The order matters:
// GetMarkSpan expects single marks at 1 to 2, pairs at 3 to 6 and triples from 7, and the codes
// are stored in documents. A code outside the table gives an empty string, so nothing is drawn for
// it.
const char* ElectronMarks(int nCode) {
  static const char* const kMarks[ELECTRON_MARK_CODES] = {"",    "d",   "x",   "dd",  "xx",  "dx", "xd",
                                                          "ddd", "xxx", "ddx", "xxd", "dxx", "xdd"};
  return nCode >= 0 && nCode < ELECTRON_MARK_CODES ? kMarks[nCode] : "";
}

// ---- Electron-dot formula ----

CDrawObject_Chemistry_Electron_Formula::CDrawObject_Chemistry_Electron_Formula() = default;

int CDrawObject_Chemistry_Electron_Formula::GetObjectType() const { return ELECTRON_FORMULA_TYPE_ID; }

BOOL CDrawObject_Chemistry_Electron_Formula::HasProperties() const { return TRUE; }

void CDrawObject_Chemistry_Electron_Formula::CopyFrom(const CDrawObject* pSource) {
  // The test for itself must come before the slots are deleted, or the source would lose its slots
  // too.
  if (pSource == nullptr || pSource == this) return;
  // A copy onto a formula that has slots (an undone property change) replaces them.
  for (int i = 0; i < GetSlotCount(); ++i) delete GetSlot(i);
  m_arrSlots.RemoveAll();
  CDrawObject_Formula::CopyFrom(pSource);
  const auto* pOther = dynamic_cast<const CDrawObject_Chemistry_Electron_Formula*>(pSource);
  // A source of another type hands over only what the base class copies; marks and attach bits
  // stay as they were.
  if (pOther == nullptr) return;
  m_nLeft = pOther->m_nLeft;
  m_nRight = pOther->m_nRight;
  m_nTop = pOther->m_nTop;
  m_nBottom = pOther->m_nBottom;
  m_nAttach = pOther->m_nAttach;
}

// The new slot isn't in m_arrSlots yet; the caller must put it there, since that array is what
// owns the slots.
CPaibanArea* CDrawObject_Chemistry_Electron_Formula::MakeSlot() {
  auto* pSlot = new CChemistryEquationPaibanArea(this);
  const int nSize = 0;
  pSlot->InitAfterInsert(&nSize);
  pSlot->m_nAnchorLine = m_nAnchorLine;
  return pSlot;
}

BOOL CDrawObject_Chemistry_Electron_Formula::InitAfterInsert(const int* pFontSize) {
  const int nSize = pFontSize != nullptr ? *pFontSize : 240;
  // The page comes first: a formula cancelled there leaves the document as it was (its
  // slots would have added their fonts to the document's table).
  if (GetFormulaDialogs()->RunPropertySheet(this) != IDOK) return FALSE;
  CPaibanArea* pSymbol = AppendSlot(new CChemistryEquationPaibanArea(this), nSize);
  pSymbol->m_nAnchorLine = m_nAnchorLine;
  // Slots are made only now, from the attach bits the page left behind. While the page is open
  // there are none, which is why SetPropertyData stops early when the slot count is 0.
  for (int i = 0; i < AttachedSlots(m_nAttach); ++i) m_arrSlots.Add(MakeSlot());
  const int u = GetMarkUnit();
  LONG nWidth = std::max<LONG>(GetMarkSpan(), SlotWidth(0));
  LONG nHeight = SlotHeight(0);
  if (m_nTop != 0) nHeight += 2 * u;
  if (m_nBottom != 0) nHeight += 2 * u;
  // The attached slots have just been made alike, so the height of slot 1 stands for both. With
  // none attached the product is 0.
  nHeight += SlotHeight(1) * AttachedSlots(m_nAttach);
  if (m_nLeft != 0) nWidth += 4 * u;
  if (m_nRight != 0) nWidth += 4 * u;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  return TRUE;
}

// Remeasure has to come first, because LayoutChildren centres the slots in the new m_nWidth. The
// parent, if there is one, then lays out its lines from the one that holds this formula.
void CDrawObject_Chemistry_Electron_Formula::Refresh() {
  Remeasure();
  LayoutChildren();
  if (CPaibanArea* pArea = GetParentArea()) pArea->LayoutLines(m_nAnchorLine, -1);
}

// Mark sizes and gaps scale with the symbol: a slot 240 high gives a unit of 20.
int CDrawObject_Chemistry_Electron_Formula::GetMarkUnit() const { return SlotHeight(0) / 12; }

// Width the top and bottom marks need. Codes are sorted by number of marks, so the larger code
// decides: with a unit of 20, a top code of 1 and a bottom code of 7 give 9 * 20 = 180.
int CDrawObject_Chemistry_Electron_Formula::GetMarkSpan() const {
  const int m = std::max(m_nTop, m_nBottom);
  const int u = GetMarkUnit();
  if (m == 0 || m >= ELECTRON_MARK_CODES) return 0;
  if (m <= 2) return 3 * u;
  if (m <= 6) return 6 * u;
  return 9 * u;
}

CPaibanArea* CDrawObject_Chemistry_Electron_Formula::GetUpperSlot() const {
  return (m_nAttach & ELECTRON_ATTACH_ABOVE) ? GetSlot(1) : nullptr;
}

CPaibanArea* CDrawObject_Chemistry_Electron_Formula::GetLowerSlot() const {
  // The last slot is the lower one whether or not an upper slot comes before it.
  return (m_nAttach & ELECTRON_ATTACH_BELOW) ? GetSlot(GetSlotCount() - 1) : nullptr;
}

// Slots are stacked, so heights add up while the widest part sets the width. With a 240 x 240
// symbol, a unit of 20 and marks left and right, the width is 240 + 80 + 80 = 400; an upper slot
// 300 wide doesn't change it but adds its height.
int CDrawObject_Chemistry_Electron_Formula::Remeasure() {
  const int u = GetMarkUnit();
  LONG nWidth = std::max<LONG>(GetMarkSpan(), SlotWidth(0));
  LONG nHeight = SlotHeight(0);
  if (m_nLeft != 0) nWidth += 4 * u;
  if (m_nRight != 0) nWidth += 4 * u;
  if (m_nTop != 0) nHeight += 2 * u;
  if (m_nBottom != 0) nHeight += 2 * u;
  if (GetSlotCount() >= 3) {
    nWidth = std::max<LONG>({nWidth, SlotWidth(1), SlotWidth(2)});
    nHeight += SlotHeight(1) + SlotHeight(2);
  } else if (GetSlotCount() == 2) {
    nWidth = std::max<LONG>(nWidth, SlotWidth(1));
    nHeight += SlotHeight(1);
  }
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Chemistry_Electron_Formula::LayoutChildren() {
  CPaibanArea* pSymbol = GetSlot(0);
  if (pSymbol == nullptr) return;
  const int m = pSymbol->GetContextFontHeight() / 2;
  const int u = GetMarkUnit();
  for (int i = 0; i < GetSlotCount(); ++i) {
    CPaibanArea* pSlot = GetSlot(i);
    // The minimum width, half the font height, is applied before centring because the offset
    // depends on it.
    if (pSlot->m_nWidth < m) pSlot->m_nWidth = m;
    PlaceSlot(pSlot, (m_nWidth - pSlot->m_nWidth) / 2, 0);
  }
  CPaibanArea* pUpper = GetUpperSlot();
  // With m_y = 100, an upper slot 240 high, a unit of 20 and marks above and below, a symbol 240
  // high goes to 100 + 240 + 40 = 380 and the lower slot to 380 + 240 + 40 = 660.
  LONG y = m_y;
  if (pUpper != nullptr) {
    pUpper->m_y = m_y;
    y += pUpper->m_nHeight;
  }
  if (m_nTop != 0) y += 2 * u;
  pSymbol->m_y = y;
  if (CPaibanArea* pLower = GetLowerSlot())
    pLower->m_y = pSymbol->m_y + pSymbol->m_nHeight + (m_nBottom != 0 ? 2 * u : 0);
}

int CDrawObject_Chemistry_Electron_Formula::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  // The baseline is the symbol's own, moved down by the same upper slot and mark gap that
  // LayoutChildren puts above it. The two must change together.
  int n = SlotAscent(0);
  if (m_nTop != 0) n += 2 * GetMarkUnit();
  if (const CPaibanArea* pUpper = GetUpperSlot()) n += pUpper->m_nHeight;
  return n;
}

// Either pointer may be null, so a caller can ask for the page count alone.
int CDrawObject_Chemistry_Electron_Formula::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyChemistryElectronFormula");
  if (pCaptionIds != nullptr) pCaptionIds[0] = ELECTRON_FORMULA_PAGE_CAPTION;
  return 1;
}

int CDrawObject_Chemistry_Electron_Formula::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != ELECTRON_FORMULA_CHUNK) return CDrawObject_Formula::LoadProperty(pFile, nTag, nLength);
  // Five bytes in the order SaveProperties writes them. They are stored as read: a mark code
  // outside the table draws nothing, and HasValidSlots rejects a bad attach value.
  m_nLeft = CChunkReader::ReadU8(pFile);
  m_nRight = CChunkReader::ReadU8(pFile);
  m_nTop = CChunkReader::ReadU8(pFile);
  m_nBottom = CChunkReader::ReadU8(pFile);
  m_nAttach = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Electron_Formula::SaveProperties(CFile* pFile) const {
  CDrawObject_Formula::SaveProperties(pFile);
  CChunkWriter chunk;
  // The 5 is the byte count of the loop below; another field must raise it and be read in
  // LoadProperty as well.
  chunk.BeginChunk(pFile, ELECTRON_FORMULA_CHUNK, 5);
  for (BYTE b : {m_nLeft, m_nRight, m_nTop, m_nBottom, m_nAttach}) CChunkWriter::WriteU8(pFile, b);
}

BOOL CDrawObject_Chemistry_Electron_Formula::HasValidSlots() const {
  // Must come before the count: a value of 5 has the bit for above set and would pass as one
  // attached slot.
  if (m_nAttach > (ELECTRON_ATTACH_ABOVE | ELECTRON_ATTACH_BELOW)) return FALSE;
  if (GetSlotCount() != 1 + AttachedSlots(m_nAttach)) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!IsSlotOfType(i, CHEMISTRY_AREA_TYPE_ID)) return FALSE;
  return TRUE;
}

void CDrawObject_Chemistry_Electron_Formula::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  const CPaibanArea* pSymbol = GetSlot(0);
  if (pGraphics == nullptr || pSymbol == nullptr) return;
  // The symbol's rectangle, at least as wide as the top and bottom marks need, in pixels.
  CRect rc;
  pSymbol->GetRect(rc);
  const int nSpan = GetMarkSpan();
  if (rc.Width() < nSpan) {
    const int nGrow = nSpan - rc.Width();
    // Setting the right edge from the left one keeps the width exactly nSpan even when nGrow is
    // odd.
    rc.left -= nGrow / 2;
    rc.right = rc.left + nSpan;
  }
  const CPoint tl = DocToCanvas(rc.left, rc.top);
  const CPoint br = DocToCanvas(rc.right, rc.bottom);
  const double U = ToPixels(GetMarkUnit());
  // Marks never get smaller than a radius of 2 pixels.
  const double r = std::max(2.0, U / 2);
  // S limits the spread of the top and bottom marks to the symbol's height. On a symbol 200 wide
  // and 60 high three marks stand 15 pixels apart instead of 50.
  const double H = br.y - tl.y, W = br.x - tl.x, S = std::min(W, H);
  const double cx = (tl.x + br.x) / 2.0, cy = (tl.y + br.y) / 2.0;
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, (Gdiplus::REAL)GlyphPenWidth(ELECTRON_MARK_PEN));
  Gdiplus::SolidBrush brush(Gdiplus::Color{m_crColor});
  // Side marks are centred 2 units out, half of the 4 units that Remeasure reserves on a marked
  // side.
  DrawMarkGroup(pGraphics, &pen, &brush, m_nLeft, tl.x - 2 * U, cy, 0, H, r);
  DrawMarkGroup(pGraphics, &pen, &brush, m_nRight, br.x + 2 * U, cy, 0, H, r);
  DrawMarkGroup(pGraphics, &pen, &brush, m_nTop, cx, tl.y - U / 2, S, 0, r);
  DrawMarkGroup(pGraphics, &pen, &brush, m_nBottom, cx, br.y + U / 2, S, 0, r);
}

void CDrawObject_Chemistry_Electron_Formula::GetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return;
  auto* p = PropertyPageRecord<CElectronFormulaPageRecord>(pPage);
  if (p == nullptr) return;
  p->m_nLeftDots = m_nLeft;
  p->m_nRightDots = m_nRight;
  p->m_nTopDots = m_nTop;
  p->m_nBottomDots = m_nBottom;
  ElectronConnectionsToPage(m_nAttach, *p);
}

int CDrawObject_Chemistry_Electron_Formula::SetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return TRUE;
  auto* p = PropertyPageRecord<CElectronFormulaPageRecord>(pPage);
  if (p == nullptr) return TRUE;
  // A value outside the table keeps the old code.
  auto code = [](int n, BYTE nOld) { return n >= 0 && n < ELECTRON_MARK_CODES ? (BYTE)n : nOld; };
  m_nLeft = code(p->m_nLeftDots, m_nLeft);
  m_nRight = code(p->m_nRightDots, m_nRight);
  m_nTop = code(p->m_nTopDots, m_nTop);
  m_nBottom = code(p->m_nBottomDots, m_nBottom);
  const BYTE nOld = m_nAttach;
  const BYTE nNew = ElectronConnectionsFromPage(*p);
  m_nAttach = nNew;
  if (nOld == nNew || GetSlotCount() == 0) return TRUE;
  // Slots that leave are freed (an undo of the change brings back the whole formula as it was).
  auto removeAt = [this](int i) {
    // Index 0 is refused, so the symbol can't be removed.
    if (i <= 0 || i >= GetSlotCount()) return;
    CPaibanArea* pSlot = GetSlot(i);
    // If the engine's current area is the slot about to go, it moves to the symbol first;
    // otherwise the engine would keep a pointer to a deleted slot.
    if (CDrawObject* pEngine = FindHostEngine())
      if (pEngine->GetCurrentArea() == pSlot) pEngine->SetCurrentArea(GetSlot(0));
    m_arrSlots.RemoveAt(i);
    delete pSlot;
  };
  auto insertAt = [this](int i) { m_arrSlots.InsertAt(std::min(i, GetSlotCount()), MakeSlot()); };
  // The cases below keep the slot order, with 1 meaning above, 2 below and 3 both. They don't
  // measure or place anything; Refresh does that.
  if (nNew == 0) {
    while (GetSlotCount() > 1) removeAt(GetSlotCount() - 1);
  } else if (nNew == 3) {
    if (nOld == 0) {
      insertAt(1);
      insertAt(2);
    } else {
      // From above only, the new lower slot goes in at 2. From below only, the new upper slot goes
      // in at 1 and pushes the lower one to 2.
      insertAt(nOld == 1 ? 2 : 1);
    }
  } else if (nOld == 3) {
    // Keeping the upper slot removes index 2, keeping the lower one removes index 1, so the
    // remaining text stays on its side.
    removeAt(nNew == 1 ? 2 : 1);
  } else if (nOld == 0) {
    insertAt(1);
  }
  // From one attached side to the other the one extra slot keeps its text and changes its role.
  return TRUE;
}

// ---- Inline chemistry formula ----

int CDrawObject_Chemistry_Formula::GetObjectType() const { return CHEMISTRY_FORMULA_TYPE_ID; }

// No page is shown, so this can't be cancelled. A null size means 240, and with margins of 0 the
// formula is exactly as large as its slot.
BOOL CDrawObject_Chemistry_Formula::InitAfterInsert(const int* pFontSize) {
  const int nSize = pFontSize != nullptr ? *pFontSize : 240;
  CPaibanArea* pSlot = AppendSlot(new CChemistryEquationPaibanArea(this), nSize);
  m_nWidth = GetLeftMargin() + GetRightMargin() + pSlot->m_nWidth;
  m_nHeight = GetTopMargin() + GetBottomMargin() + pSlot->m_nHeight;
  return TRUE;
}

BOOL CDrawObject_Chemistry_Formula::HasValidSlots() const {
  return GetSlotCount() == 1 && IsSlotOfType(0, CHEMISTRY_AREA_TYPE_ID);
}

int CDrawObject_Chemistry_Formula::GetLeftMargin() const { return 0; }
int CDrawObject_Chemistry_Formula::GetRightMargin() const { return 0; }
int CDrawObject_Chemistry_Formula::GetTopMargin() const { return 0; }
int CDrawObject_Chemistry_Formula::GetBottomMargin() const { return 0; }
