// CKitTabWnd: creation, strip height, layout, tab rectangles, scrolling, activation, the
// documents menu, window messages, mouse and keys, and painting.
#include "uilib/controls/kittabwnd.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/core/module.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/controls/kittabdocumentsmenu.h"
#include "uilib/controls/kittabframe.h"
#include "uilib/controls/kittabsharedscrollbar.h"

// Implements a tab strip window that measures and places its tabs, scrolls them, switches the
// window shown under the active tab, and paints the result. RecalcLayout is the hub: it turns the
// style flags and client rectangle into areas through CKitTabStripLayout, places buttons and tab
// windows, then has RecalcTabRects and AdjustTabsScroll fill the tab rectangles that hit testing
// and OnPaint read. The scroll offset lives in m_strip, so code that changes it must recompute the
// rectangles before repainting. WindowProc and PreTranslateMessage route input, and the splitter
// and resize drags take mouse moves ahead of tab tracking. Parent and MDI client windows are
// reached through registered messages and the g_KitTabWndHooks function pointers, whose absence is
// treated as the feature not being there.
IMPLEMENT_DYNCREATE(CKitTabWnd, CKitBaseTabWnd)

namespace {

// Registers the name on first use and keeps the result in the caller's static. Zero means not
// registered yet or failed, so a failed registration is tried again on the next call.
UINT TabWndRegistered(UINT& id, LPCSTR name) {
  if (id == 0) id = ::RegisterWindowMessageA(name);
  return id;
}

// LineTo leaves out the end point, so a line from y 5 to y 10 paints rows 5 to 9. Callers choose
// their end coordinates with that in mind.
void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

}  // namespace

// Sent to the parent when a resize drag starts: wParam is this window and lParam a CRect to fill
// with the screen bounds. A zero answer or an empty rectangle means no drag.
UINT CKitTabWnd::MsgGetDragBounds() {
  static UINT id = 0;
  return TabWndRegistered(id, "KITM_GETDRAGBOUNDS");
}
// Sent to the parent when a resize drag ends without being cancelled, with lParam pointing at the
// proposed window rectangle. That rectangle is a local of the sender, valid only during the call.
UINT CKitTabWnd::MsgDragComplete() {
  static UINT id = 0;
  return TabWndRegistered(id, "KITM_ON_DRAGCOMPLETE");
}
UINT CKitTabWnd::MsgHScroll() {
  static UINT id = 0;
  return TabWndRegistered(id, "KITM_ON_HSCROLL");
}
// Sent to the MDI client while a tab is dragged with the mouse captured. A nonzero answer means
// the client has dealt with the move, and the base class then does not see it.
UINT CKitTabWnd::MsgTabGroupMouseMove() {
  static UINT id = 0;
  return TabWndRegistered(id, "KITM_ON_TABGROUPMOUSEMOVE");
}
// Sent to the MDI client when a dragged tab is released outside the tabs area. The point in lParam
// is in this window's client coordinates.
UINT CKitTabWnd::MsgMoveTabComplete() {
  static UINT id = 0;
  return TabWndRegistered(id, "KITM_ON_MOVETABCOMPLETE");
}
UINT CKitTabWnd::MsgCancelTabMove() {
  static UINT id = 0;
  return TabWndRegistered(id, "KITM_ON_CANCELTABMOVE");
}

CKitTabWnd::CKitTabWnd() { m_bAutoDestroyWindow = TRUE; }

CKitTabWnd::~CKitTabWnd() = default;

HICON CKitTabWnd::GetDocumentsMenuIcon(UINT uiCmdID) { return CKitTabDocumentsMenu::GetIcon(uiCmdID); }

// ---- Creation and styles ------------------------------------------------------------------------

BOOL CKitTabWnd::Create(int style, const RECT& rect, CWnd* pParentWnd, UINT nID, int location, BOOL bCloseBtn) {
  // The flags must be set before CWnd::Create, because OnCreate runs inside that call and reads
  // them to decide which buttons, tooltips and brushes to make.
  m_nStyle = style;
  m_bFlat = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
  m_bSharedScroll = style == STYLE_FLAT_SHARED_HORZ_SCROLL;
  m_bIsOneNoteStyle = style == STYLE_3D_ONENOTE;
  m_bIsVS2005Style = style == STYLE_3D_VS2005;
  m_bLeftRightRounded = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
  // A style missing from this list, such as STYLE_3D_ROUNDED, gets no buttons at all in OnCreate,
  // not even the close button, and AdjustTabsScroll keeps its offset at zero.
  m_bScroll = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL || style == STYLE_3D_SCROLLED ||
              style == STYLE_3D_ONENOTE || style == STYLE_3D_VS2005 || style == STYLE_3D_ROUNDED_SCROLL;
  // A value other than LOCATION_TOP ends up as the bottom, so later code needs to test for the top
  // only.
  m_location = location == LOCATION_TOP ? LOCATION_TOP : LOCATION_BOTTOM;
  m_bCloseBtn = bCloseBtn;
  // Flat strips draw the active tab with their own m_fntTabsBold. Clearing the flag also keeps
  // RecalcTabRects from measuring flat tabs in the global bold font.
  if (m_bFlat) m_bIsActiveTabBold = FALSE;
  CString strClass = g_KitGlobalData.RegisterWindowClass("KitTabWnd");
  return CWnd::Create(strClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// Changes the shape only: the scroll flags and the set of buttons stay as Create and OnCreate left
// them. Tab rectangles are not recomputed here, so they follow the new shape and height at the
// next RecalcLayout.
BOOL CKitTabWnd::ModifyTabStyle(int style) {
  m_nStyle = style;
  m_bFlat = style == STYLE_FLAT;
  m_bIsOneNoteStyle = style == STYLE_3D_ONENOTE;
  m_bIsVS2005Style = style == STYLE_3D_VS2005;
  m_bLeftRightRounded = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
  UpdateButtonImages();
  RecalcTabsHeight();
  return TRUE;
}

// Runs inside CWnd::Create. The children are made with empty rectangles and get their places from
// the first RecalcLayout. The strip height is computed last, after the base class has set itself
// up.
int CKitTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitBaseTabWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CKitMenuGlyphs::Initialize();
  const int nColorState = (IsSlanted() || m_bFlat) ? 0 : 4;
  // Makes one button and records its handle. The list is what OnCommand uses to recognise its own
  // buttons and what PlaceButtons walks, so a button left out of it would be neither placed nor
  // obeyed.
  auto makeButton = [&](CKitTabButton& btn, int nGlyph, int nDisabled, UINT uiTip) {
    CRect rectEmpty(0, 0, 0, 0);
    btn.Create("", WS_CHILD | WS_VISIBLE, rectEmpty, this, (UINT)-1);
    btn.SetStdImage(nGlyph, nColorState, nDisabled);
    btn.m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
    btn.m_bDrawFocus = FALSE;
    if (!m_bFlat && uiTip != 0) {
      CString strTip;
      strTip.LoadString(uiTip);
      btn.SetTooltip(strTip);
    }
    m_lstButtons.push_back(btn.GetSafeHwnd());
  };
  if (m_bScroll) {
    if (m_bFlat) {
      makeButton(m_btnScrollFirst, 18, 0, 0);
      makeButton(m_btnScrollLeft, 17, 0, 0);
      makeButton(m_btnScrollRight, 14, 0, 0);
      makeButton(m_btnScrollLast, 19, 0, 0);
      makeButton(m_btnClose, 5, 0, 16032);
    } else {
      makeButton(m_btnScrollLeft, 21, 23, 16034);
      makeButton(m_btnScrollRight, 20, 22, 16035);
      makeButton(m_btnClose, 5, 0, 16032);
    }
    // The delay goes to the two step buttons alone. The first, last and close buttons act once per
    // press and are left with their default.
    const int nRepeat = (m_bIsOneNoteStyle || m_bIsVS2005Style) ? 0 : kAutoRepeat;
    m_btnScrollLeft.SetAutoRepeatDelay(nRepeat);
    m_btnScrollRight.SetAutoRepeatDelay(nRepeat);
  }
  if (m_bSharedScroll) m_sharedScroll.Create(this);

  // The tooltip controls are the platform's; one place makes them.
  auto makeTip = [this](CToolTipCtrl*& pTip) {
    // On failure the pointer returns to null, so users of a tooltip test the pointer and then its
    // window handle before calling it.
    pTip = new CToolTipCtrl;
    if (!pTip->Create(this, TTS_ALWAYSTIP)) {
      delete pTip;
      pTip = nullptr;
    }
  };
  // A flat strip needs a brush for its active tab, while the other styles need a tooltip for their
  // tabs. The close button tooltip below is made for both.
  if (m_bFlat) {
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
  } else {
    makeTip(m_pToolTip);
    if (m_pToolTip) m_pToolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  makeTip(m_pToolTipClose);

  // The cursors are shared through the global data, so the first strip to be created loads them
  // and later ones find them there.
  if (g_KitGlobalData.cursorSplitHorz == nullptr)
    g_KitGlobalData.cursorSplitHorz = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(30980));
  if (g_KitGlobalData.cursorSplitVert == nullptr)
    g_KitGlobalData.cursorSplitVert = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(30981));
  RecalcTabsHeight();
  return 0;
}

