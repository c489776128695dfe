// The hanzi-to-pinyin lookup over the built-in tables and the reading choice; the pinyin
// label, word and frame: the character hidden in print, the staff, the pinyin face and size,
// their chunks through files.
#include "tests/objects/formula/formula_testdoc.h"

#include <algorithm>
#include <set>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/pinyin.h"
#include "objects/formula/pinyinlookup.h"
#include "objects/formula/pinyinslotareas.h"
#include "objects/formula/pinyintables.h"
#include "platform/core/gbk.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/model_invariants.h"

namespace pinyin_test {

using namespace formulatest;

// The reading choice and the frame's property sheet answer as scripted; they remember what
// they were shown.
class ScriptedDialogs : public CFormulaDialogs {
 public:
  ScriptedDialogs() : m_pPrevious(SetFormulaDialogs(this)) {}
  ~ScriptedDialogs() override { SetFormulaDialogs(m_pPrevious); }
  BOOL RunSelectPinyinDialog(CWnd*, const CString& strChar, const CString* pReadings, int nCount,
                             int& nChosen) override {
    ++m_nChoices;
    m_strChar = strChar;
    m_readings.assign(pReadings, pReadings + nCount);
    m_nSelected = nChosen;
    if (m_nAnswer < 0) return FALSE;
    nChosen = m_nAnswer;
    return TRUE;
  }
  int RunPropertySheet(CDrawObject* pObject) override {
    ++m_nSheets;
    if (!m_bSheetOk) return IDCANCEL;
    // The line page as the user leaves it: a solid red staff.
    auto* pFrame = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(pObject);
    if (pFrame != nullptr) pFrame->m_StaffStyle.m_nDash = m_nDash;
    return IDOK;
  }
  int m_nAnswer = 0;  // -1: Cancel
  int m_nChoices = 0;
  int m_nSelected = -1;
  CString m_strChar;
  std::vector<CString> m_readings;
  BOOL m_bSheetOk = TRUE;
  DWORD m_nDash = LINE_DASH_SOLID;
  int m_nSheets = 0;
  CFormulaDialogs* m_pPrevious;
};

// The radical forms the table leaves out.
const char* const kExcluded =
    "丨丿丶匚刂冂亻勹亠冫冖讠卩阝廴凵艹扌囗彡犭饣忄丬氵宀辶纟攵灬礻肀钅疒衤虍";

std::set<std::string> ExcludedChars() {
  std::set<std::string> s;
  for (const char* p = kExcluded; *p != 0; p += 2) s.insert(std::string(p, 2));
  return s;
}

std::u16string W(const CString& s) { return GbkToUtf16(s); }

// ---- Lookup ----

TEST(PinyinLookup, FindsTheLastRecordOnlyOneReadingAndNothingForRadicalsAndLetters) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(u"zhā", W(LookupPinyin(CString("齄"), 1)));
  EXPECT_EQ(u"yī", W(LookupPinyin(CString("一"), 1)));
  EXPECT_EQ(u"", W(LookupPinyin(CString("亻"), 1)));
  EXPECT_EQ(u"", W(LookupPinyin(CString("a"), 1)));
  EXPECT_EQ(u"", W(LookupPinyin(CString(""), 1)));
  EXPECT_EQ(u"", W(LookupPinyin(CString("中文"), 1)));
  EXPECT_EQ(u"", W(LookupPinyin(CString("齄"), 0))) << "without the collect flag";
  EXPECT_EQ(0, dialogs.m_nChoices) << "one reading is given without a choice";
}

