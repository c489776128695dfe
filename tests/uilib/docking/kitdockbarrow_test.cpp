// Dock bar rows: thickness, removal, shrinking on overflow and growing back, docking before
// another bar, recent-position docking, rows of their own and rows that cannot be made; each
// case ends with the dock bars' invariants and a round trip of the layout through the store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/headless.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/docking/kitglobalutils.h"

namespace kitdockbarrow_test {

using namespace bartest;

namespace {

class DockRowTest : public DockTest {};

struct RowCase {
  const char* name;
  std::function<void(DockRowTest&)> run;
};

CRect R(CWnd* pWnd) { return RectInParent(pWnd); }

// Two bars overflowing a row by 200: the last one reports a minimum (its stored one stays 1 x 1)
// that lets it give up only 150, so the first gives the other 50; widened, both grow back.
void ShrinkToTheReportedMinimum(DockRowTest& t, CKitDockBar* pDockBar, BOOL bHorz) {
  const int nLength = t.DockLength(pDockBar);
  auto size = [bHorz](int nAlong) { return bHorz ? CSize(nAlong, 24) : CSize(24, nAlong); };
  auto along = [bHorz](CWnd* pWnd) { return bHorz ? R(pWnd).Width() : R(pWnd).Height(); };
  TestBar& a = t.NewBar(size(300).cx, size(300).cy);
  TestBar& b = t.NewBar(size(nLength - 100).cx, size(nLength - 100).cy);
  b.reportedMinSize = size(nLength - 250);
  t.DockAt(a, pDockBar, 0, 0);
  t.DockAt(b, pDockBar, 0, 300);
  EXPECT_EQ(along(&b), nLength - 250);
  EXPECT_EQ(along(&a), 250);
  EXPECT_EQ(bHorz ? R(&b).right : R(&b).bottom, nLength);
  t.frame->ResizeTo(1200, 1000);
  EXPECT_EQ(along(&a), 300);
  EXPECT_EQ(along(&b), nLength - 100);
}

}  // namespace

TEST_F(DockRowTest, Cases) {
  const std::vector<RowCase> cases = {
      {"bars of different heights make the row as thick as the thickest",
       [](DockRowTest& t) {
         TestBar& a = t.NewBar(100, 24);
         TestBar& b = t.NewBar(100, 30);
         TestBar& c = t.NewBar(100, 20);
         t.DockAt(a, t.top, 0, 0);
         EXPECT_EQ(t.RowCount(t.top), 1);
         EXPECT_EQ(t.Thickness(t.top), 24);
         t.DockAt(b, t.top, 0, 150);
         t.DockAt(c, t.top, 0, 300);
         EXPECT_EQ(t.RowCount(t.top), 1);
         EXPECT_EQ(t.Row(t.top, 0)->GetRowHeight(), 30);
         EXPECT_EQ(t.Thickness(t.top), 30);
         EXPECT_EQ(R(&b).left, 150);
         EXPECT_EQ(R(&c).left, 300);
         // Removing the thickest bar makes the row as thick as the next one.
         b.UndockControlBar();
         EXPECT_EQ(t.Row(t.top, 0)->GetRowHeight(), 24);
         EXPECT_EQ(t.Thickness(t.top), 24);
         t.DockAt(b, t.top, 0, 150);
       }},
      {"removing the last bar removes the row and the dock bar shrinks to nothing",
       [](DockRowTest& t) {
         TestBar& a = t.NewBar(100, 24);
         TestBar& b = t.NewBar(100, 28);
         t.DockAt(a, t.left, 0, 0);
         t.DockAt(b, t.left, 1, 0);
         EXPECT_EQ(t.RowCount(t.left), 2);
         EXPECT_EQ(t.Thickness(t.left), 200);  // a vertical dock bar is as wide as its bars
         a.UndockControlBar();
         EXPECT_EQ(t.RowCount(t.left), 1);
         EXPECT_EQ(t.Row(t.left, 0)->GetRowOffset(), 0);
         EXPECT_EQ(R(&b).left, 0);
         b.UndockControlBar();
         EXPECT_EQ(t.RowCount(t.left), 0);
         EXPECT_EQ(t.Thickness(t.left), 0);
         EXPECT_EQ(a.GetDockBarRow(), nullptr);
         EXPECT_EQ(b.GetDockBarRow(), nullptr);
         EXPECT_TRUE(t.left->GetControlBarList().IsEmpty());
         t.DockAt(a, t.top, 0, 0);
       }},
      {"an overflowing row shrinks bars from the last backwards, never below their minimum; room lets them grow back",
       [](DockRowTest& t) {
         t.frame->ResizeTo(800, 600);
         const int nLength = t.DockLength(t.top);
         TestBar& a = t.NewBar(300, 24);
         TestBar& b = t.NewBar(300, 24);
         TestBar& c = t.NewBar(300, 24);
         c.SetMinSize(CSize(250, 24));
         t.DockAt(a, t.top, 0, 0);
         t.DockAt(b, t.top, 0, 300);
         t.DockAt(c, t.top, 0, 600);
         const int nOverflow = 900 - nLength;
         ASSERT_GT(nOverflow, 50);
         EXPECT_EQ(R(&c).Width(), 250);
         EXPECT_EQ(R(&b).Width(), 300 - (nOverflow - 50));
         EXPECT_EQ(R(&a).Width(), 300);
         EXPECT_EQ(R(&c).right, nLength);
         // Narrower still: b gives up the rest down to its minimum, then a.
         b.SetMinSize(CSize(200, 24));
         t.frame->ResizeTo(700, 600);
         const int nShort = t.DockLength(t.top);
         EXPECT_EQ(R(&c).Width(), 250);
         EXPECT_EQ(R(&b).Width(), 200);
         EXPECT_EQ(R(&a).Width(), nShort - 450);
         EXPECT_EQ(R(&c).right, nShort);
         // Wide enough again: every bar grows back to its full size and place.
         t.frame->ResizeTo(1000, 600);
         EXPECT_EQ(R(&a), CRect(0, 0, 300, 24));
         EXPECT_EQ(R(&b), CRect(300, 0, 600, 24));
         EXPECT_EQ(R(&c), CRect(600, 0, 900, 24));
       }},
      {"a row of the bottom dock bar shrinks its last bar where it lies",
       [](DockRowTest& t) {
         const int nLength = t.DockLength(t.bottom);
         TestBar& a = t.NewBar(nLength - 100, 24);
         TestBar& b = t.NewBar(200, 24);
         TestBar& c = t.NewBar(100, 28);
         t.DockAt(c, t.bottom, 0, 0);
         t.DockAt(a, t.bottom, 1, 0);
         t.DockAt(b, t.bottom, 1, nLength - 100);
         EXPECT_EQ(R(&b), CRect(nLength - 100, 28, nLength, 52));
         EXPECT_EQ(R(&a), CRect(0, 28, nLength - 100, 52));
       }},
      {"a docked bar docked into another dock bar leaves the first one",
       [](DockRowTest& t) {
         TestBar& a = t.NewBar(100, 24);
         TestBar& b = t.NewBar(100, 24);
         t.DockAt(a, t.left, 0, 0);
         t.DockAt(b, t.left, 0, 200);
         a.GetRecentDockInfo().m_nRecentRowIndex = 0;
         ASSERT_TRUE(a.DockToBar(t.top, nullptr, KIT_DM_DBL_CLICK));
         EXPECT_EQ(a.GetParentDockBar(), t.top);
         EXPECT_EQ(t.left->GetControlBarList().GetCount(), 1);
         EXPECT_EQ(t.Row(t.left, 0)->GetBarCount(), 1);
       }},
      {"a bar that cannot shrink enough sticks out at the end",
       [](DockRowTest& t) {
         const int nLength = t.DockLength(t.top);
         TestBar& a = t.NewBar(nLength - 100, 24);
         TestBar& b = t.NewBar(300, 24);
         a.SetMinSize(CSize(nLength - 100, 24));
         b.SetMinSize(CSize(300, 24));
         t.DockAt(a, t.top, 0, 0);
         t.DockAt(b, t.top, 0, nLength - 100);
         EXPECT_EQ(R(&a).left, 0);
         EXPECT_EQ(R(&b).left, nLength - 100);
         EXPECT_EQ(R(&b).Width(), 300);
       }},
      {"a top row shrinks a bar no further than the minimum the bar reports",
       [](DockRowTest& t) { ShrinkToTheReportedMinimum(t, t.top, TRUE); }},
      {"a left row shrinks a bar no further than the minimum the bar reports",
       [](DockRowTest& t) { ShrinkToTheReportedMinimum(t, t.left, FALSE); }},
      {"DockControlBarLeftOf puts the bar 10 pixels before the target in its row",
       [](DockRowTest& t) {
         TestBar& target = t.NewBar(100, 24);
         TestBar& other = t.NewBar(100, 26);
         TestBar& bar = t.NewBar(120, 22);
         t.DockAt(target, t.top, 0, 400);
         t.DockAt(other, t.top, 1, 0);
         t.DockAt(bar, t.top, 1, 200);
         ASSERT_TRUE(t.frame->dockManager.DockControlBarLeftOf(&bar, &target));
         EXPECT_EQ(bar.GetDockBarRow(), target.GetDockBarRow());
         EXPECT_EQ(R(&bar), CRect(270, 0, 390, 22));
         EXPECT_EQ(t.RowCount(t.top), 2);
         // In the dock bar's list the bar comes before its target.
         const CObList& list = t.top->GetControlBarList();
         POSITION pos = list.Find(&bar);
         ASSERT_TRUE(pos);
         list.GetNext(pos);
         EXPECT_EQ(list.GetAt(pos), &target);
         // A bar not docked anywhere is no target.
         TestBar& loose = t.NewBar(50, 20);
         TestBar& more = t.NewBar(50, 20);
         EXPECT_FALSE(t.frame->dockManager.DockControlBarLeftOf(&more, &loose));
         t.DockAt(loose, t.bottom, 0, 0);
         t.DockAt(more, t.bottom, 0, 100);
       }},
      {"recent-position docking: the recent row, else the row under the recent rectangle, else a new last row",
       [](DockRowTest& t) {
         TestBar& a = t.NewBar(100, 24);
         TestBar& b = t.NewBar(100, 30);
         t.DockAt(a, t.top, 0, 0);
         t.DockAt(b, t.top, 1, 0);
         CKitDockBarRow* pRow1 = t.Row(t.top, 1);
         // The recent row still exists.
         TestBar& c = t.NewBar(80, 20);
         c.GetRecentDockInfo().m_pRecentDockBarRow = pRow1;
         c.GetRecentDockInfo().m_recentSliderInfo.m_rectDockedRect = CRect(300, 0, 380, 20);
         ASSERT_TRUE(c.DockToBar(t.top, nullptr, KIT_DM_DBL_CLICK));
         EXPECT_EQ(c.GetDockBarRow(), pRow1);
         EXPECT_EQ(R(&c).left, 300);
         // No recent row and a row index beyond the rows: the row under the docked rectangle.
         TestBar& d = t.NewBar(80, 20);
         d.GetRecentDockInfo().m_nRecentRowIndex = 7;
         d.GetRecentDockInfo().m_recentSliderInfo.m_rectDockedRect = CRect(200, 2, 280, 22);
         ASSERT_TRUE(d.DockToBar(t.top, nullptr, KIT_DM_DBL_CLICK));
         EXPECT_EQ(d.GetDockBarRow(), t.Row(t.top, 0));
         EXPECT_EQ(R(&d).left, 200);
         // Neither: a new last row.
         TestBar& e = t.NewBar(80, 20);
         e.GetRecentDockInfo().m_nRecentRowIndex = 7;
         e.GetRecentDockInfo().m_recentSliderInfo.m_rectDockedRect = CRect(0, 0, 0, 0);
         ASSERT_TRUE(e.DockToBar(t.top, nullptr, KIT_DM_DBL_CLICK));
         EXPECT_EQ(t.RowCount(t.top), 3);
         EXPECT_EQ(e.GetDockBarRow(), t.Row(t.top, 2));
       }},
      {"while a layout is restored a recent row index appends rows, but a damaged one only a last row",
       [](DockRowTest& t) {
         TestBar& a = t.NewBar(100, 24);
         TestBar& b = t.NewBar(100, 24);
         t.DockAt(a, t.right, 0, 0);
         b.GetRecentDockInfo().m_nRecentRowIndex = 3;
         g_bKitRestoringDockState = TRUE;
         ASSERT_TRUE(b.DockToBar(t.right, nullptr, KIT_DM_DBL_CLICK));
         g_bKitRestoringDockState = FALSE;
         EXPECT_EQ(t.RowCount(t.right), 4);
         EXPECT_EQ(t.top->GetRowIndex(b.GetDockBarRow()), 0);  // not the top dock bar's row
         EXPECT_EQ(t.right->GetRowIndex(b.GetDockBarRow()), 3);
         // Rows appended for the index stay empty until their bars come; take them away again.
         b.UndockControlBar();
         a.UndockControlBar();
         while (t.RowCount(t.right) > 0) t.right->RemoveRowObject(t.Row(t.right, 0));
         EXPECT_EQ(t.Thickness(t.right), 0);

         for (int nIndex : {1000000, -5}) {
           TestBar& c = t.NewBar(90, 20);
           c.GetRecentDockInfo().m_nRecentRowIndex = nIndex;
           g_bKitRestoringDockState = TRUE;
           ASSERT_TRUE(c.DockToBar(t.right, nullptr, KIT_DM_DBL_CLICK));
           g_bKitRestoringDockState = FALSE;
           EXPECT_EQ(c.GetDockBarRow(), t.Row(t.right, t.RowCount(t.right) - 1));
         }
         EXPECT_EQ(t.RowCount(t.right), 2);
         t.DockAt(a, t.top, 0, 0);
         t.DockAt(b, t.top, 0, 200);
       }},
      {"a bar that asks for a row of its own never shares one",
       [](DockRowTest& t) {
         TestBar& a = t.NewBar(100, 24);
         TestBar& own = t.NewBar(150, 26);
         TestBar& b = t.NewBar(100, 24);
         own.SetExclusiveRowMode(TRUE);
         t.DockAt(a, t.top, 0, 0);
         t.DockAt(own, t.top, 0, 300);
         EXPECT_EQ(t.RowCount(t.top), 2);
         EXPECT_EQ(t.top->GetRowIndex(own.GetDockBarRow()), 1);
         t.DockAt(b, t.top, 1, 0);
         EXPECT_EQ(t.RowCount(t.top), 3);
         EXPECT_EQ(t.top->GetRowIndex(b.GetDockBarRow()), 2);
         // The bar with a row of its own takes the whole row.
         EXPECT_EQ(R(&own).Width(), t.DockLength(t.top));
       }},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    bars.clear();
    SetUp();
    c.run(*this);
    HeadlessRunUntilIdle();
    ExpectRoundTrip();
  }
}

namespace {

// A dock bar that cannot make rows (out of memory).
class NoRowDockBar : public CKitDockBar {
  DECLARE_DYNCREATE(NoRowDockBar)
 public:
  CKitDockBarRow* CreateRow(CKitDockBar*, int, int) override { return nullptr; }
};
IMPLEMENT_DYNCREATE(NoRowDockBar, CKitDockBar)

}  // namespace

TEST(DockRowFailure, ARowThatCannotBeMadeLeavesTheBarWhereItWas) {
  TempStore store;
  auto* frame = new DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  CKitDockBar* pTop = nullptr;
  ASSERT_TRUE(frame->dockManager.AddDockBar(CBRS_ALIGN_TOP, RUNTIME_CLASS(NoRowDockBar), &pTop));
  TestBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(40, 50, 140, 74),
                           frame, 0xE901, KIT_CBRS_FLOAT));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  for (KitDockMethod method : {KIT_DM_RECT, KIT_DM_DBL_CLICK, KIT_DM_MOUSE, KIT_DM_SHOW}) {
    SCOPED_TRACE(method);
    bar.GetRecentDockInfo().m_nRecentRowIndex = 2;
    g_bKitRestoringDockState = method == KIT_DM_DBL_CLICK;
    EXPECT_FALSE(bar.DockToBar(pTop, nullptr, method));
    g_bKitRestoringDockState = FALSE;
    EXPECT_EQ(bar.GetParent(), frame);
    EXPECT_EQ(RectInParent(&bar), CRect(40, 50, 140, 74));
    EXPECT_EQ(bar.GetParentDockBar(), nullptr);
    EXPECT_EQ(bar.GetDockBarRow(), nullptr);
    EXPECT_EQ(bar.GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_TRUE(pTop->GetControlBarList().IsEmpty());
    EXPECT_TRUE(pTop->GetRows().IsEmpty());
    CRect rect;
    pTop->GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 0);
  }
  frame->DestroyWindow();
}

