// Page-number and page-count fields in a document of three pages: the number each shows on
// the page it stands on (start value and numbering style), the count on every page, the
// shading drawn on screen and left out of printed pages, the fields saved and read back, and
// the page-number command placing a field with the caret's font in a header box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/itemdescr.h"
#include "engine/paint.h"
#include "engine/tolvex.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/table/expressionobject.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"

class CPelmora;

namespace pagefields_test {
namespace {

using namespace painttest;

constexpr COLORREF WHITE = RGB(255, 255, 255);

// The white page shaded by the exclusive-or of the dark grey brush.
bool IsShade(COLORREF c) { return uitest::Near(c, RGB(0xBF, 0xBF, 0xBF), 8); }

class PageFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_view = MakeView(900, 1000);
    ASSERT_TRUE(m_view);
    m_engine = MakeDocument(m_view.get(), 900, 1000,
                            {{"第一页\r\f", FONT_SONG}, {"第二页\r\f", FONT_SONG}, {"第三页\r", FONT_SONG}});
    ASSERT_EQ(3, m_engine->GetPageCount());
  }
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    if (m_view) m_view->DestroyWindow();
  }

  // Puts the field into the body text at the start of page nPage's paragraph.
  template <class T>
  T* PlaceField(int nPage, T* pField) {
    const std::string text(m_engine->m_strText.str());
    size_t nPos = 0;
    for (int p = 0; p < nPage; ++p) nPos = text.find('\f', nPos) + 1;
    m_engine->SetCurrentArea(m_engine.get());
    m_engine->GetTyping().SetEditAnchor(-1);
    m_engine->m_nCaret = (LONG)nPos;
    pField->m_pParent = m_engine.get();
    pField->m_nFont = FONT_TIMES;
    pField->Remeasure();
    EXPECT_TRUE(::InsertObjectAtCaret(m_engine.get(), pField));
    return pField;
  }
  static std::string Shown(const CExpressionObject* p) {
    CString s;
    p->GetValueText(s);
    return std::string(s.str());
  }
  CRect CanvasRect(const CDrawObject* p) const {
    CRect rc;
    p->GetRect(rc);
    m_engine->DocRectToCanvas(rc);
    rc.OffsetRect(-m_engine->GetView().GetHScroll(), -m_engine->GetView().GetVScroll());
    return rc;
  }

  CRulerReset m_reset;
  std::unique_ptr<CEngineView> m_view;
  std::unique_ptr<CPelmora> m_engine;
};

TEST_F(PageFieldsTest, APageNumberShowsItsPageWithTheStartValueAndStyleAndTheCountShowsOnEveryPage) {
  const struct {
    BYTE nStyle;
    LONG nStart;
    const char* pszShown;
  } cases[] = {
      {0, 1, "3"},
      {0, 10, "12"},
      {NUMBER_STYLE_CHINESE, 1, "三"},
  };
  std::vector<CPagenoInterfacialExpressionObject*> numbers;
  for (const auto& c : cases) {
    auto* p = new CPagenoInterfacialExpressionObject;
    p->m_nStyle = c.nStyle;
    p->m_nStart = c.nStart;
    numbers.push_back(PlaceField(2, p));
  }
  // A numbering level does not drop the start value: the first page is never page 0.
  auto* pLevel = new CPagenoInterfacialExpressionObject;
  pLevel->m_nLevel = 0;
  PlaceField(0, pLevel);
  std::vector<CPagenumsInterfacialExpressionObject*> counts;
  for (int p = 0; p < 3; ++p) counts.push_back(PlaceField(p, new CPagenumsInterfacialExpressionObject));
  ASSERT_EQ(3, m_engine->GetPageCount());
  for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(cases[i].pszShown, Shown(numbers[i])) << i;
  EXPECT_EQ("1", Shown(pLevel));
  for (int p = 0; p < 3; ++p) EXPECT_EQ("3", Shown(counts[(size_t)p])) << "page " << p + 1;

  // Saved and read back, every field is there again with its settings.
  const std::string path = testing::TempDir() + "page-fields.svf";
  ASSERT_TRUE(SaveDocumentFile(*m_engine, path.c_str()));
  CTolvex reopened;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reopened, path.c_str(), strError)) << strError.GetString();
  std::vector<std::string> before, after;
  const auto collect = [](CPelmora& doc, std::vector<std::string>& out) {
    for (int i = 0; i < doc.m_arrObjects.GetSize(); ++i) {
      auto* p = dynamic_cast<CExpressionObject*>(doc.m_arrObjects[i]);
      if (p == nullptr) continue;
      std::string s = std::to_string(p->GetObjectType()) + ":" + Shown(p) + ":" + std::to_string(p->m_nFont);
      if (auto* q = dynamic_cast<CPagenoInterfacialExpressionObject*>(p))
        s += ":" + std::to_string(q->m_nStyle) + "/" + std::to_string(q->m_nLevel) + "/" + std::to_string(q->m_nStart);
      out.push_back(s);
    }
  };
  collect(*m_engine, before);
  collect(reopened, after);
  EXPECT_EQ(7u, before.size());
  EXPECT_EQ(before, after);
  EXPECT_MODEL_VALID(reopened);
}