TEST(PinyinLookup, SeveralReadingsAreOfferedInSyllableOrderWithTheFirstSelected) {
  ScriptedDialogs dialogs;
  dialogs.m_nAnswer = 3;
  EXPECT_EQ(u"à", W(LookupPinyin(CString("啊"), 1)));
  ASSERT_EQ(1, dialogs.m_nChoices);
  EXPECT_EQ(CString("啊"), dialogs.m_strChar);
  std::vector<std::u16string> offered;
  for (const CString& s : dialogs.m_readings) offered.push_back(W(s));
  EXPECT_EQ((std::vector<std::u16string>{u"ā", u"á", u"ǎ", u"à", u"\u0251"}), offered);
  EXPECT_EQ(0, dialogs.m_nSelected);
  dialogs.m_nAnswer = 0;
  EXPECT_EQ(u"chán\u0261", W(LookupPinyin(CString("长"), 1)));
  EXPECT_EQ(2u, dialogs.m_readings.size());
  EXPECT_EQ(u"zhǎn\u0261", W(dialogs.m_readings[1]));
  dialogs.m_nAnswer = -1;
  EXPECT_EQ(u"", W(LookupPinyin(CString("和"), 1))) << "Cancel";
}

TEST(PinyinLookup, EveryGb2312HanziOutsideTheRadicalFormsHasItsReadings) {
  ScriptedDialogs dialogs;
  const std::set<std::string> excluded = ExcludedChars();
  ASSERT_EQ(36u, excluded.size());
  // The records of each character, counted from the table.
  std::map<std::string, int> records;
  for (int i = 0; i < g_nHanziReadingCount; ++i)
    ++records[std::string(reinterpret_cast<const char*>(g_HanziReadings[i]), 2)];
  for (int hi = 0xB0; hi <= 0xF7; ++hi) {
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
      if (hi == 0xD7 && lo >= 0xFA) continue;  // empty places of the GB2312 level-one area
      const char sz[3] = {static_cast<char>(hi), static_cast<char>(lo), 0};
      int indexes[PINYIN_MAX_CHOICES];
      const int n = FindPinyinReadings(CString(sz), indexes, PINYIN_MAX_CHOICES);
      if (excluded.count(sz) != 0) {
        EXPECT_EQ(0, n) << hi << "," << lo;
        continue;
      }
      // The search and the neighbour scan find every record of the character, ascending.
      ASSERT_GE(n, 1) << hi << "," << lo;
      EXPECT_EQ(records[sz], n) << hi << "," << lo;
      for (int i = 1; i < n; ++i) EXPECT_LT(indexes[i - 1], indexes[i]);
    }
  }
}

TEST(PinyinLookup, SyllablesUseThePinyinLettersAndNeverAnAsciiAOrG) {
  for (int i = 0; i < g_nPinyinSyllableCount; ++i) {
    const BYTE* p = g_PinyinSyllables[i];
    EXPECT_EQ(i, p[10] | (p[11] << 8));
    EXPECT_EQ(0, p[8]) << "at most 8 bytes";
    for (int j = 0; j < 8 && p[j] != 0; ++j) {
      if (p[j] >= 0x80) {
        EXPECT_EQ(0xA8, p[j]) << i;
        EXPECT_TRUE(p[j + 1] >= 0xA1 && p[j + 1] <= 0xC0 && p[j + 1] != 0xBA) << i;
        ++j;
        continue;
      }
      EXPECT_TRUE(p[j] >= 'b' && p[j] <= 'z' && p[j] != 'g') << i << ": " << static_cast<char>(p[j]);
    }
  }
}

TEST(PinyinLookup, ThePinyinLettersConvertToTheirCharacters) {
  // ɑ, ḿ, ń, ň, ǹ, ɡ: the letters beyond the tone-marked vowels.
  const char sz[] = {'\xA8', '\xBB', '\xA8', '\xBC', '\xA8', '\xBD', '\xA8', '\xBE', '\xA8', '\xBF', '\xA8', '\xC0', 0};
  EXPECT_EQ(u"\u0251\u1E3F\u0144\u0148\u01F9\u0261", GbkToUtf16(CString(sz)));
  EXPECT_EQ(u"\u1E3F", W(LookupPinyin(CString("呒"), 1)));
}

