#include "editor/mainfrm.h"

#include <cstdio>
#include <iterator>

#include "editor/drawingtoolbar.h"
#include "editor/palettebuttons.h"
#include "editor/pelmoraprogview.h"
#include "engine/inputmodes.h"
#include "engine/uihooks.h"
#include "platform/app/afxids.h"
#include "platform/app/menu.h"
#include "platform/controls/commctrl.h"
#include "platform/app/winapp.h"
#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

IMPLEMENT_DYNCREATE(CMainFrame, CKitMDIFrameWnd)

namespace {

// Commands of the frame's bar toggles and other items that the resource script does not name.
enum : UINT {
  ID_VIEW_CAPTION_BAR = 11002,
  ID_FIRST_USER_TOOLBAR_ITEM = 14901,
  ID_LAST_USER_TOOLBAR_ITEM = 14910,
  ID_MENU_BAR = 59398,
  ID_FIRST_USER_TOOLBAR = 59432,
  ID_LAST_USER_TOOLBAR = 59441,
  IDS_MAIN_TITLE = 110,
  IDS_WINDOWS_ITEM = 106,
  IDS_FIRST_ZOOM = 5978,
  IDS_LAST_ZOOM = 5990,
};

// Window styles of the toolbars: gripper, top alignment with a bottom border, tooltips,
// fly-by prompts, dynamic size, 3-D border and hide in place; palettes start hidden.
constexpr DWORD kToolbarStyle = 0x504028BC;
constexpr DWORD kPaletteStyle = 0x404028BC;
constexpr DWORD kStandardBarStyle = 0x50402834;
constexpr DWORD kMenuBarStyle = 0x50402808;
constexpr DWORD kStatusBarStyle = 0x50008200;
constexpr DWORD kCaptionBarStyle = WS_CHILD | WS_CLIPSIBLINGS;

// The status bar's panes: the icon, the engine's page, position, size and object texts, the
// stretch pane, then math mode, overwrite, caps lock and num lock.
const UINT kIndicators[] = {59142, 59144, 59145, 59146, 59147, 59143, 59148, 59140, 59137, 59138};
const int kPaneWidths[] = {0, 60, 160, 200, 200, 80};
constexpr UINT kPaneNoBorders = 0x100;
constexpr UINT kPaneStretch = 0x08000000;
constexpr UINT IDB_STATUS_ICON = 123;
constexpr UINT IDB_CAPTION_IMAGE = 119;

// One toolbar of the array: its index, control id, toolbar resource and image resources (cold
// and hot; with a high-colour screen the high-colour bitmap), its window title.
struct ToolbarDef {
  int nIndex;
  UINT nID;
  UINT nResource;
  UINT nHighColorImages;  // 0: the toolbar resource's own
  UINT nTitle;            // 0: a palette (hidden, no title)
};

// In the order they are created: each subject toolbar followed by its palettes.
const ToolbarDef kToolbars[] = {
    {TOOLBAR_FORMULA, 11100, 117, 0, 177},
    {12, 11101, 118, 0, 0},
    {13, 11102, 127, 0, 0},
    {14, 11110, 20001, 0, 0},
    {15, 11112, 20002, 0, 0},
    {16, 11103, 130, 0, 0},
    {17, 11104, 137, 0, 0},
    {18, 11105, 135, 0, 0},
    {19, 11106, 139, 0, 0},
    {20, 11107, 133, 0, 0},
    {21, 11109, 136, 0, 0},
    {22, 11108, 138, 0, 0},
    {TOOLBAR_SYMBOL, 11200, 140, 0, 179},
    {23, 11201, 149, 0, 0},
    {24, 11203, 147, 0, 0},
    {25, 11204, 141, 0, 0},
    {26, 11205, 143, 0, 0},
    {27, 11207, 148, 0, 0},
    {28, 11208, 144, 0, 0},
    {TOOLBAR_LIBERAL_ARTS, 11600, 20005, 0, 188},
    {29, 11601, 20008, 0, 0},
    {30, 11209, 384, 0, 0},
    {TOOLBAR_GEOMETRY, 11300, 151, 0, 182},
    {31, 11301, 189, 0, 0},
    {32, 11309, 391, 0, 0},
    {33, 11303, 155, 0, 0},
    {34, 11304, 157, 0, 0},
    {35, 11302, 152, 0, 0},
    {36, 11307, 188, 0, 0},
    {37, 11306, 162, 0, 0},
    {38, 11308, 380, 0, 0},
    {39, 11310, 501, 0, 0},
    {40, 11311, 142, 0, 0},
    {TOOLBAR_FIGURE_ARRAY, 11007, 390, 0, 0},
    {TOOLBAR_PHYSICS, 11400, 180, 0, 183},
    {41, 11401, 164, 0, 0},
    {42, 11402, 168, 0, 0},
    {43, 11403, 169, 0, 0},
    {44, 11404, 166, 0, 0},
    {45, 11405, 20003, 0, 0},
    {TOOLBAR_CHEMISTRY, 11500, 176, 0, 184},
    {46, 11501, 173, 0, 0},
    {47, 11502, 196, 0, 0},
    {48, 11503, 192, 0, 0},
    {49, 11504, 20004, 0, 0},
    {TOOLBAR_TABLE, 11004, 904, 920, 187},
    {TOOLBAR_DRAWING, 11005, 160, 919, 185},
};

// The toolbar array index of each toggle command.
struct ToggleDef {
  UINT nID;
  int nIndex;
};
const ToggleDef kToggles[] = {
    {ID_VIEW_FORMULA_BAR, TOOLBAR_FORMULA},     {ID_VIEW_SYMBOL_BAR, TOOLBAR_SYMBOL},
    {ID_VIEW_GEOMETRY_BAR, TOOLBAR_GEOMETRY},   {ID_VIEW_PHYSICS_BAR, TOOLBAR_PHYSICS},
    {ID_VIEW_CHEMISTRY_BAR, TOOLBAR_CHEMISTRY}, {ID_VIEW_LIBERAL_ARTS_BAR, TOOLBAR_LIBERAL_ARTS},
    {ID_VIEW_DRAWING_BAR, TOOLBAR_DRAWING},     {ID_VIEW_TABLE_BAR, TOOLBAR_TABLE},
};

CString LoadText(UINT nID) {
  CString str;
  str.LoadString(nID);
  return str;
}

BOOL IsHighColorScreen(CWnd* pWnd) {
  CClientDC dc(pWnd);
  return dc.GetDeviceCaps(BITSPIXEL) > 8;
}

BOOL ReportFailure(const char* pszStep, UINT nResource) {
  fprintf(stderr, "taverix: start-up failed: %s (resource %u)\n", pszStep, nResource);
  return FALSE;
}

// The registered messages the frame answers: a toolbar's right click, a toolbar's reset, and
// the customisation sheet's help (the editor has none to give).
UINT g_nToolbarPopupMenuMsg = CKitBaseControlBar::PopupMenuMessage();
UINT g_nToolbarResetMsg = CKitToolBar::GetResetMessage();
UINT g_nCustomizeHelpMsg = ::RegisterWindowMessageA("KITTOOLBAR_CUSTOMIZEHELP");

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CKitMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_MOUSEWHEEL()
ON_COMMAND(ID_VIEW_CAPTION_BAR, &CMainFrame::OnToggleCaptionBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_CAPTION_BAR, &CMainFrame::OnUpdateCaptionBar)
ON_COMMAND(ID_FULL_SCREEN, &CMainFrame::OnFullScreen)
ON_COMMAND_RANGE(ID_VIEW_FORMAT_BAR, ID_VIEW_FORMAT_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_TABLE_BAR, ID_VIEW_DRAWING_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_FORMULA_BAR, ID_VIEW_FORMULA_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_SYMBOL_BAR, ID_VIEW_SYMBOL_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_GEOMETRY_BAR, ID_VIEW_GEOMETRY_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_PHYSICS_BAR, ID_VIEW_PHYSICS_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_CHEMISTRY_BAR, ID_VIEW_CHEMISTRY_BAR, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(ID_VIEW_LIBERAL_ARTS_BAR, ID_VIEW_LIBERAL_ARTS_BAR, &CMainFrame::OnToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_FORMAT_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TABLE_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_DRAWING_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_SYMBOL_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_GEOMETRY_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_PHYSICS_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_CHEMISTRY_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_LIBERAL_ARTS_BAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_FORMULA_BAR, &CMainFrame::OnUpdateFormulaBar)
ON_UPDATE_COMMAND_UI(ID_RUBBER_BAND_SELECT, &CMainFrame::OnUpdateRubberBand)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_COMBO, &CMainFrame::OnUpdateZoomCombo)
ON_COMMAND(ID_CUSTOMIZE, &CMainFrame::OnCustomize)
ON_UPDATE_COMMAND_UI(ID_CUSTOMIZE, &CMainFrame::OnUpdateCustomize)
ON_COMMAND(ID_WINDOW_LIST, &CMainFrame::OnWindowList)
// Help: the topics list, help on what the user works in (F1 too) and context help (the library
// frame's own command) reach the application's help.
ON_COMMAND(ID_HELP_FINDER, &CFrameWnd::OnHelpFinder)
ON_COMMAND(ID_DEFAULT_HELP, &CFrameWnd::OnHelpFinder)
ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
ON_COMMAND_RANGE(ID_FIRST_USER_TOOLBAR_ITEM, ID_LAST_USER_TOOLBAR_ITEM, &CMainFrame::OnUserToolbar)
ON_UPDATE_COMMAND_UI_RANGE(ID_FIRST_USER_TOOLBAR_ITEM, ID_LAST_USER_TOOLBAR_ITEM, &CMainFrame::OnUpdateUserToolbar)
ON_REGISTERED_MESSAGE(g_nToolbarPopupMenuMsg, &CMainFrame::OnToolbarContextMenu)
ON_REGISTERED_MESSAGE(g_nToolbarResetMsg, &CMainFrame::OnToolbarReset)
ON_REGISTERED_MESSAGE(g_nCustomizeHelpMsg, &CMainFrame::OnCustomizeHelp)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  if (g_pDrawingToolBar == &m_wndToolBars[TOOLBAR_DRAWING]) g_pDrawingToolBar = nullptr;
  if (CKitToolBar::GetUserImages() == &m_UserImages) CKitToolBar::SetUserImages(nullptr);
}

