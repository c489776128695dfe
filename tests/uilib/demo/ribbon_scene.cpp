// The demo's "ribbon" scene: a library frame with a live ribbon at its top (categories of
// panels in column and row layouts, with buttons groups, separators and launch buttons; the
// category 格式 holds a font-size box with spin buttons) and,
// below it, a second ribbon bar holding a sheet of ribbon items
// drawn from a category's images made here: large buttons (normal, highlighted, pressed,
// checked, disabled, split with either part hot, a menu arrow, a two-line label), the same
// with small images beside their labels and as images only, classic menu rows, separators,
// labels (one line and wrapped), launch buttons in a panel caption and collapsed-panel
// buttons with and without an icon; below them a row of live items: a split button, a
// disabled button, a launch button and a button with a tooltip. The frame records what
// reaches it and prints it.
//
// Headless it saves the frame in the base look ("uilib-demo-ribbon.png") and the VS2005 look
// ("uilib-demo-ribbon-vs2005.png"), presses both parts of the split button, the disabled
// button and the launch button and checks what the frame received, and rests on the tooltip
// button until its tooltip shows. Then it narrows the frame step by step and checks that the
// ribbon's panels shrink and collapse in order (the ribbon alone at a few widths:
// "uilib-demo-ribbon-width-NNN.png"), clicks a tab, a button of its category, and double-clicks
// the active tab twice (minimised, restored). The live row's colour button drops down its
// gallery, where the mouse picks a colour ("uilib-demo-ribbon-colour-gallery.png"), and its undo
// button its list, where the mouse selects three actions and undoes them
// ("uilib-demo-ribbon-undo-list.png").
// the active tab twice (minimised, restored). In the category 格式 it types a size into the
// font-size box and confirms it with Enter, steps the spin buttons and takes a typed size back
// with Escape ("uilib-demo-ribbon-font-size*.png").
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "demo_clock.h"
#include "demo_desktop.h"
#include "demo_fonts.h"
#include "demo_frame.h"
#include "demo_recorder.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "scene_table.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/preview/kitprintpreviewview.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonbuttonsgroup.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribboncolorbutton.h"
#include "uilib/ribbon/kitribbonedit.h"
#include "uilib/ribbon/kitribboneditctrl.h"
#include "uilib/ribbon/kitribbondefaultpanelbutton.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonlaunchbutton.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonfloaty.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/frames/kitframeribbonhooks.h"
#include "uilib/ribbon/kitribbonquickaccesstoolbar.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/ribbon/kitribbonseparator.h"
#include "uilib/ribbon/kitribbonspinbuttonctrl.h"
#include "uilib/ribbon/kitribbonundobutton.h"

namespace {

constexpr UINT kLiveSplit = 47201;
constexpr UINT kLiveDisabled = 47202;
constexpr UINT kLiveLaunch = 47203;
constexpr UINT kLiveTip = 47204;
constexpr UINT kLiveColor = 47205;
constexpr UINT kLiveUndo = 47206;
constexpr UINT kRuler = 47660;
constexpr UINT kPrintPreview = 47666;
constexpr UINT kUnhandled = 47665;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// A document's view: a white page on screen; printed, two pages with a frame each.
class CPageView : public CView {
 public:
  void OnDraw(CDC* pDC) override {
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CRect page = pInfo->m_rectDraw;
    page.DeflateRect(page.Width() / 10, page.Height() / 12);
    pDC->Rectangle(page);
  }
};

// The frame: records WM_COMMAND, WM_SYSCOMMAND and the ribbon's two messages before its own
// handling, and lets the scene place its two bars when its size changes.
class CRibbonFrame : public CDemoCommandFrame {
 public:
  CDemoRecorder recorder;
  std::function<void()> onSize;
  // Called with each command before the frame's own handling.
  std::function<void(UINT)> onCommand;
  CRibbonFrame() {
    recorder.RecordWinEvents();
    recorder.Watch(KitRibbonHighlightListItemMessage(), "KITM_ON_HIGHLIGHT_RIBBON_LIST_ITEM");
    recorder.Watch(KitRibbonBeforeShowItemMenuMessage(), "KITM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU");
  }
  // The frame's handlers: every command but 拆分 (47665), which the idle update greys; 标尺
  // (47660) switches the ruler, and its update checks it while the ruler shows.
  bool ruler = false;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == (int)CN_COMMAND && pHandlerInfo != nullptr) {
      if (nID == kUnhandled) return FALSE;
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == kRuler) {
      auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
      pCmdUI->Enable();
      pCmdUI->SetCheck(ruler ? 1 : 0);
      return TRUE;
    }
    return CDemoCommandFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT nID = LOWORD(wParam);
    if (onCommand && lParam == 0) onCommand(nID);
    if (nID == kRuler) ruler = !ruler;
    if (nID == kPrintPreview) {
      // The print preview of the active document, as a program's print-preview command.
      CMDIChildWnd* pChild = MDIGetActive();
      CView* pView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
      const BOOL bShown = pView != nullptr && ShowPrintPreview(pView);
      printf("print preview %s\n", bShown ? "opened" : "refused");
      fflush(stdout);
    }
    // The preview's own commands go to the preview (the ribbon's preview category sends them).
    if (nID >= AFX_ID_PREVIEW_CLOSE && nID <= AFX_ID_PREVIEW_ZOOMOUT && CKitPrintPreviewView::GetActive() != nullptr) {
      commands.push_back(nID);
      return CKitMDIFrameWnd::OnCommand(wParam, lParam);
    }
    return CDemoCommandFrame::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    recorder.Record(m_hWnd, message, wParam, lParam);
    const LRESULT lResult = CDemoCommandFrame::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && onSize) onSize();
    if (message == WM_SIZE && recorder.print) {
      CRect rect;
      GetWindowRect(&rect);
      printf("frame width %d\n", rect.Width());
      fflush(stdout);
    }
    return lResult;
  }
};

// A panel of the sheet: its launch button's caption.
class CDemoPanel : public CKitLookRibbonPanel {
 public:
  CKitLookRibbonElement* launch = nullptr;
  CKitLookRibbonElement* GetLaunchButton() override { return launch; }
};

class CSheetBar : public CKitRibbonBar {
 public:
  void PostNcDestroy() override {}
};

// The live ribbon: prints, when asked, each layout that changed its width, its active category,
// its minimised state or the width index of a panel.
class CLiveRibbonBar : public CKitRibbonBar {
 public:
  bool print = false;
  std::string last;
  void PostNcDestroy() override {}
  void RecalcLayout() override {
    CKitRibbonBar::RecalcLayout();
    const std::string now = Describe();
    const bool bMinimized = (GetState() & kStateMinimized) != 0;
    if (print && now != last) {
      if (bMinimized != wasMinimized) printf("ribbon %s\n", bMinimized ? "minimised" : "restored");
      printf("%s\n", now.c_str());
      fflush(stdout);
    }
    last = now;
    wasMinimized = bMinimized;
  }
  bool wasMinimized = false;
  // The width index each panel of the active category has.
  std::vector<int> WidthIndexes() const {
    std::vector<int> v;
    CKitRibbonCategory* pCategory = GetActiveCategory();
    for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i)
      v.push_back(pCategory->GetPanel(i)->m_nCurrentWidthIndex);
    return v;
  }
  bool AllAtLastWidth() const {
    CKitRibbonCategory* pCategory = GetActiveCategory();
    for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i) {
      CKitRibbonPanel* pPanel = pCategory->GetPanel(i);
      if (pPanel->m_nCurrentWidthIndex != pPanel->GetWidthCount() - 1) return false;
    }
    return true;
  }
  int ActiveIndex() const {
    for (int i = 0; i < GetCategoryCount(); ++i)
      if (GetCategory(i) == GetActiveCategory()) return i;
    return -1;
  }
  // The width index of each panel of the active category, 'c' for a collapsed one.
  std::string Indexes() const {
    std::string s;
    CKitRibbonCategory* pCategory = GetActiveCategory();
    for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i) {
      CKitRibbonPanel* pPanel = pCategory->GetPanel(i);
      s += pPanel->IsCollapsed() ? 'c' : (char)('0' + pPanel->m_nCurrentWidthIndex);
    }
    return s;
  }
  std::string Describe() const {
    CRect rect;
    GetClientRect(&rect);
    char line[160];
    snprintf(line, sizeof(line), "ribbon width %d: category %d%s, panels %s", rect.Width(), ActiveIndex(),
             (GetState() & kStateMinimized) ? " minimised" : "", Indexes().c_str());
    return line;
  }
};

struct Scene {
  CRibbonFrame* frame = nullptr;
  CLiveRibbonBar ribbon;
  CSheetBar bar;
  // The category the sheet's items draw their images from (no tab of the sheet's bar).
  std::unique_ptr<CKitRibbonCategory> sheetCategory;
  CKitRibbonCategory* category = nullptr;
  CKitRibbonButton* insertTable = nullptr;
  std::vector<std::unique_ptr<CDemoPanel>> panels;
  HMENU menu = nullptr;
  HICON icon = nullptr;
  CKitRibbonButton* liveSplit = nullptr;
  CKitRibbonButton* liveDisabled = nullptr;
  CKitRibbonLaunchButton* liveLaunch = nullptr;
  CKitRibbonButton* liveTip = nullptr;
  CKitRibbonColorButton* liveColor = nullptr;
  CKitRibbonUndoButton* liveUndo = nullptr;
};

// A strip of n images of size s: coloured discs, squares and triangles on the transparent grey.
HBITMAP MakeStrip(int n, int s) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, n * s, s);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, n * s, s, RGB(192, 192, 192));
  static const COLORREF kColours[] = {RGB(200, 40, 40), RGB(40, 140, 40),  RGB(40, 70, 200),
                                      RGB(220, 150, 0), RGB(140, 40, 160), RGB(0, 150, 160)};
  for (int i = 0; i < n; ++i) {
    const COLORREF clr = kColours[i % 6];
    CBrush brush(clr);
    CPen pen(PS_SOLID, 1, RGB(40, 40, 40));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen* pOldPen = dc.SelectObject(&pen);
    const int x = i * s, m = s / 8;
    if (i % 3 == 0) {
      dc.Ellipse(x + m, m, x + s - m, s - m);
    } else if (i % 3 == 1) {
      dc.Rectangle(x + m, m, x + s - m, s - m);
    } else {
      POINT tri[3] = {{x + s / 2, m}, {x + s - m, s - m}, {x + m, s - m}};
      dc.Polygon(tri, 3);
    }
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
  }
  dc.SelectObject(pOld);
  return (HBITMAP)bmp.Detach();
}

void LoadCategoryImages(CKitRibbonCategory* pCategory) {
  for (int large = 0; large < 2; ++large) {
    CKitToolBarImages& images = large ? pCategory->GetLargeImages() : pCategory->GetSmallImages();
    images.SetTransparentColor(RGB(192, 192, 192));
    HBITMAP hbmp = MakeStrip(6, large ? 32 : 16);
    images.AddImage(hbmp);
    ::DeleteObject(hbmp);
  }
}

// A button posed in one state for the sheet.
enum Pose { kNormal, kHot, kPressed, kChecked, kDisabled, kCommandHot, kMenuHot };
template <class T>
T* Posed(T* p, Pose pose) {
  p->m_bIsHighlighted = pose == kHot || pose == kCommandHot || pose == kMenuHot;
  p->m_bIsPressed = pose == kPressed;
  p->m_bIsChecked = pose == kChecked;
  p->m_bIsDisabled = pose == kDisabled;
  p->m_bIsCommandHighlighted = pose == kCommandHot;
  p->m_bIsMenuHighlighted = pose == kMenuHot;
  return p;
}

// The element's size in the bar's font, in the mode asked (0 regular, 1 intermediate, 2 compact).
void Place(Scene& scene, CKitBaseRibbonElement* p, int& x, int y, int mode) {
  p->SetParentCategory(scene.category);
  p->m_bIntermediateMode = mode == 1;
  p->m_bCompactMode = mode == 2;
  scene.bar.AddElement(p, CPoint(x, y));
  x = p->m_rect.right + 4;
}

// A large button, a small one (image beside its text) and a small one in a group (image only).
CKitRibbonButton* Large(UINT nID, LPCSTR lpszText, int nImage) {
  return new CKitRibbonButton(nID, lpszText, nImage, nImage);
}
CKitRibbonButton* Small(UINT nID, LPCSTR lpszText, int nImage) { return new CKitRibbonButton(nID, lpszText, nImage); }
CKitRibbonButtonsGroup* Group(UINT nFirstID, std::initializer_list<const char*> texts) {
  auto* pGroup = new CKitRibbonButtonsGroup;
  UINT nID = nFirstID;
  for (const char* text : texts) {
    pGroup->AddButton(Small(nID, text, (int)(nID % 6)));
    ++nID;
  }
  return pGroup;
}

