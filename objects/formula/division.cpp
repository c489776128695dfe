/*
 * Measures, lays out and draws four division templates: a bracket over one slot, the same with a
 * quotient above, and long and short division with a number of steps chosen by the user. Slots are
 * known by index alone, so the order in which they are made fixes their role. Remeasure,
 * LayoutChildren and Draw each add up the same gaps and slot sizes on their own, and a change to
 * one must be matched in the others or the lines leave their gaps. All three do nothing to the
 * slots unless HasValidSlots holds, since they index without further checks.
 */
#include "objects/formula/division.h"

#include <algorithm>
#include <vector>

#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "objects/formula/arithmeticslotareas.h"
#include "objects/formula/formuladialogs.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_ChuShi1, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_ChuShi2, CDrawObject_Formula_ChuShi1)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_Division, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Arithmetic_BriefDivision, CDrawObject_Formula)

namespace {

// Without a font size the slots are made at 240.
int DivisionSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }

// Every slot a one-line arithmetic slot.
BOOL AllArithmeticCharSlots(const CDrawObject_Formula& t) {
  // A template without slots passes this loop, so the callers check the slot count as well.
  for (int i = 0; i < t.GetSlotCount(); ++i)
    if (!t.IsSlotOfType(i, FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID)) return FALSE;
  return TRUE;
}

// The step count asked of the user (1 to 16), 0 when cancelled.
int AskStepCount(CDrawObject_Formula& t) {
  const CDrawEngineServices* pServices = GetDrawEngineServices(t.FindHostEngine());
  CWnd* pOwner = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
  const int n =
      GetFormulaDialogs()->AskCountByStringId(pOwner, IDS_STEP_COUNT_TITLE, IDS_STEP_COUNT_PROMPT, 1, DIVISION_MAX_STEPS, 1);
  // An answer outside the range counts as cancelled, so the callers need to test for 0 only.
  return n >= 1 && n <= DIVISION_MAX_STEPS ? n : 0;
}

void MakeSlots(CDrawObject_Formula& t, int nCount, int nSize) {
  for (int i = 0; i < nCount; ++i) t.AppendSlot(new CFormulaArithmeticCharPaibanArea(&t), nSize);
}

// Remeasure and LayoutChildren both run this before they read any width, so that measuring and
// placing start from the same minimum.
void RaiseAll(CDrawObject_Formula& t) {
  for (int i = 0; i < t.GetSlotCount(); ++i) CDrawObject_Formula::RaiseMinimumWidth(t.GetSlot(i), 2);
}

// The division bracket: one curve from the rule's left end (x, y0) down and out to the lower
// left (x2, y1), in document units.
void DrawBracket(const CDrawObject_Formula& t, Gdiplus::Graphics* pGraphics, int x, int y0, int x2, int y1) {
  const CPoint p0 = t.DocToCanvas(x, y0);
  const CPoint p3 = t.DocToCanvas(x2, y1);
  Gdiplus::Pen pen(Gdiplus::Color{t.m_crColor}, static_cast<Gdiplus::REAL>(t.GlyphPenWidth(25)));
  // The first control point lies straight below the start and the second level with the end, so
  // the curve leaves the rule vertically and arrives horizontally. From (100, 0) to (40, 80) they
  // are (100, 40) and (70, 80).
  pGraphics->DrawBezier(&pen, Gdiplus::Point(p0.x, p0.y), Gdiplus::Point(p0.x, (p0.y + p3.y) / 2),
                        Gdiplus::Point((p0.x + p3.x) / 2, p3.y), Gdiplus::Point(p3.x, p3.y));
}

}  // namespace

// ---- Bracket ----

int CDrawObject_Formula_ChuShi1::GetObjectType() const { return 1261; }
int CDrawObject_Formula_ChuShi1::GetLeftMargin() const { return 350; }
int CDrawObject_Formula_ChuShi1::GetRightMargin() const { return 140; }
int CDrawObject_Formula_ChuShi1::GetRuleGap() const { return 150; }
// The room above the rule. The baseline, the bracket and the initial height include it, so the
// variant with a quotient need not override those.
int CDrawObject_Formula_ChuShi1::GetQuotientHeight() const { return 0; }
int CDrawObject_Formula_ChuShi1::GetSlotsMade() const { return 1; }

