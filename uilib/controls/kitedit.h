// CKitEdit: the library's single-line edit control with an optional browse button at its right
// edge, drawn in the non-client area by the visual manager. The button opens the file dialog
// (file mode), the popup calculator whose result comes back into the text (calculator mode), or
// runs RunBrowseAction of a derived class (custom mode, where the button shows a text).
// Alt+Down and Alt+Right run the button's action from the keyboard.
//
// The calculator popup lives with the popup menus above the controls: it installs
// m_pfnCreateCalculatorPopup, and until it does calculator mode opens nothing.
#pragma once

#include "platform/controls/cmnwrap.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/coll_list.h"
#include "uilib/controls/kitcalculatorowner.h"

class CKitEdit : public CEdit, public CKitCalculatorOwner {
  DECLARE_DYNAMIC(CKitEdit)
 public:
  enum BrowseMode { BrowseMode_None = 0, BrowseMode_Custom = 1, BrowseMode_Calculator = 2, BrowseMode_File = 3 };

  CKitEdit();
  ~CKitEdit() override;

  // Custom mode (bEnable) with the button's text, or no button.
  void SetCustomBrowseButton(BOOL bEnable = TRUE, LPCSTR lpszText = " ... ");
  // Calculator mode; the extra keys of the calculator (null: none).
  void SetCalculatorButton(const CStringList* plstAdditionalCommands = nullptr);
  // File mode with the open dialog's default extension and filter (null: empty).
  void SetFileBrowseButton(LPCSTR lpszDefExt = nullptr, LPCSTR lpszFilter = nullptr);

  int GetBrowseMode() const { return m_nBrowseMode; }
  const CRect& GetButtonRect() const { return m_rectButton; }
  int GetButtonWidth() const { return m_nButtonWidth; }
  BOOL IsButtonPressed() const { return m_bPressed; }
  BOOL IsButtonHighlighted() const { return m_bHighlighted; }
  const CString& GetButtonText() const { return m_strButtonText; }
  CSize GetImageSize() const { return m_sizeImage; }
  // The calculator popup this edit opened, while it is open.
  CWnd* GetCalculatorPopup() const { return m_pCalculatorPopup; }

  // ---- Own operations, in slot order ----
  virtual void RunBrowseAction();
  virtual void DrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
  virtual void UpdateButtonLayout();
  void NotifyTextChanged() override;
  virtual BOOL AcceptsCalculatorChar(UINT nChar);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- The calculator's side ----
  CWnd* GetCalculatorOwnerWnd() override { return this; }
  void OnCalculatorClosed() override { m_pCalculatorPopup = nullptr; }

  // Opens the calculator popup for the edit at the screen point with the start value and
  // the extra commands; the popup window, or null when it could not open.
  using PFN_CreateCalculatorPopup = CWnd* (*)(CKitEdit* pEdit, double dValue, const CStringList& lstExtra,
                                              CPoint ptScreen);
  static PFN_CreateCalculatorPopup m_pfnCreateCalculatorPopup;

  BOOL m_bDefaultImage = TRUE;  // the image follows the mode

 protected:
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  DECLARE_MESSAGE_MAP()

  // Loads the button images (24-bit when high-colour images can be used, else 4-bit).
  void LoadButtonImages();
  void RedrawFrame();

  CImageList m_ImageBrowse;
  CSize m_sizeImage{0, 0};
  CString m_strButtonText;
  CString m_strDefExt;
  CString m_strFilter;
  CStringList m_lstCalcAdditionalCommands;
  CRect m_rectButton{0, 0, 0, 0};
  BOOL m_bPressed = FALSE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bTracking = FALSE;
  int m_nBrowseMode = BrowseMode_None;
  int m_nButtonWidth = 20;
  CWnd* m_pCalculatorPopup = nullptr;
};