// Three categories: 开始 with a column panel of one large and three small buttons, a row panel
// of two buttons groups with a launch button, a panel of three large buttons, a separator and
// three small ones, and a panel of small buttons; 插入 and 视图 with large and small buttons.
void BuildRibbon(Scene& scene) {
  CKitRibbonCategory* pHome = scene.ribbon.AddCategory("开始");
  CKitRibbonCategory* pInsert = scene.ribbon.AddCategory("插入");
  CKitRibbonCategory* pView = scene.ribbon.AddCategory("视图");
  pHome->GetTab().SetKeys("H");
  pInsert->GetTab().SetKeys("N");
  pView->GetTab().SetKeys("W");
  for (CKitRibbonCategory* pCategory : {pHome, pInsert, pView}) LoadCategoryImages(pCategory);

  CKitRibbonPanel* pClipboard = pHome->AddPanel("剪贴板\nZC", scene.icon);
  auto* pPaste = Large(47600, "粘贴", 0);
  pPaste->SetMenu(scene.menu, TRUE);
  pClipboard->Add(pPaste);
  pClipboard->Add(Small(47601, "剪切", 1));
  pClipboard->Add(Small(47602, "复制", 2));
  pClipboard->Add(Small(47603, "格式刷", 3));
  CKitRibbonPanel* pFont = pHome->AddPanel("字体\nZF", scene.icon);
  pFont->Add(Group(47610, {"加粗", "倾斜", "下划线", "删除线"}));
  pFont->Add(Group(47614, {"上标", "下标"}));
  pFont->Add(Group(47616, {"颜色", "突出显示"}));
  pFont->Add(Small(47618, "清除格式", 5));
  pFont->GetLaunchButtonElement().SetID(47619);
  CKitRibbonPanel* pParagraph = pHome->AddPanel("段落\nZP");
  pParagraph->Add(Large(47620, "项目符号\nU", 1));
  pParagraph->Add(Large(47621, "编号\nN", 2));
  pParagraph->Add(Large(47622, "多级列表\nM", 3));
  pParagraph->AddSeparator();
  pParagraph->Add(Small(47623, "左对齐", 4));
  pParagraph->Add(Small(47624, "居中", 5));
  pParagraph->Add(Small(47625, "右对齐", 0));
  CKitRibbonPanel* pEditing = pHome->AddPanel("编辑\nZE");
  pEditing->Add(Small(47630, "查找", 1));
  pEditing->Add(Small(47631, "替换", 2));
  pEditing->Add(Small(47632, "选择", 3));

  CKitRibbonPanel* pTables = pInsert->AddPanel("表格");
  scene.insertTable = Large(47640, "表格", 4);
  pTables->Add(scene.insertTable);
  CKitRibbonPanel* pPictures = pInsert->AddPanel("插图");
  pPictures->Add(Large(47641, "图片", 0));
  pPictures->Add(Large(47642, "形状", 1));
  pPictures->Add(Large(47643, "图表", 2));
  pPictures->Add(Large(47644, "截图", 3));
  CKitRibbonPanel* pText = pInsert->AddPanel("文本");
  pText->Add(Large(47645, "文本框", 5));
  pText->Add(Large(47646, "艺术字", 0));
  pText->Add(Small(47647, "日期", 1));
  pText->Add(Small(47648, "符号", 2));
  pText->Add(Small(47649, "公式", 3));

  CKitRibbonPanel* pShow = pView->AddPanel("显示");
  pShow->Add(Small(47660, "标尺", 0));
  pShow->Add(Small(47661, "网格线", 1));
  pShow->Add(Small(47662, "导航", 2));
  CKitRibbonPanel* pWindow = pView->AddPanel("窗口");
  pWindow->Add(Large(47663, "新窗口", 3));
  pWindow->Add(Large(47664, "全部重排", 4));
  pWindow->Add(Large(47665, "拆分", 5));
  pWindow->Add(Large(kPrintPreview, "打印预览", 0));

  // The print preview's category, shown only during a preview.
  CKitRibbonCategory* pPreview = scene.ribbon.AddCategory("打印预览");
  LoadCategoryImages(pPreview);
  pPreview->AddPanel("打印")->Add(Large(AFX_ID_PREVIEW_PRINT, "打印", 0));
  CKitRibbonPanel* pZoom = pPreview->AddPanel("显示比例");
  pZoom->Add(Large(AFX_ID_PREVIEW_NUMPAGE, "两页", 1));
  pZoom->Add(Large(AFX_ID_PREVIEW_ZOOMIN, "放大", 2));
  pZoom->Add(Large(AFX_ID_PREVIEW_ZOOMOUT, "缩小", 3));
  pPreview->AddPanel("预览")->Add(Large(AFX_ID_PREVIEW_CLOSE, "关闭打印预览", 5));
  scene.ribbon.ShowCategory(3, FALSE);
  scene.ribbon.SetPrintPreviewCategory(pPreview);
  scene.ribbon.RecalcLayout();
}

BOOL Build(Scene& scene) {
  DemoSetClock(2026, 9, 1);
  DemoPinFonts();
  scene.frame = new CRibbonFrame;
  if (!CreateDemoFrame(scene.frame, "TAVERIX 功能区演示", CRect(30, 20, 1010, 700))) return FALSE;
  scene.menu = ::CreatePopupMenu();
  ::AppendMenuA(scene.menu, MF_STRING, 47301, "甲");
  scene.icon = MakeDemoIcon(0, RGB(0, 120, 200));
  CRect rectClient;
  scene.frame->GetClientRect(&rectClient);
  // The frame knows its ribbon by the control id print preview looks for.
  if (!scene.ribbon.CreateBar(scene.frame, CRect(0, 0, rectClient.Width(), 160), kKitRibbonBarPreviewId)) return FALSE;
  scene.frame->AddControlBar(&scene.ribbon);
  BuildRibbon(scene);
  const int nRibbonHeight = scene.ribbon.GetRibbonHeight();
  if (!scene.bar.CreateBar(scene.frame, CRect(0, nRibbonHeight, rectClient.Width(), rectClient.bottom))) return FALSE;
  scene.frame->onSize = [&scene, nRibbonHeight] {
    CRect rect;
    scene.frame->GetClientRect(&rect);
    scene.ribbon.SetWindowPos(&CWnd::wndTop, 0, 0, rect.Width(), nRibbonHeight, SWP_NOACTIVATE);
    scene.bar.SetWindowPos(&CWnd::wndTop, 0, nRibbonHeight, rect.Width(), std::max(0, rect.Height() - nRibbonHeight),
                           SWP_NOACTIVATE);
  };
  scene.frame->onSize();
  scene.sheetCategory = std::make_unique<CKitRibbonCategory>(&scene.bar, "开始\nH", 0, 0, CSize(16, 16), CSize(32, 32));
  scene.category = scene.sheetCategory.get();
  LoadCategoryImages(scene.category);

  // Large buttons.
  int x = 8;
  const struct {
    const char* text;
    Pose pose;
    int menu;  // 0 none, 1 split, 2 arrow only
  } large[] = {{"粘贴", kNormal, 0},       {"剪切", kHot, 0},      {"复制", kPressed, 0},
               {"格式刷", kChecked, 0},    {"删除", kDisabled, 0}, {"新建 幻灯片", kCommandHot, 1},
               {"版式 设置", kMenuHot, 1}, {"主题", kNormal, 2},   {"选择性 粘贴", kNormal, 0}};
  for (int i = 0; i < (int)(sizeof(large) / sizeof(large[0])); ++i) {
    auto* p = Posed(new CKitRibbonButton(47100 + i, large[i].text, i % 6, i % 6), large[i].pose);
    if (large[i].menu) p->SetMenu(scene.menu, large[i].menu == 1);
    Place(scene, p, x, 6, 0);
  }
  auto* pSeparator = new CKitRibbonSeparator;
  pSeparator->SetParentCategory(scene.category);
  scene.bar.AddElement(pSeparator, CRect(x, 6, x + 4, 72));
  x += 8;
  // Small images beside their labels.
  const struct {
    const char* text;
    Pose pose;
    int menu;
  } middle[] = {{"加粗", kNormal, 0},     {"倾斜", kHot, 0},        {"下划线", kChecked, 0},
                {"删除线", kDisabled, 0}, {"颜色", kCommandHot, 1}, {"字号", kNormal, 2}};
  int y = 6;
  for (int i = 0; i < 6; ++i) {
    auto* p = Posed(new CKitRibbonButton(47120 + i, middle[i].text, i), middle[i].pose);
    if (middle[i].menu) p->SetMenu(scene.menu, middle[i].menu == 1);
    int xi = x + (i / 3) * 90;
    Place(scene, p, xi, y + (i % 3) * 24, 1);
  }
  // Images only.
  x = 8;
  y = 82;
  for (int i = 0; i < 6; ++i) {
    auto* p = Posed(new CKitRibbonButton(47140 + i, "小", i), (Pose)std::min(i, (int)kDisabled));
    if (i == 5) p->SetMenu(scene.menu, FALSE);
    Place(scene, p, x, y, 2);
  }
  // Classic menu rows.
  const struct {
    const char* text;
    Pose pose;
  } rows[] = {{"打开(&O)", kNormal},
              {"保存(&S)", kHot},
              {"标尺(&R)", kChecked},
              {"打印(&P)", kDisabled},
              {"更多(&M)", kNormal}};
  for (int i = 0; i < 5; ++i) {
    auto* p = Posed(new CKitRibbonButton(47160 + i, rows[i].text), rows[i].pose);
    p->SetParentCategory(scene.category);
    p->SetDefaultMenuLook(TRUE);
    if (i == 4) p->SetMenu(scene.menu, FALSE);
    scene.bar.AddElement(p, CRect(8, 114 + i * 22, 168, 136 + i * 22));
  }
  auto* pHorz = new CKitRibbonSeparator(TRUE);
  scene.bar.AddElement(pHorz, CRect(8, 226, 168, 232));
  // Labels.
  auto* pLabel = new CKitRibbonLabel("标签：字体");
  pLabel->SetParentCategory(scene.category);
  scene.bar.AddElement(pLabel, CPoint(190, 116));
  auto* pWrapped = new CKitRibbonLabel("多行的标签文字在大图像旁边换行", TRUE);
  pWrapped->SetParentCategory(scene.category);
  scene.bar.AddElement(pWrapped, CPoint(190, 144));
  // Launch buttons in a panel caption, normal and highlighted.
  for (int i = 0; i < 2; ++i) {
    auto panel = std::make_unique<CDemoPanel>();
    auto* pLaunch = Posed(new CKitRibbonLaunchButton, i == 0 ? kNormal : kHot);
    pLaunch->SetID(47180 + i);
    pLaunch->m_pParentPanel = panel.get();
    panel->launch = pLaunch;
    pLaunch->PlaceInCaption(CRect(330 + i * 70, 114, 390 + i * 70, 200), 16);
    scene.bar.AddElement(pLaunch, pLaunch->m_rect);
    scene.panels.push_back(std::move(panel));
  }
  // Collapsed-panel buttons: without an icon, with one, highlighted.
  for (int i = 0; i < 3; ++i) {
    auto* pCollapsed =
        Posed(new CKitRibbonDefaultPanelButton(nullptr, i == 0 ? nullptr : scene.icon), i == 2 ? kHot : kNormal);
    pCollapsed->SetText(i == 0 ? "段落" : "字体");
    pCollapsed->SetParentCategory(scene.category);
    scene.bar.AddElement(pCollapsed, CRect(480 + i * 66, 114, 540 + i * 66, 200));
  }

  // The live row.
  x = 8;
  y = 250;
  scene.liveSplit = new CKitRibbonButton(kLiveSplit, "插入 图片", 0, 0);
  scene.liveSplit->SetMenu(scene.menu, TRUE);
  Place(scene, scene.liveSplit, x, y, 0);
  scene.liveDisabled = new CKitRibbonButton(kLiveDisabled, "禁用", 1, 1);
  scene.liveDisabled->m_bIsDisabled = TRUE;
  Place(scene, scene.liveDisabled, x, y, 0);
  auto livePanel = std::make_unique<CDemoPanel>();
  scene.liveLaunch = new CKitRibbonLaunchButton;
  scene.liveLaunch->SetID(kLiveLaunch);
  scene.liveLaunch->SetToolTipText("更多选项");
  scene.liveLaunch->m_pParentPanel = livePanel.get();
  livePanel->launch = scene.liveLaunch;
  scene.liveLaunch->PlaceInCaption(CRect(x, y, x + 80, y + 70), 16);
  scene.bar.AddElement(scene.liveLaunch, scene.liveLaunch->m_rect);
  scene.panels.push_back(std::move(livePanel));
  x += 90;
  scene.liveTip = new CKitRibbonButton(kLiveTip, "提示", 2, 2);
  scene.liveTip->SetToolTipText("提示按钮");
  scene.liveTip->SetDescription("停在按钮上显示提示");
  Place(scene, scene.liveTip, x, y, 0);
  // A colour button (dark red, with the automatic and other-colours rows) and an undo button
  // with four actions, beside each other with their labels.
  scene.liveColor = new CKitRibbonColorButton(kLiveColor, "字体颜色", 3, RGB(192, 0, 0));
  scene.liveColor->m_bHasAutomaticButton = TRUE;
  scene.liveColor->m_strAutomaticButtonLabel = "自动";
  scene.liveColor->m_bHasOtherButton = TRUE;
  scene.liveColor->m_strOtherButtonLabel = "其他颜色...";
  x += 12;
  int xRow = x;
  Place(scene, scene.liveColor, xRow, y, 1);
  scene.liveUndo = new CKitRibbonUndoButton(kLiveUndo, "撤消", 4);
  CStringArray actions;
  for (const char* action : {"键入“分数”", "删除", "粘贴", "加粗"}) actions.Add(action);
  scene.liveUndo->SetActionNames(actions);
  xRow = x;
  Place(scene, scene.liveUndo, xRow, y + 28, 1);

  scene.frame->ShowWindow(SW_SHOW);
  scene.frame->UpdateWindow();
  return TRUE;
}