// ---- Templates ----

class PinyinTemplateTest : public TemplateBodyTest {
 protected:
  void BackToText() {
    E().SetCurrentArea(&E());
    E().m_nCaret = E().GetTextLength() - 1;
  }
  // A label of the character with its reading, as the automatic pinyin command makes one.
  CDrawObject_Formula_Label_Up_Pinyin* MakeLabel(const char* pszChar, BYTE bHide) {
    auto* f = dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(Insert(E(), 1351));
    if (f == nullptr) return nullptr;
    f->m_bHideWhenPrinting = bHide;
    E().SetCurrentArea(f->GetSlot(0));
    Type(E(), pszChar);
    E().SetCurrentArea(f->GetSlot(1));
    Type(E(), LookupPinyin(CString(pszChar), 1).str());
    BackToText();
    return f;
  }
  const CFontDescr* EndMarkFont(const CPaibanArea* p) {
    return E().GetFontDescr(p->m_arrAttr[p->m_arrAttr.GetSize() - 1]);
  }
  ScriptedDialogs m_dialogs;
};

TEST_F(PinyinTemplateTest, TheLabelsPinyinIsSetIn宋体AtThreeFifthsOfTheCharacter) {
  auto* f = MakeLabel("中", 0);
  ASSERT_NE(nullptr, f);
  ASSERT_EQ(2, f->GetSlotCount());
  EXPECT_EQ(PINYIN_HANZI_AREA_TYPE_ID, f->GetSlot(0)->GetObjectType());
  EXPECT_EQ(PINYIN_PINYIN_AREA_TYPE_ID, f->GetSlot(1)->GetObjectType());
  const CFontDescr* pPinyin = EndMarkFont(f->GetSlot(1));
  ASSERT_NE(nullptr, pPinyin);
  EXPECT_STREQ("宋体", pPinyin->m_lf.lfFaceName);
  EXPECT_EQ(134, pPinyin->m_lf.lfCharSet);
  EXPECT_EQ(240 * 3 / 5, pPinyin->m_nSize);
  EXPECT_EQ(240, EndMarkFont(f->GetSlot(0))->m_nSize);
  EXPECT_EQ(u"zhōn\u0261", W(f->GetSlot(1)->m_strText.Left(f->GetSlot(1)->GetTextLength() - 1)));
  // The pinyin stands centred above the character, whose baseline is the template's.
  const CPaibanArea* pChar = f->GetSlot(0);
  const CPaibanArea* pReading = f->GetSlot(1);
  EXPECT_EQ(f->m_y, pReading->m_y);
  EXPECT_EQ(pReading->m_y + pReading->m_nHeight, pChar->m_y);
  EXPECT_NEAR(pReading->m_x + pReading->m_nWidth / 2, pChar->m_x + pChar->m_nWidth / 2, 1);
  EXPECT_EQ(pReading->m_nHeight + pChar->GetLineAscent(0), f->GetBaseline(nullptr));
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "pinyin_label.svf");
}

TEST_F(PinyinTemplateTest, ALabelWritesItsHidingByteOnlyWhenSet) {
  auto* pShown = MakeLabel("中", 0);
  auto* pHidden = MakeLabel("文", 1);
  ASSERT_NE(nullptr, pShown);
  ASSERT_NE(nullptr, pHidden);
  const Bytes shown = SaveBody(pShown);
  const Bytes hidden = SaveBody(pHidden);
  // The hiding chunk: tag 40005, length 1, the byte 1, then the list's end.
  const Bytes tail = {0x45, 0x9C, 1, 0, 0, 0, 1, 0, 0};
  ASSERT_GE(hidden.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), hidden.end() - static_cast<long>(tail.size())));
  // Byte 0: the second list is empty.
  EXPECT_EQ(0, shown[shown.size() - 1]);
  EXPECT_EQ(0, shown[shown.size() - 2]);
  EXPECT_NE(0x45, shown[shown.size() - 9]);
  auto reread = ExpectReopensUnchanged(E(), "pinyin_label_hidden.svf");
  ASSERT_EQ(2, reread->m_arrObjects.GetSize());
  EXPECT_EQ(1, dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(static_cast<CDrawObject*>(reread->m_arrObjects[1]))
                   ->m_bHideWhenPrinting);
  EXPECT_EQ(0, g_bUnknownContent);
}