TEST_F(DockRowTest, AHiddenRowMeasuresEndlessAndFlat) {
  TestBar& a = NewBar(100, 24);
  DockAt(a, top, 0, 0);
  CKitDockBarRow* pRow = Row(top, 0);
  EXPECT_EQ(pRow->CalcContentSize(TRUE, TRUE), CSize(100, 24));
  a.ShowControlBar(FALSE, FALSE, FALSE);
  EXPECT_FALSE(pRow->IsVisible());
  EXPECT_EQ(pRow->CalcContentSize(TRUE, TRUE), CSize(32767, 0));
  EXPECT_EQ(pRow->CalcContentSize(TRUE, FALSE), CSize(0, 32767));
  EXPECT_EQ(Thickness(top), 0);
  a.ShowControlBar(TRUE, FALSE, FALSE);
  EXPECT_TRUE(pRow->IsVisible());
  EXPECT_EQ(Thickness(top), 24);
  ExpectRoundTrip();
}

TEST_F(DockRowTest, DraggingABarOverMoreThanHalfOfItsNeighbourSwapsThem) {
  TestBar& a = NewBar(100, 24);
  TestBar& b = NewBar(100, 24);
  TestBar& c = NewBar(100, 24);
  DockAt(a, top, 0, 0);
  DockAt(b, top, 0, 100);
  DockAt(c, top, 0, 400);
  CKitDockBarRow* pRow = Row(top, 0);
  HDWP hdwp = nullptr;
  // Less than half over b: b is pushed along.
  pRow->MoveBarInRow(&a, 30, 0, TRUE, hdwp);
  EXPECT_EQ(RectInParent(&a).left, 30);
  EXPECT_EQ(RectInParent(&b).left, 130);
  // Past b's middle: they change places.
  pRow->MoveBarInRow(&a, 60, 0, TRUE, hdwp);
  EXPECT_EQ(pRow->GetControlBarList().GetHead(), &b);
  EXPECT_LT(RectInParent(&b).left, RectInParent(&a).left);
  // Towards c, less than half over it: c is pushed along.
  pRow->MoveBarInRow(&a, 200, 0, TRUE, hdwp);
  EXPECT_EQ(RectInParent(&a), CRect(330, 0, 430, 24));
  EXPECT_EQ(RectInParent(&c), CRect(430, 0, 530, 24));
  // As far as it goes (room is kept for c beyond it), which is past c's middle: they change
  // places.
  const int nRowEnd = DockLength(top);
  pRow->MoveBarInRow(&a, 5000, 0, TRUE, hdwp);
  EXPECT_EQ(pRow->GetControlBarList().GetTail(), &a);
  EXPECT_EQ(RectInParent(&a), CRect(nRowEnd - 100, 0, nRowEnd, 24) - CPoint(100, 0));
  EXPECT_EQ(RectInParent(&c).left, 330);
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

TEST_F(DockRowTest, ABarInALowerDockBarStretchesWhereItLies) {
  TestBar& a = NewBar(200, 24);
  a.SetMinSize(CSize(50, 24));
  DockAt(a, bottom, 0, 40);
  const CRect rect = RectInParent(&a);
  HDWP hdwp = nullptr;
  EXPECT_EQ(a.StretchBar(-30, hdwp), -30);
  EXPECT_EQ(RectInParent(&a), CRect(rect.left, rect.top, rect.right - 30, rect.bottom));
  EXPECT_EQ(a.StretchBar(100, hdwp), 30);
  EXPECT_EQ(RectInParent(&a), rect);
  ExpectRoundTrip();
}

namespace {

// A bar whose drag has left the dock bar: it records where it was asked to float.
class LeavingBar : public TestBar {
 public:
  BOOL left = FALSE;
  CRect floatedAt;
  BOOL IsPointNearDockSite(CPoint, int, CKitDockBar*&) override { return left; }
  BOOL FloatControlBar(CRect rect, KitDockMethod, bool) override {
    floatedAt = rect;
    return TRUE;
  }
};

}  // namespace

TEST_F(DockRowTest, ADraggedBarChangesRowsPastTwoThirdsOfItsThicknessAndFloatsWhenItLeaves) {
  TestBar& a = NewBar(100, 24);
  TestBar& b = NewBar(100, 24);
  TestBar& c = NewBar(100, 24);
  DockAt(a, top, 0, 0);
  DockAt(b, top, 0, 200);
  DockAt(c, top, 1, 0);
  // Less than two thirds across: the bar stays in its row and only moves along it.
  EXPECT_FALSE(top->MoveControlBar(&b, 0, 30, 10));
  EXPECT_EQ(b.GetDockBarRow(), Row(top, 0));
  EXPECT_EQ(RectInParent(&b), CRect(230, 0, 330, 24));
  // Out of a row it shares, less than a row away: a new row of its own right after it.
  CRect rectScreen;
  b.GetWindowRect(&rectScreen);
  HeadlessMouseMove(rectScreen.left + 50, rectScreen.top + 30);
  EXPECT_FALSE(top->MoveControlBar(&b, 0, 0, 20));
  EXPECT_EQ(RowCount(top), 3);
  EXPECT_EQ(b.GetDockBarRow(), Row(top, 1));
  EXPECT_EQ(c.GetDockBarRow(), Row(top, 2));
  // Alone in its row: into the row under its middle, where the cursor is.
  c.GetWindowRect(&rectScreen);
  HeadlessMouseMove(rectScreen.left + 300, rectScreen.top + 5);
  EXPECT_FALSE(top->MoveControlBar(&b, 0, 0, 30));
  EXPECT_EQ(RowCount(top), 2);
  EXPECT_EQ(b.GetDockBarRow(), c.GetDockBarRow());
  EXPECT_EQ(RectInParent(&b).left, 300);
  CheckInvariants();

  // A bar that has left the dock bar floats where it was dragged.
  bars.push_back(std::make_unique<LeavingBar>());
  auto& leaving = static_cast<LeavingBar&>(*bars.back());
  ASSERT_TRUE(leaving.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 80, 20), frame,
                               nextID++, KIT_CBRS_FLOAT));
  leaving.fullSize = CSize(80, 20);
  leaving.EnableDocking(CBRS_ALIGN_ANY);
  DockAt(leaving, top, 0, 500);
  CRect rectVirtual;
  leaving.GetVirtualRect(rectVirtual);
  leaving.left = TRUE;
  EXPECT_TRUE(top->MoveControlBar(&leaving, 0, 7, 90));
  EXPECT_EQ(leaving.floatedAt, rectVirtual + CPoint(7, 90));
  leaving.left = FALSE;
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