// A document in the frame's MDI client, with a view to preview; it stays behind the bars.
CKitMDIChildWnd* NewDocument(Scene& scene) {
  auto* pChild = new CKitMDIChildWnd;
  if (!pChild->Create(nullptr, "文档", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, scene.frame))
    return nullptr;
  auto* pView = new CPageView;
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pChild, AFX_IDW_PANE_FIRST)) {
    pChild->DestroyWindow();
    return nullptr;
  }
  pChild->SetActiveView(pView);
  pChild->ActivateFrame();
  return pChild;
}

void Destroy(Scene& scene) {
  scene.frame->onSize = nullptr;
  scene.ribbon.DestroyWindow();
  scene.bar.DestroyWindow();
  scene.frame->DestroyWindow();
  delete scene.frame;
  scene.frame = nullptr;
  if (scene.menu != nullptr) ::DestroyMenu(scene.menu);
  if (scene.icon != nullptr) ::DestroyIcon(scene.icon);
  DemoSetClock(0, 0, 0);
}

CPoint ScreenPoint(Scene& scene, CPoint point) {
  scene.bar.ClientToScreen(&point);
  return point;
}

// The points xdotool and the headless run press: both parts of the split button, the disabled
// button, the launch button, and the tooltip button's centre.
struct Targets {
  CPoint splitCommand, splitArrow, disabled, launch, tip;
};
Targets FindTargets(Scene& scene) {
  Targets t;
  const CRect split = scene.liveSplit->m_rect;
  t.splitCommand = ScreenPoint(scene, CPoint(split.CenterPoint().x, split.top + 12));
  t.splitArrow = ScreenPoint(scene, CPoint(split.CenterPoint().x, split.bottom - 6));
  t.disabled = ScreenPoint(scene, scene.liveDisabled->m_rect.CenterPoint());
  t.launch = ScreenPoint(scene, scene.liveLaunch->m_rect.CenterPoint());
  t.tip = ScreenPoint(scene, scene.liveTip->m_rect.CenterPoint());
  return t;
}

void Press(CPoint pt) {
  HeadlessMouseMove(pt.x, pt.y);
  CDemoRecorder::Pump();
  HeadlessMouseDown(pt.x, pt.y);
  CDemoRecorder::Pump();
  HeadlessMouseUp(pt.x, pt.y);
  CDemoRecorder::Pump();
  HeadlessRunUntilIdle();
}

void Redraw(Scene& scene) {
  scene.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
}

// What the frame's pre-translation does with a key the desktop gives it.
void FrameKey(Scene& scene, UINT message, UINT vk) {
  MSG msg{scene.frame->GetSafeHwnd(), message, vk, 0, 0, {0, 0}};
  if (!scene.frame->PreTranslateMessage(&msg)) scene.frame->SendMessage(message, vk, 0);
  HeadlessRunUntilIdle();
}

// A typed key goes to the window with the focus, through the pre-translation of that window
// and its parents, as the message loop gives it.
void TypeKey(Scene& /*scene*/, UINT vk) {
  HWND hFocus = ::GetFocus();
  MSG msg{hFocus, WM_KEYDOWN, vk, 0, 0, {0, 0}};
  if (!PreTranslateAsThePump(msg) && hFocus != nullptr) ::SendMessage(hFocus, WM_KEYDOWN, vk, 0);
  HeadlessRunUntilIdle();
}

int CountCommands(Scene& scene, UINT nID) {
  int n = 0;
  for (const DemoRecord& r : scene.frame->recorder.records)
    if (r.message == WM_COMMAND && LOWORD(r.wParam) == nID) ++n;
  return n;
}

// The frame narrowed until the paragraph panel collapsed; its collapsed-panel button's centre.
CKitRibbonPanel* NarrowUntilCollapsed(Scene& scene, int& nWidth) {
  CKitRibbonPanel* pParagraph = scene.ribbon.GetCategory(0)->GetPanel(2);
  CRect rectFrame;
  scene.frame->GetWindowRect(&rectFrame);
  for (nWidth = rectFrame.Width(); nWidth >= 200 && !pParagraph->IsCollapsed(); nWidth -= 20) {
    scene.frame->SetWindowPos(nullptr, 0, 0, nWidth, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
  }
  return pParagraph;
}

// Key tips shown with Alt and typed; the road of a click on a collapsed panel, by mouse and by
// keyboard; a maximised document's caption buttons on the bar.
void RunKeyTipsAndPopups(Scene& scene, const std::string& outDir) {
  CLiveRibbonBar& ribbon = scene.ribbon;
  scene.frame->SetFocus();
  HeadlessRunUntilIdle();
  FrameKey(scene, WM_SYSKEYDOWN, VK_MENU);
  FrameKey(scene, WM_SYSKEYUP, VK_MENU);
  Check(::GetFocus() == ribbon.GetSafeHwnd() && ribbon.GetKeyTipLevel() == 0 && ribbon.GetKeyTipCount() == 4,
        "Alt shows the four tabs' key tips with the focus on the ribbon");
  TypeKey(scene, 'H');
  Check(ribbon.GetKeyTipLevel() == 1 && ribbon.GetKeyTipObject() == ribbon.GetCategory(0),
        "the first tab's key shows its category's key tips");
  Redraw(scene);
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-keytips.png").c_str()) != FALSE,
        "the screen with the category's key tips");
  FrameKey(scene, WM_SYSKEYDOWN, VK_MENU);
  FrameKey(scene, WM_SYSKEYUP, VK_MENU);
  Check(ribbon.GetKeyTipLevel() == -1 && ::GetFocus() != ribbon.GetSafeHwnd() &&
            (::GetFocus() == scene.frame->GetSafeHwnd() || ::IsChild(scene.frame->GetSafeHwnd(), ::GetFocus())),
        "Alt again gives the focus back to the frame");

  // The road of a click on a collapsed panel.
  int nWidth = 0;
  CKitRibbonPanel* pParagraph = NarrowUntilCollapsed(scene, nWidth);
  Check(pParagraph->IsCollapsed(), "narrowing collapses the paragraph panel");
  printf("collapsed at frame width %d\n", nWidth);
  CKitRibbonDefaultPanelButton& collapsed = pParagraph->GetDefaultButton();
  CPoint pt = collapsed.m_rect.CenterPoint();
  ribbon.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  auto* pPopup = dynamic_cast<CKitRibbonPanelMenu*>(collapsed.GetPopupMenu());
  Check(pPopup != nullptr && collapsed.IsDroppedDown(), "a click on the collapsed panel drops the panel down");
  if (pPopup != nullptr) {
    CKitRibbonPanelMenuBar& menuBar = pPopup->GetPanelMenuBar();
    CKitBaseRibbonElement* pRoot = pParagraph->GetElement(1);
    CKitBaseRibbonElement* pCopy = menuBar.FindByOriginal(pRoot);
    Check(pCopy != nullptr && !pCopy->m_rect.IsRectEmpty(), "the popup shows a copy of the panel's button");
    Redraw(scene);
    pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HeadlessRunUntilIdle();
    Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-panel-popup.png").c_str()) != FALSE,
          "the screen with the collapsed panel's popup");
    const HWND hPopup = pPopup->GetSafeHwnd();
    if (pCopy != nullptr) {
      CPoint ptCopy = pCopy->m_rect.CenterPoint();
      menuBar.ClientToScreen(&ptCopy);
      HeadlessMouseMove(ptCopy.x + 12, ptCopy.y + 12);
      HeadlessRunUntilIdle();
      HeadlessMouseMove(ptCopy.x, ptCopy.y);
      HeadlessClick(ptCopy.x, ptCopy.y);
      HeadlessRunUntilIdle();
    }
    Check(CountCommands(scene, 47621) == 1, "the copied button's click runs the root's command once");
    Check(!::IsWindow(hPopup) && !collapsed.IsDroppedDown(), "the popup closed after the command");
  }

  // The same by keyboard: Alt, the tab's key, the panel's keys, the button's key.
  scene.frame->SetFocus();
  HeadlessRunUntilIdle();
  FrameKey(scene, WM_SYSKEYDOWN, VK_MENU);
  FrameKey(scene, WM_SYSKEYUP, VK_MENU);
  TypeKey(scene, 'H');
  TypeKey(scene, 'Z');
  TypeKey(scene, 'P');
  HeadlessRunUntilIdle();
  pPopup = dynamic_cast<CKitRibbonPanelMenu*>(collapsed.GetPopupMenu());
  Check(pPopup != nullptr, "the collapsed panel's keys drop it down");
  Check(pPopup != nullptr && ribbon.GetKeyTipObject() == pPopup->GetPanelMenuBar().GetPanel(),
        "the popup's buttons show their key tips");
  TypeKey(scene, 'N');
  Check(CountCommands(scene, 47621) == 2, "the button's key runs its command once");
  Check(collapsed.GetPopupMenu() == nullptr && ribbon.GetKeyTipLevel() == -1,
        "the popup closed and key-tip mode ended");

  // Escape goes back a level at a time: the popup closes to the category's tips, then the top
  // level's, then key-tip mode ends with the focus back in the frame.
  FrameKey(scene, WM_SYSKEYDOWN, VK_MENU);
  FrameKey(scene, WM_SYSKEYUP, VK_MENU);
  TypeKey(scene, 'H');
  TypeKey(scene, 'Z');
  TypeKey(scene, 'P');
  pPopup = dynamic_cast<CKitRibbonPanelMenu*>(collapsed.GetPopupMenu());
  Check(pPopup != nullptr && ribbon.GetKeyTipObject() == pPopup->GetPanelMenuBar().GetPanel(),
        "the collapsed panel's keys drop it down again");
  const HWND hPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
  TypeKey(scene, VK_ESCAPE);
  Check(!::IsWindow(hPopup) && ribbon.GetKeyTipLevel() == 1 && ribbon.GetKeyTipObject() == ribbon.GetCategory(0),
        "Escape closes the popup and shows the category's key tips");
  TypeKey(scene, VK_ESCAPE);
  Check(ribbon.GetKeyTipLevel() == 0 && ribbon.GetKeyTipCount() == 4, "Escape again shows the tabs' key tips");
  TypeKey(scene, VK_ESCAPE);
  Check(ribbon.GetKeyTipLevel() == -1 && ::GetFocus() != ribbon.GetSafeHwnd(),
        "Escape at the top level ends key-tip mode and gives the focus back");
  Check(CountCommands(scene, 47621) == 2, "backing out of the key tips ran nothing");

  CRect rectFrame;
  scene.frame->GetWindowRect(&rectFrame);
  scene.frame->SetWindowPos(nullptr, 0, 0, 980, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();

  // The frame's idle update sets the view category's items through its handlers: 拆分 has no
  // handler and greys; 标尺 is checked once its command switched the ruler on.
  ribbon.SetActiveCategory(ribbon.GetCategory(2));
  HeadlessRunUntilIdle();
  CKitRibbonPanel* pShow = ribbon.GetCategory(2)->GetPanel(0);
  CKitRibbonPanel* pWindow = ribbon.GetCategory(2)->GetPanel(1);
  CKitBaseRibbonElement* pRuler = pShow->FindByID(kRuler);
  CKitBaseRibbonElement* pSplit = pWindow->FindByID(kUnhandled);
  ribbon.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  Check(pSplit != nullptr && pSplit->IsDisabled(), "the idle update greys the command without a handler");
  Check(pRuler != nullptr && !pRuler->IsDisabled() && !pRuler->IsChecked(), "the ruler's button is not checked");
  if (pRuler != nullptr) {
    CPoint ptRuler = pRuler->m_rect.CenterPoint();
    ribbon.ClientToScreen(&ptRuler);
    HeadlessMouseMove(ptRuler.x, ptRuler.y);
    HeadlessClick(ptRuler.x, ptRuler.y);
    HeadlessRunUntilIdle();
  }
  ribbon.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  Check(scene.frame->ruler && pRuler != nullptr && pRuler->IsChecked(),
        "the ruler's command switched it on and the idle update checks its button");
  ribbon.SetActiveCategory(ribbon.GetCategory(0));
  HeadlessRunUntilIdle();

  // A maximised document puts its caption buttons on the tab row.
  auto* pChild = new CKitMDIChildWnd;
  if (pChild->Create(nullptr, "文档1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                     scene.frame)) {
    pChild->MDIMaximize();
    HeadlessRunUntilIdle();
    Check(ribbon.GetCaptionButtonCount() == 3, "a maximised document shows three caption buttons on the bar");
    Redraw(scene);
    Check(HeadlessSaveWindowPng(ribbon.m_hWnd, (outDir + "/uilib-demo-ribbon-maximised.png").c_str()) != FALSE,
          "the ribbon's picture with a maximised document");
    pChild->MDIRestore();
    HeadlessRunUntilIdle();
    Check(ribbon.GetCaptionButtonCount() == 0, "restoring the document removes them");
    pChild->DestroyWindow();
    HeadlessRunUntilIdle();
  }

  // Print preview of a document: the ribbon, known to the frame by the preview's control id,
  // shows only its preview category and stays shown; the category's close button ends the
  // preview and the ribbon shows its categories again with the one that was active.
  CKitMDIChildWnd* pDocument = NewDocument(scene);
  Check(pDocument != nullptr, "a document to preview");
  ribbon.SetActiveCategory(ribbon.GetCategory(2));
  HeadlessRunUntilIdle();
  CKitBaseRibbonElement* pPreviewButton = ribbon.GetCategory(2)->FindByID(kPrintPreview, FALSE);
  if (pDocument != nullptr && pPreviewButton != nullptr) {
    CPoint pt = pPreviewButton->m_rect.CenterPoint();
    ribbon.ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
    CKitRibbonCategory* pPreview = ribbon.GetPrintPreviewCategory();
    const bool bOnlyPreview = !ribbon.GetCategory(0)->IsVisible() && !ribbon.GetCategory(1)->IsVisible() &&
                              !ribbon.GetCategory(2)->IsVisible() && pPreview->IsVisible();
    Check(CKitPrintPreviewView::GetActive() != nullptr && ribbon.IsPrintPreviewMode() && bOnlyPreview &&
              ribbon.GetActiveCategory() == pPreview && ribbon.IsWindowVisible(),
          "print preview shows only the ribbon's preview category");
    Check(CKitPrintPreviewView::GetActive() != nullptr &&
              CKitPrintPreviewView::GetActive()->GetToolBar().GetSafeHwnd() == nullptr,
          "the preview makes no toolbar beside the ribbon");
    // The frame's idle update names the layout a click on the pages button gives.
    ribbon.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CKitBaseRibbonElement* pPages = pPreview->FindByID(AFX_ID_PREVIEW_NUMPAGE, FALSE);
    Check(pPages != nullptr && CString(pPages->GetLabel()) != "两页",
          "the pages button's label follows the preview");
    Redraw(scene);
    Check(HeadlessSaveWindowPng(ribbon.m_hWnd, (outDir + "/uilib-demo-ribbon-preview.png").c_str()) != FALSE,
          "the ribbon's picture during print preview");
    CKitBaseRibbonElement* pClose = pPreview->FindByID(AFX_ID_PREVIEW_CLOSE, FALSE);
    if (pClose != nullptr) {
      CPoint ptClose = pClose->m_rect.CenterPoint();
      ribbon.ClientToScreen(&ptClose);
      HeadlessMouseMove(ptClose.x, ptClose.y);
      HeadlessClick(ptClose.x, ptClose.y);
      HeadlessRunUntilIdle();
    }
    Check(CKitPrintPreviewView::GetActive() == nullptr && !ribbon.IsPrintPreviewMode() && !pPreview->IsVisible() &&
              ribbon.GetCategory(0)->IsVisible() && ribbon.GetCategory(2)->IsVisible() &&
              ribbon.GetActiveCategory() == ribbon.GetCategory(2),
          "closing the preview brings the categories back with the active one");
  }
  if (pDocument != nullptr) pDocument->DestroyWindow();
  ribbon.SetActiveCategory(ribbon.GetCategory(0));
  HeadlessRunUntilIdle();
}

// ---- The colour button's gallery and the undo button's list ----

// The item cells of an open gallery drop-down, in their order.
std::vector<CKitRibbonPaletteIcon*> DroppedCells(CKitRibbonPaletteButton* pPalette) {
  std::vector<CKitRibbonPaletteIcon*> cells;
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pPalette->GetPopupMenu());
  if (pMenu == nullptr || !::IsWindow(pMenu->GetSafeHwnd())) return cells;
  CKitRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
  for (int i = 0; i < pPanel->GetCount(); ++i)
    if (auto* pCell = dynamic_cast<CKitRibbonPaletteIcon*>(pPanel->GetElement(i)); pCell != nullptr && pCell->IsItem())
      cells.push_back(pCell);
  return cells;
}

