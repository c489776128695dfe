// The program's own resources: sample strings, and every menu, accelerator table, toolbar and
// toolbar image that start-up loads, with a prompt string for each command they carry.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/resource.h"
#include "tools/pictograms/pictogram.h"

namespace resources_test {

namespace {

// An id with no string gives length 0 and so an empty text, which the tests below take as
// "missing". The text is built from the returned length and is still GBK; the buffer limits it to
// 1023 bytes.
std::string Load(UINT id) {
  char buf[1024];
  int n = LoadStringA(nullptr, id, buf, sizeof buf);
  return std::string(buf, size_t(n));
}

// The comparison is byte for byte, so placeholders such as %s, %.1f and %1, full-width characters
// and line breaks all count. Line breaks divide a string into parts: for a command the prompt
// comes first and the tip after it.
TEST(ProgramStrings, SampleTexts) {
  struct Case {
    UINT id;
    const char* text;  // GBK, as narrow literals compile
  } cases[] = {
      {110, "TAVERIX试卷、教案、论文编排系统"},
      {111, "\n文档\nTAVERIX\nTAVERIX 文档 (*.svf)\n.svf\nTAVERIX.Document\nTAVERIX 文档"},
      {175, "标准"},
      {270, "内存空间不足!"},
      {273, "文件 %s 格式不正确，无法读入！"},
      {276, "文件版本过低[V%s]，系统不能读入（最小可识别版本号为[V%s]）"},
      {279, "软件版本[V%s]太低，不能读取高版本文件[V%s]，请升级软件！"},
      {280, "软件版本[V%s]低于文件版本[V%s]，部分信息无法读入！"},
      {5990, "整页"},
      {6017, "您定义的函数不在坐标区域内，请重新设置！"},
      {6111, "统计图最多只能添加６组数据"},
      {9570, "定义选中段落的分栏属性"},
      {9572, "在当前点处插入新的分栏"},
      {9579, "栏宽不能小于13毫米"},  // the width rule applied: 1300 hundredths of a millimetre
      {9585, "第%d级标题"},
      {9589, " √"},
      {9801, "线条"},
      {9919, "内部线"},
      {16111, "All your changes will be lost! Do you really want to reset the toolbar '%s'?"},
      {17025, "Close Full Screen"},
      {58116, "打印文档\n打印[&P]"},
      {59158, "长度：%.1f　角度：%.1f°"},
      {61508, "第 %u 页 \n第 %u 页-第 %u 页 \n"},
      {61713, "请输入一个数。"},
      {0xE001, "就绪"},
      {0xF003, "无标题"},
      {0xF103, "是否保存对 %1 的更改?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.id), c.text) << c.id;
}

// Strings are stored sixteen to a block. For 273 the block is 273 / 16 + 1 = 18 and the slot 273 %
// 16 = 1, so one slot has to be stepped over to reach the text.
TEST(ProgramStrings, BlocksMatchTheStringTable) {
  // The RT_STRING block holding 273 (block 273 / 16 + 1) has the same GBK text in slot 1.
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(273 / 16 + 1), RT_STRING);
  ASSERT_NE(r, nullptr);
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  const BYTE* end = p + SizeofResource(nullptr, r);
  // A slot is a 16-bit count, low byte first, followed by that many bytes, so the step is 2 plus
  // the count. The count is in bytes, not characters, because the text is GBK.
  for (int slot = 0; slot < 273 % 16; ++slot) p += 2 + (p[0] | p[1] << 8);
  // Checked before the two count bytes are read, so that a wrong step cannot lead past the
  // resource.
  ASSERT_LE(p + 2, end);
  size_t len = p[0] | p[1] << 8;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 2), len), Load(273));
}

// Copies a resource into one static vector and returns its address, so every successful call
// replaces what earlier pointers show. Take the values you need, or copy the vector, before the
// next call; ToolbarButtons, MenuTexts, MenuInOrder and Group make such calls too. A missing
// resource gives null and leaves the old contents in place.
const std::vector<BYTE>* Data(LPCSTR type, UINT id) {
  static std::vector<BYTE> copy;
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(id), type);
  if (!r) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  copy.assign(p, p + SizeofResource(nullptr, r));
  return &copy;
}

// Reads through at(), so an offset past the end of a damaged resource throws and fails the test
// instead of reading foreign memory.
uint16_t W(const std::vector<BYTE>& v, size_t at) { return uint16_t(v.at(at) | v.at(at + 1) << 8); }
// Signed, because the width and height fields of a bitmap header are signed values.
int32_t L(const std::vector<BYTE>& v, size_t at) { return int32_t(W(v, at) | uint32_t(W(v, at + 2)) << 16); }

// Command ids of a standard menu template (UTF-16 texts); fails on a malformed template.
void MenuCommands(const std::vector<BYTE>& v, size_t& at, std::set<UINT>& ids, int depth) {
  // The limit stops runaway recursion on damaged data. The assertion returns from this call alone,
  // with the failure recorded; at is shared by reference through the whole walk.
  ASSERT_LT(depth, 8);
  for (;;) {
    uint16_t flags = W(v, at);
    at += 2;
    UINT id = 0;
    // A popup has no id word: its text comes straight after the flags. Reading an id here would
    // shift everything that follows by two bytes.
    if (!(flags & 0x10)) {
      id = W(v, at);
      at += 2;
    }
    while (W(v, at) != 0) at += 2;
    at += 2;
    // The children stand directly after the popup's text. The nested call returns with at behind
    // the last of them, ready for the next item of this level.
    if (flags & 0x10) {
      MenuCommands(v, at, ids, depth + 1);
    } else if (id != 0) {
      ids.insert(id);
    }
    // Tested after the children are read, since a popup can itself be the last of its level. flags
    // is local to the call, so the nested walk has not changed it.
    if (flags & 0x80) return;
  }
}

// Palettes: menu and toolbar resource, and the subject toolbars that carry its placeholder.
struct Palette {
  UINT id;
  // Toolbars that must hold the palette's first command as a button.
  // PalettesMatchTheirToolbarsAndPlaceholders checks this in both directions.
  std::vector<UINT> bars;
};
// The one list behind kMenus and kToolbars: a row added here puts its menu and its toolbar under
// the general checks below. The row count is asserted as 39 further down and has to change with
// the list.
const Palette kPalettes[] = {
    {118, {117, 504}}, {127, {117, 504}}, {20001, {117, 504}}, {20002, {117, 504}}, {130, {117, 504}},
    {137, {117}}, {135, {117}}, {139, {117}}, {133, {117}}, {136, {117}}, {138, {117}},
    {149, {140}}, {147, {140}}, {141, {140}}, {143, {140}}, {148, {140}}, {144, {140}},
    {20008, {20005}}, {384, {20005}},
    {189, {151, 503}}, {391, {151, 503}}, {155, {151, 503}}, {157, {151, 503}}, {152, {151, 503}},
    {188, {151, 503}}, {162, {151}}, {380, {151, 503}}, {390, {151, 503}}, {501, {151, 503}}, {142, {151}},
    {164, {180}}, {168, {180}}, {169, {180}}, {166, {180}}, {20003, {180}},
    {173, {176}}, {196, {176}}, {192, {176}}, {20004, {176}},
};

// Six menus of their own plus one per palette row, 45 in all. Tests that must hold for the whole
// program loop over this list, so a menu left out of it goes unchecked there.
std::vector<UINT> AllMenus() {
  std::vector<UINT> v = {110, 111, 112, 113, 532, 907};
  for (const Palette& p : kPalettes) v.push_back(p.id);
  return v;
}
std::vector<UINT> AllToolbars() {
  std::vector<UINT> v = {110, 115, 117, 140, 20005, 151, 180, 176, 904, 160, 503, 504, 16138, 16960};
  for (const Palette& p : kPalettes) v.push_back(p.id);
  return v;
}
// Filled at start-up from kPalettes. Objects in one source file are initialised in the order they
// are written, so the palette table has to stay above these two.
const std::vector<UINT> kMenus = AllMenus();
const std::vector<UINT> kToolbars = AllToolbars();

// Button ids of a toolbar resource, separators as 0.
std::vector<UINT> ToolbarButtons(UINT id) {
  // Returned by value because Data's buffer is overwritten by the next call. A missing toolbar
  // gives an empty list, so a test that must tell "missing" from "no buttons" has to ask Data
  // itself.
  std::vector<UINT> ids;
  const std::vector<BYTE>* v = Data(RT_TOOLBAR, id);
  if (!v) return ids;
  // The resource is a row of words: version, button width, button height, item count, and from
  // offset 8 one id per item.
  for (int i = 0; i < W(*v, 6); ++i) ids.push_back(W(*v, 8 + 2 * i));
  return ids;
}

TEST(ProgramResources, EveryMenuCommandHasAPrompt) {
  for (UINT menu : kMenus) {
    const std::vector<BYTE>* v = Data(RT_MENU, menu);
    ASSERT_NE(v, nullptr) << "menu " << menu;
    std::set<UINT> ids;
    // The two header words take 4 bytes; the first item's flags follow them.
    size_t at = 4;
    MenuCommands(*v, at, ids, 0);
    // The walk must end exactly at the last byte. A wrong end flag or a text that is cut short or
    // too long would leave it somewhere else.
    EXPECT_EQ(at, v->size()) << "menu " << menu;
    EXPECT_GT(ids.size(), 0u);
    // The ids come from a set, so a command that stands in the menu twice is looked up once.
    for (UINT id : ids) EXPECT_FALSE(Load(id).empty()) << "menu " << menu << " command " << id;
  }
}

TEST(ProgramResources, WhatTheMainFrameLoadsIsThere) {
  // The window title, the windows-dialog item, the toolbar titles and the zoom box's entries.
  for (UINT id : {110u, 106u, 175u, 177u, 179u, 182u, 183u, 184u, 185u, 186u, 187u, 188u})
    EXPECT_FALSE(Load(id).empty()) << "string " << id;
  // Thirteen consecutive strings, from 5978 to 5990.
  for (UINT id = 5978; id <= 5990; ++id) EXPECT_FALSE(Load(id).empty()) << "string " << id;
  // The toolbars menu, and every palette: a menu whose first item opens the palette's commands.
  const UINT kPalettes[] = {118, 127, 20001, 20002, 130, 137, 135, 139, 133, 136, 138, 149, 147, 141,
                            143, 148, 144,   20008, 384, 189, 391, 152, 155, 157, 188, 162, 380, 390,
                            501, 142, 164,   168,   169, 166, 20003, 173, 196, 192, 20004};
  EXPECT_NE(Data(RT_MENU, 113), nullptr);
  for (UINT id : kPalettes) {
    const std::vector<BYTE>* v = Data(RT_MENU, id);
    ASSERT_NE(v, nullptr) << "palette " << id;
    // Six bytes are the two header words and the first item's flags, the part the next check
    // reads.
    ASSERT_GE(v->size(), 6u) << "palette " << id;
    EXPECT_NE(W(*v, 4) & 0x10, 0) << "palette " << id << ": the first item opens a popup";
    EXPECT_NE(Data(RT_TOOLBAR, id), nullptr) << "palette toolbar " << id;
  }
  // The high-colour images of the standard, table and drawing toolbars, the caption bar's
  // image and the status bar's icon.
  for (UINT id : {277u, 920u, 919u, 119u, 123u}) EXPECT_NE(Data(RT_BITMAP, id), nullptr) << "bitmap " << id;
}

// The sections are made only on a solid they come with: no menu or toolbar offers their
// commands (the solids palette carries the solids and the net).
TEST(ProgramResources, NoMenuOrToolbarOffersTheSectionCommands) {
  // Separators come back as 0 and pass the test by themselves.
  for (UINT bar : kToolbars)
    for (UINT id : ToolbarButtons(bar)) EXPECT_TRUE(id != 40633 && id != 40634) << "toolbar " << bar;
  for (UINT menu : kMenus) {
    const std::vector<BYTE>* v = Data(RT_MENU, menu);
    ASSERT_NE(v, nullptr) << "menu " << menu;
    std::set<UINT> ids;
    size_t at = 4;
    MenuCommands(*v, at, ids, 0);
    // The set holds a command at most once, so the sum is 0 exactly when neither id is there, at
    // whatever depth of submenu.
    EXPECT_EQ(0u, ids.count(40633) + ids.count(40634)) << "menu " << menu;
  }
  const std::vector<UINT> solids = ToolbarButtons(188);
  // Pins the solids palette itself: eighteen entries, counting separators if it had any, with
  // 40660 as the last.
  EXPECT_EQ(18u, solids.size());
  EXPECT_EQ(40660u, solids.back());
}

TEST(ProgramResources, AcceleratorTablesEndWithTheLastFlag) {
  for (UINT table : {110u, 111u}) {
    const std::vector<BYTE>* v = Data(RT_ACCELERATOR, table);
    ASSERT_NE(v, nullptr) << table;
    ASSERT_EQ(v->size() % 8, 0u);
    // An entry is 8 bytes: flags, key, command at offset 4, and padding.
    for (size_t at = 0; at < v->size(); at += 8) {
      bool last = at + 8 == v->size();
      // Compares both ways: the end flag must be on the last entry and on no earlier one. A flag
      // set too soon would hide the entries after it from a reader that stops there.
      EXPECT_EQ((W(*v, at) & 0x80) != 0, last);
      EXPECT_FALSE(Load(W(*v, at + 4)).empty()) << "command " << W(*v, at + 4);
    }
  }
}