// The handles in the list are about to become invalid along with the child windows, so they are
// dropped before the base class finishes the destruction.
void CKitTabWnd::OnDestroy() {
  m_brActiveTab.DeleteObject();
  m_lstButtons.clear();
  CKitBaseTabWnd::OnDestroy();
}

// Does nothing until the buttons exist, which lets ModifyTabStyle run on a strip that has none.
// The right button plays two parts, scrolling or opening the documents menu, and its glyph and
// tooltip have to match.
void CKitTabWnd::UpdateButtonImages() {
  if (!m_btnScrollLeft.GetSafeHwnd()) return;
  const int nColorState = IsSlanted() ? 0 : 4;
  m_btnScrollLeft.SetStdImage(21, nColorState, 23);
  // The glyph tells whether some documents do not fit. That state changes with each placement of
  // the tabs, so RefreshScrollButtons calls this method again while the menu is on.
  if (m_bTabDocumentsMenu)
    m_btnScrollRight.SetStdImage(m_strip.HasHiddenDocuments() ? 33 : 13, nColorState, 13);
  else
    m_btnScrollRight.SetStdImage(20, nColorState, 22);
  m_btnClose.SetStdImage(5, nColorState);
  const int nRepeat = (m_bIsOneNoteStyle || m_bTabDocumentsMenu) ? 0 : kAutoRepeat;
  m_btnScrollLeft.SetAutoRepeatDelay(nRepeat);
  m_btnScrollRight.SetAutoRepeatDelay(nRepeat);
}

// Switches the right button between scrolling and the menu. The old scroll offset is dropped after
// the layout, and EnsureVisible then brings the active tab back, by moving it to the front when
// the menu is on and by scrolling otherwise.
void CKitTabWnd::EnableTabDocumentsMenu(BOOL bEnable) {
  if (m_bFlat && !m_bScroll) return;
  m_bTabDocumentsMenu = bEnable;
  if (m_btnScrollRight.GetSafeHwnd()) {
    CString strTip;
    strTip.LoadString(bEnable ? 17043 : 16035);
    m_btnScrollRight.SetTooltip(strTip);
  }
  UpdateButtonImages();
  RecalcLayout();
  m_strip.ResetScroll();
  EnsureVisible(m_iActiveTab);
}

// Hiding changes the strip height and so the room for the tab windows, which calls for a full
// layout. Before the window exists the flag is merely stored.
void CKitTabWnd::SetHideEmptyStrip(BOOL bHide) {
  m_bHideNoTabs = bHide;
  if (GetSafeHwnd()) {
    RecalcLayout();
    SyncSharedScrollBar();
  }
}

// A flat strip refuses the flag whatever the caller asks, in line with Create. Bold text is wider,
// so the tabs must be measured again.
void CKitTabWnd::SetBoldActiveTab(BOOL bBold) {
  m_bIsActiveTabBold = m_bFlat ? FALSE : bBold;
  if (GetSafeHwnd()) {
    RecalcLayout();
    SyncSharedScrollBar();
  }
}

void CKitTabWnd::SetHideSingleTab(BOOL bHide) {
  m_bHideSingleTab = bHide;
  if (GetSafeHwnd()) {
    RecalcLayout();
    SyncSharedScrollBar();
  }
}

void CKitTabWnd::SetActiveTabCloseButton(BOOL b) {
  m_bActiveTabCloseButton = b;
  if (GetSafeHwnd()) RecalcLayout();
}

// A mode outside the range RESIZE_NO to RESIZE_HORIZ falls back to RESIZE_NO, so the mouse and
// paint code can take the value as valid.
void CKitTabWnd::SetResizeMode(int mode) {
  m_ResizeMode = (mode >= RESIZE_NO && mode <= RESIZE_HORIZ) ? mode : RESIZE_NO;
  RecalcLayout();
}

// Other styles ignore the request silently, and their flag stays as it was.
void CKitTabWnd::EnableInPlaceEdit(BOOL bEnable) {
  if (m_bFlat) m_bIsInPlaceEdit = bEnable;
}

// Takes half the strip height off each side to clear the sloping ends: a height of 21 removes 10
// pixels left and right, and one pixel at the top and bottom.
void CKitTabWnd::AdjustTabTextRect(CRect& rectLabel) { rectLabel.DeflateRect(m_nTabsHeight / 2, 1); }

// Flat tabs show no images, so the list is refused with FALSE and the image size keeps its old
// value.
BOOL CKitTabWnd::SetImageList(HIMAGELIST hImageList) {
  return m_bFlat ? FALSE : CKitBaseTabWnd::SetImageList(hImageList);
}

BOOL CKitTabWnd::SetImageListFromBitmap(UINT uiID, int cx, COLORREF clrTransp) {
  return m_bFlat ? FALSE : CKitBaseTabWnd::SetImageListFromBitmap(uiID, cx, clrTransp);
}

// ---- Strip height -------------------------------------------------------------------------------

void CKitTabWnd::RecalcTabsHeight() {
  // A flat strip takes its height from the system's horizontal scroll bar, and the font is then
  // shrunk to fit. The other styles work the other way round, from the text to the height.
  if (m_bFlat) {
    m_nTabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + kTextMargin / 2;
    LOGFONTA lf = {};
    g_KitGlobalData.fontRegular.GetLogFont(&lf);
    strcpy(lf.lfFaceName, "Arial");
    m_fntTabs.DeleteObject();
    m_fntTabs.CreateFontIndirect(&lf);
    // Moves lfHeight one unit towards zero per pass until the font fits. A negative height counts
    // up and a positive one down, so -14 becomes -13, and reaching zero ends the loop even when
    // nothing fits.
    for (;;) {
      CWindowDC dc(nullptr);
      CFont* pOld = dc.SelectObject(&m_fntTabs);
      TEXTMETRICA tm = {};
      dc.GetTextMetrics(&tm);
      // The font must be out of the device context before the loop deletes it, since GDI does not
      // delete an object that is still selected.
      dc.SelectObject(pOld);
      // kTextMargin / 2 stands on both sides, so the test comes down to tmHeight not exceeding
      // SM_CYHSCROLL. With a scroll bar of 17 pixels, a font 19 high is reduced and one 17 high is
      // kept.
      if (m_nTabsHeight >= kTextMargin / 2 + tm.tmHeight || lf.lfHeight == 0) break;
      lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
      m_fntTabs.DeleteObject();
      m_fntTabs.CreateFontIndirect(&lf);
    }
    // The bold font is built from the already reduced LOGFONT, so it asks for the same height as
    // the regular one.
    lf.lfWeight = FW_BOLD;
    m_fntTabsBold.DeleteObject();
    m_fntTabsBold.CreateFontIndirect(&lf);
    return;
  }
  // The text needs 4 extra pixels and an image 7, and the larger sum wins. A text height of 17
  // gives 21, but a 16 pixel image raises the strip to 23.
  if (m_bIsVS2005Style) {
    m_nTabsHeight = g_KitGlobalData.textHeightHorz + 4;
    if (m_sizeImage.cy > 0) m_nTabsHeight = std::max(m_nTabsHeight, (int)m_sizeImage.cy + 7);
    return;
  }
  CKitBaseTabWnd::RecalcTabsHeight();
}

// Hiding a single tab also hides an empty strip, because zero is below 2. The second flag matters
// only when the first is off: it hides the strip at zero tabs and shows it at one.
BOOL CKitTabWnd::IsStripHidden() const {
  const int nVisible = GetVisibleTabsNum();
  return (m_bHideSingleTab && nVisible < 2) || (m_bHideNoTabs && nVisible == 0);
}

// With a shared scroll bar the strip reports its full height even when the tabs are hidden,
// because the scroll bar occupies the same band.
int CKitTabWnd::GetTabsHeight() {
  if (m_bSharedScroll) return m_nTabsHeight;
  return IsStripHidden() ? 0 : m_nTabsHeight;
}

// ---- Layout -------------------------------------------------------------------------------------

