// CButtonAppearanceDlg: the "Button Appearance" dialog of toolbar customization. For one toolbar
// or menu button it chooses image only, text only or both, the command's default image or a
// user-defined image of the user image strip (CButtonsList offers them; "New..." and "Edit..."
// make and change them with the button image editor), and the button's text. A menu item's
// shortcut text (after the first tab) is kept apart and put back. The button changes only on OK;
// images made or changed in the strip stay there whatever the ending.
#pragma once

#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "uilib/controls/kitedit.h"
#include "uilib/toolbars/customize/buttonslist.h"

class CBitmap;
class CKitToolBarImages;
class CKitToolbarButton;
class CKitUserTool;

class CButtonAppearanceDlg : public CDialog {
 public:
  enum { IDD = 16132 };

  CButtonAppearanceDlg(CKitToolbarButton* pButton, CKitToolBarImages* pImages, CWnd* pParent = nullptr,
                       int iStartImage = 0, BOOL bMenuMode = FALSE);
  ~CButtonAppearanceDlg() override;

  // The choices being edited.
  BOOL IsImageShown() const { return m_bImage; }
  BOOL IsTextShown() const { return m_bText; }
  BOOL IsUserImage() const { return m_bUserButton; }
  int GetSelectedImage() const { return m_iSelImage; }
  const CString& GetText() const { return m_strButtonText; }
  CButtonsList& GetImagesList() { return m_wndButtonList; }
  const CRect& GetDefaultImageRect() const { return m_rectDefaultImage; }

  // What the buttons and radios do (also reached by their clicks).
  void OnImage();
  void OnText();
  void OnImageAndText();
  void OnDefaultImage();
  void OnUserImage();
  void OnAddImage();
  void OnEditImage();
  void OnImageListChanged();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void RebuildImageList();
  void EnableControls();
  void OnPaint();
  // Runs the image editor on the bitmap: through the open customization sheet, else here.
  BOOL EditImage(CBitmap& bitmap);
  // The command's image in the toolbars' default strip, or -1.
  int DefaultImage() const;
  BOOL HasStrip() const { return m_pImages != nullptr; }

  CButton m_wndDefaultImageArea;
  CButton m_wndUserImageArea;
  CStatic m_wndDefaultImage;
  CKitEdit m_wndButtonText;
  CButton m_wndAddImage;
  CButton m_wndEditImage;
  CButtonsList m_wndButtonList;
  CString m_strButtonText;
  CString m_strButtonDescr;

  CKitToolbarButton* m_pButton = nullptr;
  CKitToolBarImages* m_pImages = nullptr;
  int m_iStartImage = 0;
  CObList m_Buttons;  // the images list's buttons, owned
  int m_iSelImage = -1;
  BOOL m_bImage = FALSE;
  BOOL m_bText = FALSE;
  BOOL m_bUserButton = FALSE;
  BOOL m_bMenuMode = FALSE;
  CString m_strAccel;  // the text after the first tab
  CKitUserTool* m_pUserTool = nullptr;
  CRect m_rectDefaultImage;
};