TEST_F(DockRowTest, DraggingABarOntoARowOfItsOwnSwapsTheRows) {
  TestBar& own = NewBar(150, 30);
  TestBar& c = NewBar(100, 24);
  own.SetExclusiveRowMode(TRUE);
  DockAt(own, top, 0, 0);
  DockAt(c, top, 1, 40);
  CKitDockBarRow* pOwnRow = own.GetDockBarRow();
  CKitDockBarRow* pRow = c.GetDockBarRow();
  EXPECT_FALSE(top->MoveControlBar(&c, 0, 0, -20));
  EXPECT_EQ(Row(top, 0), pRow);
  EXPECT_EQ(Row(top, 1), pOwnRow);
  EXPECT_EQ(RectInParent(&c), CRect(40, 0, 140, 24));
  EXPECT_EQ(RectInParent(&own).top, 24);
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

TEST_F(DockRowTest, ARowThatGoesIsForgottenByTheRecentPlaceThatNamedIt) {
  TestBar& a = NewBar(100, 24);
  TestBar& b = NewBar(100, 30);
  TestBar& c = NewBar(120, 20);
  DockAt(a, top, 0, 0);
  DockAt(b, top, 1, 40);
  const CKitDockBarRow* pGone = b.GetDockBarRow();
  ASSERT_NE(pGone, nullptr);
  // Floating, b records its row, which then goes: b was its only bar.
  ASSERT_TRUE(b.FloatControlBar(CRect(300, 300, 400, 330), KIT_DM_UNKNOWN));
  HeadlessRunUntilIdle();
  EXPECT_EQ(RowCount(top), 1);
  EXPECT_EQ(b.GetRecentDockInfo().m_pRecentDockBar, top);
  EXPECT_EQ(b.GetRecentDockInfo().m_pRecentDockBarRow, nullptr);
  // A row made afterwards (at the freed address, with some allocators) is not b's place: docked
  // back, b goes by its recent rectangle into the row under it, not into c's row.
  DockAt(c, top, 1, 200);
  ASSERT_EQ(RowCount(top), 2);
  EXPECT_EQ(b.GetRecentDockInfo().m_pRecentDockBarRow, nullptr);
  ASSERT_TRUE(b.DockToRecentPos());
  EXPECT_NE(b.GetDockBarRow(), c.GetDockBarRow());
  CheckInvariants();
  HeadlessRunUntilIdle();
  ExpectRoundTrip();
}

}  // namespace kitdockbarrow_test
