/*
 * Converts between point sizes and Chinese size names, and runs a combo box that offers both.
 * FillSizeList sets the item order, numbers first and names after, and SelectSize computes its
 * indexes from that order, so the two must change together. GetSize turns the chosen or typed text
 * back into points.
 */
#include "editor/properties/hanzifontsizecombo.h"

#include <cstdlib>

#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CHanziFontSizeCombo, CComboBox)

const tagHanziFontSize g_HanziFontSizes[HANZI_FONT_SIZE_COUNT] = {
    {"初号", 42}, {"小初", 36}, {"一号", 26}, {"小一", 24}, {"二号", 22}, {"小二", 18}, {"三号", 16}, {"小三", 15},
    {"四号", 14}, {"小四", 12}, {"五号", 10}, {"小五", 9},  {"六号", 7},  {"小六", 6},  {"七号", 5},  {"八号", 5},
};

const int g_StandardFontPoints[STANDARD_FONT_POINT_COUNT] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The first match wins, so 5 gives "七号" and never "八号"; 11 has no name and gives "11".
CString FontSizeToName(int nPoints) {
  for (const tagHanziFontSize& s : g_HanziFontSizes)
    if (s.nPoints == nPoints) return CString(s.szName);
  CString str;
  str.Format("%d", nPoints);
  return str;
}

// Text that is no name goes to atoi, which stops at the first non-digit: "10.5" gives 10.
int FontSizeFromName(LPCSTR pszText) {
  if (pszText == nullptr) return 0;
  const CString strText(pszText);
  for (const tagHanziFontSize& s : g_HanziFontSizes)
    if (strText.CompareNoCase(s.szName) == 0) return s.nPoints;
  return std::atoi(pszText);
}

void CHanziFontSizeCombo::FillSizeList() {
  ResetContent();
  CString str;
  for (int nPoints : g_StandardFontPoints) {
    str.Format("%d", nPoints);
    AddString(str);
  }
  for (const tagHanziFontSize& s : g_HanziFontSizes) AddString(s.szName);
}

int CHanziFontSizeCombo::GetSize() const {
  CString str;
  const int nSel = GetCurSel();
  if (nSel >= 0)
    GetLBText(nSel, str);
  else
    GetWindowText(str);
  return FontSizeFromName(str);
}

// Names are tried first: 12 is "小四", entry 9, so item 16 + 9 = 25 is selected, not the number 12.
void CHanziFontSizeCombo::SelectSize(int nPoints) {
  const CString strText = FontSizeToName(nPoints);
  for (int k = 0; k < HANZI_FONT_SIZE_COUNT; ++k) {
    if (strText == g_HanziFontSizes[k].szName) {
      SetCurSel(STANDARD_FONT_POINT_COUNT + k);
      return;
    }
  }
  for (int k = 0; k < STANDARD_FONT_POINT_COUNT; ++k) {
    if (g_StandardFontPoints[k] == nPoints) {
      SetCurSel(k);
      return;
    }
  }
  // Clearing the selection also empties the edit, so the text must be written afterwards.
  SetCurSel(-1);
  SetWindowText(strText);
}
