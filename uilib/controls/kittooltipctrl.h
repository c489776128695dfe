// CKitToolTipCtrl: the library's owner-drawn tooltip. Over the system tooltip it draws a label
// (bold when a description follows), the image of the toolbar button under the mouse, a
// separator line and a word-wrapped description, on a solid or gradient background inside a
// square or chamfered border, and places itself on the work area of the monitor it shows on
// (above the cursor near the bottom edge, shifted left near the right edge). With the balloon
// parameter it hands everything back to the system's balloon tip.
#pragma once

#include "platform/controls/cmnwrap.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "uilib/base/kitvisualmanager.h"

class CDC;
class CKitToolBarImages;

// What the tooltip asks of the bar that owns it: the toolbar classes fill these entries when
// they start; without them no owner is a toolbar and no tip shows a button image.
struct KitToolTipBarHooks {
  // The window is a toolbar whose buttons a tip may show (an Outlook bar pane is not).
  BOOL (*pfnIsToolBar)(CWnd* pWnd) = nullptr;
  // The button of the toolbar under the cursor (an opaque button pointer), the strip its image
  // comes from (null: none) and its image index; FALSE when the cursor is over no button.
  BOOL (*pfnGetHotButton)(CWnd* pToolBar, void** ppButton, CKitToolBarImages** ppImages, int* piImage) = nullptr;
  // Draws the button as its image alone into the rectangle; FALSE when nothing was drawn.
  BOOL (*pfnDrawButtonImage)
  (CDC* pDC, CWnd* pToolBar, void* pButton, CKitToolBarImages* pImages, const CRect& rect) = nullptr;
};
extern KitToolTipBarHooks g_KitToolTipBarHooks;

class CKitToolTipCtrl : public CToolTipCtrl {
  DECLARE_DYNCREATE(CKitToolTipCtrl)
 public:
  explicit CKitToolTipCtrl(const CKitToolTipParams* pParams = nullptr);
  ~CKitToolTipCtrl() override = default;

  // Remembers the window the tip is made for: a tip is a popup, and the window system makes
  // its parent the top-level window of the one it was given.
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0) override;
  using CToolTipCtrl::CreateEx;

  // ---- Operations a derived tip may change ----
  // The description under the label; every tab becomes four blanks.
  virtual void SetDetailText(const CString& strText);
  virtual CSize MeasureIcon();
  virtual void PaintBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine);
  virtual void PaintBorder(CDC* pDC, CRect rect, COLORREF clrLine);
  virtual BOOL PaintTipIcon(CDC* pDC, CRect rect);
  // Size of the label; with bCalcOnly nothing is drawn.
  virtual CSize PaintLabel(CDC* pDC, CRect rect, BOOL bCalcOnly);
  virtual CSize PaintDetailText(CDC* pDC, CRect rect, BOOL bCalcOnly);
  virtual void PaintSeparatorLine(CDC* pDC, int x1, int x2, int y);

  // The parameters (null: the defaults).
  void ApplyParameters(const CKitToolTipParams* pParams);
  const CKitToolTipParams& GetParams() const { return m_Params; }
  // A place the tip always shows at ((-1, -1): none); the ribbon sets it.
  void FixPosition(int x, int y) { m_ptFixed = CPoint(x, y); }
  // The same for a screen point, until the tip hides.
  void SetLocation(CPoint pt) { FixPosition(pt.x, pt.y); }
  void SetRibbonElement(CKitRibbonElement* pElement) { m_pRibbonElement = pElement; }

  // The label as drawn: the window text with every tab as four blanks.
  CString GetLabel() const;
  const CString& GetDescription() const { return m_strDescription; }
  CSize GetIconSize() const { return m_sizeImage; }
  CPoint GetTextMargins() const { return m_ptMargin; }
  CWnd* GetOwningToolBar() const { return m_pToolBar; }

  // The defaults of the parameter record.
  static CKitToolTipParams DefaultParams();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnShow(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL OnPop(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  // The button under the cursor and its strip, from the owning toolbar.
  void FindHotItem();
  BOOL HasDescription() const { return m_Params.bDrawDescription && !m_strDescription.IsEmpty(); }

  CWnd* m_pWndCreateParent = nullptr;  // the window the tip was made for, not owned
  CWnd* m_pToolBar = nullptr;          // not owned
  CKitToolBarImages* m_pHotImages = nullptr;
  void* m_pHotButton = nullptr;
  int m_iHotImage = -1;
  CKitRibbonElement* m_pRibbonElement = nullptr;
  BOOL m_bLargeRibbonImage = FALSE;
  CString m_strDescription;
  CSize m_sizeImage{0, 0};
  CPoint m_ptMargin{0, 0};
  CPoint m_ptFixed{-1, -1};
  CKitToolTipParams m_Params;
};
