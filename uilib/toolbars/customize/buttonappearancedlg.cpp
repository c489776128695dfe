// CButtonAppearanceDlg: the button appearance dialog of toolbar customization.
#include "uilib/toolbars/customize/buttonappearancedlg.h"

#include <algorithm>

#include "platform/app/ddx.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/core/exceptions.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/customize/kitimageeditdlg.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {
constexpr int kIdText = 16500;
constexpr int kIdImageOnly = 16505;
constexpr int kIdTextOnly = 16506;
constexpr int kIdImageAndText = 16507;
constexpr int kIdImagesList = 16508;
constexpr int kIdNew = 16509;
constexpr int kIdEdit = 16510;
constexpr int kIdUserImage = 16529;
constexpr int kIdDefaultImage = 16530;
constexpr int kIdDefaultFrame = 16531;
constexpr int kIdDescription = 16603;
constexpr UINT kIdsSelectImage = 16001;
constexpr UINT kIdsEnterText = 16002;
constexpr UINT kIdsCantCreateImage = 16003;
constexpr UINT kIdsInternalError = 16008;
}  // namespace

// The dialog works on copies of the button's settings, and OnOK writes them back, so Cancel leaves
// the button as it was. The button and the image strip are used through the caller's pointers and
// must outlive the dialog. A negative start image counts as 0.
CButtonAppearanceDlg::CButtonAppearanceDlg(CKitToolbarButton* pButton, CKitToolBarImages* pImages, CWnd* pParent,
                                           int iStartImage, BOOL bMenuMode)
    : CDialog(IDD, pParent),
      m_pButton(pButton),
      m_pImages(pImages),
      m_iStartImage(std::max(0, iStartImage)),
      m_bMenuMode(bMenuMode) {
  if (g_pUserToolsManager != nullptr) m_pUserTool = g_pUserToolsManager->ToolForCommand(m_pButton->m_nID);
  // A button that is neither a user tool nor has a default image can only show a user image, so it
  // starts in that mode even if its own flag is off.
  m_bUserButton = m_pButton->m_bUserButton || (m_pUserTool == nullptr && DefaultImage() < 0);
  m_iSelImage = m_pButton->GetImage();
  m_bImage = m_pButton->m_bImage;
  // For a menu item the command manager can also say that no image is shown, which overrides the
  // button's own flag.
  if (m_bMenuMode && GetCommandManager()->IsMenuItemWithoutImage(m_pButton->m_nID)) m_bImage = FALSE;
  // Menu items and buttons with their text below count as having text, whatever the button's flag
  // says.
  m_bText = m_bMenuMode || m_pButton->m_bTextBelow ? TRUE : m_pButton->m_bText;
  m_rectDefaultImage.SetRectEmpty();
}

// The list control only displays these buttons; m_Buttons owns them.
CButtonAppearanceDlg::~CButtonAppearanceDlg() {
  while (!m_Buttons.IsEmpty()) delete static_cast<CKitToolbarButton*>(m_Buttons.RemoveHead());
}

// A negative result means that the command has no default image, and the callers test for that.
int CButtonAppearanceDlg::DefaultImage() const { return CKitToolBar::GetDefaultImage(m_pButton->m_nID); }

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdDefaultImage, m_wndDefaultImageArea);
  DDX_Control(pDX, kIdUserImage, m_wndUserImageArea);
  DDX_Control(pDX, kIdDefaultFrame, m_wndDefaultImage);
  DDX_Control(pDX, kIdText, m_wndButtonText);
  DDX_Control(pDX, kIdNew, m_wndAddImage);
  DDX_Control(pDX, kIdEdit, m_wndEditImage);
  DDX_Control(pDX, kIdImagesList, m_wndButtonList);
  DDX_Text(pDX, kIdText, m_strButtonText);
  DDX_Text(pDX, kIdDescription, m_strButtonDescr);
}