// An element of a palette's open drop-down, in screen coordinates.
CPoint DroppedPoint(CKitRibbonPaletteButton* pPalette, CKitBaseRibbonElement* pElement) {
  CPoint pt = pElement->m_rect.CenterPoint();
  if (auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pPalette->GetPopupMenu())) pMenu->GetPanelMenuBar().ClientToScreen(&pt);
  return pt;
}

// The undo list's label in its open drop-down (the element without a command).
CKitBaseRibbonElement* DroppedUndoLabel(CKitRibbonUndoButton* pUndo) {
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pUndo->GetPopupMenu());
  if (pMenu == nullptr || !::IsWindow(pMenu->GetSafeHwnd())) return nullptr;
  return pMenu->GetPanelMenuBar().GetPanel()->FindByID(0);
}

// The colour cell and the undo row the road picks.
constexpr int kPickedColourCell = 13;
constexpr int kPickedUndoRow = 2;

// Headless: the colour button's arrow drops down the default palette's 20 colours in five
// columns of 22 x 22 cells; a cell picked with the mouse gives the button its colour, sent at
// once and posted by the click. The undo button's arrow drops down its four actions; the mouse
// on the third row counts three in the label, and a click there sends the command with three
// rows selected.
void RunColourAndUndoLists(Scene& scene, const std::string& outDir) {
  CDemoRecorder& recorder = scene.frame->recorder;
  CKitRibbonColorButton* pColour = scene.liveColor;
  Press(ScreenPoint(scene, pColour->GetMenuRect().CenterPoint()));
  std::vector<CKitRibbonPaletteIcon*> cells = DroppedCells(pColour);
  std::set<int> lefts, tops;
  bool sized = true;
  for (CKitRibbonPaletteIcon* pCell : cells) {
    lefts.insert(pCell->m_rect.left);
    tops.insert(pCell->m_rect.top);
    sized = sized && pCell->m_rect.Size() == CSize(22, 22);
  }
  Check(cells.size() == 20 && lefts.size() == 5 && tops.size() == 4 && sized,
        "the colour button drops down the default palette's 20 colours in five columns of 22 x 22 cells");
  if (cells.size() != 20) return;
  const CPoint ptCell = DroppedPoint(pColour, cells[kPickedColourCell]);
  HeadlessMouseMove(ptCell.x, ptCell.y);
  HeadlessRunUntilIdle();
  const COLORREF picked = pColour->GetColorByIndex(kPickedColourCell);
  Check(pColour->GetHighlightedColor() == picked, "the colour under the mouse is the highlighted colour");
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-colour-gallery.png").c_str()) != FALSE,
        "the screen with the colour gallery and a cell under the mouse");
  const size_t nBefore = recorder.records.size();
  Press(ptCell);
  std::vector<bool> how;
  for (size_t i = nBefore; i < recorder.records.size(); ++i)
    if (recorder.records[i].message == WM_COMMAND && recorder.records[i].wParam == kLiveColor)
      how.push_back(recorder.records[i].posted);
  Check(pColour->GetColor() == picked && how == std::vector<bool>({false, true}) &&
            CKitPopupMenu::GetActiveMenu() == nullptr,
        "a picked cell gives the button its colour, sent at once and posted by the click");

  CKitRibbonUndoButton* pUndo = scene.liveUndo;
  Press(ScreenPoint(scene, pUndo->GetMenuRect().CenterPoint()));
  std::vector<CKitRibbonPaletteIcon*> rows = DroppedCells(pUndo);
  CKitBaseRibbonElement* pLabel = DroppedUndoLabel(pUndo);
  Check(rows.size() == 4 && pLabel != nullptr && CString(pLabel->GetLabel()) == "Cancel",
        "the undo button drops down its four actions over the label Cancel");
  if (rows.size() != 4 || pLabel == nullptr) return;
  const CPoint ptRow = DroppedPoint(pUndo, rows[kPickedUndoRow]);
  HeadlessMouseMove(ptRow.x, ptRow.y);
  HeadlessRunUntilIdle();
  Check(pUndo->GetSelectedCount() == 3 && CString(pLabel->GetLabel()) == "Undo 3 Actions",
        "the mouse on the third row selects three actions and the label counts them");
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-undo-list.png").c_str()) != FALSE,
        "the screen with the undo list and three rows selected");
  const size_t nUndoBefore = recorder.records.size();
  Press(ptRow);
  std::vector<bool> howUndo;
  for (size_t i = nUndoBefore; i < recorder.records.size(); ++i)
    if (recorder.records[i].message == WM_COMMAND) howUndo.push_back(recorder.records[i].wParam == kLiveUndo && recorder.records[i].posted);
  Check(howUndo == std::vector<bool>({true}) && pUndo->GetSelectedCount() == 3,
        "a click on the third row posts the undo command with three actions selected");
}

// On the desktop, every 100 ms: where the colour cell and the undo row to pick are once their
// drop-downs open, the undo label's text as it changes, the button's colour as it changes and
// the undo selection when its list closes.
Scene* g_pWatchedListsScene = nullptr;
void CALLBACK WatchColourAndUndoLists(HWND, UINT, UINT_PTR, DWORD) {
  static bool s_bColourOpen = false, s_bUndoOpen = false;
  static COLORREF s_color = (COLORREF)-2;
  static CString s_strLabel;
  Scene* pScene = g_pWatchedListsScene;
  if (pScene == nullptr) return;
  CKitRibbonColorButton* pColour = pScene->liveColor;
  CKitRibbonUndoButton* pUndo = pScene->liveUndo;
  const std::vector<CKitRibbonPaletteIcon*> cells = DroppedCells(pColour);
  if (!s_bColourOpen && cells.size() > (size_t)kPickedColourCell) {
    const CPoint pt = DroppedPoint(pColour, cells[kPickedColourCell]);
    printf("colour gallery open: %d cells\ncolour cell at %d,%d\n", (int)cells.size(), pt.x, pt.y);
  }
  s_bColourOpen = !cells.empty();
  if (pColour->GetColor() != s_color) {
    s_color = pColour->GetColor();
    printf("colour now %06lX\n", (unsigned long)s_color);
  }
  const std::vector<CKitRibbonPaletteIcon*> rows = DroppedCells(pUndo);
  if (!s_bUndoOpen && rows.size() > (size_t)kPickedUndoRow) {
    const CPoint pt = DroppedPoint(pUndo, rows[kPickedUndoRow]);
    printf("undo list open: %d rows\nundo row at %d,%d\n", (int)rows.size(), pt.x, pt.y);
  }
  if (s_bUndoOpen && rows.empty()) printf("undo list closed, selected %d\n", pUndo->GetSelectedCount());
  s_bUndoOpen = !rows.empty();
  if (CKitBaseRibbonElement* pLabel = DroppedUndoLabel(pUndo); pLabel != nullptr && pLabel->GetLabel() != s_strLabel) {
    s_strLabel = pLabel->GetLabel();
    printf("undo label: %s\n", (LPCSTR)s_strLabel);
  }
  fflush(stdout);
}

// ---- The gallery, the quick access toolbar and the floaty ----

constexpr UINT kStylesGallery = 47700;
constexpr UINT kStylesPaletteID = 47701;
constexpr UINT kStylesClear = 47702;
constexpr int kStylesCount = 17;

// The live items of this part of the scene: a styles gallery on the sheet (4 columns and 2 rows
// of its 17 styles in view), a stand-in for a text selection over which the floaty shows, and
// the live ribbon's quick access toolbar.
struct GalleryParts {
  CKitRibbonPaletteButton* styles = nullptr;
  CKitRibbonButton* selection = nullptr;
};
GalleryParts g_gallery;

// A strip of n style pictures of size cx x cy: a coloured band over lines of "text".
HBITMAP MakeStyleStrip(int n, int cx, int cy) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, n * cx, cy);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, n * cx, cy, RGB(255, 255, 255));
  static const COLORREF kColours[] = {RGB(200, 40, 40), RGB(40, 140, 40),  RGB(40, 70, 200),
                                      RGB(220, 150, 0), RGB(140, 40, 160), RGB(0, 150, 160)};
  for (int i = 0; i < n; ++i) {
    const int x = i * cx;
    dc.FillSolidRect(x + 2, 2, cx - 4, cy / 3, kColours[i % 6]);
    for (int line = 0; line < 3; ++line) {
      const int y = cy / 3 + 5 + line * 5;
      if (y + 2 > cy - 1) break;
      dc.FillSolidRect(x + 3, y, cx - 6 - (i + line) % 4 * 3, 2, RGB(90, 90, 90));
    }
    CBrush frame(RGB(160, 160, 160));
    CRect rect(x, 0, x + cx, cy);
    dc.FrameRect(&rect, &frame);
  }
  dc.SelectObject(pOld);
  return (HBITMAP)bmp.Detach();
}

