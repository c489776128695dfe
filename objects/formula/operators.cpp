/*
 * Lays out and draws an operator sign in front of a body slot, with the sign's width, the limits'
 * places and the template's size all computed from the body's height h. Remeasure widens slots
 * that are too narrow and passes the virtual MeasureSize's result on; LayoutChildren widens them
 * again and calls the virtual PlaceSlots. Draw reads the rectangle the body got there, so it needs
 * a finished layout. Limit variants override slot lookup, measuring and placing, while the other
 * operators replace only the sign's table entry.
 */
#include "objects/formula/operators.h"

#include <algorithm>
#include <cstring>

#include "model/geomath.h"
#include "model/paibanarea.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/text.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Sigma, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Sigma_Dn, CDrawObject_Formula_Sigma)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Sigma_Dn1, CDrawObject_Formula_Sigma)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Sigma_UpDn, CDrawObject_Formula_Sigma_Dn)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Sigma_UpDn1, CDrawObject_Formula_Sigma_Dn1)

namespace {

// The factor of the body offset, 0.8 − 1 in double precision (−0.19999999999999996): the
// truncations of the layout depend on its last bits.
const double kBodyFactor = 0.8 - 1.0;

// A null font size falls back to 240, for the body and for the three fifths of the limits alike.
int OperatorSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }
// A null area measures 0, so an empty slot pointer drops out of the sums and maxima below without
// a test.
int OperatorAreaHeight(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nHeight) : 0; }
int OperatorAreaWidth(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nWidth) : 0; }

void RaiseWidth(CPaibanArea* p, int nMin) {
  // Only widens: a slot that meets the minimum keeps its width, so repeated calls from measuring
  // and layout do not add up.
  if (p != nullptr && p->m_nWidth < nMin) p->m_nWidth = nMin;
}

// A limit stands at the column's left, or centred in it when narrower than the sign.
int LimitX(const CPaibanArea* p, int nSign, int nColumn) {
  // With a sign of 288 in a column of 400, a limit 100 wide starts at (400 − 100) / 2 = 150, but
  // one 300 wide starts at 0 although the column is wider still.
  return OperatorAreaWidth(p) < nSign ? (nColumn - OperatorAreaWidth(p)) / 2 : 0;
}

// The sign's font and text of one operator: a null face keeps the integral face.
struct tagOperatorSign {
  LPCSTR pszFace;
  // Not read when pszFace is null: the charset that Draw put in the font then stays, together with
  // its face.
  BYTE nCharSet;
  LPCSTR pszText;
  // Sets only the width reserved for the sign. The font height in Draw is 1.2 × h for every
  // operator, whatever this ratio is.
  double dRatio;
};

CString ApplySign(LOGFONTA& lf, const tagOperatorSign& sign) {
  if (sign.pszFace != nullptr) {
    // Clearing the whole array and copying at most LF_FACESIZE − 1 characters keeps the name
    // terminated and leaves nothing of the longer face name that was there before.
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    std::strncpy(lf.lfFaceName, sign.pszFace, LF_FACESIZE - 1);
    lf.lfCharSet = sign.nCharSet;
  }
  return CString(sign.pszText);
}

// The sum sign is the GBK character "∑" in a face of charset 0, read as GBK text.
const tagOperatorSign kSigma = {"Times New Roman", 0, "\xA1\xC6", 1.2};
const tagOperatorSign kChengJi = {"Symbol", 2, "\xD5", 1.2};
const tagOperatorSign kHunHeJi = {"Euclid Extra", 2, "C", 1.2};
const tagOperatorSign kJiaoJi = {"MT Extra", 2, "I", 1.0};
const tagOperatorSign kBingJi = {"MT Extra", 2, "U", 1.0};
const tagOperatorSign kJifen = {nullptr, 2, "$", 0.5};
const tagOperatorSign kJifen2 = {nullptr, 2, "\xC0", 0.8};
const tagOperatorSign kJifen3 = {nullptr, 2, "\xC1", 1.0};
const tagOperatorSign kJifenO = {nullptr, 2, "\xBC", 0.5};
const tagOperatorSign kJifenO2 = {nullptr, 2, "\xBD", 0.8};
const tagOperatorSign kJifenO3 = {nullptr, 2, "\xBE", 1.0};

}  // namespace

