// CKitCaptionBar: a full-width information strip docked at the top of a frame's client area.
// It shows in one row a text (whose segments, split at the character 0x08, alternate between
// the regular and the bold font), an image (a bitmap or an icon), a push button that sends a
// command, and in message-bar mode a close button that hides the bar. Text, image and button
// each align left, right or centre; the layout never lets them overlap and keeps them inside
// the margins (a text cut short ends in an ellipsis and gets the whole text as its tooltip).
// Colours, fills and borders come from the look.
#pragma once

#include <vector>

#include "platform/controls/cmnwrap.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/docking/kitcontrolbar.h"

enum CaptionElementAlignment { KIT_CAPTION_LEFT = 1, KIT_CAPTION_RIGHT = 2, KIT_CAPTION_CENTER = 3 };

class CKitCaptionBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitCaptionBar)
 public:
  CKitCaptionBar();
  ~CKitCaptionBar() override;

  // nHeight -1: computed from the font and the image.
  BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1, BOOL bIsMessageBarMode = FALSE);

  void SetText(const CString& strText, CaptionElementAlignment align = KIT_CAPTION_LEFT);
  CString GetText() const { return m_strText; }
  const std::vector<CString>& GetTextSegments() const { return m_arTextParts; }
  void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE,
                 CaptionElementAlignment align = KIT_CAPTION_LEFT);
  void SetIcon(HICON hIcon, CaptionElementAlignment align = KIT_CAPTION_LEFT);
  void RemoveBitmap();
  void SetImageToolTip(LPCSTR lpszToolTip, LPCSTR lpszDescription = nullptr);
  // A button with text; uiCmdUI 0 sends nothing. With bHasDropDownArrow the command goes out
  // when the button is pressed, else when it is released over the button.
  void SetButton(LPCSTR lpszLabel, UINT uiCmdUI, CaptionElementAlignment align = KIT_CAPTION_LEFT,
                 BOOL bHasDropDownArrow = TRUE);
  void RemoveButton();
  void EnableButton(BOOL bEnable = TRUE);
  void SetButtonPressed(BOOL bPressed = TRUE);
  void SetButtonToolTip(LPCSTR lpszToolTip, LPCSTR lpszDescription = nullptr);
  void SetFlatBorder(BOOL bFlat = TRUE);
  void SetTextColor(COLORREF clr) { m_clrBarText = clr; }
  void SetBackgroundColor(COLORREF clr) { m_clrBarBackground = clr; }
  void SetBorderColor(COLORREF clr) { m_clrBarBorder = clr; }
  void SetBorderSize(int nSize) { m_nBorderSize = nSize; }
  void SetMargin(int nMargin) { m_nMargin = nMargin; }

  CSize GetImageSize() const;
  BOOL IsMessageBarMode() const { return m_bIsMessageBarMode; }
  BOOL IsTextTruncated() const { return m_bTextIsTruncated; }
  // The whole text without the segment separators: the tooltip of a truncated text.
  CString GetTextToolTip() const;
  int GetBarHeight() const { return m_nCurrentHeight; }
  const CRect& GetTextRect() const { return m_rectText; }
  const CRect& GetImageRect() const { return m_rectImage; }
  const CRect& GetButtonRect() const { return m_rectButton; }
  const CRect& GetCloseButtonRect() const { return m_rectClose; }
  BOOL IsButtonPushed() const { return m_bIsBtnPressed; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

  // ---- Overrides ----
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL CanBeAttached() override { return FALSE; }
  BOOL CanFloat() override { return FALSE; }
  void AdjustLayout() override;
  void RecalcLayout() override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  BOOL OnShowControlBarMenu(CPoint) override { return FALSE; }
  CKitLookCaptionBar* AsCaptionBar() override { return &m_look; }

 protected:
  // What the looks ask of a caption bar, answered from the bar.
  class CLook : public CKitLookCaptionBar {
   public:
    explicit CLook(CKitCaptionBar* pBar) : m_pBar(pBar) {}
    CWnd* GetLookWnd() override { return m_pBar; }
    DWORD GetBarStyle() override { return m_pBar->GetBarStyle(); }
    BOOL IsDialogControl() override { return m_pBar->IsDialogControl(); }
    BOOL IsMessageBarMode() override { return m_pBar->m_bIsMessageBarMode; }
    COLORREF GetCaptionBarBkColor() override { return m_pBar->m_clrBarBackground; }

   private:
    CKitCaptionBar* m_pBar;
  };
  CLook m_look{this};

  virtual void OnDrawBackground(CDC* pDC, CRect rect);
  virtual void OnDrawBorder(CDC* pDC, CRect rect);
  virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
  virtual void OnDrawImage(CDC* pDC, CRect rect);
  virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);
  virtual CSize GetTextSize(CDC* pDC, const CString& strText);

  void ClampToClient(const CRect& rectClient, CRect& rect, BOOL bKeepWidth) const;
  void SeparateFrom(CRect& rect, CRect rectOther, BOOL bLeft) const;
  BOOL HasButtonCommand() const { return m_uiBtnID != 0 && m_bBtnEnabled; }
  void UpdateTooltips();
  CFont* CurrentFont() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSysColorChange() {}
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  COLORREF m_clrBarText = (COLORREF)-1;
  COLORREF m_clrBarBackground = (COLORREF)-1;
  COLORREF m_clrBarBorder = (COLORREF)-1;
  BOOL m_bIsMessageBarMode = FALSE;
  CToolTipCtrl* m_pToolTip = nullptr;
  HICON m_hIcon = nullptr;
  CKitToolBarImages m_Bitmap;
  CString m_strImageToolTip, m_strImageDescription;
  CString m_strText;
  std::vector<CString> m_arTextParts;
  CaptionElementAlignment m_textAlignment = KIT_CAPTION_LEFT;
  CRect m_rectTextFull, m_rectText;
  BOOL m_bTextIsTruncated = FALSE;
  CString m_strBtnText, m_strButtonToolTip, m_strButtonDescription;
  UINT m_uiBtnID = 0;
  CaptionElementAlignment m_btnAlignnment = KIT_CAPTION_LEFT;
  CRect m_rectButton;
  BOOL m_bIsBtnPressed = FALSE, m_bIsBtnHighlighted = FALSE, m_bIsBtnForcePressed = FALSE, m_bTracked = FALSE;
  BOOL m_bBtnEnabled = TRUE;
  BOOL m_bBtnHasDropDownArrow = TRUE;
  int m_nBorderSize = 4, m_nMargin = 4, m_nHorzElementOffset = 4;
  int m_nDefaultHeight = -1, m_nCurrentHeight = 0;
  BOOL m_bFlatBorder = FALSE;
  BOOL m_bIsCloseBtnPressed = FALSE, m_bIsCloseBtnHighlighted = FALSE;
  CRect m_rectClose;
  BOOL m_bStretchImage = FALSE;
  CaptionElementAlignment m_iconAlignment = KIT_CAPTION_LEFT;
  CRect m_rectImage;
  HFONT m_hFont = nullptr;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CKitControlBar::Create;
};
