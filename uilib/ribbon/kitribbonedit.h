// The ribbon's edit box: an optional small image and label in front of a single-line text box,
// optionally with spin buttons. While the item is shown the box is a child window of the window
// that shows the item (CKitRibbonEditCtrl, made by the first layout that gives the item a
// rectangle); before that, and in the customisation list, the item draws its text itself.
//
// Confirming the text (Enter, leaving the box, a spin step) stores it in the item, copies it
// into every other edit box of the same command on the ribbon bar (quick-access copies too) and
// posts the command to the frame, where the program reads the text with GetEditText.
#pragma once

#include "platform/core/cstring.h"
#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonEditCtrl;
class CKitRibbonSpinButtonCtrl;

class CKitRibbonEdit : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonEdit)

 public:
  CKitRibbonEdit();
  // A box nWidth pixels wide (before image scaling), with an optional label and small image.
  CKitRibbonEdit(UINT nID, int nWidth, LPCSTR lpszLabel = nullptr, int nSmallImageIndex = -1);
  ~CKitRibbonEdit() override;

  // ---- Overrides of the button and the element ----
  BOOL IsHighlighted() override { return m_bIsHighlighted || m_bEditFocused; }
  // The look leaves the box's fill and frame to the text box's own painting.
  BOOL IsEditElement() override { return TRUE; }
  // The intermediate size measured without the label.
  CSize GetCompactSize(CDC* pDC) override;
  CSize GetIntermediateSize(CDC* pDC) override;
  BOOL HasLargeMode() const override { return FALSE; }
  BOOL HasCompactMode() const override { return TRUE; }
  void OnAfterChangeRect(CDC* pDC) override;
  void OnShow(BOOL bShow) override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                    BOOL bHighlighted) override;
  void OnDraw(CDC* pDC) override;
  BOOL CanBeStretched() override { return FALSE; }
  void Redraw() override;
  void DestroyCtrl() override;
  BOOL OnKey(BOOL bIsMenuKey) override;
  void OnRTLChanged(BOOL bIsRTL) override;
  // A press on the label closes the drop-downs of the item's neighbours, as any item does; the
  // box itself takes its clicks in its own window.
  void OnLButtonDown(CPoint point) override { CKitBaseRibbonElement::OnLButtonDown(point); }
  void OnLButtonUp(CPoint /*point*/) override {}
  void OnHighlight(BOOL bHighlight) override;
  void OnEnable(BOOL bEnable) override;

  // ---- Operations the edit box adds ----
  virtual BOOL IsEditFocused() const { return m_bEditFocused; }
  virtual BOOL HasSpinButtonCtrl() const { return m_bHasSpinButtons; }
  // The image and the label in front of the box.
  virtual void DrawLabelAndImage(CDC* pDC);
  // Makes the text box (and the spin buttons with it) on pWndParent; null when it failed.
  virtual CKitRibbonEditCtrl* CreateEdit(CWnd* pWndParent, DWORD dwEditStyle);
  // An item with a list opens it here; the plain box has none.
  virtual void DropDownList() {}

  // Stores and shows the text, and gives it to every other edit box of the same command on the
  // ribbon bar.
  void SetEditText(const CString& strText);
  const CString& GetEditText() const { return m_strEdit; }
  // Makes the spin buttons beside the box, the box their buddy, over the item's range; FALSE
  // without spin buttons or when they could not be made.
  BOOL CreateSpinButton(CKitRibbonEditCtrl* pWndEdit, CWnd* pWndParent);
  // The width the box takes now: the toolbar width in a popup toolbar, scaled with the images.
  int GetBoxWidth() const;
  CKitRibbonEditCtrl* GetEditCtrl() const { return m_pWndEdit; }
  CKitRibbonSpinButtonCtrl* GetSpinCtrl() const { return m_pWndSpin; }

  // Fields in declaration order; the box and its spin buttons tell the item of their events.
  BOOL m_bEditFocused = FALSE;
  CString m_strEdit;
  CKitRibbonEditCtrl* m_pWndEdit = nullptr;
  CKitRibbonSpinButtonCtrl* m_pWndSpin = nullptr;
  int m_nWidth = 0;
  int m_nWidthFloaty = 0;
  BOOL m_bHasDropDownList = FALSE;
  BOOL m_bHasSpinButtons = FALSE;
  int m_nMin = 0x7FFFFFFF;
  int m_nMax = 0x7FFFFFFF;
  // 0 left, 1 centred, 2 right: also the box's ES_CENTER and ES_RIGHT style bits.
  int m_nAlign = 0;
  int m_nLabelImageWidth = 0;

 protected:
  // The flags of DrawText for the item's alignment.
  UINT AlignFlags() const;
};