// The ink of the label drawn alone into a white window, on screen or as printed (the page
// drawn for printing or a picture).
int LabelInk(CWnd& view, CDrawObject_Formula_Label_Up_Pinyin* f, bool bPrinted) {
  CRect rcClient;
  view.GetClientRect(&rcClient);
  HDC hdc = ::GetDC(view.GetSafeHwnd());
  HBRUSH hWhite = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(hdc, &rcClient, hWhite);
  DeleteObject(hWhite);
  const RECT all = {-1000000, -1000000, 1000000, 1000000};
  if (bPrinted) g_pRenderClipRect = &all;
  {
    Gdiplus::Graphics g(hdc);
    f->Draw(&g, 0);
  }
  g_pRenderClipRect = nullptr;
  ::ReleaseDC(view.GetSafeHwnd(), hdc);
  return CInk{view.GetSafeHwnd()}.Count(rcClient);
}

TEST_F(PinyinTemplateTest, AHiddenCharacterShowsOnScreenButNotInPrintOrPictures) {
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                            nullptr));
  auto* pHidden = MakeLabel("中", 1);
  auto* pShown = MakeLabel("中", 0);
  ASSERT_NE(nullptr, pHidden);
  ASSERT_NE(nullptr, pShown);
  // The labels again from a file keep the behaviour.
  auto reread = ExpectReopensUnchanged(E(), "pinyin_label_print.svf");
  auto label = [](CPelmora& e, int i) {
    return dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(static_cast<CDrawObject*>(e.m_arrObjects[i]));
  };
  for (CPelmora* pEngine : {m_e.get(), reread.get()}) {
    CDrawObject_Formula_Label_Up_Pinyin* h = label(*pEngine, 0);
    CDrawObject_Formula_Label_Up_Pinyin* s = label(*pEngine, 1);
    ASSERT_NE(nullptr, h);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(1, h->m_bHideWhenPrinting);
    const int nScreen = LabelInk(view, h, false);
    const int nPrinted = LabelInk(view, h, true);
    const int nShownPrinted = LabelInk(view, s, true);
    EXPECT_EQ(LabelInk(view, s, false), nScreen) << "on screen the character shows";
    EXPECT_GT(nPrinted, 0) << "the pinyin is printed";
    EXPECT_GT(nShownPrinted - nPrinted, 20) << "the character is not";
  }
  view.DestroyWindow();
}

// How sharp the painted view shows a rectangle: of the pixels inked there, the share that is
// dark (every channel under 100), as a sharp glyph's stems are.
double Sharpness(CWnd& view, const CRect& rc) {
  int nInk = 0, nDark = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      const COLORREF c = HeadlessWindowPixel(view.GetSafeHwnd(), x, y);
      const int nMax = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
      if (nMax < 224) ++nInk;
      if (nMax < 100) ++nDark;
    }
  return nInk > 0 ? static_cast<double>(nDark) / nInk : 0.0;
}