CKitToolBar* CMainFrame::GetToolBar(int nIndex) {
  if (nIndex < 0 || nIndex >= TOOLBAR_ARRAY_SIZE || !m_bToolBarCreated[nIndex]) return nullptr;
  return &m_wndToolBars[nIndex];
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CKitMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  // An overlapped window with the document's title, created maximised.
  cs.style = 0x01CF8000;
  return TRUE;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) { return CKitMDIFrameWnd::PreTranslateMessage(pMsg); }

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  const BOOL bResult = CKitMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
  SetWindowText(LoadText(IDS_MAIN_TITLE));
  return bResult;
}

BOOL CMainFrame::CreateToolBar(CKitToolBar& bar, DWORD dwStyle, UINT nID, UINT nResource, UINT nImages) {
  const BOOL bCreated = &bar == &m_wndStandardBar
                            ? bar.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID)
                            : bar.Create(this, dwStyle, nID);
  if (!bCreated) return ReportFailure("toolbar not created", nResource);
  if (!bar.LoadToolBar(nResource, nImages, 0, FALSE, 0, 0, nImages))
    return ReportFailure("toolbar resource not loaded", nResource);
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  g_pDrawingToolBar = &m_wndToolBars[TOOLBAR_DRAWING];
  if (CKitMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

  // The user's own button images, when the file is there.
  if (m_UserImages.LoadFromFile("./UserImages.bmp")) CKitToolBar::SetUserImages(&m_UserImages);

  // Buttons can be moved with Alt held.
  CKitToolBar::EnableCustomizeWithAlt(TRUE);

  // One-note document tabs at the top with icons and a close button.
  EnableMDITabs(TRUE, TRUE, 1, TRUE, 4, FALSE, FALSE);

  // The menu bar first among the bars.
  if (!m_wndMenuBar.Create(this, kMenuBarStyle, ID_MENU_BAR)) {
    ReportFailure("menu bar not created", ID_MENU_BAR);
    return -1;
  }
  m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);

  const BOOL bHighColor = IsHighColorScreen(this);

  // The status bar: the program's icon, the engine's four panes, the stretch pane and the
  // indicators.
  if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, (int)std::size(kIndicators))) {
    ReportFailure("status bar not created", AFX_IDW_STATUS_BAR);
    return -1;
  }
  if (m_bmpStatusIcon.LoadBitmap(IDB_STATUS_ICON))
    m_wndStatusBar.SetPaneIcon(0, (HBITMAP)m_bmpStatusIcon.GetSafeHandle(), RGB(255, 0, 255));
  m_wndStatusBar.SetPaneText(0, "");
  for (int i = 0; i < (int)std::size(kPaneWidths); ++i) m_wndStatusBar.SetPaneWidth(i, kPaneWidths[i]);
  m_wndStatusBar.SetPaneStyle(0, kPaneNoBorders);
  m_wndStatusBar.SetPaneStyle(5, kPaneStretch | kPaneNoBorders);

  // The caption bar, hidden until it is switched on: the product's name and image at the right.
  if (!m_wndCaptionBar.Create(kCaptionBarStyle, this, ID_VIEW_CAPTION_BAR, -1, FALSE)) {
    ReportFailure("caption bar not created", ID_VIEW_CAPTION_BAR);
    return -1;
  }
  m_wndCaptionBar.SetFlatBorder();
  m_wndCaptionBar.SetText("Sorvanta Tolvex", KIT_CAPTION_RIGHT);
  if (m_bmpCaption.LoadBitmap(IDB_CAPTION_IMAGE))
    m_wndCaptionBar.SetBitmap((HBITMAP)m_bmpCaption.GetSafeHandle(), RGB(255, 0, 255), FALSE, KIT_CAPTION_RIGHT);

  // The ten toolbars and the palette toolbars.
  if (!CreateToolBar(m_wndStandardBar, kStandardBarStyle, AFX_IDW_TOOLBAR, 110, bHighColor ? 277 : 110)) return -1;
  if (!CreateToolBar(m_wndFormatBar, kToolbarStyle, ID_VIEW_FORMAT_BAR, 115, 115)) return -1;
  for (const ToolbarDef& def : kToolbars) {
    const UINT nImages = bHighColor && def.nHighColorImages != 0 ? def.nHighColorImages : def.nResource;
    if (!CreateToolBar(m_wndToolBars[def.nIndex], def.nTitle != 0 ? kToolbarStyle : kPaletteStyle, def.nID,
                       def.nResource, nImages))
      return -1;
    m_bToolBarCreated[def.nIndex] = TRUE;
  }

  m_wndStandardBar.SetWindowText(LoadText(175));
  m_wndFormatBar.SetWindowText(LoadText(186));
  for (const ToolbarDef& def : kToolbars)
    if (def.nTitle != 0) m_wndToolBars[def.nIndex].SetWindowText(LoadText(def.nTitle));

  // Docking: the menu bar anywhere, the standard and format bars at the top or bottom only,
  // the others anywhere.
  m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
  m_wndStandardBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  m_wndFormatBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  for (int nIndex : {TOOLBAR_FORMULA, TOOLBAR_SYMBOL, TOOLBAR_GEOMETRY, TOOLBAR_PHYSICS, TOOLBAR_CHEMISTRY,
                     TOOLBAR_LIBERAL_ARTS, TOOLBAR_DRAWING, TOOLBAR_TABLE})
    m_wndToolBars[nIndex].EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);

  DockControlBar(&m_wndMenuBar);
  DockControlBar(&m_wndStandardBar);
  DockControlBar(&m_wndFormatBar);
  for (int nIndex : {TOOLBAR_FORMULA, TOOLBAR_SYMBOL, TOOLBAR_LIBERAL_ARTS, TOOLBAR_GEOMETRY, TOOLBAR_PHYSICS,
                     TOOLBAR_CHEMISTRY, TOOLBAR_DRAWING, TOOLBAR_TABLE})
    DockControlBar(&m_wndToolBars[nIndex]);

  // Rows: standard and format; formula, symbol and liberal arts; geometry, physics and
  // chemistry; drawing and table.
  DockControlBarLeftOf(&m_wndStandardBar, &m_wndFormatBar);
  DockControlBarLeftOf(&m_wndToolBars[TOOLBAR_SYMBOL], &m_wndToolBars[TOOLBAR_LIBERAL_ARTS]);
  DockControlBarLeftOf(&m_wndToolBars[TOOLBAR_PHYSICS], &m_wndToolBars[TOOLBAR_CHEMISTRY]);
  DockControlBarLeftOf(&m_wndToolBars[TOOLBAR_GEOMETRY], &m_wndToolBars[TOOLBAR_PHYSICS]);
  DockControlBarLeftOf(&m_wndToolBars[TOOLBAR_DRAWING], &m_wndToolBars[TOOLBAR_TABLE]);
  DockControlBarLeftOf(&m_wndToolBars[TOOLBAR_FORMULA], &m_wndToolBars[TOOLBAR_SYMBOL]);

  m_Impl.SetUserToolbarIdRange(nullptr, ID_FIRST_USER_TOOLBAR, ID_LAST_USER_TOOLBAR);
  EnableWindowsDialog(ID_WINDOW_LIST, IDS_WINDOWS_ITEM, TRUE, FALSE);
  m_Impl.GetFullScreen().SetCommandID(ID_FULL_SCREEN);
  return 0;
}

