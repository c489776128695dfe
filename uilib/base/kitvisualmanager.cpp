// The visual manager's instance machinery, look selection, settings and the base look's
// answers (every slot that only answers a value). The base look's drawing lives in the files
// of its drawing groups.
#include "uilib/base/kitvisualmanager.h"

#include <algorithm>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"

IMPLEMENT_DYNCREATE(CKitVisualManager, CObject)

KitVisualManagerHooks g_KitVisualManagerHooks;
BOOL g_bKitAutoHideButtonShowText = TRUE;
BOOL g_bKitDockingCaptionButtonsSwitch = FALSE;
BOOL g_bKitToolbarCustomizeMode = FALSE;

namespace {

CKitVisualManager* s_pCurrent = nullptr;
CRuntimeClass* s_pDefaultClass = nullptr;

// The registries. Plain lists: a handful of windows, UI thread only.
std::vector<CWnd*>& Frames() {
  static std::vector<CWnd*> list;
  return list;
}
std::vector<CKitLookBar*>& ToolBars() {
  static std::vector<CKitLookBar*> list;
  return list;
}
std::vector<CWnd*>& MiniFrames() {
  static std::vector<CWnd*> list;
  return list;
}

template <typename T>
void AddOnce(std::vector<T*>& list, T* p) {
  if (p != nullptr && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}
template <typename T>
void RemoveAll(std::vector<T*>& list, T* p) {
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

BOOL IsLiveWindow(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

}  // namespace

COLORREF CKitLookButton::GetHotTextColor() { return g_KitGlobalData.colorBtnText; }

// ---- Construction ----------------------------------------------------------------------------

CKitVisualManager::CKitVisualManager(BOOL bTemporary) : m_bTemporary(bTemporary) {
  if (!m_bTemporary) {
    if (s_pCurrent == nullptr) s_pCurrent = this;
    g_bRecreateSmartDocking = TRUE;
    g_bKitAutoHideButtonShowText = TRUE;
    g_bKitDockingCaptionButtonsSwitch = FALSE;
    g_KitGlobalData.UpdateSysColors();
  }
  UpdateBaseSystemColors();
}

CKitVisualManager::~CKitVisualManager() {
  if (!m_bTemporary && s_pCurrent == this) s_pCurrent = nullptr;
  m_brPlannerPattern.DeleteObject();
}

void CKitVisualManager::UpdateBaseSystemColors() {
  m_clrPlannerMarker = 0x00FFFF;
  m_clrPlannerHourLine = 0x808080;
}

void CKitVisualManager::OnUpdateSystemColors() { UpdateBaseSystemColors(); }

// ---- Selection -------------------------------------------------------------------------------

CKitVisualManager* CKitVisualManager::GetInstance() {
  if (s_pCurrent != nullptr) return s_pCurrent;
  CKitVisualManager* pManager = nullptr;
  if (s_pDefaultClass != nullptr) {
    CObject* pObject = s_pDefaultClass->CreateObject();
    pManager = dynamic_cast<CKitVisualManager*>(pObject);
    if (pManager == nullptr) delete pObject;
  }
  if (pManager == nullptr) pManager = new CKitVisualManager(FALSE);
  s_pCurrent = pManager;
  pManager->m_bAutoCreated = TRUE;
  pManager->OnUpdateSystemColors();
  return pManager;
}

CKitVisualManager* CKitVisualManager::GetCurrent() { return s_pCurrent; }
CRuntimeClass* CKitVisualManager::GetDefaultManagerClass() { return s_pDefaultClass; }

UINT CKitVisualManager::GetChangeMessage() {
  static const UINT s_nMessage = ::RegisterWindowMessage("KITM_CHANGEVISUALMANAGER");
  return s_nMessage;
}

void CKitVisualManager::SetDefaultManager(CRuntimeClass* pRTIDefault) {
  if (pRTIDefault != nullptr && !pRTIDefault->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManager))) return;

  if (s_pCurrent != nullptr) {
    CKitVisualManager* pOld = s_pCurrent;
    s_pCurrent = nullptr;
    delete pOld;
  }
  s_pDefaultClass = pRTIDefault;

  g_KitGlobalData.UpdateSysColors();
  if (g_KitVisualManagerHooks.pfnSetDockMode != nullptr)
    g_KitVisualManagerHooks.pfnSetDockMode(KIT_DOCK_MODE_STANDARD);
  if (g_KitVisualManagerHooks.pfnTabbedBarsChanged != nullptr) g_KitVisualManagerHooks.pfnTabbedBarsChanged();
  NotifyFramesOfChange();
  NotifyToolbarsOfChange();
  RedrawAll();
  if (g_KitVisualManagerHooks.pfnUpdateAllToolTips != nullptr) g_KitVisualManagerHooks.pfnUpdateAllToolTips();
}

void CKitVisualManager::DestroyInstance(BOOL bAutoCreatedOnly) {
  if (s_pCurrent == nullptr) return;
  if (bAutoCreatedOnly && !s_pCurrent->m_bAutoCreated) return;
  CKitVisualManager* pOld = s_pCurrent;
  s_pCurrent = nullptr;
  delete pOld;
}

void CKitVisualManager::AddFrame(CWnd* pFrame) { AddOnce(Frames(), pFrame); }
void CKitVisualManager::RemoveFrame(CWnd* pFrame) { RemoveAll(Frames(), pFrame); }
void CKitVisualManager::AddToolBar(CKitLookBar* pToolBar) { AddOnce(ToolBars(), pToolBar); }
void CKitVisualManager::RemoveToolBar(CKitLookBar* pToolBar) { RemoveAll(ToolBars(), pToolBar); }
void CKitVisualManager::AddMiniFrame(CWnd* pMiniFrame) { AddOnce(MiniFrames(), pMiniFrame); }
void CKitVisualManager::RemoveMiniFrame(CWnd* pMiniFrame) { RemoveAll(MiniFrames(), pMiniFrame); }

// The lists are copied before walking: a window that answers may register or leave.
void CKitVisualManager::NotifyFramesOfChange() {
  const UINT nMessage = GetChangeMessage();
  const std::vector<CWnd*> frames = Frames();
  for (CWnd* pFrame : frames) {
    if (std::find(Frames().begin(), Frames().end(), pFrame) == Frames().end()) continue;  // left meanwhile
    if (IsLiveWindow(pFrame)) pFrame->SendMessage(nMessage, 0, 0);
  }
}

void CKitVisualManager::NotifyToolbarsOfChange() {
  const std::vector<CKitLookBar*> bars = ToolBars();
  for (CKitLookBar* pBar : bars) {
    if (std::find(ToolBars().begin(), ToolBars().end(), pBar) == ToolBars().end()) continue;
    if (IsLiveWindow(pBar->GetLookWnd())) pBar->OnChangeVisualManager();
  }
}

void CKitVisualManager::RedrawAll() {
  CWnd* pMainWnd = AfxGetMainWnd();
  if (IsLiveWindow(pMainWnd)) pMainWnd->RedrawWindow(nullptr, nullptr, KIT_RDW_FRAMES);

  const std::vector<CWnd*> frames = Frames();
  for (CWnd* pFrame : frames) {
    if (pFrame != pMainWnd && IsLiveWindow(pFrame)) pFrame->RedrawWindow(nullptr, nullptr, KIT_RDW_FRAMES);
  }
  const std::vector<CKitLookBar*> bars = ToolBars();
  for (CKitLookBar* pBar : bars) {
    if (std::find(ToolBars().begin(), ToolBars().end(), pBar) == ToolBars().end()) continue;
    CWnd* pWnd = pBar->GetLookWnd();
    if (IsLiveWindow(pWnd)) pWnd->RedrawWindow(nullptr, nullptr, KIT_RDW_TOOLBARS);
  }
  const std::vector<CWnd*> miniFrames = MiniFrames();
  for (CWnd* pMiniFrame : miniFrames) {
    if (IsLiveWindow(pMiniFrame)) pMiniFrame->RedrawWindow(nullptr, nullptr, KIT_RDW_FRAMES);
  }
}

void CKitVisualManager::SetLook2000(BOOL bLook2000) {
  m_bLook2000 = bLook2000;
  CWnd* pMainWnd = AfxGetMainWnd();
  if (IsLiveWindow(pMainWnd)) pMainWnd->RedrawWindow(nullptr, nullptr, KIT_RDW_LOOK2000);
  RedrawAll();
}

// ---- Answers of the base look ------------------------------------------------------------------

BOOL CKitVisualManager::IsWindowsThemingActive() const { return FALSE; }

COLORREF CKitVisualManager::GetStatusBarPaneTextColor(CWnd* /*pStatusBar*/, const CKitLookStatusPane* pPane) {
  if (pPane == nullptr) return g_KitGlobalData.colorBtnText;
  if ((pPane->nStyle & KIT_SBPS_DISABLED) != 0) return g_KitGlobalData.colorGrayText;
  return pPane->clrText == (COLORREF)-1 ? g_KitGlobalData.colorBtnText : pPane->clrText;
}

COLORREF CKitVisualManager::GetHighlightedMenuItemTextColor(CKitLookButton* pButton) {
  const BOOL bDisabled = pButton != nullptr && (pButton->GetButtonStyle() & KIT_TBBS_DISABLED) != 0;
  return bDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorHighlightText;
}

BOOL CKitVisualManager::IsHighlightWholeMenuItem() { return FALSE; }

COLORREF CKitVisualManager::GetMenuItemTextColor(CKitLookButton* /*pButton*/, BOOL bHighlighted, BOOL bDisabled) {
  if (bHighlighted) return bDisabled ? g_KitGlobalData.colorBtnFace : g_KitGlobalData.colorHighlightText;
  return bDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorWindowText;
}

BOOL CKitVisualManager::IsOwnerDrawMenuCheck() { return FALSE; }

COLORREF CKitVisualManager::GetToolbarButtonTextColor(CKitLookButton* pButton, int nState) {
  if (pButton == nullptr) return g_KitGlobalData.colorBarText;
  BOOL bDisabled = (pButton->GetButtonStyle() & KIT_TBBS_DISABLED) != 0;
  if (!bDisabled && g_bKitToolbarCustomizeMode && !pButton->IsEditable()) bDisabled = TRUE;

  if (pButton->IsOutlookBarButton()) {
    if (g_KitGlobalData.IsHighContrastMode())
      return bDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorWindowText;
    return bDisabled ? g_KitGlobalData.colorBtnFace : g_KitGlobalData.colorBarWindow;
  }
  if (bDisabled) return g_KitGlobalData.colorGrayText;
  if (nState == 2) return pButton->GetHotTextColor();
  return g_KitGlobalData.colorBarText;
}

COLORREF CKitVisualManager::GetToolbarDisabledImageTone() { return (COLORREF)-1; }
BOOL CKitVisualManager::IsToolbarRoundShape(CKitLookBar* /*pToolBar*/) { return FALSE; }
COLORREF CKitVisualManager::GetToolbarDisabledImageColor() { return g_KitGlobalData.colorBarFace; }
COLORREF CKitVisualManager::GetToolbarDisabledTextColor() { return g_KitGlobalData.colorGrayText; }

int CKitVisualManager::GetDockingBarCaptionExtraHeight() const { return 0; }

COLORREF CKitVisualManager::GetCaptionBarTextColor(CKitLookCaptionBar* pBar) {
  if (pBar != nullptr && pBar->IsMessageBarMode()) return ::GetSysColor(COLOR_INFOTEXT);
  return g_KitGlobalData.colorBarWindow;
}

void CKitVisualManager::GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                          COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                          COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) {
  CKitGlobalData& data = g_KitGlobalData;
  const BOOL bDialog = pTabWnd != nullptr && pTabWnd->IsDialogControl();
  const BOOL bSharedScroll = pTabWnd != nullptr && pTabWnd->IsOneNoteSharedScroll();

  COLORREF clrActiveTab = (COLORREF)-1;
  if (pTabWnd != nullptr && pTabWnd->IsOneNoteStyle() && !bSharedScroll) {
    const int iActive = pTabWnd->GetActiveTab();
    if (iActive >= 0) clrActiveTab = pTabWnd->GetTabBkColor(iActive);
  }

  if (bDialog) {
    clrFace = clrActiveTab != (COLORREF)-1 ? clrActiveTab : data.colorBtnFace;
    clrDark = data.colorBtnShadow;
    clrBlack = data.colorBtnText;
    clrHighlight = bSharedScroll ? data.colorBtnShadow : data.colorBtnHighlight;
    clrDarkShadow = data.colorBtnDkShadow;
    clrLight = data.colorBtnLight;
    pbrFace = &data.brushBtnFace;
  } else {
    clrFace = clrActiveTab != (COLORREF)-1 ? clrActiveTab : data.colorBarFace;
    clrDark = data.colorBarShadow;
    clrBlack = data.colorBarText;
    clrHighlight = bSharedScroll ? data.colorBarShadow : data.colorBarHighlight;
    clrDarkShadow = data.colorBarDkShadow;
    clrLight = data.colorBarLight;
    pbrFace = &data.brushBarFace;
  }
  pbrBlack = &data.brushBtnDkShadow;
}