TEST(ProgramResources, ToolbarsHaveImagesForEveryButton) {
  for (UINT bar : kToolbars) {
    const std::vector<BYTE>* v = Data(RT_TOOLBAR, bar);
    ASSERT_NE(v, nullptr) << "toolbar " << bar;
    ASSERT_EQ(W(*v, 0), 1);
    int w = W(*v, 2), h = W(*v, 4), n = W(*v, 6);
    // Four header words and one word per item, with nothing left over.
    ASSERT_EQ(v->size(), 8u + 2u * n);
    int buttons = 0;
    for (int i = 0; i < n; ++i) {
      UINT id = W(*v, 8 + 2 * i);
      // Separators have no picture. The strip holds tiles for real buttons only, which is why
      // these are counted apart from n.
      if (id == 0) continue;
      ++buttons;
      EXPECT_FALSE(Load(id).empty()) << "toolbar " << bar << " button " << id;
    }
    // This call refills the buffer v points to. w, h and n were copied out before, and v is not
    // read again until the next toolbar is loaded.
    const std::vector<BYTE>* bmp = Data(RT_BITMAP, bar);
    ASSERT_NE(bmp, nullptr) << "images of toolbar " << bar;
    // Width and height stand at offsets 4 and 8 of the bitmap header. A toolbar with 16-pixel
    // buttons, ten of them and two separators, needs a strip of 160 pixels, not 192.
    EXPECT_EQ(L(*bmp, 4), w * buttons) << bar;
    // Comparing with a positive height also requires the rows to be stored bottom-up, since a
    // negative height would mean top-down.
    EXPECT_EQ(L(*bmp, 8), h) << bar;
  }
  for (UINT high : {277u, 919u, 920u, 119u, 123u, 16139u, 16957u}) EXPECT_NE(Data(RT_BITMAP, high), nullptr) << high;
}

TEST(ProgramResources, PalettesMatchTheirToolbarsAndPlaceholders) {
  // Guards against a row dropped by accident, which the loop below could not notice.
  ASSERT_EQ(std::size(kPalettes), 39u);
  for (const Palette& p : kPalettes) {
    const std::vector<BYTE>* v = Data(RT_MENU, p.id);
    ASSERT_NE(v, nullptr) << "palette menu " << p.id;
    // The first top-level item is a popup with a title; its items are the commands.
    ASSERT_TRUE(W(*v, 4) & 0x10) << p.id;
    // Skips the header (4 bytes) and the popup's flags (2). Popups have no id, so the title starts
    // here.
    size_t at = 6;
    std::u16string title;
    while (W(*v, at) != 0) title.push_back(char16_t(W(*v, at))), at += 2;
    at += 2;
    EXPECT_FALSE(title.empty()) << p.id;
    // A vector, not a set: the order and any repeated id must survive for the comparison with the
    // toolbar.
    std::vector<UINT> commands;
    for (;;) {
      uint16_t flags = W(*v, at);
      // The palette is one flat list. A popup inside it would also have no id word, so this walk
      // would misread it; the test stops here instead.
      ASSERT_FALSE(flags & 0x10) << "palette " << p.id << " holds a sub-menu";
      // The flags are at at and the id two bytes on; both are stepped over together before the
      // text is skipped.
      commands.push_back(W(*v, at + 2));
      at += 4;
      while (W(*v, at) != 0) at += 2;
      at += 2;
      // The end flag of the popup's last child. It closes the palette's list, whatever follows at
      // the top level.
      if (flags & 0x80) break;
    }
    // Its hidden toolbar registers an image for every command of the grid, in the same order.
    EXPECT_EQ(ToolbarButtons(p.id), commands) << "palette toolbar " << p.id;
    // The palette replaces the placeholder with its first command on each subject toolbar.
    for (UINT bar : p.bars) {
      // The lookup has replaced the bytes v pointed to, so from the toolbar comparison on the test
      // works with its own copies, commands and p.
      std::vector<UINT> buttons = ToolbarButtons(bar);
      EXPECT_NE(std::find(buttons.begin(), buttons.end(), commands.front()), buttons.end())
          << "palette " << p.id << " has no placeholder " << commands.front() << " on toolbar " << bar;
    }
  }
  // Every placeholder of a subject toolbar belongs to a palette.
  for (UINT bar : {117u, 140u, 20005u, 151u, 180u, 176u}) {
    // The reverse of the check above. Ids are not filtered here, so a separator on one of these
    // toolbars would need a palette that begins with 0.
    for (UINT button : ToolbarButtons(bar)) {
      bool found = false;
      for (const Palette& p : kPalettes)
        if (!ToolbarButtons(p.id).empty() && ToolbarButtons(p.id).front() == button) found = true;
      EXPECT_TRUE(found) << "toolbar " << bar << " placeholder " << button;
    }
  }
}

// What the user reads: the main menu's items, the drawing toolbar's tips, the construction
// buttons' tips and the palettes' titles, as the program's command tables name them (the
// solids are 立体几何, solid geometry). A label that drifts from its command misleads.
struct CommandText {
  // One expected text for one command. The same pair serves for menu items, tips and, with the
  // palette's menu as the id, palette titles.
  UINT id;
  const char* text;  // GBK, as narrow literals compile
};

// The items of a standard menu template, as GBK: their texts by command id (popups by their
// label under id 0), and each command under its path of popup labels ("a/b/item").
void MenuItems(const std::vector<BYTE>& v, size_t& at, const std::string& path, std::multimap<UINT, std::string>& texts,
               std::multimap<UINT, std::string>& paths, int depth,
               std::vector<std::pair<UINT, std::string>>* inOrder = nullptr) {
  // Follows the same item layout as MenuCommands but keeps the texts. The three results describe
  // one walk: texts has everything, paths only commands with an id, inOrder the plain items as
  // they come.
  ASSERT_LT(depth, 8);
  for (;;) {
    const uint16_t flags = W(v, at);
    at += 2;
    UINT id = 0;
    if (!(flags & 0x10)) {
      id = W(v, at);
      at += 2;
    }
    std::u16string wide;
    while (W(v, at) != 0) wide.push_back(char16_t(W(v, at))), at += 2;
    at += 2;
    // Zeroed first, so the text is empty if nothing is converted. The length of -1 below makes the
    // conversion include the terminator.
    char gbk[512] = {};
    WideCharToMultiByte(CP_GBK, 0, reinterpret_cast<LPCWSTR>(wide.c_str()), -1, gbk, sizeof gbk, nullptr, nullptr);
    // Separators land under id 0 as well, with an empty text. A popup is entered before its
    // children, and equal keys keep their insertion order, so the first entry under 0 is the
    // menu's first popup if it comes before any separator.
    texts.emplace(id, gbk);
    // Popups are left out, but separators are kept as id 0 with an empty text, so a comparison
    // with this list also notices an extra separator.
    if (inOrder != nullptr && !(flags & 0x10)) inOrder->emplace_back(id, gbk);
    if (flags & 0x10) {
      // The path grows by one label per level and ends with a slash, for example
      // "化学图形(&C)/其它(&A)/". Labels keep their access keys, so the paths tests search for must have
      // them too.
      MenuItems(v, at, path + gbk + "/", texts, paths, depth + 1, inOrder);
    } else if (id != 0) {
      paths.emplace(id, path + gbk);
    }
    if (flags & 0x80) return;
  }
}

// With byPath the texts are full paths and popups and separators are absent; without it they are
// bare labels, with popups and separators under id 0. A missing menu gives an empty map either
// way.
std::multimap<UINT, std::string> MenuTexts(UINT menu, bool byPath = false) {
  std::multimap<UINT, std::string> texts, paths;
  const std::vector<BYTE>* v = Data(RT_MENU, menu);
  if (v == nullptr) return texts;
  size_t at = 4;
  MenuItems(*v, at, "", texts, paths, 0);
  return byPath ? paths : texts;
}

// The commands of a menu and their texts, in the menu's order (submenus walked in place).
std::vector<std::pair<UINT, std::string>> MenuInOrder(UINT menu) {
  // The maps sort by id and lose the menu's order, so this collects through the optional last
  // argument of MenuItems and discards the two maps.
  std::vector<std::pair<UINT, std::string>> items;
  std::multimap<UINT, std::string> texts, paths;
  const std::vector<BYTE>* v = Data(RT_MENU, menu);
  if (v == nullptr) return items;
  size_t at = 4;
  MenuItems(*v, at, "", texts, paths, 0, &items);
  return items;
}

// One command may stand in several menus with different labels, so one match among its entries is
// enough. With id 0 it searches the popup labels.
bool HasText(const std::multimap<UINT, std::string>& texts, UINT id, const std::string& text) {
  auto [from, to] = texts.equal_range(id);
  for (auto it = from; it != to; ++it)
    if (it->second == text) return true;
  return false;
}

