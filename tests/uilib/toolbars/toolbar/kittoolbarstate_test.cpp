// The toolbar's state: the resource's items and the reset items written to a key and read back
// by a bar without a window, the merge of the resource's changes they bring, and a key without
// them leaving what the bar has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbar_fixture.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/toolbars/toolbar/kittoolbarstate.h"

namespace kittoolbarstate_test {

using namespace tbtest;

namespace {

// Buttons of the commands (0: a separator), each labelled "<id>" when bLabels is set.
void Put(CObList& list, const std::vector<int>& ids, BOOL bLabels) {
  for (int id : ids) {
    CString strLabel;
    if (bLabels && id != 0) strLabel.Format("L%d", id);
    list.AddTail(new CKitToolbarButton((UINT)id, -1, bLabels && id != 0 ? (LPCSTR)strLabel : nullptr));
  }
}

// The list as "<id>:<label>" entries.
std::string DescribeList(const CObList& list) {
  std::string s;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(list.GetNext(pos));
    s += std::to_string(p->m_nID) + ":" + (LPCSTR)p->m_strText + " ";
  }
  return s;
}

}  // namespace

TEST_F(ToolbarTest, TheResourceAndResetItemsComeBackThroughTheBarsKey) {
  struct Case {
    const char* name;
    std::vector<int> storedItems;  // the resource when the key was written (empty: none written)
    std::vector<int> storedReset;  // the reset items written (empty: none written)
    std::vector<int> items;        // the resource of the bar that reads the key
    std::vector<int> buttons;      // its buttons
    std::vector<int> reset;        // its reset items
    BOOL changed;
    std::vector<int> buttonsAfter;
    std::string resetAfter;
  };
  const Case cases[] = {
      {"an unchanged resource keeps the user's buttons and takes the stored reset items",
       {1, 2, 0, 3},
       {3, 1},
       {1, 2, 0, 3},
       {3, 2},
       {9},
       FALSE,
       {3, 2},
       "3:L3 1:L1 "},
      {"a command gone from the resource leaves the bar",
       {1, 2, 0, 3},
       {1, 2},
       {1, 0, 3},
       {3, 1, 2},
       {},
       TRUE,
       {3, 1},
       "1:L1 2:L2 "},
      {"a command new in the resource comes in at its place",
       {1, 2},
       {},
       {1, 5, 2},
       {2, 1},
       {4},
       TRUE,
       {2, 5, 1},
       "4:L4 "},
      {"a key without the lists leaves both as they are",
       {},
       {},
       {1, 5, 2},
       {2, 1},
       {4, 1},
       FALSE,
       {2, 1},
       "4:L4 1:L1 "},
  };
  int nKey = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString strKey;
    strKey.Format("%sStateTest-%d", (LPCSTR)BuildRegistryPath("ZADToolBars", nullptr), nKey++);
    {
      TestToolBar& writer = NewBar(0, FALSE);
      CKitToolBarState& state = writer.GetState();
      CObList items, reset;
      Put(items, c.storedItems, FALSE);
      state.SetItems(items);
      EXPECT_TRUE(items.IsEmpty());
      Put(reset, c.storedReset, TRUE);
      for (POSITION pos = reset.GetHeadPosition(); pos != nullptr;)
        state.AddResetItem(static_cast<CKitToolbarButton*>(reset.GetNext(pos)));
      CKitRegistryPtr reg;
      CKitRegistry& r = reg.Create(FALSE, FALSE);
      ASSERT_TRUE(r.CreateKey(strKey));
      state.SaveItems(r);
      state.SaveResetItems(r);
    }

    TestToolBar& reader = NewBar(0, FALSE);
    const std::vector<UINT> ids(c.items.begin(), c.items.end());
    ASSERT_TRUE(reader.SetButtons(ids.data(), (int)ids.size(), TRUE));
    reader.RemoveAllButtons();
    for (int id : c.buttons) reader.InsertButton(Button((UINT)id, 0));
    CKitToolBarState& state = reader.GetState();
    state.ClearResetItems();
    CObList reset;
    Put(reset, c.reset, TRUE);
    for (POSITION pos = reset.GetHeadPosition(); pos != nullptr;)
      state.AddResetItem(static_cast<CKitToolbarButton*>(reset.GetNext(pos)));

    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, TRUE);
    ASSERT_TRUE(r.Open(strKey));
    EXPECT_TRUE(state.LoadResetItems(r));
    EXPECT_EQ(state.LoadStoredItems(r), c.changed);
    EXPECT_EQ(state.IsResourceChanged(), c.changed);
    EXPECT_EQ(ToolbarTest::Ids(reader), c.buttonsAfter);
    EXPECT_EQ(DescribeList(state.ResetItems()), c.resetAfter);
    // The bar's resource stays the one it loaded.
    CObList expectedItems;
    Put(expectedItems, c.items, FALSE);
    EXPECT_EQ(DescribeList(state.Items()), DescribeList(expectedItems));
    while (!expectedItems.IsEmpty()) delete expectedItems.RemoveHead();
  }
}

}  // namespace kittoolbarstate_test
