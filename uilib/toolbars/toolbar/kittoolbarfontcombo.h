// CKitToolbarFontCombo: the toolbar's font box, a combo box button whose items are the
// installed typefaces, one per face, sorted by name, each with its CKitFontDesc as item data.
// All font boxes share one font list, built from the screen's fonts by the first box and freed
// with the last one (on this system the printer's fonts are the same fontconfig fonts). Its
// control is the library's font combo box. CKitToolbarFontSizeCombo is the matching size box,
// which only makes its control a font combo box too.
//
// Archive (after the button's fields, in place of the combo box's): i32 width, u32 combo
// style, i32 selected item, the current text, i32 drop-down height, i32 font types, u8
// character set. The items are not stored: a loaded box lists the fonts of this machine.
#pragma once

#include "uilib/controls/kitfontdesc.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

struct tagLOGFONTA;

class CKitToolbarFontCombo : public CKitToolbarComboBoxButton {
  DECLARE_SERIAL(CKitToolbarFontCombo)
 public:
  CKitToolbarFontCombo();
  // nFontType: the font kinds to list (RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE);
  // nPitchAndFamily: when not 0, only faces sharing a bit with it.
  CKitToolbarFontCombo(UINT uiID, int iImage, int nFontType = 7, BYTE nCharSet = 1, DWORD dwStyle = CBS_DROPDOWNLIST,
                       int iWidth = 0, BYTE nPitchAndFamily = 0);
  ~CKitToolbarFontCombo() override;

  // Selects the first item that matches: exact, its display name or its face name (with the
  // character set DEFAULT_CHARSET or the face's); not exact, a display name starting with the
  // name. Names compare without case. FALSE when none matches.
  BOOL SetFont(LPCSTR lpszName, BYTE nCharSet = 1, BOOL bExact = FALSE);

  // Adds an enumerated face to the list (the shared one); FALSE when it is left out.
  virtual BOOL AddFont(const tagLOGFONTA* pLogFont, int nFontType, LPCSTR lpszScript);
  void RebuildFonts();
  void FillFontItems();
  static int CountFontsNamed(LPCSTR lpszName);
  static void FreeFontList();
  // The shared font list (CKitFontDesc entries) and how many font boxes use it.
  static const CObList& GetFontList() { return s_lstFonts; }
  static int GetFontComboCount() { return s_nCount; }
  // Minimum item height of the font combo box controls (0 until the program sets it).
  static int s_nFontHeight;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

 protected:
  int m_nFontType = 7;
  BYTE m_nCharSet = 1;
  BYTE m_nPitchAndFamily = 0;
  CObList* m_pLstFontsExternal = nullptr;  // a private list instead of the shared one (not set here)

  static CObList s_lstFonts;
  static int s_nCount;
};

class CKitToolbarFontSizeCombo : public CKitToolbarComboBoxButton {
  DECLARE_SERIAL(CKitToolbarFontSizeCombo)
 public:
  CKitToolbarFontSizeCombo() = default;
  CKitToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0)
      : CKitToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth) {}
  ~CKitToolbarFontSizeCombo() override = default;
  CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
};