// The tip: the part of the command's string after its line break.
std::string Tip(UINT id) {
  // Splits at the first line break: "打印文档\n打印[&P]" gives "打印[&P]". A string without a break is
  // returned whole, so there the prompt and the tip are the same text.
  const std::string s = Load(id);
  const size_t nl = s.find('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

// No help file ships: the help menus hold only 关于, and no menu, accelerator or toolbar button
// carries a help command (help index, finder, using help, context help, help, default help).
TEST(ProgramResources, NoMenuKeyOrButtonReachesTheHelpCommands) {
  // Covers the six ids from 57666 to 57671. 57664, the one entry expected in the help menus, lies
  // outside the range.
  auto isHelp = [](UINT id) { return id >= 57666 && id <= 57671; };
  for (UINT menu : {110u, 111u}) {
    std::vector<UINT> inHelpMenu;
    // rfind with position 0 tests only the start of the path, so it works as "begins with".
    // Entries in submenus of the help menu are caught as well.
    for (const auto& [id, path] : MenuTexts(menu, true))
      if (path.rfind("帮助(&H)/", 0) == 0) inHelpMenu.push_back(id);
    // Compares the whole list: a second entry fails the test, and so does a missing 关于.
    EXPECT_EQ(inHelpMenu, std::vector<UINT>{57664}) << "menu " << menu;
  }
  // These texts come without paths, so the loop also passes popups and separators, whose id 0 lies
  // outside the help range.
  for (UINT menu : kMenus)
    for (const auto& item : MenuTexts(menu)) EXPECT_FALSE(isHelp(item.first)) << "menu " << menu;
  for (UINT bar : kToolbars)
    for (UINT id : ToolbarButtons(bar)) EXPECT_FALSE(isHelp(id)) << "toolbar " << bar;
  for (UINT table : {110u, 111u}) {
    const std::vector<BYTE>* v = Data(RT_ACCELERATOR, table);
    ASSERT_NE(v, nullptr) << table;
    // Only whole 8-byte entries are read. The size itself is checked in
    // AcceleratorTablesEndWithTheLastFlag.
    for (size_t at = 0; at + 8 <= v->size(); at += 8) EXPECT_FALSE(isHelp(W(*v, at + 4))) << "keys " << table;
  }
}

TEST(ProgramResources, MenuItemsReadAsTheCommandTableNamesThem) {
  // Labels are compared in full, with access key, dots and the accelerator after the tab. A
  // changed shortcut in the text therefore fails here just like a changed word.
  const CommandText kItems[] = {
      {57634, "复制(&C)\tCtrl+C"},
      {57635, "剪切(&T)\tCtrl+X"},
      {20014, "删除\tDel"},
      {57637, "粘贴(&P)\tCtrl+V"},
      {57643, "撤消操作(&U)\tCtrl+Z"},
      {57644, "恢复撤消的操作(&R)\tCtrl+Y"},
      {57642, "全选(&A)\tCtrl+A"},
      {57636, "查找(&F)...\tCtrl+F"},
      {57641, "替换(&E)...\tCtrl+H"},
      {51139, "继续查找(&U)\tF3"},
      {51367, "截图(&P)..."},
      {20100, "字体(&F)..."},
      {20101, "段落(&P)..."},
      {51044, "项目符号和编号(&N)..."},
      {51133, "标题编号式样(&V)..."},
      {51036, "目录(&I)..."},
      {32000, "分栏(&L)..."},
      {51028, "插入页码(&U)..."},
      {51029, "插入分页符(&R)..."},
      {51167, "数学模式(&M)"},
      {57605, "页面设置(&U)..."},
      {51141, "插入表格(&I)..."},
      {51142, "插入行(在上方)(&A)"},
      {51143, "插入行(在下方)(&B)"},
      {51144, "插入列(在左侧)(&L)"},
      {51145, "插入列(在右侧)(&R)"},
      {51147, "删除行(&R)"},
      {51148, "删除列(&C)"},
      {51153, "合并单元格(&M)"},
      {51154, "拆分单元格(&P)..."},
      {51157, "斜线表头(&H)..."},
      {51158, "表格属性(&P)..."},
      {51164, "计算公式..."},
      {20110, "图形属性(&O)..."},
      {20105, "文字环绕(&E)..."},
      {20125, "置于文字上方(&T)"},
      {20126, "置于文字下方(&B)"},
      {20121, "置于顶层(&A)"},
      {20122, "置于底层(&Z)"},
      {20123, "上移一层(&U)"},
      {20124, "下移一层(&D)"},
      {31005, "旋转图形(&R)"},
      {31006, "图形组合(&G)"},
      {31007, "取消图形组合(&C)"},
      {51408, "水平均匀分布(&H)"},
      {51409, "纵向均匀分布(&V)"},
      {51410, "靠左对齐(&L)"},
      {51411, "水平居中对齐(&C)"},
      {51412, "靠右对齐(&R)"},
      {51413, "顶端对齐(&T)"},
      {51414, "纵向中间对齐(&M)"},
      {51415, "底部对齐(&B)"},
      {51421, "按矩形阵列拷贝图形(&R)"},
      {51423, "按直线阵列拷贝图形(&L)"},
      {51422, "按矩形框阵列拷贝图形(&F)"},
      {51424, "按圆阵列拷贝图形(&C)"},
      {51425, "在已知直线上阵列拷贝图形(&N)"},
      {51259, "关键点相连(&M)"},
      {51171, "存为图形组合文件(&S)..."},
      {51480, "插入图形组合文件(&I)..."},
      {51481, "插入分类资源(&R)..."},
      {51626, "存为图片(&W)..."},
      {51637, "水平方向翻转(&H)"},
      {51638, "垂直方向翻转(&V)"},
      {51639, "顺时针旋转90度(&C)"},
      {51640, "逆时针旋转90度(&A)"},
      {51641, "旋转180度(&R)"},
      {51176, "超级链接(&L)..."},
      {50000, "电子转移箭头"},
      {51174, "设置(&S)..."},
      {51403, "选择下一个图形(&N)"},
      {51404, "选点或边(&P)"},
      {51405, "移动(&M)"},
      {51406, "水平移动(&X)"},
      {51407, "竖直移动(&Y)"},
      {31000, "启用关键点连接(&J)"},
      {31001, "启用关联点热连接(&H)"},
      {51178, "段落标记(&A)"},
      {51027, "水平标尺(&R)"},
      {51026, "垂直标尺(&V)"},
      {51021, "显示比例(&Z)..."},
      {51498, "自动标注拼音"},
      {51499, "将汉字转化为拼音"},
      {51218, "切换方式(&S)..."},
  };
  std::multimap<UINT, std::string> texts;
  // merge moves the entries of each menu into one multimap. Equal ids are allowed, so nothing
  // stays behind, and a command found in two menus keeps both of its texts.
  for (UINT menu : {110u, 111u, 112u, 113u, 532u, 907u}) texts.merge(MenuTexts(menu));
  // Passes when one of the six menus carries the label. That every item of a command agrees is the
  // stricter check of the later tests.
  for (const CommandText& c : kItems) EXPECT_TRUE(HasText(texts, c.id, c.text)) << c.id << " " << c.text;
  // The geometry menu's solids and the solids palette.
  const std::multimap<UINT, std::string> main = MenuTexts(111);
  // Popups are filed under id 0, so this looks for a popup label wherever it stands in the menu.
  EXPECT_TRUE(HasText(main, 0, "立体几何"));
  // The second label differs only in its last character, 体 for 何, a slip that is easy to overlook
  // by eye.
  EXPECT_FALSE(HasText(main, 0, "立体几体"));
}

TEST(ProgramResources, ButtonTipsReadAsTheToolbarTablesNameThem) {
  // The drawing toolbar's fixed buttons and the construction buttons it adds for a selection.
  const CommandText kTips[] = {
      {51405, "移动图形"},
      {51406, "水平移动图形或控制点"},
      {51407, "竖直移动图形或控制点"},
      {51404, "选择图形的顶点或边"},
      {51221, "拉框选择图形"},
      {51401, "复选图形"},
      {51402, "减选图形"},
      {31000, "启用关键点连接"},
      {31001, "启用关联点热连接"},
      {31003, "连续画点或画线"},
      {40900, "图文框"},
      {40902, "图形框"},
      {40903, "文字框"},
      {40904, "纵向文字框"},
      {40911, "插入图片"},
      {51141, "插入表格"},
      {40912, "统计图"},
      {51481, "插入分类资源"},
      {20110, "图形属性"},
      {20105, "文字环绕方式"},
      {51176, "媒体链接"},
      {31005, "旋转图形"},
      {40920, "标注文字"},
      {40101, "作已知点的射线"},
      {40102, "以一点为圆心作圆"},
      {40103, "过两点作线段"},
      {40104, "过两点作椭圆"},
      {40105, "以一点为圆心过另外一点作圆"},
      {40116, "三点构建三角形"},
      {40106, "过三点作弧"},
      {40107, "多点填充"},
      {40108, "在直线上取点"},
      {40109, "在直线上取中点"},
      {40110, "作直线的延长线"},
      {40141, "作直线的平行线"},
      {40112, "过一点作直线的平行线"},
      {40140, "作直线的垂线"},
      {40111, "过一点作直线的垂线"},
      {40142, "作直线的垂直平分线"},
      {40114, "求两条直线的交点"},
      {40143, "作两直线夹角的平分线"},
      {40115, "标注两直线的夹角"},
      {40117, "标注两直线的垂直夹角"},
      {40113, "标注角度弧度"},
      {40130, "延长直线到另一条直线上"},
      {40131, "延长直线到圆弧上"},
      {40132, "延长两直线到相交点"},
      {40133, "截去两直线在相交点以外的部分"},
      {40134, "两直线圆导角"},
      {41114, "圆弧地面导角"},
      {40136, "将直线断成两条"},
      {40201, "标注角度弧度"},
      {40202, "作三角形的角平分线"},
      {40203, "作三角形一边的中线"},
      {40204, "作三角形一边的高"},
      {40205, "作三角形的中位线"},
      {40206, "过三顶点作弧"},
      {40207, "作三角形的外接圆"},
      {40208, "作三角形的内切圆"},
      {40209, "作全等三角形"},
      {40210, "作相似三角形"},
      {40301, "在圆上选点"},
      {40302, "作圆的半径"},
      {40303, "作圆的直径"},
      {40304, "作圆的弦"},
      {40308, "求直线与圆的交点"},
      {40309, "求两圆的交点"},
      {40305, "作圆的外切圆"},
      {40306, "作圆的内切圆"},
      {40312, "作圆的切线"},
      {40313, "过圆上一点作圆的切线"},
      {40307, "过圆外一点作圆的切线"},
      {40310, "作两圆的外公切线"},
      {40311, "作两圆的内公切线"},
      {40401, "作正多边形的外接圆"},
      {40402, "作正多边形的内切圆"},
      {40403, "创建全等对象"},
      {40404, "创建相似对象"},
      {40410, "作点关于直线的对称点"},
      {40411, "作直线关于另一直线的对称直线"},
      {40412, "作关于直线的对称多边形"},
      {40406, "按逻辑关系填充"},
      {40407, "按路径填充"},
      {40660, "展开图"},
      {40502, "在坐标系上定义点"},
      {40503, "在坐标系上定义直线"},
      {40504, "在坐标系上定义抛物线"},
      {40505, "在坐标系上定义椭圆"},
      {40506, "在坐标系上定义双曲线"},
      {40507, "在坐标系上定义指数对数函数"},
      {40508, "在坐标系上定义正弦余弦函数"},
      {40509, "在坐标系上定义反正弦反余弦函数"},
      {40510, "在坐标系上定义正切余切反正切反余切函数"},
      {40511, "在坐标系上定义任意数字曲线"},
      {40512, "在坐标系上定义极坐标曲线"},
      {40513, "在坐标系上定义参数方程曲线"},
      {40514, "在坐标系上画点"},
      {40515, "在坐标系上画直线"},
      {40516, "在坐标系上画椭圆"},
      {40517, "在坐标系上画抛物线"},
      {40518, "在坐标系上画抛物线"},
      {40520, "在坐标系上画双曲线"},
      {40519, "在坐标系上画双曲线"},
      {40123, "在水平方向上标注尺寸"},
      {40124, "在竖直方向的标注尺寸"},
      {40125, "在斜方向上标注尺寸"},
      {40126, "标注角度"},
      {40127, "直径标注"},
      {40128, "标注半径"},
  };
  // Compares only the part after the line break. The prompt before it may differ, and a string
  // with no break is compared whole.
  for (const CommandText& c : kTips) EXPECT_EQ(Tip(c.id), c.text) << c.id;
}

TEST(ProgramResources, PaletteTitlesReadAsTheToolbarTableNamesThem) {
  const CommandText kTitles[] = {
      {118, "括号"},
      {127, "分式/根式/方框"},
      {20001, "算术式"},
      {20002, "映射框"},
      {130, "上下标"},
      {137, "求和符"},
      {135, "积分"},
      {139, "顶线和底线"},
      {133, "标签箭头"},
      {136, "乘积和集合论"},
      {138, "矩阵"},
      {149, "关系符号"},
      {147, "运算符号"},
      {141, "箭头符号"},
      {143, "逻辑和集合符号"},
      {148, "其他符号"},
      {144, "希腊字母"},
      {189, "点和线"},
      {391, "曲线"},
      {152, "多边形"},
      {155, "三角形"},
      {157, "圆"},
      {188, "立体几何图形"},
      {162, "解析几何图形"},
      {380, "标注"},
      {390, "图形阵列化"},
      {501, "箭头"},
      {142, "流程图"},
      {164, "力学/热学"},
      {168, "电学"},
      {169, "电磁学"},
      {166, "光学"},
      {20003, "物理实物图"},
      {173, "化学器件"},
      {196, "方程式与物质结构"},
      {192, "有机化学"},
      {20004, "成套装置图"},
      {20008, "语文"},
      {384, "拼音"},
  };
  for (const CommandText& c : kTitles) {
    const std::multimap<UINT, std::string> texts = MenuTexts(c.id);
    // Must come before the line that reads the first entry, since a missing menu gives an empty
    // map with no first entry.
    ASSERT_FALSE(texts.empty()) << c.id;
    // The map is ordered by id and popups have id 0. The palette's popup is filed before its
    // children, so it stays ahead of any separator, and the first entry is the title.
    EXPECT_EQ(texts.begin()->second, c.text) << "palette " << c.id;
  }
}

// The palettes name each object as the object tables do: the switch of type 3513, drawn open,
// is 开关(开), the closed one of 3514 开关(关), as on the symbol's type page; the switches of
// 3515 to 3517 are 三相开关, the charge marks 正电子 and 负电子, as their type page calls them.
TEST(ProgramResources, PaletteItemsReadAsTheObjectTablesNameThem) {
  const CommandText kItems[] = {
      {40106, "过三点作弧"},
      {40113, "标注角度弧度"},
      {40116, "三点构建三角形"},
      {40201, "标注角度弧度"},
      {40206, "过三顶点作弧"},
      {40207, "作三角形的外接圆"},
      {40208, "作三角形的内切圆"},
      {40600, "正方体"},
      {40601, "长方体"},
      {40612, "正棱柱"},
      {40621, "正棱锥"},
      {40622, "正四面体"},
      {40624, "正棱台"},
      {40630, "圆柱"},
      {40631, "圆锥"},
      {40632, "圆台"},
      {40640, "球"},
      {40651, "平面"},
      {40652, "两相交平面"},
      {41030, "电路连接组件1"},
      {41031, "电路连接组件2"},
      {41501, "电源"},
      {41502, "电灯"},
      {41503, "普通电阻"},
      {41504, "滑动电阻"},
      {41505, "微调电阻"},
      {41506, "变阻器"},
      {41507, "电容"},
      {41508, "可变电容器"},
      {41509, "电解电容器"},
      {41510, "二极管"},
      {41511, "三极管(外)"},
      {41512, "三极管(内)"},
      {41513, "开关(开)"},
      {41514, "开关(关)"},
      {41518, "保险丝"},
      {41519, "电铃"},
      {41520, "扬声器"},
      {41521, "地线"},
      {41522, "天线"},
      {41601, "电流表"},
      {41602, "毫安表"},
      {41603, "微安表"},
      {41604, "伏特表"},
      {41605, "电动机"},
      {41701, "进磁场"},
      {41702, "出磁场"},
      {41703, "上磁场"},
      {41704, "下磁场"},
      {41705, "左磁场"},
      {41706, "右磁场"},
      {41713, "进电流"},
      {41714, "圆形进磁场"},
      {41715, "圆形出磁场"},
      {43002, "锥形瓶"},
      {43003, "圆底烧瓶"},
      {43004, "平底烧瓶"},
      {43005, "蒸馏烧瓶"},
      {43006, "集气瓶"},
      {43007, "容量瓶"},
      {43008, "量筒"},
      {43009, "试剂瓶"},
      {43010, "水槽"},
      {43101, "试管"},
      {43102, "吸液管"},
      {43103, "试剂滴管"},
      {43104, "酸式滴定管"},
      {43105, "碱式滴定管"},
      {43106, "干燥管"},
      {43107, "尖嘴管1"},
      {43108, "尖嘴管2"},
      {43109, "连接管"},
      {43110, "直导管"},
      {43111, "弯导管1"},
      {43112, "弯导管2"},
      {43113, "带口试管"},
      {43201, "漏斗"},
      {43202, "长颈漏斗"},
      {43203, "分液漏斗"},
      {43204, "锥形漏斗"},
      {41515, "三相开关(关)"},
      {41516, "三相开关(开1)"},
      {41517, "三相开关(开2)"},
      {41711, "正电子"},
      {41712, "负电子"},
  };
  std::multimap<UINT, std::string> texts;
  // Gathers the two main menus and the 39 palettes, because a command can be offered in both and
  // must then read the same.
  for (UINT menu : {110u, 111u}) texts.merge(MenuTexts(menu));
  for (const Palette& p : kPalettes) texts.merge(MenuTexts(p.id));
  // Every item that carries the command, in the menus and in the palettes, and its tip.
  for (const CommandText& c : kItems) {
    // Needed besides the loop below: for a command that nothing carries, the loop would have no
    // entries and would pass without checking anything.
    EXPECT_TRUE(HasText(texts, c.id, c.text)) << c.id << " " << c.text;
    auto [from, to] = texts.equal_range(c.id);
    // Stricter than HasText: each item with this id must have exactly this label, so one differing
    // copy fails.
    for (auto it = from; it != to; ++it) EXPECT_EQ(it->second, c.text) << c.id;
    EXPECT_EQ(Tip(c.id), c.text) << c.id;
  }
}

// Every command the command tables name, with its item text, its tip and its status-bar prompt
// as they give them (a null where a table gives none of that text). Every item that carries the
// command, in the menus and in the palettes, reads its text; a main-menu item may add its access
// key "(&X)" and accelerator to a text given without them, and a palette item may leave off the
// access key of a text given with one.
struct CommandTexts {
  // The key of the row. CommandsReadAsTheirTablesNameThem refuses a second row with the same id.
  UINT id;
  // Null means the menus are not checked for this command. Any other value also requires at least
  // one menu or palette to carry it.
  const char* menu;
  // Compared exactly with what Tip returns, so spaces count too: the row for 43800 begins its tip
  // with one.
  const char* tip;
  // Compared with the part of the string before its line break, or with the whole string if it has
  // none.
  const char* prompt;
};
// The texts are taken as they are, odd ones included, so 40641 has its two words in one order in
// the menu and in the other in the tip. The groups are for reading only: the test treats each row
// by itself and does not depend on their order.
const CommandTexts kCommandTexts[] = {
    // The file menus.
    {57600, "新建(&N)\tCtrl+N", nullptr, nullptr},
    {57601, "打开(&O)...\tCtrl+O", nullptr, nullptr},
    {51622, "打开RTF文件(&R)...", nullptr, nullptr},
    {51631, "打开模板文件(&T)...", nullptr, nullptr},
    {57606, "打印设置(&R)...", nullptr, nullptr},
    {57609, "预览和打印(&P)...", nullptr, nullptr},
    // The drawing toolbar's constructions (their menu texts are their tips).
    {40101, "作已知点的射线", "作已知点的射线", nullptr},
    {40102, "以一点为圆心作圆", "以一点为圆心作圆", nullptr},
    {40103, "过两点作线段", "过两点作线段", nullptr},
    {40104, "过两点作椭圆", "过两点作椭圆", nullptr},
    {40105, "以一点为圆心过另外一点作圆", "以一点为圆心过另外一点作圆", nullptr},
    {40116, "三点构建三角形", "三点构建三角形", nullptr},
    {40106, "过三点作弧", "过三点作弧", nullptr},
    {40107, "多点填充", "多点填充", nullptr},
    {40108, "在直线上取点", "在直线上取点", nullptr},
    {40109, "在直线上取中点", "在直线上取中点", nullptr},
    {40110, "作直线的延长线", "作直线的延长线", nullptr},
    {40141, "作直线的平行线", "作直线的平行线", nullptr},
    {40112, "过一点作直线的平行线", "过一点作直线的平行线", nullptr},
    {40140, "作直线的垂线", "作直线的垂线", nullptr},
    {40111, "过一点作直线的垂线", "过一点作直线的垂线", nullptr},
    {40142, "作直线的垂直平分线", "作直线的垂直平分线", nullptr},
    {40114, "求两条直线的交点", "求两条直线的交点", nullptr},
    {40143, "作两直线夹角的平分线", "作两直线夹角的平分线", nullptr},
    {40115, "标注两直线的夹角", "标注两直线的夹角", nullptr},
    {40117, "标注两直线的垂直夹角", "标注两直线的垂直夹角", nullptr},
    {40113, "标注角度弧度", "标注角度弧度", nullptr},
    {40130, "延长直线到另一条直线上", "延长直线到另一条直线上", nullptr},
    {40131, "延长直线到圆弧上", "延长直线到圆弧上", nullptr},
    {40132, "延长两直线到相交点", "延长两直线到相交点", nullptr},
    {40133, "截去两直线在相交点以外的部分", "截去两直线在相交点以外的部分", nullptr},
    {40134, "两直线圆导角", "两直线圆导角", nullptr},
    {41114, "圆弧地面导角", "圆弧地面导角", nullptr},
    {40136, "将直线断成两条", "将直线断成两条", nullptr},
    {40201, "标注角度弧度", "标注角度弧度", nullptr},
    {40202, "作三角形的角平分线", "作三角形的角平分线", "作三角形的角平分线"},
    {40203, "作三角形一边的中线", "作三角形一边的中线", "作三角形一边的中线"},
    {40204, "作三角形一边的高", "作三角形一边的高", "作三角形一边的高"},
    {40205, "作三角形的中位线", "作三角形的中位线", "作三角形的中位线"},
    {40206, "过三顶点作弧", "过三顶点作弧", nullptr},
    {40207, "作三角形的外接圆", "作三角形的外接圆", nullptr},
    {40208, "作三角形的内切圆", "作三角形的内切圆", nullptr},
    {40209, "作全等三角形", "作全等三角形", nullptr},
    {40210, "作相似三角形", "作相似三角形", nullptr},
    {40301, "在圆上选点", "在圆上选点", nullptr},
    {40302, "作圆的半径", "作圆的半径", nullptr},
    {40303, "作圆的直径", "作圆的直径", nullptr},
    {40304, "作圆的弦", "作圆的弦", nullptr},
    {40308, "求直线与圆的交点", "求直线与圆的交点", nullptr},
    {40309, "求两圆的交点", "求两圆的交点", nullptr},
    {40305, "作圆的外切圆", "作圆的外切圆", nullptr},
    {40306, "作圆的内切圆", "作圆的内切圆", nullptr},
    {40312, "作圆的切线", "作圆的切线", nullptr},
    {40313, "过圆上一点作圆的切线", "过圆上一点作圆的切线", nullptr},
    {40307, "过圆外一点作圆的切线", "过圆外一点作圆的切线", nullptr},
    {40310, "作两圆的外公切线", "作两圆的外公切线", nullptr},
    {40311, "作两圆的内公切线", "作两圆的内公切线", nullptr},
    {40401, "作正多边形的外接圆", "作正多边形的外接圆", nullptr},
    {40402, "作正多边形的内切圆", "作正多边形的内切圆", nullptr},
    {40403, "创建全等对象", "创建全等对象", nullptr},
    {40404, "创建相似对象", "创建相似对象", nullptr},
    {40410, "作点关于直线的对称点", "作点关于直线的对称点", nullptr},
    {40411, "作直线关于另一直线的对称直线", "作直线关于另一直线的对称直线", nullptr},
    {40412, "作关于直线的对称多边形", "作关于直线的对称多边形", nullptr},
    {40406, "按逻辑关系填充", "按逻辑关系填充", nullptr},
    {40407, "按路径填充", "按路径填充", nullptr},
    {40660, "展开图", "展开图", nullptr},
    {40502, "在坐标系上定义点", "在坐标系上定义点", nullptr},
    {40503, "在坐标系上定义直线", "在坐标系上定义直线", nullptr},
    {40504, "在坐标系上定义抛物线", "在坐标系上定义抛物线", nullptr},
    {40505, "在坐标系上定义椭圆", "在坐标系上定义椭圆", nullptr},
    {40506, "在坐标系上定义双曲线", "在坐标系上定义双曲线", nullptr},
    {40507, "在坐标系上定义指数对数函数", "在坐标系上定义指数对数函数", nullptr},
    {40508, "在坐标系上定义正弦余弦函数", "在坐标系上定义正弦余弦函数", nullptr},
    {40509, "在坐标系上定义反正弦反余弦函数", "在坐标系上定义反正弦反余弦函数", nullptr},
    {40510, "在坐标系上定义正切余切反正切反余切函数", "在坐标系上定义正切余切反正切反余切函数", nullptr},
    {40511, "在坐标系上定义任意数字曲线", "在坐标系上定义任意数字曲线", nullptr},
    {40512, "在坐标系上定义极坐标曲线", "在坐标系上定义极坐标曲线", nullptr},
    {40513, "在坐标系上定义参数方程曲线", "在坐标系上定义参数方程曲线", nullptr},
    {40514, "在坐标系上画点", "在坐标系上画点", nullptr},
    {40515, "在坐标系上画直线", "在坐标系上画直线", nullptr},
    {40516, "在坐标系上画椭圆", "在坐标系上画椭圆", nullptr},
    {40517, "在坐标系上画抛物线", "在坐标系上画抛物线", nullptr},
    {40518, "在坐标系上画抛物线", "在坐标系上画抛物线", nullptr},
    {40520, "在坐标系上画双曲线", "在坐标系上画双曲线", nullptr},
    {40519, "在坐标系上画双曲线", "在坐标系上画双曲线", nullptr},
    {40123, "在水平方向上标注尺寸", "在水平方向上标注尺寸", nullptr},
    {40124, "在竖直方向的标注尺寸", "在竖直方向的标注尺寸", nullptr},
    {40125, "在斜方向上标注尺寸", "在斜方向上标注尺寸", nullptr},
    {40126, "标注角度", "标注角度", nullptr},
    {40127, "直径标注", "直径标注", "标注直径"},
    {40128, "标注半径", "标注半径", nullptr},
    // The palette objects the document window's keys insert.
    {36101, "小括号或圆括号", "小括号或圆括号", nullptr},
    {36102, "中括号或方括号", "中括号或方括号", nullptr},
    {36103, "大括号或花括号", "大括号或花括号", nullptr},
    {36105, "竖括号", "竖括号", nullptr},
    {36001, "标准尺寸竖分式", "标准尺寸竖分式", nullptr},
    {36011, "平方根", "平方根", nullptr},
    {36213, "上标", "上标", nullptr},
    {36214, "下标", "下标", nullptr},
    {36215, "上下标", "上下标", nullptr},
    {36410, "弧顶线", "弧顶线", nullptr},
    {36703, "2行2列矩阵", "2行2列矩阵", nullptr},
    // The document window's commands: item text, or the tip where no menu carries one.
    {57634, "复制(&C)\tCtrl+C", nullptr, nullptr},
    {57635, "剪切(&T)\tCtrl+X", nullptr, nullptr},
    {20014, "删除\tDel", nullptr, nullptr},
    {57637, "粘贴(&P)\tCtrl+V", nullptr, nullptr},
    {57643, "撤消操作(&U)\tCtrl+Z", nullptr, nullptr},
    {57644, "恢复撤消的操作(&R)\tCtrl+Y", nullptr, nullptr},
    {57642, "全选(&A)\tCtrl+A", nullptr, nullptr},
    {57636, "查找(&F)...\tCtrl+F", nullptr, nullptr},
    {57641, "替换(&E)...\tCtrl+H", nullptr, nullptr},
    {51139, "继续查找(&U)\tF3", nullptr, nullptr},
    {51367, "截图(&P)...", nullptr, nullptr},
    {20100, "字体(&F)...", nullptr, nullptr},
    {20101, "段落(&P)...", nullptr, nullptr},
    {51044, "项目符号和编号(&N)...", nullptr, nullptr},
    {51133, "标题编号式样(&V)...", nullptr, nullptr},
    {51036, "目录(&I)...", nullptr, nullptr},
    {32000, "分栏(&L)...", nullptr, nullptr},
    {51028, "插入页码(&U)...", nullptr, nullptr},
    {51029, "插入分页符(&R)...", nullptr, nullptr},
    {51167, "数学模式(&M)", nullptr, nullptr},
    {57605, "页面设置(&U)...", nullptr, nullptr},
    {51141, "插入表格(&I)...", nullptr, nullptr},
    {51142, "插入行(在上方)(&A)", nullptr, nullptr},
    {51143, "插入行(在下方)(&B)", nullptr, nullptr},
    {51144, "插入列(在左侧)(&L)", nullptr, nullptr},
    {51145, "插入列(在右侧)(&R)", nullptr, nullptr},
    {51147, "删除行(&R)", nullptr, nullptr},
    {51148, "删除列(&C)", nullptr, nullptr},
    {51153, "合并单元格(&M)", nullptr, nullptr},
    {51154, "拆分单元格(&P)...", nullptr, nullptr},
    {51157, "斜线表头(&H)...", nullptr, nullptr},
    {51158, "表格属性(&P)...", nullptr, nullptr},
    {51164, "计算公式...", nullptr, nullptr},
    {51159, nullptr, "设置行高", nullptr},
    {51160, nullptr, "设置列宽", nullptr},
    {51161, nullptr, "平均分布各行", nullptr},
    {51162, nullptr, "平均分布各列", nullptr},
    {20110, "图形属性(&O)...", nullptr, nullptr},
    {20105, "文字环绕(&E)...", nullptr, nullptr},
    {20125, "置于文字上方(&T)", nullptr, nullptr},
    {20126, "置于文字下方(&B)", nullptr, nullptr},
    {20121, "置于顶层(&A)", nullptr, nullptr},
    {20122, "置于底层(&Z)", nullptr, nullptr},
    {20123, "上移一层(&U)", nullptr, nullptr},
    {20124, "下移一层(&D)", nullptr, nullptr},
    {31005, "旋转图形(&R)", nullptr, nullptr},
    {31006, "图形组合(&G)", nullptr, nullptr},
    {31007, "取消图形组合(&C)", nullptr, nullptr},
    {51408, "水平均匀分布(&H)", nullptr, nullptr},
    {51409, "纵向均匀分布(&V)", nullptr, nullptr},
    {51410, "靠左对齐(&L)", nullptr, nullptr},
    {51411, "水平居中对齐(&C)", nullptr, nullptr},
    {51412, "靠右对齐(&R)", nullptr, nullptr},
    {51413, "顶端对齐(&T)", nullptr, nullptr},
    {51414, "纵向中间对齐(&M)", nullptr, nullptr},
    {51415, "底部对齐(&B)", nullptr, nullptr},
    {51421, "按矩形阵列拷贝图形(&R)", nullptr, nullptr},
    {51423, "按直线阵列拷贝图形(&L)", nullptr, nullptr},
    {51422, "按矩形框阵列拷贝图形(&F)", nullptr, nullptr},
    {51424, "按圆阵列拷贝图形(&C)", nullptr, nullptr},
    {51425, "在已知直线上阵列拷贝图形(&N)", nullptr, nullptr},
    {51259, "关键点相连(&M)", nullptr, nullptr},
    {51171, "存为图形组合文件(&S)...", nullptr, nullptr},
    {51480, "插入图形组合文件(&I)...", nullptr, nullptr},
    {51481, "插入分类资源(&R)...", nullptr, nullptr},
    {51626, "存为图片(&W)...", nullptr, nullptr},
    {51637, "水平方向翻转(&H)", nullptr, nullptr},
    {51638, "垂直方向翻转(&V)", nullptr, nullptr},
    {51639, "顺时针旋转90度(&C)", nullptr, nullptr},
    {51640, "逆时针旋转90度(&A)", nullptr, nullptr},
    {51641, "旋转180度(&R)", nullptr, nullptr},
    {51176, "超级链接(&L)...", nullptr, nullptr},
    {50000, "电子转移箭头", nullptr, nullptr},
    {51174, "设置(&S)...", nullptr, nullptr},
    {51221, nullptr, "拉框选择图形", nullptr},
    {51401, nullptr, "复选图形", nullptr},
    {51402, nullptr, "减选图形", nullptr},
    {51403, "选择下一个图形(&N)", nullptr, nullptr},
    {51404, "选点或边(&P)", nullptr, nullptr},
    {51405, "移动(&M)", nullptr, nullptr},
    {51406, "水平移动(&X)", nullptr, nullptr},
    {51407, "竖直移动(&Y)", nullptr, nullptr},
    {31000, "启用关键点连接(&J)", nullptr, nullptr},
    {31001, "启用关联点热连接(&H)", nullptr, nullptr},
    {31003, nullptr, "连续画点或画线", nullptr},
    {51178, "段落标记(&A)", nullptr, nullptr},
    {51027, "水平标尺(&R)", nullptr, nullptr},
    {51026, "垂直标尺(&V)", nullptr, nullptr},
    {51021, "显示比例(&Z)...", nullptr, nullptr},
    {51498, "自动标注拼音", nullptr, nullptr},
    {51499, "将汉字转化为拼音", nullptr, nullptr},
    {51605, nullptr, "维护汉字笔画动画", nullptr},
    {51218, "切换方式(&S)...", nullptr, nullptr},
    {51017, nullptr, "另存为Web页", nullptr},
    // Arithmetic layouts.
    {36030, "通用算术式", nullptr, nullptr},
    {36039, "无结果框的通用算术式", nullptr, nullptr},
    {36031, "加法式", nullptr, nullptr},
    {36032, "三数加法式", nullptr, nullptr},
    {36033, "减法式", nullptr, nullptr},
    {36034, "乘法式(乘数是一位数)", nullptr, nullptr},
    {36035, "乘法式(乘数是两位数)", nullptr, nullptr},
    {36036, "乘法式(乘数是三位数)", nullptr, nullptr},
    // Division layouts.
    {36020, "长除法", nullptr, nullptr},
    {36021, "带商的长除法", nullptr, nullptr},
    {36037, "长除法式", nullptr, nullptr},
    {36038, "短除法式", nullptr, nullptr},
    // Map frames and the box column.
    {36060, "映射框", nullptr, nullptr},
    {36061, "双映射框", nullptr, nullptr},
    {36062, "带顶标的双映射框", nullptr, nullptr},
    {36063, "三映射框", nullptr, nullptr},
    {36064, "带顶标的三映射框", nullptr, nullptr},
    {36065, "方格列", nullptr, nullptr},
    // Text frames.
    {40903, nullptr, "文字框", nullptr},
    {40904, nullptr, "纵向文字框", nullptr},
    {40920, nullptr, "标注文字", nullptr},
    {40900, nullptr, "图文框", nullptr},
    {40902, nullptr, "图形框", nullptr},
    // Dimensions.
    {40120, "水平尺寸标注", nullptr, nullptr},
    {40121, "竖直尺寸标注", nullptr, nullptr},
    {40122, "斜的尺寸标注", nullptr, nullptr},
    // Solids (the tip of 40641 reverses its two words).
    {40600, "正方体", nullptr, nullptr},
    {40601, "长方体", nullptr, nullptr},
    {40612, "正棱柱", nullptr, nullptr},
    {40621, "正棱锥", nullptr, nullptr},
    {40622, "正四面体", nullptr, nullptr},
    {40624, "正棱台", nullptr, nullptr},
    {40630, "圆柱", nullptr, nullptr},
    {40631, "圆锥", nullptr, nullptr},
    {40632, "圆台", nullptr, nullptr},
    {40640, "球", nullptr, nullptr},
    {40641, "球缺、球冠", "球冠、球缺", nullptr},
    {40651, "平面", nullptr, nullptr},
    {40652, "两相交平面", nullptr, nullptr},
    // Flasks and bottles.
    {43002, "锥形瓶", nullptr, nullptr},
    {43003, "圆底烧瓶", nullptr, nullptr},
    {43004, "平底烧瓶", nullptr, nullptr},
    {43005, "蒸馏烧瓶", nullptr, nullptr},
    {43006, "集气瓶", nullptr, nullptr},
    {43007, "容量瓶", nullptr, nullptr},
    {43009, "试剂瓶", nullptr, nullptr},
    // Tubes, cylinder and trough.
    {43101, "试管", nullptr, nullptr},
    {43113, "带口试管", nullptr, nullptr},
    {43008, "量筒", nullptr, nullptr},
    {43010, "水槽", nullptr, nullptr},
    // Pipettes and burettes.
    {43102, "吸液管", nullptr, nullptr},
    {43103, "试剂滴管", nullptr, nullptr},
    {43104, "酸式滴定管", nullptr, nullptr},
    {43105, "碱式滴定管", nullptr, nullptr},
    // Drying tube and connecting tubes.
    {43106, "干燥管", nullptr, nullptr},
    {43107, "尖嘴管1", nullptr, nullptr},
    {43108, "尖嘴管2", nullptr, nullptr},
    {43109, "连接管", nullptr, nullptr},
    {43110, "直导管", nullptr, nullptr},
    {43111, "弯导管1", nullptr, nullptr},
    {43112, "弯导管2", nullptr, nullptr},
    // Funnels.
    {43201, "漏斗", nullptr, nullptr},
    {43202, "长颈漏斗", nullptr, nullptr},
    {43203, "分液漏斗", nullptr, nullptr},
    {43204, "锥形漏斗", nullptr, nullptr},
    // Stand, burners, generator, condenser, clamps, flames, spoons and dishes.
    {43301, "铁架台", nullptr, nullptr},
    {43302, "酒精灯", nullptr, nullptr},
    {43303, "酒精喷灯", nullptr, nullptr},
    {43304, "启普发生器", nullptr, nullptr},
    {43305, "冷凝管", nullptr, nullptr},
    {43306, "温度计", nullptr, nullptr},
    {43307, "铁夹", nullptr, nullptr},
    {43308, "铁圈及石棉网", nullptr, nullptr},
    {43309, "试管夹", nullptr, nullptr},
    {43310, "橡皮管夹", nullptr, nullptr},
    {43311, "玻璃棒", nullptr, nullptr},
    {43312, "火焰1", nullptr, nullptr},
    {43313, "火焰2", nullptr, nullptr},
    {43314, "喷灯火焰", nullptr, nullptr},
    {43315, "水滴", nullptr, nullptr},
    {43401, "燃烧匙", nullptr, nullptr},
    {43402, "药勺", nullptr, nullptr},
    {43403, "水槽", nullptr, nullptr},
    {43404, "蒸发皿", nullptr, nullptr},
    {43405, "表面皿", nullptr, nullptr},
    {43500, "核外电子分布图(&E)", nullptr, nullptr},
    // Atom and group labels: the item is the label's text, the tip the element or 结构式.
    {43850, "C", "C元素", nullptr},
    {43851, "H", "H元素", nullptr},
    {43852, "O", "O元素", nullptr},
    {43853, "N", "N元素", nullptr},
    {43854, "Cl", "Cl元素", nullptr},
    {43855, "Br", "Br元素", nullptr},
    {43856, "CH", "结构式", nullptr},
    {43857, "CH2", "结构式", nullptr},
    {43858, "CH3", "结构式", nullptr},
    {43859, "OH", "结构式", nullptr},
    {43860, "NO2", "结构式", nullptr},
    {43861, "NH2", "结构式", nullptr},
    {43862, "COOH", "结构式", nullptr},
    {43863, "SO3H", "结构式", nullptr},
    {43864, "m", "结构式", nullptr},
    {43865, "n", "结构式", nullptr},
    {43800, "分子式框", " 化学分子式输入框", nullptr},
    // Bonds.
    {43801, "单键", "单键", nullptr},
    {43802, "双键", "双键", nullptr},
    {43803, "三键", "三键", nullptr},
    {43804, "粗键", "粗键", nullptr},
    {43805, "楔形键", "楔形键", nullptr},
    {43806, "虚楔形键", "虚楔形键", nullptr},
    // Rings (43833's item is 苯环2).
    {43820, "三角形", "三角形", nullptr},
    {43821, "四边形", "四边形", nullptr},
    {43822, "五边形", "五边形", nullptr},
    {43823, "六边形", "六边形", nullptr},
    {43824, "多边形", "多边形", nullptr},
    {43832, "苯环1", "苯环1", nullptr},
    {43833, "苯环2", "苯环（含椭圆）", nullptr},
    {43830, "椭圆环", "椭圆环", nullptr},
    // Circuit symbols.
    {41501, "电源", nullptr, nullptr},
    {41502, "电灯", nullptr, nullptr},
    {41503, "普通电阻", nullptr, nullptr},
    {41504, "滑动电阻", nullptr, nullptr},
    {41505, "微调电阻", nullptr, nullptr},
    {41507, "电容", nullptr, nullptr},
    {41508, "可变电容器", nullptr, nullptr},
    {41509, "电解电容器", nullptr, nullptr},
    {41510, "二极管", nullptr, nullptr},
    {41513, "开关(开)", nullptr, nullptr},
    {41514, "开关(关)", nullptr, nullptr},
    {41518, "保险丝", nullptr, nullptr},
    {41601, "电流表", nullptr, nullptr},
    {41602, "毫安表", nullptr, nullptr},
    {41603, "微安表", nullptr, nullptr},
    {41604, "伏特表", nullptr, nullptr},
    {41605, "电动机", nullptr, nullptr},
    // Circuit blocks.
    {41030, "电路连接组件1", nullptr, nullptr},
    {41031, "电路连接组件2", nullptr, nullptr},
    {41511, "三极管(外)", nullptr, nullptr},
    {41512, "三极管(内)", nullptr, nullptr},
    {41515, "三相开关(关)", nullptr, nullptr},
    {41516, "三相开关(开1)", nullptr, nullptr},
    {41517, "三相开关(开2)", nullptr, nullptr},
    {41506, "变阻器", nullptr, nullptr},
    {41519, "电铃", nullptr, nullptr},
    {41520, "扬声器", nullptr, nullptr},
    {41521, "地线", nullptr, nullptr},
    {41522, "天线", nullptr, nullptr},
    // Fields and charge marks.
    {41701, "进磁场", nullptr, nullptr},
    {41702, "出磁场", nullptr, nullptr},
    {41703, "上磁场", nullptr, nullptr},
    {41704, "下磁场", nullptr, nullptr},
    {41705, "左磁场", nullptr, nullptr},
    {41706, "右磁场", nullptr, nullptr},
    {41714, "圆形进磁场", nullptr, nullptr},
    {41715, "圆形出磁场", nullptr, nullptr},
    {41711, "正电子", nullptr, nullptr},
    {41712, "负电子", nullptr, nullptr},
    {41713, "进电流", nullptr, nullptr},
    // Optics.
    {41301, "太阳", nullptr, nullptr},
    {41302, "凸透镜", nullptr, nullptr},
    {41303, "凹透镜", nullptr, nullptr},
    {41306, "凸面镜", nullptr, nullptr},
    {41307, "凹面镜", nullptr, nullptr},
    {41304, "凸透镜表示法", nullptr, nullptr},
    {41305, "凹透镜表示法", nullptr, nullptr},
    // The coordinate system.
    {40501, "创建直角坐标系", nullptr, nullptr},
    // Chemistry formulas.
    {36900, "电子式", nullptr, nullptr},
    {36901, "方程式", "化学方程式", nullptr},
    {36902, "电子转移方程式", nullptr, nullptr},
    // The heat tubes: the three U-tubes read alike.
    {41201, "试管", nullptr, nullptr},
    {41202, "U型管", "U型管", nullptr},
    {41203, "U型管", "U型管", nullptr},
    {41204, "U型管", "U型管", nullptr},
    // Meter faces.
    {41606, "表盘", nullptr, nullptr},
    {41607, "圆弧刻度", nullptr, nullptr},
    // Link lines.
    {41006, "曲线连接线", nullptr, nullptr},
    {41010, "Ｔ型连接线", nullptr, nullptr},
    // Stroke-order characters.
    {40906, nullptr, "插入汉字笔画动画", nullptr},
    // Pick objects.
    {40921, nullptr, "构造虚拟热点", nullptr},
    {40922, nullptr, "选取几何图形的端点", nullptr},
    {40923, nullptr, "选取几何图形的边", nullptr},
};

// A menu item's text without its accelerator and its trailing access key "(&X)".
std::string WithoutKeys(const std::string& text) {
  // Cuts the accelerator first, since the access key is recognised only at the end of what is
  // left: "复制(&C)\tCtrl+C" becomes "复制(&C)" and then "复制". Without a tab, find returns npos and
  // the whole text is kept.
  std::string s = text.substr(0, text.find('\t'));
  // The access key is four bytes, a bracket, the ampersand, a letter and a bracket. It is cut only
  // at the very end, so "字体(&F)..." keeps its bracket and loses just the ampersand below.
  if (s.size() >= 4 && s.compare(s.size() - 4, 2, "(&") == 0 && s.back() == ')') s.resize(s.size() - 4);
  // Working byte by byte is sound for GBK here: the second byte of a GBK character is 0x40 or
  // higher, so it is never an ampersand, a bracket or a tab.
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

bool ItemReads(const std::string& item, const std::string& text) {
  // Three ways to agree: the texts are equal; the row has no keys and the item adds them; or the
  // row has keys and the item leaves them off. Two texts that both have keys but different ones do
  // not match.
  if (item == text) return true;
  const bool textHasKeys = text.find('&') != std::string::npos || text.find('\t') != std::string::npos;
  // For a row "试管" an item "试管(&T)" passes. This side applies only when the row itself has neither
  // an ampersand nor a tab.
  if (!textHasKeys && WithoutKeys(item) == text) return true;
  // For the row "核外电子分布图(&E)" an item "核外电子分布图" passes. The stripped row also loses its
  // accelerator, so the item must have neither.
  return item.find('&') == std::string::npos && item == WithoutKeys(text);
}

// Items that read otherwise on one menu than the command's row says (that menu is left out of
// the row's check).
struct ItemOnMenu {
  // The exception holds for this menu alone; on other menus the command is still checked against
  // its row.
  UINT menu;
  UINT id;
  const char* text;
};
// On menu 196 the label lacks the last character of its row, 图, which goes beyond a left-out
// access key, so ItemReads would refuse it.
const ItemOnMenu kItemsReadOtherwise[] = {
    {196, 43500, "核外电子分布"},
};

TEST(ProgramResources, CommandsReadAsTheirTablesNameThem) {
  std::multimap<UINT, std::string> items;
  for (UINT menu : kMenus) {
    std::multimap<UINT, std::string> texts = MenuTexts(menu);
    for (const ItemOnMenu& o : kItemsReadOtherwise) {
      if (o.menu != menu) continue;
      // An exception must still be true: if the menu is changed to read as the row does, this
      // fails and the entry has to be removed.
      EXPECT_TRUE(HasText(texts, o.id, o.text)) << o.id << " on " << menu;
      // Takes the item out before the merge, so the check against the row below never sees it. It
      // drops all entries of that id on this menu.
      texts.erase(o.id);
    }
    items.merge(texts);
  }
  std::set<UINT> seen;
  for (const CommandTexts& c : kCommandTexts) {
    // insert reports false for an id already seen. Two rows for one command could contradict each
    // other.
    EXPECT_TRUE(seen.insert(c.id).second) << c.id << " has two rows";
    const std::string text = Load(c.id);
    const size_t nl = text.find('\n');
    if (c.menu != nullptr) {
      // The range is empty when nothing carries the command; the loop would then pass silently, so
      // the line below checks for that.
      auto [from, to] = items.equal_range(c.id);
      EXPECT_NE(from, to) << c.id << ": no menu or palette carries it";
      for (auto it = from; it != to; ++it)
        EXPECT_TRUE(ItemReads(it->second, c.menu)) << c.id << " reads " << it->second;
    }
    if (c.tip != nullptr) {
      EXPECT_EQ(Tip(c.id), c.tip) << c.id;
    }
    if (c.prompt != nullptr) {
      // With no line break nl is npos and substr returns the whole string, so a string without a
      // tip is compared in full.
      EXPECT_EQ(text.substr(0, nl), c.prompt) << c.id;
    }
  }
}

// The chemistry palette 方程式与物质结构 holds its five entries in this order, its toolbar their
// buttons.
TEST(ProgramResources, TheEquationPaletteHoldsItsFiveEntriesInOrder) {
  const std::vector<std::pair<UINT, std::string>> kEntries = {{36902, "电子转移方程式"},
                                                              {50000, "电子转移箭头"},
                                                              {36900, "电子式"},
                                                              {43500, "核外电子分布"},
                                                              {36901, "方程式"}};
  // Compares ids, texts and order at once, separators included, so an entry added anywhere in the
  // palette fails here.
  EXPECT_EQ(MenuInOrder(196), kEntries);
  std::vector<UINT> ids;
  for (const auto& e : kEntries) ids.push_back(e.first);
  // The buttons are compared unfiltered, so a separator on the toolbar would also show as a
  // difference.
  EXPECT_EQ(ToolbarButtons(196), ids);
}

// The main menu's 化学图形 and 物理图形 place the chemistry and physics objects in their groups
// (the thermometer in both); each entry inserts what the palette button of its command inserts,
// save 分子式框, which no palette carries and which inserts nothing.
TEST(ProgramResources, ChemistryAndPhysicsMenusHoldTheirGroups) {
  const std::multimap<UINT, std::string> paths = MenuTexts(111, true);
  struct Group {
    // Ends with a slash, so that a group whose name merely begins the same way cannot match.
    const char* path;
    std::vector<UINT> ids;
  };
  std::vector<UINT> others, electrics;
  // The two id ranges are listed whole: 43301 to 43315 gives 15 entries, and 41501 to 41522 with
  // 41601 to 41607 gives 29. Each id must have a menu item, so a gap in a range would fail.
  for (UINT id = 43301; id <= 43315; ++id) others.push_back(id);
  for (UINT id = 41501; id <= 41522; ++id) electrics.push_back(id);
  for (UINT id = 41601; id <= 41607; ++id) electrics.push_back(id);
  const Group kGroups[] = {
      {"化学图形(&C)/其它(&A)/", others},
      {"化学图形(&C)/匙勺器皿(&S)/", {43401, 43402, 43403, 43404, 43405}},
      {"化学图形(&C)/有机化学(&O)/", {43800, 43801, 43802, 43803, 43832, 43833}},
      {"化学图形(&C)/", {43500}},
      {"物理图形(&H)/热学(&C)/", {43306}},
      {"物理图形(&H)/电学(&E)/", electrics},
      {"物理图形(&H)/电磁学(&M)/", {41701, 41702, 41703, 41704, 41705, 41706, 41711, 41712, 41713, 41714, 41715}},
  };
  for (const Group& g : kGroups)
    for (UINT id : g.ids) {
      bool found = false;
      auto [from, to] = paths.equal_range(id);
      // An entry counts only if its path begins with the group's path and has no further slash
      // after it, which means it stands directly in the group. So 43500 has to be in 化学图形 itself,
      // not in one of its submenus.
      for (auto it = from; it != to; ++it)
        found =
            found || (it->second.rfind(g.path, 0) == 0 && it->second.find('/', strlen(g.path)) == std::string::npos);
      EXPECT_TRUE(found) << id << " under " << g.path;
    }
  EXPECT_TRUE(HasText(paths, 43306, "物理图形(&H)/热学(&C)/温度计"));
  EXPECT_TRUE(HasText(paths, 43306, "化学图形(&C)/其它(&A)/温度计"));
  EXPECT_TRUE(HasText(paths, 43500, "化学图形(&C)/核外电子分布图(&E)"));
  EXPECT_TRUE(HasText(paths, 43800, "化学图形(&C)/有机化学(&O)/分子式框"));
  std::set<UINT> onPalettes;
  for (const Palette& p : kPalettes) {
    // Every menu is walked from behind its own header, while the ids of all palettes collect in
    // one set. The walk makes no call to Data, so the buffer it reads stays unchanged.
    size_t from = 4;
    MenuCommands(*Data(RT_MENU, p.id), from, onPalettes, 0);
  }
  for (const auto& [id, path] : paths) {
    if (path.rfind("化学图形(&C)/", 0) == 0 || path.rfind("物理图形(&H)/", 0) == 0) {
      // One comparison for both cases: 43800 must be on no palette, and each other entry of the
      // two menus must be on one.
      EXPECT_EQ(id != 43800, onPalettes.count(id) == 1) << id << " " << path;
    }
  }
}

// Cursors the program and the UI library load by id, with the hotspot each must have inside
// its picture; icons with the sizes they are loaded at.
const UINT kCursors[] = {5900, 5902, 5903, 5905, 5908, 1010, 1040, 1150, 1151, 1460, 146, 160, 291, 293, 295, 297,
                         20220, 20221, 20222, 20223, 20224, 16004, 16133, 16140, 16141, 16142, 16143, 16144,
                         16145, 16146, 16919, 17047, 17048, 17066, 30980, 30981};
// Each of these groups must offer its picture at 16 and at 32 pixels and at no other width.
const UINT kIcons[] = {110, 111, 16931, 17105};

// Decoded picture: 0xAARRGGBB, top-down.
struct Picture {
  int w = 0, h = 0;
  // Row by row without padding: the pixel at x, y is px[y * w + x]. A fully transparent pixel has
  // 0 in its top byte.
  std::vector<uint32_t> px;
};

// Decodes a packed DIB (1, 4, 8, 24 or 32 bits) or an icon image (height doubled, AND mask
// after the colour bits, transparent where the mask is set).
Picture DecodeDib(const std::vector<BYTE>& v, bool icon) {
  Picture p;
  p.w = L(v, 4);
  // An icon header counts the colour rows and the mask rows together, so a 32-pixel cursor states
  // 64.
  p.h = icon ? L(v, 8) / 2 : L(v, 8);
  int bpp = W(v, 14);
  // Up to 8 bits the pixels are indexes into a colour table. A stated count of 0 means the full
  // table, 16 entries at 4 bits; deeper pictures are read as having none.
  int colors = bpp <= 8 ? (L(v, 32) ? L(v, 32) : 1 << bpp) : 0;
  // The header's first field is its own size, and the table follows it with 4 bytes per colour.
  // The pixels start behind the table.
  size_t table = size_t(L(v, 0)), bits = table + 4 * size_t(colors);
  // Rows are padded to whole 32-bit units: 29 pixels at 24 bits are 696 bits, rounded up to 704,
  // or 88 bytes. The mask has one bit per pixel and its own row length.
  size_t stride = ((size_t(p.w) * bpp + 31) / 32) * 4, andStride = ((size_t(p.w) + 31) / 32) * 4;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      // Rows are stored from the bottom up, so the top row y = 0 is the last one in memory.
      size_t row = bits + stride * size_t(p.h - 1 - y);
      uint32_t c;
      if (bpp <= 8) {
        // Pixels fill a byte from its high bits. At 4 bits, x = 1 gives a shift of 8 - 4 - 4 = 0,
        // the low half of byte 0; at 1 bit, x = 5 gives a shift of 2.
        int idx = (v.at(row + size_t(x) * bpp / 8) >> (8 - bpp - (x * bpp) % 8)) & ((1 << bpp) - 1);
        size_t q = table + 4 * size_t(idx);
        // Table entries are blue, green, red and an unused byte. Indexed colours have no alpha of
        // their own, so they are made opaque.
        c = 0xFF000000u | uint32_t(v.at(q + 2)) << 16 | uint32_t(v.at(q + 1)) << 8 | v.at(q);
      } else {
        size_t q = row + size_t(x) * (bpp / 8);
        // Together with the next line this takes the stored alpha for 32-bit pictures of both
        // kinds and full opacity for 24 bits.
        uint32_t a = bpp == 32 && !icon ? v.at(q + 3) : 255;
        if (icon && bpp == 32) a = v.at(q + 3);
        c = a << 24 | uint32_t(v.at(q + 2)) << 16 | uint32_t(v.at(q + 1)) << 8 | v.at(q);
      }
      if (icon) {
        // The mask starts behind all colour rows and is bottom-up as well, eight pixels to a byte.
        size_t m = bits + stride * size_t(p.h) + andStride * size_t(p.h - 1 - y) + size_t(x / 8);
        // The leftmost pixel is the highest bit. A masked pixel loses its colour along with its
        // alpha, so it reads as empty whatever was stored.
        if (v.at(m) & (0x80 >> (x % 8))) c = 0;
      }
      p.px.push_back(c);
    }
  return p;
}

struct GroupImage {
  int w, h;
  UINT id;
};
// Returns plain values, so the result stays good while the caller loads the images through Data. A
// missing group gives an empty list.
std::vector<GroupImage> Group(LPCSTR type, UINT id) {
  std::vector<GroupImage> out;
  const std::vector<BYTE>* v = Data(type, id);
  if (!v) return out;
  bool cursor = type == RT_GROUP_CURSOR;
  for (int i = 0; i < W(*v, 4); ++i) {
    // After the 6-byte header each entry has 14 bytes, with the image's resource id in the last
    // two.
    size_t e = 6 + 14 * size_t(i);
    // Cursor entries hold width and height as words, the height doubled for the mask. Icon entries
    // use one byte each, where 0 stands for 256.
    if (cursor) out.push_back({W(*v, e), W(*v, e + 2) / 2, W(*v, e + 12)});
    else out.push_back({v->at(e) ? v->at(e) : 256, v->at(e + 1) ? v->at(e + 1) : 256, W(*v, e + 12)});
  }
  return out;
}

TEST(ProgramResources, CursorsAndIcons) {
  for (UINT id : kCursors) {
    std::vector<GroupImage> g = Group(RT_GROUP_CURSOR, id);
    // One picture per cursor. The assertion also protects the reads of g[0] below.
    ASSERT_EQ(g.size(), 1u) << "cursor " << id;
    EXPECT_EQ(g[0].w, 32);
    EXPECT_EQ(g[0].h, 32);
    const std::vector<BYTE>* v = Data(RT_CURSOR, g[0].id);
    ASSERT_NE(v, nullptr) << id;
    // A cursor image has its hotspot in front of the bitmap header: two words, x then y, which the
    // next line cuts off before decoding.
    int hx = W(*v, 0), hy = W(*v, 2);
    std::vector<BYTE> image(v->begin() + 4, v->end());
    Picture p = DecodeDib(image, true);
    ASSERT_EQ(p.w, 32);
    // The hotspot lies on the picture or right next to a drawn pixel, never in empty space.
    bool near = false;
    // Looks at the 5 by 5 square around the hotspot and skips places outside the picture. A
    // hotspot in the gap of a cross-hair passes if a drawn pixel is at most 2 away in each
    // direction.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        int x = hx + dx, y = hy + dy;
        if (x >= 0 && y >= 0 && x < 32 && y < 32 && (p.px[size_t(y) * 32 + x] >> 24) != 0) near = true;
      }
    EXPECT_TRUE(near) << "cursor " << id << " hotspot " << hx << "," << hy;
  }
  for (UINT id : kIcons) {
    std::vector<GroupImage> g = Group(RT_GROUP_ICON, id);
    // A set, so a group may hold one size more than once, for instance at two depths.
    std::set<int> sizes;
    for (const GroupImage& i : g) {
      sizes.insert(i.w);
      EXPECT_NE(Data(RT_ICON, i.id), nullptr) << "icon " << id;
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32})) << "icon " << id;
  }
}