// The styles gallery and the selection on the sheet, below its live row.
void BuildGalleryItems(Scene& scene) {
  auto* pStyles = new CKitRibbonPaletteButton;
  pStyles->SetID(kStylesGallery);
  pStyles->SetText("样式");
  pStyles->SetDescription("为所选文字选择一种样式");
  pStyles->m_nPaletteID = kStylesPaletteID;
  pStyles->m_Images.SetImageSize(CSize(40, 32));
  HBITMAP hbmp = MakeStyleStrip(kStylesCount, 40, 32);
  pStyles->m_Images.AddImage(hbmp);
  ::DeleteObject(hbmp);
  pStyles->m_nItemCount = kStylesCount;
  for (int i = 0; i < kStylesCount; ++i) {
    CString strTip;
    strTip.Format("样式 %d", i + 1);
    pStyles->m_arItemToolTips.Add(strTip);
  }
  pStyles->m_bMenuResizable = TRUE;
  pStyles->AddPaletteSubItem(new CKitRibbonButton(kStylesClear, "清除格式"), -1, FALSE);
  pStyles->SetParentCategory(scene.category);
  {
    CClientDC dc(&scene.bar);
    pStyles->SetInitialMode();
    pStyles->GetRegularSize(&dc);
  }
  // Four cells of 48 x 40 across and two down, beside the navigation column.
  const int w = pStyles->GetDropDownImageWidth() + 6;
  scene.bar.AddElement(pStyles, CRect(8, 340, 8 + w + 4 * 48, 340 + 8 + 2 * 40));
  g_gallery.styles = pStyles;

  auto* pSelection = Posed(new CKitRibbonButton(0, "选中的文字"), kChecked);
  int x = 8;
  Place(scene, pSelection, x, 440, 1);
  g_gallery.selection = pSelection;
}

// Copies of the first category's commands on the live ribbon's quick access toolbar: more than
// a narrow frame has room for.
void BuildQuickAccess(Scene& scene) {
  CKitRibbonQuickAccessToolbar* pQAT = scene.ribbon.GetQuickAccessToolbar();
  CKitRibbonCategory* pHome = scene.ribbon.GetCategory(0);
  for (int i = 0; i < pHome->GetPanelCount(); ++i) {
    CKitRibbonPanel* pPanel = pHome->GetPanel(i);
    for (int j = 0; j < pPanel->GetCount(); ++j) {
      CKitBaseRibbonElement* pElement = pPanel->GetElement(j);
      if (dynamic_cast<CKitRibbonButton*>(pElement) != nullptr && pElement->GetID() != 0) pQAT->Add(pElement);
    }
  }
  scene.ribbon.RecalcLayout();
  scene.ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CKitRibbonPaletteIcon* GalleryCell(CKitRibbonPaletteButton* pPalette, int nIndex) {
  for (int i = 0; i < pPalette->GetIconCount(); ++i) {
    auto* pCell = dynamic_cast<CKitRibbonPaletteIcon*>(pPalette->GetIcon(i));
    if (pCell != nullptr && pCell->m_nIndex == nIndex) return pCell;
  }
  return nullptr;
}

CKitRibbonPanelMenu* GalleryPopup() {
  CKitRibbonPaletteIcon* pDropDown = GalleryCell(g_gallery.styles, CKitRibbonPaletteIcon::kDropDown);
  return pDropDown != nullptr ? dynamic_cast<CKitRibbonPanelMenu*>(pDropDown->GetPopupMenu()) : nullptr;
}

// The bottom-right corner of a popup's resize bar, in screen coordinates.
CPoint ResizeCorner(CKitPopupMenu* pPopup) {
  CRect rect = pPopup->GetResizeBarRect();
  CPoint pt(rect.right - 3, rect.CenterPoint().y);
  pPopup->ClientToScreen(&pt);
  return pt;
}

int LayeredAlpha(HWND hWnd) {
  BYTE alpha = 0;
  DWORD flags = 0;
  if (!::IsWindow(hWnd) || !::GetLayeredWindowAttributes(hWnd, nullptr, &alpha, &flags)) return -1;
  return alpha;
}

// Headless: the gallery scrolls by its cell and drops down a resizable popup whose item sends
// the palette id; the quick access toolbar of a narrow frame drops its hidden commands down in
// one row; the floaty over the selection fades step by step as the cursor moves away.
void RunGalleryQatFloaty(Scene& scene, const std::string& outDir) {
  BuildGalleryItems(scene);
  CKitRibbonPaletteButton* pStyles = g_gallery.styles;
  Check(pStyles->m_nColumns == 4 && pStyles->m_nVisibleRows == 2 && pStyles->m_nMaxScrollRow == 3,
        "17 styles in 4 columns and 2 rows scroll over 3 more rows");
  CKitRibbonPaletteIcon* pDown = GalleryCell(pStyles, CKitRibbonPaletteIcon::kScrollDown);
  CKitRibbonPaletteIcon* pUp = GalleryCell(pStyles, CKitRibbonPaletteIcon::kScrollUp);
  Check(pUp->IsDisabled() && !pDown->IsDisabled(), "at the top only the scroll-down cell is enabled");
  Press(ScreenPoint(scene, pDown->m_rect.CenterPoint()));
  Check(pStyles->m_nScrollRow == 1, "a click on the scroll-down cell shows the next row");
  Check(pDown->GetToolTipText() == "Row 2-3 of 5", "the scroll cell's tooltip counts the rows in view");
  HeadlessMouseMove(1030, 720);
  Redraw(scene);
  Check(HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-ribbon-gallery.png").c_str()) != FALSE,
        "the frame's picture with the gallery scrolled a row");

  // The drop-down cell opens the whole gallery over it, with a resize bar.
  CKitRibbonPaletteIcon* pMore = GalleryCell(pStyles, CKitRibbonPaletteIcon::kDropDown);
  Press(ScreenPoint(scene, pMore->m_rect.CenterPoint()));
  CKitRibbonPanelMenu* pPopup = GalleryPopup();
  Check(pPopup != nullptr && pPopup->IsResizable(), "the drop-down cell opens a resizable gallery popup");
  if (pPopup != nullptr) {
    const HWND hPopup = pPopup->GetSafeHwnd();
    CRect rectBefore;
    pPopup->GetWindowRect(&rectBefore);
    HeadlessMouseMove(1030, 720);
    HeadlessRunUntilIdle();
    Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-gallery-popup.png").c_str()) != FALSE,
          "the screen with the gallery popup");
    // The corner of the resize bar dragged 60 right and 50 down.
    const CPoint ptCorner = ResizeCorner(pPopup);
    HeadlessMouseMove(ptCorner.x, ptCorner.y);
    HeadlessRunUntilIdle();
    // The drag's steps come as its loop waits for them; from the first move on, the popup's
    // corner follows the cursor.
    CRect rectMiddle;
    HeadlessRunSteps({[&] { HeadlessMouseDown(ptCorner.x, ptCorner.y); },
                      [&] { HeadlessMouseMove(ptCorner.x + 30, ptCorner.y + 25); },
                      [&] {
                        pPopup->GetWindowRect(&rectMiddle);
                        HeadlessMouseMove(ptCorner.x + 60, ptCorner.y + 50);
                      },
                      [&] { HeadlessMouseUp(ptCorner.x + 60, ptCorner.y + 50); }});
    CRect rectAfter;
    if (::IsWindow(hPopup)) pPopup->GetWindowRect(&rectAfter);
    printf("gallery popup %dx%d, %dx%d during the drag, resized to %dx%d\n", rectBefore.Width(), rectBefore.Height(),
           rectMiddle.Width(), rectMiddle.Height(), rectAfter.Width(), rectAfter.Height());
    // The shadow is off during the drag and back after it.
    const int nShadow = ::IsWindow(hPopup) ? pPopup->GetShadowSize() : 0;
    Check(::IsWindow(hPopup) && rectAfter.Width() == rectMiddle.Width() + 30 + nShadow &&
              rectAfter.Height() == rectMiddle.Height() + 25 + nShadow && rectAfter.Width() > rectBefore.Width() &&
              rectAfter.Height() > rectBefore.Height(),
          "dragging the resize bar's corner resizes the popup with the cursor");
    HeadlessMouseMove(1030, 720);
    HeadlessRunUntilIdle();
    Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-gallery-resized.png").c_str()) != FALSE,
          "the screen with the resized gallery popup");
    // The style 15 in the popup: the palette id once, the gallery scrolled to its row.
    CKitRibbonPaletteIcon* pCopy = nullptr;
    if (::IsWindow(hPopup)) {
      CKitRibbonPanel* pPanel = pPopup->GetPanelMenuBar().GetPanel();
      for (int i = 0; i < pPanel->GetCount() && pCopy == nullptr; ++i) {
        auto* pCell = dynamic_cast<CKitRibbonPaletteIcon*>(pPanel->GetElement(i));
        if (pCell != nullptr && pCell->m_nIndex == 14) pCopy = pCell;
      }
    }
    if (pCopy != nullptr) {
      CPoint pt = pCopy->m_rect.CenterPoint();
      pPopup->GetPanelMenuBar().ClientToScreen(&pt);
      HeadlessMouseMove(pt.x + 12, pt.y + 12);
      HeadlessRunUntilIdle();
      Press(pt);
    }
    Check(CountCommands(scene, kStylesPaletteID) == 1 && CountCommands(scene, kStylesGallery) == 0,
          "a style chosen in the popup sends the palette id once");
    Check(!::IsWindow(hPopup) && pStyles->GetSelectedItem() == 14 && pStyles->m_nScrollRow == 3,
          "the popup closed and the gallery shows the chosen style's row");
  }

  // A narrow frame hides most of the quick access toolbar's commands under its customize button.
  BuildQuickAccess(scene);
  CKitRibbonQuickAccessToolbar* pQAT = scene.ribbon.GetQuickAccessToolbar();
  CKitRibbonQuickAccessCustomizeButton* pCustomize = pQAT->GetCustomizeButton();
  Check(pCustomize->m_lstInvisibleButtons.IsEmpty() && pCustomize->GetGlyph() == CKitMenuGlyphs::IdCustomizeArowDown,
        "at full width every command of the quick access toolbar shows");
  CRect rectFrame;
  scene.frame->GetWindowRect(&rectFrame);
  scene.frame->SetWindowPos(nullptr, 0, 0, 300, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  const int nHidden = (int)pCustomize->m_lstInvisibleButtons.GetSize() - 1;
  printf("quick access toolbar: %d commands, %d hidden\n", pQAT->GetCount() - 1, nHidden);
  Check(nHidden > 0 && pCustomize->GetGlyph() == CKitMenuGlyphs::IdCustomizeMoreButtonsHorz,
        "a narrow frame hides commands and the customize button shows the chevron");
  CPoint ptCustomize = pCustomize->m_rect.CenterPoint();
  scene.ribbon.ClientToScreen(&ptCustomize);
  Press(ptCustomize);
  auto* pOverflow = dynamic_cast<CKitRibbonPanelMenu*>(pCustomize->GetPopupMenu());
  Check(pOverflow != nullptr && pOverflow->GetPanelMenuBar().m_bIsQATPopup &&
            pOverflow->GetPanelMenuBar().GetPanel()->GetCount() == nHidden + 1,
        "the customize button drops the hidden commands down in one row");
  HeadlessMouseMove(1030, 720);
  HeadlessRunUntilIdle();
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-qat-overflow.png").c_str()) != FALSE,
        "the screen with the quick access toolbar's overflow");
  if (pOverflow != nullptr) pCustomize->ClosePopupMenu();
  scene.frame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();

  // The floaty over the selection, with the scripted cursor and the virtual clock: each step of
  // its opacity and its closing limit, before and after the mouse was inside it.
  CPoint ptSelection = g_gallery.selection->m_rect.CenterPoint();
  scene.bar.ClientToScreen(&ptSelection);
  HeadlessMouseMove(ptSelection.x, ptSelection.y);
  HeadlessRunUntilIdle();
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> arFloaty;
  CKitRibbonCategory* pHome = scene.ribbon.GetCategory(0);
  CKitRibbonPanel* pFont = pHome->GetPanel(1);
  // The font panel's buttons, out of their groups.
  for (int i = 0; i < pFont->GetCount(); ++i) {
    CKitBaseRibbonElement* pElement = pFont->GetElement(i);
    if (auto* pGroup = dynamic_cast<CKitRibbonButtonsGroup*>(pElement)) {
      for (int j = 0; j < pGroup->GetCount(); ++j) arFloaty.Add(pGroup->GetButton(j));
    } else {
      arFloaty.Add(pElement);
    }
  }
  auto showFloaty = [&] { return scene.ribbon.ShowFloaty(arFloaty, CPoint(ptSelection.x + 10, ptSelection.y - 70)); };
  CKitRibbonFloaty* pFloaty = showFloaty();
  Check(pFloaty != nullptr && CKitRibbonFloaty::GetCurrentFloaty() == pFloaty, "the floaty shows and is current");
  if (pFloaty == nullptr) return;
  HWND hFloaty = pFloaty->GetSafeHwnd();
  CRect rect;
  pFloaty->GetWindowRect(&rect);
  printf("floaty at %d,%d,%d,%d\n", rect.left, rect.top, rect.right, rect.bottom);
  const int y = rect.top + 3;
  struct Step {
    int d;      // distance right of the floaty; 0 is inside it
    int alpha;  // recorded opacity, -1: closed
  };
  auto walk = [&](const std::vector<Step>& steps, const char* when) {
    for (const Step& s : steps) {
      const CPoint pt = s.d == 0 ? CPoint(rect.left + 2, y) : CPoint(rect.right + s.d, y);
      HeadlessMouseMove(pt.x, pt.y);
      HeadlessAdvanceAndRun(100);
      const int alpha = LayeredAlpha(hFloaty);
      printf("floaty %s, %d pixels away: %d\n", when, s.d, alpha);
      Check(alpha == s.alpha, std::string("the floaty's opacity ") + when + " at " + std::to_string(s.d) + " pixels");
    }
  };
  // Before the mouse was inside: steps of 11 pixels, closed beyond 44.
  walk({{10, 200}, {11, 100}, {21, 100}, {22, 50}, {32, 50}, {33, 0}, {44, 0}, {45, -1}}, "before");
  Check(!::IsWindow(hFloaty) && CKitRibbonFloaty::GetCurrentFloaty() == nullptr, "beyond 44 pixels the floaty closed");
  pFloaty = showFloaty();
  if (pFloaty == nullptr) return;
  hFloaty = pFloaty->GetSafeHwnd();
  pFloaty->GetWindowRect(&rect);
  // Inside once: steps of 22 pixels, closed beyond 176; a held element keeps it opaque.
  walk({{0, 255}, {21, 200}, {22, 100}, {43, 100}, {44, 50}}, "after");
  HeadlessMouseMove(1030, 720);
  HeadlessRunUntilIdle();
  Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-floaty.png").c_str()) != FALSE,
        "the screen with the half-faded floaty");
  walk({{65, 50}, {66, 0}}, "after");
  CKitBaseRibbonElement* pHeld = pFloaty->GetPanelMenuBar().GetPanel()->GetElement(0);
  pHeld->m_bIsPressed = TRUE;
  walk({{300, 255}}, "while an element is held");
  pHeld->m_bIsPressed = FALSE;
  walk({{176, 0}, {177, -1}}, "after");
  // A second floaty closes the first.
  CKitRibbonFloaty* pFirst = showFloaty();
  const HWND hFirst = pFirst != nullptr ? pFirst->GetSafeHwnd() : nullptr;
  CKitRibbonFloaty* pSecond = showFloaty();
  Check(
      pFirst != nullptr && pSecond != nullptr && !::IsWindow(hFirst) && CKitRibbonFloaty::GetCurrentFloaty() == pSecond,
      "a second floaty closes the first");
  if (pSecond != nullptr) pSecond->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
}
}  // namespace

