// CKitButton: the UI library's push button, check box and radio button. The window is an
// owner-drawn system button; the class paints face, border, image, text and focus itself (in
// the classic three-dimensional, flat or semi-flat look, or through the look's themed face
// when the library's theme flag is on and the look draws one), keeps images for the normal,
// hot and disabled states in an unchecked and a checked set, tracks the mouse with capture for
// its hot and pressed looks, repeats its command while held, and moves through radio groups
// with the arrow keys.
//
// The kind (check box, radio button, auto-check) is read from the button style when the
// window is created or subclassed; the style is then turned into BS_OWNERDRAW. The check state
// is the class's own (BM_GETCHECK / BM_SETCHECK are answered here).
#pragma once

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/ctlwrap.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kittoolbarimages.h"

class CKitButton : public CButton {
  DECLARE_DYNCREATE(CKitButton)
 public:
  // Border styles.
  enum FlatStyle { BUTTONSTYLE_3D = 0, BUTTONSTYLE_FLAT = 1, BUTTONSTYLE_SEMIFLAT = 2, BUTTONSTYLE_NOBORDERS = 3 };
  // Text alignment.
  enum AlignStyle { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
  // The tooltip kind of buttons among the library's tooltip kinds.
  static constexpr UINT kToolTipKind = 64;
  // Timer of the auto-repeat.
  static constexpr UINT_PTR kAutoRepeatTimer = 1;

  CKitButton();
  ~CKitButton() override;

  // The process-wide theme flag: off at start, turned on once by the application's set-up.
  static void SetThemeFlag(BOOL bOn);
  static BOOL GetThemeFlag();

  // A button draws through the theme when the theme flag is on and its own no-theme
  // member is off.
  BOOL IsThemed() const;

  // ---- Images ----
  // Bitmap resources (a PNG resource of the id first, else the bitmap resource with its
  // classic colours mapped to the system's); id 0 gives no image. A normal id of 0 only
  // clears the set.
  void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
  void SetImageFromResources(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0,
                             BOOL bChecked = FALSE);
  // The set is cleared first; normal, hot and disabled are taken in that order up to the first
  // missing one. Transparency: light grey 0xC0C0C0 when bMap3dColors is set or the bitmap has
  // 9 to 31 bits per pixel, the pixels' own alpha for a 32-bit bitmap when alpha blending is
  // available, otherwise the button-face colour. With bAutoDestroy the bitmaps are deleted.
  void SetImageFromBitmaps(HBITMAP hbmpImage, BOOL bAutoDestroy = TRUE, HBITMAP hbmpImageHot = nullptr,
                           BOOL bMap3dColors = TRUE, BOOL bChecked = FALSE, HBITMAP hbmpImageDsbl = nullptr);
  // As SetImageFromBitmaps for icons; a missing hot icon is skipped.
  void SetImageFromIcons(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr, BOOL bChecked = FALSE,
                         HICON hIconDisabled = nullptr, BOOL bAlphaBlend = FALSE);
  // A glyph of the library's menu glyphs as the image (nDisabledGlyph 0: the same glyph).
  void SetStdImage(int nGlyph, int nColorState = 0, int nDisabledGlyph = 0);
  void ClearImages(BOOL bChecked);
  virtual void CleanUp();

  // ---- Tooltip, cursor, timing ----
  // With text: sets or makes the tooltip (kind 64) and activates it; null deactivates it.
  void SetTooltip(LPCSTR lpszToolTipText);
  CToolTipCtrl* GetToolTipCtrl() { return m_pToolTip; }
  void SetButtonCursor(HCURSOR hcursor) { m_hCursor = hcursor; }
  void UseHandCursor();
  HCURSOR GetButtonCursor() const { return m_hCursor; }
  void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatTimeDelay = nDelay > 0 ? nDelay : 0; }
  int GetAutoRepeatDelay() const { return m_nAutoRepeatTimeDelay; }