// For h = 240 the product is just short of −24 and truncates to −23; a literal −0.2 would give −24
// and shift the body by one unit. The result is zero or negative, so callers subtract it to move
// down.
int OperatorBodyOffset(int h) { return static_cast<int>(h * kBodyFactor * 0.5); }
// For h = 240 this is −288. MeasureSize and PlaceSlots must both use it, so that the lower limit
// ends exactly at the measured height.
int OperatorLimitOffset(int h) { return static_cast<int>(h * -1.2); }

// ---- Sum: the layout without limits ----

int CDrawObject_Formula_Sigma::GetObjectType() const { return 1400; }
int CDrawObject_Formula_Sigma::GetExpectedSlotCount() const { return 1; }
CPaibanArea* CDrawObject_Formula_Sigma::GetUpperLimitSlot() const { return nullptr; }
CPaibanArea* CDrawObject_Formula_Sigma::GetLowerLimitSlot() const { return nullptr; }
CString CDrawObject_Formula_Sigma::SelectOperatorFont(LOGFONTA& lf) const { return ApplySign(lf, kSigma); }
double CDrawObject_Formula_Sigma::GetSignWidthRatio() const { return kSigma.dRatio; }

int CDrawObject_Formula_Sigma::GetSignWidth() const {
  // The ratio is virtual, so each operator gets its own width from the same body: h = 240 gives
  // 288 at ratio 1.2 and 120 at ratio 0.5.
  return static_cast<int>(GetSignWidthRatio() * OperatorAreaHeight(GetBody()));
}

BOOL CDrawObject_Formula_Sigma::HasValidSlots() const {
  // The count must match the variant exactly. Remeasure and LayoutChildren stop on FALSE, and the
  // code after them uses the slots without null tests.
  if (GetSlotCount() != GetExpectedSlotCount()) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!IsCharSlot(i)) return FALSE;
  return TRUE;
}

BOOL CDrawObject_Formula_Sigma::InitAfterInsert(const int* pFontSize) {
  // The body has to be added first: it becomes slot 0, which GetSignWidth reads on the next line.
  CPaibanArea* pBody = AddSlot(TRUE, OperatorSizeOf(pFontSize));
  m_nWidth = GetSignWidth() + pBody->m_nWidth + 100;
  // A starting height only; MeasureSize replaces it with one that has room for the sign.
  m_nHeight = pBody->m_nHeight;
  return TRUE;
}

void CDrawObject_Formula_Sigma::RaiseSlotMinimums(BOOL bTemplateFont) {
  const int nTemplateFont = GetContextFontHeight();
  // TRUE measures every slot against the template's font, FALSE each slot against its own. With
  // heights of 240 and 144, a limit's minimum is 60 under TRUE and 36 under FALSE.
  auto font = [&](const CPaibanArea* p) { return bTemplateFont ? nTemplateFont : p->GetContextFontHeight(); };
  if (CPaibanArea* p = GetBody()) RaiseWidth(p, font(p) / 2);
  if (CPaibanArea* p = GetLowerLimitSlot()) RaiseWidth(p, font(p) / 4);
  if (CPaibanArea* p = GetUpperLimitSlot()) RaiseWidth(p, font(p) / 4);
}

void CDrawObject_Formula_Sigma::MeasureSize(LONG& nWidth, LONG& nHeight) const {
  const int h = OperatorAreaHeight(GetBody());
  // PlaceSlots puts the body right after the sign, so the extra 100 stays free to the right of the
  // body. The other variants keep the same gap.
  nWidth = GetSignWidth() + OperatorAreaWidth(GetBody()) + 100;
  // Leaves room for the lowered body: with h = 240 it spans 23 to 263 within a height of 288.
  nHeight = static_cast<LONG>(1.2 * h);
}