BOOL CKitVisualManager::AlwaysHighlight3DTabs() const { return FALSE; }
BOOL CKitVisualManager::IsHighlightOneNoteTabs() const { return FALSE; }
COLORREF CKitVisualManager::GetTabTextColor(CKitLookTabWnd* /*pTabWnd*/, int /*iTab*/, BOOL /*bIsActive*/) {
  return (COLORREF)-1;
}
int CKitVisualManager::GetTabHorzMargin(CKitLookTabWnd* /*pTabWnd*/) { return 0; }
int CKitVisualManager::GetMDITabsBordersSize() { return -1; }
int CKitVisualManager::GetDockingTabsBordersSize() { return -1; }
BOOL CKitVisualManager::IsDockingTabHasBorder() { return TRUE; }

CSize CKitVisualManager::GetButtonExtraBorder() const { return CSize(0, 0); }
CSize CKitVisualManager::GetCaptionButtonExtraBorder() const { return CSize(0, 0); }

void CKitVisualManager::OnFillTasksGroupInterior(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/) {}

COLORREF CKitVisualManager::GetPropListGroupColor(CKitLookPropList* pPropList) {
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return bBarColors ? g_KitGlobalData.colorBarFace : g_KitGlobalData.colorBtnFace;
}

COLORREF CKitVisualManager::GetPropListGroupTextColor(CKitLookPropList* pPropList) {
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return bBarColors ? g_KitGlobalData.colorBarDkShadow : g_KitGlobalData.colorBtnDkShadow;
}