void CMainFrame::OnClose() {
  TrimDrawingToolBar();
  CKitMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() { CKitMDIFrameWnd::OnDestroy(); }

// The wheel goes to the window with the keyboard and climbs from there to its frames: with the
// keyboard on a toolbar (a palette closed by Escape leaves it there) or on a frame, no window on
// the way takes it, and it scrolls the active document as it would with the keyboard there.
BOOL CMainFrame::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  static bool s_bForwarding = false;
  CMDIChildWnd* pChild = MDIGetActive();
  CView* pView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
  if (pView == nullptr || pView->GetSafeHwnd() == nullptr || s_bForwarding)
    return CKitMDIFrameWnd::OnMouseWheel(nFlags, zDelta, pt);
  s_bForwarding = true;
  const BOOL bTaken = (BOOL)pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, (WORD)zDelta), MAKELPARAM(pt.x, pt.y));
  s_bForwarding = false;
  return bTaken;
}

CKitBaseControlBar* CMainFrame::BarOfCommand(UINT nID) {
  if (nID == ID_VIEW_FORMAT_BAR) return &m_wndFormatBar;
  for (const ToggleDef& toggle : kToggles)
    if (toggle.nID == nID) return GetToolBar(toggle.nIndex);
  return nullptr;
}

void CMainFrame::ToggleBar(CKitBaseControlBar* pBar) {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return;
  ShowControlBar(pBar, !pBar->IsWindowVisible(), FALSE, TRUE);
  RecalcLayout();
}

