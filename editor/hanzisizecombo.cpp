/*
 * Keeps the list of a font-size box and converts between size texts and twips. RebuildSizes
 * empties the list, lets EnumSizeCallback refill it for the given face, restores the text and
 * copies the items to the other boxes of the same command. FormatSize turns twips into text and
 * ParseTwipSize turns text into twips; GetTwipSize works from the text and not from the item
 * values, which are 0 for the standard lists.
 */
#include "editor/hanzisizecombo.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/properties/hanzifontsizecombo.h"
#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"
#include "platform/gdi/text.h"
#include "uilib/controls/kitfontcombo.h"

IMPLEMENT_SERIAL(CKitToolbarHanziFontSizeCombo, CKitToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

namespace {

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Widens a size box's drop list so that the widest of the texts and the list's vertical scroll
// bar fit side by side: the bar no longer covers the ends of the size names.
void FitSizeListWidth(CComboBox* pCombo, const std::vector<CString>& texts) {
  if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr) return;
  CClientDC dc(pCombo);
  CFont* pFont = pCombo->GetFont();
  CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
  int nWidest = 0;
  for (const CString& str : texts) nWidest = std::max(nWidest, (int)dc.GetTextExtent(str).cx);
  if (pOld != nullptr) dc.SelectObject(pOld);
  // With a widest text of 40 pixels, edges of 2 and a scroll bar of 17, the list becomes 40 + 4 +
  // 8 + 17 = 69 pixels wide.
  pCombo->SetDroppedWidth(nWidest + 2 * ::GetSystemMetrics(SM_CXEDGE) + 8 + ::GetSystemMetrics(SM_CXVSCROLL));
}

}  // namespace

CComboBox* CKitToolbarHanziFontSizeCombo::CreateCombo(CWnd* pWndParent, const CRect& rect) {
  auto* pCombo = new CKitFontComboBox;
  if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
    delete pCombo;
    return nullptr;
  }
  FitSizeListWidth(pCombo, ItemTexts());
  return pCombo;
}

std::vector<CString> CKitToolbarHanziFontSizeCombo::ItemTexts() const {
  std::vector<CString> texts;
  for (int i = 0; i < GetCount(); ++i) texts.push_back(GetItem(i));
  return texts;
}

CString CKitToolbarHanziFontSizeCombo::FormatSize(int nTwips) {
  CString strText;
  if (nTwips < 0) return strText;
  // Rounds to the nearest half point: 205 twips give 21 half points, shown as "10.5", while 244
  // give 24, which is 12 whole points.
  const int nHalfPoints = (nTwips + 5) / 10;
  if (nHalfPoints % 2 != 0) {
    strText.Format("%.1f", nHalfPoints * 0.5);
    return strText;
  }
  const int nPoints = nHalfPoints / 2;
  for (const tagHanziFontSize& size : g_HanziFontSizes) {
    if (size.nPoints == nPoints) {
      // strnlen stops at the array size, so a name that fills the array without a terminating zero
      // is still read correctly.
      strText = CString(size.szName, (int)strnlen(size.szName, sizeof(size.szName)));
      return strText;
    }
  }
  strText.Format("%ld", (long)nPoints);
  return strText;
}

void CKitToolbarHanziFontSizeCombo::AddSize(int nTwips) { AddItem(FormatSize(nTwips), (DWORD_PTR)nTwips); }

void CKitToolbarHanziFontSizeCombo::SetTwipSize(int nTwips) {
  const CString strText = FormatSize(nTwips);
  if (!SelectItemText(strText)) SetText(strText);
}

int ParseTwipSize(LPCSTR lpszText) {
  const char* p = SkipBlanks(lpszText != nullptr ? lpszText : "");
  if (*p == 0) return -1;
  char* pEnd = nullptr;
  const double x = strtod(p, &pEnd);
  // When no number can be read, strtod returns 0 and leaves pEnd at the start, so the whole text
  // is compared with the size names. A name must match to the last byte; one with a trailing blank
  // ends in -2 below.
  if (x == 0) {
    for (const tagHanziFontSize& size : g_HanziFontSizes) {
      const size_t nName = strnlen(size.szName, sizeof(size.szName));
      if (strlen(pEnd) == nName && memcmp(pEnd, size.szName, nName) == 0) return size.nPoints * 20;
    }
  }
  if (*SkipBlanks(pEnd) != 0) return -2;
  // Infinities, not-a-numbers and sizes beyond the twips an int holds are no sizes.
  if (std::isnan(x) || x > (double)(INT_MAX / 20)) return -2;
  if (x <= 0) return 0;
  // The fraction of a twip is cut off: 10.53 points are 210.6 twips and give 210.
  return (int)(x * 20);
}