TEST(ProgramResources, PicturesOfTheStatedSizes) {
  // Sizes and depths that the loaded picture must have exactly. 16129 and 17080 are strips of 36
  // glyphs, each 9 pixels wide, which gives the 324.
  struct Case {
    UINT id;
    int w, h, bpp;
  } cases[] = {
      {16129, 324, 9, 4},
      {17080, 324, 9, 24},
      {17060, 720, 15, 1},
      {17061, 360, 15, 1},
      {17062, 96, 15, 24},
      {17049, 48, 16, 24},
      {17032, 48, 16, 4},
      {17000, 32, 16, 24},
      {16138, 144, 15, 4},
      {16960, 128, 16, 4},
      {17059, 32, 16, 24},
      {16131, 16, 16, 4},
      {17067, 16, 16, 24},
      // The smart-docking markers: top, bottom, left, centre, right.
      {17033, 29, 31, 24},
      {17034, 29, 31, 24},
      {17035, 31, 29, 24},
      {17036, 25, 26, 24},
      {17037, 31, 29, 24},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE>* v = Data(RT_BITMAP, c.id);
    ASSERT_NE(v, nullptr) << c.id;
    EXPECT_EQ(L(*v, 4), c.w) << c.id;
    EXPECT_EQ(L(*v, 8), c.h) << c.id;
    // The depth is checked apart from the size, because two strips can share their dimensions and
    // differ in this alone, as 16129 and 17080 do.
    EXPECT_EQ(W(*v, 14), c.bpp) << c.id;
  }
  // Every other bitmap a part of the program loads.
  for (UINT id : {119u, 123u, 215u, 267u, 355u, 356u, 357u, 358u, 359u, 374u, 375u, 383u, 16929u, 16930u, 16931u,
                  16932u, 17019u, 17046u, 17052u, 17053u, 17054u, 17055u, 17056u, 17057u, 20011u, 20012u})
    EXPECT_NE(Data(RT_BITMAP, id), nullptr) << id;
  // The menu glyph strips have a magenta background and 36 glyphs that are not empty.
  for (UINT id : {16129u, 17080u}) {
    // The picture is decoded into memory of its own, so the next round's call to Data does not
    // affect it.
    Picture p = DecodeDib(*Data(RT_BITMAP, id), false);
    for (int g = 0; g < 36; ++g) {
      int ink = 0;
      // Counts pixels of one 9 by 9 cell that are not the background. The mask removes the alpha
      // byte, so the comparison is by colour alone; glyph 2, for example, covers the columns 18 to
      // 26.
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) ink += (p.px[size_t(y) * 324 + size_t(g * 9 + x)] & 0xFFFFFF) != 0xFF00FF;
      // Three pixels or more, so that a stray one or two do not count as a glyph.
      EXPECT_GT(ink, 2) << "glyph " << g << " of " << id;
    }
  }
}

