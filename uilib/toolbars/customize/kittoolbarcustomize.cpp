// CKitToolbarCustomize: construction with its pages, the modeless window and its Close and Help
// buttons, the customization mode of the frame, and the command catalogue.
#include "uilib/toolbars/customize/kittoolbarcustomize.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/controls/ctlwrap.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/customize/buttonappearancedlg.h"
#include "uilib/toolbars/customize/kitcustomizepage.h"
#include "uilib/toolbars/customize/kitimageeditdlg.h"
#include "uilib/toolbars/customize/kitkeyboardpage.h"
#include "uilib/toolbars/customize/kitmenupage.h"
#include "uilib/toolbars/customize/kitmousepage.h"
#include "uilib/toolbars/customize/kitoptionspage.h"
#include "uilib/toolbars/customize/kittoolbarspage.h"
#include "uilib/toolbars/customize/kittoolspage.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kitbasetoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Gives the sheet run-time class information without dynamic creation: it needs a frame and flags,
// so it is built through its constructor.
IMPLEMENT_DYNAMIC(CKitToolbarCustomize, CPropertySheet)

CKitToolbarCustomize* CKitToolbarCustomize::s_pOpenSheet = nullptr;

namespace {

constexpr UINT kStrTitle = 16103;
constexpr UINT kStrClose = 16105;
constexpr UINT kStrAllCommands = 16110;
constexpr UINT kStrNewMenu = 16014;
constexpr UINT kBmpHelp = 16131;           // 16 colours
constexpr UINT kBmpHelpHighColor = 17067;  // 24 bits

// The help id of a page's control is its id plus this.
constexpr DWORD kHelpIdBase = 0x41000;

// Pairs of control id and help id for the context help of the pages' controls, ended by a zero
// pair: the Commands, Toolbars, Menu, Mouse, Keyboard and Options pages.
const DWORD* ContextHelpIds() {
  // Built on the first call and kept for the life of the program, so the pointer handed out stays
  // valid after this function returns.
  static const std::vector<DWORD> ids = [] {
    std::vector<DWORD> pairs;
    // Both ends of a range are included. Control 16601 gives the pair 16601 and 282841, which is
    // 16601 + 0x41000, the same sum WindowProc uses for F1.
    const std::pair<DWORD, DWORD> kRanges[] = {{16601, 16603}, {16611, 16617}, {16621, 16626}, {16631, 16634},
                                               {16601, 16601}, {16641, 16647}, {16651, 16657}};
    for (const auto& range : kRanges) {
      for (DWORD nID = range.first; nID <= range.second; ++nID) {
        pairs.push_back(nID);
        pairs.push_back(nID + kHelpIdBase);
      }
    }
    // The receiver gets a bare pointer without a length, so it can find the end of the table only
    // by these zeros.
    pairs.push_back(0);
    pairs.push_back(0);
    return pairs;
  }();
  return ids.data();
}

// Windows of these classes stay usable while the frame is customized.
BOOL StaysActive(CWnd* pWnd) {
  // A child window without a permanent CWnd object arrives here as null and counts as one to
  // disable.
  if (pWnd == nullptr) return FALSE;
  // Walking up the base classes makes a class derived from one of those listed stay active as
  // well. Comparing names rather than class objects spares this file the definitions of those
  // classes.
  for (CRuntimeClass* pClass = pWnd->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass) {
    for (const char* lpszName : {"CDockBar", "CKitDockBar", "CKitOutlookBar", "CKitReBar", "CKitToolBar"})
      if (strcmp(pClass->m_lpszClassName, lpszName) == 0) return TRUE;
  }
  return FALSE;
}

// The sheet hears of bars shown and hidden while it is open; the bars' appearance requests run
// the button appearance dialog.
const bool g_bHooksInstalled = [] {
  // The toolbars call through these pointers and need not know the sheet. When no sheet is open, a
  // bar being shown or hidden has nobody to tell.
  CKitToolBar::s_CustomizeHooks.pfnShowToolBar = [](CKitToolBar* pBar, BOOL bShow) {
    if (CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet()) pSheet->ShowToolBar(pBar, bShow);
  };
  CKitToolBar::s_CustomizeHooks.pfnEditAppearance = [](CKitToolbarButton* pButton, CKitToolBarImages* pUserImages,
                                                       CWnd* pBar, BOOL bMenuMode) -> BOOL {
    // The dialog is modal and does not use the open sheet, so the bars can ask for it at other
    // times too. TRUE goes back only when it is closed with OK.
    CButtonAppearanceDlg dlg(pButton, pUserImages, pBar, 0, bMenuMode);
    return dlg.DoModal() == IDOK;
  };
  return true;
}();

// The frame's menu bar, when it has one (a library menu bar among its toolbars).
CKitMenuBar* MenuBarOf(CFrameWnd* pFrame) {
  const CObList& bars = CKitToolBar::GetAllToolbars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = dynamic_cast<CKitMenuBar*>(static_cast<CObject*>(bars.GetNext(pos)));
    // Toolbars of other frames share the same list, so the bar's top-level frame must match as
    // well, and a menu bar without a window is passed over.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetTopLevelFrame() == pFrame) return pBar;
  }
  return nullptr;
}

