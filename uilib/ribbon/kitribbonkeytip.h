// The small window that shows one item's key tip: a top-most tool popup without a parent,
// placed by the item's key-tip rule, kept on the work area of the nearest monitor and painted
// by the item through the visual manager. The ribbon bar owns every key-tip window; it creates
// them through the items' AddToKeyList and destroys them when it leaves a level.
#pragma once

#include "platform/app/wnd.h"
#include "platform/core/geometry.h"

class CFont;
class CKitBaseRibbonElement;

class CKitRibbonKeyTip : public CWnd {
  DECLARE_DYNAMIC(CKitRibbonKeyTip)

 public:
  // bIsMenu: the tip shows the item's menu keys (its drop-down part) instead of its keys.
  explicit CKitRibbonKeyTip(CKitBaseRibbonElement* pElement, BOOL bIsMenu = FALSE);
  ~CKitRibbonKeyTip() override;

  // Shows the window, creating it first; FALSE when the item has no place for a tip.
  BOOL Show();
  void Hide();

  CKitBaseRibbonElement* GetElement() const { return m_pElement; }
  BOOL IsMenuKey() const { return m_bIsMenu; }
  // The keys the tip answers to, upper-cased.
  CString GetKeys() const;
  // The tip's rectangle on the screen, empty until the window is made.
  const CRect& GetScreenRect() const { return m_rectScreen; }

  // The font key tips are measured and written in.
  static CFont* GetKeyTipFont();
  // Moves rect (screen coordinates) onto the work area of the monitor nearest its top-left
  // corner.
  static void KeepOnWorkArea(CRect& rect);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  // Repaints the shadows of the open popup menus over the tip's area.
  void UpdateMenuShadows();

  CKitBaseRibbonElement* m_pElement = nullptr;
  CRect m_rectScreen;
  BOOL m_bIsMenu = FALSE;
};