BOOL CDrawObject_Formula_ChuShi1::HasValidSlots() const {
  return GetSlotCount() == GetSlotsMade() && AllArithmeticCharSlots(*this);
}

// Sets the first size directly from the new slots. It takes the widest slot and the quotient
// height, so it serves the template with two slots as well.
BOOL CDrawObject_Formula_ChuShi1::InitAfterInsert(const int* pFontSize) {
  MakeSlots(*this, GetSlotsMade(), DivisionSizeOf(pFontSize));
  int nWidest = 0;
  for (int i = 0; i < GetSlotCount(); ++i) nWidest = std::max(nWidest, SlotWidth(i));
  m_nWidth = GetLeftMargin() + GetRightMargin() + nWidest;
  m_nHeight = GetRuleGap() + SlotHeight(0) + GetQuotientHeight();
  return TRUE;
}

int CDrawObject_Formula_ChuShi1::Remeasure() {
  if (!HasValidSlots()) return 0;
  RaiseAll(*this);
  return ApplyMeasuredSize(GetLeftMargin() + GetRightMargin() + SlotWidth(0), GetRuleGap() + SlotHeight(0));
}

void CDrawObject_Formula_ChuShi1::LayoutChildren() {
  if (!HasValidSlots()) return;
  RaiseAll(*this);
  PlaceSlot(GetSlot(0), GetLeftMargin(), GetRuleGap());
}

// Matches where LayoutChildren puts slot 0 in this class and in the one with the quotient: its own
// ascent below everything that stands above it.
int CDrawObject_Formula_ChuShi1::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  return SlotAscent(0) + GetRuleGap() + GetQuotientHeight();
}

// With the margins of 350 and 140 the rule starts 105 left of the slot, at 245 from the template's
// left, and the curve ends 262 further left at the bottom. The rule's y is the middle of the rule
// gap.
void CDrawObject_Formula_ChuShi1::GetBracket(int& x, int& y0, int& x2, int& y1) const {
  CRect rc;
  GetRect(rc);
  x = rc.left + GetLeftMargin() - 3 * GetRightMargin() / 4;
  y0 = rc.top + GetQuotientHeight() + GetRuleGap() / 2;
  x2 = x - 3 * GetLeftMargin() / 4;
  y1 = rc.bottom;
}

void CDrawObject_Formula_ChuShi1::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  int x = 0, y0 = 0, x2 = 0, y1 = 0;
  GetBracket(x, y0, x2, y1);
  // The rule stops a quarter of the right margin, 35 units, short of the template's edge.
  DrawGlyphLine(pGraphics, x, y0, rc.right - GetRightMargin() / 4, y0);
  DrawBracket(*this, pGraphics, x, y0, x2, y1);
}

// ---- Bracket with the quotient ----

int CDrawObject_Formula_ChuShi2::GetObjectType() const { return 1262; }
int CDrawObject_Formula_ChuShi2::GetQuotientHeight() const { return SlotHeight(1); }
int CDrawObject_Formula_ChuShi2::GetSlotsMade() const { return 2; }

int CDrawObject_Formula_ChuShi2::Remeasure() {
  if (!HasValidSlots()) return 0;
  RaiseAll(*this);
  return ApplyMeasuredSize(GetLeftMargin() + GetRightMargin() + std::max(SlotWidth(0), SlotWidth(1)),
                           GetRuleGap() + SlotHeight(0) + SlotHeight(1));
}

// Slot 1, the quotient, stands on top although it is made second; slot 0 stays the number under
// the rule in both templates.
void CDrawObject_Formula_ChuShi2::LayoutChildren() {
  if (!HasValidSlots()) return;
  RaiseAll(*this);
  PlaceSlot(GetSlot(1), GetLeftMargin(), 0);
  PlaceSlot(GetSlot(0), GetLeftMargin(), SlotHeight(1) + GetRuleGap());
}

// ---- Long division ----