BOOL HasMenuBar(CFrameWnd* pFrame) { return pFrame != nullptr && MenuBarOf(pFrame) != nullptr; }

// A menu item's text (at most 1024 characters).
CString MenuItemText(HMENU hMenu, int i) {
  // The buffer starts zero-filled, so an item without a string gives an empty text.
  char szText[1025] = {};
  ::GetMenuStringA(hMenu, (UINT)i, szText, 1024, MF_BYPOSITION);
  return CString(szText);
}

// "File" + "Open File...\tCtrl+O" gives "FileOpenFile...": each letter after a blank upper
// case, the blanks gone, everything from the tab on cut.
CString AlternativeName(const CString& strPath, const CString& strItem) {
  // The path and the item are joined without a blank, so the item's first letter keeps its case:
  // "Edit" and "paste" give "Editpaste". In the example above the cut leaves "FileOpen File...",
  // and the one blank is dropped.
  CString strIn = strPath + strItem;
  const int iTab = strIn.Find('\t');
  if (iTab >= 0) strIn = strIn.Left(iTab);
  CString strOut;
  BOOL bUpper = FALSE;
  for (int i = 0; i < strIn.GetLength(); ++i) {
    const char c = strIn[i];
    if (c == ' ') {
      // The flag stays set across several blanks in a row, until the next letter uses it.
      bUpper = TRUE;
      continue;
    }
    // The cast keeps characters above 127 from reaching toupper as negative values, for which its
    // result is undefined.
    strOut += bUpper ? (char)::toupper((unsigned char)c) : c;
    bUpper = FALSE;
  }
  return strOut;
}

}  // namespace

UINT CKitToolbarCustomize::GetCustomizeMessage() {
  // Windows returns the same number for the same string, so the frame can compare an incoming
  // message with this function's result. The static keeps registration to one call.
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_CUSTOMIZE");
  return msg;
}

UINT CKitToolbarCustomize::GetCustomizeHelpMessage() {
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_CUSTOMIZEHELP");
  return msg;
}

