// CKitCustomizePage and CButtonsTextList: the categories, the commands of the chosen category
// drawn as the looks draw them in customize lists, the description, and dragging a command out.
#include "uilib/toolbars/customize/kitcustomizepage.h"

#include <cstring>

#include "platform/app/ddx.h"
#include "platform/app/frame.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/oledrag.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// Fills a list with the commands of the chosen category and lets one be dragged out with the
// mouse. A category item carries a pointer to a list of buttons, and OnSelchangeCategory turns
// that into command rows whose item data is the button itself. The list control reads that pointer
// back to draw a row and to start the drag, and the page reads it to show the description. The
// rows own nothing, so the buttons must outlive them.
constexpr UINT kDialog = 16104;
constexpr int kIdCategories = 16601;
constexpr int kIdCommands = 16602;
constexpr int kCommandsIdDescription = 16603;
constexpr UINT kRemoveCursor = 16133;

}  // namespace

// ---- CButtonsTextList ----

void CButtonsTextList::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  // Six pixels more than the menu image in both directions: a 16 by 16 image gives 22 by 22.
  m_sizeButton = CKitToolBar::MenuImageSize() + CSize(6, 6);
}

// A fixed-height owner-drawn list is measured while it is being created, which can be before
// PreSubclassWindow has run, so the size is worked out here if it is still zero. The row height is
// only raised, never lowered.
void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  if (m_sizeButton.cy == 0) m_sizeButton = CKitToolBar::MenuImageSize() + CSize(6, 6);
  if ((int)lpMIS->itemHeight < m_sizeButton.cy) lpMIS->itemHeight = (UINT)m_sizeButton.cy;
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Windows passes item -1 for an empty list that has to show its focus.
  if ((int)lpDIS->itemID < 0) return;
  auto* pButton = reinterpret_cast<CKitToolbarButton*>(GetItemData((int)lpDIS->itemID));
  if (pButton == nullptr) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rect(lpDIS->rcItem);
  // The row may show the button's custom text, so the row text is put into the button for the
  // drawing call only. Without the restore at the end the button would keep the list's wording.
  const CString strSaved = pButton->m_strText;
  GetText((int)lpDIS->itemID, pButton->m_strText);
  CKitVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, rect, FALSE);
  const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) && (lpDIS->itemState & ODS_FOCUS);
  pButton->OnDrawOnCustomizeList(pDC, rect, bSelected);
  pButton->m_strText = strSaved;
}

LRESULT CButtonsTextList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The casts through short keep the sign of negative coordinates.
      OnLButtonDown((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      return 0;
    case WM_ERASEBKGND: {
      CRect rect;
      GetClientRect(&rect);
      CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      CKitVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, rect, FALSE);
      return TRUE;
    }
    default:
      return CListBox::WindowProc(message, wParam, lParam);
  }
}

void CButtonsTextList::OnLButtonDown(UINT nFlags, CPoint point) {
  // The base procedure is called directly, because sending the message would come back to this
  // method. It also moves the selection, so GetCurSel already sees the row just pressed.
  CListBox::WindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  const int iSel = GetCurSel();
  if (iSel < 0) return;
  CRect rectItem;
  GetItemRect(iSel, &rectItem);
  // A press in the empty area below the last row starts no drag, even though some row is selected.
  if (!rectItem.PtInRect(point)) return;
  // Ends the list's own mouse tracking before the drag takes over the mouse.
  SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
  auto* pButton = reinterpret_cast<CKitToolbarButton*>(GetItemData(iSel));
  if (pButton == nullptr) return;

  COleDataSource srcItem;
  // The flag is up only while PrepareDrag runs, so the button does not stay marked afterwards.
  pButton->m_bDragFromCollection = TRUE;
  pButton->PrepareDrag(srcItem);
  pButton->m_bDragFromCollection = FALSE;
  if (HCURSOR hcur = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kRemoveCursor))) ::SetCursor(hcur);
  // The drop source is a shared object, so what an earlier drag left in these flags is overwritten
  // first.
  CKitToolbarDropSource& source = KitToolbarDropSource();
  source.m_bDeleteOnDrop = TRUE;
  source.m_bEscapePressed = FALSE;
  source.m_bDragBegun = FALSE;
  ClientToScreen(&rectItem);
  SetCapture();
  srcItem.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectItem, &source);
}

// ---- CKitCustomizePage ----

CKitCustomizePage::CKitCustomizePage() : CPropertyPage(kDialog) {}

