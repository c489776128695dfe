/*
 * Builds, measures and draws sums written in columns, as a stack of right-aligned text rows with
 * rules and an operator sign. Each kind describes itself by a layout string in which M and C are
 * rows, g is a gap that holds a rule and another letter is a plain gap. CreateRows makes the slots
 * from that string, and HasValidSlots, MeasureHeight and RowTop read it again, so slots and string
 * must stay in step. Remeasure sets the size, LayoutChildren places the rows within it, and Draw
 * finds the rules and the sign from the same gaps. A new kind must keep its operator and result
 * row indexes in agreement with its string.
 */
#include "objects/formula/arithmetic.h"

#include <algorithm>
#include <cstring>

#include "model/paibanarea.h"
#include "objects/formula/arithmeticslotareas.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_General_TwoNumber, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_General_TwoNumber_NoResult,
                    CDrawObject_Formula_Arithmetic_General_TwoNumber)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Addition_TwoNumber, CDrawObject_Formula_Arithmetic_General_TwoNumber)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Addition_TriNumber, CDrawObject_Formula_Arithmetic_Addition_TwoNumber)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Subtration_TwoNumber, CDrawObject_Formula_Arithmetic_Addition_TwoNumber)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Multiplication_OneDigit,
                    CDrawObject_Formula_Arithmetic_Addition_TwoNumber)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit,
                    CDrawObject_Formula_Arithmetic_Multiplication_OneDigit)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Multiplication_TriDigit,
                    CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit)

namespace {

// A null pointer means that no size was given.
int SizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }

bool IsRow(char c) { return c == 'M' || c == 'C'; }

}  // namespace

// ---- General ----

int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetObjectType() const { return 1800; }
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetTemplateGap() const { return GetRowGap(); }
// Margins and gaps are in hundredths of a millimetre, the unit TwipsToHimetric gives, so 140 is
// 1.4 mm.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetLeftMargin() const { return 140; }
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetRightMargin() const { return 140; }
// The rule is drawn in the middle of this gap, 75 from the row on either side.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetRuleGap() const { return 150; }
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetRowGap() const { return 100; }
// Row indexes count the M and C letters from 0 and skip the gaps. This row gives the sign its font
// size and the formula its baseline.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetOperatorRow() const { return 1; }
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetResultRow() const { return 2; }
const char* CDrawObject_Formula_Arithmetic_General_TwoNumber::GetRowLayout() const { return "MrCgC"; }

int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetRowCount() const {
  int n = 0;
  for (const char* p = GetRowLayout(); *p != 0; ++p) n += IsRow(*p) ? 1 : 0;
  return n;
}

// Finds the gap letter that follows row i. In "MrCgC" row 0 gets the row gap of 100, row 1 the
// rule gap of 150 and row 2, with nothing after it, 0.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetGapBelow(int i) const {
  int nRow = -1;
  for (const char* p = GetRowLayout(); *p != 0; ++p) {
    if (IsRow(*p)) {
      ++nRow;
      continue;
    }
    if (nRow == i) return *p == 'g' ? GetRuleGap() : GetRowGap();
  }
  return 0;
}

// The count is compared first, so the index in the loop stays within the slots. Measuring, layout
// and drawing stop when this fails, because their row indexes would not fit.
BOOL CDrawObject_Formula_Arithmetic_General_TwoNumber::HasValidSlots() const {
  if (GetSlotCount() != GetRowCount()) return FALSE;
  int i = 0;
  for (const char* p = GetRowLayout(); *p != 0; ++p) {
    if (!IsRow(*p)) continue;
    const LONG nType = *p == 'M' ? FORMULA_ARITHMETIC_LINE_AREA_TYPE_ID : FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID;
    if (!IsSlotOfType(i++, nType)) return FALSE;
  }
  return TRUE;
}

int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetOperatorFontHeight() const {
  return TwipsToHimetric(SlotFontSize(GetOperatorRow()));
}

// A gap after the last row counts too. Three rows 500 high in "MrCgC" give 500 + 100 + 500 + 150 +
// 500 = 1750.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::MeasureHeight() const {
  int h = 0;
  for (int i = 0; i < GetSlotCount(); ++i) h += SlotHeight(i) + GetGapBelow(i);
  return h;
}

// Measured from the formula's top; with the same three rows, row 2 starts at 1250.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::RowTop(int i) const {
  int y = 0;
  for (int j = 0; j < i; ++j) y += SlotHeight(j) + GetGapBelow(j);
  return y;
}

// A kind without a result row has index -1 and gets 0, so the drawing code needs no special case.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::ResultRowHeight() const {
  const int r = GetResultRow();
  return r >= 0 ? SlotHeight(r) : 0;
}