// The pinyin over a character is painted as sharp as the character at every zoom: at three
// fifths of the character's size the letters of the Song face keep black stems on screen
// instead of fading into grey edges (at 100 % a 五号 label's pinyin is 8 pixels).
TEST(PinyinOnScreen, ThePinyinIsPaintedAsSharpAsTheText) {
  HeadlessInit();
  ScriptedDialogs dialogs;
  CFormulaView view;
  ASSERT_TRUE(
      view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr));
  // 五号 (10.5 points) and 小四 (12 points), the sizes of body text.
  for (const WORD nSize : {(WORD)210, (WORD)240}) {
    auto e = MakeDocument(&view, 600, 300);
    e->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, nSize)));
    e->SetCurrentArea(e.get());
    e->m_nCaret = 0;
    e->GetTyping().SetTypingFont(static_cast<WORD>(e->GetStyles().Fonts().GetSize() - 1));
    auto* f = dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(Insert(*e, 1351));
    ASSERT_NE(nullptr, f);
    // Each slot's text in the slot's own font, as the automatic pinyin command puts it.
    for (int i = 0; i < 2; ++i) {
      CPaibanArea* pSlot = f->GetSlot(i);
      e->SetCurrentArea(pSlot);
      e->GetTyping().SetTypingFont(pSlot->m_arrAttr[pSlot->m_arrAttr.GetSize() - 1]);
      Type(*e, i == 0 ? std::string("春") : LookupPinyin(CString("春"), 1).str());
    }
    view.m_pEngine = e.get();
    for (const double dZoom : {0.75, 1.0, 1.5, 2.0}) {
      e->SetZoom(dZoom);
      e->SetCurrentArea(e.get());
      e->m_nCaret = 0;
      e->ScrollToCaret();
      view.Invalidate(FALSE);
      view.UpdateWindow();
      const double dPinyin = Sharpness(view, CanvasRect(*e, f->GetSlot(1)));
      const double dHanzi = Sharpness(view, CanvasRect(*e, f->GetSlot(0)));
      // Where the character is drawn black and white the pinyin is too; where both are
      // smoothed (from 17 pixels up) the pinyin's thinner strokes have a little more edge.
      EXPECT_GE(dPinyin, std::min(dHanzi, 0.8) - 0.3) << nSize << " twips at " << dZoom << ", the character " << dHanzi;
    }
    view.m_pEngine = nullptr;
  }
  view.DestroyWindow();
}

TEST_F(PinyinTemplateTest, TheWordKeepsItsCharacterThroughFiles) {
  auto* f = dynamic_cast<CDrawObject_Formula_Pinyin_Word*>(Insert(E(), 1352));
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(FORMULA_LINE_AREA_TYPE_ID, f->GetSlot(0)->GetObjectType());
  f->m_szChar[0] = '\xD6';
  f->m_szChar[1] = '\xD0';
  Type(E(), LookupPinyin(CString("中"), 1).str());
  BackToText();
  const Bytes b = SaveBody(f);
  const Bytes tail = {0x45, 0x9C, 2, 0, 0, 0, 0xD6, 0xD0, 0, 0};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), b.end() - static_cast<long>(tail.size())));
  auto reread = ExpectReopensUnchanged(E(), "pinyin_word.svf");
  auto* g = dynamic_cast<CDrawObject_Formula_Pinyin_Word*>(static_cast<CDrawObject*>(reread->m_arrObjects[0]));
  ASSERT_NE(nullptr, g);
  EXPECT_STREQ("中", reinterpret_cast<const char*>(g->m_szChar));
  EXPECT_MODEL_VALID(E());
}

