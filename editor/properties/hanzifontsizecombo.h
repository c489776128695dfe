// Chinese font-size names and the font-size list of the font page.
//
// g_HanziFontSizes names 16 sizes (初号 42 points to 八号 5 points; 七号 and 八号 share 5);
// g_StandardFontPoints lists the 16 numeric sizes offered beside them. Both are the one copy
// of these tables: the font page, the objects that exchange label sizes as text and the
// format toolbar's size box read them.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"

struct tagHanziFontSize {
  char szName[6];  // GBK, zero-padded
  short nPoints;
};
enum : int { HANZI_FONT_SIZE_COUNT = 16, STANDARD_FONT_POINT_COUNT = 16 };
extern const tagHanziFontSize g_HanziFontSizes[HANZI_FONT_SIZE_COUNT];
extern const int g_StandardFontPoints[STANDARD_FONT_POINT_COUNT];

// The name of the first size-name entry of the points; otherwise the number ("%d").
CString FontSizeToName(int nPoints);
// The points of the first entry named by the text (case-insensitive); otherwise the text's
// leading number, 0 when it has none.
int FontSizeFromName(LPCSTR pszText);

class CHanziFontSizeCombo : public CComboBox {
  DECLARE_DYNAMIC(CHanziFontSizeCombo)
 public:
  CHanziFontSizeCombo() = default;
  // Items 0 .. 15: the numeric sizes; items 16 .. 31: the size names in table order.
  void FillSizeList();
  // The points of the selected item, or of the edit text when none is selected.
  int GetSize() const;
  // Selects the size's name item, else its number item, else writes the number into the edit.
  void SelectSize(int nPoints);
};