CKitTabStripLayout::Options CKitTabWnd::StripOptions() const {
  // Builds a fresh snapshot of the settings for each layout call, so CKitTabStripLayout never
  // holds stale flags. A setting that affects placement has to be copied here to take effect.
  CKitTabStripLayout::Options opt;
  // The order of the tests decides the shape if more than one flag is set: flat wins over OneNote,
  // and so on down to plain 3D.
  opt.nShape = m_bFlat               ? CKitTabStripLayout::SHAPE_FLAT
               : m_bIsOneNoteStyle   ? CKitTabStripLayout::SHAPE_ONENOTE
               : m_bIsVS2005Style    ? CKitTabStripLayout::SHAPE_VS2005
               : m_bLeftRightRounded ? CKitTabStripLayout::SHAPE_ROUNDED
                                     : CKitTabStripLayout::SHAPE_3D;
  opt.bScroll = m_bScroll;
  opt.bSharedScroll = m_bSharedScroll;
  opt.bTop = m_location == LOCATION_TOP;
  opt.bDocumentsMenu = m_bTabDocumentsMenu;
  opt.bCloseButton = m_bCloseBtn;
  opt.bActiveTabCloseButton = m_bActiveTabCloseButton;
  opt.bCustomToolTips = m_bCustomToolTips;
  opt.nResizeMode = m_ResizeMode;
  opt.nTabsHeight = m_nTabsHeight;
  opt.nBorder = GetBorderWidth();
  return opt;
}

// Copies the current rectangles in tab order, so index i here is the tab at index i in m_arTabs.
// The result goes out of date as soon as the tabs are placed or moved again.
std::vector<CKitTabStripLayout::TabPlace> CKitTabWnd::TabPlaces() const {
  std::vector<CKitTabStripLayout::TabPlace> places(m_arTabs.size());
  for (size_t i = 0; i < m_arTabs.size(); i++) {
    places[i].rect = m_arTabs[i]->m_rect;
    places[i].nFullWidth = m_arTabs[i]->m_nFullWidth;
    places[i].rectToolTip = m_arTabs[i]->m_rectToolTip;
  }
  return places;
}