void WritePage(const std::vector<std::pair<Picture, int>>& items, int perRow, const char* file) {
  // Items laid out in rows, each scaled by its factor, over a light grey checker so that
  // transparent pixels show.
  const int gap = 4;
  // All cells are as large as the largest scaled item, with the gap on each side. One big picture
  // therefore widens the whole page, which is why the strips are written to a page of their own.
  int cellW = 0, cellH = 0;
  for (const auto& [p, k] : items) {
    cellW = std::max(cellW, p.w * k + 2 * gap);
    cellH = std::max(cellH, p.h * k + 2 * gap);
  }
  // Rounds up: 21 items at 10 per row need (21 + 9) / 10 = 3 rows.
  int rows = int((items.size() + size_t(perRow) - 1) / size_t(perRow));
  int pageW = perRow * cellW, pageH = rows * cellH;
  // Starts as opaque white, which stays visible in the gaps and in unused cells. The loop below
  // writes colour only and leaves the alpha at 255.
  std::vector<uint8_t> page(size_t(pageW) * pageH * 4, 255);
  for (size_t i = 0; i < items.size(); ++i) {
    const Picture& p = items[i].first;
    int k = items[i].second;
    int ox = int(i % size_t(perRow)) * cellW + gap, oy = int(i / size_t(perRow)) * cellH + gap;
    for (int y = 0; y < p.h * k && oy + y < pageH; ++y)
      for (int x = 0; x < p.w * k && ox + x < pageW; ++x) {
        // Divides the page position by the factor, so each source pixel becomes a block of k by k
        // without smoothing.
        uint32_t c = p.px[size_t(y / k) * p.w + x / k], a = c >> 24;
        uint32_t back = ((x / 4 + y / 4) % 2) ? 230 : 200;
        uint8_t* d = &page[(size_t(oy + y) * pageW + ox + x) * 4];
        // Mixes the pixel with the checker by its alpha. Channel 0 takes bits 16 to 23, the red,
        // because the page is stored as R, G, B, A.
        for (int ch = 0; ch < 3; ++ch) d[ch] = uint8_t((((c >> (16 - 8 * ch)) & 255) * a + back * (255 - a)) / 255);
      }
  }
  // The result is not looked at: the folder usually exists from an earlier run. If it cannot be
  // made, writing the PNG fails and is reported below.
  mkdir(TAVERIX_TEST_OUTPUT, 0755);
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + file;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = unsigned(pageW);
  img.height = unsigned(pageH);
  img.format = PNG_FORMAT_RGBA;
  EXPECT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, page.data(), 0, nullptr)) << path;
}

