// Buttons groups: their members side by side in the smallest modes, hidden from the right when
// the group is too narrow, hit tests that never answer the frame, replacement by command id,
// and member images from the group's own lists.
#include <gtest/gtest.h>

#include "fake_ribbon_element.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbuttonsgroup.h"

namespace kitribbonbuttonsgroup_test {

using namespace ribbontest;

CKitRibbonButtonsGroup* GroupOf(int n, CKitRibbonCategory* pCategory) {
  auto* pGroup = new CKitRibbonButtonsGroup;
  pGroup->SetParentCategory(pCategory);
  for (int i = 0; i < n; ++i) {
    auto* p = new FakeElement(CSize(40, 60), CSize(50, 22), CSize(20 + i, 22));
    p->SetID(47500 + i);
    pGroup->AddButton(p);
  }
  return pGroup;
}

TEST_F(RibbonTest, AGroupTooNarrowHidesMembersFromTheRightAtTheirNaturalWidths) {
  auto* pGroup = GroupOf(4, category);
  CClientDC dc(&bar);
  // Members in their smallest mode: 20 + 21 + 22 + 23.
  EXPECT_EQ(pGroup->GetRegularSize(&dc), CSize(86, 22));
  pGroup->m_rect.SetRect(10, 10, 10 + 50, 32);
  pGroup->OnAfterChangeRect(&dc);
  EXPECT_EQ(pGroup->GetButton(0)->m_rect, CRect(10, 10, 30, 32));
  EXPECT_EQ(pGroup->GetButton(1)->m_rect, CRect(30, 10, 51, 32));
  EXPECT_TRUE(pGroup->GetButton(2)->m_rect.IsRectEmpty());
  EXPECT_TRUE(pGroup->GetButton(3)->m_rect.IsRectEmpty());
  // Positions by index whether shown or not: first, between, between, last.
  EXPECT_EQ(pGroup->GetButton(0)->m_nGroupPosition, 2);
  EXPECT_EQ(pGroup->GetButton(1)->m_nGroupPosition, 4);
  EXPECT_EQ(pGroup->GetButton(3)->m_nGroupPosition, 3);
  EXPECT_TRUE(pGroup->GetButton(0)->m_bShowGroupBorder);
  // A point inside the group but on no shown member hits nothing.
  EXPECT_EQ(pGroup->HitTest(CPoint(55, 20)), nullptr);
  EXPECT_EQ(pGroup->HitTest(CPoint(31, 20)), pGroup->GetButton(1));
  // An empty group rectangle hides every member.
  pGroup->m_rect.SetRectEmpty();
  pGroup->OnAfterChangeRect(&dc);
  EXPECT_TRUE(pGroup->GetButton(0)->m_rect.IsRectEmpty());
  delete pGroup;

  auto* pSingle = GroupOf(1, category);
  pSingle->m_rect.SetRect(0, 0, 40, 22);
  pSingle->OnAfterChangeRect(&dc);
  EXPECT_EQ(pSingle->GetButton(0)->m_nGroupPosition, 1);
  delete pSingle;
}

TEST_F(RibbonTest, ReplacingAMemberByIdCopiesItsAttributes) {
  auto* pGroup = GroupOf(3, category);
  CKitBaseRibbonElement* pOld = pGroup->GetButton(1);
  pOld->SetText("Bold");
  pOld->SetToolTipText("Make the text bold");
  pOld->SetKeys("1");
  auto* pNew = new CKitRibbonButton;
  EXPECT_FALSE(pGroup->ReplaceByID(47999, pNew));
  EXPECT_TRUE(pGroup->ReplaceByID(47501, pNew));
  EXPECT_EQ(pGroup->GetButton(1), pNew);
  EXPECT_EQ(pGroup->GetCount(), 3);
  EXPECT_EQ(pNew->GetID(), 47501u);
  EXPECT_STREQ(pNew->GetLabel(), "Bold");
  EXPECT_STREQ(pNew->GetKeys(), "1");
  EXPECT_EQ(pGroup->FindByID(47501), pNew);
  // Searches answer members, never the group itself.
  EXPECT_EQ(pGroup->Find(pGroup), nullptr);
  EXPECT_EQ(pGroup->Find(pNew), pNew);
  delete pGroup;
}

TEST_F(RibbonTest, CopiesOfAGroupCopyItsMembers) {
  CKitRibbonButtonsGroup copy;
  auto* pReal = new CKitRibbonButtonsGroup;
  pReal->AddButton(new CKitRibbonButton(47510, "A", 0));
  pReal->AddButton(new CKitRibbonButton(47511, "B", 1));
  copy.CopyFrom(*pReal);
  copy.SetOriginal(pReal);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_NE(copy.GetButton(0), pReal->GetButton(0));
  EXPECT_EQ(copy.GetButton(0)->GetOriginal(), pReal->GetButton(0));
  EXPECT_EQ(copy.GetButton(1)->GetID(), 47511u);
  delete pReal;
}

// A 16 x 16 strip of one image of a solid colour.
HBITMAP Solid(COLORREF clr) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 16, 16);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 16, 16, clr);
  dc.SelectObject(pOld);
  return (HBITMAP)bmp.Detach();
}

// The colour in the middle of the member's image drawn at (8, 8) on white.
COLORREF DrawnMember(CKitRibbonButtonsGroup& group, CKitBaseRibbonElement* pMember) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 40, 40);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
  group.DrawSubItemImage(&dc, 8, 8, pMember, 0);
  const COLORREF clr = dc.GetPixel(8 + 1 + 8, 8 + 8);
  dc.SelectObject(pOld);
  return clr;
}

TEST_F(RibbonTest, ADisabledMemberDrawsFromTheDisabledListElseGreyed) {
  CKitRibbonButtonsGroup group;
  auto* pMember = new CKitRibbonButton(47520, "Left", 0);
  group.AddButton(pMember);
  const struct {
    CKitToolBarImages* list;
    COLORREF clr;
  } lists[] = {{&group.m_Images, RGB(200, 0, 0)}, {&group.m_HotImages, RGB(0, 160, 0)}};
  for (const auto& l : lists) {
    l.list->SetImageSize(CSize(16, 16));
    HBITMAP h = Solid(l.clr);
    l.list->AddImage(h);
    ::DeleteObject(h);
  }
  EXPECT_EQ(pMember->GetImageSize(TRUE), CSize(16, 16));
  EXPECT_EQ(DrawnMember(group, pMember), RGB(200, 0, 0));
  pMember->m_bIsHighlighted = TRUE;
  EXPECT_EQ(DrawnMember(group, pMember), RGB(0, 160, 0));
  pMember->m_bIsHighlighted = FALSE;
  // Disabled without a disabled list: the plain image, greyed.
  pMember->m_bIsDisabled = TRUE;
  const COLORREF clrGreyed = DrawnMember(group, pMember);
  EXPECT_NE(clrGreyed, RGB(200, 0, 0));
  EXPECT_EQ(GetRValue(clrGreyed), GetGValue(clrGreyed));
  // With a disabled list it draws from that list.
  group.m_DisabledImages.SetImageSize(CSize(16, 16));
  HBITMAP h = Solid(RGB(0, 0, 180));
  group.m_DisabledImages.AddImage(h);
  ::DeleteObject(h);
  EXPECT_EQ(DrawnMember(group, pMember), RGB(0, 0, 180));
}

}  // namespace kitribbonbuttonsgroup_test