void CMainFrame::CheckBar(CCmdUI* pCmdUI, CKitBaseControlBar* pBar) {
  pCmdUI->SetCheck(pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsWindowVisible());
}

void CMainFrame::OnToggleBar(UINT nID) { ToggleBar(BarOfCommand(nID)); }

void CMainFrame::OnToggleCaptionBar() { ToggleBar(&m_wndCaptionBar); }

void CMainFrame::OnUpdateCaptionBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, &m_wndCaptionBar); }

void CMainFrame::OnFullScreen() { m_Impl.GetFullScreen().ToggleFullScreen(); }

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, BarOfCommand(pCmdUI->m_nID)); }

void CMainFrame::OnUpdateFormulaBar(CCmdUI* pCmdUI) {
  CheckBar(pCmdUI, GetToolBar(TOOLBAR_FORMULA));
  UpdateDrawingToolBar();
}

void CMainFrame::OnUpdateRubberBand(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(MDIGetActive() != nullptr && g_nMouseMode != MOUSE_MODE_NORMAL);
  UpdateDrawingToolBar();
}

void CMainFrame::OnUpdateZoomCombo(CCmdUI* pCmdUI) {
  if (MDIGetActive() == nullptr) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  CObList listButtons;
  CKitToolBar::GetCommandButtons(ID_VIEW_ZOOM_COMBO, listButtons);
  for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pCombo = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, listButtons.GetNext(pos));
    if (pCombo == nullptr || pCombo->GetCount() != 0) continue;
    for (UINT nString = IDS_FIRST_ZOOM; nString <= IDS_LAST_ZOOM; ++nString) pCombo->AddItem(LoadText(nString), 0);
  }
}