TEST_F(PageFieldsTest, TheScreenShowsTheFieldShadedAndAPrintedPageDoesNot) {
  auto* pField = PlaceField(0, new CPagenoInterfacialExpressionObject);
  m_view->Invalidate(FALSE);
  m_view->UpdateWindow();
  const CRect rc = CanvasRect(pField);
  ASSERT_GT(rc.Width(), 2);
  int nShade = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) nShade += IsShade(HeadlessWindowPixel(m_view->GetSafeHwnd(), x, y));
  EXPECT_GT(nShade, rc.Width() * rc.Height() / 3) << "the field is shaded on screen";

  uitest::KitCanvas printer(900, 1200, WHITE);
  CPrintInfo info;
  SetPrintPageRange(m_engine.get(), &printer.dc, &info);
  info.m_nCurPage = 1;
  m_engine->DrawDocument(&printer.dc, &info);
  EXPECT_EQ(0, printer.Count(CRect(0, 0, 900, 1200), RGB(0xBF, 0xBF, 0xBF))) << "no shading on paper";
  int nInk = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 900; ++x) nInk += GetRValue(printer.At(x, y)) < 100;
  EXPECT_GT(nInk, 10) << "the number itself is printed";
}

TEST_F(PageFieldsTest, ThePageNumberCommandPlacesAFieldWithTheCaretsFontInAHeaderBox) {
  enginetest::ScriptedDialogs dialogs;
  auto* pBox = floatframetest::AddFrame<CDrawObject_Geometry_HeaderFooterBox>(*m_engine, 3000, 800);
  CPaibanArea* pArea = pBox->GetArea();
  m_engine->SetCurrentArea(pArea);
  m_engine->GetTyping().SetTypingFont(FONT_TIMES);
  // Cancelled: nothing is placed.
  dialogs.pageNumber = [](CDrawObject*) { return FALSE; };
  m_engine->OnInsertPageNumber();
  EXPECT_EQ(0, pArea->m_arrObjects.GetSize());
  // Confirmed: the field stands at the caret, right-aligned in a 20 mm field.
  dialogs.pageNumber = [](CDrawObject* p) {
    auto* pField = dynamic_cast<CPagenoInterfacialExpressionObject*>(p);
    if (pField == nullptr) return FALSE;
    pField->m_nAlign = FIELD_ALIGN_RIGHT;
    pField->m_nFieldWidth = 2000;
    return TRUE;
  };
  m_engine->SetCurrentArea(pArea);
  m_engine->OnInsertPageNumber();
  ASSERT_EQ(1, pArea->m_arrObjects.GetSize());
  auto* pField = dynamic_cast<CPagenoInterfacialExpressionObject*>(pArea->m_arrObjects[0]);
  ASSERT_NE(nullptr, pField);
  EXPECT_EQ(FONT_TIMES, pField->m_nFont);
  EXPECT_EQ(2000, pField->m_nWidth) << "the field is as wide as its field width";
  EXPECT_EQ("1", Shown(pField));
}

}  // namespace
}  // namespace pagefields_test
