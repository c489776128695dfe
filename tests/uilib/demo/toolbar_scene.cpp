/*
 * Loads thirteen toolbars from the program's resources into an MDI frame, docks them in fixed
 * rows, and tests them by simulated mouse and keys or shows them on a desktop for a set time.
 * Build fills a Scene from the kBars table, and the other helpers reach each bar by its index in
 * that table, so both must keep the same order. Check only counts failures in g_failures, and both
 * run functions turn the count into their exit status at the end. The headless run takes
 * Describe's text once as a baseline and compares later states with it, so its steps depend on
 * their order.
 */
#include "toolbar_scene.h"
#include "scene_table.h"
#include "demo_desktop.h"

#include <cairo.h>
#include <stdlib.h>

#include <cstdio>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/app/afxids.h"
#include "platform/core/registry.h"
#include "platform/core/resource.h"
#include "platform/gdi/text.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"
#include "uilib/toolbars/toolbar/kittoolbarfontcombo.h"

namespace {

// A frame that records what the toolbars send it, so that the checks can count it later. Its
// answers to command queries decide which buttons turn grey.
class CToolbarFrame : public CKitMDIFrameWnd {
 public:
  int m_nResets = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitToolBar::GetResetMessage()) {
      ++m_nResets;
      return 0;
    }
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  // Every command that reaches the frame, as (notify code << 16 | id).
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // Recorded without a look at m_unhandled, so a count of zero for a grey button shows that the
    // toolbar itself held the command back.
    m_commands.push_back(wParam);
    if (HIWORD(wParam) == 0) printf("command %u\n", (unsigned)LOWORD(wParam));
    return TRUE;
  }
  // The demo's handlers: every command but the unhandled ones; the idle update greys those.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    // With a handler info the caller only asks whether a handler exists and nothing is run. Naming
    // a target and returning TRUE answers yes.
    if (nCode == CN_COMMAND && pHandlerInfo != nullptr) {
      if (m_unhandled.count(nID)) return FALSE;
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    return CKitMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  // Compares the whole WPARAM: a bare id such as 57600 counts only entries with notify code 0,
  // while a box's choice needs MAKEWPARAM(id, code).
  int CountCommand(WPARAM wParam) const { return (int)std::count(m_commands.begin(), m_commands.end(), wParam); }
  // Frees nothing, so the object outlives its window and the run functions can delete it after
  // DestroyWindow.
  void PostNcDestroy() override {}
  std::vector<WPARAM> m_commands;
  std::set<UINT> m_unhandled{57609, 51367};
};

class CDemoToolBar : public CKitToolBar {
 public:
  // The bars belong to a unique_ptr or lie on the stack, so they must not delete themselves when
  // their window goes.
  void PostNcDestroy() override {}
};

// One toolbar and its place. Within a side the rows must first appear in the order 0, 1, 2,
// because docking can only open a new row after the last one. Build's table of positions allows
// rows 0 to 3.
struct BarDef {
  UINT resource;
  const char* name;
  UINT dockBar;
  int row;  // rows of the dock bar, from its edge
};
// The editor's ten toolbars in four top rows, three palettes on the left and right.
const BarDef kBars[] = {
    {110, "工具栏 110", KIT_IDW_DOCKBAR_TOP, 0},     {115, "工具栏 115", KIT_IDW_DOCKBAR_TOP, 0},
    {117, "工具栏 117", KIT_IDW_DOCKBAR_TOP, 1},     {140, "工具栏 140", KIT_IDW_DOCKBAR_TOP, 1},
    {20005, "工具栏 20005", KIT_IDW_DOCKBAR_TOP, 2}, {151, "工具栏 151", KIT_IDW_DOCKBAR_TOP, 2},
    {180, "工具栏 180", KIT_IDW_DOCKBAR_TOP, 2},     {176, "工具栏 176", KIT_IDW_DOCKBAR_TOP, 3},
    {904, "工具栏 904", KIT_IDW_DOCKBAR_TOP, 3},     {160, "工具栏 160", KIT_IDW_DOCKBAR_TOP, 3},
    {118, "调色板 118", KIT_IDW_DOCKBAR_LEFT, 0},    {149, "调色板 149", KIT_IDW_DOCKBAR_LEFT, 1},
    {164, "调色板 164", KIT_IDW_DOCKBAR_RIGHT, 0},
};
// Bar i gets the control id kFirstId + i, so the thirteen bars use 0xE900 to 0xE90C. MyBar takes
// kFirstId + 40, well clear of them.
constexpr UINT kFirstId = 0xE900;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// Counts the entries of a toolbar resource straight from its bytes, as a figure independent of the
// toolbar's own loading. Leading separators (id 0) are left out and later ones are counted: ids 0,
// 0, 5, 0, 7 give 5 - 2 = 3. The result is -1 when the resource is not found.
int ResourceButtons(UINT id) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
  if (r == nullptr) return -1;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  // The header is four little-endian words with the item count as the last, at byte 6; the item
  // ids follow from byte 8, two bytes each.
  int n = p[6] | p[7] << 8, first = 0;
  while (first < n && (p[8 + 2 * first] | p[9 + 2 * first] << 8) == 0) ++first;
  return n - first;
}

