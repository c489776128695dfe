// The program's own resources: sample strings, and every menu, accelerator table, toolbar and
// toolbar image that start-up loads, with a prompt string for each command they carry.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/core/resource.h"

namespace {

std::string Load(UINT id) {
  char buf[1024];
  int n = LoadStringA(nullptr, id, buf, sizeof buf);
  return std::string(buf, size_t(n));
}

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
      {9579, "栏宽不能小于1.3毫米"},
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

TEST(ProgramStrings, BlocksMatchTheStringTable) {
  // The RT_STRING block holding 273 (block 273 / 16 + 1) has the same GBK text in slot 1.
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(273 / 16 + 1), RT_STRING);
  ASSERT_NE(r, nullptr);
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  const BYTE* end = p + SizeofResource(nullptr, r);
  for (int slot = 0; slot < 273 % 16; ++slot) p += 2 + (p[0] | p[1] << 8);
  ASSERT_LE(p + 2, end);
  size_t len = p[0] | p[1] << 8;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 2), len), Load(273));
}

const std::vector<BYTE>* Data(LPCSTR type, UINT id) {
  static std::vector<BYTE> copy;
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(id), type);
  if (!r) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  copy.assign(p, p + SizeofResource(nullptr, r));
  return &copy;
}

uint16_t W(const std::vector<BYTE>& v, size_t at) { return uint16_t(v.at(at) | v.at(at + 1) << 8); }
int32_t L(const std::vector<BYTE>& v, size_t at) { return int32_t(W(v, at) | uint32_t(W(v, at + 2)) << 16); }

// Command ids of a standard menu template (UTF-16 texts); fails on a malformed template.
void MenuCommands(const std::vector<BYTE>& v, size_t& at, std::set<UINT>& ids, int depth) {
  ASSERT_LT(depth, 8);
  for (;;) {
    uint16_t flags = W(v, at);
    at += 2;
    UINT id = 0;
    if (!(flags & 0x10)) {
      id = W(v, at);
      at += 2;
    }
    while (W(v, at) != 0) at += 2;
    at += 2;
    if (flags & 0x10) {
      MenuCommands(v, at, ids, depth + 1);
    } else if (id != 0) {
      ids.insert(id);
    }
    if (flags & 0x80) return;
  }
}

const UINT kMenus[] = {110, 111, 112, 113, 532, 907};
const UINT kToolbars[] = {110, 115, 117, 140, 20005, 151, 180, 176, 904, 160, 503, 504};

TEST(ProgramResources, EveryMenuCommandHasAPrompt) {
  for (UINT menu : kMenus) {
    const std::vector<BYTE>* v = Data(RT_MENU, menu);
    ASSERT_NE(v, nullptr) << "menu " << menu;
    std::set<UINT> ids;
    size_t at = 4;
    MenuCommands(*v, at, ids, 0);
    EXPECT_EQ(at, v->size()) << "menu " << menu;
    EXPECT_GT(ids.size(), 0u);
    for (UINT id : ids) EXPECT_FALSE(Load(id).empty()) << "menu " << menu << " command " << id;
  }
}

TEST(ProgramResources, AcceleratorTablesEndWithTheLastFlag) {
  for (UINT table : {110u, 111u}) {
    const std::vector<BYTE>* v = Data(RT_ACCELERATOR, table);
    ASSERT_NE(v, nullptr) << table;
    ASSERT_EQ(v->size() % 8, 0u);
    for (size_t at = 0; at < v->size(); at += 8) {
      bool last = at + 8 == v->size();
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
    ASSERT_EQ(v->size(), 8u + 2u * n);
    int buttons = 0;
    for (int i = 0; i < n; ++i) {
      UINT id = W(*v, 8 + 2 * i);
      if (id == 0) continue;
      ++buttons;
      EXPECT_FALSE(Load(id).empty()) << "toolbar " << bar << " button " << id;
    }
    const std::vector<BYTE>* bmp = Data(RT_BITMAP, bar);
    ASSERT_NE(bmp, nullptr) << "images of toolbar " << bar;
    EXPECT_EQ(L(*bmp, 4), w * buttons) << bar;
    EXPECT_EQ(L(*bmp, 8), h) << bar;
  }
  for (UINT high : {277u, 919u, 920u, 119u, 123u}) EXPECT_NE(Data(RT_BITMAP, high), nullptr) << high;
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
  for (UINT id : {110u, 277u, 115u, 117u, 140u, 20005u, 151u, 180u, 176u, 904u, 920u, 160u, 919u}) {
    const std::vector<BYTE>* v = Data(RT_BITMAP, id);
    ASSERT_NE(v, nullptr);
    Strip s{L(*v, 4), L(*v, 8), {}};
    int bpp = W(*v, 14);
    ASSERT_TRUE(bpp == 24 || bpp == 32) << id;
    size_t stride = ((size_t(s.w) * bpp + 31) / 32) * 4;
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) {
        size_t at = 40 + stride * size_t(s.h - 1 - y) + size_t(x) * (bpp / 8);
        uint32_t a = bpp == 32 ? v->at(at + 3) : 255;
        s.px.push_back(a << 24 | uint32_t(v->at(at + 2)) << 16 | uint32_t(v->at(at + 1)) << 8 | v->at(at));
      }
    }
    pageW = std::max(pageW, s.w * kScale);
    pageH += s.h * kScale + kGap;
    strips.push_back(std::move(s));
  }
  std::vector<uint8_t> page(size_t(pageW) * pageH * 4, 255);
  int top = 0;
  for (const Strip& s : strips) {
    for (int y = 0; y < s.h * kScale; ++y)
      for (int x = 0; x < s.w * kScale; ++x) {
        uint32_t c = s.px[size_t(y / kScale) * s.w + x / kScale];
        uint8_t* p = &page[(size_t(top + y) * pageW + x) * 4];
        uint32_t a = c >> 24;  // over white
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
  EXPECT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, page.data(), 0, nullptr)) << path;
}

}  // namespace