void CKitVisualManager::GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrSelectedBackground,
                                          COLORREF& clrSelectedText, COLORREF& clrToday) {
  clrBackground = g_KitGlobalData.colorBtnFace;
  clrText = g_KitGlobalData.colorBtnText;
  clrSelectedBackground = g_KitGlobalData.colorBtnFace;
  clrSelectedText = g_KitGlobalData.colorBtnText;
  clrToday = 0x0355BB;
}

int CKitVisualManager::GetAutoHideButtonMargin() const { return 0; }
COLORREF CKitVisualManager::GetAutoHideButtonTextColor(CKitAutoHideButton* /*pButton*/) {
  return g_KitGlobalData.colorBarText;
}

BOOL CKitVisualManager::OnDrawPushButtonThemed(CDC* /*pDC*/, CRect /*rect*/, CWnd* /*pButton*/, UINT /*uiState*/) {
  return FALSE;
}
BOOL CKitVisualManager::OnDrawComboDropButtonThemed(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                    BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/, CWnd* /*pCombo*/) {
  return FALSE;
}
BOOL CKitVisualManager::OnDrawComboBorderThemed(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/, BOOL /*bIsDropped*/,
                                                BOOL /*bIsHighlighted*/, CWnd* /*pCombo*/) {
  return FALSE;
}

