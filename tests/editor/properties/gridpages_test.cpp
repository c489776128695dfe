// The grid pages and the practice-grid page: the up-down buttons step within their own ranges,
// OK checks the page's ranges (a count of 0 passes), a typed cell size becomes hundredths to
// the nearest, an untouched page or length hands the grid back byte for byte, and the
// practice text is trimmed and must be Chinese characters only, at most 127 of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/propertygrid.h"
#include "editor/properties/propertytianziframe.h"
#include "model/typetable.h"
#include "objects/shapes/grid.h"
#include "page_test_object.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"

namespace gridpages_test {

namespace {

using namespace proptest;
using GridPagesTest = SheetTest;

// Copies at most 599 bytes plus the terminator. The longest text typed here, 128 characters, fits
// without being cut.
std::string Text(CWnd* pPage, int nId) {
  char sz[600] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// The saved form of an object as plain bytes, so two states can be compared with == across
// whatever Save writes.
std::vector<BYTE> SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  // Save leaves the file position at the end, so the file is rewound before this read. An empty
  // body skips the read, since data() of an empty vector may be null.
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// Makes an object through the type table and hands ownership to the caller. nType must name a
// class that is T or derives from it: on a mismatch the cast gives null, and the next line
// dereferences it.
template <class T>
std::unique_ptr<T> Create(int nType) {
  std::unique_ptr<T> p(dynamic_cast<T*>(CreateObjectByTypeId(nType)));
  p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

// A click on an up-down button: its UDN_DELTAPOS to the page (delta 0 or less: up).
void Spin(CWnd* pPage, int nSpin, int nDelta) {
  // iPos stays 0 in the notification, so the page has to work out the new value from the text of
  // the edit, not from a position kept by the button.
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = Item(pPage, nSpin);
  nm.hdr.idFrom = (UINT_PTR)nSpin;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iDelta = nDelta;
  // Sent, not posted: the page has handled the step when this returns, so the edit can be read
  // straight away.
  SendMessageA(pPage->GetSafeHwnd(), WM_NOTIFY, (WPARAM)nSpin, (LPARAM)&nm);
}

struct SpinCase {
  const char* name;
  bool bUnit;  // the fixed-cell page, else the fixed-count one
  int nEdit, nSpin;
  const char* before;
  int nDelta;
  const char* after;
};

TEST_F(GridPagesTest, UpDownButtonsStepWithinTheirRanges) {
  using C = CPropertyGridFixCount;
  using U = CPropertyGridFixUnit;
  // A value below the range is expected to be brought to 1 before it steps: 0 up gives 2, 0.5 up
  // gives 2 and 0.5 down stays at 1. A step that would pass the upper end is dropped, not cut to
  // the limit: 4999.5 up stays 4999.5, not 5000.
  const SpinCase kCases[] = {
      {"count at 5000 up", false, C::IDC_COLUMNS, C::IDC_COLUMNS_SPIN, "5000", -1, "5000"},
      {"count at 0 up", false, C::IDC_ROWS, C::IDC_ROWS_SPIN, "0", -1, "2"},
      {"count at 1 down", false, C::IDC_ROWS, C::IDC_ROWS_SPIN, "1", 1, "1"},
      {"total up", false, C::IDC_TOTAL_WIDTH, C::IDC_TOTAL_WIDTH_SPIN, "40.5", -1, "41.5"},
      {"total down", false, C::IDC_TOTAL_HEIGHT, C::IDC_TOTAL_HEIGHT_SPIN, "20", 1, "19"},
      {"cell 0.5 up", true, U::IDC_CELL_WIDTH, U::IDC_CELL_WIDTH_SPIN, "0.5", -1, "2"},
      {"cell 0.5 down", true, U::IDC_CELL_WIDTH, U::IDC_CELL_WIDTH_SPIN, "0.5", 1, "1"},
      {"cell 300 up", true, U::IDC_CELL_HEIGHT, U::IDC_CELL_HEIGHT_SPIN, "300", -1, "300"},
      {"unit page total up", true, U::IDC_TOTAL_WIDTH, U::IDC_TOTAL_WIDTH_SPIN, "4999.5", -1, "4999.5"},
  };
  // One grid of each kind serves all the cases, because every sheet here ends with Cancel and so
  // writes nothing back.
  auto count = Create<CDrawObject_Basic_Grid>(SHAPE_TYPE_GRID_FIXCOUNT);
  auto unit = Create<CDrawObject_Basic_Grid>(SHAPE_TYPE_GRID_FIXUNIT);
  for (const SpinCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CDlgProperty sheet(c.bUnit ? unit.get() : count.get());
    std::string strAfter;
    // The steps are queued before DoModal and run inside it. The text is copied out here, while
    // the page and its edit still exist.
    Steps({[&] {
      CWnd* pPage = sheet.GetPage(0);
      TypeText(pPage, c.nEdit, c.before);
      Spin(pPage, c.nSpin, c.nDelta);
      strAfter = Text(pPage, c.nEdit);
      ClickCancel(sheet);
    }});
    sheet.DoModal();
    EXPECT_EQ(strAfter, c.after);
  }
}

struct TypedCase {
  const char* name;
  bool bUnit;
  int nEdit;
  const char* typed;
  const char* refusal;  // null: accepted
};

TEST_F(GridPagesTest, OkChecksThePageRangesAndTakesCountsOfZero) {
  using C = CPropertyGridFixCount;
  using U = CPropertyGridFixUnit;
  // Typing allows a count of 0 although the buttons stop at 1. Text that is no number of the
  // wanted kind gets its own message, not the one about the range: 2.5 lies within 0 to 5000 but
  // is refused as not being an integer.
  const TypedCase kCases[] = {
      {"no columns", false, C::IDC_COLUMNS, "0", nullptr},
      {"no rows", false, C::IDC_ROWS, "0", nullptr},
      {"5001 columns", false, C::IDC_COLUMNS, "5001", "请输入一个在 0 和 5000 之间的整数。"},
      {"half a column", false, C::IDC_COLUMNS, "2.5", "请输入一个整数。"},
      {"total 0.5", false, C::IDC_TOTAL_WIDTH, "0.5", "请输入一个在 1 和 5000 之间的数字。"},
      {"total text", false, C::IDC_TOTAL_HEIGHT, "abc", "请输入一个数。"},
      {"cell 300.5", true, U::IDC_CELL_WIDTH, "300.5", "请输入一个在 1 和 300 之间的数字。"},
      {"cell 0.99", true, U::IDC_CELL_HEIGHT, "0.99", "请输入一个在 1 和 300 之间的数字。"},
      {"unit total 5000", true, U::IDC_TOTAL_WIDTH, "5000", nullptr},
  };
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new grid for each case, since an accepted entry changes it and would alter the next case's
    // starting point.
    auto grid = Create<CDrawObject_Basic_Grid>(c.bUnit ? SHAPE_TYPE_GRID_FIXUNIT : SHAPE_TYPE_GRID_FIXCOUNT);
    const size_t nBoxes = boxes->Count();
    const std::vector<BYTE> before = SavedBody(*grid);
    CDlgProperty sheet(grid.get());
    std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.typed); },
                                                [&] { ClickOk(sheet); }};
    // A refused OK leaves the sheet open, so a Cancel must follow or DoModal would not return. It
    // is queued only for refusals, as an accepted OK has already closed the sheet.
    if (c.refusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    if (c.refusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_EQ(boxes->Count(), nBoxes);
      // Proves that the entry was really stored, so a typed value has to differ from what a new
      // grid holds.
      EXPECT_NE(SavedBody(*grid), before);
    } else {
      EXPECT_EQ(nResult, IDCANCEL);
      // An assertion, because Last() is meaningful only if this case added a box. The recorder
      // keeps its boxes between cases, hence the count relative to nBoxes.
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.refusal);
      EXPECT_EQ(SavedBody(*grid), before);
    }
  }
}

