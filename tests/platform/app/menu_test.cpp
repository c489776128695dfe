// CMenu (handle maps, item operations, owner-draw routing) and menus / accelerator tables
// loaded from MENU, MENUEX and accelerator resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "platform/core/resource.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"

namespace menu_test {

namespace {

// Little-endian template writer.
struct Bytes {
  // The vector's size is also the write position, so Align4 works on offsets from the start of the
  // template, not on memory addresses.
  std::vector<BYTE> v;
  // Low byte first: 0x0110 is stored as 10 01. BYTE(x) drops the high half.
  void W16(WORD x) {
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
  }
  void W32(DWORD x) {
    W16(WORD(x));
    W16(WORD(x >> 16));
  }
  // Writes one 16-bit unit per char16_t and then a zero unit. An empty string is therefore just
  // two zero bytes, which is the whole text of the separators below.
  void Str(const char16_t* s) {
    for (; *s; ++s) W16((WORD)*s);
    W16(0);
  }
  // Pads with zero bytes to the next multiple of four: 26 bytes grow to 28, while 28 stay as they
  // are.
  void Align4() {
    while (v.size() % 4) v.push_back(0);
  }
};

// Reads by position, so it also works for popup items, which have no id to look up. The buffer
// starts zeroed, so a call that writes nothing yields an empty string.
std::string ItemText(HMENU m, UINT pos) {
  char buf[128] = {};
  GetMenuStringA(m, pos, buf, sizeof buf, MF_BYPOSITION);
  return buf;
}

// MENU: File (New, separator, Exit grayed), 帮助 (关于 checked).
Bytes MenuTemplate() {
  // A plain item is flags, id, text. An MF_POPUP item has no id word, and its children follow its
  // text directly. MF_END marks the last item of one level, after which reading goes on in the
  // level above.
  Bytes b;
  // The header is two words: version 0, then the count of extra header bytes to skip, here none.
  b.W16(0);
  b.W16(0);
  b.W16(MF_POPUP);
  b.Str(u"&File");
  b.W16(0);
  b.W16(101);
  b.Str(u"&New\tCtrl+N");
  // No flag says separator here: zero flags, zero id and empty text together mean one.
  b.W16(0);
  b.W16(0);
  b.Str(u"");
  b.W16(MF_END | MF_GRAYED);
  b.W16(102);
  b.Str(u"E&xit");
  // This ends the bar's own level although a child still follows. The child closes the inner level
  // with its own MF_END.
  b.W16(MF_POPUP | MF_END);
  b.Str(u"帮助(&H)");
  b.W16(MF_END | MF_CHECKED);
  b.W16(103);
  b.Str(u"关于(&A)");
  return b;
}

// MENUEX: Edit (Undo default, separator, Redo radio-checked), Help right-justified.
Bytes MenuExTemplate() {
  Bytes b;
  // Version 1 selects the MENUEX layout. The offset 4 counts from the end of these two words, so
  // it skips the help id and puts the first item at byte 8.
  b.W16(1);
  b.W16(4);
  b.W32(0);
  // Each item starts on a four-byte boundary. The flags word holds 1 for a popup and 0x80 for the
  // last item of its level. Only popups carry a help id, and it comes after the padded text, right
  // before the first child.
  auto item = [&](DWORD type, DWORD state, DWORD id, WORD flags, const char16_t* text) {
    b.Align4();
    b.W32(type);
    b.W32(state);
    b.W32(id);
    b.W16(flags);
    b.Str(text);
    b.Align4();
    if (flags & 1) b.W32(0);  // help id
  };
  item(0, 0, 0, 0x01, u"&Edit");
  item(0, MFS_DEFAULT, 201, 0, u"&Undo");
  item(MFT_SEPARATOR, 0, 0, 0, u"");
  item(MFT_RADIOCHECK, MFS_CHECKED, 202, 0x80, u"&Redo");
  // The flags have 0x80 but not 1, so this is a plain command on the bar with an id of its own,
  // not a popup.
  item(MFT_RIGHTJUSTIFY, 0, 300, 0x80, u"&Help");
  return b;
}

TEST(MenuResources, MenuTemplateBuildsTheTree) {
  Bytes t = MenuTemplate();
  // The call gets no length, so the reader depends on the end marks and string terminators in the
  // data. Templates that are cut short are therefore tested through the resource table, which
  // carries a size.
  HMENU m = LoadMenuIndirectA(t.v.data());
  ASSERT_TRUE(m);
  ASSERT_EQ(GetMenuItemCount(m), 2);
  EXPECT_EQ(ItemText(m, 0), "&File");
  EXPECT_EQ(ItemText(m, 1), "帮助(&H)") << "UTF-16 text becomes GBK";
  HMENU file = GetSubMenu(m, 0);
  ASSERT_TRUE(file);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(ItemText(file, 0), "&New\tCtrl+N");
  // The template never set MF_SEPARATOR, so the loader must have derived it from the empty item.
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_TRUE(GetMenuState(file, 102, MF_BYCOMMAND) & MF_GRAYED);
  // MF_END has the same value as MF_HILITE, 0x80, so a leaked end marker would make the item look
  // highlighted.
  EXPECT_FALSE(GetMenuState(file, 102, MF_BYCOMMAND) & MF_END) << "the end marker is not a state";
  HMENU help = GetSubMenu(m, 1);
  ASSERT_EQ(GetMenuItemCount(help), 1);
  EXPECT_EQ(ItemText(help, 0), "关于(&A)");
  EXPECT_TRUE(GetMenuState(help, 103, MF_BYCOMMAND) & MF_CHECKED);
  // Destroys the submenus along with the bar, so file and help need no call of their own.
  DestroyMenu(m);
}

TEST(MenuResources, MenuExTemplateKeepsTypesStatesAndIds) {
  Bytes t = MenuExTemplate();
  HMENU m = LoadMenuIndirectA(t.v.data());
  ASSERT_TRUE(m);
  ASSERT_EQ(GetMenuItemCount(m), 2);
  HMENU edit = GetSubMenu(m, 0);
  ASSERT_TRUE(edit);
  ASSERT_EQ(GetMenuItemCount(edit), 3);
  // FALSE asks for the id of the default item instead of its position.
  EXPECT_EQ(GetMenuDefaultItem(edit, FALSE, 0), 201u);
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
  // TRUE makes the 2 a position: Undo, separator, Redo.
  ASSERT_TRUE(GetMenuItemInfoA(edit, 2, TRUE, &mi));
  EXPECT_EQ(mi.wID, 202u);
  EXPECT_TRUE(mi.fType & MFT_RADIOCHECK);
  EXPECT_TRUE(mi.fState & MFS_CHECKED);
  EXPECT_TRUE(GetMenuState(edit, 1, MF_BYPOSITION) & MF_SEPARATOR);
  // The structure is used again with the same size and mask; only the values it receives change.
  ASSERT_TRUE(GetMenuItemInfoA(m, 1, TRUE, &mi));
  EXPECT_EQ(mi.wID, 300u);
  EXPECT_TRUE(mi.fType & MFT_RIGHTJUSTIFY);
  EXPECT_EQ(ItemText(m, 1), "&Help");
  DestroyMenu(m);
}

TEST(MenuResources, LoadMenuAndLoadAcceleratorsFromTheResourceTables) {
  // The resource table below stores raw pointers into these vectors. Being static, they outlive
  // the registration even when an ASSERT leaves the test early.
  static Bytes menu = MenuTemplate();
  static Bytes cut = [] {
    Bytes b = MenuTemplate();
    // The last text is six units and a terminator. Cutting six bytes removes the terminator, the
    // closing bracket and the A, so the string runs into the end of the data.
    b.v.erase(b.v.end() - 6, b.v.end());  // the last item's text is missing
    return b;
  }();
  static Bytes badVersion = [] {
    Bytes b = MenuTemplate();
    // Changes the low byte of the version word, giving version 2, which is neither the MENU (0)
    // nor the MENUEX (1) layout.
    b.v[0] = 2;
    return b;
  }();
  // Three entries; the third carries the end flag, so the fourth is not part of the table.
  static const BYTE accel[] = {
      FVIRTKEY | FCONTROL, 0, 'N', 0, 101, 0, 0, 0,       //
      FVIRTKEY | FALT, 0, VK_F4, 0, 102, 0, 0, 0,         //
      FVIRTKEY | 0x80, 0, VK_DELETE, 0, 103, 0, 0, 0,     //
      FVIRTKEY, 0, VK_INSERT, 0, 104, 0, 0, 0,            //
  };
  // Type 4 is a menu and 9 an accelerator table. An entry is found either by its name, with id 0,
  // or by its number, with a null name. Each accelerator takes eight bytes: flags, key, command
  // and a padding word.
  static const ResourceEntry table[] = {
      {4, nullptr, 0, "TESTMENU", menu.v.data(), (DWORD)menu.v.size()},
      {4, nullptr, 131, nullptr, cut.v.data(), (DWORD)cut.v.size()},
      {4, nullptr, 132, nullptr, badVersion.v.data(), (DWORD)badVersion.v.size()},
      {9, nullptr, 140, nullptr, accel, (DWORD)sizeof accel},
  };
  AfxRegisterResources(table, sizeof table / sizeof table[0]);

  // The entry is registered in capitals, so finding it this way shows that names are compared
  // without regard to case.
  HMENU m = LoadMenuA(nullptr, "testmenu");
  ASSERT_TRUE(m);
  EXPECT_EQ(GetMenuItemCount(m), 2);
  DestroyMenu(m);
  CMenu cm;
  ASSERT_TRUE(cm.LoadMenu("TESTMENU"));
  EXPECT_EQ(cm.GetMenuItemCount(), 2u);
  EXPECT_EQ(cm.GetSubMenu(0)->GetMenuItemID(2), 102u);
  EXPECT_FALSE(LoadMenuA(nullptr, MAKEINTRESOURCE(999))) << "no such resource";
  EXPECT_FALSE(LoadMenuA(nullptr, MAKEINTRESOURCE(131))) << "cut-off template";
  EXPECT_FALSE(LoadMenuA(nullptr, MAKEINTRESOURCE(132))) << "unknown template version";

  HACCEL h = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(140));
  ASSERT_TRUE(h);
  // A null buffer only asks for the count. The data holds four entries, but the 0x80 in the third
  // one ends the table at three.
  ASSERT_EQ(CopyAcceleratorTableA(h, nullptr, 0), 3);
  ACCEL out[3];
  ASSERT_EQ(CopyAcceleratorTableA(h, out, 3), 3);
  EXPECT_EQ(out[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(out[0].key, 'N');
  EXPECT_EQ(out[0].cmd, 101);
  EXPECT_EQ(out[1].key, VK_F4);
  EXPECT_EQ(out[2].fVirt, FVIRTKEY) << "the end flag is not part of the entry";
  EXPECT_EQ(out[2].cmd, 103);
  DestroyAcceleratorTable(h);
  EXPECT_FALSE(LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(141)));
  AfxUnregisterResources(table);
}

TEST(MenuResources, MalformedTemplatesAreRefused) {
  // Apart from its depth this template is well formed: each popup is the last of its level and the
  // innermost one holds an ended leaf. Only a limit on nesting can refuse it.
  Bytes deep;  // popups nested far deeper than any real menu
  deep.W16(0);
  deep.W16(0);
  for (int i = 0; i < 200; i++) {
    deep.W16(MF_POPUP | MF_END);
    deep.Str(u"p");
  }
  deep.W16(MF_END);
  deep.W16(1);
  deep.Str(u"leaf");
  Bytes exCut = MenuExTemplate();
  // The final item ends in the units l, p, a terminator and two bytes of padding. Those eight
  // bytes go, which leaves "&He" without an end.
  exCut.v.erase(exCut.v.end() - 8, exCut.v.end());
  Bytes noEnd;  // items run to the end of the data without an end marker
  noEnd.W16(0);
  noEnd.W16(0);
  noEnd.W16(0);
  noEnd.W16(7);
  noEnd.Str(u"x");
  Bytes empty;
  struct Case {
    const char* name;
    const Bytes* data;
  } cases[] = {{"deep nesting", &deep}, {"cut MENUEX", &exCut}, {"no end marker", &noEnd}, {"no header", &empty}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static ResourceEntry entry[1];
    // One static entry serves all the cases, so each pass has to unregister it before the next
    // pass overwrites it.
    entry[0] = ResourceEntry{4, nullptr, 150, nullptr, c.data->v.data(), (DWORD)c.data->v.size()};
    AfxRegisterResources(entry, 1);
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(150)), nullptr);
    AfxUnregisterResources(entry);
  }
  EXPECT_EQ(LoadMenuIndirectA(nullptr), nullptr);
}

