// Control bars of the framework: CControlBar (a child of a frame that takes a strip along
// one of its edges when the frame lays itself out, and updates its items' command UI on
// idle), CDialogBar (a control bar made from a dialog template, as the print preview's
// button bar), CDockBar (the edge that holds docked bars) and CDockState / CControlBarInfo,
// the saved visibility and placement of a frame's bars.
//
// The program's toolbars, menu bar and status bar come from its UI library, which lays them
// out itself; these classes give the frame's own layout (RecalcLayout / RepositionBars) and
// the preview bar what they need.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/app/wnd.h"

class CFrameWnd;
class CDockBar;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar();
  ~CControlBar() override;

  // The bar's size along and across its edge. The default: its window's size across, the
  // full length when stretched (bStretch) or its window's length.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  // Called on idle with the frame that routes the commands.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  virtual void DelayShow(BOOL bShow);
  virtual BOOL IsVisible() const;
  virtual BOOL IsDockBar() const { return FALSE; }
  virtual DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

  void SetBarStyle(DWORD dwStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void EnableDocking(DWORD dwDockStyle);
  BOOL IsFloating() const;
  int GetCount() const { return m_nCount; }
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
  CFrameWnd* GetDockingFrame() const;

  BOOL m_bAutoDelete = FALSE;  // delete the object after its window is gone
  DWORD m_dwStyle = 0;         // CBRS_* of the bar (alignment, borders, tooltips ...)
  DWORD m_dwDockStyle = 0;     // edges it may dock to
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  void* m_pDockContext = nullptr;  // drag-docking is not offered
  int m_cxLeftBorder = 6, m_cxRightBorder = 6, m_cyTopBorder = 2, m_cyBottomBorder = 2;
  int m_cxDefaultGap = 2;
  int m_nCount = 0;
  UINT m_nStateFlags = 0;
  enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };
  CSize m_sizeDefault{0, 0};

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;
  // Commands and notifications of the bar's controls go to its owner (the frame).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

// A bar made from a dialog template: its controls are children of the bar, and their
// notifications go to the bar's owner (the frame).
class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  CDialogBar();
  BOOL Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID);
  BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
  }
  // From a template in memory (the preview bar's fallback when no resource exists).
  BOOL CreateIndirect(CWnd* pParentWnd, const void* lpTemplate, UINT nStyle, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CControlBar::Create;
};

// The edge of a frame that docked bars sit in. Docking is fixed here (bars stay where they
// were docked), so a dock bar only records its bars.
class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)
 public:
  explicit CDockBar(BOOL bFloating = FALSE) : m_bFloating(bFloating) {}
  BOOL IsDockBar() const override { return TRUE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override { (void)pTarget; (void)bDisableIfNoHndler; }
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
  BOOL RemoveControlBar(CControlBar* pBar);
  int GetDockedCount() const { return (int)m_arrBars.GetSize(); }
  CPtrArray m_arrBars;
  BOOL m_bFloating;
};

// One bar's saved state.
class CControlBarInfo {
 public:
  CControlBarInfo() = default;
  UINT m_nBarID = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bFloating = FALSE;
  BOOL m_bHorz = TRUE;
  BOOL m_bDockBar = FALSE;
  CPoint m_pointPos{-1, -1};  // position in the frame's client area (or on the screen when floating)
  UINT m_nMRUWidth = 32767;
  BOOL m_bDocking = FALSE;
  UINT m_uMRUDockID = 0;
  CRect m_rectMRUDockPos;
  DWORD m_dwMRUFloatStyle = 0;
  CPoint m_ptMRUFloatPos{0, 0};
  CControlBar* m_pBar = nullptr;  // set when applied (not saved)

  // The values of one bar under profile section lpszSection; FALSE when the section has no
  // bar id.
  BOOL LoadState(LPCSTR lpszSection);
  BOOL SaveState(LPCSTR lpszSection) const;
};

class CDockState : public CObject {
  DECLARE_SERIAL(CDockState)
 public:
  CDockState() = default;
  ~CDockState() override { Clear(); }
  CDockState(const CDockState&) = delete;
  CDockState& operator=(const CDockState&) = delete;

  CPtrArray m_arrBarInfo;  // CControlBarInfo*, owned
  CSize m_sizeScreen{0, 0};

  // Profile sections "<profile>\Summary" (bar count, screen size) and "<profile>\Bar<n>".
  void LoadState(LPCSTR lpszProfileName);
  void SaveState(LPCSTR lpszProfileName) const;
  void Clear();
  // The same record in an archive (count, then each bar's fields).
  void Serialize(CArchive& ar) override;
  int GetVersion() const { return 1; }
};