void CKitVisualManager::GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground,
                                                        COLORREF& clrBaseGroupBorder) {
  clrBaseGroupBackground = g_KitGlobalData.colorBarFace;
  clrBaseGroupBorder = g_KitGlobalData.colorBarShadow;
}
COLORREF CKitVisualManager::GetSmartDockingMarkerToneColor() { return g_KitGlobalData.colorActiveCaption; }

int CKitVisualManager::OnDrawEditListItemExtra(CKitLookEditList* /*pList*/) { return 0; }

// ---- Planner answers ---------------------------------------------------------------------------

// A selected box without the compact frame takes the highlight colours outside the day-type
// views, and in them only a long appointment changes (to the button face). With the gradient on
// a colourful display, a box without its own colour takes the view's colour (else the marker
// colour), a 25 % lighter second fill and 75 % frames; otherwise it keeps the window colour.
COLORREF CKitVisualManager::GetPlannerAppointmentColors(CKitLookPlannerView* pView, BOOL bSelected, BOOL bShort,
                                                        DWORD dwDrawFlags, COLORREF& clrBack1, COLORREF& clrBack2,
                                                        COLORREF& clrFrame1, COLORREF& clrFrame2, COLORREF& clrText) {
  const CKitGlobalData& data = g_KitGlobalData;
  const BOOL bDayView = pView != nullptr && pView->IsDayView();
  BOOL bHighlighted = FALSE;
  if (bSelected && (dwDrawFlags & 0x4) == 0) {
    if (!bDayView) {
      clrBack1 = data.colorHighlight;
      clrText = data.colorHighlightText;
      bHighlighted = TRUE;
    } else if (!bShort) {
      clrBack1 = data.colorBtnFace;
      clrText = data.colorBtnText;
      bHighlighted = TRUE;
    }
  }
  const BOOL bGradient = (dwDrawFlags & 0x1) != 0 && data.bitsPerPixel > 8 && !data.IsHighContrastMode();
  BOOL bDefault = FALSE;
  if (clrBack1 == 0xFF000000) {
    if (bGradient) {
      clrBack1 = pView != nullptr ? pView->GetBackgroundColor() : KIT_PLANNER_NO_COLOR;
      if (clrBack1 == KIT_PLANNER_NO_COLOR) {
        clrBack1 = m_clrPlannerMarker;
        bDefault = TRUE;
      }
    } else if (bDayView || !bShort) {
      clrBack1 = data.colorWindow;
    }
  }
  clrBack2 = clrBack1;
  if (clrText == 0xFF000000) clrText = data.colorWindowText;
  clrFrame1 = clrFrame2 = data.colorWindowFrame;
  if (bGradient && clrBack1 != 0xFF000000 && !bHighlighted) {
    clrBack2 = bDefault ? RGB(255, 255, 255) : CKitDrawManager::BlendColors(clrBack1, RGB(255, 255, 255), 25);
    clrFrame1 = CKitDrawManager::BlendColors(clrBack1, RGB(0, 0, 0), 75);
    if (!bSelected) clrFrame2 = clrFrame1;
  }
  return clrFrame1;
}