// The bars are owned here and stay in kBars order. The frame is a plain pointer that the run
// functions delete, always before the bars go.
struct Scene {
  CToolbarFrame* frame = nullptr;
  std::vector<std::unique_ptr<CDemoToolBar>> bars;
};

// Docks a bar into row nRow of the dock bar (a new row after the last), after what it holds.
void DockIntoRow(CToolbarFrame* frame, CKitToolBar* pBar, UINT nDockBarID, int nRow, int nAlong) {
  // The dock bars are found through the manager's list, which holds other kinds of bar too, hence
  // the cast that gives null for those.
  CKitDockManager& manager = *frame->GetDockManager();
  CKitDockBar* pDockBar = nullptr;
  for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos;) {
    auto* p = DYNAMIC_DOWNCAST(CKitDockBar, manager.GetBarList().GetNext(pos));
    if (p && p->GetDockBarID() == nDockBarID) pDockBar = p;
  }
  // Without a dock bar for that side the toolbar stays undocked, which CheckPlaces reports later.
  if (!pDockBar) return;
  POSITION posRow = pDockBar->GetRows().FindIndex(nRow);
  CRect rectWnd;
  pDockBar->GetWindowRect(&rectWnd);
  const BOOL bHorz = pDockBar->IsHorizontal();
  // The full thickness is a point just past the last row, which asks for a new row. When row nRow
  // exists, its own offset replaces this: a row at offset 28 and nAlong 204 give the rectangle
  // 204,28 to 214,38 on a horizontal dock bar.
  int nAcross = bHorz ? rectWnd.Height() : rectWnd.Width();
  if (posRow) nAcross = static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetAt(posRow))->GetRowOffset();
  // The rectangle says where to dock, not how large the bar is. Along and across swap places on a
  // vertical dock bar.
  CRect rect =
      bHorz ? CRect(nAlong, nAcross, nAlong + 10, nAcross + 10) : CRect(nAcross, nAlong, nAcross + 10, nAlong + 10);
  // The offsets so far are relative to the dock bar, and the manager is given screen coordinates.
  pDockBar->ClientToScreen(&rect);
  manager.DockControlBar(pBar, nDockBarID, &rect);
}