// Appends without clearing, so it must start from an empty slot list or HasValidSlots will find
// too many rows.
CPaibanArea* CDrawObject_Formula_Arithmetic_General_TwoNumber::CreateRows(int nSize) {
  for (const char* p = GetRowLayout(); *p != 0; ++p) {
    if (*p == 'M') AppendSlot(new CFormulaArithmeticLinePaibanArea(this), nSize);
    if (*p == 'C') AppendSlot(new CFormulaArithmeticCharPaibanArea(this), nSize);
  }
  return GetSlot(0);
}

BOOL CDrawObject_Formula_Arithmetic_General_TwoNumber::InitAfterInsert(const int* pFontSize) {
  CreateRows(SizeOf(pFontSize));
  // Row 0 alone gives the first width, as the rows are new; Remeasure later takes the widest one.
  m_nWidth = GetLeftMargin() + GetRightMargin() + SlotWidth(0);
  m_nHeight = MeasureHeight();
  return TRUE;
}

int CDrawObject_Formula_Arithmetic_General_TwoNumber::Remeasure() {
  if (!HasValidSlots()) return 0;
  int nWidest = 0;
  for (int i = 0; i < GetSlotCount(); ++i) {
    // Must come before SlotWidth is read, since it may widen the row.
    RaiseMinimumWidth(GetSlot(i), 2);
    nWidest = std::max(nWidest, SlotWidth(i));
  }
  return ApplyMeasuredSize(nWidest + GetRightMargin() + GetLeftMargin(), MeasureHeight());
}

void CDrawObject_Formula_Arithmetic_General_TwoNumber::LayoutChildren() {
  if (!HasValidSlots()) return;
  int y = 0;
  for (int i = 0; i < GetSlotCount(); ++i) {
    CPaibanArea* p = GetSlot(i);
    RaiseMinimumWidth(p, 2);
    // Rows end at the right margin so that their last digits line up. With a width of 2000, a row
    // of 800 starts at 1060. m_nWidth must therefore be up to date before this runs.
    PlaceSlot(p, m_nWidth - p->m_nWidth - GetRightMargin(), y);
    y += p->m_nHeight + GetGapBelow(i);
  }
}

// The baseline is that of the operator's row, so neighbouring text lines up with that row and not
// with the result.
int CDrawObject_Formula_Arithmetic_General_TwoNumber::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  const int r = GetOperatorRow();
  return RowTop(r) + SlotAscent(r);
}

void CDrawObject_Formula_Arithmetic_General_TwoNumber::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  // Counted up from the bottom: past the result row, then half the rule gap. A height of 1750 with
  // a result row of 500 puts the rule at 1175, midway between 1100 and 1250.
  const int y = rc.bottom - ResultRowHeight() - GetRuleGap() / 2;
  DrawGlyphLine(pGraphics, rc.left + 35, y, rc.right - 35, y);
}

// x is the middle of the sign and y its lower edge, both in document coordinates, as the two
// alignments below set it.
void CDrawObject_Formula_Arithmetic_General_TwoNumber::DrawSign(Gdiplus::Graphics* pGraphics, const WCHAR* pszSign,
                                                                int x, int y) const {
  using namespace Gdiplus;
  const CPoint pt = DocToCanvas(x, y);
  // The operator font's size in pixels at the document's zoom.
  const int nEm = std::max(1, ToPixels(TwipsToHimetric(SlotFontSize(GetOperatorRow()))));
  // The size is already in pixels with the zoom applied, hence UnitPixel; the lower bound of 1
  // keeps a tiny zoom from asking for an empty font.
  Font font("宋体", static_cast<REAL>(nEm), FontStyleRegular, UnitPixel);
  SolidBrush brush{Color(m_crColor)};
  StringFormat format;
  format.SetAlignment(StringAlignmentCenter);
  format.SetLineAlignment(StringAlignmentFar);
  int nLength = 0;
  while (pszSign[nLength] != 0) ++nLength;
  pGraphics->DrawString(pszSign, nLength, &font, PointF(static_cast<REAL>(pt.x), static_cast<REAL>(pt.y)), &format,
                        &brush);
}

// ---- Without result ----

int CDrawObject_Formula_Arithmetic_General_TwoNumber_NoResult::GetObjectType() const { return 1909; }
int CDrawObject_Formula_Arithmetic_General_TwoNumber_NoResult::GetResultRow() const { return -1; }
// The closing g keeps room for the rule under the last row. With no result row the rule lies 75
// above the bottom, in the middle of that gap.
const char* CDrawObject_Formula_Arithmetic_General_TwoNumber_NoResult::GetRowLayout() const { return "MrCg"; }

// ---- Addition ----

int CDrawObject_Formula_Arithmetic_Addition_TwoNumber::GetObjectType() const { return 1801; }
// Room for a sign one font height wide with 140 on either side. Draw centres the sign at half this
// margin, so the two belong together.
int CDrawObject_Formula_Arithmetic_Addition_TwoNumber::GetLeftMargin() const { return GetOperatorFontHeight() + 280; }
const WCHAR* CDrawObject_Formula_Arithmetic_Addition_TwoNumber::GetOperatorSign() const { return u"\uFF0B"; }

