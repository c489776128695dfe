// Drop-down toolbar buttons on the virtual clock: a short click runs the current command, a held
// press opens the frame with the source toolbar's buttons, a choice there becomes the button's
// command and image, a disabled one is refused with the frame kept; the frame stays on the work
// area; a button whose source toolbar is gone after loading draws its face and triangle only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"

namespace kitdropdowntoolbar_test {

using namespace tbtest;

namespace {

class SourceBar : public CKitDropDownToolBar {
 public:
  void PostNcDestroy() override {}
};

class DropDownTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    ASSERT_TRUE(recorder.CreateForTest());
    frame->m_bAutoMenuEnable = FALSE;
    // The group's toolbar: the standard bar's buttons, hidden, made for the drop-down.
    ASSERT_TRUE(source.Create(frame, WS_CHILD | CBRS_TOP, 0xE950));
    ASSERT_TRUE(source.LoadToolBar(110));
    source.SetOwner(&recorder);
    ASSERT_GT(source.GetCount(), 3);
    holder = &NewBar();
    button = new CKitDropDownToolbarButton("图形", &source);
    holder->InsertButtonObject(button, -1);
    holder->InsertButton(Button(0xE100, 0));
    holder->SetOwner(&recorder);
    holder->AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    HeadlessMouseUp(0, 0);
    for (auto& bar : bars)
      if (bar->GetSafeHwnd() != nullptr) bar->DestroyWindow();
    bars.clear();
    if (source.GetSafeHwnd() != nullptr) source.DestroyWindow();
    recorder.DestroyWindow();
    ToolbarTest::TearDown();
  }
  CPoint ButtonCentre() {
    CPoint pt = button->Rect().CenterPoint();
    holder->ClientToScreen(&pt);
    return pt;
  }
  // The n-th button (separators counted) of the open frame's bar, on the screen.
  CPoint FrameButtonCentre(int i) {
    CKitDropDownToolBar& bar = button->GetDropDownFrame()->m_wndToolBar;
    CPoint pt = bar.GetButton(i)->Rect().CenterPoint();
    bar.ClientToScreen(&pt);
    return pt;
  }
  int IndexOfFirst(UINT nID) {
    for (int i = 0; i < source.GetCount(); ++i)
      if (source.GetButton(i)->m_nID == nID) return i;
    return -1;
  }
  // The image index the button shows for the source button at i (separators not counted).
  int ImagePosition(int iButton) {
    int n = 0;
    for (int i = 0; i < iButton; ++i)
      if (!(source.GetButton(i)->m_nStyle & KIT_TBBS_SEPARATOR)) ++n;
    return n;
  }
  CommandRecorder recorder;
  SourceBar source;
  TestToolBar* holder = nullptr;
  CKitDropDownToolbarButton* button = nullptr;
};

}  // namespace