BOOL CButtonAppearanceDlg::OnInitDialog() {
  // The base call attaches the control members through DoDataExchange, so they can be used only
  // after it.
  CDialog::OnInitDialog();
  CWnd* pMain = AfxGetMainWnd();
  if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
    ModifyStyleEx(0, WS_EX_LAYOUTRTL);

  if (HasStrip()) {
    m_wndButtonList.SetImageStrip(m_pImages);
    RebuildImageList();
    m_wndButtonList.SelectImage(m_iSelImage);
  } else {
    m_wndButtonList.EnableWindow(FALSE);
    m_wndUserImageArea.EnableWindow(FALSE);
    // With no strip to pick from and no current image, text only is the one style left.
    if (m_iSelImage < 0) {
      GetDlgItem(kIdImageOnly)->EnableWindow(FALSE);
      GetDlgItem(kIdImageAndText)->EnableWindow(FALSE);
    }
  }

  // A locked button shows the default choice even when it carries a user image, because
  // EnableControls bars it from the list.
  if (!m_bUserButton || m_pButton->IsLocked())
    CheckDlgButton(kIdDefaultImage, BST_CHECKED);
  else
    CheckDlgButton(kIdUserImage, BST_CHECKED);

  if (m_bImage) {
    CheckDlgButton(m_bText ? kIdImageAndText : kIdImageOnly, BST_CHECKED);
  } else {
    CheckDlgButton(kIdTextOnly, BST_CHECKED);
    m_bText = TRUE;
    m_wndButtonList.EnableWindow(FALSE);
  }

  // The text after the tab is kept aside, so the user edits only the caption: "Open\tCtrl+O" gives
  // "Open" in the box and "Ctrl+O" in m_strAccel. OnOK joins them again.
  const int iTab = m_pButton->m_strText.Find('\t');
  if (iTab >= 0) {
    m_strButtonText = m_pButton->m_strText.Left(iTab);
    m_strAccel = m_pButton->m_strText.Mid(iTab + 1);
  } else {
    m_strButtonText = m_pButton->m_strText;
    m_strAccel.Empty();
  }

  if (CFrameWnd* pFrame = GetParentFrame())
    pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);
  else if (CFrameWnd* pMainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
    pMainFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);

  // These buttons must keep their text, so the image-only style is not offered.
  if (m_bMenuMode || m_pButton->m_bTextBelow) GetDlgItem(kIdImageOnly)->EnableWindow(FALSE);

  // The default image's place: the top-left of its (hidden) frame, at most 16 by 16.
  CRect rectFrame;
  m_wndDefaultImage.GetWindowRect(rectFrame);
  ScreenToClient(rectFrame);
  const CSize sizeDefault = CKitToolBar::GetImages()->GetImageSize();
  // Images of 24 by 24 give a 16 by 16 preview, images of 12 by 12 keep their size, and a size of
  // zero falls back to 16.
  const CSize sizePreview(sizeDefault.cx > 0 ? std::min<int>(16, sizeDefault.cx) : 16,
                          sizeDefault.cy > 0 ? std::min<int>(16, sizeDefault.cy) : 16);
  m_rectDefaultImage = CRect(rectFrame.TopLeft(), sizePreview);

  EnableControls();
  // The base OnInitDialog ran its exchange before the caption and description were known, so they
  // are sent to the controls now.
  UpdateData(FALSE);
  return TRUE;
}

void CButtonAppearanceDlg::RebuildImageList() {
  // The control is emptied first because it still points at the buttons deleted next.
  m_wndButtonList.RemoveAllButtons();
  while (!m_Buttons.IsEmpty()) delete static_cast<CKitToolbarButton*>(m_Buttons.RemoveHead());
  if (m_pImages == nullptr) return;
  for (int i = m_iStartImage; i < m_pImages->GetCount(); ++i) {
    // Each button carries its index in the strip, not its place in the list. With a start image of
    // 40 the first button holds 40, so a selection can be used as a strip index without
    // conversion.
    auto* pButton = new CKitToolbarButton(0, i, nullptr, FALSE, TRUE);
    m_wndButtonList.AppendButton(pButton);
    m_Buttons.AddTail(pButton);
  }
  m_wndButtonList.Invalidate();
}

// Brings the controls in line with the flags, and has to run after each change of style or image
// source. The conditions build on each other: the list needs an image style, a strip, the user
// image choice and an unlocked button; New also needs a writable strip; Edit also needs a selected
// image.
void CButtonAppearanceDlg::EnableControls() {
  const BOOL bLocked = m_pButton->IsLocked();
  // The caption of a user tool cannot be edited from a menu.
  m_wndButtonText.EnableWindow(m_bText && !(m_bMenuMode && m_pUserTool != nullptr));
  const BOOL bList = m_bImage && HasStrip() && m_bUserButton && !bLocked;
  m_wndButtonList.EnableWindow(bList);
  const BOOL bNew = bList && !m_pImages->IsReadOnly();
  m_wndAddImage.EnableWindow(bNew);
  m_wndEditImage.EnableWindow(bNew && m_iSelImage >= 0);
  m_wndUserImageArea.EnableWindow(m_bImage && HasStrip() && !bLocked);
  m_wndDefaultImageArea.EnableWindow(m_pUserTool != nullptr || (m_bImage && DefaultImage() >= 0 && !bLocked));
  // OnPaint shows the default image only while an image style is chosen, so the preview must be
  // repainted with the flags.
  InvalidateRect(m_rectDefaultImage);
}

