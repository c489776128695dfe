// The font combo box: a dialog-mode list fills itself once per face with the document faces
// among them, SelectFont's character-set rule, toolbar mode leaving the items to its button,
// and a picture of the dropped list with every name in its own face.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>
#include <string>

#include "platform/app/wnd.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitfontcombo.h"
#include "uilib/controls/kitfontdesc.h"

// A window of the library's toolbar class, as far as the font list can tell.
class CKitToolBar : public CWnd {
  DECLARE_DYNAMIC(CKitToolBar)
};
IMPLEMENT_DYNAMIC(CKitToolBar, CWnd)

namespace kitfontcombo_test {
namespace {

class KitFontComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), "字体", WS_POPUP | WS_VISIBLE, 0, 0, 420, 400, nullptr, nullptr));
  }
  void TearDown() override {
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  static constexpr DWORD kStyle =
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT;
  CWnd parent;
};

TEST_F(KitFontComboTest, DialogModeListsEveryFaceOnce) {
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &parent, 1301));
  EXPECT_FALSE(combo.IsToolBarMode());
  ASSERT_GT(combo.GetCount(), 0);
  std::set<std::string> names;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    EXPECT_TRUE(names.insert((LPCSTR)text).second) << (LPCSTR)text;
    const auto* desc = static_cast<const CKitFontDesc*>(combo.GetItemDataPtr(i));
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->m_strName, text);
  }
  // The faces documents use are offered.
  for (const char* face : {"宋体", "黑体", "楷体_GB2312", "Times New Roman"}) EXPECT_EQ(names.count(face), 1u) << face;

  // A face enumerated in several character sets keeps the first one enumerated.
  std::vector<BYTE> sets;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "宋体");
  HDC hdc = ::GetDC(nullptr);
  ::EnumFontFamiliesExA(
      hdc, &lf,
      [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
        if (std::strcmp(f->lfFaceName, "宋体") == 0) reinterpret_cast<std::vector<BYTE>*>(p)->push_back(f->lfCharSet);
        return 1;
      },
      (LPARAM)&sets, 0);
  ::ReleaseDC(nullptr, hdc);
  ASSERT_GT(sets.size(), 1u) << "宋体 should come in more than one character set";
  const int song = combo.FindStringExact(-1, "宋体");
  EXPECT_EQ(static_cast<const CKitFontDesc*>(combo.GetItemDataPtr(song))->m_nCharSet, sets[0]);

  // Filling again gives the same list, not a doubled one.
  const int count = combo.GetCount();
  EXPECT_TRUE(combo.FillFontList());
  EXPECT_EQ(combo.GetCount(), count);
  // Only TrueType fonts, and only the faces of one character set.
  EXPECT_TRUE(combo.FillFontList(TRUETYPE_FONTTYPE, GB2312_CHARSET));
  ASSERT_GT(combo.GetCount(), 0);
  for (int i = 0; i < combo.GetCount(); ++i)
    EXPECT_EQ(static_cast<const CKitFontDesc*>(combo.GetItemDataPtr(i))->m_nCharSet, GB2312_CHARSET);
}

TEST_F(KitFontComboTest, SelectFontByCharacterSet) {
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &parent, 1301));
  EXPECT_EQ(combo.GetSelFont(), nullptr);
  const int song = combo.FindStringExact(-1, "宋体");
  const int times = combo.FindStringExact(-1, "Times New Roman");
  ASSERT_GE(song, 0);
  ASSERT_GE(times, 0);
  const BYTE songSet = static_cast<const CKitFontDesc*>(combo.GetItemDataPtr(song))->m_nCharSet;
  const BYTE timesSet = static_cast<const CKitFontDesc*>(combo.GetItemDataPtr(times))->m_nCharSet;
  ASSERT_EQ(songSet, GB2312_CHARSET);
  ASSERT_NE(timesSet, GB2312_CHARSET);
  struct Case {
    const char* face;
    BYTE set;
    bool found;
    int item;
  };
  const Case cases[] = {
      {"宋体", DEFAULT_CHARSET, true, song},
      {"宋体", GB2312_CHARSET, true, song},
      {"Times New Roman", DEFAULT_CHARSET, true, times},
      {"Times New Roman", GB2312_CHARSET, false, -1},
      {"times new roman", DEFAULT_CHARSET, false, -1},
      {"无此字体", DEFAULT_CHARSET, false, -1},
  };
  for (const Case& c : cases) {
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.SelectFont(c.face, c.set), (BOOL)c.found) << c.face << " " << (int)c.set;
    EXPECT_EQ(combo.GetCurSel(), c.item) << c.face;
    if (c.found) {
      ASSERT_NE(combo.GetSelFont(), nullptr);
      EXPECT_EQ(combo.GetSelFont()->m_strName, c.face);
    } else {
      EXPECT_EQ(combo.GetSelFont(), nullptr);
    }
  }
}

TEST_F(KitFontComboTest, ToolbarModeLeavesTheItemsToItsButton) {
  CKitToolBar bar;
  ASSERT_TRUE(
      bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, parent.m_hWnd, nullptr));
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(2, 2, 200, 300), &bar, 5903));
  EXPECT_TRUE(combo.IsToolBarMode());
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_FALSE(combo.FillFontList());
  EXPECT_EQ(combo.GetCount(), 0);
  // The button's own descriptor is read back, not owned.
  CKitFontDesc desc("黑体", "", GB2312_CHARSET, FF_MODERN, TRUETYPE_FONTTYPE);
  const int item = combo.AddString("黑体");
  combo.SetItemDataPtr(item, &desc);
  EXPECT_TRUE(combo.SelectFont("黑体", GB2312_CHARSET));
  EXPECT_EQ(combo.GetSelFont(), &desc);
  combo.DestroyWindow();
  EXPECT_EQ(desc.m_strName, "黑体");
}