// Gives FALSE as soon as the frame, the docking or a toolbar window cannot be made. A toolbar that
// only fails to load is counted as a failed check and the work goes on.
BOOL Build(Scene& scene) {
  scene.frame = new CToolbarFrame;
  if (!scene.frame->Create(nullptr, "TAVERIX 工具栏演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(30, 20, 990, 700)))
    return FALSE;
  CToolbarFrame* frame = scene.frame;
  frame->GetDockManager()->Create(frame);
  if (!frame->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY)) return FALSE;
  // The next free position along each row, by side and row.
  int nAlong[4][4] = {};
  for (size_t i = 0; i < std::size(kBars); ++i) {
    const BarDef& def = kBars[i];
    scene.bars.push_back(std::make_unique<CDemoToolBar>());
    CDemoToolBar* pBar = scene.bars.back().get();
    const DWORD dwAlign = def.dockBar == KIT_IDW_DOCKBAR_LEFT    ? CBRS_ALIGN_LEFT
                          : def.dockBar == KIT_IDW_DOCKBAR_RIGHT ? CBRS_ALIGN_RIGHT
                                                                 : CBRS_ALIGN_TOP;
    if (!pBar->Create(frame, WS_CHILD | WS_VISIBLE | dwAlign, kFirstId + (UINT)i)) return FALSE;
    pBar->SetWindowText(def.name);
    pBar->EnableCustomizeButton(TRUE, 0, "");
    const BOOL bLoaded = pBar->LoadToolBar(def.resource);
    Check(bLoaded, std::string("toolbar ") + std::to_string(def.resource) + " loads");
    // The customize button enabled above is one of the bar's buttons but not in the resource,
    // hence the - 1.
    Check(pBar->GetCount() - 1 == ResourceButtons(def.resource),
          std::string("toolbar ") + std::to_string(def.resource) + " has every button of its resource");
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    // The side's index is its distance from the top dock bar's id, so the ids used in kBars must
    // lie within three above it.
    int& along = nAlong[def.dockBar - KIT_IDW_DOCKBAR_TOP][def.row];
    DockIntoRow(frame, pBar, def.dockBar, def.row, along);
    CRect rect;
    pBar->GetWindowRect(&rect);
    // Measured after docking, so the next bar of the row starts behind the size this one really
    // has: a bar 200 wide at 0 puts the next at 204. Side bars advance by their height.
    along += (def.dockBar == KIT_IDW_DOCKBAR_TOP ? rect.Width() : rect.Height()) + 4;
  }
  // The boxes the editor puts in place of its plain buttons: the zoom box on the standard
  // toolbar, the style list, the font box and a size box on the format toolbar.
  CKitToolbarComboBoxButton zoom(51270, -1, CBS_DROPDOWNLIST, 80);
  for (const char* z : {"50%", "75%", "100%", "150%", "200%"}) zoom.AddItem(z);
  // Index 2 is "100%". ClickAround counts on it, since one Down from here must reach "150%".
  zoom.SelectItem(2, FALSE);
  zoom.SetDropDownHeight(240);
  scene.bars[0]->ReplaceButton(51270, zoom);
  CKitToolbarComboBoxButton styles(5905, -1, CBS_DROPDOWNLIST, 90);
  for (const char* st : {"正文", "标题 1", "标题 2", "引文"}) styles.AddItem(st);
  scene.bars[1]->ReplaceButton(5905, styles);
  CKitToolbarFontCombo::s_nFontHeight = 16;
  CKitToolbarFontCombo font(5903, -1, DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, DEFAULT_CHARSET, 0x10210253, 150);
  // ClickAround expects the box to show exactly this face before it opens the list.
  font.SetFont("Times New Roman", DEFAULT_CHARSET, TRUE);
  scene.bars[1]->ReplaceButton(5903, font);
  CKitToolbarFontSizeCombo size(5904, -1, CBS_DROPDOWN, 50);
  for (const char* sz : {"9", "10.5", "12", "14", "16", "22"}) size.AddItem(sz);
  scene.bars[1]->ReplaceButton(5904, size);
  // The boxes differ in width from the buttons they replace, so both bars are laid out again
  // before the frame arranges everything.
  scene.bars[0]->AdjustLayout();
  scene.bars[1]->AdjustLayout();
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  frame->UpdateWindow();
  return TRUE;
}

// Writes one line for each bar, so that two states can be compared as plain strings. Positions are
// relative to the dock bar and therefore don't change when the frame moves. A bar without a dock
// bar shows as dock bar 0, row -1, in screen coordinates.
std::string Describe(Scene& scene) {
  std::string text;
  for (size_t i = 0; i < scene.bars.size(); ++i) {
    CDemoToolBar* pBar = scene.bars[i].get();
    CKitDockBar* pDockBar = pBar->GetParentDockBar();
    CRect rect;
    pBar->GetWindowRect(&rect);
    if (pDockBar) pDockBar->ScreenToClient(&rect);
    int nHidden = 0;
    // The customize button may be hidden itself and is no command pushed out of sight, so it is
    // not counted.
    for (int b = 0; b < pBar->GetCount(); ++b)
      if (pBar->GetButton(b)->IsHidden() && pBar->GetButton(b) != (CKitToolbarButton*)pBar->GetCustomizeButton())
        ++nHidden;
    char line[200];
    snprintf(line, sizeof line, "toolbar %u: dock bar %u row %d at %d,%d %dx%d, %d buttons, %d in the chevron\n",
             kBars[i].resource, pDockBar ? pDockBar->GetDockBarID() : 0,
             pDockBar ? pDockBar->GetRowIndex(pBar->GetDockBarRow()) : -1, rect.left, rect.top, rect.Width(),
             rect.Height(), pBar->GetCount(), nHidden);
    text += line;
  }
  return text;
}

// Tests each bar against the side given in kBars and the bounds of its dock bar. The text in when
// tells apart the failures of the several calls.
void CheckPlaces(Scene& scene, const char* when) {
  for (size_t i = 0; i < scene.bars.size(); ++i) {
    CDemoToolBar* pBar = scene.bars[i].get();
    CKitDockBar* pDockBar = pBar->GetParentDockBar();
    const std::string name = std::string(when) + ": toolbar " + std::to_string(kBars[i].resource);
    Check(pDockBar != nullptr && pDockBar->GetDockBarID() == kBars[i].dockBar, name + " docked on its side");
    // An undocked bar has already failed above, and there is no rectangle to compare it with.
    if (!pDockBar) continue;
    CRect rect, rectDock;
    pBar->GetWindowRect(&rect);
    pDockBar->GetWindowRect(&rectDock);
    // Edges may coincide: a bar that fills its dock bar exactly passes.
    Check(rectDock.left <= rect.left && rectDock.top <= rect.top && rect.right <= rectDock.right &&
              rect.bottom <= rectDock.bottom,
          name + " inside its dock bar");
  }
}

}  // namespace