void CKitCustomizePage::SetAllCommandsCategoryName(LPCSTR lpszCategoryName) {
  m_strAllCategory = lpszCategoryName != nullptr ? lpszCategoryName : "";
}

// Null when the page sits in another kind of sheet; the callers test for it.
CKitToolbarCustomize* CKitCustomizePage::Sheet() const { return dynamic_cast<CKitToolbarCustomize*>(GetSheet()); }

void CKitCustomizePage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kIdCategories, m_wndCategory);
  DDX_Control(pDX, kIdCommands, m_wndTools);
  DDX_Text(pDX, kCommandsIdDescription, m_strButtonDescription);
}

BOOL CKitCustomizePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CKitToolbarCustomize* pSheet = Sheet()) pSheet->FillCategoriesListBox(m_wndCategory, TRUE);
  m_wndCategory.SetCurSel(0);
  // SetCurSel sends no LBN_SELCHANGE, so the command list is filled by a direct call.
  OnSelchangeCategory();
  return TRUE;
}

BOOL CKitCustomizePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == LBN_SELCHANGE) {
    if (LOWORD(wParam) == kIdCategories) {
      OnSelchangeCategory();
      return TRUE;
    }
    if (LOWORD(wParam) == kIdCommands) {
      const int iSel = m_wndTools.GetCurSel();
      ShowCommandDescription(iSel < 0 ? nullptr : reinterpret_cast<CKitToolbarButton*>(m_wndTools.GetItemData(iSel)));
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitCustomizePage::OnSelchangeCategory() {
  UpdateData();
  const int iCategory = m_wndCategory.GetCurSel();
  if (iCategory < 0) return;
  CWaitCursor wait;
  m_wndTools.SetRedraw(FALSE);
  m_wndTools.ResetContent();
  CString strCategory;
  m_wndCategory.GetText(iCategory, strCategory);
  const BOOL bAllCommands = strcmp(strCategory, m_strAllCategory) == 0;
  // The rows are gone, so the remembered button and its description go too.
  ShowCommandDescription(nullptr);

  auto* pList = reinterpret_cast<CObList*>(m_wndCategory.GetItemData(iCategory));
  CKitToolbarCustomize* pSheet = Sheet();
  if (pList != nullptr) {
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
      auto* pButton = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
      // Marks a button that has a command for which the command manager finds no image.
      pButton->m_bUserButton =
          pButton->m_nID != (UINT)-1 && GetCommandManager()->GetCmdImage(pButton->m_nID, FALSE) == -1;
      CString strText = pButton->m_strText;
      // The custom text replaces the plain one where the plain one could be ambiguous: two
      // commands "Open" in one category give a count of 2, so both show their custom texts if they
      // have any.
      if (!pButton->m_strTextCustom.IsEmpty() &&
          (bAllCommands || (pSheet != nullptr && pSheet->GetCountInCategory(strText, *pList) > 1)))
        strText = pButton->m_strTextCustom;
      int iIndex = -1;
      // With rows "Copy" and "Paste", "Cut" stops at "Paste" and goes in at 1. Equal texts keep
      // their order of arrival, and a text with no greater row leaves iIndex at -1 and is added
      // below.
      if (bAllCommands) {
        // In byte order of the shown texts.
        for (int i = 0; i < m_wndTools.GetCount(); ++i) {
          CString strItem;
          m_wndTools.GetText(i, strItem);
          if (strcmp(strItem, strText) > 0) {
            iIndex = m_wndTools.InsertString(i, strText);
            break;
          }
        }
      }
      if (iIndex < 0) iIndex = m_wndTools.AddString(strText);
      m_wndTools.SetItemData(iIndex, (DWORD_PTR)pButton);
    }
  }
  m_wndTools.SetRedraw(TRUE);
  m_wndTools.Invalidate();
}

void CKitCustomizePage::ShowCommandDescription(CKitToolbarButton* pButton) {
  m_strButtonDescription.Empty();
  if (pButton != nullptr) {
    CKitToolbarCustomize* pSheet = Sheet();
    CFrameWnd* pFrame = pSheet != nullptr ? pSheet->GetFrame() : GetParentFrame();
    if (pButton->m_nID != 0) {
      if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->GetMessageString(pButton->m_nID, m_strButtonDescription);
    } else {
      m_strButtonDescription = pButton->m_strText;
    }
  }
  m_pSelButton = pButton;
  // The page can be asked for a description before its window exists; then only the members are
  // set.
  if (GetSafeHwnd() != nullptr) UpdateData(FALSE);
}