int CDrawObject_Formula_Sigma::Remeasure() {
  if (!HasValidSlots()) return 0;
  // Must come before MeasureSize, which adds up the slot widths as they stand.
  RaiseSlotMinimums(FALSE);
  LONG nWidth = 0;
  LONG nHeight = 0;
  MeasureSize(nWidth, nHeight);
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Sigma::LayoutChildren() {
  if (!HasValidSlots()) return;
  // Slots may widen here once more, now by the template's font, so this has to precede PlaceSlots,
  // which derives positions from the widths.
  RaiseSlotMinimums(TRUE);
  for (int i = 0; i < GetSlotCount(); ++i) GetSlot(i)->m_nAnchorLine = m_nAnchorLine;
  PlaceSlots();
}

void CDrawObject_Formula_Sigma::PlaceSlots() {
  PlaceSlot(GetBody(), GetSignWidth(), -OperatorBodyOffset(OperatorAreaHeight(GetBody())));
}

int CDrawObject_Formula_Sigma::GetOperatorCentre() const { return GetSignWidth() / 2; }

int CDrawObject_Formula_Sigma::GetBaseline(int* pKind) const {
  // The kind is set before the body is looked up, so the caller gets it even when the result is 0
  // for want of a body.
  if (pKind != nullptr) *pKind = 3;
  const CPaibanArea* pBody = GetBody();
  if (pBody == nullptr) return 0;
  // The ascent of the body's first line plus the body's distance from the top: an ascent of 200
  // with h = 240 gives 223.
  return pBody->GetLineAscent(0) - OperatorBodyOffset(OperatorAreaHeight(pBody));
}

void CDrawObject_Formula_Sigma::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  const CPaibanArea* pBody = GetBody();
  if (pBody == nullptr) return;
  const int h = OperatorAreaHeight(pBody);
  CRect rc;
  CRect rcBody;
  GetRect(rc);
  // The height of the sign is taken from the body's placed rectangle, so variants with an upper
  // limit need no Draw of their own; only the horizontal centre varies, through GetOperatorCentre.
  pBody->GetRect(rcBody);
  // The sign's baseline lies about a twentieth of the body's height above its bottom.
  CPoint pt = DocToCanvas(rc.left + GetOperatorCentre(), rcBody.bottom + static_cast<int>(h * kBodyFactor * 0.25));

  LOGFONTA lf;
  std::memset(&lf, 0, sizeof(lf));
  // A negative lfHeight asks GDI for the character height instead of the cell height, so the sign
  // scales with the body.
  lf.lfHeight = -ToPixels(static_cast<int>(1.2 * h));
  lf.lfWeight = 400;
  lf.lfCharSet = 2;
  lf.lfOutPrecision = 3;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 1;
  lf.lfPitchAndFamily = 2;
  std::strncpy(lf.lfFaceName, "Quorlen Extra", LF_FACESIZE - 1);
  // Inside a rotated frame the sign turns with the text about the frame's centre.
  const CPaibanArea* pArea = GetParentArea();
  CPoint ptCentre(0, 0);
  const int nRotation = pArea != nullptr ? pArea->GetFrameRotation(&ptCentre) : 0;
  // The frame's rotation is in hundredths of a degree and GDI wants tenths: 4500 becomes 450,
  // which is 45 degrees. Escapement and orientation are kept equal so that the glyph turns with
  // its baseline.
  lf.lfEscapement = nRotation / 10;
  lf.lfOrientation = nRotation / 10;
  const CString strSign = SelectOperatorFont(lf);
  if (nRotation != 0) {
    // The centre is converted to canvas coordinates first, because pt is already in them and both
    // must share one system for the rotation.
    const CPoint c = DocToCanvas(ptCentre.x, ptCentre.y);
    const POINT p = RotatePoint(pt.x, pt.y, c.x, c.y, nRotation / 100.0 * kPi / 180.0);
    pt = CPoint(p.x, p.y);
  }

  // GDI+ calls on this Graphics fail until ReleaseHDC, so only plain GDI is used from here on. The
  // early return comes before any font exists, so it leaves nothing to free.
  HDC hdc = pGraphics->GetHDC();
  if (hdc == nullptr) return;
  HFONT hFont = CreateFontIndirectA(&lf);
  HGDIOBJ hOldFont = SelectObject(hdc, hFont);
  // Makes pt the middle of the sign's baseline, which is how it was computed above.
  const UINT nOldAlign = SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
  const COLORREF crOld = SetTextColor(hdc, 0);
  const int nOldMode = SetBkMode(hdc, TRANSPARENT);
  // The sign is black whatever the template's colour.
  TextOutA(hdc, pt.x, pt.y, strSign, strSign.GetLength());
  SetBkMode(hdc, nOldMode);
  SetTextColor(hdc, crOld);
  SetTextAlign(hdc, nOldAlign);
  // The old font goes back before DeleteObject, since a font must not be deleted while it is
  // selected in a device context.
  SelectObject(hdc, hOldFont);
  DeleteObject(hFont);
  pGraphics->ReleaseHDC(hdc);
}

// ---- Lower limit under the sign ----

int CDrawObject_Formula_Sigma_Dn::GetObjectType() const { return 1401; }
int CDrawObject_Formula_Sigma_Dn::GetExpectedSlotCount() const { return 2; }
CPaibanArea* CDrawObject_Formula_Sigma_Dn::GetLowerLimitSlot() const { return GetSlot(1); }

