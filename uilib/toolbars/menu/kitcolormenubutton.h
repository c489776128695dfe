// CKitColorMenuButton: a toolbar or menu button that drops down a colour palette. On a toolbar
// it is a split button: its face repeats the command, its arrow opens a colour popup holding a
// colour bar; a strip under its image shows the current colour. The colour chosen for a command
// is remembered process-wide, so every button, torn-off colour bar and command handler of that
// command sees the same colour.
//
// Archive layout after the menu button's data (integers 32-bit, strings as archive strings):
// colour count, the colours, columns, columns when docked vertically, rows when docked
// horizontally, show automatic, show other, show document colours, automatic text, other text,
// document-colours text, automatic colour, use system dialog.
#pragma once

#include <map>

#include "platform/core/coll_array.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitColorMenuButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CKitColorMenuButton)
 public:
  CKitColorMenuButton();
  CKitColorMenuButton(UINT uiCmdID, LPCSTR lpszText, CPalette* pPalette = nullptr);
  ~CKitColorMenuButton() override;

  void EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  void EnableOtherButton(LPCSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
  void EnableDocumentColors(LPCSTR lpszLabel, BOOL bEnable = TRUE);
  COLORREF GetColor() const { return m_Color; }
  COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
  const CArray<COLORREF, COLORREF>& GetColors() const { return m_Colors; }

  // ---- Own operations, in slot order ----
  // Stores the colour (also as the command's), repaints, and with bNotify passes it to every
  // other colour menu button and torn-off colour bar of the command.
  virtual void SetColor(COLORREF color, BOOL bNotify = TRUE);
  // The other-colours entry's dialog; TRUE with the chosen colour when it ended with OK.
  virtual BOOL RunColorDialog(COLORREF& color);

  // ---- Process-wide maps ----
  static COLORREF GetColorByCmdID(UINT uiCmdID);
  static void SetColorByCmdID(UINT uiCmdID, COLORREF color);
  static void StoreColorName(COLORREF color, const CString& strName);
  // The whole command → colour map, and replacing it whole (tests keep it and put it back).
  static std::map<UINT, COLORREF> GetColorsByCmdID();
  static void SetColorsByCmdID(const std::map<UINT, COLORREF>& colors);
  // The registered message a button sends its frame for the document's colours (wParam the
  // command, lParam a CList<COLORREF, COLORREF>* to fill).
  static UINT GetDocumentColorsMessage();

  // ---- Menu button operations ----
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  CKitPopupMenu* CreatePopupMenu() override;
  BOOL IsEmptyMenuAllowed() const override { return TRUE; }
  int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;

  int m_nColumns = -1;
  int m_nVertDockColumns = -1;
  int m_nHorzDockRows = -1;

 protected:
  void Initialize();
  // The rectangle of the colour strip for the image rectangle.
  CRect StripRect(const CRect& rectImage) const;

  COLORREF m_Color = (COLORREF)-1;
  COLORREF m_colorAutomatic = 0;
  CArray<COLORREF, COLORREF> m_Colors;
  CPalette* m_pPalette = nullptr;
  BOOL m_bIsAutomaticButton = FALSE;
  BOOL m_bIsOtherButton = FALSE;
  BOOL m_bIsDocumentColors = FALSE;
  CString m_strAutomaticButtonLabel;
  CString m_strOtherButtonLabel;
  CString m_strDocumentColorsLabel;
  BOOL m_bStdColorDlg = FALSE;
};