COLORREF CKitVisualManager::GetPlannerViewBackgroundColor(CKitLookPlannerView* /*pView*/) { return 0xFF000000; }
COLORREF CKitVisualManager::GetPlannerHourLineColor(CKitLookPlannerView* /*pView*/, BOOL /*bWorkingHours*/,
                                                    BOOL /*bHour*/) {
  return m_clrPlannerHourLine;
}
COLORREF CKitVisualManager::GetPlannerSelectionColor(CKitLookPlannerView* /*pView*/) { return 0; }
COLORREF CKitVisualManager::GetPlannerViewManager(CKitLookPlannerView* /*pView*/) { return m_clrPlannerMarker; }
COLORREF CKitVisualManager::GetPlannerSeparatorColor(CKitLookPlannerView* /*pView*/) {
  return g_KitGlobalData.colorHighlight;
}
COLORREF CKitVisualManager::GetPlannerTextColor(CKitLookPlannerView* /*pView*/) { return g_KitGlobalData.colorWindowFrame; }
int CKitVisualManager::OnPlannerPrepare(CKitLookPlannerView* /*pView*/) {
  m_nPlannerState[0] = 0;
  m_nPlannerState[1] = 0;
  return 0;
}
void CKitVisualManager::SetPlannerPrintMode(int nMode) { m_nPlannerState[2] = nMode; }

// ---- Grid answers ------------------------------------------------------------------------------

COLORREF CKitVisualManager::GetGridTextColor(CKitGridCtrl* /*pCtrl*/) { return g_KitGlobalData.colorBarText; }