// ---- CMenu ---------------------------------------------------------------------------------------------
TEST(CMenuTest, TemporaryAndPermanentWrappers) {
  HMENU h = CreatePopupMenu();
  // No object owns the handle yet, so this makes a temporary wrapper that only refers to the menu.
  CMenu* temp = CMenu::FromHandle(h);
  ASSERT_TRUE(temp);
  EXPECT_EQ(temp->m_hMenu, h);
  EXPECT_EQ(CMenu::FromHandle(h), temp) << "one wrapper per handle until idle time";
  EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
  // The pointer in temp is dead from here on and must not be used again.
  CMenu::DeleteTempMap();
  EXPECT_TRUE(IsMenu(h)) << "dropping a temporary wrapper keeps the menu";
  {
    CMenu perm;
    ASSERT_TRUE(perm.Attach(h));
    HMENU other = CreatePopupMenu();
    // The refused handle still belongs to the caller, which is why it is destroyed by hand below.
    EXPECT_FALSE(perm.Attach(other)) << "already holds a menu";
    DestroyMenu(other);
    // The permanent object wins over creating a new temporary one.
    EXPECT_EQ(CMenu::FromHandle(h), &perm);
    EXPECT_EQ(CMenu::FromHandlePermanent(h), &perm);
    EXPECT_EQ((HMENU)perm, h);
    // Detach hands ownership back and removes the map entry. Without it the end of this block
    // would destroy h.
    EXPECT_EQ(perm.Detach(), h);
    EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
  }
  EXPECT_TRUE(IsMenu(h)) << "a detached menu survives its object";
  {
    CMenu owner;
    ASSERT_TRUE(owner.Attach(h));
  }
  EXPECT_FALSE(IsMenu(h)) << "the object destroys the menu it holds";
  EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
}