int CDrawObject_Formula_Arithmetic_Division::GetObjectType() const { return 1807; }
int CDrawObject_Formula_Arithmetic_Division::GetLeftMargin() const { return 100; }
int CDrawObject_Formula_Arithmetic_Division::GetRightMargin() const { return 140; }
int CDrawObject_Formula_Arithmetic_Division::GetBracketGap() const { return 350; }
int CDrawObject_Formula_Arithmetic_Division::GetRuleGap() const { return 150; }
int CDrawObject_Formula_Arithmetic_Division::GetStepGap() const { return 100; }
// Slot 0 is the divisor, 1 the quotient and 2 the dividend; each step then adds two rows, a
// product and the remainder below it.
int CDrawObject_Formula_Arithmetic_Division::GetStepCount() const { return (GetSlotCount() - 3) / 2; }

// The division in GetStepCount rounds, so the count is checked backwards: 8 slots give 2 steps,
// but 2 steps need 7 slots, and the template is refused.
BOOL CDrawObject_Formula_Arithmetic_Division::HasValidSlots() const {
  const int k = GetStepCount();
  return k >= 1 && k <= DIVISION_MAX_STEPS && GetSlotCount() == 2 * k + 3 && AllArithmeticCharSlots(*this);
}

BOOL CDrawObject_Formula_Arithmetic_Division::InitAfterInsert(const int* pFontSize) {
  const int k = AskStepCount(*this);
  // Leaves before any slot is made, so a cancelled question adds nothing to the template.
  if (k == 0) return FALSE;
  MakeSlots(*this, 2 * k + 3, DivisionSizeOf(pFontSize));
  Remeasure();
  return TRUE;
}

// Divisor and dividend share a baseline, so their row needs the larger ascent plus the larger
// descent. Ascents of 200 and 260 with heights of 280 and 320 give 260 + 80 = 340, more than
// either slot alone.
int CDrawObject_Formula_Arithmetic_Division::GetA() const { return std::max(SlotAscent(0), SlotAscent(2)); }
int CDrawObject_Formula_Arithmetic_Division::GetD() const {
  return std::max(SlotHeight(0) - SlotAscent(0), SlotHeight(2) - SlotAscent(2));
}

int CDrawObject_Formula_Arithmetic_Division::Remeasure() {
  if (!HasValidSlots()) return 0;
  RaiseAll(*this);
  const int n = GetSlotCount();
  const int k = GetStepCount();
  int nWidest = 0;
  for (int i = 1; i < n; ++i) nWidest = std::max(nWidest, SlotWidth(i));
  int nSteps = 0;
  for (int i = 3; i < n; ++i) nSteps += SlotHeight(i);
  const LONG nWidth = GetLeftMargin() + SlotWidth(0) + GetBracketGap() + nWidest + GetRightMargin();
  // One rule gap lies under the quotient and one inside each step, and a step gap lies above each
  // product. Two steps thus take 3 * 150 + 2 * 100 = 650 besides the rows.
  const LONG nHeight = SlotHeight(1) + GetRuleGap() * (k + 1) + GetStepGap() * k + GetA() + GetD() + nSteps;
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Arithmetic_Division::LayoutChildren() {
  if (!HasValidSlots()) return;
  RaiseAll(*this);
  const int x0 = GetLeftMargin();
  const int x = x0 + SlotWidth(0) + GetBracketGap();
  const int nBase = SlotHeight(1) + GetRuleGap();
  const int a = GetA();
  PlaceSlot(GetSlot(1), x, 0);
  PlaceSlot(GetSlot(0), x0, nBase + a - SlotAscent(0));
  PlaceSlot(GetSlot(2), x, nBase + a - SlotAscent(2));
  // The quotient, dividend and all step rows start at the same x. The step gap added after the
  // last remainder places nothing and is not part of the measured height.
  int y = nBase + a + GetD() + GetStepGap();
  for (int j = 0; j < GetStepCount(); ++j) {
    PlaceSlot(GetSlot(3 + 2 * j), x, y);
    y += SlotHeight(3 + 2 * j) + GetRuleGap();
    PlaceSlot(GetSlot(4 + 2 * j), x, y);
    y += SlotHeight(4 + 2 * j) + GetStepGap();
  }
}

int CDrawObject_Formula_Arithmetic_Division::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  return SlotHeight(1) + GetRuleGap() + GetA();
}