BOOL CDrawObject_Formula_Sigma_Dn::InitAfterInsert(const int* pFontSize) {
  CDrawObject_Formula_Sigma::InitAfterInsert(pFontSize);
  // The base call has added the body, so this slot gets index 1, the one GetLowerLimitSlot reads.
  // Multiplying before dividing keeps the fraction: 240 gives 144.
  m_nHeight += AddSlot(TRUE, OperatorSizeOf(pFontSize) * 3 / 5)->m_nHeight;
  return TRUE;
}

int CDrawObject_Formula_Sigma_Dn::Remeasure() {
  if (!HasValidSlots()) return 0;
  // Unlike the Sigma version, this measures with the template's font, the same minimums
  // LayoutChildren applies.
  RaiseSlotMinimums(TRUE);
  LONG nWidth = 0;
  LONG nHeight = 0;
  MeasureSize(nWidth, nHeight);
  return ApplyMeasuredSize(nWidth, nHeight);
}

int CDrawObject_Formula_Sigma_Dn::GetColumnWidth() const {
  return std::max(GetSignWidth(), OperatorAreaWidth(GetLowerLimitSlot()));
}

void CDrawObject_Formula_Sigma_Dn::MeasureSize(LONG& nWidth, LONG& nHeight) const {
  const int h = OperatorAreaHeight(GetBody());
  nWidth = OperatorAreaWidth(GetBody()) + GetColumnWidth() + 100;
  // With h = 240 and a limit 144 high this is 144 + 288 = 432, exactly where the placed limit
  // ends.
  nHeight = OperatorAreaHeight(GetLowerLimitSlot()) - OperatorLimitOffset(h);
}

void CDrawObject_Formula_Sigma_Dn::PlaceSlots() {
  const int h = OperatorAreaHeight(GetBody());
  const int k = GetColumnWidth();
  PlaceSlot(GetBody(), k, -OperatorBodyOffset(h));
  CPaibanArea* pLower = GetLowerLimitSlot();
  // The sign's width can stand in for the column here: LimitX uses it only when the limit is
  // narrower than the sign, and then the two are equal.
  PlaceSlot(pLower, LimitX(pLower, GetSignWidth(), GetSignWidth()), -OperatorLimitOffset(h));
}

int CDrawObject_Formula_Sigma_Dn::GetOperatorCentre() const { return GetColumnWidth() / 2; }

// ---- Lower limit beside the sign ----

int CDrawObject_Formula_Sigma_Dn1::GetObjectType() const { return 1402; }
int CDrawObject_Formula_Sigma_Dn1::GetExpectedSlotCount() const { return 2; }
CPaibanArea* CDrawObject_Formula_Sigma_Dn1::GetLowerLimitSlot() const { return GetSlot(1); }

BOOL CDrawObject_Formula_Sigma_Dn1::InitAfterInsert(const int* pFontSize) {
  CDrawObject_Formula_Sigma::InitAfterInsert(pFontSize);
  // The limit stands between sign and body, so it adds to the width where the _Dn variant adds to
  // the height.
  m_nWidth += AddSlot(TRUE, OperatorSizeOf(pFontSize) * 3 / 5)->m_nWidth;
  return TRUE;
}

void CDrawObject_Formula_Sigma_Dn1::MeasureSize(LONG& nWidth, LONG& nHeight) const {
  const int h = OperatorAreaHeight(GetBody());
  nWidth = GetSignWidth() + OperatorAreaWidth(GetBody()) + OperatorAreaWidth(GetLowerLimitSlot()) + 100;
  nHeight = OperatorAreaHeight(GetLowerLimitSlot()) - OperatorLimitOffset(h);
}

void CDrawObject_Formula_Sigma_Dn1::PlaceSlots() {
  const int h = OperatorAreaHeight(GetBody());
  const int gw = GetSignWidth();
  CPaibanArea* pLower = GetLowerLimitSlot();
  PlaceSlot(pLower, gw, -OperatorLimitOffset(h));
  // The body starts after the limit, so a wider limit pushes it to the right; the sign stays at
  // the left edge and the inherited GetOperatorCentre still holds.
  PlaceSlot(GetBody(), gw + OperatorAreaWidth(pLower), -OperatorBodyOffset(h));
}

// ---- Limits over and under the sign ----