TEST_F(DropDownTest, AShortClickRunsTheCurrentCommandAndAHeldPressOpensTheGroup) {
  const UINT nFirst = source.GetButton(0)->m_nID;
  EXPECT_EQ(button->m_nID, nFirst) << "the group's first command to begin with";
  const CPoint pt = ButtonCentre();
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(button->GetDropDownFrame(), nullptr);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(recorder.commands, std::vector<WPARAM>{nFirst});
  EXPECT_FALSE(button->IsTimerPending());

  // Held past half a second: the frame with every button of the group, under the button.
  recorder.commands.clear();
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessAdvanceAndRun(600);
  CKitDropDownFrame* pFrame = button->GetDropDownFrame();
  ASSERT_NE(pFrame, nullptr);
  // The commands' state comes from the frame, which has no update handlers here.
  pFrame->m_bAutoMenuEnable = FALSE;
  EXPECT_EQ(pFrame->m_wndToolBar.GetCount(), source.GetCount());
  EXPECT_FALSE(pFrame->m_wndToolBar.IsHorizontal()) << "a column under a horizontal bar";
  CRect rectFrame, rectButton = button->Rect();
  pFrame->GetWindowRect(&rectFrame);
  holder->ClientToScreen(&rectButton);
  EXPECT_EQ(rectFrame.top, rectButton.bottom);
  EXPECT_EQ(rectFrame.left, rectButton.left - 1);
  EXPECT_TRUE(recorder.commands.empty());

  // Released on a disabled button: nothing happens and the frame stays.
  const int iSave = IndexOfFirst(57603);
  const int iCut = IndexOfFirst(57635);
  ASSERT_GE(iSave, 0);
  ASSERT_GE(iCut, 0);
  source.GetButton(iSave)->m_nStyle |= KIT_TBBS_DISABLED;
  const CPoint ptSave = FrameButtonCentre(iSave);
  HeadlessMouseMove(ptSave.x, ptSave.y);
  HeadlessMouseUp(ptSave.x, ptSave.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(button->GetDropDownFrame(), pFrame);
  EXPECT_TRUE(recorder.commands.empty());
  EXPECT_EQ(button->m_nID, nFirst);

  // An enabled one is chosen: it runs and becomes the button's command and image.
  const CPoint ptCut = FrameButtonCentre(iCut);
  HeadlessMouseMove(ptCut.x, ptCut.y);
  HeadlessClick(ptCut.x, ptCut.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(button->GetDropDownFrame(), nullptr);
  EXPECT_EQ(recorder.commands, std::vector<WPARAM>{57635});
  EXPECT_EQ(button->m_nID, 57635u);
  EXPECT_EQ(button->GetImageIndex(), ImagePosition(iCut));
  EXPECT_EQ(source.GetAllButtons().GetCount(), source.GetCount()) << "the group keeps its buttons";
  EXPECT_EQ(button->m_nStyle & KIT_TBBS_PRESSED, 0u);
}

TEST_F(DropDownTest, WithTextLabelsTheLabelFollowsTheChosenCommand) {
  // The label the holder gives a command: the tooltip part of its string.
  auto labelOf = [&](UINT nID) {
    CKitToolbarButton probe;
    probe.m_nID = nID;
    holder->OnSetDefaultButtonText(&probe);
    return probe.m_strText;
  };
  const UINT nFirst = source.GetButton(0)->m_nID;
  ASSERT_FALSE(labelOf(nFirst).IsEmpty());
  ASSERT_FALSE(labelOf(57635).IsEmpty());
  ASSERT_NE(labelOf(nFirst), labelOf(57635));
  holder->EnableTextLabels(TRUE);
  holder->CalcFixedLayout(FALSE, TRUE);
  EXPECT_EQ(button->m_strText, labelOf(nFirst));
  button->SelectCommand(57635);
  EXPECT_EQ(button->m_strText, labelOf(57635));
  holder->CalcFixedLayout(FALSE, TRUE);
  EXPECT_EQ(button->m_strText, labelOf(57635)) << "a new layout keeps the chosen command's label";
  // Without labels the button keeps no text.
  holder->EnableTextLabels(FALSE);
  button->SelectCommand(nFirst);
  EXPECT_TRUE(button->m_strText.IsEmpty());
}

TEST_F(DropDownTest, TheFrameStaysOnTheWorkArea) {
  CRect rectWork;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);
  // Past the bottom: above the button.
  auto* pFrame = new CKitDropDownFrame;
  pFrame->m_pParentBtn = button;
  const int y = rectWork.bottom - 5;
  ASSERT_TRUE(pFrame->Create(holder, 100, y, &source));
  CRect rect;
  pFrame->GetWindowRect(&rect);
  EXPECT_EQ(rect.top, y - (rect.Height() + button->Rect().Height() + 4));
  EXPECT_EQ(rect.left, 100);
  pFrame->DestroyWindow();
  HeadlessRunUntilIdle();

  // Past the right edge beside a vertical holder: left of the holder.
  frame->dockManager.DockControlBar(holder, AFX_IDW_DOCKBAR_RIGHT);
  holder->AdjustLayout();
  HeadlessRunUntilIdle();
  ASSERT_FALSE(holder->IsHorizontal());
  pFrame = new CKitDropDownFrame;
  pFrame->m_pParentBtn = button;
  ASSERT_TRUE(pFrame->Create(holder, rectWork.right - 5, 50, &source));
  EXPECT_TRUE(pFrame->m_wndToolBar.IsHorizontal()) << "a row beside a vertical bar";
  CRect rectHolder;
  holder->GetWindowRect(&rectHolder);
  pFrame->GetWindowRect(&rect);
  EXPECT_EQ(rect.right, rectHolder.left);
  pFrame->DestroyWindow();
  HeadlessRunUntilIdle();
}

TEST_F(DropDownTest, AButtonWhoseGroupIsGoneAfterLoadingDrawsOnlyItsFaceAndTriangle) {
  button->SelectCommand(57635);
  // The holder's stored state, for the toolbar-state fuzz harness.
  ASSERT_TRUE(holder->SaveState(nullptr, 6));
  KeepStoredButtonsSeed(6, "dropdown_button");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(button);
  }
  // Read back while the group exists: it is found by its resource.
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> pLoaded(ar.ReadObject(RUNTIME_CLASS(CKitDropDownToolbarButton)));
    auto* pBack = dynamic_cast<CKitDropDownToolbarButton*>(pLoaded.get());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetSourceToolBar(), &source);
    EXPECT_STREQ((LPCSTR)pBack->GetName(), "图形");
    EXPECT_EQ(pBack->m_nID, 57635u);
    EXPECT_EQ(pBack->GetImageIndex(), button->GetImageIndex());
  }
  // Without it: no source, and only the face and the corner triangle are drawn.
  source.DestroyWindow();
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> pLoaded(ar.ReadObject(RUNTIME_CLASS(CKitDropDownToolbarButton)));
  auto* pOrphan = dynamic_cast<CKitDropDownToolbarButton*>(pLoaded.get());
  ASSERT_NE(pOrphan, nullptr);
  EXPECT_EQ(pOrphan->GetSourceToolBar(), nullptr);
  CClientDC dcScreen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, 27, 22));
  CBitmap* pOld = dc.SelectObject(&bmp);
  const CRect rect(0, 0, 27, 22);
  pOrphan->OnDraw(&dc, rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
  const COLORREF clrFace = dc.GetPixel(2, 2);
  int nTriangle = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 27; ++x) {
      if (dc.GetPixel(x, y) == clrFace) continue;
      EXPECT_TRUE(x >= 27 - 8 && y >= 22 - 8) << x << "," << y << " is neither face nor triangle";
      ++nTriangle;
    }
  EXPECT_GT(nTriangle, 4);
  dc.SelectObject(pOld);
}

}  // namespace kitdropdowntoolbar_test
