// CKitFontComboBox: the owner-drawn combo box that lists the installed fonts, each with its
// font-type image (device or TrueType) and, with the process-wide own-face flag, its name drawn
// in its own face (symbol fonts excepted).
//
// It serves two ways. In a toolbar (its parent is a library toolbar) it is the window of the
// toolbar's font and size combo buttons, which fill and manage the items; there it also moves
// the focus on Tab and Esc and drops its list on Up and Down. In a dialog it fills itself with
// every installed font and owns one CKitFontDesc per item.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/cmnwrap.h"
#include "platform/controls/ctlwrap.h"
#include "platform/gdi/text.h"
#include "uilib/controls/kitfontdesc.h"

// Each font name of a font combo box is drawn in its own face (symbol fonts excepted).
extern BOOL g_bFontComboOwnFaces;

class CKitFontComboBox : public CComboBox {
  DECLARE_DYNAMIC(CKitFontComboBox)
 public:
  CKitFontComboBox() = default;
  ~CKitFontComboBox() override;

  // Fills a dialog-mode list with the fonts of the types (RASTER/DEVICE/TRUETYPE_FONTTYPE
  // bits), character set and pitch-and-family filter; FALSE in toolbar mode.
  BOOL FillFontList(int nFontTypes = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
                    BYTE nCharSet = DEFAULT_CHARSET, BYTE nPitchAndFamily = DEFAULT_PITCH);
  // Selects the first item of the face (case-sensitive) and character set; DEFAULT_CHARSET
  // matches any set. FALSE when no item matches.
  BOOL SelectFont(LPCSTR lpszName, BYTE nCharSet = DEFAULT_CHARSET);
  // The selected item's font, or null.
  CKitFontDesc* GetSelFont() const;
  BOOL IsToolBarMode() const { return m_bToolBarMode; }

  // The minimum item height the toolbar font combo buttons ask for (0: none).
  static int m_nFontItemHeight;
  // The height of a name drawn in its own face (the interface font four pixels taller).
  static int NameTextHeight();
  // Whether the toolbars' combo buttons are in flat mode, where they handle the keys themselves
  // (installed by the toolbar combo buttons; without it they are not).
  static BOOL (*m_pfnCombosFlat)();

 private:
  // Makes the font selected in the DC (font, made from lf) fit a row of that height.
  static void FitNameFont(CDC* pDC, CFont& font, LOGFONTA lf, int nRowHeight);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
  int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // Sets the toolbar-mode flag from the parent; a dialog-mode list fills itself.
  void AttachToParent();
  // Empties a dialog-mode list and deletes its descriptors.
  void ClearItems();

  CImageList m_Images;
  // The descriptors of a dialog-mode list, which its items point to.
  std::vector<std::unique_ptr<CKitFontDesc>> m_descs;
  BOOL m_bToolBarMode = FALSE;
  BOOL m_bCreating = FALSE;
};