COLORREF CKitVisualManager::GetGridLeftOffsetColor(CKitGridCtrl* /*pCtrl*/, BOOL bBarColors) {
  CKitGlobalData& data = g_KitGlobalData;
  if (data.bitsPerPixel > 8)
    return CKitDrawManager::ColorPercent(bBarColors ? data.colorBarFace : data.colorBtnFace, 94);
  return bBarColors ? data.colorBarShadow : data.colorBtnShadow;
}

COLORREF CKitVisualManager::GetGridGroupColor(CKitGridCtrl* /*pCtrl*/, COLORREF clrGroup) {
  COLORREF clr = clrGroup == (COLORREF)-1 ? g_KitGlobalData.colorBarWindow : clrGroup;
  if (g_KitGlobalData.bitsPerPixel > 8) clr = CKitDrawManager::ColorByRatio(clr, 0.97, 0.97, 0.97);
  return clr;
}

COLORREF CKitVisualManager::GetGridLineColor(CKitGridCtrl* /*pCtrl*/) { return g_KitGlobalData.colorBtnLight; }

// ---- Frame non-client area ---------------------------------------------------------------------

BOOL CKitVisualManager::IsOwnerDrawCaption() { return FALSE; }

BOOL CKitVisualManager::OnSetWindowRegion(CKitLookFrame* pFrame, CSize sizeWindow) {
  if (g_KitGlobalData.IsDwmCompositionEnabled()) return FALSE;
  if (pFrame == nullptr || !pFrame->HasRibbonCaption()) return FALSE;
  CWnd* pWnd = pFrame->GetLookWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return FALSE;

  const int cx = sizeWindow.cx;
  const int cy = sizeWindow.cy;
  CRgn rgn;
  rgn.CreateRectRgn(0, 0, cx, cy);
  CRgn rgnCorner;
  rgnCorner.CreateRectRgn(0, 0, 5, 5);
  rgn.CombineRgn(&rgn, &rgnCorner, RGN_DIFF);
  rgnCorner.DeleteObject();
  rgnCorner.CreateRectRgn(cx - 5, 0, cx, 5);
  rgn.CombineRgn(&rgn, &rgnCorner, RGN_DIFF);
  CRgn rgnRound;
  rgnRound.CreateEllipticRgn(0, 0, 11, 11);
  rgn.CombineRgn(&rgn, &rgnRound, RGN_OR);
  rgnRound.DeleteObject();
  rgnRound.CreateEllipticRgn(cx - 10, 0, cx + 1, 11);
  rgn.CombineRgn(&rgn, &rgnRound, RGN_OR);
  // The window owns the region from here on.
  ::SetWindowRgn(pWnd->GetSafeHwnd(), (HRGN)rgn.Detach(), TRUE);
  return TRUE;
}

void CKitVisualManager::OnActivateApp(CWnd* /*pWnd*/, BOOL /*bActive*/) {}
BOOL CKitVisualManager::OnNcPaint(CWnd* /*pFrame*/, const CObList& /*lstSysButtons*/, CRect /*rectCaption*/) {
  return FALSE;
}
BOOL CKitVisualManager::OnNcActivate(CWnd* /*pWnd*/, BOOL /*bActive*/) { return FALSE; }
CSize CKitVisualManager::GetNcBtnSize(BOOL /*bSmall*/) const { return CSize(0, 0); }

// ---- Ribbon answers ----------------------------------------------------------------------------

int CKitVisualManager::GetRibbonQATRightMargin() { return 0; }
int CKitVisualManager::GetRibbonQATChevronOffset() { return 0; }
COLORREF CKitVisualManager::GetRibbonButtonTextColor(CKitRibbonElement* /*pButton*/, BOOL bDisabled) {
  return bDisabled ? g_KitGlobalData.colorGrayText : (COLORREF)-1;
}

COLORREF CKitVisualManager::GetRibbonPaletteColor(int nColorIndex) {
  static const COLORREF kNormal[7] = {0xA0A0FF, 0x37BDEF, 0x1BE5FD, 0x59BE71, 0xC4B580, 0xE0A372, 0xD1B2D6};
  static const COLORREF kLowColor[7] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0x800000, 0xFF00FF};
  if (nColorIndex < 1 || nColorIndex > 7) return (COLORREF)-1;
  const BOOL bLow = g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.IsHighContrastMode();
  return bLow ? kLowColor[nColorIndex - 1] : kNormal[nColorIndex - 1];
}