// ---- The font-size box ----

constexpr UINT kFontSize = 47670;

// The category 格式 of the live ribbon: its panel 字号 holds a box for the font size in points,
// 11 at first, with spin buttons from 1 to 72. The frame reads the box's text whenever the
// box's command reaches it, as a program would.
struct FontSizeParts {
  CKitRibbonCategory* category = nullptr;
  CKitRibbonEdit* box = nullptr;
  std::vector<std::string> commandTexts;
  bool print = false;
};
FontSizeParts g_fontSize;

void BuildFontSizeCategory(Scene& scene) {
  CKitRibbonCategory* pFormat = scene.ribbon.AddCategory("格式");
  pFormat->GetTab().SetKeys("O");
  LoadCategoryImages(pFormat);
  CKitRibbonPanel* pPanel = pFormat->AddPanel("字号\nZS");
  auto* pBox = new CKitRibbonEdit(kFontSize, 48, "字号\nFS", 3);
  pBox->m_bHasSpinButtons = TRUE;
  pBox->m_nMin = 1;
  pBox->m_nMax = 72;
  pBox->SetEditText("11");
  pPanel->Add(pBox);
  g_fontSize = FontSizeParts();
  g_fontSize.category = pFormat;
  g_fontSize.box = pBox;
  scene.frame->onCommand = [](UINT nID) {
    if (nID != kFontSize || g_fontSize.box == nullptr) return;
    g_fontSize.commandTexts.emplace_back((LPCSTR)g_fontSize.box->GetEditText());
    if (g_fontSize.print) {
      printf("font size command: %s\n", (LPCSTR)g_fontSize.box->GetEditText());
      fflush(stdout);
    }
  };
  scene.ribbon.RecalcLayout();
}

// The message loop of a program, headless: each message goes through the pre-translation of
// its window and that window's parents before it is dispatched.
void PumpAsTheLoop() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      break;
    }
    CDemoRecorder::NoteQueueMessage(msg);
    if (!PreTranslateAsThePump(msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    CDemoRecorder::NoteQueueMessage(MSG{});
  }
  HeadlessRunUntilIdle();
}

void LoopKey(UINT vk) {
  HeadlessKeyPress(vk);
  PumpAsTheLoop();
}

int CountPostedCommands(Scene& scene, UINT nID) {
  int n = 0;
  for (const DemoRecord& r : scene.frame->recorder.records)
    n += r.message == WM_COMMAND && r.wParam == nID && r.lParam == 0 && r.posted;
  return n;
}

std::string BoxText(CKitRibbonEdit* pBox) {
  CString str;
  pBox->GetEditCtrl()->GetWindowText(str);
  return (LPCSTR)str;
}

// Headless: the tab 格式 shows the box; a size typed and confirmed with Enter reaches the frame
// (twice: Enter, then the focus leaving the box); a spin step posts the command with the next
// size; Escape takes back what was typed since the box got the focus; the mouse over the box
// highlights it, also while it rests there.
void RunFontSizeBox(Scene& scene, const std::string& outDir) {
  CLiveRibbonBar& ribbon = scene.ribbon;
  CKitRibbonEdit* pBox = g_fontSize.box;
  CPoint ptTab = g_fontSize.category->GetTab().m_rect.CenterPoint();
  ribbon.ClientToScreen(&ptTab);
  HeadlessClick(ptTab.x, ptTab.y);
  PumpAsTheLoop();
  CKitRibbonEditCtrl* pEdit = pBox->GetEditCtrl();
  Check(ribbon.GetActiveCategory() == g_fontSize.category && pEdit != nullptr && pEdit->IsWindowVisible() &&
            pBox->GetSpinCtrl() != nullptr && pBox->GetSpinCtrl()->IsWindowVisible(),
        "the tab 格式 shows the font-size box with its spin buttons");
  if (pEdit == nullptr || pBox->GetSpinCtrl() == nullptr) return;
  Check(BoxText(pBox) == "11", "the box shows 11");
  Redraw(scene);
  Check(HeadlessSaveWindowPng(ribbon.m_hWnd, (outDir + "/uilib-demo-ribbon-font-size.png").c_str()) != FALSE,
        "the ribbon's picture with the font-size box");

  g_fontSize.commandTexts.clear();
  CRect rectBox;
  pEdit->GetWindowRect(&rectBox);
  HeadlessClick(rectBox.CenterPoint().x, rectBox.CenterPoint().y);
  PumpAsTheLoop();
  Check(::GetFocus() == pEdit->GetSafeHwnd() && pBox->IsEditFocused(), "a click puts the focus into the box");
  LoopKey(VK_END);
  LoopKey(VK_BACK);
  LoopKey(VK_BACK);
  HeadlessType("14");
  PumpAsTheLoop();
  Check(BoxText(pBox) == "14" && CountPostedCommands(scene, kFontSize) == 0, "14 typed, nothing sent yet");
  Redraw(scene);
  Check(HeadlessSaveWindowPng(ribbon.m_hWnd, (outDir + "/uilib-demo-ribbon-font-size-typed.png").c_str()) != FALSE,
        "the ribbon's picture with 14 typed into the focused box");
  LoopKey(VK_RETURN);
  Check(::GetFocus() != pEdit->GetSafeHwnd() && !pBox->IsEditFocused(), "Enter gives the focus back to the frame");
  Check(CountPostedCommands(scene, kFontSize) == 2 &&
            g_fontSize.commandTexts == std::vector<std::string>({"14", "14"}),
        "Enter posts the command and the focus loss posts it again; the frame reads 14 both times");

  // A step of the spin buttons' upper half: 15, posted once.
  CRect rectSpin;
  pBox->GetSpinCtrl()->GetWindowRect(&rectSpin);
  HeadlessClick(rectSpin.CenterPoint().x, rectSpin.top + 2);
  PumpAsTheLoop();
  Check(BoxText(pBox) == "15" && CountPostedCommands(scene, kFontSize) == 3 && g_fontSize.commandTexts.back() == "15",
        "a spin step shows 15 and posts the command");
  // The spin buttons left the focus in the box, which remembered 14: Escape takes 15 back.
  LoopKey(VK_END);
  HeadlessType("9");
  PumpAsTheLoop();
  Check(BoxText(pBox) == "159", "9 typed after 15");
  LoopKey(VK_ESCAPE);
  Check(BoxText(pBox) == "14" && pBox->GetEditText() == "14" && !pBox->IsEditFocused() &&
            CountPostedCommands(scene, kFontSize) == 4 && g_fontSize.commandTexts.back() == "14",
        "Escape restores the text the box had when it got the focus, and the focus loss posts it");

  // Away from the box and back: the mouse resting on it keeps it highlighted; away again, the
  // highlight ends.
  for (int i = 0; i < 2; ++i) {
    HeadlessMouseMove(1030, 550);
    PumpAsTheLoop();
    HeadlessAdvanceAndRun(500, 50);
    Check(!pBox->IsHighlighted() && !pEdit->IsHover(), "away from the box the highlight ends");
    HeadlessMouseMove(rectBox.CenterPoint().x - 1, rectBox.CenterPoint().y);
    HeadlessMouseMove(rectBox.CenterPoint().x, rectBox.CenterPoint().y);
    PumpAsTheLoop();
    HeadlessAdvanceAndRun(500, 50);
    Check(pBox->IsHighlighted() && pEdit->IsHover(), "the mouse resting on the box keeps it highlighted");
  }
  HeadlessMouseMove(1030, 550);
  PumpAsTheLoop();
  HeadlessAdvanceAndRun(500, 50);

  CPoint ptHome = ribbon.GetCategory(0)->GetTab().m_rect.CenterPoint();
  ribbon.ClientToScreen(&ptHome);
  HeadlessClick(ptHome.x, ptHome.y);
  PumpAsTheLoop();
  HeadlessAdvanceAndRun(1000);
}

// On the desktop, every 100 ms: prints where the tab 格式, the box and its spin buttons' upper
// half are when they move, the box's text when it changes, and when the box gets or loses the
// keyboard (the script types into it only once it has it).
Scene* g_pWatchedFontSizeScene = nullptr;
void CALLBACK WatchFontSizeBox(HWND, UINT, UINT_PTR, DWORD) {
  static CPoint s_ptTab(-1, -1), s_ptBox(-1, -1), s_ptSpin(-1, -1);
  static std::string s_text;
  static bool s_bFocused = false;
  Scene* pScene = g_pWatchedFontSizeScene;
  CKitRibbonEdit* pBox = g_fontSize.box;
  if (pScene == nullptr || pBox == nullptr || pScene->ribbon.GetSafeHwnd() == nullptr) return;
  const CRect rectTab = g_fontSize.category->GetTab().m_rect;
  if (!rectTab.IsRectEmpty()) {
    CPoint pt = rectTab.CenterPoint();
    pScene->ribbon.ClientToScreen(&pt);
    if (pt != s_ptTab) {
      s_ptTab = pt;
      printf("font size tab at %d,%d\n", pt.x, pt.y);
    }
  }
  CKitRibbonEditCtrl* pEdit = pBox->GetEditCtrl();
  CKitRibbonSpinButtonCtrl* pSpin = pBox->GetSpinCtrl();
  if (pEdit != nullptr && pSpin != nullptr && pEdit->IsWindowVisible()) {
    CRect rectBox, rectSpin;
    pEdit->GetWindowRect(&rectBox);
    pSpin->GetWindowRect(&rectSpin);
    const CPoint ptBox = rectBox.CenterPoint(), ptSpin(rectSpin.CenterPoint().x, rectSpin.top + 3);
    if (ptBox != s_ptBox || ptSpin != s_ptSpin) {
      s_ptBox = ptBox;
      s_ptSpin = ptSpin;
      printf("font size spin up at %d,%d\nfont size box at %d,%d\n", ptSpin.x, ptSpin.y, ptBox.x, ptBox.y);
    }
  }
  const bool bFocused = pBox->IsEditFocused() != FALSE;
  if (bFocused != s_bFocused) {
    s_bFocused = bFocused;
    printf("font size box %s\n", bFocused ? "focused" : "left");
  }
  const std::string text = (LPCSTR)pBox->GetEditText();
  if (text != s_text) {
    s_text = text;
    printf("font size text: %s\n", text.c_str());
  }
  fflush(stdout);
}

int RunRibbonSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(1040, 740);
  CWinApp app{"TAVERIX"};
  CKitToolTipManager tooltips;
  tooltips.SetTooltipParams(CKitRibbonBar::kToolTipKind, RUNTIME_CLASS(CKitToolTipCtrl));
  Scene scene;
  const BOOL built = Build(scene);
  Check(built != FALSE, "the scene could be made");
  if (!built) return 1;
  BuildFontSizeCategory(scene);
  // The wall clock stands at the scene's date and moves with the virtual clock.
  const COleDateTime start = COleDateTime::GetCurrentTime();
  const DWORD dwTicks = ::GetTickCount();
  HeadlessAdvanceAndRun(61000, 1000);
  const COleDateTime later = COleDateTime::GetCurrentTime();
  Check(start.GetYear() == 2026 && start.GetMonth() == 9 && start.GetDay() == 1 && start.GetHour() == 9 &&
            start.GetMinute() == 0,
        "the wall clock starts at 2026-09-01 09:00 local time");
  Check(later.GetMinute() == 1 && ::GetTickCount() - dwTicks == 61000, "the wall clock moves with the virtual clock");
  Redraw(scene);
  Check(HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-ribbon.png").c_str()) != FALSE,
        "the base look's picture was written");
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  Redraw(scene);
  Check(HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-ribbon-vs2005.png").c_str()) != FALSE,
        "the VS2005 look's picture was written");
  CKitVisualManager::SetDefaultManager(nullptr);
  Redraw(scene);

  CDemoRecorder& recorder = scene.frame->recorder;
  const Targets t = FindTargets(scene);
  // The command part runs the command: sent to the frame with lParam 0.
  Press(t.splitCommand);
  Check(recorder.records.size() == 1 && recorder.records[0].message == WM_COMMAND &&
            recorder.records[0].wParam == kLiveSplit && recorder.records[0].lParam == 0 && !recorder.records[0].posted,
        "the split button's command part sent its command");
  // The arrow part announces the drop-down (once) and runs no command.
  Press(t.splitArrow);
  Check(recorder.records.size() == 2 && recorder.records[1].message == KitRibbonBeforeShowItemMenuMessage() &&
            recorder.records[1].lParam == (LPARAM)scene.liveSplit,
        "the split button's arrow part announced its drop-down and ran nothing");
  Check(scene.liveSplit->IsDroppedDown(), "the split button's arrow part opened its menu");
  scene.liveSplit->ClosePopupMenu();
  HeadlessRunUntilIdle();
  // Its closing tells the frame that no list item is highlighted.
  Check(recorder.records.size() == 3 && recorder.records[2].message == KitRibbonHighlightListItemMessage() &&
            (int)recorder.records[2].wParam == -1,
        "the closed menu's button announced no highlighted item");
  recorder.records.resize(2);
  // A disabled button runs nothing; the launch button runs its command.
  Press(t.disabled);
  Check(recorder.records.size() == 2, "the disabled button ran nothing");
  Press(t.launch);
  Check(recorder.records.size() == 3 && recorder.records[2].message == WM_COMMAND &&
            recorder.records[2].wParam == kLiveLaunch,
        "the launch button sent its command");
  Check(scene.frame->commands == std::vector<UINT>({kLiveSplit, kLiveLaunch}), "the frame ran the two commands");

  // Resting on the tooltip button shows its tooltip.
  HeadlessMouseMove(t.tip.x, t.tip.y);
  HeadlessRunUntilIdle();
  HeadlessAdvanceAndRun(800);
  auto* pTip = dynamic_cast<CKitToolTipCtrl*>(scene.bar.GetToolTip());
  Check(pTip != nullptr && pTip->IsWindowVisible(), "the tooltip shows after resting on the button");
  HeadlessMouseMove(1030, 550);
  HeadlessRunUntilIdle();

  // The colour button's command part sends its command and keeps its colour; its arrow drops
  // down its rows, the automatic one unchecked while the colour is dark red. The undo button's
  // command part sends with no selection.
  Press(ScreenPoint(scene, scene.liveColor->GetCommandRect().CenterPoint()));
  Check(CountCommands(scene, kLiveColor) == 1 && !recorder.records.back().posted &&
            scene.liveColor->GetColor() == RGB(192, 0, 0),
        "the colour button's command part sent its command");
  Press(ScreenPoint(scene, scene.liveColor->GetMenuRect().CenterPoint()));
  auto* pColorMenu = dynamic_cast<CKitRibbonPanelMenu*>(scene.liveColor->GetPopupMenu());
  CKitBaseRibbonElement* pAutomatic =
      pColorMenu != nullptr ? pColorMenu->GetPanelMenuBar().FindByOriginal(scene.liveColor->GetAutomaticButton())
                            : nullptr;
  Check(pAutomatic != nullptr && !pAutomatic->IsChecked() &&
            pColorMenu->GetPanelMenuBar().FindByOriginal(scene.liveColor->GetOtherButton()) != nullptr,
        "the colour button's arrow drops down its automatic and other-colours rows");
  if (pColorMenu != nullptr) {
    Redraw(scene);
    pColorMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HeadlessRunUntilIdle();
    Check(HeadlessSaveScreenPng((outDir + "/uilib-demo-ribbon-colour-rows.png").c_str()) != FALSE,
          "the screen with the colour button's rows");
  }
  scene.liveColor->ClosePopupMenu();
  HeadlessRunUntilIdle();
  Press(ScreenPoint(scene, scene.liveUndo->GetCommandRect().CenterPoint()));
  Check(CountCommands(scene, kLiveUndo) == 1 && scene.liveUndo->GetSelectedCount() == -1,
        "the undo button's command part sent its command with no selection");
  RunColourAndUndoLists(scene, outDir);

  // The live ribbon, narrowed step by step: no panel is reduced at full width; a narrower
  // frame never widens a panel again; at the narrowest every panel has its last width.
  CLiveRibbonBar& ribbon = scene.ribbon;
  Check(ribbon.Indexes() == "0000", "at full width the panels of the first category are not reduced");
  CRect rectFrame;
  scene.frame->GetWindowRect(&rectFrame);
  std::vector<int> previous = ribbon.WidthIndexes();
  bool narrowing = true, collapsed = false;
  for (int w = rectFrame.Width() - 20; w >= 160; w -= 20) {
    scene.frame->SetWindowPos(nullptr, 0, 0, w, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HeadlessRunUntilIdle();
    const std::vector<int> now = ribbon.WidthIndexes();
    for (size_t i = 0; i < now.size() && i < previous.size(); ++i) narrowing = narrowing && now[i] >= previous[i];
    collapsed = collapsed || ribbon.Indexes().find('c') != std::string::npos;
    previous = now;
    if (w == 700 || w == 560 || w == 420 || w == 300) {
      Redraw(scene);
      const std::string name = outDir + "/uilib-demo-ribbon-width-" + std::to_string(w) + ".png";
      Check(HeadlessSaveWindowPng(ribbon.m_hWnd, name.c_str()) != FALSE,
            "the ribbon's picture at width " + std::to_string(w));
    }
  }
  Check(narrowing, "a narrower frame never gives a panel a wider width");
  Check(collapsed, "narrowing collapses panels");
  Check(ribbon.AllAtLastWidth(), "at the narrowest every panel has its last width");
  scene.frame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  Check(ribbon.Indexes() == "0000", "widened again, no panel is reduced");

  // A click on the second tab activates its category; its button runs its command; a double
  // click on the active tab minimises the ribbon, another restores it.
  auto clickAt = [&](CPoint pt) {
    ribbon.ClientToScreen(&pt);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
  };
  const CRect rectTab = ribbon.GetCategory(1)->GetTab().m_rect;
  clickAt(rectTab.CenterPoint());
  Check(ribbon.ActiveIndex() == 1, "a click on the second tab activates its category");
  const size_t nRecords = recorder.records.size();
  clickAt(scene.insertTable->m_rect.CenterPoint());
  Check(recorder.records.size() == nRecords + 1 && recorder.records.back().message == WM_COMMAND &&
            recorder.records.back().wParam == 47640,
        "the button of the active category sent its command");
  HeadlessAdvanceAndRun(1000);
  clickAt(rectTab.CenterPoint());
  clickAt(rectTab.CenterPoint());
  Check((ribbon.GetState() & CKitRibbonBar::kStateMinimized) && ribbon.GetCategoryRect().IsRectEmpty(),
        "a double click on the active tab minimises the ribbon");
  Redraw(scene);
  Check(HeadlessSaveWindowPng(ribbon.m_hWnd, (outDir + "/uilib-demo-ribbon-minimised.png").c_str()) != FALSE,
        "the minimised ribbon's picture");
  HeadlessAdvanceAndRun(1000);
  clickAt(rectTab.CenterPoint());
  clickAt(rectTab.CenterPoint());
  Check(!(ribbon.GetState() & CKitRibbonBar::kStateMinimized) && !ribbon.GetCategoryRect().IsRectEmpty(),
        "another double click restores it");
  clickAt(ribbon.GetCategory(0)->GetTab().m_rect.CenterPoint());
  HeadlessAdvanceAndRun(1000);

  RunFontSizeBox(scene, outDir);
  RunKeyTipsAndPopups(scene, outDir);
  RunGalleryQatFloaty(scene, outDir);
  g_fontSize = FontSizeParts();
  Destroy(scene);
  printf("%s\n", g_failures ? "uilib demo ribbon: FAILED" : "uilib demo ribbon: all checks passed");
  return g_failures ? 1 : 0;
}

// Prints once that the bar's tooltip shows, and its text.
CToolTipCtrl* g_pWatchedTip = nullptr;
void CALLBACK WatchTip(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_pWatchedTip == nullptr || g_pWatchedTip->GetSafeHwnd() == nullptr || !g_pWatchedTip->IsWindowVisible()) return;
  ::KillTimer(nullptr, id);
  CString strText;
  g_pWatchedTip->GetWindowText(strText);
  printf("tooltip shown: %s\n", (LPCSTR)strText);
  fflush(stdout);
}

// Prints where the collapsed paragraph panel's button is whenever it moves, and where the copy
// of its button 编号 is once its popup is open.
CLiveRibbonBar* g_pWatchedRibbon = nullptr;
void CALLBACK WatchCollapsedPanel(HWND, UINT, UINT_PTR, DWORD) {
  static CPoint s_ptButton(-1, -1);
  static HWND s_hPopup = nullptr;
  if (g_pWatchedRibbon == nullptr || g_pWatchedRibbon->GetSafeHwnd() == nullptr) return;
  CKitRibbonCategory* pHome = g_pWatchedRibbon->GetCategory(0);
  if (pHome == nullptr || pHome->GetPanelCount() < 3) return;
  CKitRibbonPanel* pParagraph = pHome->GetPanel(2);
  CKitRibbonDefaultPanelButton& button = pParagraph->GetDefaultButton();
  if (pParagraph->IsCollapsed() && !button.m_rect.IsRectEmpty()) {
    CPoint pt = button.m_rect.CenterPoint();
    g_pWatchedRibbon->ClientToScreen(&pt);
    if (pt != s_ptButton) {
      s_ptButton = pt;
      printf("collapsed paragraph at %d,%d\n", pt.x, pt.y);
      fflush(stdout);
    }
  }
  auto* pPopup = dynamic_cast<CKitRibbonPanelMenu*>(button.GetPopupMenu());
  const HWND hPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
  if (hPopup != nullptr && hPopup != s_hPopup) {
    CKitRibbonPanelMenuBar& menuBar = pPopup->GetPanelMenuBar();
    if (CKitBaseRibbonElement* pCopy = menuBar.FindByOriginal(pParagraph->GetElement(1))) {
      CPoint pt = pCopy->m_rect.CenterPoint();
      menuBar.ClientToScreen(&pt);
      printf("popup button at %d,%d\n", pt.x, pt.y);
      fflush(stdout);
    }
  }
  s_hPopup = hPopup;
}