// Recomputes everything from the client area inwards. The order matters: the areas come first, the
// shared bar and the tabs are placed in them, and the scroll correction needs finished tab
// rectangles. Without a window it does nothing.
void CKitTabWnd::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  const CKitTabStripLayout::Options opt = StripOptions();
  const BOOL bHidden = IsStripHidden();

  CRect rectClient;
  GetClientRect(rectClient);
  const int nButtonFace =
      CKitMenuGlyphs::m_nGlyphWidth + CKitVisualManager::GetInstance()->GetButtonExtraBorder().cx + 4;
  const CKitTabStripLayout::Areas areas = CKitTabStripLayout::Arrange(
      opt, rectClient, bHidden, nButtonFace, (int)m_lstButtons.size(), ::GetSystemMetrics(SM_CXVSCROLL));
  m_rectResize = areas.rectResize;
  m_rectTabsArea = areas.rectTabs;
  m_rectWndArea = areas.rectWnd;
  // The splitter's right limit comes from the new areas and has to be known before
  // PlaceSharedScrollBar runs below.
  m_sharedScroll.SetRight(areas.nScrollBarRight);
  PlaceButtons(areas);

  if (m_bAutoSizeWindow) {
    // Windows of all visible tabs are sized, not just the active one, so an inactive window
    // already has the right size when its tab is chosen.
    for (CKitTabInfo* pTab : m_arTabs) {
      if (pTab->m_bVisible && pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd())
        pTab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                                   m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  PlaceSharedScrollBar();
  RecalcTabRects();
  AdjustTabsScroll();

  // UpdateWindow paints at once instead of waiting for the queue. A caller that lays out in
  // several steps, like OnSize, turns redrawing off around them to avoid flicker.
  Invalidate();
  UpdateWindow();
}

// The kinds list is built in the order of m_lstButtons and the places come back in that order, so
// both loops share an index. A handle that matches none of the scroll buttons counts as the close
// button.
void CKitTabWnd::PlaceButtons(const CKitTabStripLayout::Areas& areas) {
  CRect rectClient;
  GetClientRect(rectClient);
  std::vector<int> kinds;
  for (HWND hButton : m_lstButtons) {
    int nKind = CKitTabStripLayout::BUTTON_CLOSE;
    if (hButton == m_btnScrollFirst.GetSafeHwnd()) nKind = CKitTabStripLayout::BUTTON_FIRST;
    if (hButton == m_btnScrollLeft.GetSafeHwnd()) nKind = CKitTabStripLayout::BUTTON_LEFT;
    if (hButton == m_btnScrollRight.GetSafeHwnd()) nKind = CKitTabStripLayout::BUTTON_RIGHT;
    if (hButton == m_btnScrollLast.GetSafeHwnd()) nKind = CKitTabStripLayout::BUTTON_LAST;
    kinds.push_back(nKind);
  }
  const std::vector<CKitTabStripLayout::ButtonPlace> places =
      CKitTabStripLayout::PlaceButtons(StripOptions(), areas, rectClient, IsStripHidden(), kinds);
  for (size_t i = 0; i < m_lstButtons.size(); i++) {
    const HWND hButton = m_lstButtons[i];
    const CRect& rect = places[i].rect;
    ::SetWindowPos(hButton, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // A button that is not shown still receives its rectangle above; only the repaint is skipped.
    if (!places[i].bShown) continue;
    ::InvalidateRect(hButton, nullptr, TRUE);
    ::UpdateWindow(hButton);
  }
}

// A flat strip uses its own fitted fonts and always has bold for the active tab. Other styles use
// the global fonts, with bold only when m_bIsActiveTabBold asks for it.
CFont* CKitTabWnd::GetTabFont(BOOL bActive) {
  if (m_bFlat) return bActive ? &m_fntTabsBold : &m_fntTabs;
  if (bActive && m_bIsActiveTabBold) return &g_KitGlobalData.fontBold;
  return &g_KitGlobalData.fontRegular;
}

// Measures the tabs, lets m_strip place them at the current offset and copies the places back. It
// neither repaints nor adjusts the offset, so AdjustTabsScroll can call it again after a change.
void CKitTabWnd::RecalcTabRects() {
  m_strip.SetHiddenDocuments(FALSE);
  m_rectCloseButton.SetRectEmpty();
  const int H = m_nTabsHeight;
  const int nVisible = GetVisibleTabsNum();
  if (nVisible == 0 || H == 0 || !GetSafeHwnd()) return;
  // Empty rectangles make the tab unreachable for hit testing and close its part of the strip.
  if (m_bHideSingleTab && nVisible <= 1) {
    for (CKitTabInfo* pTab : m_arTabs) pTab->m_rect.SetRectEmpty();
    return;
  }
  // The tool is added once, as the count test ensures, with an empty rectangle that catches
  // nothing. The real rectangle is set further down when the active tab has a close button.
  if (m_pToolTipClose && m_pToolTipClose->GetSafeHwnd() && m_pToolTipClose->GetToolCount() == 0)
    m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACKA, CRect(0, 0, 0, 0), 1);

  // The tabs measured in the fonts they are drawn in.
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(GetTabFont(FALSE));
  std::vector<CKitTabStripLayout::TabSize> sizes(m_arTabs.size());
  for (int i = 0; i < m_iTabsNum; i++) {
    CKitTabInfo* pTab = m_arTabs[i];
    CKitTabStripLayout::TabSize& size = sizes[i];
    size.bVisible = pTab->m_bVisible;
    if (!pTab->m_bVisible) continue;
    // With bold on, OneNote and VS2005 tabs are all measured in bold, so their label widths do not
    // change with activation. In the other styles only the active tab is measured bold, and
    // switching therefore changes two widths.
    const BOOL bBoldMeasure = m_bIsActiveTabBold && (i == m_iActiveTab || m_bIsOneNoteStyle || m_bIsVS2005Style);
    dc.SelectObject(bBoldMeasure ? &g_KitGlobalData.fontBold : GetTabFont(FALSE));
    if (!pTab->m_bIconOnly) size.nLabelWidth = dc.GetTextExtent(pTab->m_strText).cx;
    size.bHasImage = HasImage(i);
    // A tab with its own icon uses the system's small icon width; otherwise the width comes from
    // the image list.
    size.nImageWidth = pTab->m_hIcon ? g_KitGlobalData.smallIconSize.cx : m_sizeImage.cx;
    size.bTextless = pTab->m_strText.IsEmpty() || pTab->m_bIconOnly;
    size.bAlwaysShowToolTip = pTab->m_bAlwaysShowToolTip;
  }
  std::vector<CKitTabStripLayout::TabPlace> places;
  m_strip.PlaceTabs(StripOptions(), m_rectTabsArea, sizes, m_iActiveTab, m_sizeImage.cx, places);
  for (int i = 0; i < m_iTabsNum; i++) {
    m_arTabs[i]->m_rect = places[i].rect;
    m_arTabs[i]->m_nFullWidth = places[i].nFullWidth;
    m_arTabs[i]->m_rectToolTip = places[i].rectToolTip;
  }

  if (m_bActiveTabCloseButton && IsValidTab(m_iActiveTab) && !m_arTabs[m_iActiveTab]->m_rect.IsRectEmpty()) {
    CKitTabInfo* pTab = m_arTabs[m_iActiveTab];
    const CRect rect = CKitTabStripLayout::ActiveTabCloseButton(
        pTab->m_rect, CKitVisualManager::GetInstance()->GetTabHorzMargin(this), m_location == LOCATION_TOP);
    m_rectCloseButton = rect;
    if (m_pToolTipClose && m_pToolTipClose->GetSafeHwnd()) m_pToolTipClose->SetToolRect(this, 1, rect);
    // The tab's tooltip area stops one pixel short of the close button, so the two tooltips do not
    // compete. A button starting at x 90 leaves the tab's area ending at 89.
    if (!pTab->m_rectToolTip.IsRectEmpty()) pTab->m_rectToolTip.right = rect.left - 1;
  }
  // Tools are looked up by tab ID and not by index, so they still match after tabs have been
  // moved.
  if (m_pToolTip && m_pToolTip->GetSafeHwnd())
    for (CKitTabInfo* pTab : m_arTabs) m_pToolTip->SetToolRect(this, pTab->m_iTabID, pTab->m_rectToolTip);
  dc.SelectObject(pOldFont);
}

// ---- Scrolling ----------------------------------------------------------------------------------

void CKitTabWnd::AdjustTabsScroll() {
  // A strip that cannot scroll must not keep an offset, as it has no buttons to bring the tabs
  // back.
  if (!m_bScroll) {
    m_strip.ResetScroll();
    return;
  }
  // Adjust reports whether it changed the offset. Only then are the rectangles out of date and
  // placed a second time.
  if (m_strip.Adjust(StripOptions(), m_rectTabsArea, m_iTabsNum)) {
    RecalcTabRects();
    InvalidateRect(m_rectTabsArea);
  }
  RefreshScrollButtons();
}

void CKitTabWnd::RefreshScrollButtons() {
  // Flat strips keep their buttons enabled throughout, so this is work for the other styles only.
  if (m_bFlat || !m_btnScrollLeft.GetSafeHwnd()) return;
  BOOL bLeft, bRight;
  // The last tab's rectangle shows whether anything is left to scroll to on the right. With no
  // tabs an empty rectangle stands in for it.
  const CRect rectLast = m_iTabsNum > 0 ? m_arTabs[m_iTabsNum - 1]->m_rect : CRect();
  m_strip.ScrollButtonsEnabled(StripOptions(), m_rectTabsArea, m_iTabsNum, rectLast, bLeft, bRight);
  if (m_bTabDocumentsMenu) UpdateButtonImages();
  // A click gave the button the keyboard focus, and a disabled window loses it to nobody: the
  // keys (Esc on a sheet, Tab) would then go nowhere. The focus goes to the active tab's window.
  const HWND hFocus = ::GetFocus();
  if ((!bLeft && hFocus == m_btnScrollLeft.GetSafeHwnd()) || (!bRight && hFocus == m_btnScrollRight.GetSafeHwnd())) {
    CWnd* pActive = GetActiveWnd();
    if (pActive && pActive->GetSafeHwnd() && pActive->IsWindowVisible())
      pActive->SetFocus();
    else
      SetFocus();
  }
  m_btnScrollLeft.EnableWindow(bLeft);
  m_btnScrollRight.EnableWindow(bRight);
  // WM_CANCELMODE asks a button that is disabled in the middle of a press to give that press up,
  // as when a held scroll reaches the end.
  if (!bLeft) m_btnScrollLeft.SendMessage(WM_CANCELMODE);
  if (!bRight) m_btnScrollRight.SendMessage(WM_CANCELMODE);
}

// The buttons are made with the same control ID, so a command is recognised by the window handle
// in lParam. Menu and accelerator commands carry no handle there and go to the base class.
BOOL CKitTabWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND hSource = (HWND)lParam;
  if (hSource == nullptr || std::find(m_lstButtons.begin(), m_lstButtons.end(), hSource) == m_lstButtons.end())
    return CKitBaseTabWnd::OnCommand(wParam, lParam);
  int nButton = -1;
  if (hSource == m_btnScrollLeft.GetSafeHwnd()) {
    nButton = CKitTabStripLayout::BUTTON_LEFT;
  } else if (hSource == m_btnScrollRight.GetSafeHwnd()) {
    if (m_bTabDocumentsMenu) {
      CRect rect;
      m_btnScrollRight.GetWindowRect(rect);
      // The menu opens from the button's lower left corner, or the lower right one in a
      // right-to-left layout. Returning here keeps the click from scrolling as well.
      OnShowTabDocumentsMenu(CPoint(g_KitGlobalData.isRTL ? rect.right : rect.left, rect.bottom));
      return TRUE;
    }
    nButton = CKitTabStripLayout::BUTTON_RIGHT;
  } else if (hSource == m_btnScrollFirst.GetSafeHwnd()) {
    nButton = CKitTabStripLayout::BUTTON_FIRST;
  } else if (hSource == m_btnScrollLast.GetSafeHwnd()) {
    nButton = CKitTabStripLayout::BUTTON_LAST;
  } else if (hSource == m_btnClose.GetSafeHwnd()) {
    // The window is asked to close and may refuse or be gone afterwards, so nothing is done with
    // the pointer after the send.
    if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SendMessage(WM_CLOSE);
    return TRUE;
  }
  // At the end of its range Scroll reports no change and the repaint is skipped. The rectangles
  // come before the buttons because RefreshScrollButtons reads the last tab's position.
  if (m_strip.Scroll(StripOptions(), nButton, TabPlaces())) {
    RecalcTabRects();
    RefreshScrollButtons();
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

// The result says whether the index is valid, not whether anything moved: a strip that does not
// scroll, or has no width yet, also answers TRUE.
BOOL CKitTabWnd::EnsureVisible(int iTab) {
  if (!IsValidTab(iTab)) return FALSE;
  if (!m_bScroll || m_rectTabsArea.Width() <= 0) return TRUE;
  CKitTabInfo* pTab = m_arTabs[iTab];
  BOOL bChanged = FALSE;
  if (m_bTabDocumentsMenu) {
    // With the documents menu there is no scrolling, so a tab that did not fit is moved to the
    // front. The base version is named explicitly because the override calls EnsureVisible again.
    // Tab indexes shift: tab 7 becomes tab 0, so an index held across this call may point at
    // another tab.
    if (pTab->m_rect.IsRectEmpty() || pTab->m_rect.left > m_rectTabsArea.right) {
      CKitBaseTabWnd::MoveTab(iTab, 0);
      bChanged = TRUE;
    }
  } else {
    bChanged = m_strip.EnsureVisible(StripOptions(), m_rectTabsArea, TabPlaces(), iTab);
  }
  if (bChanged) {
    RecalcTabRects();
    AdjustTabsScroll();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  return TRUE;
}

// Exchanging tabs of different widths shifts the slanted tabs, so the old offset no longer fits
// and scrolling starts over.
void CKitTabWnd::SwapTabs(int nFisrtTabID, int nSecondTabID) {
  CKitBaseTabWnd::SwapTabs(nFisrtTabID, nSecondTabID);
  if (IsSlanted()) m_strip.ResetScroll();
}

// Unlike SwapTabs, this also brings the active tab back into view after the offset has been
// dropped.
void CKitTabWnd::MoveTab(int nSource, int nDest) {
  CKitBaseTabWnd::MoveTab(nSource, nDest);
  if (IsSlanted()) {
    m_strip.ResetScroll();
    EnsureVisible(m_iActiveTab);
  }
}

// ---- Hit testing --------------------------------------------------------------------------------

BOOL CKitTabWnd::IsPtInTabArea(CPoint point) const { return m_rectTabsArea.PtInRect(point); }

// One of the two rectangles is always returned empty, which tells the caller on which side the
// tabs are.
void CKitTabWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
  rectTabAreaTop.SetRectEmpty();
  rectTabAreaBottom.SetRectEmpty();
  (m_location == LOCATION_TOP ? rectTabAreaTop : rectTabAreaBottom) = m_rectTabsArea;
}

int CKitTabWnd::GetTabFromPoint(CPoint& pt) const {
  if (!m_rectTabsArea.PtInRect(pt)) return -1;
  if (IsSlanted() && IsValidTab(m_iActiveTab) && m_arTabs[m_iActiveTab]->m_bVisible) {
    const CRect& rect = m_arTabs[m_iActiveTab]->m_rect;
    if (rect.PtInRect(pt)) {
      const int h = rect.Height(), dx = pt.x - rect.left, dy = pt.y - rect.top;
      // Slanted tabs overlap, and the active tab's upper left corner shows its neighbour. Points
      // inside a circle around that corner go to the nearest visible tab before it. For height 20
      // the limit is 200: offset (10, 9) gives 181 and hits the neighbour, (12, 10) gives 244 and
      // hits the active tab. With no such neighbour the active tab takes the point.
      if (dx < h && dy * dy + dx * dx < h * h / 2) {
        for (int i = m_iActiveTab - 1; i >= 0; i--)
          if (m_arTabs[i]->m_bVisible && !m_arTabs[i]->m_rect.IsRectEmpty()) return i;
      }
      return m_iActiveTab;
    }
  }
  return CKitBaseTabWnd::GetTabFromPoint(pt);
}

// Decides whether a click belongs to the strip, answered by null, or is passed on to the parent.
// Points within the strip height from the top stay here, and the tab rectangles cover tabs that
// lie further down.
CWnd* CKitTabWnd::FindTargetWnd(const CPoint& pt) {
  if (pt.y < m_nTabsHeight) return nullptr;
  for (CKitTabInfo* pTab : m_arTabs)
    if (pTab->m_bVisible && pTab->m_rect.PtInRect(pt)) return nullptr;
  return GetParent();
}

// ---- Activation ---------------------------------------------------------------------------------

BOOL CKitTabWnd::SetActiveTab(int iTab) {
  // Switches in a fixed order: ask for permission, hide the old window, change the index, show the
  // new one, scroll the tab into view, then set focus and notify.
  if (!IsValidTab(iTab)) return FALSE;
  if (iTab == m_iActiveTab) {
    // Choosing the active tab again still brings its MDI child forward. ActivateMDIChildOfTab
    // calls back here only for a different index, so the two do not loop.
    if (GetMDIClientParent()) ActivateMDIChildOfTab(iTab);
    return TRUE;
  }
  // A nonzero answer refuses the change. Nothing has been altered at this point, so returning
  // leaves the old tab fully active.
  if (NotifyActiveTabChanging(iTab) != 0) return FALSE;
  const int iOld = m_iActiveTab;
  CWnd* pOldWnd = GetActiveWnd();
  if (m_bHideInactiveWnd && pOldWnd && pOldWnd->GetSafeHwnd()) pOldWnd->ShowWindow(SW_HIDE);
  m_iActiveTab = iTab;
  if (m_bSharedScroll) SuppressActiveScrollBar();
  CWnd* pWnd = GetActiveWnd();
  if (pWnd && pWnd->GetSafeHwnd()) {
    pWnd->ShowWindow(SW_SHOW);
    if (!m_bHideInactiveWnd) pWnd->BringWindowToTop();
    if (m_bAutoSizeWindow && GetSafeHwnd()) {
      // The window is first set one pixel too wide and then to its true size, for instance 301 and
      // then 300. The two changes make it lay itself out even if it already had the right size.
      pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width() + 1,
                         m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(), m_rectWndArea.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  EnsureVisible(iTab);
  if (m_bFlat) SyncSharedScrollBar();
  if (g_KitTabWndHooks.pfnActiveTabChanged) g_KitTabWndHooks.pfnActiveTabChanged(this);
  if (GetSafeHwnd()) {
    // Bold text or a close button changes the room taken by the old and the new active tab, so a
    // plain repaint is not enough.
    if (m_bIsActiveTabBold || m_bActiveTabCloseButton) RecalcLayout();
    RedrawWindow();
  }
  // The first activation, with no earlier tab, leaves the focus where it is, so filling a strip
  // does not pull the keyboard away.
  if (iOld != -1 && pWnd && pWnd->GetSafeHwnd()) {
    // A view is activated through its frame, so that the frame's record of the active view moves
    // along with the focus.
    auto* pView = dynamic_cast<CView*>(pWnd);
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pView && pFrame)
      pFrame->SetActiveView(pView);
    else
      pWnd->SetFocus();
  }
  if (m_btnClose.GetSafeHwnd() && pWnd && pWnd->GetSafeHwnd()) {
    BOOL bEnable = TRUE;
    if (HMENU hSysMenu = ::GetSystemMenu(pWnd->GetSafeHwnd(), FALSE)) {
      const UINT uState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
      // GetMenuState returns -1 when the item does not exist. That value has every bit set and
      // would look greyed, so it is ruled out first and the button stays enabled.
      if (uState != (UINT)-1 && (uState & (MF_DISABLED | MF_GRAYED))) bEnable = FALSE;
    }
    m_btnClose.EnableWindow(bEnable);
  }
  // Passes the member and not iTab, since EnsureVisible above may have moved the tab to another
  // index.
  NotifyActiveTabChanged(m_iActiveTab);
  return TRUE;
}

// A non-null result is how the rest of the class recognises that it works inside an MDI client.
// Without a window or a hook it behaves as an ordinary strip.
CWnd* CKitTabWnd::GetMDIClientParent() const {
  if (GetSafeHwnd() == nullptr || g_KitTabWndHooks.pfnGetMDIClientArea == nullptr) return nullptr;
  return g_KitTabWndHooks.pfnGetMDIClientArea(this);
}

void CKitTabWnd::ActivateMDIChildOfTab(int iTab) {
  iTab = ResolveTabIndex(iTab);
  CWnd* pWnd = GetTabWnd(iTab);
  CWnd* pClient = GetMDIClientParent();
  if (pWnd == nullptr || pClient == nullptr) return;
  // The tab is activated first, and a refusal ends the call before the client hears of it. The
  // window pointer was fetched beforehand, so it stays right if activation reorders the tabs.
  if (iTab != m_iActiveTab && !SetActiveTab(iTab)) return;
  pClient->SendMessage(WM_MDIACTIVATE, (WPARAM)pWnd->GetSafeHwnd());
  pWnd->SetFocus();
}

// ---- Documents menu -----------------------------------------------------------------------------

void CKitTabWnd::OnShowTabDocumentsMenu(CPoint point) {
  // Without a hook to show the menu there is nothing to do. Labels and visibility are collected in
  // tab order, so entry.iTab can index m_arTabs directly.
  if (g_KitTabWndHooks.pfnTrackPopupMenu == nullptr) return;
  CMenu menu;
  menu.CreatePopupMenu();
  std::vector<CString> labels;
  std::vector<BOOL> visible;
  for (CKitTabInfo* pTab : m_arTabs) {
    labels.push_back(pTab->m_strText);
    visible.push_back(pTab->m_bVisible);
  }
  for (const CKitTabDocumentsMenu::Entry& entry : CKitTabDocumentsMenu::Entries(labels, visible)) {
    menu.AppendMenu(MF_STRING, entry.uiCmd, entry.strText);
    CKitTabInfo* pTab = m_arTabs[entry.iTab];
    if (pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd()) {
      // The window's own small icon is preferred, with the window class icon as the fallback.
      // Icons are stored by command ID, which is how GetDocumentsMenuIcon finds them.
      HICON hIcon = (HICON)pTab->m_pWnd->SendMessage(WM_GETICON, ICON_SMALL);
      if (hIcon == nullptr) hIcon = (HICON)::GetClassLongPtrA(pTab->m_pWnd->GetSafeHwnd(), GCLP_HICONSM);
      if (hIcon) CKitTabDocumentsMenu::SetIcon(entry.uiCmd, hIcon);
    }
  }
  // The menu runs its own message loop, in which this window may be destroyed. The handle is
  // copied beforehand, and members are touched afterwards only if it is still a window.
  const HWND hWnd = GetSafeHwnd();
  m_btnScrollRight.SetHeldDown(TRUE);
  const int nCmd = (int)g_KitTabWndHooks.pfnTrackPopupMenu(menu.GetSafeHmenu(), point.x, point.y, this, FALSE);
  if (::IsWindow(hWnd)) {
    m_btnScrollRight.SetHeldDown(FALSE);
    const int iTab = CKitTabDocumentsMenu::TabOfCommand(nCmd, m_iTabsNum);
    if (iTab != -1) {
      // The flag is up only while SetActiveTab runs, so code called from it can tell a user's
      // choice from a change made by the program.
      m_bUserSelectedTab = TRUE;
      SetActiveTab(iTab);
      m_bUserSelectedTab = FALSE;
    }
  }
  // The icon table belongs to the CKitTabDocumentsMenu class and not to this strip, so it is
  // emptied even when the window has gone.
  CKitTabDocumentsMenu::ClearIcons();
  menu.DestroyMenu();
}

// ---- Shared scroll bar --------------------------------------------------------------------------

void CKitTabWnd::PlaceSharedScrollBar() {
  if (m_bSharedScroll && m_sharedScroll.IsCreated()) m_sharedScroll.Place(m_rectTabsArea, IsStripHidden());
}

void CKitTabWnd::SyncSharedScrollBar(SCROLLINFO* pInfo) {
  // The call has no effect in other styles or before the bar exists, so callers need not check for
  // themselves.
  if (m_bSharedScroll && m_sharedScroll.IsCreated()) m_sharedScroll.Sync(GetActiveWnd(), pInfo);
}

void CKitTabWnd::SuppressActiveScrollBar() { CKitTabSharedScrollBar::HideOwnBar(GetActiveWnd()); }

void CKitTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Guards against re-entry: the active window may send scroll messages back while it handles this
  // one. Being static, the flag covers all strips at once. Such messages, and those from other
  // bars, get CWnd's default handling.
  static BOOL bInScroll = FALSE;
  if (!m_bFlat || pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_sharedScroll.GetBar().GetSafeHwnd() ||
      bInScroll) {
    CWnd::WindowProc(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)(pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr));
    return;
  }
  CWnd* pWnd = GetActiveWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  bInScroll = TRUE;
  CKitTabInfo* pTab = m_arTabs[m_iActiveTab];
  // LVM_SCROLL takes a distance and not a position, so a thumb position is converted first. At
  // position 40, a thumb at 100 scrolls by 60.
  if (pTab->m_bIsListView && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)) {
    const int nCur = ::GetScrollPos(pWnd->GetSafeHwnd(), SB_HORZ);
    pWnd->SendMessage(LVM_SCROLL, (WPARAM)((int)nPos - nCur), 0);
  }
  // A zero lParam presents the message as coming from the window's own scroll bar. The bar is
  // synchronised afterwards, and the parent hears of the scroll last, when both agree.
  pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
  SyncSharedScrollBar();
  if (CWnd* pParent = GetParent()) pParent->SendMessage(MsgHScroll(), MAKEWPARAM(nSBCode, nPos), 0);
  bInScroll = FALSE;
}