int CDrawObject_Formula_Sigma_UpDn::GetObjectType() const { return 1403; }
int CDrawObject_Formula_Sigma_UpDn::GetExpectedSlotCount() const { return 3; }
CPaibanArea* CDrawObject_Formula_Sigma_UpDn::GetUpperLimitSlot() const { return GetSlot(2); }

BOOL CDrawObject_Formula_Sigma_UpDn::InitAfterInsert(const int* pFontSize) {
  CDrawObject_Formula_Sigma_Dn::InitAfterInsert(pFontSize);
  // Added last to become slot 2; the lower limit already holds slot 1.
  m_nHeight += AddSlot(TRUE, OperatorSizeOf(pFontSize) * 3 / 5)->m_nHeight;
  return TRUE;
}

// Passes over the _Dn version on purpose of its argument: here each slot's own font sets its
// minimum width.
int CDrawObject_Formula_Sigma_UpDn::Remeasure() { return CDrawObject_Formula_Sigma::Remeasure(); }

int CDrawObject_Formula_Sigma_UpDn::GetColumnWidth() const {
  return Max3(GetSignWidth(), OperatorAreaWidth(GetLowerLimitSlot()), OperatorAreaWidth(GetUpperLimitSlot()));
}

void CDrawObject_Formula_Sigma_UpDn::MeasureSize(LONG& nWidth, LONG& nHeight) const {
  const int h = OperatorAreaHeight(GetBody());
  nWidth = OperatorAreaWidth(GetBody()) + GetColumnWidth() + 100;
  nHeight = OperatorAreaHeight(GetLowerLimitSlot()) + OperatorAreaHeight(GetUpperLimitSlot()) - OperatorLimitOffset(h);
}

void CDrawObject_Formula_Sigma_UpDn::PlaceSlots() {
  const int h = OperatorAreaHeight(GetBody());
  const int k = GetColumnWidth();
  const int gw = GetSignWidth();
  CPaibanArea* pUpper = GetUpperLimitSlot();
  CPaibanArea* pLower = GetLowerLimitSlot();
  const int nUpper = OperatorAreaHeight(pUpper);
  // The upper limit's height moves everything below it down. With h = 240 and both limits 144
  // high, the body is at 144 + 23 = 167 and the lower limit at 144 + 288 = 432, in a height of
  // 576.
  PlaceSlot(GetBody(), k, nUpper - OperatorBodyOffset(h));
  PlaceSlot(pUpper, LimitX(pUpper, gw, k), 0);
  PlaceSlot(pLower, LimitX(pLower, gw, k), nUpper - OperatorLimitOffset(h));
}

int CDrawObject_Formula_Sigma_UpDn::GetBaseline(int* pKind) const {
  // The body stands lower by the upper limit's height, so its baseline has to move by the same
  // amount.
  return CDrawObject_Formula_Sigma::GetBaseline(pKind) + OperatorAreaHeight(GetUpperLimitSlot());
}

// ---- Limits beside the sign ----

int CDrawObject_Formula_Sigma_UpDn1::GetObjectType() const { return 1404; }
int CDrawObject_Formula_Sigma_UpDn1::GetExpectedSlotCount() const { return 3; }
CPaibanArea* CDrawObject_Formula_Sigma_UpDn1::GetUpperLimitSlot() const { return GetSlot(2); }

BOOL CDrawObject_Formula_Sigma_UpDn1::InitAfterInsert(const int* pFontSize) {
  CDrawObject_Formula_Sigma_Dn1::InitAfterInsert(pFontSize);
  m_nHeight += AddSlot(TRUE, OperatorSizeOf(pFontSize) * 3 / 5)->m_nHeight;
  return TRUE;
}

void CDrawObject_Formula_Sigma_UpDn1::MeasureSize(LONG& nWidth, LONG& nHeight) const {
  const int h = OperatorAreaHeight(GetBody());
  // Both limits share one column beside the sign, so the wider one counts, not their sum.
  // PlaceSlots computes the same maximum to find the body's left edge.
  const int l = std::max(OperatorAreaWidth(GetLowerLimitSlot()), OperatorAreaWidth(GetUpperLimitSlot()));
  nWidth = l + GetSignWidth() + OperatorAreaWidth(GetBody()) + 100;
  nHeight = OperatorAreaHeight(GetLowerLimitSlot()) + OperatorAreaHeight(GetUpperLimitSlot()) - OperatorLimitOffset(h);
}