// Building happens in a fixed order: flags, pages, names, then the catalogue. Pages take part in
// the last steps without having windows, and the catalogue needs the name of the all-commands
// category. No customization starts here; Create does that.
CKitToolbarCustomize::CKitToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                           CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages)
    : CPropertySheet("", pWndParentFrame, 0),
      m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags),
      m_bMenuAmpersand((uiFlags & KIT_CUSTOMIZE_MENUAMPERS) != 0) {
  (void)g_bHooksInstalled;
  // The caller passes classes, not objects. Each is instantiated here, and anything that is not a
  // property page is deleted again. The pages that remain belong to the sheet, which deletes them
  // in its destructor.
  if (plistCustomPages != nullptr) {
    for (POSITION pos = plistCustomPages->GetHeadPosition(); pos != nullptr;) {
      CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
      CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
      if (auto* pPage = dynamic_cast<CPropertyPage*>(pObject))
        m_listCustomPages.push_back(pPage);
      else
        delete pObject;
    }
  }
  if (!CKitVisualManager::GetInstance()->IsLook2000Allowed()) m_uiFlags &= ~KIT_CUSTOMIZE_LOOK_2000;
  m_uiFlags &= ~0x40u;
  // The header flags are read when the property sheet window is created, so they must be set
  // before Create.
  if (!(m_uiFlags & KIT_CUSTOMIZE_NOHELP)) m_psh.dwFlags |= PSH_HASHELP;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;

  // Pages are constructed even when they are not added below, because later code uses some of them
  // regardless, such as the keyboard page for the category name. The Tools page is the exception:
  // it stays null under KIT_CUSTOMIZE_NOTOOLS, so its users test for it.
  m_pCustomizePage = new CKitCustomizePage;
  m_pToolbarsPage = new CKitToolbarsPage(pWndParentFrame);
  m_pKeyboardPage = new CKitKeyboardPage(pWndParentFrame, bAutoSetFromMenus);
  m_pMenuPage = new CKitMenuPage(pWndParentFrame, bAutoSetFromMenus);
  m_pMousePage = new CKitMousePage;
  m_pOptionsPage = new CKitOptionsPage(HasMenuBar(pWndParentFrame));
  if (!(m_uiFlags & KIT_CUSTOMIZE_NOTOOLS)) m_pToolsPage = new CKitToolsPage;
  AddPage(m_pCustomizePage);
  AddPage(m_pToolbarsPage);
  // Whether a page appears depends on the service behind it: a tools manager, a keyboard manager
  // with an accelerator table in the frame, a context menu manager or a menu bar, and a mouse
  // manager.
  if (m_pToolsPage != nullptr && g_pUserToolsManager != nullptr) AddPage(m_pToolsPage);
  if (g_pKeyboardManager != nullptr && pWndParentFrame != nullptr && pWndParentFrame->GetDefaultAccelerator() != nullptr)
    AddPage(m_pKeyboardPage);
  if (g_pContextMenuManager != nullptr || HasMenuBar(pWndParentFrame)) AddPage(m_pMenuPage);
  if (g_pMouseManager != nullptr) AddPage(m_pMousePage);
  // The application's pages go after the library's own but before Options, which stays last.
  for (CPropertyPage* pPage : m_listCustomPages) AddPage(pPage);
  AddPage(m_pOptionsPage);

  CString str;
  str.LoadString(kStrTitle);
  SetTitle(str);
  // This must be loaded before the first AddButton call: CategoryList and AddButton compare names
  // with it to treat this category differently from the others.
  m_strAllCommands.LoadString(kStrAllCommands);
  m_pCustomizePage->SetAllCommandsCategoryName(m_strAllCommands);
  m_pKeyboardPage->SetAllCommandsCategoryName(m_strAllCommands);

  if (m_bAutoSetFromMenus) FillAllCommandsFromMenus();

  CString strNewMenu;
  strNewMenu.LoadString(kStrNewMenu);
  // A local prototype is enough, since AddButton stores a copy of its own. The text serves both as
  // category name and as button name.
  CKitToolbarMenuButton newMenu(0, nullptr, -1, strNewMenu);
  AddButton(strNewMenu, newMenu);
}

CKitToolbarCustomize::~CKitToolbarCustomize() {
  // The lists hold plain pointers and do not delete their elements. A command in a category and in
  // the all-commands category has a separate copy in each, so no button is deleted twice.
  for (auto& entry : m_ButtonsByName) {
    CObList* pList = entry.second;
    while (!pList->IsEmpty()) delete pList->RemoveHead();
    delete pList;
  }
  delete m_pCustomizePage;
  delete m_pToolbarsPage;
  delete m_pKeyboardPage;
  delete m_pMenuPage;
  delete m_pMousePage;
  // Null when the Tools page was not wanted; delete accepts that.
  delete m_pToolsPage;
  delete m_pOptionsPage;
  for (CPropertyPage* pPage : m_listCustomPages) delete pPage;
}

BOOL CKitToolbarCustomize::EditButtonImage(CWnd* pWndParent, CBitmap* pBitmap, int nBitsPixel) {
  // The dialog works on the caller's bitmap; TRUE reports that it was closed with OK.
  CKitImageEditDlg dlg(pBitmap, pWndParent, nBitsPixel);
  return dlg.DoModal() == IDOK;
}

BOOL CKitToolbarCustomize::Create() {
  DWORD dwExStyle = 0;
  // The sheet follows the frame's right-to-left layout so that both are mirrored alike.
  if (m_pParentFrame != nullptr && (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL)) dwExStyle |= WS_EX_LAYOUTRTL;
  if (m_uiFlags & KIT_CUSTOMIZE_CONTEXT_HELP) dwExStyle |= WS_EX_CONTEXTHELP;
  // The style -1 asks the property sheet for its default modeless style. The frame enters
  // customization mode only once the window exists, so after a failure here it has not been
  // switched by this function.
  if (!CPropertySheet::Create(m_pParentFrame, (DWORD)-1, dwExStyle)) return FALSE;
  SetCustomizeMode(TRUE);
  return TRUE;
}