TEST_F(PinyinTemplateTest, TheFrameShowsItsLinePageAndCancelInsertsNothing) {
  m_dialogs.m_bSheetOk = FALSE;
  const int nBefore = E().m_arrObjects.GetSize();
  BeginInsertObject(&E(), 1353, LAYOUT_INLINE);
  EXPECT_EQ(1, m_dialogs.m_nSheets);
  EXPECT_EQ(nBefore, E().m_arrObjects.GetSize());
  m_dialogs.m_bSheetOk = TRUE;
  auto* f = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(Insert(E(), 1353));
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(LINE_DASH_SOLID, f->m_StaffStyle.m_nDash);
  EXPECT_EQ(0xFFFF0000u, f->m_StaffStyle.m_crColor);
  UINT nCaption = 0;
  EXPECT_EQ(1, f->GetPropertyPages(nullptr, &nCaption));
  EXPECT_EQ(IDS_PINYIN_STAFF_PAGE, nCaption);
  // The page exchange: the whole staff style.
  class CPage : public CObject, public CLinePageRecord {} page;
  f->GetPropertyData(0, static_cast<CObject*>(&page));
  EXPECT_TRUE(page.m_LineStyle.IsEqual(f->m_StaffStyle));
  page.m_LineStyle.m_nWidth = 50;
  EXPECT_FALSE(f->SetPropertyData(1, static_cast<CObject*>(&page)));
  EXPECT_TRUE(f->SetPropertyData(0, static_cast<CObject*>(&page)));
  EXPECT_EQ(50, f->m_StaffStyle.m_nWidth);
  Type(E(), "ni");
  BackToText();
  EXPECT_MODEL_VALID(E());
  auto reread = ExpectReopensUnchanged(E(), "pinyin_frame.svf");
  auto* g = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(static_cast<CDrawObject*>(reread->m_arrObjects[0]));
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(50, g->m_StaffStyle.m_nWidth);
  EXPECT_EQ(1, g->m_nFlag);
}

TEST_F(PinyinTemplateTest, TheStaffLiesOnTheBaselineAndAFrameAtDashCode5DrawsNone) {
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 500, 200, nullptr,
                            nullptr));
  m_e = MakeDocument(&view, 500, 200);
  view.m_pEngine = m_e.get();
  m_dialogs.m_nDash = LINE_DASH_SOLID;
  auto* pLined = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(Insert(E(), 1353));
  ASSERT_NE(nullptr, pLined);
  Type(E(), "ni");
  BackToText();
  Type(E(), " ");
  m_dialogs.m_nDash = 5;
  auto* pPlain = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(Insert(E(), 1353));
  ASSERT_NE(nullptr, pPlain);
  Type(E(), "ni");
  BackToText();
  view.Invalidate(FALSE);
  view.UpdateWindow();
  // One line in the slot: the third line at the first-line ascent + 60 below the top, the
  // lines half that apart.
  int y[4];
  pLined->GetStaffLines(y);
  // The staff is drawn in canvas pixels; the window shows them moved by its origin.
  const CPoint ptOrigin = E().GetView().GetWindowOrigin();
  const CRect rc = CanvasRect(E(), pLined);
  const int nTop = rc.top - ptOrigin.y;
  const int nBaseline = pLined->GetSlot(0)->GetLineAscent(0) + 60;
  EXPECT_EQ(nBaseline, pLined->GetBaseline(nullptr));
  EXPECT_NEAR(nTop + E().HimetricToPixels(nBaseline), y[2], 1);
  const int e2 = (y[2] - nTop) / 2;
  EXPECT_EQ((std::vector<int>{y[2] - 2 * e2, y[2] - e2, y[2], y[2] + e2}), (std::vector<int>{y[0], y[1], y[2], y[3]}));
  // The staff is red: the lined frame has red pixels on each line, the other none.
  EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), TempPath("pinyin_frames.png").c_str()));
  auto red = [&](const CRect& r) {
    int n = 0;
    for (int yy = r.top; yy < r.bottom; ++yy)
      for (int xx = r.left; xx < r.right; ++xx) {
        const COLORREF c = HeadlessWindowPixel(view.GetSafeHwnd(), xx, yy);
        n += GetRValue(c) > 160 && GetGValue(c) < 120 && GetBValue(c) < 120 ? 1 : 0;
      }
    return n;
  };
  for (int i = 0; i < 4; ++i)
    EXPECT_GE(red(CRect(rc.left, ptOrigin.y + y[i], rc.right, ptOrigin.y + y[i] + 1)), rc.Width() / 3) << "line " << i;
  EXPECT_EQ(0, red(CanvasRect(E(), pPlain)));
  EXPECT_MODEL_VALID(E());
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace pinyin_test