void CKitVisualManager::GetRibbonSliderColors(CKitRibbonSlider* /*pSlider*/, BOOL bIsHighlighted, BOOL bIsPressed,
                                              BOOL /*bIsDisabled*/, COLORREF& clrLine, COLORREF& clrFill) {
  clrLine = bIsHighlighted ? g_KitGlobalData.colorBarShadow : g_KitGlobalData.colorBarDkShadow;
  if (bIsPressed)
    clrFill = g_KitGlobalData.colorBarShadow;
  else if (bIsHighlighted)
    clrFill = g_KitGlobalData.colorBarHighlight;
  else
    clrFill = g_KitGlobalData.colorBarFace;
}

int CKitVisualManager::GetRibbonMenuShadowDepth() { return m_nMenuRowMargin; }
BOOL CKitVisualManager::IsLayeredRibbonKeyTip() const { return FALSE; }

COLORREF CKitVisualManager::GetRibbonEditTextColor(CKitRibbonElement* /*pEdit*/, BOOL bDisabled, BOOL bHighlighted) {
  if (bDisabled) return GetToolbarDisabledTextColor();
  return bHighlighted ? g_KitGlobalData.colorLinkTextHot : g_KitGlobalData.colorLinkText;
}
COLORREF CKitVisualManager::GetRibbonHyperlinkColor(CKitRibbonElement* /*pHyperLink*/) {
  return g_KitGlobalData.colorBarText;
}

// ---- MDI client, tooltips and scroll bars ------------------------------------------------------

BOOL CKitVisualManager::OnEraseMDIClientArea(CDC* /*pDC*/, CRect /*rectClient*/) { return FALSE; }

BOOL CKitVisualManager::GetToolTipParams(CKitToolTipParams& params, UINT /*nType*/) {
  params.bBoldLabel = 0;
  params.bDrawDescription = 1;
  params.bDrawIcon = 1;
  params.nMaxDescrWidth = 200;
  params.bRoundedCorners = 0;
  params.bDrawSeparator = 1;
  params.nGradientAngle = -1;
  params.clrFill = (COLORREF)-1;
  params.clrFillGradient = (COLORREF)-1;
  params.clrText = (COLORREF)-1;
  params.clrBorder = (COLORREF)-1;
  params.bVisualManagerTheme = 1;
  params.bBalloonTooltip = 0;
  return TRUE;
}

BOOL CKitVisualManager::IsOwnerDrawScrollBar() const { return FALSE; }
void CKitVisualManager::OnScrollBarDrawThumb(CDC* /*pDC*/, CWnd* /*pScrollBar*/, CRect /*rect*/, BOOL /*bHorz*/,
                                             BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bDisabled*/) {}
void CKitVisualManager::OnScrollBarDrawButton(CDC* /*pDC*/, CWnd* /*pScrollBar*/, CRect /*rect*/, BOOL /*bHorz*/,
                                              BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bFirst*/,
                                              BOOL /*bDisabled*/) {}
void CKitVisualManager::OnScrollBarFillBackground(CDC* /*pDC*/, CWnd* /*pScrollBar*/, CRect /*rect*/, BOOL /*bHorz*/,
                                                  BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bFirst*/,
                                                  BOOL /*bDisabled*/) {}

// ---- Menus and images --------------------------------------------------------------------------

int CKitVisualManager::GetMenuImageMargin() const { return 2; }
int CKitVisualManager::GetSubMenuOffset() const { return 1; }
BOOL CKitVisualManager::IsLook2000Allowed() const { return TRUE; }
int CKitVisualManager::GetCustomizeButtonMargin() const { return 2; }
BOOL CKitVisualManager::IsEmbossDisabledImage() const { return TRUE; }
BOOL CKitVisualManager::IsMenuShadowEnabled() const { return m_bConnectedPopup; }
int CKitVisualManager::GetMenuShadowDepth() const { return m_nMenuRowMargin; }

int CKitVisualManager::GetShowAllMenuItemsHeight(CDC* /*pDC*/, const CSize& /*sizeDefault*/) {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  return sizeGlyph.cy + 6;
}
