// CKitToolbarEditBoxButton: a single-line edit on a toolbar. The button owns the edit control,
// makes it whenever it lands on a toolbar window (keeping the text), mirrors what is typed into
// every edit box button of the same command, can show its text as a label under the edit, and
// keeps width, style and text with the toolbar's state. CKitToolbarEditCtrl is the edit: Tab,
// Escape and the clipboard keys are its own, and it tells the button when the mouse or the
// focus is on it so the border shows hot.
//
// Archive (after the button's fields, little-endian): i32 width, u32 edit style, the text, then
// (from data version 6.41 on) u32 context menu id and (from 6.72 on) i32 calculator flag; the
// state of data version 7.0 has neither.
#pragma once

#include "platform/core/cstring.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/controls/kitedit.h"

class CKitToolbarEditBoxButton;

class CKitToolbarEditCtrl : public CKitEdit {
  DECLARE_DYNAMIC(CKitToolbarEditCtrl)
 public:
  explicit CKitToolbarEditCtrl(CKitToolbarEditBoxButton& button) : m_button(button) {}

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CKitToolbarEditBoxButton& m_button;
  BOOL m_bTracked = FALSE;
};

class CKitToolbarEditBoxButton : public CKitToolbarButton {
  DECLARE_SERIAL(CKitToolbarEditBoxButton)
 public:
  static constexpr DWORD kDefaultEditStyle = 0x50000080;  // child, visible, auto horizontal scroll

  CKitToolbarEditBoxButton();
  // iWidth 0 gives 150 pixels.
  CKitToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = kDefaultEditStyle, int iWidth = 0);
  ~CKitToolbarEditBoxButton() override;

  CKitToolbarEditCtrl* GetEditBox() const { return m_pWndEdit; }
  const CString& GetContents() const { return m_strContents; }
  int GetWidth() const { return m_iWidth; }
  DWORD GetEditStyle() const { return m_dwStyle; }
  BOOL IsHot() const { return m_bIsHotEdit; }
  // Repaints the button at once when the hot state changes.
  void SetHotEdit(BOOL bHot);

  UINT m_uiMenuResID = 0;        // the edit's context menu (first submenu); 0 the edit's own
  BOOL m_bCalculatorOn = FALSE;  // the edit gets a calculator button

  // Every edit box button of any toolbar with the command, in the toolbars' order.
  static int GetAllByCmd(UINT uiCmd, CObList& listButtons);

  // ---- Own operations, in slot order ----
  virtual CKitToolbarEditCtrl* MakeEditControl(CWnd* pWndParent, const CRect& rect);
  // Takes the text (nothing when it is the text already) and shows it in the edit.
  virtual void SetEditText(const CString& str);
  // The edit's outline in the toolbar's client coordinates.
  virtual void GetEditOutline(CRect& rect) const;
  virtual void OnEditShown(BOOL /*bShown*/) {}

  // ---- Button overrides ----
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void OnMove() override;
  void OnSize(int iSize) override;
  HWND GetHwnd() override;
  BOOL CanBeStretched() const override { return TRUE; }
  BOOL NotifyCommand(int iNotifyCode) override;
  void OnAddToCustomizePage() override;
  HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
  BOOL HaveHotBorder() const override;
  void OnGlobalFontsChanged() override;
  int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
  void OnShow(BOOL bShow) override;
  const CRect GetInvalidateRect() const override;
  void SetStyle(UINT nStyle) override;
  BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CWnd* pToolTip, CString& strTipText) override;

 protected:
  void DestroyEdit();
  BOOL IsEditVisible() const;
  BOOL IsDisabledNow() const;
  BOOL HasLabel() const { return m_bTextBelow && m_bHorz && !m_strText.IsEmpty(); }

  DWORD m_dwStyle = kDefaultEditStyle;
  CKitToolbarEditCtrl* m_pWndEdit = nullptr;
  CString m_strContents;
  BOOL m_bChangingText = FALSE;
  int m_iWidth = 150;
  BOOL m_bIsHotEdit = FALSE;
  int m_nLabelWidth = 0;
  int m_nLabelHeight = 0;

  friend class CKitToolbarEditCtrl;
};