// Cursors (twice their size, hotspot marked in red), icons, and the other pictures, for a look.
TEST(ProgramResources, PageOfCursorsIconsAndPictures) {
  std::vector<std::pair<Picture, int>> items;
  for (UINT id : kCursors) {
    // at(0) throws if the group is missing, which fails the test with an exception instead of
    // reading an empty list.
    const std::vector<BYTE>* v = Data(RT_CURSOR, Group(RT_GROUP_CURSOR, id).at(0).id);
    ASSERT_NE(v, nullptr);
    int hx = W(*v, 0), hy = W(*v, 2);
    Picture p = DecodeDib(std::vector<BYTE>(v->begin() + 4, v->end()), true);
    // The fixed row length of 32 relies on the cursor size that the CursorsAndIcons test asserts.
    p.px[size_t(hy) * 32 + hx] = 0xFFFF0000;
    items.push_back({p, 2});
  }
  // Each group can hold several pictures, and every one goes on the page.
  for (UINT id : kIcons)
    for (const GroupImage& g : Group(RT_GROUP_ICON, id)) items.push_back({DecodeDib(*Data(RT_ICON, g.id), true), 2});
  for (UINT id : {16131u, 17067u, 17000u, 17049u, 17032u, 17046u, 16929u, 16930u, 16931u, 16932u, 17057u, 20012u,
                  20011u, 383u, 267u, 17052u, 17019u, 17059u, 355u, 356u, 357u, 358u, 359u, 215u, 374u, 375u})
    items.push_back({DecodeDib(*Data(RT_BITMAP, id), false), 2});
  WritePage(items, 10, "cursors_icons.png");
  // Strips, one per row at three times their size.
  std::vector<std::pair<Picture, int>> strips;
  // 17060 is 720 pixels wide and stays at its own size; three times that would widen every cell of
  // the page.
  for (UINT id : {16129u, 17080u, 17060u, 17061u, 17062u, 16138u, 16139u, 16960u, 16957u})
    strips.push_back({DecodeDib(*Data(RT_BITMAP, id), false), id == 17060u ? 1 : 3});
  WritePage(strips, 1, "glyph_strips.png");
}