// ---- Messages, mouse and keys -------------------------------------------------------------------

LRESULT CKitTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign, since a captured mouse left of or above the window gives
  // negative coordinates. The point has meaning only for messages that carry one.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  // A registered message gets its number at run time, so it cannot be a case label and is tested
  // ahead of the switch.
  if (message == MsgUpdateToolTips()) {
    OnUpdateToolTips((UINT)wParam);
    return 0;
  }
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: {
      // While tabs are visible OnPaint covers the background itself, and erasing first would cause
      // flicker. Only an empty strip is filled here.
      if (m_bNoEraseBkgnd || GetVisibleTabsNum() > 0) return TRUE;
      CRect rect;
      GetClientRect(rect);
      ::FillRect((HDC)wParam, rect, (HBRUSH)g_KitGlobalData.brushBtnFace.GetSafeHandle());
      return TRUE;
    }
    case WM_SIZE: {
      LRESULT lResult = CKitBaseTabWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return lResult;
    }
    case WM_SETFOCUS:
      // The strip does not hold the focus itself when its active tab has a window, so the keyboard
      // goes on to the content.
      if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SetFocus();
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, point); return 0;
    case WM_HSCROLL: {
      // A zero lParam means a window's standard scroll bar. The pointer is then null, and
      // OnHScroll sends the message on to the default handling.
      CWnd* pBar = lParam ? CWnd::FromHandle((HWND)lParam) : nullptr;
      OnHScroll(LOWORD(wParam), HIWORD(wParam), static_cast<CScrollBar*>(pBar));
      return 0;
    }
    case WM_SETTINGCHANGE:
      // The flat height and font depend on the system scroll bar size, which the user may just
      // have changed.
      if (m_bFlat) {
        RecalcTabsHeight();
        RecalcLayout();
        SyncSharedScrollBar();
      }
      break;
    case WM_WINDOWPOSCHANGING:
      // Whatever order was requested, a strip in an MDI client is kept at the bottom, so that it
      // does not cover the child windows.
      if (GetMDIClientParent()) reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
      break;
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      if (pNMH && pNMH->code == TTN_SHOW) {
        // Each time a tooltip is about to appear, both are lifted to the top again without being
        // moved, resized or activated.
        for (CToolTipCtrl* pTip : {m_pToolTip, m_pToolTipClose})
          if (pTip && pTip->GetSafeHwnd())
            pTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CKitBaseTabWnd::WindowProc(message, wParam, lParam);
}

