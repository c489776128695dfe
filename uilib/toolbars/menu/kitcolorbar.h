// CKitColorBar: the colour palette of the library: a popup-menu item bar whose buttons are
// colour cells (CColorButton). It serves inside a colour popup (opened by a colour button or a
// colour menu button), embedded as a child control of a dialog, and as a toolbar of its own (a
// torn-off colour menu). It lays out an optional automatic row, the palette cells in columns, an
// optional block of document colours and an optional other-colours entry with a cell for the
// current colour; a chosen cell's colour goes to whoever owns the bar.
//
// Archive layout after the toolbar's own data (integers 32-bit, strings as archive strings):
// columns, rows when docked horizontally, columns when docked vertically, automatic colour,
// automatic text, other text, document-colours text, toolbar mode, command id, use system
// dialog, colour count, the colours.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

class CColorButton;
class CKitColorButton;
class CKitColorMenuButton;

// The update-command state of a colour bar's command.
class CKitColorCCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  BOOL m_bEnabled = TRUE;
};

class CKitRibbonColorButton;
class CKitColorBar : public CKitPopupMenuBar {
  DECLARE_SERIAL(CKitColorBar)
  friend class CColorButton;
  friend class CColorPopup;

 public:
  // Toolbar mode.
  CKitColorBar();
  // Popup mode.
  CKitColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCSTR lpszAutoColor, LPCSTR lpszOtherColor,
               LPCSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
               int nColDockVert, COLORREF colorAutomatic, UINT nCommandID, CKitColorButton* pParentBtn);
  // A torn-off copy (toolbar mode) of another bar with the command.
  CKitColorBar(CKitColorBar& src, UINT uiCommandID);
  ~CKitColorBar() override;

  // ---- Own operations, in slot order ----
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = nullptr, int nColumns = 0,
                      int nRowsDockHorz = 0, int nColDockVert = 0);
  virtual BOOL CreateInDialog(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                              CPalette* pPalette = nullptr);
  virtual BOOL RunColorDialog(COLORREF& color);
  virtual void BuildCells();

  // ---- The colours ----
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_ColorSelected; }
  void SetAutomaticColor(COLORREF color) { m_ColorAutomatic = color; }
  COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
  void EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  void EnableOtherButton(LPCSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
  void SetVertMargin(int nVertMargin);
  void SetHorzMargin(int nHorzMargin);
  UINT GetCommandID() const { return m_nCommandID; }
  void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
  const CArray<COLORREF, COLORREF>& GetColors() const { return m_colors; }
  BOOL IsTearOff() const { return m_bIsTearOff; }
  CSize GetCellSize() const { return CSize(m_nBoxWidth, m_nBoxHeight); }
  int GetColumns() const { return m_nNumColumns; }
  void SetColumns(int nColumns) { m_nNumColumns = nColumns; }
  // The columns and rows of the cell grid for the dock direction.
  CSize GetGridSize(BOOL bVertDock) const;
  // The height of the automatic, document-colour and other-colours rows.
  int GetRowsExtraHeight(int nColumns) const;
  // Squares and centres the cells in the client area.
  void FitCellsToClient(BOOL bSquare = TRUE, BOOL bCenter = TRUE);

  // The colours of the palette's entries (20 stock colours without one).
  static void ColorsFromPalette(CPalette* pPalette, CArray<COLORREF, COLORREF>& colors);
  // The process-wide colour names (one map with CKitColorMenuButton::StoreColorName).
  static void SetColorName(COLORREF color, LPCSTR pszName);
  static BOOL GetColorName(COLORREF color, CString& strName);
  // A bar made for a ribbon colour button gives it the picked colour. The ribbon library lies
  // above the menus and sets the call that reaches the button.
  void SetParentRibbonButton(CKitRibbonColorButton* pButton) { m_pParentRibbonBtn = pButton; }
  CKitRibbonColorButton* GetParentRibbonButton() const { return m_pParentRibbonBtn; }
  static void (*s_pfnSetRibbonColor)(CKitRibbonColorButton* pButton, COLORREF color);

  // ---- Toolbar operations ----
  void Serialize(CArchive& ar) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;
  CSize CalcSize(BOOL bVertDock) override;
  BOOL AllowChangeTextLabels() const override { return FALSE; }
  int SetHotButton(int iHot) override;
  void AdjustLocations() override;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
  BOOL OnKey(UINT nChar) override;
  void ShowCommandMessageString(UINT uiCmdId) override;

  BOOL m_bInternal = FALSE;  // takes mouse input in toolbar customization mode

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnMouseLeave();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  // The colour menu button whose popup holds the bar, or null.
  CKitColorMenuButton* GetParentMenuButton() const;
  // Delivers the chosen colour to the owner (Choosing, step 4).
  void DeliverColor(COLORREF color, const CKitToolbarButton* pButton);
  void RecalcAndRepaint();

  int m_nNumColumns = 0;
  int m_nNumRowsHorz = 0;
  int m_nNumColumnsVert = 0;
  CArray<COLORREF, COLORREF> m_colors;
  CPalette m_Palette;
  int m_nBoxWidth = 0;
  int m_nBoxHeight = 0;
  int m_nRowHeight = 0;
  COLORREF m_ColorSelected = (COLORREF)-1;
  COLORREF m_ColorAutomatic = (COLORREF)-1;
  CString m_strAutoColor;
  CString m_strOtherColor;
  CString m_strDocColors;
  CList<COLORREF, COLORREF> m_lstDocColors;
  UINT m_nCommandID = 0;
  BOOL m_bStdColorDlg = FALSE;
  BOOL m_bIsEnabled = TRUE;
  BOOL m_bIsTearOff = TRUE;
  BOOL m_bShowDocColorsWhenDocked = FALSE;
  CKitColorButton* m_pParentBtn = nullptr;
  // The ribbon colour button the bar picks for (it takes the colour and the bar's popup closes);
  // owners of two other library kinds this program never creates.
  CKitRibbonColorButton* m_pParentRibbonBtn = nullptr;
  CObject* m_pWndPropList = nullptr;
  CObject* m_pParentOther = nullptr;
  CPoint m_ptOffset{0, 0};
  int m_nVertMargin = 4;
  int m_nHorzMargin = 4;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CKitPopupMenuBar::Create;
};