TEST_F(GridPagesTest, ATypedCellSizeLosesTheFractionOfAHundredthAndUntouchedLengthsStayExact) {
  auto unit = Create<CDrawObject_Basic_Grid_FixUnit>(SHAPE_TYPE_GRID_FIXUNIT);
  // A measured width of 40.37 mm is shown as 40.4 but handed back exact.
  unit->MakeAbsolutePoints();
  // Dragging handle 1 by 37 hundredths of a millimetre widens the grid to 4037, a width that the
  // page's single decimal cannot show.
  CDragState drag;
  drag.m_nHandle = 1;
  unit->MoveHandle(drag, 37, 0);
  unit->ApplyAbsolutePoints();
  CDlgProperty sheet(unit.get());
  std::string strWidth, strCell;
  Steps({[&] {
           CWnd* pPage = sheet.GetPage(0);
           strWidth = Text(pPage, CPropertyGridFixUnit::IDC_TOTAL_WIDTH);
           strCell = Text(pPage, CPropertyGridFixUnit::IDC_CELL_WIDTH);
           TypeText(pPage, CPropertyGridFixUnit::IDC_CELL_WIDTH, "2.345");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strWidth, "40.4");
  EXPECT_EQ(strCell, "5");
  // 2.345 mm becomes 234, not 235. The cell height was not typed and keeps its 500.
  EXPECT_EQ(unit->m_nFirst, 234);
  EXPECT_EQ(unit->m_nSecond, 500);
  CRect rc;
  unit->GetRect(rc);
  // Reading the width back from the shown 40.4 would give 4040. 4037 shows that the untouched edit
  // was not parsed into the grid.
  EXPECT_EQ(rc.Width(), 4037);
  EXPECT_EQ(rc.Height(), 2000);
}

TEST_F(GridPagesTest, OkOnUntouchedPagesLeavesEveryGridByteForByte) {
  for (int nType : {SHAPE_TYPE_GRID_FIXCOUNT, SHAPE_TYPE_GRID_FIXUNIT}) {
    SCOPED_TRACE(nType);
    auto grid = Create<CDrawObject_Basic_Grid>(nType);
    // A turn other than zero, so that a rotation lost or rounded by its page would show in the
    // saved bytes.
    grid->SetRotation(1234);
    const std::vector<BYTE> before = SavedBody(*grid);
    CDlgProperty sheet(grid.get());
    Steps({[&] {
             // Every page shown once, none changed.
             for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
           },
           [&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(SavedBody(*grid), before);
  }
}

// The stored text is compared only when the entry is accepted; for a refusal it is left empty and
// not looked at.
struct TextCase {
  const char* name;
  std::string typed;
  const char* refusal;  // null: accepted
  std::string stored;
};

TEST_F(GridPagesTest, PracticeTextIsTrimmedAndMustBeChineseCharacters) {
  const std::string k127 = [] {
    std::string s;
    for (int i = 0; i < 127; ++i) s += "字";
    return s;
  }();
  // The limit counts characters, and exactly 127 still pass. Trimming takes blanks from the ends
  // only, so one between two characters is refused, as is a Chinese character that GB2312 lacks.
  const TextCase kCases[] = {
      {"blanks around", "  田字  ", nullptr, "田字"},
      {"empty", "", nullptr, ""},
      {"127 characters", k127, nullptr, k127},
      {"128 characters", k127 + "字", "请输入不多于 127 个的字符。", ""},
      {"Latin letter at the end", "田字a", "只能输入汉字。", ""},
      {"blank inside", "田 字", "只能输入汉字。", ""},
      {"digit", "1", "只能输入汉字。", ""},
      {"character outside GB2312", "丂", "只能输入汉字。", ""},
  };
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.name);
    COnePageObject object(RUNTIME_CLASS(CPropertyTianZiFrame));
    // The page starts with row choice 2 and a text of its own, so the empty case shows that
    // clearing the edit replaces the old text.
    object.fill = [](CObject* p) {
      auto* r = dynamic_cast<CTianZiFramePageRecord*>(p);
      r->m_nRowIndex = 2;
      r->m_strText = "字";
    };
    CTianZiFramePageRecord taken;
    object.take = [&](CObject* p) { taken = *dynamic_cast<CTianZiFramePageRecord*>(p); };
    const size_t nBoxes = boxes->Count();
    CDlgProperty sheet(&object);
    // -1 is also what the list returns without a selection, so a step that never ran cannot pass
    // for a shown row.
    int nRowsShown = -1, nRowItems = 0;
    std::vector<std::function<void()>> steps = {[&] {
                                                  CWnd* pPage = sheet.GetPage(0);
                                                  HWND hRows = Item(pPage, CPropertyTianZiFrame::IDC_ROWS);
                                                  // Read before row 5 is chosen below, to see the
                                                  // value that came from the record.
                                                  nRowsShown = (int)SendMessageA(hRows, CB_GETCURSEL, 0, 0);
                                                  nRowItems = (int)SendMessageA(hRows, CB_GETCOUNT, 0, 0);
                                                  ChooseItem(pPage, CPropertyTianZiFrame::IDC_ROWS, 5);
                                                  TypeText(pPage, CPropertyTianZiFrame::IDC_TEXT, c.typed.c_str());
                                                },
                                                [&] { ClickOk(sheet); }};
    if (c.refusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    EXPECT_EQ(nRowsShown, 2);
    EXPECT_EQ(nRowItems, 8);
    if (c.refusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_EQ(boxes->Count(), nBoxes);
      EXPECT_EQ(std::string((LPCSTR)taken.m_strText), c.stored);
      EXPECT_EQ(taken.m_nRowIndex, 5);
    } else {
      EXPECT_EQ(nResult, IDCANCEL);
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.refusal);
      // The new row choice was valid, yet a refused text keeps the whole record from being handed
      // over.
      EXPECT_EQ(object.nTaken, 0);
    }
  }
}

}  // namespace

}  // namespace gridpages_test