TEST_F(KitFontComboTest, ItemHeight) {
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &parent, 1301));
  const int height = (int)combo.SendMessage(CB_GETITEMHEIGHT, 0, 0);
  EXPECT_EQ(height, std::max(16, g_KitGlobalData.textHeightHorz));
}

// With the names in their own faces (four pixels taller than the interface text) the rows are
// as tall as the font that draws the names.
TEST_F(KitFontComboTest, ItemHeightInOwnFaces) {
  g_bFontComboOwnFaces = TRUE;
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &parent, 1301));
  LOGFONTA lf{};
  g_KitGlobalData.fontRegular.GetLogFont(&lf);
  lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CClientDC dc(&combo);
  CFont* pOld = dc.SelectObject(&font);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  EXPECT_GE((int)combo.SendMessage(CB_GETITEMHEIGHT, 0, 0), tm.tmHeight);
  EXPECT_GT(tm.tmHeight, std::max(16, g_KitGlobalData.textHeightHorz)) << "taller than the plain rows";
}

// Every face's name drawn in its own face stays whole within its row, whatever the face's line
// height (the STIX size faces' lines are several times their size): the rows of a list of any
// length stand one below the other without overlapping or cutting the names. The rows of the faces whose lines are
// taller than a row are written out one below the other.
TEST_F(KitFontComboTest, EveryNameInItsOwnFaceStaysInItsRow) {
  g_bFontComboOwnFaces = TRUE;
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &parent, 1301));
  const int h = (int)combo.SendMessage(CB_GETITEMHEIGHT, 0, 0), w = 240;
  ASSERT_GT(h, 0);
  std::vector<int> tall;
  int nStix = 0;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString name;
    combo.GetLBText(i, name);
    SCOPED_TRACE((LPCSTR)name);
    nStix += std::strncmp(name, "STIX", 4) == 0;
    uitest::KitCanvas canvas(w, 3 * h, RGB(255, 255, 255));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = (UINT)i;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = canvas.dc.GetSafeHdc();
    dis.rcItem = CRect(0, h, w, 2 * h);
    dis.itemData = (ULONG_PTR)combo.GetItemDataPtr(i);
    static_cast<CComboBox&>(combo).DrawItem(&dis);
    const int nInside = canvas.Count(CRect(0, h, w, 2 * h), RGB(255, 255, 255));
    EXPECT_LT(nInside, w * h) << "the name is drawn";
    EXPECT_EQ(canvas.Count(CRect(0, 0, w, h), RGB(255, 255, 255)), w * h) << "nothing above its row";
    EXPECT_EQ(canvas.Count(CRect(0, 2 * h, w, 3 * h), RGB(255, 255, 255)), w * h) << "nothing below its row";
    // Whole: the row's first and last lines are left blank beside the type picture.
    EXPECT_EQ(canvas.Count(CRect(22, h, w, h + 1), RGB(255, 255, 255)), w - 22) << "not cut at the top";
    EXPECT_EQ(canvas.Count(CRect(22, 2 * h - 1, w, 2 * h), RGB(255, 255, 255)), w - 22) << "not cut at the bottom";
    LOGFONTA lf{};
    g_KitGlobalData.fontRegular.GetLogFont(&lf);
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* pOld = canvas.dc.SelectObject(&font);
    TEXTMETRICA tm{};
    canvas.dc.GetTextMetrics(&tm);
    canvas.dc.SelectObject(pOld);
    if (tm.tmHeight > h) tall.push_back(i);
  }
  EXPECT_GT(nStix, 0) << "the test faces hold the STIX faces";
  ASSERT_FALSE(tall.empty()) << "some faces' lines are taller than a row";
  uitest::KitCanvas sheet(w, (int)tall.size() * h, RGB(255, 255, 255));
  for (size_t k = 0; k < tall.size(); ++k) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = (UINT)tall[k];
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = sheet.dc.GetSafeHdc();
    dis.rcItem = CRect(0, (int)k * h, w, (int)(k + 1) * h);
    dis.itemData = (ULONG_PTR)combo.GetItemDataPtr(tall[k]);
    static_cast<CComboBox&>(combo).DrawItem(&dis);
  }
  sheet.Save("font_combo_tall_faces.png");
}

TEST_F(KitFontComboTest, PictureOfTheDroppedListInOwnFaces) {
  g_bFontComboOwnFaces = TRUE;
  CKitFontComboBox combo;
  ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 380), &parent, 1301));
  ASSERT_TRUE(combo.SelectFont("宋体"));
  combo.SetFocus();
  combo.ShowDropDown(TRUE);
  HeadlessRunUntilIdle();
  parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(combo.GetDroppedState());
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/font_combo_own_faces.png";
  EXPECT_TRUE(HeadlessSaveScreenPng(path.c_str()));
  combo.ShowDropDown(FALSE);
}

}  // namespace
}  // namespace kitfontcombo_test