void CKitTabWnd::OnSysColorChange() {
  CKitBaseTabWnd::OnSysColorChange();
  // Only a brush derived from system colours has to be remade; one from a colour set for this
  // strip does not change with them.
  if (m_bFlat && m_clrActiveTabFg == (COLORREF)-1) {
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
    Invalidate();
  }
}

void CKitTabWnd::OnSize() {
  if (m_bSharedScroll) {
    CRect rect;
    GetClientRect(rect);
    // Leaves room for four buttons as wide as a vertical scroll bar and for both borders. A client
    // width of 400 with 17 pixel buttons and a border of 2 gives 400 - 68 - 4 = 328.
    const int nAvailable = rect.Width() - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * GetBorderWidth();
    m_sharedScroll.Resize(nAvailable);
  }
  if (IsSlanted()) {
    // RecalcLayout paints at once, so redrawing is off until the offset has been reset and the
    // active tab is back in view. The single RedrawWindow then shows the final state, children
    // included.
    m_strip.ResetScroll();
    SetRedraw(FALSE);
    RecalcLayout();
    EnsureVisible(m_iActiveTab);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else {
    RecalcLayout();
  }
  SyncSharedScrollBar();
}

BOOL CKitTabWnd::OnSetCursor() {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  if (m_bFlat && m_sharedScroll.GetSplitterRect().PtInRect(point) && g_KitGlobalData.cursorSplitHorz) {
    ::SetCursor(g_KitGlobalData.cursorSplitHorz);
    return TRUE;
  }
  if (m_ResizeMode != RESIZE_NO && m_rectResize.PtInRect(point)) {
    // RESIZE_VERT names a vertical edge, which is dragged sideways and so takes the same cursor as
    // the splitter.
    HCURSOR hCursor = m_ResizeMode == RESIZE_VERT ? g_KitGlobalData.cursorSplitHorz : g_KitGlobalData.cursorSplitVert;
    if (hCursor) {
      ::SetCursor(hCursor);
      return TRUE;
    }
  }
  return FALSE;
}

// The drags are tried in order: splitter, resize edge, then tabs. Each of the first two takes the
// click for itself, so the base class does not begin to track a tab as well.
void CKitTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_sharedScroll.BeginSplitterDrag(point)) {
    SetCapture();
    return;
  }
  if (m_ResizeMode != RESIZE_NO && m_rectResize.PtInRect(point)) {
    CRect rectBounds;
    CWnd* pParent = GetParent();
    const LRESULT lAnswer = pParent ? pParent->SendMessage(MsgGetDragBounds(), (WPARAM)this, (LPARAM)&rectBounds) : 0;
    if (lAnswer != 0 && !rectBounds.IsRectEmpty()) {
      CRect rectEdge = m_rectResize;
      // The tracker works in screen coordinates, because its outline is drawn on the desktop and
      // may leave this window.
      ClientToScreen(rectEdge);
      m_resizeTracker.Begin(m_ResizeMode == RESIZE_VERT, rectEdge, rectBounds);
      SetCapture();
      DrawResizeTracker(m_resizeTracker.GetTrackerRect(), CRect());
    }
    // A click on the edge is used up here even if the parent refused the drag.
    return;
  }
  if (GetMDIClientParent() && GetTabFromPoint(point) == m_iActiveTab && m_iActiveTab != -1)
    ActivateMDIChildOfTab(m_iActiveTab);
  CKitBaseTabWnd::OnLButtonDown(nFlags, point);
  // If the base class has not begun to track a tab, the click is offered to the target window,
  // converted to that window's coordinates.
  if (!m_bTrackSelectedTab) {
    if (CWnd* pTarget = FindTargetWnd(point)) {
      CPoint pt = point;
      MapWindowPoints(pTarget, &pt, 1);
      pTarget->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
    }
  }
}

void CKitTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_resizeTracker.IsTracking()) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // MoveTo returns the previous outline, which is needed to erase it while the new one is drawn.
    const CRect rectOld = m_resizeTracker.MoveTo(ptScreen);
    DrawResizeTracker(m_resizeTracker.GetTrackerRect(), rectOld);
    return;
  }
  if (m_sharedScroll.IsDraggingSplitter()) {
    const int nOldLeft = m_sharedScroll.GetSplitterRect().left;
    m_sharedScroll.DragSplitter(point.x, m_rectTabsArea.left);
    RecalcLayout();
    // When the splitter moves right, the tabs gain room that has to be repainted. The rectangle
    // starts 20 pixels before the old position, to take in the end of a tab that was cut off
    // there.
    if (m_sharedScroll.GetSplitterRect().left > nOldLeft) {
      CRect rect(nOldLeft - 20, m_rectTabsArea.top, m_sharedScroll.GetSplitterRect().left, m_rectTabsArea.bottom);
      InvalidateRect(rect);
    }
    CRect rectSplitter = m_sharedScroll.GetSplitterRect();
    rectSplitter.InflateRect(0, GetBorderWidth());
    InvalidateRect(rectSplitter);
    AdjustTabsScroll();
    UpdateWindow();
    return;
  }
  if (CWnd* pClient = GetMDIClientParent(); pClient && m_bTrackSelectedTab && CWnd::GetCapture() == this) {
    CPoint pt;
    ::GetCursorPos(&pt);
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
    // Movement within the system drag distance counts as an unsteady click and is dropped. With a
    // distance of 4, a shift of (3, 2) does nothing and (4, 0) starts the drag.
    if (abs(pt.x - m_ptStartDrag.x) < cxDrag && abs(pt.y - m_ptStartDrag.y) < cxDrag) return;
    if (pClient->SendMessage(MsgTabGroupMouseMove(), nFlags, MAKELPARAM(point.x, point.y)) != 0) return;
  }
  CKitBaseTabWnd::WindowProc(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
}

void CKitTabWnd::EndResizeTracking(BOOL bCancelled) {
  // OnLButtonUp and OnCancelMode both call this without knowing whether a resize is going on.
  if (!m_resizeTracker.IsTracking()) return;
  // The order matters: the outline is erased and the dropped rectangle computed while the tracker
  // still has its data. Tracking and capture end before the parent is told, since the parent may
  // resize this window in response.
  DrawResizeTracker(CRect(), m_resizeTracker.GetTrackerRect());
  CRect rectWnd;
  GetWindowRect(rectWnd);
  rectWnd = m_resizeTracker.DroppedWindowRect(rectWnd);
  m_resizeTracker.End();
  if (CWnd::GetCapture() == this) ReleaseCapture();
  if (!bCancelled)
    if (CWnd* pParent = GetParent()) pParent->SendMessage(MsgDragComplete(), (WPARAM)this, (LPARAM)&rectWnd);
}

void CKitTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_resizeTracker.IsTracking() || m_sharedScroll.IsDraggingSplitter()) {
    EndResizeTracking(FALSE);
    m_sharedScroll.EndSplitterDrag();
    if (CWnd::GetCapture() == this) ReleaseCapture();
    return;
  }
  if (CWnd* pClient = GetMDIClientParent()) {
    CPoint pt;
    ::GetCursorPos(&pt);
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
    // A tab that was really dragged ends its tracking here, so the base class does not finish the
    // same drag again. Dropping it inside the tabs area sends the client nothing.
    if (m_bTrackSelectedTab && (abs(pt.x - m_ptStartDrag.x) > cxDrag || abs(pt.y - m_ptStartDrag.y) > cxDrag)) {
      ReleaseCapture();
      m_bTrackSelectedTab = FALSE;
      if (!m_rectTabsArea.PtInRect(point))
        pClient->SendMessage(MsgMoveTabComplete(), (WPARAM)this, MAKELPARAM(point.x, point.y));
    } else {
      // No real drag took place, so the release counts as a plain click and activates the child.
      ActivateMDIChildOfTab(-1);
    }
  }
  CKitBaseTabWnd::OnLButtonUp(nFlags, point);
}

// A double click on one of the strip's buttons is swallowed, so quick clicks on a scroll button
// are not taken for a double click on the strip.
void CKitTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  for (HWND hButton : m_lstButtons) {
    CRect rect;
    ::GetWindowRect(hButton, &rect);
    ScreenToClient(rect);
    if (rect.PtInRect(point)) return;
  }
  if (CWnd* pTarget = FindTargetWnd(point)) {
    CPoint pt = point;
    MapWindowPoints(pTarget, &pt, 1);
    pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
    return;
  }
  CKitBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CKitTabWnd::OnCancelMode() {
  // The capture is checked before the base class runs, as it may release it and the client would
  // then not learn that the tab move was given up.
  if (CWnd* pClient = GetMDIClientParent(); pClient && CWnd::GetCapture() == this)
    pClient->SendMessage(MsgCancelTabMove(), 0, 0);
  CKitBaseTabWnd::OnCancelMode();
  EndResizeTracking(TRUE);
  // EndSplitterDrag reports whether a drag was going on, so the capture is released only for that
  // drag.
  if (m_sharedScroll.EndSplitterDrag()) {
    if (CWnd::GetCapture() == this) ReleaseCapture();
  }
}

BOOL CKitTabWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) && m_iActiveTab != -1 &&
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    // Ctrl+Page Up / Page Down: the previous or next visible tab, round the list.
    const int nStep = pMsg->wParam == VK_NEXT ? 1 : -1;
    int iTab = m_iActiveTab;
    for (int n = 1; n < m_iTabsNum; n++) {
      // The remainder of a negative number is negative in C++, so the count is added before the
      // second remainder. With 5 tabs and tab 0 active, one step back gives -1, then 4.
      const int i = ((m_iActiveTab + nStep * n) % m_iTabsNum + m_iTabsNum) % m_iTabsNum;
      if (m_arTabs[i]->m_bVisible) {
        iTab = i;
        break;
      }
    }
    if (iTab != m_iActiveTab) {
      m_bUserSelectedTab = TRUE;
      // Lowered before the call, so that afterwards it shows whether the change was announced. If
      // not, it is announced below.
      m_bSetActiveTabFired = FALSE;
      const BOOL bDone = SetActiveTab(iTab);
      m_bUserSelectedTab = FALSE;
      if (bDone) {
        if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SetFocus();
        if (!m_bSetActiveTabFired) NotifyActiveTabChanged(m_iActiveTab);
      }
    }
    // The key is used up even when no other tab is visible, so it does not also page the content.
    return TRUE;
  }
  switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
      // A tooltip control sees only the messages relayed to it, and without the mouse messages it
      // would not know when to appear.
      for (CToolTipCtrl* pTip : {m_pToolTip, m_pToolTipClose})
        if (pTip && pTip->GetSafeHwnd()) pTip->RelayEvent(pMsg);
      break;
    default: break;
  }
  return CKitBaseTabWnd::PreTranslateMessage(pMsg);
}

void CKitTabWnd::OnUpdateToolTips(UINT nTypes) {
  if ((nTypes & 4) == 0) return;
  auto remake = [this](CToolTipCtrl*& pTip) {
    if (pTip) {
      if (pTip->GetSafeHwnd()) pTip->DestroyWindow();
      // The C++ object is deleted after its window is destroyed, and the pointer is reassigned at
      // once, so no stale pointer remains.
      delete pTip;
    }
    pTip = new CToolTipCtrl;
    if (!pTip->Create(this, TTS_ALWAYSTIP)) {
      delete pTip;
      pTip = nullptr;
    }
  };
  remake(m_pToolTip);
  if (m_pToolTip == nullptr) return;
  remake(m_pToolTipClose);
  if (m_pToolTipClose) m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACKA, CRect(0, 0, 0, 0), 1);
  // The new controls know no tools, so each tab is registered again. The layout that follows gives
  // the tools their rectangles.
  for (CKitTabInfo* pTab : m_arTabs) ResetToolTipTool(pTab);
  RecalcLayout();
}

DROPEFFECT CKitTabWnd::OnTabDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return OnTabDragOver(pDataObject, dwKeyState, point);
}

// Reacts only over a tabbed toolbar and only to a dragged toolbar button. Hovering over another
// tab activates it, so the button can be dropped on that tab's page. Ctrl asks for a copy instead
// of a move.
DROPEFFECT CKitTabWnd::OnTabDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  CWnd* pParent = GetParent();
  if (pParent == nullptr || g_KitTabWndHooks.pfnIsTabbedToolbar == nullptr ||
      !g_KitTabWndHooks.pfnIsTabbedToolbar(pParent))
    return DROPEFFECT_NONE;
  if (g_KitTabWndHooks.pfnHasToolbarButton == nullptr || !g_KitTabWndHooks.pfnHasToolbarButton(pDataObject))
    return DROPEFFECT_NONE;
  const int iTab = GetTabFromPoint(point);
  if (iTab != -1 && iTab != m_iActiveTab) SetActiveTab(iTab);
  return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// ---- Painting -----------------------------------------------------------------------------------