// Fills GetStepCount() + 1 entries, measured from the template's top. The lower rules are counted
// from m_nHeight, so that must already be the height Remeasure worked out.
void CDrawObject_Formula_Arithmetic_Division::GetRuleTops(int* pY) const {
  const int k = GetStepCount();
  pY[0] = SlotHeight(1) + GetRuleGap() / 2;
  // Upwards from the rule above the last remainder, one step's rows and gaps at a time.
  pY[k] = m_nHeight - SlotHeight(GetSlotCount() - 1) - GetRuleGap() / 2;
  // With two steps only pY[1] is left to find: from the middle of the last rule gap up past slots
  // 5 and 4, half a rule gap at either end and the step gap between them. With one step the loop
  // does not run.
  for (int j = k - 2; j >= 0; --j)
    pY[j + 1] = pY[j + 2] - SlotHeight(5 + 2 * j) - SlotHeight(4 + 2 * j) - GetRuleGap() - GetStepGap();
}

void CDrawObject_Formula_Arithmetic_Division::GetBracket(int& x, int& y0, int& x2, int& y1) const {
  CRect rc;
  GetRect(rc);
  x = rc.left + GetLeftMargin() + SlotWidth(0) + GetBracketGap() - 3 * GetRightMargin() / 4;
  y0 = rc.top + SlotHeight(1) + GetRuleGap() / 2;
  // The first term returns to the left of the dividend column, and the curve ends 306 units before
  // it. With a bracket gap of 350 that leaves 44 units between the curve and the divisor.
  x2 = x + 3 * GetRightMargin() / 4 - 7 * GetBracketGap() / 8;
  y1 = y0 + std::max(SlotHeight(0), SlotHeight(2)) + GetRuleGap() / 2;
}

void CDrawObject_Formula_Arithmetic_Division::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  int x = 0, y0 = 0, x2 = 0, y1 = 0;
  GetBracket(x, y0, x2, y1);
  const int nRight = rc.right - GetRightMargin() / 4;
  std::vector<int> tops(static_cast<size_t>(GetStepCount() + 1));
  GetRuleTops(tops.data());
  for (int y : tops) DrawGlyphLine(pGraphics, x, rc.top + y, nRight, rc.top + y);
  DrawBracket(*this, pGraphics, x, y0, x2, y1);
}

// ---- Short division ----

int CDrawObject_Formula_Arithmetic_BriefDivision::GetObjectType() const { return 1808; }
int CDrawObject_Formula_Arithmetic_BriefDivision::GetLeftMargin() const { return 100; }
int CDrawObject_Formula_Arithmetic_BriefDivision::GetRightMargin() const { return 140; }
int CDrawObject_Formula_Arithmetic_BriefDivision::GetBracketGap() const { return 200; }
int CDrawObject_Formula_Arithmetic_BriefDivision::GetRuleGap() const { return 150; }
int CDrawObject_Formula_Arithmetic_BriefDivision::GetStepGap() const { return 200; }
// Each step has a divisor in slot 2 * j and the number it divides in slot 2 * j + 1; the last slot
// holds the final result.
int CDrawObject_Formula_Arithmetic_BriefDivision::GetStepCount() const { return (GetSlotCount() - 1) / 2; }

BOOL CDrawObject_Formula_Arithmetic_BriefDivision::HasValidSlots() const {
  const int k = GetStepCount();
  return k >= 1 && k <= DIVISION_MAX_STEPS && GetSlotCount() == 2 * k + 1 && AllArithmeticCharSlots(*this);
}

BOOL CDrawObject_Formula_Arithmetic_BriefDivision::InitAfterInsert(const int* pFontSize) {
  const int k = AskStepCount(*this);
  if (k == 0) return FALSE;
  MakeSlots(*this, 2 * k + 1, DivisionSizeOf(pFontSize));
  Remeasure();
  return TRUE;
}