void CButtonAppearanceDlg::OnImage() {
  m_bImage = TRUE;
  m_bText = FALSE;
  EnableControls();
}

void CButtonAppearanceDlg::OnText() {
  m_bImage = FALSE;
  m_bText = TRUE;
  EnableControls();
}

void CButtonAppearanceDlg::OnImageAndText() {
  m_bImage = TRUE;
  m_bText = TRUE;
  EnableControls();
}

void CButtonAppearanceDlg::OnUserImage() {
  // The old selection is dropped, so OnOK refuses the image styles until the user picks an image
  // from the list.
  m_iSelImage = -1;
  m_bUserButton = TRUE;
  CheckDlgButton(kIdDefaultImage, BST_UNCHECKED);
  CheckDlgButton(kIdUserImage, BST_CHECKED);
  EnableControls();
  m_wndButtonList.SelectImage(-1);
}

void CButtonAppearanceDlg::OnDefaultImage() {
  // This value is not what OnOK stores in default mode; there the image is worked out again from
  // the command or the user tool.
  m_iSelImage = m_pButton->GetImage();
  m_bUserButton = FALSE;
  CheckDlgButton(kIdUserImage, BST_UNCHECKED);
  CheckDlgButton(kIdDefaultImage, BST_CHECKED);
  EnableControls();
}

void CButtonAppearanceDlg::OnImageListChanged() {
  CKitToolbarButton* pSelButton = m_wndButtonList.GetSelectedButton();
  m_iSelImage = pSelButton != nullptr ? pSelButton->GetImage() : -1;
  m_wndEditImage.EnableWindow(m_iSelImage >= 0 && HasStrip() && !m_pImages->IsReadOnly());
}

// Lets the user edit the bitmap in place and returns TRUE if the result is to be kept. An open
// customize sheet handles the editing itself; without one the library's image editor runs. A depth
// of -1 is passed when there is no strip to take it from.
BOOL CButtonAppearanceDlg::EditImage(CBitmap& bitmap) {
  const int nBitsPixel = m_pImages != nullptr ? m_pImages->GetBitsPerPixel() : -1;
  if (CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet())
    return pSheet->EditButtonImage(this, &bitmap, nBitsPixel);
  CKitImageEditDlg dlg(&bitmap, this, nBitsPixel);
  return dlg.DoModal() == IDOK;
}

// Starts from a blank bitmap of the strip's image size and adds it to the strip only if the editor
// was confirmed. The strip changes at once, so a later Cancel of this dialog does not take the new
// image out.
void CButtonAppearanceDlg::OnAddImage() {
  if (m_pImages == nullptr) return;
  try {
    const CSize sizeImage = m_pImages->GetImageSize();
    CClientDC dc(&m_wndButtonList);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, sizeImage.cx, sizeImage.cy)) {
      AfxMessageBox(kIdsCantCreateImage);
      return;
    }
    {
      CDC memDC;
      memDC.CreateCompatibleDC(&dc);
      CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
      memDC.FillRect(CRect(CPoint(0, 0), sizeImage), &g_KitGlobalData.brushBtnFace);
      // A bitmap can be selected into only one device context at a time, so it is released here
      // before the editor gets it.
      memDC.SelectObject(pOldBitmap);
    }
    if (!EditImage(bitmap)) return;
    const int iImage = m_pImages->AddImage((HBITMAP)bitmap.GetSafeHandle());
    if (iImage < 0) {
      AfxMessageBox(kIdsCantCreateImage);
      return;
    }
    RebuildImageList();
    m_wndButtonList.SelectImage(iImage);
  } catch (CException* e) {
    e->Delete();
    AfxMessageBox(kIdsInternalError);
  }
}

// Draws the selected image onto a bitmap, has it edited and puts it back under the same index. As
// with a new image, the strip changes before OK is pressed.
void CButtonAppearanceDlg::OnEditImage() {
  if (m_pImages == nullptr || m_iSelImage < 0) return;
  try {
    const CSize sizeImage = m_pImages->GetImageSize();
    CClientDC dc(&m_wndButtonList);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, sizeImage.cx, sizeImage.cy)) return;
    {
      CDC memDC;
      memDC.CreateCompatibleDC(&dc);
      CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
      const COLORREF clrOldTransparent = m_pImages->SetTransparentColor(RGB(192, 192, 192));
      // The background has the same colour as the one set as transparent, so the image's
      // see-through pixels reach the editor in that grey and keep their meaning.
      memDC.FillSolidRect(CRect(CPoint(0, 0), sizeImage), RGB(192, 192, 192));
      CKitDrawState ds;
      if (m_pImages->PrepareDrawImages(ds)) {
        m_pImages->DrawImage(&memDC, 0, 0, m_iSelImage, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
        m_pImages->EndDrawImages(ds);
      }
      // The strip is shared with its other users, so its own transparent colour is put back before
      // the editor opens.
      m_pImages->SetTransparentColor(clrOldTransparent);
      memDC.SelectObject(pOldBitmap);
    }
    if (!EditImage(bitmap)) return;
    m_pImages->ReplaceImage(m_iSelImage, (HBITMAP)bitmap.GetSafeHandle());
    // The indices have not moved, so a repaint is enough and the list need not be rebuilt.
    m_wndButtonList.Invalidate();
  } catch (CException* e) {
    e->Delete();
    AfxMessageBox(kIdsInternalError);
  }
}