void CKitTabWnd::DrawTab(CDC* pDC, CKitTabInfo* pTab, BOOL bActive) {
  if (!pTab->m_bVisible) return;
  // A slanted tab that starts left of the area has been scrolled out and is skipped whole, not
  // drawn cut off.
  if (IsSlanted() && pTab->m_rect.left < m_rectTabsArea.left) return;
  // Tabs outside the area being repainted are skipped. An empty rectangle means no limit, which is
  // the state outside OnPaint.
  if (!m_rectCurrClip.IsRectEmpty()) {
    CRect rectInter;
    if (!rectInter.IntersectRect(m_rectCurrClip, pTab->m_rect)) return;
  }
  // The index is passed through m_iCurTab, so the caller must set it to this tab first, as OnPaint
  // does.
  CKitVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

void CKitTabWnd::DrawTabUnclipped(CDC* pDC, CKitTabInfo* pTab, BOOL bActive) {
  if (!pTab->m_bVisible) return;
  CKitVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

void CKitTabWnd::DrawResizeTracker(const CRect& rectNew, const CRect& rectOld) {
  CWindowDC dc(CWnd::GetDesktopWindow());
  // Half the edge's thickness plus one: an edge 6 pixels wide gives an outline of 4. The same size
  // serves the old and the new outline, so that the old one is erased exactly.
  const int nThickness = (m_ResizeMode == RESIZE_VERT ? m_rectResize.Width() : m_rectResize.Height()) / 2 + 1;
  const CSize size(nThickness, nThickness);
  // On the first call there is no earlier outline. Null says so, where an empty rectangle would be
  // taken for one.
  dc.DrawDragRect(rectNew, size, rectOld.IsRectEmpty() ? nullptr : &rectOld, size);
}

// Paints from back to front: background, frame, inactive tabs, active tab, then splitter, scroll
// mark and resize edge. The tabs come late so that the active one can cover the frame line.
void CKitTabWnd::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  dcPaint.GetClipBox(m_rectCurrClip);

  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
  CBrush* pbrFace = nullptr;
  CBrush* pbrBlack = nullptr;
  pVM->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
  CPen penDark(PS_SOLID, 1, clrDark), penBlack(PS_SOLID, 1, clrBlack), penHighlight(PS_SOLID, 1, clrHighlight);
  CBrush* pOldBrush = pDC->SelectObject(pbrFace);
  CPen* pOldPen = pDC->SelectObject(&penDark);
  const int B = GetBorderWidth();
  const BOOL bTop = m_location == LOCATION_TOP;

  CRect rectClient;
  GetClientRect(rectClient);
  CRect rectBand = rectClient;
  if (bTop)
    rectBand.bottom = m_rectTabsArea.bottom;
  else
    rectBand.top = m_rectTabsArea.top;

  // Keeps the background and frame painting off the area that belongs to the tab windows.
  pDC->ExcludeClipRect(m_rectWndArea);
  const BOOL bFrameErased = pVM->OnEraseTabsFrame(pDC, rectClient, this);
  if (!bFrameErased && !m_bDrawFrame) pDC->FillRect(rectClient, pbrFace);
  pVM->OnEraseTabsArea(pDC, rectBand, this);

  CKitTabFrame frame;
  frame.rectClient = rectClient;
  frame.rectTabs = m_rectTabsArea;
  frame.rectWnd = m_rectWndArea;
  frame.nBorder = B;
  frame.nTabsHeight = m_nTabsHeight;
  frame.bTop = bTop;
  frame.bFlatTabs = m_bFlat;
  frame.bFlatFrame = m_bFlatFrame;
  frame.bDrawFrame = m_bDrawFrame;
  frame.bOneNote = m_bIsOneNoteStyle;
  frame.clrDark = clrDark;
  frame.clrHighlight = clrHighlight;
  frame.clrFace = clrFace;
  frame.clrDarkShadow = clrDarkShadow;
  frame.clrLight = clrLight;
  frame.pbrFace = pbrFace;
  frame.pbrDarkShadow = pbrBlack;
  frame.pPenDark = &penDark;
  frame.pPenBlack = &penBlack;
  frame.pPenHighlight = &penHighlight;
  frame.Draw(pDC, bFrameErased);

  // The outline goes up the left side, along the top and down the right side, leaving the bottom
  // open towards the window. The right edge is drawn at right - 1, as right itself lies outside
  // the client area.
  if (bTop && m_bIsMDITabbedGroup) {
    pDC->SelectObject(&penDark);
    pDC->MoveTo(rectClient.left, m_rectTabsArea.bottom);
    pDC->LineTo(rectClient.left, rectClient.top);
    pDC->LineTo(rectClient.right - 1, rectClient.top);
    pDC->LineTo(rectClient.right - 1, m_rectTabsArea.bottom);
  }

  CFont* pOldFont = pDC->SelectObject(GetTabFont(FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(g_KitGlobalData.colorBarText);

  if (m_rectTabsArea.Width() > 5 && m_rectTabsArea.Height() > 5) {
    CRect rectClip = m_rectTabsArea;
    rectClip.InflateRect(1, B);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectClip);
    // Selecting a region replaces the whole clip, including the exclusion made above. That is why
    // the window area is excluded again after the tabs are done.
    pDC->SelectClipRgn(&rgn);
    // The inactive tabs are drawn from last to first, so where tabs overlap the earlier one lies
    // on top. The active tab follows after the loop and covers its neighbours.
    for (int i = m_iTabsNum - 1; i >= 0; i--) {
      if (i == m_iActiveTab) continue;
      CKitTabInfo* pTab = m_arTabs[i];
      if (!pTab->m_bVisible) continue;
      m_iCurTab = i;
      if (m_bFlat) {
        pDC->SelectObject(&penBlack);
        DrawTabUnclipped(pDC, pTab, FALSE);
      } else {
        DrawTab(pDC, pTab, FALSE);
      }
    }
    if (IsValidTab(m_iActiveTab) && m_arTabs[m_iActiveTab]->m_bVisible) {
      CKitTabInfo* pTab = m_arTabs[m_iActiveTab];
      m_iCurTab = m_iActiveTab;
      pDC->SetTextColor(g_KitGlobalData.colorWindowText);
      if (m_bFlat) {
        if (!m_brActiveTab.GetSafeHandle()) m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
        pDC->SelectObject(&m_brActiveTab);
        pDC->SelectObject(&m_fntTabsBold);
        pDC->SetTextColor(GetActiveTabTextColor());
        pDC->SelectObject(&penBlack);
        DrawTabUnclipped(pDC, pTab, TRUE);
        // The active tab opens into the window area.
        CPen penActive(PS_SOLID, 1, GetActiveTabColor());
        pDC->SelectObject(&penActive);
        const int y = bTop ? pTab->m_rect.bottom : pTab->m_rect.top;
        // Paints over the border between tab and window in the tab's colour. A tab scrolled partly
        // out of view begins at the edge of the area, not at its own left side.
        Line(pDC, std::max(pTab->m_rect.left, m_rectTabsArea.left) + 1, y, pTab->m_rect.right, y);
        // penActive ceases to exist at the end of this block, so another pen has to be selected
        // first.
        pDC->SelectObject(&penBlack);
      } else {
        if (m_bIsActiveTabBold && GetMDIClientParent() == nullptr) pDC->SelectObject(&g_KitGlobalData.fontBold);
        DrawTab(pDC, pTab, TRUE);
      }
    }
    m_iCurTab = -1;
    pDC->SelectClipRgn(nullptr);
    pDC->ExcludeClipRect(m_rectWndArea);
  }

  if (!m_sharedScroll.GetSplitterRect().IsRectEmpty()) {
    CRect rect = m_sharedScroll.GetSplitterRect();
    pDC->FillRect(rect, pbrFace);
    pDC->Draw3dRect(rect, clrDarkShadow, clrDark);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clrHighlight, clrDark);
  }

  // A line at the left edge shows that tabs are scrolled out of view on that side.
  if (m_bFlat && m_strip.GetOffset() > 0) {
    pDC->SelectObject(&penDark);
    const int x = m_rectTabsArea.left - 1;
    if (bTop)
      Line(pDC, x, m_rectTabsArea.bottom, x, m_rectTabsArea.top + 2);
    else
      Line(pDC, x, m_rectTabsArea.top + 1, x, m_rectTabsArea.bottom - 2);
  }

  if (!m_rectResize.IsRectEmpty()) {
    pDC->FillRect(m_rectResize, pbrFace);
    pDC->SelectObject(&penDark);
    if (m_ResizeMode == RESIZE_VERT)
      Line(pDC, m_rectResize.left, m_rectResize.top, m_rectResize.left, m_rectResize.bottom);
    else
      Line(pDC, m_rectResize.left, m_rectResize.top, m_rectResize.right, m_rectResize.top);
  }

  // The pens are locals, so the original objects go back into the device context before they are
  // destroyed on return.
  pDC->SelectObject(pOldFont);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
  // Painting went to a bitmap that still has to reach the screen, and this exclusion keeps that
  // copy off the tab windows.
  if (memDC.IsMemDC()) dcPaint.ExcludeClipRect(m_rectWndArea);
  // Lifts the limit, so a later DrawTab call is not cut down to the area of an old repaint.
  m_rectCurrClip.SetRectEmpty();
}