void CDrawObject_Formula_Sigma_UpDn1::PlaceSlots() {
  const int h = OperatorAreaHeight(GetBody());
  const int gw = GetSignWidth();
  CPaibanArea* pUpper = GetUpperLimitSlot();
  CPaibanArea* pLower = GetLowerLimitSlot();
  const int l = std::max(OperatorAreaWidth(pLower), OperatorAreaWidth(pUpper));
  const int nUpper = OperatorAreaHeight(pUpper);
  PlaceSlot(pUpper, gw, 0);
  PlaceSlot(pLower, gw, nUpper - OperatorLimitOffset(h));
  PlaceSlot(GetBody(), gw + l, nUpper - OperatorBodyOffset(h));
}

int CDrawObject_Formula_Sigma_UpDn1::GetBaseline(int* pKind) const {
  return CDrawObject_Formula_Sigma::GetBaseline(pKind) + OperatorAreaHeight(GetUpperLimitSlot());
}

// ---- The other operators ----

#define FORMULA_OPERATOR_IMPL(Name, Base, Id, Sign)                                            \
  IMPLEMENT_DYNCREATE(Name, Base)                                                              \
  int Name::GetObjectType() const { return Id; }                                               \
  CString Name::SelectOperatorFont(LOGFONTA& lf) const { return ApplySign(lf, Sign); }         \
  double Name::GetSignWidthRatio() const { return Sign.dRatio; }

// Base##_Dn and Base##_Dn1 make each variant derive from the same variant of its base. The bases
// must match those in the class declarations, or the run-time class chain differs from the C++
// one.
#define FORMULA_OPERATOR_FAMILY3_IMPL(Op, Base, Id, Sign)     \
  FORMULA_OPERATOR_IMPL(Op, Base, Id, Sign)                   \
  FORMULA_OPERATOR_IMPL(Op##_Dn, Base##_Dn, Id + 1, Sign)     \
  FORMULA_OPERATOR_IMPL(Op##_Dn1, Base##_Dn1, Id + 2, Sign)

// The added 0 to 4 follow the order of the Sigma types 1400 to 1404, so the last digit tells the
// variant.
#define FORMULA_OPERATOR_FAMILY5_IMPL(Op, Id, Sign)                                  \
  FORMULA_OPERATOR_FAMILY3_IMPL(Op, CDrawObject_Formula_Sigma, Id, Sign)             \
  FORMULA_OPERATOR_IMPL(Op##_UpDn, CDrawObject_Formula_Sigma_UpDn, Id + 3, Sign)     \
  FORMULA_OPERATOR_IMPL(Op##_UpDn1, CDrawObject_Formula_Sigma_UpDn1, Id + 4, Sign)

FORMULA_OPERATOR_FAMILY5_IMPL(CDrawObject_Formula_ChengJi, 1410, kChengJi)
FORMULA_OPERATOR_FAMILY5_IMPL(CDrawObject_Formula_HunHeJi, 1420, kHunHeJi)
FORMULA_OPERATOR_FAMILY5_IMPL(CDrawObject_Formula_JiaoJi, 1430, kJiaoJi)
FORMULA_OPERATOR_FAMILY5_IMPL(CDrawObject_Formula_BingJi, 1440, kBingJi)
FORMULA_OPERATOR_FAMILY5_IMPL(CDrawObject_Formula_Jifen, 1500, kJifen)
FORMULA_OPERATOR_FAMILY3_IMPL(CDrawObject_Formula_Jifen2, CDrawObject_Formula_Sigma, 1510, kJifen2)
FORMULA_OPERATOR_FAMILY3_IMPL(CDrawObject_Formula_Jifen3, CDrawObject_Formula_Sigma, 1520, kJifen3)
FORMULA_OPERATOR_FAMILY3_IMPL(CDrawObject_Formula_Jifen_O, CDrawObject_Formula_Jifen, 1550, kJifenO)
FORMULA_OPERATOR_FAMILY3_IMPL(CDrawObject_Formula_Jifen_O2, CDrawObject_Formula_Jifen2, 1560, kJifenO2)
FORMULA_OPERATOR_FAMILY3_IMPL(CDrawObject_Formula_Jifen_O3, CDrawObject_Formula_Jifen3, 1570, kJifenO3)
#undef FORMULA_OPERATOR_FAMILY5_IMPL
#undef FORMULA_OPERATOR_FAMILY3_IMPL
#undef FORMULA_OPERATOR_IMPL