LRESULT CKitToolbarCustomize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The sheet becomes the open one after the base class has handled WM_CREATE, which comes before
  // OnInitDialog. From then on the toolbar hooks can find it, until PostNcDestroy clears the
  // pointer.
  if (message == WM_CREATE) {
    const LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
    s_pOpenSheet = this;
    return lResult;
  }
  if (message == WM_HELP) {
    // With context help, F1 on a control shows that control's popup help from the
    // application's help; any other help request goes to the frame as the Help button's.
    const auto* pInfo = (const HELPINFO*)lParam;
    // lParam describes where help was asked for; the control id in it is meaningful as a control's
    // only for a window, not for a menu item.
    if ((m_uiFlags & KIT_CUSTOMIZE_CONTEXT_HELP) != 0 && pInfo != nullptr && pInfo->iContextType == HELPINFO_WINDOW) {
      // The sum gives the same help ids as the table in ContextHelpIds; a change to the base must
      // reach both.
      if (CWinApp* pApp = AfxGetApp()) pApp->WinHelp((DWORD_PTR)pInfo->iCtrlId + kHelpIdBase, HELP_CONTEXTPOPUP);
    } else if (m_pParentFrame != nullptr) {
      // The frame receives the index of the page on show and the sheet itself. SendMessage returns
      // after the frame has handled it, so the sheet pointer needs to be valid only that long.
      m_pParentFrame->SendMessage(GetCustomizeHelpMessage(), (WPARAM)GetActiveIndex(), (LPARAM)this);
    }
    return TRUE;
  }
  if (message == WM_CONTEXTMENU && (m_uiFlags & KIT_CUSTOMIZE_CONTEXT_HELP) != 0 && TheWorkspace() != nullptr) {
    // A right click on a control: the workspace's context help over the pages' controls.
    TheWorkspace()->OnWinHelp(CWnd::FromHandle((HWND)wParam), (DWORD_PTR)ContextHelpIds());
    return 0;
  }
  return CPropertySheet::WindowProc(message, wParam, lParam);
}

BOOL CKitToolbarCustomize::OnInitDialog() {
  // The base class must run first, as the buttons rearranged below are looked up in the finished
  // window.
  const BOOL bResult = CPropertySheet::OnInitDialog();
  // No OK and no Apply: every change is live. Cancel becomes Close, at the right edge.
  CWnd* pOK = GetDlgItem(IDOK);
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  CWnd* pHelp = GetDlgItem(IDHELP);
  // Without both buttons there is nothing to measure and the default layout stays.
  if (pOK != nullptr && pCancel != nullptr) {
    CRect rectOK, rectCancel;
    pOK->GetWindowRect(&rectOK);
    pCancel->GetWindowRect(&rectCancel);
    // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its parent's
    // client coordinates.
    ScreenToClient(&rectOK);
    ScreenToClient(&rectCancel);
    pOK->ShowWindow(SW_HIDE);
    // Hiding alone would leave OK as the button that Enter presses. It is also disabled and loses
    // the default style, and Close takes that role below.
    pOK->EnableWindow(FALSE);
    pOK->ModifyStyle(BS_DEFPUSHBUTTON, 0);
    CRect rectClient;
    GetClientRect(&rectClient);
    // Close keeps its width and ends 8 pixels from the right edge: in a client area 400 wide, a
    // button 75 wide starts at 317.
    const int x = rectClient.right - 8 - rectCancel.Width();
    if (pHelp != nullptr && (m_uiFlags & KIT_CUSTOMIZE_NOHELP) == 0) {
      // Help is the help image, sized to it, at the left edge where it cannot be mistaken for
      // Close.
      if (m_btnHelp.GetSafeHwnd() == nullptr && m_btnHelp.SubclassDlgItem(IDHELP, this)) pHelp = &m_btnHelp;
      // When subclassing fails, pHelp is still the ordinary button. It then keeps its caption and
      // size and is only moved and shown.
      if (pHelp == &m_btnHelp) {
        m_btnHelp.SetImage(g_KitGlobalData.CanUseHighColorImages() ? kBmpHelpHighColor : kBmpHelp);
        // The caption is removed before the button is sized, so that SizeToContent measures the
        // image alone.
        m_btnHelp.SetWindowText("");
        m_btnHelp.SizeToContent();
      }
      // SWP_NOSIZE keeps the size the button has just been given; only the position changes.
      pHelp->SetWindowPos(nullptr, 8, rectCancel.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      pHelp->ShowWindow(SW_SHOW);
      pHelp->EnableWindow(TRUE);
    } else if (pHelp != nullptr) {
      pHelp->ShowWindow(SW_HIDE);
      pHelp->EnableWindow(FALSE);
    }
    pCancel->SetWindowPos(nullptr, x, rectCancel.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pCancel->ShowWindow(SW_SHOW);
    pCancel->EnableWindow(TRUE);
    pCancel->ModifyStyle(0, BS_DEFPUSHBUTTON);
    ::SendMessageA(m_hWnd, DM_SETDEFID, IDCANCEL, 0);
    CString strClose;
    strClose.LoadString(kStrClose);
    pCancel->SetWindowText(strClose);
  }
  return bResult;
}

BOOL CKitToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    // Escape arrives here as well as the Close button, so both pass the check of the user tools.
    case IDCANCEL:
      if (g_pUserToolsManager != nullptr && m_pToolsPage != nullptr &&
          !CheckToolsValidity(g_pUserToolsManager->GetUserTools())) {
        // The tools are not right yet: the Tools page shows, the sheet stays.
        if (GetActivePage() != m_pToolsPage) SetActivePage(m_pToolsPage);
        return TRUE;
      }
      // The sheet is modeless, so it is destroyed rather than ended like a modal dialog.
      // PostNcDestroy deletes the object during this call, and no member may be touched
      // afterwards.
      DestroyWindow();
      return TRUE;
    case IDHELP:
      if (m_pParentFrame != nullptr)
        m_pParentFrame->SendMessage(GetCustomizeHelpMessage(), (WPARAM)GetActiveIndex(), (LPARAM)this);
      return TRUE;
    default:
      return CPropertySheet::OnCommand(wParam, lParam);
  }
}