// The pictograms drawn by the tests below leave the symbols' faces with cairo and fontconfig.
struct ReleasePictogramFaces : ::testing::Environment {
  // Google Test calls this once, after the last test. The object registered below then belongs to
  // the framework, which deletes it, so it must not be deleted here.
  void TearDown() override { pictograms::ReleaseFaces(); }
};
::testing::Environment* const kReleasePictogramFaces =
    ::testing::AddGlobalTestEnvironment(new ReleasePictogramFaces);

// One button's image of a strip resource as 0xAARRGGBB (24-bit strips opaque).
std::vector<uint32_t> Tile(const std::vector<BYTE>& v, int index, int w, int h) {
  // For strips of 24 or 32 bits only: pixels are expected right behind a 40-byte header, with no
  // colour table between.
  int sw = L(v, 4), sh = L(v, 8), bpp = W(v, 14);
  size_t stride = ((size_t(sw) * bpp + 31) / 32) * 4;
  std::vector<uint32_t> px;
  // The tile is clipped to the strip. An index beyond its end gives no pixels at all, which the
  // caller sees as an empty image.
  for (int y = 0; y < h && y < sh; ++y)
    for (int x = index * w; x < (index + 1) * w && x < sw; ++x) {
      size_t at = 40 + stride * size_t(sh - 1 - y) + size_t(x) * (bpp / 8);
      uint32_t a = bpp == 32 ? v.at(at + 3) : 255;
      px.push_back(a << 24 | uint32_t(v.at(at + 2)) << 16 | uint32_t(v.at(at + 1)) << 8 | v.at(at));
    }
  return px;
}

// A pixel over the button-face grey.
uint32_t OverFace(uint32_t c) {
  // Mixes each channel with 192 by the pixel's alpha and returns a colour without alpha. A
  // transparent pixel becomes C0C0C0 whatever colour hides in it, so two pictures that look the
  // same on a button compare as equal.
  uint32_t a = c >> 24, out = 0;
  for (int k = 0; k < 3; ++k) out |= (((c >> (8 * k)) & 255) * a + 192 * (255 - a)) / 255 << (8 * k);
  return out;
}

// Every toolbar and palette button shows a picture; every button of the program's own
// toolbars and palettes shows its drawn pictogram (not an old tile), at the size the strip
// keeps. The UI library's image editor and print preview bars have pictures of their own.
TEST(ProgramResources, EveryButtonShowsItsPictogram) {
  // Buttons of these two bars are only tested for having some picture; no pictogram is looked up
  // for them.
  const std::set<UINT> libraryBars = {16138, 16960};
  std::vector<std::pair<UINT, UINT>> strips;  // strip, toolbar of its buttons
  for (UINT bar : kToolbars) strips.push_back({bar, bar});
  // Further strips for toolbars that already have one: 277 shows the buttons of toolbar 110, 919
  // those of 160 and 920 those of 904.
  strips.insert(strips.end(), {{277, 110}, {919, 160}, {920, 904}});
  for (auto [strip, bar] : strips) {
    std::vector<UINT> buttons;
    // Strips have no tile for a separator, so the position in this filtered list is the tile's
    // position in the strip.
    for (UINT id : ToolbarButtons(bar))
      if (id) buttons.push_back(id);
    const std::vector<BYTE>* t = Data(RT_TOOLBAR, bar);
    ASSERT_NE(t, nullptr) << bar;
    // Read before the bitmap is loaded, because that call overwrites the toolbar's bytes.
    int w = W(*t, 2), h = W(*t, 4);
    // A copy of the vector, so the strip stays available for all its buttons whatever else is
    // loaded.
    std::vector<BYTE> bmp = *Data(RT_BITMAP, strip);
    for (size_t i = 0; i < buttons.size(); ++i) {
      std::vector<uint32_t> tile = Tile(bmp, (int)i, w, h);
      // Empty means that all pixels look the same on the button face. A tile with no pixels at all
      // stays true here and is reported too, without tile[0] being touched.
      bool empty = true;
      for (uint32_t c : tile) empty = empty && OverFace(c) == OverFace(tile[0]);
      EXPECT_FALSE(empty) << "strip " << strip << " button " << buttons[i] << " has an empty image";
      if (libraryBars.count(bar)) continue;
      ASSERT_NE(pictograms::Find(buttons[i]), nullptr) << "toolbar " << bar << " button " << buttons[i];
      // Starts at zero, fully transparent. The renderer gets the row length in bytes, 4 per pixel.
      std::vector<uint32_t> want(size_t(w) * h);
      ASSERT_TRUE(pictograms::Render(buttons[i], w, h, reinterpret_cast<uint8_t*>(want.data()), w * 4));
      int worst = 0;
      // The drawing stores colours multiplied by alpha, the strip stores them plain. Dividing
      // undoes that: with alpha 128 a stored 64 becomes 64 * 255 / 128 = 127. Alpha 0 is left out
      // to avoid dividing by zero, and min keeps rounding from running past 255.
      for (size_t k = 0; k < want.size(); ++k) {
        uint32_t a = want[k] >> 24, c = want[k];
        // Premultiplied drawing to straight colour, then both over the face colour.
        uint32_t straight = a ? a << 24 | std::min(255u, ((c >> 16) & 255) * 255 / a) << 16 |
                                    std::min(255u, ((c >> 8) & 255) * 255 / a) << 8 |
                                    std::min(255u, (c & 255) * 255 / a)
                              : 0;
        // Both pixels are laid over the same grey, so 24-bit strips, which have lost their alpha,
        // can be compared with the drawing as well.
        uint32_t x = OverFace(straight), y = OverFace(tile[k]);
        for (int ch = 0; ch < 3; ++ch)
          worst = std::max(worst, std::abs(int((x >> (8 * ch)) & 255) - int((y >> (8 * ch)) & 255)));
      }
      // A difference of up to 3 levels in a channel passes, as the divisions above drop fractions.
      // One pixel beyond that fails the button.
      EXPECT_LE(worst, 3) << "strip " << strip << " button " << buttons[i] << " is not its drawn pictogram";
    }
  }
}