  // ---- Size ----
  // The size that fits image and text; the window takes it unless bCalcOnly.
  virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);

  // Where OnDraw puts the text and the image inside rectClient, and the text's DrawText flags.
  void CalcContentRects(const CString& strText, const CRect& rectClient, CRect& rectText, CRect& rectImage,
                        UINT& uiDTFlags) const;

  // ---- State ----
  BOOL IsPushed() const { return m_bPushed; }
  BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
  BOOL IsHighlighted() const { return m_bHighlighted; }
  BOOL IsCaptured() const { return m_bCaptured; }
  BOOL IsHovered() const { return m_bHover; }
  BOOL IsChecked() const { return m_bChecked; }
  BOOL IsCheckBox() const { return m_bCheckButton; }
  BOOL IsRadioButton() const { return m_bRadioButton; }
  BOOL IsAutoCheck() const { return m_bAutoCheck; }
  CSize GetImageSize() const { return m_sizeImage; }
  BOOL HasImage(BOOL bChecked = FALSE) const;
  CKitToolBarImages& GetImages(BOOL bChecked, int nState) {
    return bChecked ? m_ImagesChecked[nState] : m_Images[nState];
  }

  // The parent's background under the button (for derived buttons).
  virtual void OnDrawParentBackground(CDC* pDC, CRect rectClient);

  // Unchecks the other library radio buttons of this button's group.
  void UncheckRadioGroup();
  // Moves the check to the next visible, enabled library radio button of the group, backwards
  // or forwards; TRUE when it moved.
  BOOL CheckNextRadio(BOOL bNext);

  // ---- Options (set after construction) ----
  int m_nFlatStyle = BUTTONSTYLE_3D;
  int m_nAlignStyle = ALIGN_CENTER;
  BOOL m_bRightImage = FALSE;
  BOOL m_bTopImage = FALSE;
  BOOL m_bTransparent = FALSE;
  BOOL m_bDrawFocus = TRUE;
  BOOL m_bHighlightChecked = TRUE;
  BOOL m_bGrayDisabled = TRUE;
  BOOL m_bResponseOnButtonDown = FALSE;
  BOOL m_bDontUseWinXPTheme = FALSE;  // this button never draws through the theme
  CSize m_sizePushOffset{2, 2};
  COLORREF m_clrRegular = (COLORREF)-1;  // text colour
  COLORREF m_clrHover = (COLORREF)-1;    // text colour while hot
  COLORREF m_clrFace = (COLORREF)-1;

  // Message ids: the registered message that rebuilds tooltips of the kinds in wParam.
  static UINT GetUpdateToolTipsMessage();

 protected:
  // The kind and alignment from the style; then the style becomes owner-drawn.
  void ApplyButtonStyle(DWORD& dwStyle);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

  virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
  virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
  virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
  virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
  virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState);
  virtual CFont* SelectFont(CDC* pDC);
  virtual int GetImageHorzMargin() const { return 10; }
  virtual int GetVertMargin() const { return 5; }

  // Sends WM_COMMAND (id, BN_CLICKED, this window) to the parent.
  void NotifyParentClicked();
  void Repaint(BOOL bNow = FALSE);
  void SetCheckState(BOOL bChecked, BOOL bRepaint = TRUE);
  // The tooltip window of kind 64 with its one tool.
  void CreateToolTipWindow(LPCSTR lpszText);

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCancelMode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
  afx_msg LRESULT OnSetCheck(WPARAM fCheck, LPARAM);
  afx_msg LRESULT OnSetImage(WPARAM fImageType, LPARAM hImageHandle);
  afx_msg LRESULT OnGetImage(WPARAM fImageType, LPARAM);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM, LPARAM);
  afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

  BOOL m_bWasDblClk = FALSE;
  BOOL m_bPushed = FALSE;
  BOOL m_bClickedInside = FALSE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bCaptured = FALSE;
  BOOL m_bHover = FALSE;
  BOOL m_bChecked = FALSE;
  BOOL m_bCheckButton = FALSE;
  BOOL m_bRadioButton = FALSE;
  BOOL m_bAutoCheck = FALSE;

  CSize m_sizeImage{0, 0};
  CKitToolBarImages m_Images[3];         // normal, hot, disabled
  CKitToolBarImages m_ImagesChecked[3];  // the same when checked
  int m_nStdImageId = -1;
  int m_nStdImageDisabledId = -1;
  int m_nStdImageColorState = 0;

  CToolTipCtrl* m_pToolTip = nullptr;
  HCURSOR m_hCursor = nullptr;
  HFONT m_hFont = nullptr;
  int m_nAutoRepeatTimeDelay = 0;
};