void CKitToolbarCustomize::PostNcDestroy() {
  // Cleared before the mode ends, so that a toolbar shown or hidden while the frame returns to
  // normal no longer reaches the sheet, whose windows are already gone.
  s_pOpenSheet = nullptr;
  SetCustomizeMode(FALSE);
  CPropertySheet::PostNcDestroy();
  // The sheet deletes itself with its window, so it must be created with new, and nobody may keep
  // a pointer to it past this point.
  delete this;
}

// ---- Customization mode of the frame ----

void CKitToolbarCustomize::SetCustomizeMode(BOOL bSetMode) {
  CWaitCursor wait;
  if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr) {
    // Walks the frame's direct children only. Disabling a parent also keeps input from the windows
    // inside it, so there is no need to go deeper.
    for (HWND hwnd = ::GetWindow(m_pParentFrame->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
      // FromHandlePermanent makes no temporary object: a window the library does not know gives
      // null, and StaysActive then answers FALSE.
      if (!StaysActive(CWnd::FromHandlePermanent(hwnd))) ::EnableWindow(hwnd, !bSetMode);
    }
    // Floating frames of the frame's other bars (panes) take no input either; those of
    // toolbars stay active.
    auto* pDocking = dynamic_cast<CKitFrameDocking*>(m_pParentFrame);
    // Docking support is a separate base class of the frame, hence the cast; a frame without it
    // has no floating frames to handle here.
    CKitDockManager* pManager = pDocking != nullptr ? pDocking->GetDockManager() : nullptr;
    if (pManager != nullptr) {
      for (POSITION pos = pManager->GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
        auto* pMiniFrame = dynamic_cast<CKitMiniFrameWnd*>(pManager->GetMiniFrames().GetNext(pos));
        if (pMiniFrame == nullptr || pMiniFrame->GetSafeHwnd() == nullptr) continue;
        CKitBaseControlBar* pBar = pMiniFrame->GetControlBar();
        // Floating toolbars must take input because their buttons are being edited. A floating
        // frame without a bar is treated like that of a pane.
        if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CKitBaseToolBar))) continue;
        pMiniFrame->EnableWindow(!bSetMode);
      }
    }
  }
  // The toolbars get the sheet as the sign that customization is on, and null when it ends. This
  // comes before the return below because it must happen even when the frame's window is already
  // gone.
  CKitToolBar::SetCustomizeMode(bSetMode ? this : nullptr);
  if (m_pParentFrame == nullptr || m_pParentFrame->GetSafeHwnd() == nullptr) return;
  // The frame is told last, when its windows and the toolbars have already switched, so its
  // handler sees the new state.
  m_pParentFrame->SendMessage(GetCustomizeMessage(), (WPARAM)bSetMode, 0);
  if (!bSetMode) {
    CFrameWnd* pActive = m_pParentFrame->GetActiveFrame();
    // In an MDI frame the active child gets the focus back. The message is posted, so it is
    // handled after the sheet has finished closing. When GetActiveFrame returns the frame itself,
    // there is no child to notify.
    if (pActive != nullptr && pActive != m_pParentFrame) pActive->PostMessage(WM_SETFOCUS);
  }
}

void CKitToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable) {
  if (m_pToolbarsPage != nullptr) m_pToolbarsPage->EnableUserDefinedToolbars(bEnable);
}

void CKitToolbarCustomize::ShowToolBar(CKitToolBar* pToolBar, BOOL bShow) {
  // Keeps the check mark on the Toolbars page in step when a bar is shown or hidden elsewhere; the
  // call comes from the hook installed at the top.
  if (m_pToolbarsPage != nullptr) m_pToolbarsPage->SetToolbarChecked(pToolBar, bShow);
}

// ---- The catalogue ----

CObList* CKitToolbarCustomize::CategoryList(const CString& strName, BOOL bCreate) {
  // The map finds a category by name, and m_strCategoriesList remembers the order of creation.
  // Both are extended together here, which ForEachListedCategory relies on.
  auto it = m_ButtonsByName.find(strName);
  if (it != m_ButtonsByName.end()) return it->second;
  if (!bCreate) return nullptr;
  auto* pList = new CObList;
  m_ButtonsByName[strName] = pList;
  // The all-commands category stays out of the ordered list because ForEachListedCategory adds it
  // at the end by itself.
  if (strName != m_strAllCommands) m_strCategoriesList.AddTail(strName);
  return pList;
}

const CObList* CKitToolbarCustomize::GetCategoryButtons(LPCSTR lpszCategory) const {
  auto it = m_ButtonsByName.find(CString(lpszCategory != nullptr ? lpszCategory : ""));
  return it != m_ButtonsByName.end() ? it->second : nullptr;
}

// The button is filtered, named, checked against the category and copied; the caller keeps the
// original. Returning early is normal: a button that may not be edited, has no name or is already
// present is passed over without a report.
void CKitToolbarCustomize::AddButton(LPCSTR lpszCategory, const CKitToolbarButton& button, int iInsertBefore) {
  auto& src = const_cast<CKitToolbarButton&>(button);
  if (!src.IsEditable() || !CKitToolBar::IsCommandPermitted(button.m_nID)) return;

  CString strName = button.m_strText;
  strName.Trim();
  BOOL bUserTool = FALSE;
  if (g_pUserToolsManager != nullptr && button.m_nID >= g_pUserToolsManager->GetFirstToolCommand() &&
      button.m_nID <= g_pUserToolsManager->GetLastToolCommand()) {
    CKitUserTool* pTool = g_pUserToolsManager->ToolForCommand(button.m_nID);
    // Commands in the tools range take their name from the user tool, whatever the button says. A
    // command in the range with no tool behind it is not offered.
    if (pTool == nullptr) return;
    strName = pTool->m_strLabel;
    bUserTool = TRUE;
  }
  if (!strName.IsEmpty()) {
    if (!m_bMenuAmpersand) strName = CKitToolbarButton::StripMnemonics(strName);
    // Menu texts carry their shortcut after a tab, as in "Open...\tCtrl+O", and only the part
    // before it is a name.
    const int iTab = strName.Find('\t');
    if (iTab >= 0) strName = strName.Left(iTab);
  }
  if (strName.IsEmpty()) {
    CString strCmd;
    // The last source of a name is the command's string resource, where the short name follows the
    // prompt after a line break: "Open a document\nOpen" gives "Open". Without a line break the
    // name stays empty and the button is dropped.
    if (button.m_nID != 0 && button.m_nID != (UINT)-1 && strCmd.LoadString(button.m_nID)) {
      const int iNewLine = strCmd.Find('\n');
      if (iNewLine >= 0) strName = strCmd.Mid(iNewLine + 1);
    }
  }
  if (strName.IsEmpty()) return;

  const CString strCategory(lpszCategory != nullptr ? lpszCategory : "");
  if (CObList* pExisting = CategoryList(strCategory, FALSE)) {
    for (POSITION pos = pExisting->GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(pExisting->GetNext(pos));
      // The id -1 is shared by items that are not commands, so these are told apart by text; real
      // commands are compared by id.
      const BOOL bSame = button.m_nID != (UINT)-1 ? p->m_nID == button.m_nID : p->m_strText == button.m_strText;
      if (bSame) {
        if (p->m_strText.IsEmpty()) p->m_strText = button.m_strText;
        return;
      }
    }
  }
  // The category is created only now, so a button rejected above does not leave an empty one
  // behind.
  CObList* pList = CategoryList(strCategory, TRUE);

  // Creating through the run-time class keeps the copy's real type, such as a menu button, which a
  // plain CKitToolbarButton copy would lose. The class must therefore support dynamic creation.
  CObject* pObject = button.GetRuntimeClass()->CreateObject();
  auto* pCopy = dynamic_cast<CKitToolbarButton*>(pObject);
  if (pCopy == nullptr) {
    delete pObject;
    return;
  }
  pCopy->CopyFrom(button);
  // CopyFrom has brought the original text along, so the cleaned name is set after it.
  pCopy->m_strText = strName;
  if (bUserTool) pCopy->SetImage(0);
  // FindIndex gives null for a position past the end, so an index of 5 in a list of three appends
  // just as a negative one does.
  POSITION posBefore = iInsertBefore >= 0 ? pList->FindIndex(iInsertBefore) : nullptr;
  if (posBefore != nullptr)
    pList->InsertBefore(posBefore, pCopy);
  else
    pList->AddTail(pCopy);

  // Each command is also entered in the all-commands category, at its end. The call goes one level
  // deep, because there the category names are equal. A command found in two categories still
  // appears once, since the second entry is refused as a duplicate.
  if (strCategory != m_strAllCommands) AddButton(m_strAllCommands, button);
  pCopy->OnAddToCustomizePage();
}