// The large strips: for every strip of the program's own toolbars and palettes a PNG resource of
// id + 40000 with each button's pictogram drawn at twice the size, with alpha.
TEST(ProgramResources, LargeStripsHoldEveryPictogramAtTwiceTheSize) {
  std::vector<std::pair<UINT, UINT>> strips;  // strip, toolbar of its buttons
  for (UINT bar : kToolbars)
    if (bar != 16138 && bar != 16960) strips.push_back({bar, bar});
  strips.insert(strips.end(), {{277, 110}, {919, 160}, {920, 904}});
  for (auto [strip, bar] : strips) {
    // Ids are 16 bits wide. The highest strip here, 20008, gives 60008 and still fits; a strip
    // above 25535 would not.
    const std::vector<BYTE>* v = Data("PNG", strip + 40000);
    ASSERT_NE(v, nullptr) << "large strip of " << strip;
    // The PNG is read in two steps from Data's shared buffer, so no other resource may be loaded
    // until the read has finished. That is why the toolbar is fetched only afterwards.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&img, v->data(), v->size())) << strip;
    // The first step fills in the size and the file's own format. Setting the format between the
    // two steps asks libpng to convert to this layout.
    img.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in memory order, straight alpha
    std::vector<uint32_t> px(size_t(img.width) * img.height);
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) << strip;
    const std::vector<BYTE>* t = Data(RT_TOOLBAR, bar);
    // Twice the toolbar's button size. A 16 by 15 button has a tile of 32 by 30 here.
    const int w = 2 * W(*t, 2), h = 2 * W(*t, 4);
    std::vector<UINT> buttons;
    for (UINT id : ToolbarButtons(bar))
      if (id) buttons.push_back(id);
    // Compares the width with the buttons found, which also ensures that the tile index i * w + x
    // below stays within its row.
    ASSERT_EQ(img.width, unsigned(w) * buttons.size()) << strip;
    ASSERT_EQ(img.height, unsigned(h)) << strip;
    for (size_t i = 0; i < buttons.size(); ++i) {
      std::vector<uint32_t> want(size_t(w) * h);
      ASSERT_TRUE(pictograms::Render(buttons[i], w, h, reinterpret_cast<uint8_t*>(want.data()), w * 4));
      int worst = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint32_t c = want[size_t(y) * w + x], a = c >> 24;
          // The stored straight colour times its alpha against the drawing's premultiplied one.
          const uint32_t s = px[size_t(y) * img.width + i * w + x], sa = s >> 24;
          // Alpha is compared directly, as both sides have it. In EveryButtonShowsItsPictogram it
          // counts only through the blend, because 24-bit strips hold none.
          worst = std::max(worst, std::abs(int(a) - int(sa)));
          // Multiplies the stored colour by its alpha instead of dividing the drawing by its own.
          // So no case for alpha 0 is needed, and colours hidden under transparent pixels drop
          // out.
          for (int ch = 0; ch < 3; ++ch)
            worst = std::max(worst, std::abs(int((c >> (8 * ch)) & 255) - int(((s >> (8 * ch)) & 255) * sa / 255)));
        }
      EXPECT_LE(worst, 3) << "large strip " << strip << " button " << buttons[i] << " is not its pictogram";
    }
  }
}

// Every pictogram draws something at the button size and at the large-icon size: a drawing
// that borrows another command's finds it, and none lies outside its button.
TEST(ProgramResources, EveryPictogramDrawsAtBothSizes) {
  for (UINT bar : kToolbars) {
    if (bar == 16138 || bar == 16960) continue;
    for (UINT id : ToolbarButtons(bar)) {
      if (!id) continue;
      // The two sizes are 16 by 15 and 32 by 30, fixed here and not read from the toolbar.
      for (int k : {1, 2}) {
        int w = 16 * k, h = 15 * k, inked = 0;
        std::vector<uint32_t> px(size_t(w) * h);
        ASSERT_TRUE(pictograms::Render(id, w, h, reinterpret_cast<uint8_t*>(px.data()), w * 4)) << id;
        // Counts pixels that are more than half opaque, so a faint trace at the edges does not
        // pass for a drawing.
        for (uint32_t c : px) inked += (c >> 24) > 128;
        // The minimum grows with the area: 3 pixels at the small size, 12 at the double one.
        EXPECT_GE(inked, 3 * k * k) << "toolbar " << bar << " button " << id << " draws (almost) nothing at " << w << " x " << h;
      }
    }
  }
}

// Skips a name-or-ordinal field of a dialog template.
void SkipNameOrOrdinal(const std::vector<BYTE>& v, size_t& at) {
  // 0xFFFF announces a number in the next word, 4 bytes together. Otherwise the field is a UTF-16
  // text with its terminator; an empty field is a single zero word, so the loop does not run and 2
  // bytes are skipped.
  if (W(v, at) == 0xFFFF) {
    at += 4;
    return;
  }
  while (W(v, at) != 0) at += 2;
  at += 2;
}

BOOL CALLBACK CollectDialogId(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  // Collects numbered dialogs only. A numbered resource passes its id in the pointer value itself,
  // so it must not be read as a text. Returning TRUE keeps the enumeration going.
  if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<UINT>*>(param)->push_back(UINT(uintptr_t(name)));
  return TRUE;
}

TEST(ProgramResources, EveryDialogControlLiesInsideItsDialog) {
  std::vector<UINT> ids;
  EnumResourceNamesA(nullptr, RT_DIALOG, CollectDialogId, reinterpret_cast<LONG_PTR>(&ids));
  // Makes sure the enumeration found the dialogs. With an empty list the loop below would pass
  // without checking one.
  ASSERT_GT(ids.size(), 50u);
  for (UINT id : ids) {
    const std::vector<BYTE>* v = Data(RT_DIALOG, id);
    ASSERT_NE(v, nullptr);
    if (W(*v, 0) != 1 || W(*v, 2) != 0xFFFF) continue;  // the extended templates only
    // Offsets in the extended header: help id at 4, extended style at 8, style at 12, control
    // count at 16, position at 18 and 20, size at 22 and 24. The variable fields start at 26.
    const uint32_t style = uint32_t(L(*v, 12));
    const int count = W(*v, 16);
    const int cx = int16_t(W(*v, 22)), cy = int16_t(W(*v, 24));
    size_t at = 26;
    SkipNameOrOrdinal(*v, at);  // menu
    SkipNameOrOrdinal(*v, at);  // class
    SkipNameOrOrdinal(*v, at);  // caption
    // The font fields exist only when this style bit is set. Skipping them without it would
    // misplace every control that follows.
    if (style & 0x40) {         // font: size, weight, italic and charset, face
      at += 6;
      SkipNameOrOrdinal(*v, at);
    }
    for (int i = 0; i < count; ++i) {
      // Controls start on a multiple of 4 counted from the start of the template: 27 becomes 28
      // and 28 stays. Without this the fields of the next control would be read from the padding.
      at = (at + 3) & ~size_t(3);
      // Behind help id, extended style and style, 4 bytes each. The casts keep the sign, so a
      // control placed left of or above the dialog shows up as negative.
      const int x = int16_t(W(*v, at + 12)), y = int16_t(W(*v, at + 14));
      const int w = int16_t(W(*v, at + 16)), h = int16_t(W(*v, at + 18));
      const uint32_t item = uint32_t(L(*v, at + 20));
      at += 24;
      // Tested before the class field is skipped; 0x85 is the number of the combo box class.
      const bool combo = W(*v, at) == 0xFFFF && W(*v, at + 2) == 0x85;
      SkipNameOrOrdinal(*v, at);  // class
      SkipNameOrOrdinal(*v, at);  // text
      // The count word is followed by that many bytes. With no creation data it is 0 and just the
      // word is skipped.
      at += 2 + W(*v, at);        // creation data
      EXPECT_GE(x, 0) << "dialog " << id << " control " << item;
      EXPECT_GE(y, 0) << "dialog " << id << " control " << item;
      // Positions and sizes are in dialog units on both sides, so no conversion by the font is
      // needed.
      EXPECT_LE(x + w, cx) << "dialog " << id << " control " << item << " sticks out on the right";
      // A combo box's height is that of its open list.
      if (!combo) {
        EXPECT_LE(y + h, cy) << "dialog " << id << " control " << item << " sticks out at the bottom";
      }
    }
  }
}

// Renders every toolbar strip, one below the other at three times their size, into one
// picture for a look by eye.
TEST(ProgramResources, PageOfToolbarImages) {
  const int kScale = 3, kGap = 6;
  struct Strip {
    int w, h;
    std::vector<uint32_t> px;  // 0xAARRGGBB
  };
  std::vector<Strip> strips;
  int pageW = 0, pageH = 0;
  // Strips with more colours stand next to the plain strip of the same toolbar, such as 277 after
  // 110, so that the two can be compared on the page.
  std::vector<UINT> pageIds = {110u, 277u, 115u, 117u, 140u, 20005u, 151u, 180u, 176u, 904u, 920u, 160u, 919u};
  for (const Palette& p : kPalettes) pageIds.push_back(p.id);
  for (UINT id : pageIds) {
    const std::vector<BYTE>* v = Data(RT_BITMAP, id);
    ASSERT_NE(v, nullptr);
    Strip s{L(*v, 4), L(*v, 8), {}};
    int bpp = W(*v, 14);
    // The fixed offset of 40 below is right only without a colour table, so the depths that have
    // one are refused here.
    ASSERT_TRUE(bpp == 24 || bpp == 32) << id;
    size_t stride = ((size_t(s.w) * bpp + 31) / 32) * 4;
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) {
        size_t at = 40 + stride * size_t(s.h - 1 - y) + size_t(x) * (bpp / 8);
        uint32_t a = bpp == 32 ? v->at(at + 3) : 255;
        // Stored bottom-up in the resource, but collected from the top row down, so the page loop
        // can address the pixels directly.
        s.px.push_back(a << 24 | uint32_t(v->at(at + 2)) << 16 | uint32_t(v->at(at + 1)) << 8 | v->at(at));
      }
    }
    pageW = std::max(pageW, s.w * kScale);
    // Each strip adds its scaled height and a gap. The top counter below advances by the same
    // amount, which keeps the rows within the page.
    pageH += s.h * kScale + kGap;
    strips.push_back(std::move(s));
  }
  std::vector<uint8_t> page(size_t(pageW) * pageH * 4, 255);
  int top = 0;
  for (const Strip& s : strips) {
    for (int y = 0; y < s.h * kScale; ++y)
      for (int x = 0; x < s.w * kScale; ++x) {
        // Each strip pixel covers a square of kScale by kScale: page column 7 shows strip column 7
        // / 3 = 2.
        uint32_t c = s.px[size_t(y / kScale) * s.w + x / kScale];
        uint8_t* p = &page[(size_t(top + y) * pageW + x) * 4];
        uint32_t a = c >> 24;  // over white
        // Red comes first, from bits 16 to 23, to suit the RGBA page. Half-transparent pixels are
        // mixed with white, and the page's own alpha stays 255.
        for (int k = 0; k < 3; ++k) p[k] = uint8_t((((c >> (16 - 8 * k)) & 255) * a + 255 * (255 - a)) / 255);
      }
    top += s.h * kScale + kGap;
  }
  mkdir(TAVERIX_TEST_OUTPUT, 0755);
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/toolbar_images.png";
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = unsigned(pageW);
  img.height = unsigned(pageH);
  img.format = PNG_FORMAT_RGBA;
  // The picture is for viewing. This checks only that the file was written; whether the images are
  // right is tested above.
  EXPECT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, page.data(), 0, nullptr)) << path;
}

}  // namespace

}  // namespace resources_test
