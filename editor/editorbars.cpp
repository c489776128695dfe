/*
 * Swaps plain placeholder buttons of two toolbars for combo boxes and a colour menu button. Each
 * OnReset builds a configured button and hands it to ReplaceButton under the placeholder's
 * command, so the placeholder must carry that same command. The format bar first measures the
 * interface font, as its box widths depend on it.
 */
#include "editor/editorbars.h"

#include "editor/hanzisizecombo.h"
#include "engine/setup.h"
#include "engine/uihooks.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbarfontcombo.h"

IMPLEMENT_SERIAL(CStandardBar, CKitToolBar, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFormatBar, CKitToolBar, VERSIONABLE_SCHEMA | 1)

void CStandardBar::OnReset() {
  CKitToolbarComboBoxButton zoom(ID_VIEW_ZOOM_COMBO, GetDefaultImage(ID_VIEW_ZOOM_COMBO), CBS_DROPDOWNLIST, 80);
  zoom.SetDropDownHeight(240);
  ReplaceButton(ID_VIEW_ZOOM_COMBO, zoom);
}

// With an average character width of 6, the font box is 6 * 352 / 10 = 211 wide, the size box (120
// + 30) / 3 = 50 and the style box 130.
void CFormatBar::OnReset() {
  // The boxes are as wide as the interface font makes them.
  TEXTMETRICA metrics{};
  HDC hdc = ::GetDC(nullptr);
  // The old font is kept to be selected back before the screen DC is released.
  HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::GetTextMetricsA(hdc, &metrics);
  ::SelectObject(hdc, hOld);
  ::ReleaseDC(nullptr, hdc);
  const int w = metrics.tmAveCharWidth;
  // A static member, so the height holds for all font boxes.
  CKitToolbarFontCombo::s_nFontHeight = metrics.tmHeight;

  CKitToolbarFontCombo font(ID_FORMAT_FONT_NAME, GetDefaultImage(ID_FORMAT_FONT_NAME), DEVICE_FONTTYPE | TRUETYPE_FONTTYPE,
                            DEFAULT_CHARSET, 0x10210253, w * 352 / 10, DEFAULT_PITCH);
  ReplaceButton(ID_FORMAT_FONT_NAME, font);

  CKitToolbarHanziFontSizeCombo size(ID_FORMAT_FONT_SIZE, GetDefaultImage(ID_FORMAT_FONT_SIZE), 0x10210002,
                                     (20 * w + 30) / 3);
  ReplaceButton(ID_FORMAT_FONT_SIZE, size);

  CKitToolbarComboBoxButton style(ID_FORMAT_PARA_STYLE, GetDefaultImage(ID_FORMAT_PARA_STYLE), CBS_DROPDOWNLIST,
                                  20 * w + 10);
  ReplaceButton(ID_FORMAT_PARA_STYLE, style);

  // The text colour: the engine's 40 colours, black as the automatic colour, and the library's
  // own colour dialog for other colours.
  auto* pColor = new CKitColorMenuButton(ID_TEXT_COLOR_BUTTON, "文字颜色...", &g_StandardPalette);
  pColor->EnableAutomaticButton("自动", RGB(0, 0, 0));
  pColor->EnableOtherButton("更多颜色...", TRUE);  // the library's dialog, not the system one
  pColor->m_nColumns = 8;
  // The colour button is complete before it is handed over, as the original is deleted right
  // after.
  ReplaceButton(ID_TEXT_COLOR_BUTTON, *pColor);
  delete pColor;
}