void CKitToolbarCustomize::AddToolsButtons(LPCSTR lpszCategory) {
  if (g_pUserToolsManager == nullptr) return;
  const CObList& tools = g_pUserToolsManager->GetUserTools();
  for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
    auto* pTool = static_cast<CKitUserTool*>(tools.GetNext(pos));
    // A temporary button per tool is enough, because AddButton copies it; AddButton then looks the
    // tool up again by its command.
    CKitToolbarButton button(pTool->GetCommandId(), 0, pTool->m_strLabel);
    AddButton(lpszCategory, button);
  }
}

// Works through a menu recursively. The first menu level supplies the category, and deeper levels
// keep it while the path grows. For "As Text" under "File" and "Export" the category is "File",
// the path "FileExport" and the alternative name "FileExportAsText".
void CKitToolbarCustomize::AddMenuCommands(HMENU hMenu, LPCSTR lpszCategory, LPCSTR lpszMenuPath) {
  if (hMenu == nullptr) return;
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    const UINT uiID = ::GetMenuItemID(hMenu, i);
    CString strText = MenuItemText(hMenu, i);
    if (!m_bMenuAmpersand) strText = CKitToolbarButton::StripMnemonics(strText);
    // Sub-menus must be dealt with before the id is looked at, because GetMenuItemID gives -1 for
    // them.
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
      const CString strPath = CString(lpszMenuPath != nullptr ? lpszMenuPath : "") + strText;
      const CString strCategory =
          lpszCategory != nullptr ? CString(lpszCategory) : CKitToolbarButton::StripMnemonics(MenuItemText(hMenu, i));
      AddMenuCommands(hSub, strCategory, strPath);
      continue;
    }
    if (uiID == 0) continue;  // a separator
    // This item only marks the place of the user tools; inside a category the current tools are
    // added in its stead.
    if (g_pUserToolsManager != nullptr && uiID == g_pUserToolsManager->GetToolsCommand() && lpszCategory != nullptr) {
      AddToolsButtons(lpszCategory);
      continue;
    }
    CKitToolbarButton button(uiID, -1, strText);
    // The alternative name tells apart items with equal texts in different menus, and
    // FillAllCommandsList prefers it to the plain text.
    if (lpszMenuPath != nullptr) button.m_strTextCustom = AlternativeName(lpszMenuPath, strText);
    // An item directly in the top menu has no category, so it goes to the all-commands one.
    AddButton(lpszCategory != nullptr ? lpszCategory : (LPCSTR)m_strAllCommands, button);
  }
}

