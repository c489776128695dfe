// CKitDockBar: the strip along one side of a frame's client area into which bars dock. It is a
// child window of the frame as thick as its visible rows (CKitDockBarRow) and keeps two lists:
// its bars in docking order and its rows in the order of their offsets from its top (left)
// edge. It chooses the row a docked bar goes to (by the cursor, the bar's recent row or a
// rectangle), adds and removes rows, grows and shrinks with them and asks the frame to lay out
// again, moves a dragged bar within and between rows, and paints its background through the
// look.
#pragma once

#include "platform/core/coll_list.h"
#include "uilib/docking/kitbasecontrolbar.h"

class CKitControlBar;
class CKitDockBarRow;

// The dock bars' control ids by side.
#define KIT_IDW_DOCKBAR_TOP 59419
#define KIT_IDW_DOCKBAR_LEFT 59420
#define KIT_IDW_DOCKBAR_RIGHT 59421
#define KIT_IDW_DOCKBAR_BOTTOM 59422

class CKitDockBar : public CKitBaseControlBar {
  DECLARE_DYNCREATE(CKitDockBar)
 public:
  CKitDockBar();
  ~CKitDockBar() override;

  // ---- Overrides of the base bar ----
  BOOL CanBeAttached() override { return FALSE; }
  BOOL CanAcceptBar(const CKitBaseControlBar* pBar) override { return pBar != nullptr; }
  BOOL AllowsDynamicInsert() override { return FALSE; }
  void AdjustLayout() override;
  // Measures the visible rows (a row thinner or thicker than its content takes the content's
  // thickness); the result is the dock bar's window size.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  // ---- Operations the class adds ----
  virtual BOOL IsAnyBarInDragState();
  // A new row (null when it cannot be made).
  virtual CKitDockBarRow* CreateRow(CKitDockBar* pParentDockBar, int nOffset, int nHeight);
  // Docks a bar by method (mouse, recent position, rectangle in screen coordinates, or a new
  // row). FALSE, with the bar left out of every row, when no row could be made for it.
  virtual BOOL DockControlBar(CKitControlBar* pBar, KitDockMethod dockMethod, LPCRECT lpRect = nullptr);
  // Docks a bar 10 pixels before a docked bar, in its row.
  virtual BOOL DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf);
  virtual void RemoveControlBar(CKitControlBar* pBar);
  // One mouse move of an immediate drag: along the row, into another or a new row, or out
  // (the bar floats; TRUE).
  virtual BOOL MoveControlBar(CKitControlBar* pBar, UINT nFlags, int dx, int dy);
  virtual void ShiftRowsOut(POSITION pos);
  virtual void ShiftRowsIn(POSITION pos, BOOL bForce);
  virtual int ResizeRowBy(POSITION pos, int nDelta);
  virtual void ShowOrRemoveRow(POSITION pos, BOOL bShow);
  virtual void OnResizeDockBar() {}
  virtual void RepositionRows(const CRect& rectNewClient);
  virtual void FixupVirtualRects();
  virtual BOOL ShowBarInRow(CKitControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
  virtual CKitControlBar* ControlBarFromPoint(CPoint point);
  // Asks the frame to lay its bars out again; null when the dock bar lives in a dialog.
  virtual CWnd* AdjustFrameDockingLayout();
  virtual UINT GetDockBarID() const { return m_nDockBarID; }
  virtual BOOL PlaceDockBar(const CWnd* pWndInsertAfter, CRect rect, UINT nFlags);
  virtual BOOL Create(DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd, DWORD dwLibraryStyle,
                      CCreateContext* pContext = nullptr);
  // Creates the window as a zero-thickness strip on the chosen side of the frame's client area.
  virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd,
                        DWORD dwLibraryStyle, CCreateContext* pContext = nullptr);
  using CKitBaseControlBar::CreateEx;

  // ---- Non-virtual operations ----
  CKitDockBarRow* AddRow(POSITION posRowBefore, int nHeight);
  void RemoveRowObject(CKitDockBarRow* pRow);
  int ResizeRow(CKitDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout = TRUE);
  void ShowRowAndShift(CKitDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout = TRUE);
  void ResizeDockBarBy(int nDelta, BOOL bAdjustLayout = TRUE);
  void SwapRows(CKitDockBarRow* pRow, CKitDockBarRow* pOtherRow);
  CKitDockBarRow* RowFromScreenPoint(CPoint pt, BOOL& bBeforeDockBar);
  CKitDockBarRow* RowFromClientPoint(CPoint pt, BOOL& bBeforeDockBar);
  CKitDockBarRow* FindRowOfBar(CKitControlBar* pBar);
  int GetRowIndex(CKitDockBarRow* pRow);
  CKitDockBarRow* GetNextVisibleRow(POSITION pos, BOOL bForward);
  CKitControlBar* FindBarByID(UINT nID);

  const CObList& GetControlBarList() const { return m_lstControlBars; }
  const CObList& GetRows() const { return m_lstDockBarRows; }

 protected:
  // The number of rows a recent row index read back while a layout is restored may reach:
  // the number of the frame's bars.
  int MaxRestoredRows();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

  CObList m_lstControlBars{10};
  CObList m_lstDockBarRows{10};
  UINT m_nDockBarID = 0;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CKitBaseControlBar::Create;
};