namespace {

// The index must be that of an existing button. The point is worked out afresh for each click
// because layout changes move the buttons.
CPoint ButtonCentre(CKitToolBar* pBar, int iIndex) {
  CPoint pt = pBar->GetButton(iIndex)->Rect().CenterPoint();
  pBar->ClientToScreen(&pt);
  return pt;
}

// The pointer arrives from three pixels to the left, so the button sees movement before the press.
// The last idle run lets the click's effects finish before the caller checks them.
void ClickAt(CPoint pt) {
  HeadlessMouseMove(pt.x - 3, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

// Clicks toolbar buttons as a new user would: a button the demo handles runs its command once,
// a button without handler is grey and does nothing, the zoom box and the font box drop their
// lists on a click and take a choice from the keyboard.
void ClickAround(Scene& scene, const std::string& outDir) {
  CToolbarFrame* frame = scene.frame;
  // The headless run has no timer for this as the desktop has, so the bars are told here to ask
  // the frame about their commands; the grey state checked below comes from that.
  for (auto& bar : scene.bars) bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  HeadlessRunUntilIdle();
  CKitToolBar* pStandard = scene.bars[0].get();
  const int iNew = pStandard->CommandToIndex(57600);
  const int iPreview = pStandard->CommandToIndex(57609);
  Check(iNew >= 0 && iPreview >= 0, "the standard toolbar holds New and Print Preview");
  // ButtonCentre needs valid indices, so the rest is skipped; the failure is already counted.
  if (iNew < 0 || iPreview < 0) return;
  Check(!(pStandard->GetButtonStyle(iNew) & KIT_TBBS_DISABLED), "a handled command stays enabled");
  Check((pStandard->GetButtonStyle(iPreview) & KIT_TBBS_DISABLED) != 0, "a command without handler is grey");

  ClickAt(ButtonCentre(pStandard, iNew));
  Check(frame->CountCommand(57600) == 1, "a click on New sends its command once");
  ClickAt(ButtonCentre(pStandard, iPreview));
  Check(frame->CountCommand(57609) == 0, "a click on a grey button sends nothing");

  auto* pZoom = CKitToolbarComboBoxButton::GetByCmd(51270);
  Check(pZoom != nullptr && pZoom->GetComboBox() != nullptr, "the zoom box has its control");
  if (pZoom != nullptr && pZoom->GetComboBox() != nullptr) {
    ClickAt(ButtonCentre(pStandard, pStandard->CommandToIndex(51270)));
    Check(pZoom->GetComboBox()->GetDroppedState(), "a click drops the zoom list");
    HeadlessKeyPress(VK_DOWN);
    HeadlessKeyPress(VK_RETURN);
    HeadlessRunUntilIdle();
    // The list stood at index 2, so Down moves it to index 3, "150%". Index -1 asks for the chosen
    // item.
    Check(pZoom->GetItem(-1) != nullptr && CString(pZoom->GetItem(-1)) == "150%", "Down and Enter choose 150%");
    Check(frame->CountCommand(MAKEWPARAM(51270, CBN_SELENDOK)) == 1, "the choice reaches the frame once");
  }

  CKitToolBar* pFormat = scene.bars[1].get();
  // The cast gives null both for a missing box and for one that is no font box, so one check
  // covers both.
  auto* pFont = dynamic_cast<CKitToolbarFontCombo*>(CKitToolbarComboBoxButton::GetByCmd(5903));
  Check(pFont != nullptr && pFont->GetComboBox() != nullptr, "the font box has its control");
  if (pFont != nullptr && pFont->GetComboBox() != nullptr) {
    Check(CString(pFont->GetText()) == "Times New Roman", "the font box shows the face it was set to");
    ClickAt(ButtonCentre(pFormat, pFormat->CommandToIndex(5903)));
    Check(pFont->GetComboBox()->GetDroppedState(), "a click drops the font list");
    // The Chinese faces sort last: End and Enter choose one.
    HeadlessKeyPress(VK_END);
    HeadlessKeyPress(VK_RETURN);
    HeadlessRunUntilIdle();
    const CString strFace = pFont->GetText();
    printf("font box: %s\n", (LPCSTR)strFace);
    // A Chinese name starts with a byte outside ASCII, while "Times New Roman" starts with 0x54.
    // The cast to BYTE matters where char is signed: 0xCB would read as -53 and fail the
    // comparison.
    Check(!strFace.IsEmpty() && (BYTE)strFace[0] >= 0x80, "End and Enter choose a Chinese face");
    Check(frame->CountCommand(MAKEWPARAM(5903, CBN_SELENDOK)) == 1, "the font choice reaches the frame once");
  }
  HeadlessSaveScreenPng((outDir + "/uilib-demo-toolbars-clicks.png").c_str());
}

}  // namespace

int RunToolbarSceneHeadless(const std::string& outDir) {
  // mkdtemp writes the folder's name over the X's, so this must be a writable array. The new
  // folder gives the run an empty store, free of settings from earlier runs.
  char tmpl[] = "/tmp/uilib_toolbars_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  Scene scene;
  if (!Build(scene)) {
    printf("FAILED: the frame could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  CheckPlaces(scene, "start");
  // One reset message is due from each bar, thirteen in all, counted by the frame's WindowProc.
  Check(scene.frame->m_nResets == (int)std::size(kBars), "every toolbar told the frame of its reset");
  // The baseline for the change of look and for the palette's return; it must be taken before
  // either.
  const std::string before = Describe(scene);
  printf("%s", before.c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-toolbars.png").c_str());
  // The same bars in the look the editor uses: gradient rows, grippers of dots as tall as the
  // buttons and centred on them.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  HeadlessRunUntilIdle();
  HeadlessSaveScreenPng((outDir + "/uilib-demo-toolbars-vs2005.png").c_str());
  // The first look is set again before the comparison, so the check covers the way there and back.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
  HeadlessRunUntilIdle();
  Check(Describe(scene) == before, "the bars keep their places through the change of look");

  // The right-hand palette floated: it sits in a mini frame captioned with its name and sized to
  // its buttons; a double click on the caption docks it back where it was.
  CDemoToolBar* pPalette = scene.bars.back().get();
  Check(pPalette->FloatControlBar(CRect(560, 260, 660, 360), KIT_DM_UNKNOWN, true), "the palette floats");
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pMiniFrame = pPalette->GetParentMiniFrame();
  Check(pMiniFrame != nullptr, "the floating palette sits in a mini frame");
  if (pMiniFrame) {
    Check(pMiniFrame->GetCaptionText() == CString(kBars[std::size(kBars) - 1].name), "its caption is its name");
    CRect rectClient, rectBar;
    pMiniFrame->GetClientRect(&rectClient);
    // The client rectangle starts at 0,0, so it is moved to screen coordinates to be comparable
    // with the bar's window rectangle.
    pMiniFrame->ClientToScreen(&rectClient);
    pPalette->GetWindowRect(&rectBar);
    Check(rectClient == rectBar && rectBar.Size() == pPalette->CalcFixedLayout(FALSE, TRUE),
          "the mini frame's client area is the palette's layout");
    // Sized narrower by its right edge as the system's sizing loop would: the palette wraps its
    // buttons into rows and the frame takes the wrapped size.
    CRect rectSized;
    pMiniFrame->GetWindowRect(&rectSized);
    // The height before narrowing; a greater one afterwards shows that the buttons wrapped.
    const int nRowHeight = rectBar.Height();
    rectSized.right = rectSized.left + 200;
    // The handler may change the rectangle through lParam, so SetWindowPos must come after it and
    // use the adjusted values.
    pMiniFrame->SendMessage(WM_SIZING, WMSZ_RIGHT, (LPARAM)&rectSized);
    pMiniFrame->SetWindowPos(nullptr, rectSized.left, rectSized.top, rectSized.Width(), rectSized.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
    pMiniFrame->GetClientRect(&rectClient);
    pMiniFrame->ClientToScreen(&rectClient);
    pPalette->GetWindowRect(&rectBar);
    Check(rectBar.Height() > nRowHeight && rectBar.Width() <= 200, "sized narrower, the palette wraps");
    Check(rectClient == rectBar, "the wrapped palette fills the mini frame");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-toolbars-floating.png").c_str());
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    CRect rectFrame;
    pMiniFrame->GetWindowRect(&rectFrame);
    // The caption rectangle is relative to the window's corner, so the frame's screen position is
    // added.
    const CPoint pt(rectFrame.left + rectCaption.left + 8, rectFrame.top + rectCaption.CenterPoint().y);
    HeadlessMouseMove(pt.x, pt.y);
    // Two clicks on one point with no idle run between them make the double click.
    HeadlessClick(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  // Docking closes the mini frame, so pMiniFrame must not be used from here on.
  CheckPlaces(scene, "docked back");
  Check(scene.frame->GetDockManager()->GetMiniFrames().IsEmpty(), "the palette's mini frame is gone");
  Check(Describe(scene) == before, "the palette is back where it was");

  // A user's own toolbar of two buttons floated: its frame is as wide as the buttons and the
  // caption shows as much of the name "MyBar" as fits left of the close button.
  {
    CDemoToolBar myBar;
    Check(myBar.Create(scene.frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kFirstId + 40), "MyBar is made");
    myBar.SetWindowText("MyBar");
    myBar.InsertButton(CKitToolbarButton(57600, 0));
    myBar.InsertButton(CKitToolbarButton(57601, 1));
    myBar.EnableDocking(CBRS_ALIGN_ANY);
    Check(myBar.FloatControlBar(CRect(600, 500, 700, 560), KIT_DM_UNKNOWN, true), "MyBar floats");
    HeadlessRunUntilIdle();
    CKitMiniFrameWnd* pMyFrame = myBar.GetParentMiniFrame();
    // The handle is kept because the frame object may be gone after DestroyWindow below, while
    // IsWindow can still be asked about a handle.
    const HWND hMyFrame = pMyFrame != nullptr ? pMyFrame->GetSafeHwnd() : nullptr;
    if (pMyFrame) {
      CRect rectClient, rectBar;
      pMyFrame->GetClientRect(&rectClient);
      myBar.GetClientRect(&rectBar);
      Check(rectClient.Size() == myBar.CalcFixedLayout(FALSE, TRUE), "MyBar's frame fits its two buttons");
      HeadlessSaveWindowPng(pMyFrame->GetSafeHwnd(), (outDir + "/uilib-demo-toolbars-mybar.png").c_str());
    }
    // The bar lies on the stack, so its window must go before the block ends.
    myBar.DestroyWindow();
    HeadlessRunUntilIdle();
    Check(hMyFrame == nullptr || !::IsWindow(hMyFrame), "MyBar's emptied mini frame closes with it");
  }

  // Follows the last comparison with the baseline, as it changes what the boxes show. Its counts
  // of one also need a command log without earlier clicks on the same buttons.
  ClickAround(scene, outDir);

  // The width drops from 960 to 520 and the height stays 680. The zeros for the position are
  // ignored because of SWP_NOMOVE.
  scene.frame->SetWindowPos(nullptr, 0, 0, 520, 680, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  CheckPlaces(scene, "narrow");
  // Printed but not compared with the baseline, since narrowing is meant to change the layout.
  printf("narrow:\n%s", Describe(scene).c_str());
  HeadlessSaveScreenPng((outDir + "/uilib-demo-toolbars-narrow.png").c_str());

  // The frame's window goes first and takes the docked bars' windows with it; the bar objects live
  // on until clear().
  scene.frame->DestroyWindow();
  delete scene.frame;
  scene.bars.clear();
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo toolbars: FAILED" : "uilib demo toolbars: all checks passed");
  return g_failures ? 1 : 0;
}

namespace {
// A timer callback gets no pointer of its own, so the scene and the screenshot path are passed
// through these globals. The scene is a local of RunToolbarSceneDesktop and valid only while that
// runs.
Scene* g_desktopScene = nullptr;
std::string g_shot;

// Ends the desktop run: it stops its own timer so that it runs once, checks and reports the final
// state, then posts the quit message that ends the message loop.
void CALLBACK FinishDesktop(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  CheckPlaces(*g_desktopScene, "desktop");
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, g_shot.c_str()) == CAIRO_STATUS_SUCCESS)
    printf("screenshot: %s\n", g_shot.c_str());
  printf("%s", Describe(*g_desktopScene).c_str());
  for (UINT nID : {51270u, 5903u}) {
    if (CKitToolbarComboBoxButton* p = CKitToolbarComboBoxButton::GetByCmd(nID))
      printf("box %u: %s\n", nID, p->GetText());
  }
  fflush(stdout);
  ::PostQuitMessage(0);
}
}  // namespace

// The globals are set before the timers start because both callbacks read them. The checks of
// Build and FinishDesktop decide the status returned.
int RunToolbarSceneDesktop(int seconds, const std::string& shot) {
  Scene scene;
  g_desktopScene = &scene;
  g_shot = shot;
  if (!Build(scene)) return 1;
  SetFinishTimer(seconds, &FinishDesktop);
  // The program's idle moments: the bars follow their commands' state.
  ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
    for (auto& bar : g_desktopScene->bars) bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  });
  MSG msg;
  // GetMessage gives 0 for the quit message and -1 for an error; both end the loop.
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  // The bars are freed after the frame, when scene goes out of scope.
  scene.frame->DestroyWindow();
  delete scene.frame;
  return g_failures ? 1 : 0;
}

// Registers both functions under the name that --scene takes; main picks one of them by the window
// backend in use.
DEMO_SCENE(toolbars, RunToolbarSceneHeadless, RunToolbarSceneDesktop);