void CKitToolbarCustomize::FillAllCommandsFromMenus() {
  if (CWinApp* pApp = AfxGetApp()) {
    // The templates come before the default menu. Commands shared by several menus are stored once
    // per category, with the text of the menu that was read first.
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
      auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pApp->GetNextDocTemplate(pos));
      if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr) AddMenuCommands(pTemplate->m_hMenuShared);
    }
  }
  // Then the frame's default menu, as its menu bar keeps it.
  if (CKitMenuBar* pMenuBar = MenuBarOf(m_pParentFrame)) AddMenuCommands(pMenuBar->GetDefaultMenu());
}

void CKitToolbarCustomize::ForEachListedCategory(BOOL bAddEmpty,
                                                 const std::function<void(const CString&, CObList*)>& fn) const {
  for (POSITION pos = m_strCategoriesList.GetHeadPosition(); pos != nullptr;) {
    const CString& strName = m_strCategoriesList.GetNext(pos);
    // at() throws for an unknown name; it does not happen here because CategoryList enters each
    // listed name in the map as well.
    CObList* pList = m_ButtonsByName.at(strName);
    // Unless empty categories are wanted, a category needs at least one entry with a real command
    // id. Entries with 0 or -1 do not count, and the loop stops at the first that does.
    BOOL bUseful = bAddEmpty;
    for (POSITION p = pList->GetHeadPosition(); p != nullptr && !bUseful;) {
      const UINT uiID = static_cast<CKitToolbarButton*>(pList->GetNext(p))->m_nID;
      bUseful = uiID != 0 && uiID != (UINT)-1;
    }
    if (bUseful) fn(strName, pList);
  }
  // The all-commands category comes last and is passed on without the test above, as long as it
  // exists.
  auto it = m_ButtonsByName.find(m_strAllCommands);
  if (it != m_ButtonsByName.end()) fn(m_strAllCommands, it->second);
}

void CKitToolbarCustomize::FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty) const {
  ForEachListedCategory(bAddEmpty, [&](const CString& strName, CObList* pList) {
    // The item data is the category's own list, not a copy. It belongs to the sheet, so it must
    // not be changed or deleted through the box. Using the index AddString returns keeps name and
    // list together in a sorted box.
    wndCategory.SetItemData(wndCategory.AddString(strName), (DWORD_PTR)pList);
  });
}

void CKitToolbarCustomize::FillCategoriesListBox(CListBox& wndCategory, BOOL bAddEmpty) const {
  ForEachListedCategory(bAddEmpty, [&](const CString& strName, CObList* pList) {
    // The same rule as for the combo box: the pointer is borrowed from the sheet and lasts as long
    // as it does.
    wndCategory.SetItemData(wndCategory.AddString(strName), (DWORD_PTR)pList);
  });
}

void CKitToolbarCustomize::FillAllCommandsList(CListBox& wndListOfCommands) const {
  // The box is emptied first, so filling it again gives no double entries, and it ends up empty
  // when there is no catalogue.
  wndListOfCommands.ResetContent();
  const CObList* pList = GetCategoryButtons(m_strAllCommands);
  if (pList == nullptr) return;
  for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
    const int i = wndListOfCommands.AddString(p->m_strTextCustom.IsEmpty() ? p->m_strText : p->m_strTextCustom);
    // The command id as item data is what the Mouse page compares when it looks for a view's
    // command, and what it stores when one is chosen.
    wndListOfCommands.SetItemData(i, (DWORD_PTR)p->m_nID);
  }
}

LPCSTR CKitToolbarCustomize::GetCommandName(UINT uiCmd) const {
  const CObList* pList = GetCategoryButtons(m_strAllCommands);
  if (pList == nullptr) return nullptr;
  for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
    // The pointer leads into the stored button's text, so it is valid only while the sheet exists
    // and that text is unchanged. A command not in the catalogue gives null.
    if (p->m_nID == uiCmd) return p->m_strText;
  }
  return nullptr;
}

int CKitToolbarCustomize::GetCountInCategory(LPCSTR lpszItemName, const CObList& lstButtons) const {
  int n = 0;
  // Compares the plain text exactly, including case; the alternative name plays no part, so items
  // from different menus with the same text are counted together.
  for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitToolbarButton*>(lstButtons.GetNext(pos))->m_strText == lpszItemName) ++n;
  return n;
}