void CButtonAppearanceDlg::OnPaint() {
  // Constructed even when nothing gets drawn, because it validates the window; otherwise Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_pUserTool != nullptr) {
    m_pUserTool->PaintIcon(&dc, m_rectDefaultImage);
    return;
  }
  if (m_pButton->IsLocked()) {
    // A locked button draws itself, and here only its image is wanted. The flags belong to the
    // live button, so they are saved and restored around the drawing.
    const BOOL bText = m_pButton->m_bText, bImage = m_pButton->m_bImage;
    m_pButton->m_bText = FALSE;
    m_pButton->m_bImage = TRUE;
    CKitToolBarImages* pImages = CKitToolBar::GetImages();
    CKitDrawState ds;
    if (pImages->PrepareDrawImages(ds)) {
      m_pButton->OnDraw(&dc, m_rectDefaultImage, pImages);
      pImages->EndDrawImages(ds);
    }
    m_pButton->m_bText = bText;
    m_pButton->m_bImage = bImage;
    return;
  }
  const int iImage = DefaultImage();
  if (iImage < 0 || !m_bImage) return;
  CKitToolBarImages* pImages = CKitToolBar::GetImages();
  CKitDrawState ds;
  if (!pImages->PrepareDrawImages(ds, m_rectDefaultImage.Size())) return;
  pImages->DrawImage(&dc, m_rectDefaultImage.left, m_rectDefaultImage.top, iImage);
  pImages->EndDrawImages(ds);
}

// Checks everything before the first write to the button, so a refused OK changes nothing and
// leaves the dialog open.
void CButtonAppearanceDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  int iImage = m_iSelImage;
  // In default mode a user tool takes image 0 and any other command its default image. With a user
  // image selected at 7, iImage stays 7; for a command without a default image it becomes negative
  // and the next test stops an image style.
  if (!m_bUserButton) iImage = m_pUserTool != nullptr ? 0 : DefaultImage();
  if (m_bImage && iImage < 0) {
    AfxMessageBox(kIdsSelectImage, MB_OK);
    m_wndButtonList.SetFocus();
    return;
  }
  if (m_bText && m_strButtonText.IsEmpty()) {
    AfxMessageBox(kIdsEnterText, MB_OK);
    m_wndButtonText.SetFocus();
    return;
  }
  // The constructor forced the text flag on for buttons with text below, so the button's own value
  // is left alone.
  if (!m_pButton->m_bTextBelow) m_pButton->m_bText = m_bText;
  // In a menu the image's visibility belongs to the command manager, not to this one button. It
  // gets the chosen index for a user image and -1 for the default one.
  if (m_bMenuMode)
    GetCommandManager()->EnableMenuItemImage(m_pButton->m_nID, m_bImage, m_bUserButton ? iImage : -1);
  else
    m_pButton->m_bImage = m_bImage;
  m_pButton->m_bUserButton = m_bUserButton;
  m_pButton->SetImage(iImage);
  m_pButton->m_strText = m_strButtonText;
  if (!m_strAccel.IsEmpty()) m_pButton->m_strText += "\t" + m_strAccel;
  CDialog::OnOK();
}

BOOL CButtonAppearanceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // The list's notification code 0 equals BN_CLICKED, so it is handled before the button switch.
  if (nID == kIdImagesList && nCode == 0) {
    OnImageListChanged();
    return TRUE;
  }
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case kIdImageOnly: OnImage(); return TRUE;
      case kIdTextOnly: OnText(); return TRUE;
      case kIdImageAndText: OnImageAndText(); return TRUE;
      case kIdDefaultImage: OnDefaultImage(); return TRUE;
      case kIdUserImage: OnUserImage(); return TRUE;
      case kIdNew: OnAddImage(); return TRUE;
      case kIdEdit: OnEditImage(); return TRUE;
      default: break;
    }
  }
  // OK and Cancel also go this way, which is how the base class reaches OnOK.
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CButtonAppearanceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Painting is dispatched by hand here, and the message must not reach the base class after
  // OnPaint has validated the window.
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
