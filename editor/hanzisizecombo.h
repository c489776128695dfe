// CKitToolbarHanziFontSizeCombo: the format toolbar's font-size box. Its items are font sizes,
// in twips (1/20 point) as item values: the numeric point sizes and the Chinese size names
// (初号 … 八号). The engine fills it once for 宋体 and shows the caret's size in it; the view
// reads the size the user chose or typed through GetTwipSize.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

class CKitToolbarHanziFontSizeCombo : public CKitToolbarComboBoxButton {
  DECLARE_SERIAL(CKitToolbarHanziFontSizeCombo)
 public:
  CKitToolbarHanziFontSizeCombo() = default;
  CKitToolbarHanziFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
      : CKitToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth) {}

  // The drop-down window: a font combo box (null when it cannot be made).
  CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

  // The text of a size: empty for a negative size; an odd number of half points as "10.5";
  // whole points by the first Chinese name of that size, else as the number.
  static CString FormatSize(int nTwips);
  // Adds one item: FormatSize's text with the twips as its value.
  void AddSize(int nTwips);
  // Shows the size: selects the item with its text, else puts the text into the edit part.
  void SetTwipSize(int nTwips);
  // The size the box's text denotes, in twips: -1 for an empty text, -2 for a text that is
  // neither a number (with blanks around it) nor a size name; 0 for zero or negative numbers.
  int GetTwipSize() const;
  // Refills the list for the font face and copies it to every other size box of the command.
  void RebuildSizes(LPCSTR lpszFace);

  int m_nLogPixelsY = 0;  // the screen's vertical dots per inch, read before each fill

 private:
  // The texts of the items.
  std::vector<CString> ItemTexts() const;
  static int CALLBACK EnumSizeCallback(const LOGFONTA* pLogFont, const TEXTMETRICA* pMetrics, DWORD nFontType,
                                       LPARAM lParam);
};

// The size in twips that a size text denotes (the rules of GetTwipSize for one text).
int ParseTwipSize(LPCSTR lpszText);