// Prints the key tips' level whenever it changes (what they show: a popup's panel, a category,
// the tabs, or nothing), where the ruler's button is while its category shows, and when the idle
// update checked it.
void CALLBACK WatchKeyTipsAndRuler(HWND, UINT, UINT_PTR, DWORD) {
  static std::string s_level = "off";
  static CPoint s_ptRuler(-1, -1);
  static bool s_checked = false;
  CLiveRibbonBar* pRibbon = g_pWatchedRibbon;
  if (pRibbon == nullptr || pRibbon->GetSafeHwnd() == nullptr) return;
  std::string level = "off";
  if (pRibbon->GetKeyTipLevel() == 0)
    level = "tabs";
  else if (pRibbon->GetKeyTipLevel() > 0)
    level = dynamic_cast<CKitRibbonCategory*>(pRibbon->GetKeyTipObject()) != nullptr ? "category" : "popup";
  if (level != s_level) {
    s_level = level;
    printf("key tips: %s\n", level.c_str());
    fflush(stdout);
  }
  // Print preview: where the preview category's close button is, and the end of the preview.
  static bool s_preview = false;
  if (pRibbon->IsPrintPreviewMode() != s_preview) {
    s_preview = pRibbon->IsPrintPreviewMode() != FALSE;
    CKitRibbonCategory* pPreview = pRibbon->GetPrintPreviewCategory();
    CKitBaseRibbonElement* pClose = pPreview != nullptr ? pPreview->FindByID(AFX_ID_PREVIEW_CLOSE, FALSE) : nullptr;
    if (s_preview && pClose != nullptr) {
      CPoint pt = pClose->m_rect.CenterPoint();
      pRibbon->ClientToScreen(&pt);
      printf("preview close at %d,%d\n", pt.x, pt.y);
    } else if (!s_preview) {
      printf("print preview closed, category %d active\n", pRibbon->ActiveIndex());
    }
    fflush(stdout);
  }
  CKitRibbonCategory* pView = pRibbon->GetCategory(2);
  CKitBaseRibbonElement* pRuler = pView != nullptr ? pView->FindByID(kRuler, FALSE) : nullptr;
  if (pRuler == nullptr) return;
  static CPoint s_ptPreview(-1, -1);
  CKitBaseRibbonElement* pPreviewButton = pView->FindByID(kPrintPreview, FALSE);
  if (pPreviewButton != nullptr && pRibbon->GetActiveCategory() == pView && !pPreviewButton->m_rect.IsRectEmpty()) {
    CPoint pt = pPreviewButton->m_rect.CenterPoint();
    pRibbon->ClientToScreen(&pt);
    if (pt != s_ptPreview) {
      s_ptPreview = pt;
      printf("preview button at %d,%d\n", pt.x, pt.y);
      fflush(stdout);
    }
  }
  if (pRibbon->GetActiveCategory() == pView && !pRuler->m_rect.IsRectEmpty()) {
    CPoint pt = pRuler->m_rect.CenterPoint();
    pRibbon->ClientToScreen(&pt);
    if (pt != s_ptRuler) {
      s_ptRuler = pt;
      printf("ruler at %d,%d\n", pt.x, pt.y);
      fflush(stdout);
    }
  }
  if (pRuler->IsChecked() && !s_checked) {
    printf("ruler button checked\n");
    fflush(stdout);
  }
  s_checked = pRuler->IsChecked() != FALSE;
}

// On the desktop, every 100 ms: prints where the gallery's cells, its popup's resize corner, the
// quick access toolbar's customize button and the selection are when they change, the rows
// and sizes the gallery shows, the overflow popup, and the floaty's opacity; a rest of the
// mouse on the selection shows the floaty once.
Scene* g_pWatchedGalleryScene = nullptr;
void CALLBACK WatchGalleryQatFloaty(HWND, UINT, UINT_PTR, DWORD) {
  static int s_nRow = 0;
  static HWND s_hGalleryPopup = nullptr;
  static CSize s_sizeGalleryPopup(0, 0);
  static CPoint s_ptCustomize(-1, -1);
  static int s_nHidden = -1;
  static HWND s_hOverflow = nullptr;
  static bool s_bFloatyShown = false;
  static HWND s_hFloaty = nullptr;
  static int s_nAlpha = -2;
  Scene* pScene = g_pWatchedGalleryScene;
  if (pScene == nullptr || g_gallery.styles == nullptr || pScene->ribbon.GetSafeHwnd() == nullptr) return;
  CKitRibbonPaletteButton* pStyles = g_gallery.styles;
  if (pStyles->m_nScrollRow != s_nRow) {
    s_nRow = pStyles->m_nScrollRow;
    printf("gallery row %d\n", s_nRow);
  }
  CKitRibbonPanelMenu* pPopup = GalleryPopup();
  const HWND hPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
  if (hPopup != nullptr) {
    CRect rect;
    pPopup->GetWindowRect(&rect);
    if (hPopup != s_hGalleryPopup) {
      const CPoint pt = ResizeCorner(pPopup);
      printf("gallery popup %dx%d\ngallery corner at %d,%d\n", rect.Width(), rect.Height(), pt.x, pt.y);
    } else if (rect.Size() != s_sizeGalleryPopup) {
      printf("gallery popup resized %dx%d\n", rect.Width(), rect.Height());
    }
    s_sizeGalleryPopup = rect.Size();
  }
  s_hGalleryPopup = hPopup;

  CKitRibbonQuickAccessCustomizeButton* pCustomize = pScene->ribbon.GetQuickAccessToolbar()->GetCustomizeButton();
  CPoint ptCustomize = pCustomize->m_rect.CenterPoint();
  pScene->ribbon.ClientToScreen(&ptCustomize);
  const int nHidden = std::max(0, (int)pCustomize->m_lstInvisibleButtons.GetSize() - 1);
  if (ptCustomize != s_ptCustomize || nHidden != s_nHidden) {
    s_ptCustomize = ptCustomize;
    s_nHidden = nHidden;
    printf("qat hidden %d\nqat customize at %d,%d\n", nHidden, ptCustomize.x, ptCustomize.y);
  }
  auto* pOverflow = dynamic_cast<CKitRibbonPanelMenu*>(pCustomize->GetPopupMenu());
  const HWND hOverflow = pOverflow != nullptr ? pOverflow->GetSafeHwnd() : nullptr;
  if (hOverflow != nullptr && hOverflow != s_hOverflow)
    printf("qat overflow open: %d\n", pOverflow->GetPanelMenuBar().GetPanel()->GetCount());
  s_hOverflow = hOverflow;

  CRect rectSelection = g_gallery.selection->m_rect;
  pScene->bar.ClientToScreen(&rectSelection);
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  if (!s_bFloatyShown && rectSelection.PtInRect(ptCursor)) {
    s_bFloatyShown = true;
    CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> arFloaty;
    CKitRibbonPanel* pFont = pScene->ribbon.GetCategory(0)->GetPanel(1);
    for (int i = 0; i < pFont->GetCount(); ++i)
      if (auto* pGroup = dynamic_cast<CKitRibbonButtonsGroup*>(pFont->GetElement(i)))
        for (int j = 0; j < pGroup->GetCount(); ++j) arFloaty.Add(pGroup->GetButton(j));
    if (CKitRibbonFloaty* pFloaty =
            pScene->ribbon.ShowFloaty(arFloaty, CPoint(ptCursor.x + 10, rectSelection.top - 70))) {
      s_hFloaty = pFloaty->GetSafeHwnd();
      CRect rect;
      pFloaty->GetWindowRect(&rect);
      printf("floaty at %d,%d,%d,%d\n", rect.left, rect.top, rect.right, rect.bottom);
    }
  }
  if (s_hFloaty != nullptr) {
    if (!::IsWindow(s_hFloaty)) {
      printf("floaty closed\n");
      s_hFloaty = nullptr;
    } else if (const int nAlpha = LayeredAlpha(s_hFloaty); nAlpha != s_nAlpha) {
      s_nAlpha = nAlpha;
      printf("floaty alpha %d\n", nAlpha);
    }
  }
  fflush(stdout);
}

int RunRibbonSceneDesktop(int seconds, const std::string& shot) {
  CWinApp app{"TAVERIX"};
  CKitToolTipManager tooltips;
  tooltips.SetTooltipParams(CKitRibbonBar::kToolTipKind, RUNTIME_CLASS(CKitToolTipCtrl));
  Scene scene;
  if (!Build(scene)) return 1;
  BuildFontSizeCategory(scene);
  g_fontSize.print = true;
  BuildGalleryItems(scene);
  BuildQuickAccess(scene);
  scene.frame->recorder.print = true;
  const Targets t = FindTargets(scene);
  printf("split command at %d,%d\n", t.splitCommand.x, t.splitCommand.y);
  printf("split arrow at %d,%d\n", t.splitArrow.x, t.splitArrow.y);
  printf("disabled at %d,%d\n", t.disabled.x, t.disabled.y);
  printf("launch at %d,%d\n", t.launch.x, t.launch.y);
  printf("tip at %d,%d\n", t.tip.x, t.tip.y);
  // The command parts: the image at the left of each button.
  const CPoint ptColor =
      ScreenPoint(scene, CPoint(scene.liveColor->m_rect.left + 10, scene.liveColor->m_rect.CenterPoint().y));
  const CPoint ptUndo =
      ScreenPoint(scene, CPoint(scene.liveUndo->m_rect.left + 10, scene.liveUndo->m_rect.CenterPoint().y));
  printf("colour at %d,%d\n", ptColor.x, ptColor.y);
  printf("undo at %d,%d\n", ptUndo.x, ptUndo.y);
  // Their arrows, at their right ends, which drop down the colour gallery and the undo list
  // (the split is measured when the buttons are first drawn).
  const CPoint ptColorArrow =
      ScreenPoint(scene, CPoint(scene.liveColor->m_rect.right - 4, scene.liveColor->m_rect.CenterPoint().y));
  const CPoint ptUndoArrow =
      ScreenPoint(scene, CPoint(scene.liveUndo->m_rect.right - 4, scene.liveUndo->m_rect.CenterPoint().y));
  printf("colour arrow at %d,%d\nundo arrow at %d,%d\n", ptColorArrow.x, ptColorArrow.y, ptUndoArrow.x, ptUndoArrow.y);
  g_pWatchedListsScene = &scene;
  ::SetTimer(nullptr, 0, 100, &WatchColourAndUndoLists);
  for (int i = 0; i < scene.ribbon.GetCategoryCount(); ++i) {
    CPoint pt = scene.ribbon.GetCategory(i)->GetTab().m_rect.CenterPoint();
    scene.ribbon.ClientToScreen(&pt);
    printf("tab %d at %d,%d\n", i, pt.x, pt.y);
  }
  CRect rectFrame;
  scene.frame->GetWindowRect(&rectFrame);
  printf("right border at %d,%d\n", rectFrame.right - 2, rectFrame.CenterPoint().y);
  scene.ribbon.print = true;
  printf("%s\n", scene.ribbon.Describe().c_str());
  fflush(stdout);
  CKitMDIChildWnd* pDocument = NewDocument(scene);
  g_pWatchedTip = scene.bar.GetToolTip();
  ::SetTimer(nullptr, 0, 100, &WatchTip);
  g_pWatchedRibbon = &scene.ribbon;
  ::SetTimer(nullptr, 0, 100, &WatchCollapsedPanel);
  ::SetTimer(nullptr, 0, 100, &WatchKeyTipsAndRuler);
  // The program's idle moments: the live ribbon's items follow the frame's handlers.
  static CLiveRibbonBar* s_pIdleRibbon = nullptr;
  s_pIdleRibbon = &scene.ribbon;
  ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
    if (s_pIdleRibbon != nullptr && s_pIdleRibbon->GetSafeHwnd() != nullptr)
      s_pIdleRibbon->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  });
  CPoint ptGalleryDown = GalleryCell(g_gallery.styles, CKitRibbonPaletteIcon::kScrollDown)->m_rect.CenterPoint();
  CPoint ptGalleryMore = GalleryCell(g_gallery.styles, CKitRibbonPaletteIcon::kDropDown)->m_rect.CenterPoint();
  CPoint ptSelection = g_gallery.selection->m_rect.CenterPoint();
  for (CPoint* pt : {&ptGalleryDown, &ptGalleryMore, &ptSelection}) scene.bar.ClientToScreen(pt);
  printf("gallery down at %d,%d\ngallery more at %d,%d\nselection at %d,%d\n", ptGalleryDown.x, ptGalleryDown.y,
         ptGalleryMore.x, ptGalleryMore.y, ptSelection.x, ptSelection.y);
  fflush(stdout);
  g_pWatchedGalleryScene = &scene;
  ::SetTimer(nullptr, 0, 100, &WatchGalleryQatFloaty);
  g_pWatchedFontSizeScene = &scene;
  ::SetTimer(nullptr, 0, 100, &WatchFontSizeBox);
  // Keys reach the frame's pre-translation as in a program's message loop: Alt and F10 show
  // the ribbon's key tips from there.
  RunDesktopSeconds(seconds, shot, [](const MSG& msg) {
    CDemoRecorder::NoteQueueMessage(msg);
    return PreTranslateAsThePump(msg);
  });
  g_pWatchedRibbon = nullptr;
  g_pWatchedTip = nullptr;
  s_pIdleRibbon = nullptr;
  g_pWatchedGalleryScene = nullptr;
  g_pWatchedListsScene = nullptr;
  g_pWatchedFontSizeScene = nullptr;
  printf("frame commands: %d\n", (int)scene.frame->commands.size());
  g_fontSize = FontSizeParts();
  if (pDocument != nullptr && ::IsWindow(pDocument->GetSafeHwnd())) pDocument->DestroyWindow();
  Destroy(scene);
  return 0;
}

DEMO_SCENE(ribbon, RunRibbonSceneHeadless, RunRibbonSceneDesktop);