int CKitToolbarHanziFontSizeCombo::GetTwipSize() const {
  CString strText = GetCurSel() >= 0 ? CString(GetItem(GetCurSel())) : CString(GetText());
  // Typed text wins over the list selection when it matches no item: with 12 selected and 13 typed
  // but not listed, the result is 260 twips.
  if (FindItem(GetText()) < 0) strText = GetText();
  return ParseTwipSize(strText);
}

int CALLBACK CKitToolbarHanziFontSizeCombo::EnumSizeCallback(const LOGFONTA*, const TEXTMETRICA* pMetrics,
                                                             DWORD nFontType, LPARAM lParam) {
  auto* pThis = reinterpret_cast<CKitToolbarHanziFontSizeCombo*>(lParam);
  if ((nFontType & RASTER_FONTTYPE) != 0 && (nFontType & TRUETYPE_FONTTYPE) == 0) {
    // Raster fonts come one size per call, and returning 1 asks for the next. A height of 16
    // pixels without internal leading at 96 dots per inch is 16 * 1440 / 96 = 240 twips.
    pThis->AddSize(::MulDiv(pMetrics->tmHeight - pMetrics->tmInternalLeading, 1440, pThis->m_nLogPixelsY));
    return 1;
  }
  // Other faces are not tied to listed bitmap sizes, so the fixed lists are added once and the 0
  // below ends the enumeration.
  for (int nPoints : g_StandardFontPoints) {
    CString strPoints;
    strPoints.Format("%d", nPoints);
    pThis->AddItem(strPoints, 0);
  }
  for (const tagHanziFontSize& size : g_HanziFontSizes)
    pThis->AddItem(CString(size.szName, (int)strnlen(size.szName, sizeof(size.szName))), 0);
  return 0;
}

void CKitToolbarHanziFontSizeCombo::RebuildSizes(LPCSTR lpszFace) {
  if (lpszFace == nullptr || *lpszFace == 0) return;
  const CString strText = GetText();
  if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) m_pWndCombo->SetRedraw(FALSE);

  HDC hdc = ::GetDC(nullptr);
  RemoveAllItems();
  // Read before the enumeration, because the callback divides by it.
  m_nLogPixelsY = ::GetDeviceCaps(hdc, LOGPIXELSY);
  ::EnumFontFamiliesA(hdc, lpszFace, &EnumSizeCallback, reinterpret_cast<LPARAM>(this));
  ::ReleaseDC(nullptr, hdc);

  if (!SelectItemText(strText)) {
    SetText(strText);
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) m_pWndCombo->SetWindowText(strText);
  }

  CObList listButtons;
  GetAllByCmd(m_nID, listButtons);
  for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pOther = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, listButtons.GetNext(pos));
    // The list of buttons can hold this box too; its items are the source of the copy, so emptying
    // it here would leave nothing to copy.
    if (pOther == nullptr || pOther == this) continue;
    CComboBox* pOtherCombo = pOther->GetComboBox();
    const BOOL bWindow = pOtherCombo != nullptr && pOtherCombo->GetSafeHwnd() != nullptr;
    if (bWindow) pOtherCombo->SetRedraw(FALSE);
    pOther->RemoveAllItems();
    for (int i = 0; i < GetCount(); ++i) pOther->AddItem(GetItem(i), GetItemData(i));
    if (bWindow) pOtherCombo->SetRedraw(TRUE);
  }
  if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) m_pWndCombo->SetRedraw(TRUE);

  // Every box of the command lists these sizes now: their drop lists fit them.
  const std::vector<CString> texts = ItemTexts();
  for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;)
    if (auto* pBox = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, listButtons.GetNext(pos)))
      FitSizeListWidth(pBox->GetComboBox(), texts);
}