void CDrawObject_Formula_Arithmetic_Addition_TwoNumber::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula_Arithmetic_General_TwoNumber::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  // Leaving out the result row and the whole rule gap gives the lower edge of the row above the
  // rule, where the sign stands: 1750 - 150 - 500 = 1100.
  DrawSign(pGraphics, GetOperatorSign(), rc.left + GetLeftMargin() / 2, rc.bottom - GetRuleGap() - ResultRowHeight());
}

int CDrawObject_Formula_Arithmetic_Addition_TriNumber::GetObjectType() const { return 1802; }
// The extra addend moves the operator to row 2 and the result to row 3; the sign still stands
// beside the last addend.
int CDrawObject_Formula_Arithmetic_Addition_TriNumber::GetOperatorRow() const { return 2; }
int CDrawObject_Formula_Arithmetic_Addition_TriNumber::GetResultRow() const { return 3; }
const char* CDrawObject_Formula_Arithmetic_Addition_TriNumber::GetRowLayout() const { return "MrCrCgC"; }

int CDrawObject_Formula_Arithmetic_Subtration_TwoNumber::GetObjectType() const { return 1803; }
// Only the sign differs from addition; margins, rows and drawing are inherited.
const WCHAR* CDrawObject_Formula_Arithmetic_Subtration_TwoNumber::GetOperatorSign() const { return u"\uFF0D"; }

int CDrawObject_Formula_Arithmetic_Multiplication_OneDigit::GetObjectType() const { return 1804; }
const WCHAR* CDrawObject_Formula_Arithmetic_Multiplication_OneDigit::GetOperatorSign() const { return u"\u00D7"; }

// ---- Multiplication by two and three digits ----

int CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::GetObjectType() const { return 1805; }
// Back to the plain margin: here the sign's room is added to the factor rows only, so the rows
// below may reach under it.
int CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::GetLeftMargin() const { return 140; }
int CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::GetResultRow() const { return 4; }
// Two factors, a rule, two partial products, a second rule and the result, which makes the result
// row 4.
const char* CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::GetRowLayout() const { return "CrCgCrMgC"; }

BOOL CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::InitAfterInsert(const int* pFontSize) {
  CreateRows(SizeOf(pFontSize));
  // The same sum as in Remeasure when the factor rows are the widest part.
  m_nWidth = GetRightMargin() + SlotWidth(0) + GetOperatorFontHeight() + 2 * GetLeftMargin();
  m_nHeight = MeasureHeight();
  return TRUE;
}

int CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::Remeasure() {
  if (!HasValidSlots()) return 0;
  int nWide = 0;
  for (int i = 0; i < GetSlotCount(); ++i) {
    RaiseMinimumWidth(GetSlot(i), 2);
    if (i >= 2) nWide = std::max(nWide, SlotWidth(i));
  }
  // The factors need room for the sign beside them, the rows from 2 on do not. Factors of 800 with
  // a sign of 423 need 1363, so a product of 1200 changes nothing while one of 1500 sets the
  // width.
  const int nFactor = std::max(SlotWidth(0), SlotWidth(1)) + GetOperatorFontHeight() + GetLeftMargin();
  return ApplyMeasuredSize(std::max(nWide, nFactor) + GetRightMargin() + GetLeftMargin(), MeasureHeight());
}

void CDrawObject_Formula_Arithmetic_Multiplication_TwoDigit::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  // Calls CDrawObject_Formula directly, because the classes between would add their own rule and
  // sign, the sign at a place that does not suit this layout.
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  // The lower edge of row 1, counted from the top. It serves both the first rule, half a gap below
  // it, and the sign, which stands on it.
  const int nFactorsBottom = rc.top + GetRowGap() + SlotHeight(0) + SlotHeight(1);
  const int y0 = nFactorsBottom + GetRuleGap() / 2;
  const int y1 = rc.bottom - ResultRowHeight() - GetRuleGap() / 2;
  DrawGlyphLine(pGraphics, rc.left + 35, y0, rc.right - 35, y0);
  DrawGlyphLine(pGraphics, rc.left + 35, y1, rc.right - 35, y1);
  DrawSign(pGraphics, GetOperatorSign(), rc.left + GetLeftMargin() + GetOperatorFontHeight() / 2, nFactorsBottom);
}

int CDrawObject_Formula_Arithmetic_Multiplication_TriDigit::GetObjectType() const { return 1806; }
int CDrawObject_Formula_Arithmetic_Multiplication_TriDigit::GetResultRow() const { return 5; }
// One more partial product moves the result to row 5. The factors are still rows 0 and 1, so the
// inherited measuring and drawing hold unchanged.
const char* CDrawObject_Formula_Arithmetic_Multiplication_TriDigit::GetRowLayout() const { return "CrCgCrMrMgC"; }