// The window list command shows the library's windows dialog over the documents.
void CMainFrame::OnWindowList() { ShowWindowsDialog(); }

// The customisation sheet over the frame: commands from the menus, menu shadows, text labels,
// the 2000 look and menu animations offered, context help, and user toolbars.
void CMainFrame::OnCustomize() {
  if (CKitToolbarCustomize::GetOpenSheet() != nullptr) return;
  auto* pSheet = new CKitToolbarCustomize(this, TRUE, 0x2F);
  pSheet->EnableUserDefinedToolbars(TRUE);
  // A sheet whose window was not made is not deleted by its window: delete it here.
  if (!pSheet->Create()) delete pSheet;
}

void CMainFrame::OnUpdateCustomize(CCmdUI* pCmdUI) { pCmdUI->Enable(CKitToolbarCustomize::GetOpenSheet() == nullptr); }

void CMainFrame::OnUserToolbar(UINT nID) {
  ToggleBar(m_Impl.GetUserToolbarByIndex((int)(nID - ID_FIRST_USER_TOOLBAR_ITEM)));
}

void CMainFrame::OnUpdateUserToolbar(CCmdUI* pCmdUI) {
  CKitControlBar* pBar = m_Impl.GetUserToolbarByIndex((int)(pCmdUI->m_nID - ID_FIRST_USER_TOOLBAR_ITEM));
  if (pBar == nullptr) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  CheckBar(pCmdUI, pBar);
}

