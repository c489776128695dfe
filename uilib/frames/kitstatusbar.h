// CKitStatusBar: the bar along the bottom of a frame with indicator panes, drawn by the bar
// itself through the look. Each pane shows a text, an image (an icon, a masked bitmap or an
// animation of several frames on a timer) or a progress bar, with its own colours and an
// optional tooltip. The panes are laid out left to right; one stretch pane takes the free
// width, panes past the bar's end get an empty rectangle (neither drawn nor hit), and a size
// grip is shown at the right end when the frame is sizable and not maximised.
// CKitStatusCmdUI lets the frame's idle update enable, check and set the text of panes by id.
#pragma once

#include "platform/app/cmdtarget.h"
#include "platform/controls/commctrl.h"
#include "uilib/docking/kitcontrolbar.h"

// The window style bit that asks for a size grip.
#define KIT_SBARS_SIZEGRIP 0x100

// One pane of a status bar; the bar's element array holds one per pane.
struct KitStatusPaneRecord {
  CRect rect;                 // client coordinates, set by the layout; all zero when it does not fit
  UINT nID = 0;               // indicator / command id; 0 is the plain text pane of WM_SETTEXT
  UINT nStyle = 0;            // SBPS_* bits
  int cxText = 0;             // width reserved for the text, never negative
  COLORREF clrText = (COLORREF)-1;  // -1: the look's colour
  COLORREF clrBackground = (COLORREF)-1;  // -1: the bar's background shows through
  int cxIcon = 0;             // image size, 0 for none
  int cyIcon = 0;
  char* lpszText = nullptr;   // owned copies
  char* lpszToolTip = nullptr;
  HIMAGELIST hImage = nullptr;  // owned: one image, or the frames of the animation
  int nFrameCount = 0;        // animation frames, 0 while no animation runs
  int nCurrFrame = 0;
  long nProgressCurr = 0;
  long nProgressTotal = -1;   // 0 or less: no progress bar
  BOOL bProgressText = FALSE;
  COLORREF clrProgressBar = (COLORREF)-1;  // -1: the highlight colour
  COLORREF clrProgressBarDest = (COLORREF)-1;  // end of a gradient, -1 for none
  COLORREF clrProgressText = (COLORREF)-1;
};

class CKitStatusBar : public CKitControlBar {
  DECLARE_DYNAMIC(CKitStatusBar)
 public:
  CKitStatusBar();
  ~CKitStatusBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT nID = AFX_IDW_STATUS_BAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
  using CKitControlBar::CreateEx;

  // Builds one pane per id: a non-zero id takes its string resource as text and text width
  // (FALSE, and the rest left empty, when a string is missing); a zero id gets a quarter of
  // the screen, and as pane 0 stretches without border. With lpIDArray null the panes stay
  // empty.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  // The pane record; index 255 on a bar with fewer panes is the first stretch pane.
  KitStatusPaneRecord* GetPane(int nIndex) const;
  int GetCount() const { return m_nCount; }
  KitStatusPaneRecord* HitTest(CPoint pt) const;

  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  // The pane's whole content width, its image included.
  int GetPaneWidth(int nIndex) const;
  void SetPaneWidth(int nIndex, int cx);
  CString GetPaneText(int nIndex) const;
  virtual BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetTipText(int nIndex) const;
  void SetTipText(int nIndex, LPCSTR pszTipText);
  void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE);
  void SetPaneIcon(int nIndex, HBITMAP hBmp, COLORREF clrTransparent = RGB(255, 0, 255), BOOL bUpdate = TRUE);
  // Copies the images of hList into the pane and shows them in turn every nFrameRate
  // milliseconds; a null or empty list stops the animation. The caller keeps hList.
  void SetPaneAnimation(int nIndex, HIMAGELIST hList, UINT nFrameRate = 500, BOOL bUpdate = TRUE);
  // A progress bar in the pane: nTotal 0 or less removes it.
  void EnablePaneProgressBar(int nIndex, long nTotal = 100, BOOL bDisplayText = FALSE,
                             COLORREF clrBar = (COLORREF)-1, COLORREF clrBarDest = (COLORREF)-1,
                             COLORREF clrProgressText = (COLORREF)-1);
  void SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate = TRUE);
  void SetPaneTextColor(int nIndex, COLORREF clrText = (COLORREF)-1, BOOL bUpdate = TRUE);
  void SetPaneBackgroundColor(int nIndex, COLORREF clrBackground = (COLORREF)-1, BOOL bUpdate = TRUE);
  // A double click on a pane sends the pane's id as a command to the owner.
  void EnablePaneDoubleClick(BOOL bEnable = TRUE) { m_bPaneDoubleClick = bEnable; }

  CFont* GetCurrentFont() const;
  void InvalidatePaneContent(int nIndex);
  virtual BOOL GetTrailingArea(CRect& rect) const;
  const CRect& GetGripRect() const { return m_rectSizeBox; }

  // ---- Overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL CanBeAttached() override { return FALSE; }
  BOOL CanFloat() override { return FALSE; }
  void RecalcLayout() override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL HideInPrintPreview() override { return FALSE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  BOOL AllowShowOnList() override { return FALSE; }

 protected:
  virtual void OnDrawPane(CDC* pDC, KitStatusPaneRecord* pPane);
  // Clears a pane's owned text, tooltip, image and animation.
  void ReleasePane(int nIndex);
  // Replaces an owned string copy; FALSE when the copy cannot be made. *pbChanged tells
  // whether anything changed.
  static BOOL StoreString(char*& lpszStored, LPCSTR lpszNew, BOOL* pbChanged);
  KitStatusPaneRecord* Panes() const { return reinterpret_cast<KitStatusPaneRecord*>(m_pData.get()); }
  int TextPaneIndex() const { return CommandToIndex(0); }

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  HFONT m_hFont = nullptr;
  int m_cxSizeBox = 0;
  BOOL m_bPaneDoubleClick = FALSE;
  CRect m_rectSizeBox;
  BOOL m_bTrailingArea = FALSE;
  DWORD m_dwCreateBarStyle = 0;  // the bar style while the window is made

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CKitControlBar::Create;
};

// The command UI of one status pane: enabling clears the disabled style, checking raises the
// pane, the text goes to the pane.
class CKitStatusCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetText(LPCSTR lpszText) override;
};