// Each divisor ends one step gap further right than the one above, so a lower one may be wider
// before it needs more room. Widths of 150 and 420 give max(150, 420 - 200) = 220, which keeps
// every divisor right of the left margin.
int CDrawObject_Formula_Arithmetic_BriefDivision::GetLeftExtent() const {
  int e = SlotWidth(0);
  for (int j = 1; j < GetStepCount(); ++j) e = std::max(e, SlotWidth(2 * j) - GetStepGap() * j);
  return e;
}

int CDrawObject_Formula_Arithmetic_BriefDivision::GetRowAscent(int j) const {
  return std::max(SlotAscent(2 * j), SlotAscent(2 * j + 1));
}

int CDrawObject_Formula_Arithmetic_BriefDivision::GetRowDescent(int j) const {
  return std::max(SlotHeight(2 * j) - SlotAscent(2 * j), SlotHeight(2 * j + 1) - SlotAscent(2 * j + 1));
}

int CDrawObject_Formula_Arithmetic_BriefDivision::Remeasure() {
  if (!HasValidSlots()) return 0;
  RaiseAll(*this);
  const int k = GetStepCount();
  const int nLast = GetSlotCount() - 1;
  int nWidest = SlotWidth(nLast);
  int nHeight = SlotHeight(nLast);
  for (int j = 0; j < k; ++j) {
    nWidest = std::max(nWidest, SlotWidth(2 * j + 1));
    nHeight += GetRuleGap() + GetRowAscent(j) + GetRowDescent(j);
  }
  // The terms up to the bracket gap and left extent add up to the column x that LayoutChildren
  // uses, plus the widest number and the right margin.
  const LONG nWidth =
      nWidest + GetStepGap() * (k - 1) + GetBracketGap() + GetRightMargin() + GetLeftMargin() + GetLeftExtent();
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Arithmetic_BriefDivision::LayoutChildren() {
  if (!HasValidSlots()) return;
  RaiseAll(*this);
  const int k = GetStepCount();
  const int e = GetLeftExtent();
  // The numbers share one column, to the right of the last and furthest indented divisor. With
  // three steps and an extent of 220 it starts at 100 + 220 + 400 + 200 = 920, and the divisors
  // end at 320, 520 and 720.
  const int c = GetLeftMargin() + e + GetStepGap() * (k - 1) + GetBracketGap();
  int f = 0;
  for (int j = 0; j < k; ++j) {
    const int a = GetRowAscent(j);
    // Right-aligned on the step's indent and lowered so that its baseline meets that of the number
    // beside it.
    PlaceSlot(GetSlot(2 * j), GetLeftMargin() + e + GetStepGap() * j - SlotWidth(2 * j), f + a - SlotAscent(2 * j));
    PlaceSlot(GetSlot(2 * j + 1), c, f + a - SlotAscent(2 * j + 1));
    f += a + GetRowDescent(j) + GetRuleGap();
  }
  PlaceSlot(GetSlot(GetSlotCount() - 1), c, f);
}

int CDrawObject_Formula_Arithmetic_BriefDivision::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  return GetRowAscent(0);
}

void CDrawObject_Formula_Arithmetic_BriefDivision::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  // Half the bracket gap right of the first divisor; moving on by the step gap keeps the same
  // distance from each later one.
  int x = rc.left + GetLeftMargin() + GetBracketGap() / 2 + GetLeftExtent();
  const int nRight = rc.right - GetRightMargin() / 4;
  int y = rc.top + GetRuleGap() / 2;
  for (int j = 0; j < GetStepCount(); ++j) {
    // The first stroke starts 75 below the top, so adding the row height already reaches the
    // middle of the gap below. Later strokes run from gap middle to gap middle and need the whole
    // gap too: rows of 300 give 75 to 375, then 375 to 825.
    const int nBottom = y + GetRowAscent(j) + GetRowDescent(j) + (j > 0 ? GetRuleGap() : 0);
    DrawGlyphLine(pGraphics, x, y, x, nBottom);
    DrawGlyphLine(pGraphics, x, nBottom, nRight, nBottom);
    y = nBottom;
    x += GetStepGap();
  }
}