BOOL CMainFrame::OnShowPopupMenu(CKitPopupMenu* pMenu) {
  CKitMDIFrameWnd::OnShowPopupMenu(pMenu);
  if (pMenu == nullptr || pMenu->GetMenuBar()->CommandToIndex(ID_TOOLBARS_PLACEHOLDER) < 0) return TRUE;
  if (CKitToolbarCustomize::GetOpenSheet() != nullptr) return FALSE;
  pMenu->RemoveAllItems();
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TOOLBARS_MENU));
  if (hMenu == nullptr) return TRUE;
  HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
  m_Impl.UpdateToolbarsMenu(hSubMenu, ID_FIRST_USER_TOOLBAR_ITEM, ID_LAST_USER_TOOLBAR_ITEM);
  pMenu->GetMenuBar()->ImportFromMenu(hSubMenu);
  ::DestroyMenu(hMenu);
  return TRUE;
}

LRESULT CMainFrame::OnToolbarContextMenu(WPARAM, LPARAM lParam) {
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TOOLBARS_MENU));
  if (hMenu == nullptr) return 0;
  HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
  m_Impl.UpdateToolbarsMenu(hSubMenu, ID_FIRST_USER_TOOLBAR_ITEM, ID_LAST_USER_TOOLBAR_ITEM);
  auto* pPopup = new CKitPopupMenu;
  // The popup copies the items when it is created; a failed creation deletes the popup.
  pPopup->SetAutoDestroy(FALSE);
  pPopup->Create(this, point.x, point.y, hSubMenu, FALSE, FALSE);
  ::DestroyMenu(hMenu);
  return 0;
}

LRESULT CMainFrame::OnCustomizeHelp(WPARAM, LPARAM) { return 0; }

LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM) {
  // Print preview resets the toolbars it hides and shows again: they keep their buttons.
  if (g_bInPrintPreview) return 0;
  const UINT nResource = (UINT)wParam;
  int nIndex = -1;
  switch (nResource) {
    case 117:
    case 504: nIndex = TOOLBAR_FORMULA; break;
    case 140: nIndex = TOOLBAR_SYMBOL; break;
    case 151:
    case 503: nIndex = TOOLBAR_GEOMETRY; break;
    case 180: nIndex = TOOLBAR_PHYSICS; break;
    case 176: nIndex = TOOLBAR_CHEMISTRY; break;
    case 20005: nIndex = TOOLBAR_LIBERAL_ARTS; break;
    default: return 0;
  }
  AddPaletteButtons(&m_wndToolBars[nIndex], nResource);
  return 0;
}