TEST(CMenuTest, ItemOperations) {
  CMenu m;
  ASSERT_TRUE(m.CreatePopupMenu());
  EXPECT_FALSE(m.CreatePopupMenu()) << "already holds a menu";
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, 21, "子项(&C)");
  ASSERT_TRUE(m.AppendMenu(MF_STRING, 10, "打开(&O)\tCtrl+O"));
  ASSERT_TRUE(m.AppendMenu(MF_STRING, 11, "保存(&S)"));
  // Goes in front of the two items above, so the order is 9, 10, 11 and then the popup.
  ASSERT_TRUE(m.InsertMenu(0, MF_BYPOSITION | MF_STRING, 9, "新建(&N)"));
  // Detaching passes the submenu to m. Otherwise the destructors of both objects would try to
  // destroy the same handle.
  ASSERT_TRUE(m.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), "更多(&M)"));
  EXPECT_EQ(m.GetMenuItemCount(), 4u);
  EXPECT_EQ(m.GetMenuItemID(0), 9u);
  EXPECT_EQ(m.GetMenuItemID(3), (UINT)-1) << "popups have no id";
  CString s;
  EXPECT_EQ(m.GetMenuString(10, s, MF_BYCOMMAND), (int)strlen("打开(&O)\tCtrl+O"));
  EXPECT_EQ(s, CString("打开(&O)\tCtrl+O"));
  CMenu* more = m.GetSubMenu(3);
  ASSERT_TRUE(more);
  EXPECT_EQ(more->GetMenuItemID(0), 21u);
  EXPECT_EQ(m.GetSubMenu(0), nullptr);

  // Within the range 9 to 11 this checks 10 and clears the others.
  m.CheckMenuRadioItem(9, 11, 10, MF_BYCOMMAND);
  EXPECT_TRUE(m.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(m.GetMenuState(9, MF_BYCOMMAND) & MF_CHECKED);
  // The return value is the state before the call, so the new state is checked separately on the
  // next line.
  EXPECT_EQ(m.EnableMenuItem(11, MF_BYCOMMAND | MF_GRAYED), (UINT)MF_ENABLED);
  EXPECT_TRUE(m.GetMenuState(11, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(m.CheckMenuItem(21, MF_CHECKED), (UINT)MF_UNCHECKED) << "found in the submenu";
  ASSERT_TRUE(m.SetDefaultItem(11));
  EXPECT_EQ(m.GetDefaultItem(0), 11u);
  // The item keeps its place but changes its id from 9 to 8, so later lookups must use 8.
  ASSERT_TRUE(m.ModifyMenu(9, MF_BYCOMMAND | MF_STRING, 8, "新的(&W)"));
  EXPECT_EQ(m.GetMenuItemID(0), 8u);

  CBitmap on, off, pic;
  on.CreateBitmap(13, 13, 1, 1, nullptr);
  off.CreateBitmap(13, 13, 1, 1, nullptr);
  pic.CreateBitmap(16, 16, 1, 32, nullptr);
  // The unchecked picture comes first and the checked one second.
  ASSERT_TRUE(m.SetMenuItemBitmaps(10, MF_BYCOMMAND, &off, &on));
  ASSERT_TRUE(m.AppendMenu(MF_STRING, 12, &pic));
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_CHECKMARKS | MIIM_FTYPE | MIIM_BITMAP;
  ASSERT_TRUE(m.GetMenuItemInfo(10, &mi));
  EXPECT_EQ(mi.hbmpChecked, (HBITMAP)on.m_hObject);
  EXPECT_EQ(mi.hbmpUnchecked, (HBITMAP)off.m_hObject);
  ASSERT_TRUE(m.GetMenuItemInfo(4, &mi, TRUE));
  EXPECT_TRUE(mi.fType & MFT_BITMAP);
  EXPECT_EQ(mi.hbmpItem, (HBITMAP)pic.m_hObject);

  ASSERT_TRUE(m.RemoveMenu(4, MF_BYPOSITION));
  ASSERT_TRUE(m.DeleteMenu(11, MF_BYCOMMAND));
  // Five items, less the bitmap item at position 4 and item 11, leave 8, 10 and the popup.
  EXPECT_EQ(m.GetMenuItemCount(), 3u);
  CMenu::DeleteTempMap();
}

TEST(CMenuTest, DeletingASubmenuClearsItsPermanentObject) {
  CMenu parent, child;
  ASSERT_TRUE(parent.CreateMenu());
  ASSERT_TRUE(child.CreatePopupMenu());
  child.AppendMenu(MF_STRING, 5, "x");
  HMENU ch = child.m_hMenu;
  // The child is not detached here, so its object still holds the handle when the parent deletes
  // the popup.
  ASSERT_TRUE(parent.AppendMenu(MF_POPUP, (UINT_PTR)ch, "Child"));
  ASSERT_TRUE(parent.DeleteMenu(0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(ch));
  EXPECT_EQ(child.m_hMenu, nullptr) << "the object must not destroy the handle a second time";
  EXPECT_EQ(CMenu::FromHandlePermanent(ch), nullptr);
}

class RecordingMenu : public CMenu {
 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(mis->itemID);
    mis->itemWidth = 50;
    mis->itemHeight = 20;
  }
  std::vector<UINT> drawn, measured;
};

TEST(CMenuTest, OwnerDrawnItemsReachThePermanentObject) {
  RecordingMenu bar, popup;
  ASSERT_TRUE(bar.CreateMenu());
  ASSERT_TRUE(popup.CreatePopupMenu());
  // For an owner-drawn item the text argument is a plain value that comes back as itemData, not a
  // string.
  popup.AppendMenu(MF_OWNERDRAW, 77, (LPCSTR)(ULONG_PTR)0xABC);
  bar.AppendMenu(MF_POPUP, (UINT_PTR)popup.m_hMenu, "P");

  // For menus hwndItem carries the HMENU, and that handle leads the draw call to the right object.
  DRAWITEMSTRUCT dis{ODT_MENU, 0, 77, ODA_DRAWENTIRE, 0, (HWND)popup.m_hMenu, nullptr, RECT{0, 0, 1, 1}, 0xABC};
  EXPECT_TRUE(AfxMenuDrawItem(&dis));
  EXPECT_EQ(popup.drawn, std::vector<UINT>{77});
  dis.CtlType = ODT_BUTTON;
  EXPECT_FALSE(AfxMenuDrawItem(&dis)) << "not a menu item";

  // This structure has no menu handle, so the object has to be found through the item itself, here
  // id 77 in popup.
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, 77, 0, 0, 0xABC};
  EXPECT_TRUE(AfxMenuMeasureItem(&mis));
  EXPECT_EQ(mis.itemWidth, 50u);
  // The sum shows that exactly one object was asked, and only once.
  EXPECT_EQ(bar.measured.size() + popup.measured.size(), 1u);
  MEASUREITEMSTRUCT unknown{ODT_MENU, 0, 78, 0, 0, 0};
  EXPECT_FALSE(AfxMenuMeasureItem(&unknown));
  // Without this popup's destructor would destroy a handle that bar still contains and destroys
  // itself.
  popup.Detach();  // the bar owns it now
}

TEST(CMenuTest, TrackPopupMenuThroughTheWindowObject) {
  ASSERT_TRUE(HeadlessInit());
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "CMenuTestWnd";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "CMenuTestWnd", "w", WS_POPUP | WS_VISIBLE, 50, 50, 200, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  SetFocus(h);
  CWnd* w = CWnd::FromHandle(h);
  CMenu m;
  m.CreatePopupMenu();
  m.AppendMenu(MF_STRING, 61, "&First");
  m.AppendMenu(MF_STRING, 62, "&Second");
  // Has to be queued before TrackPopupMenu, which does not return until the menu closes. The
  // callback runs inside the menu's own loop, and S is the mnemonic of the second item.
  HeadlessOnIdle([](int) { HeadlessKeyPress('S'); });
  EXPECT_EQ(m.TrackPopupMenu(TPM_RETURNCMD, 60, 60, w), 62);
  DestroyWindow(h);
  CWnd::DeleteTempMap();
}

}  // namespace

}  // namespace menu_test
