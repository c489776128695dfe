// Structural formulas in a real document: atom and group labels (preset text, anchor, the
// arrangement resolved from the bonds that arrive, the text rectangles, drawing reversed, the
// font page, editing), bonds (page exchange, the parallel lines, reversal, wedges, kinds whose
// spacing is under a pixel, clipping at joined labels, end dragging with angle steps and the
// kept length) and the persistence of both.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/chemistrypagerecords.h"
#include "model/geomcombo.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/moleculaformula.h"
#include "platform/core/mathconst.h"
#include "tests/objects/formula/formula_testdoc.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"
#include "tests/support/seedcorpus.h"

namespace structuralformula_test {

namespace {

using Label = CDrawObject_Chemistry_Molecula_Formula;
using Bond = CDrawObject_Chemistry_Bond;

// Stands in for a dialog page: the property calls take a pointer to the page object, and the test
// reads and writes the record's fields directly, so no window has to be opened.
struct CBondPage : CObject, CBondPageRecord {};
struct CDirectionPage : CObject, CFormulaDirectionPageRecord {};
struct CFontPage : CObject, CFontPageRecord {};

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;

// Gives each test its own document. Bonds and figures are entered in its list of front objects by
// raw pointer, so a test that deletes a bond itself must take it out of that list first.
class StructuralFormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_e = formulatest::MakeDocument();
    // A global outlives the fixture object, so it is cleared here lest one test's reading of a
    // file shows in the next.
    g_bUnknownContent = 0;
  }
  // The key state belongs to the thread and not to the document, and the dragging test changes it,
  // so it is put back to released even when a test ends early.
  void TearDown() override { HeadlessReleaseAllKeys(); }
  CPelmora& E() { return *m_e; }
  CDragState& Drag() { return E().GetSelection().GetDragState(); }

  template <class T>
  T* AddLabel(int x, int y) {
    return floatframetest::AddFrame<T>(E(), x, y);
  }
  // A bond from one absolute point to another, floating in front of the text.
  Bond* AddBond(CPoint from, CPoint to, BYTE nStyle = 0, Bond* p = nullptr) {
    // A caller passes its own object to get a preset class with its widths and measures. The style
    // is overwritten on the next line, so a preset keeps its own style only if the caller hands
    // the same number in again.
    if (p == nullptr) p = new Bond;
    p->m_nStyle = nStyle;
    p->m_pParent = &E();
    p->m_nAnchorLine = 0;
    // Points are stored relative to the top left of the bounding box. For a bond from (a.x - 900,
    // a.y + 300) to a, l is a.x - 900 and t is a.y; the points become (0, 300) and (900, 0), in a
    // box 900 by 300.
    const LONG l = std::min(from.x, to.x), t = std::min(from.y, to.y);
    p->m_nWidth = std::abs(to.x - from.x);
    p->m_nHeight = std::abs(to.y - from.y);
    p->m_pPoints[0] = POINT{from.x - l, from.y - t};
    p->m_pPoints[1] = POINT{to.x - l, to.y - t};
    p->m_x = l;
    p->m_y = t;
    CRect rc;
    p->GetRect(rc);
    // GetRect may place the box elsewhere than at the corner asked for, so the difference is added
    // to the position. Afterwards Abs() of either point gives back the point the caller passed.
    p->m_x += l - rc.left;
    p->m_y += t - rc.top;
    E().m_arrFrontObjects.Add(p);
    // Fills the working points from the stored ones; handle moves and drawing in these tests work
    // on them, so they must be current before the bond is used.
    p->MakeAbsolutePoints();
    return p;
  }
  // Reads the stored points and the rectangle, not the working points. A drag, a turn or a follow
  // that has changed just the working points does not show here, which lets a test compare the
  // two.
  static CPoint Abs(const CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return CPoint(p->m_pPoints[i].x + rc.left, p->m_pPoints[i].y + rc.top);
  }
  static CPoint Anchor(const Label* p) { return Abs(p, MOLECULA_ANCHOR_POINT); }
  // A figure of the label and bonds, each bond joined to the label's anchor by its end.
  CGeometryCombo* Join(Label* pLabel, const std::vector<std::pair<Bond*, int>>& bonds) {
    // The figure needs its parent and its place in the document before members are linked, and the
    // members must be linked before joins between them are recorded.
    auto* pFigure = new CGeometryCombo;
    pFigure->m_pParent = &E();
    pFigure->m_nAnchorLine = 0;
    pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
    E().m_arrFrontObjects.Add(pFigure);
    pFigure->LinkDependent(pLabel);
    for (const auto& b : bonds) {
      pFigure->LinkDependent(b.first);
      // The 0 is the label's side of the join and the second number is the bond's point: 0 its
      // start, 1 its end. A pair with -1 makes a join that names no point.
      GetFigureServices(pFigure)->AppendHotJoin(CHotJoin(pLabel, b.first, 0, (SHORT)b.second));
    }
    return pFigure;
  }
  // The object drawn alone on a white bitmap the size of the view.
  std::unique_ptr<Gdiplus::Bitmap> Paint(std::vector<CGeometryObject*> objects) {
    auto bmp = std::make_unique<Gdiplus::Bitmap>(kCanvas, kCanvas);
    Gdiplus::Graphics g(bmp.get());
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    g.FillRectangle(&white, 0, 0, kCanvas, kCanvas);
    // Drawn in the order given, so a later object covers an earlier one. MakeAbsolutePoints
    // refills the working points from the stored ones, which drops an unsaved drag: take what a
    // test needs from them before calling Paint.
    for (CGeometryObject* p : objects) {
      p->MakeAbsolutePoints();
      p->Draw(&g, 0u);
    }
    return bmp;
  }
  // Pure red passes and white fails on its green and blue. A half covered edge pixel, about (255,
  // 128, 128), fails too, so a smoothed line counts only where it covers more than half the pixel.
  static bool IsRed(Gdiplus::Bitmap& bmp, int x, int y) {
    Gdiplus::Color c;
    bmp.GetPixel(x, y, &c);
    return c.GetR() > 180 && c.GetG() < 120 && c.GetB() < 120;
  }
  // The sum is compared with half the brightness range: grey 127 gives 381 and is dark, grey 128
  // gives 384 and is not. Pure red, with 255, counts as dark as well, so use this only where no
  // red is drawn.
  static bool IsDark(Gdiplus::Bitmap& bmp, int x, int y) {
    Gdiplus::Color c;
    bmp.GetPixel(x, y, &c);
    return c.GetR() + c.GetG() + c.GetB() < 384;
  }
  // The rectangle is cut to the bitmap first, so one that reaches past an edge is allowed and an
  // empty one counts 0. The test function's bool adds 1 for a pixel that passes.
  static int Count(Gdiplus::Bitmap& bmp, const CRect& rc, bool (*pTest)(Gdiplus::Bitmap&, int, int)) {
    int n = 0;
    for (int y = std::max<LONG>(rc.top, 0); y < std::min<LONG>(rc.bottom, kCanvas); ++y)
      for (int x = std::max<LONG>(rc.left, 0); x < std::min<LONG>(rc.right, kCanvas); ++x) n += pTest(bmp, x, y);
    return n;
  }
  // The rows of a column that hold red ink.
  static std::vector<int> RedRows(Gdiplus::Bitmap& bmp, int x) {
    std::vector<int> rows;
    for (int y = 0; y < kCanvas; ++y)
      if (IsRed(bmp, x, y)) rows.push_back(y);
    return rows;
  }
  CPoint Canvas(CPoint pt) { return E().DocToCanvas(pt); }

  static constexpr int kCanvas = 400;
  std::unique_ptr<CPelmora> m_e;
};

// ---- Labels ----

TEST(LeadingAtom, LengthsOfLabelTexts) {
  // The length takes in what belongs to the first atom: a small letter after the capital (Cl), the
  // digit or sign right behind it (Cl2 is 3, c+ is 2), and both bytes of a two-byte character. In
  // CH3 and SO3H a new capital follows at once, so it is 1.
  const std::pair<const char*, int> kCases[] = {
      {"CH3", 1}, {"Cl", 2},  {"Br", 2},       {"SO3H", 1}, {"COOH", 1}, {"OH", 1},
      {"n", 1},   {"Cl2", 3}, {"\xB1\xBD", 2}, {"", 0},     {"c+", 2},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.second, GetLeadingAtomLength(c.first, (int)std::strlen(c.first))) << c.first;
  // A null text gives 0 whatever length comes with it, so the pointer has to be tested before the
  // length is used.
  EXPECT_EQ(0, GetLeadingAtomLength(nullptr, 3));
}

TEST_F(StructuralFormulaTest, PresetsStartWithTheirTextDigitsAsSubscriptsAndTheAnchorOnTheFirstCharacter) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_SO3H>(2000, 2000);
  CChemistryEquationPaibanArea* pText = p->GetLabelText();
  // Four characters and the end mark, which has an entry of its own in the text and the
  // attributes. The caret at 4 therefore stands between the H and the end mark.
  ASSERT_EQ(5, pText->GetTextLength());
  EXPECT_EQ('S', pText->m_strText[0]);
  EXPECT_EQ('3', pText->m_strText[2]);
  EXPECT_EQ(4, pText->m_nCaret) << "after the preset";
  const CFontDescr* pMain = E().GetFontDescr(pText->m_arrAttr[0]);
  const CFontDescr* pDigit = E().GetFontDescr(pText->m_arrAttr[2]);
  ASSERT_NE(nullptr, pMain);
  ASSERT_NE(nullptr, pDigit);
  EXPECT_EQ(pText->m_arrAttr[0], pText->m_arrAttr[1]);
  EXPECT_EQ(pText->m_arrAttr[0], pText->m_arrAttr[3]);
  EXPECT_EQ(pText->m_arrAttr[0], pText->m_arrAttr[4]) << "the letters in the end mark's font";
  EXPECT_EQ(pMain->m_nSize * 3 / 5, pDigit->m_nSize);
  EXPECT_EQ(CHEMISTRY_SUBSCRIPT_SHIFT, pDigit->m_nShift);
  // The anchor on the centre of "S".
  CSize s;
  // With TRUE as the last argument the size is in document units, which can be added to GetRect.
  // The tests that compare with canvas rectangles pass FALSE and get pixels.
  pText->MeasureRange(s, 0, 1, nullptr, nullptr, TRUE);
  CRect rcText;
  pText->GetRect(rcText);
  EXPECT_EQ(CPoint(rcText.left + s.cx / 2, rcText.top + s.cy / 2), Anchor(p));
  EXPECT_EQ(MOLECULA_POINT_COUNT, p->GetPointCount());
  // The plain label starts empty, 600 square before its first set-up.
  Label empty;
  // This label was never added to a document, so nothing has fitted its frame to a text yet and
  // the anchor is still the middle of the square, 600 / 2 in both directions.
  EXPECT_EQ(600, empty.m_nWidth);
  EXPECT_EQ(nullptr, empty.GetPresetText());
  EXPECT_EQ(CPoint(300, 300), CPoint(empty.m_pPoints[MOLECULA_ANCHOR_POINT]));
}

TEST_F(StructuralFormulaTest, ArrangementResolvesFromTheBondsThatArrive) {
  // One label with its bonds. The offsets are from the anchor with y growing downwards, so (0,
  // 600) is a bond going down and (-300, -500) one going up to the left.
  struct Case {
    BYTE nMode;
    std::vector<CPoint> others;  // far ends of bonds that start on the anchor (offsets)
    int nExpected;
  };
  // The automatic arrangement puts the text where no bond is: a bond to the right sends it left,
  // bonds on both sides send it below, and one more going down sends it above. The up and down
  // automatic kinds keep their row and choose just the side, while a fixed arrangement ignores the
  // bonds.
  const Case kCases[] = {
      {MOLECULA_AUTO, {}, MOLECULA_RIGHT},
      {MOLECULA_UP_AUTO, {}, MOLECULA_UP_LEFT},
      {MOLECULA_DOWN_AUTO, {}, MOLECULA_DOWN_RIGHT},
      {MOLECULA_AUTO, {{600, 0}}, MOLECULA_LEFT},
      {MOLECULA_AUTO, {{-600, 100}}, MOLECULA_RIGHT},
      {MOLECULA_AUTO, {{600, 0}, {-600, 0}, {0, 600}}, MOLECULA_UP_RIGHT},
      {MOLECULA_AUTO, {{600, 0}, {-600, 0}}, MOLECULA_DOWN_RIGHT},
      {MOLECULA_AUTO, {{600, 0}, {-300, -500}}, MOLECULA_DOWN_RIGHT},
      {MOLECULA_UP_AUTO, {{-600, 0}}, MOLECULA_UP_RIGHT},
      {MOLECULA_UP_AUTO, {{600, 0}}, MOLECULA_UP_LEFT},
      {MOLECULA_DOWN_AUTO, {{600, 0}}, MOLECULA_DOWN_RIGHT},
      {MOLECULA_DOWN_LEFT, {{600, 0}}, MOLECULA_DOWN_LEFT},
      {MOLECULA_RIGHT, {{600, 0}}, MOLECULA_RIGHT},
      {200, {{600, 0}}, MOLECULA_LEFT},  // an unknown arrangement read from a file: automatic
  };
  int nCase = 0;
  for (const Case& c : kCases) {
    // The trace shows the number before the step and the position uses it after the step: case 0
    // stands at x 5000, and neighbours are 3000 apart, well beyond the reach of bonds about 600
    // long.
    SCOPED_TRACE(nCase++);
    auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_NH2>(2000 + 3000 * nCase, 3000);
    p->m_nArrangement = c.nMode;
    std::vector<std::pair<Bond*, int>> bonds;
    const CPoint a = Anchor(p);
    // The near end is set 100 off the anchor both ways, about 141 away, to show that a bond need
    // not end exactly on it. The far end, which lies at the offset, gives the direction.
    for (const CPoint& d : c.others) bonds.push_back({AddBond(a + CPoint(100, -100), a + d), 0});
    if (!bonds.empty()) Join(p, bonds);
    EXPECT_EQ(c.nExpected, p->ResolveLayoutMode());
  }
  // A bond whose end lies beyond 300 of the anchor does not arrive at it.
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_CH3>(2000, 8000);
  // One unit past the limit. Had this bond been counted, its far end to the right would have
  // turned the label to MOLECULA_LEFT, so MOLECULA_RIGHT shows that it was passed over.
  Join(p, {{AddBond(Anchor(p) + CPoint(301, 0), Anchor(p) + CPoint(900, 0)), 0}});
  EXPECT_EQ(MOLECULA_RIGHT, p->ResolveLayoutMode());
}

TEST_F(StructuralFormulaTest, TextRectanglesKeepTheLeadingAtomOnTheAnchor) {
  for (int bCl = 0; bCl < 2; ++bCl) {
    SCOPED_TRACE(bCl);
    // The two calls return pointers to different classes, so both are cast to the common base to
    // give the conditional one type.
    Label* p = bCl ? (Label*)AddLabel<CDrawObject_Chemistry_Molecula_Formula_CL>(2000, 2000 + 3000 * bCl)
                   : (Label*)AddLabel<CDrawObject_Chemistry_Molecula_Formula_CH3>(2000, 2000);
    CChemistryEquationPaibanArea* pText = p->GetLabelText();
    const int nLead = bCl ? 2 : 1;
    CSize lead, all;
    pText->MeasureRange(lead, 0, nLead, nullptr, nullptr, FALSE);
    // The end mark is left out of the measured range, hence the length less one; otherwise its
    // width would be added to the text's.
    pText->MeasureRange(all, 0, pText->GetTextLength() - 1, nullptr, nullptr, FALSE);
    CRect rcArea;
    pText->GetRect(rcArea);
    E().DocRectToCanvas(rcArea);
    CRect a, b;
    p->m_nArrangement = MOLECULA_RIGHT;
    ASSERT_EQ(1, p->GetLabelRects(&a, &b));
    EXPECT_EQ(rcArea.left, a.left);
    EXPECT_EQ(rcArea.left + all.cx, a.right);
    p->m_nArrangement = MOLECULA_LEFT;
    // With the area at 100, a leading atom 10 wide and a text 26 wide, the forward rectangle runs
    // from 100 to 126. Reversed, it ends at 100 + 10 = 110 and starts at 110 - 26 = 84, so the
    // atom keeps its place.
    ASSERT_EQ(1, p->GetLabelRects(&a, &b));
    EXPECT_EQ(rcArea.left + lead.cx, a.right) << "the leading atom ends where it ends read forwards";
    EXPECT_EQ(rcArea.left + lead.cx - all.cx, a.left);
    p->m_nArrangement = MOLECULA_DOWN_LEFT;
    // Two rectangles now: the first holds the leading atom alone and the second the rest. With the
    // same numbers the atom takes 100 to 110 and the rest, 16 wide, 94 to 110.
    ASSERT_EQ(2, p->GetLabelRects(&a, &b));
    EXPECT_EQ(CRect(rcArea.left, a.top, rcArea.left + lead.cx, a.bottom), a);
    EXPECT_EQ(a.right, b.right) << "the rest right-aligned with the leading atom";
    EXPECT_EQ(all.cx - lead.cx, b.Width());
    EXPECT_EQ(a.bottom, b.top) << "one line below";
    p->m_nArrangement = MOLECULA_UP_RIGHT;
    ASSERT_EQ(2, p->GetLabelRects(&a, &b));
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.bottom) << "one line above";
  }
}

TEST_F(StructuralFormulaTest, ReversedLabelDrawsTheRestLeftOfTheLeadingAtomAndHitsWhereItDraws) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_CH3>(4000, 2000);
  CRect rcArea;
  p->GetLabelText()->GetRect(rcArea);
  E().DocRectToCanvas(rcArea);
  // A strip just left of the first letter. It must be empty while the text reads forwards and hold
  // ink once the rest of the text has moved there.
  const CRect rcLeftOfAtom(rcArea.left - 40, rcArea.top - 2, rcArea.left - 1, rcArea.bottom + 2);
  CRect rcRight;
  p->GetLabelRects(&rcRight, nullptr);
  // Starts 12 pixels in so as to pass over most of the C and look at the H and the 3 behind it.
  const CRect rcRightOfAtom(rcArea.left + 12, rcArea.top - 2, rcRight.right + 4, rcArea.bottom + 2);
  {
    auto bmp = Paint({p});
    EXPECT_EQ(0, Count(*bmp, rcLeftOfAtom, IsDark)) << "CH3 as typed";
    EXPECT_GT(Count(*bmp, rcRightOfAtom, IsDark), 0);
  }
  // A bond from the right turns it into H3C, the C still on the bond's end.
  const CPoint a = Anchor(p);
  Join(p, {{AddBond(a, a + CPoint(900, 0)), 0}});
  ASSERT_EQ(MOLECULA_LEFT, p->ResolveLayoutMode());
  // Turning the text round must not move the anchor, or the label would slip off the bond that
  // caused the turn.
  EXPECT_EQ(a, Anchor(p));
  auto bmp = Paint({p});
  EXPECT_GT(Count(*bmp, rcLeftOfAtom, IsDark), 0) << "H3 left of the C";
  CRect rcText;
  p->GetLabelRects(&rcText, nullptr);
  // Hits follow the rectangle as arranged, not as typed: a pixel inside its left edge counts,
  // while three pixels beyond either edge does not, including the place on the right where H3
  // stood before the bond came.
  EXPECT_TRUE(p->HitTest(rcText.left + 1, rcText.CenterPoint().y));
  EXPECT_FALSE(p->HitTest(rcText.right + 3, rcText.CenterPoint().y));
  EXPECT_FALSE(p->HitTest(rcText.left - 3, rcText.CenterPoint().y));
}

TEST_F(StructuralFormulaTest, EditedLabelShowsItsFrameAndItsPlainText) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_CH3>(4000, 2000);
  const CPoint a = Anchor(p);
  Join(p, {{AddBond(a, a + CPoint(900, 0)), 0}});
  CRect rcArea;
  p->GetLabelText()->GetRect(rcArea);
  E().DocRectToCanvas(rcArea);
  const CRect rcLeftOfAtom(rcArea.left - 40, rcArea.top - 2, rcArea.left - 2, rcArea.bottom + 2);
  EXPECT_FALSE(p->IsBeingEdited());
  // A label counts as edited while its text is the document's current area. Making the document
  // itself the current area, further down, ends the editing.
  E().SetCurrentArea(p->GetLabelText());
  EXPECT_TRUE(p->IsBeingEdited());
  {
    auto bmp = Paint({p});
    EXPECT_EQ(0, Count(*bmp, rcLeftOfAtom, IsDark)) << "typing shows CH3 as typed";
  }
  // The frame is hit while it is edited, beyond the text too.
  const CPoint corner = Canvas(Abs(p, 2));
  EXPECT_TRUE(p->HitTest(corner.x - 1, corner.y - 1));
  E().SetCurrentArea(&E());
  EXPECT_FALSE(p->IsBeingEdited());
  auto bmp = Paint({p});
  EXPECT_GT(Count(*bmp, rcLeftOfAtom, IsDark), 0) << "arranged again once the caret left";
  // A label left without text is still picked, by its frame.
  auto* pEmpty = AddLabel<Label>(9000, 2000);
  const CPoint c0 = Abs(pEmpty, 0), c2 = Abs(pEmpty, 2);
  const CPoint inside = Canvas(CPoint((c0.x + c2.x) / 2, (c0.y + c2.y) / 2));
  EXPECT_TRUE(pEmpty->HitTest(inside.x, inside.y));
}

TEST_F(StructuralFormulaTest, PagesExchangeTheArrangementAndApplyTheFont) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_NO2>(2000, 2000);
  // Room for four pages, though the label fills just two entries; the return value tells how many
  // of them are valid.
  CRuntimeClass* classes[4] = {};
  UINT captions[4] = {};
  ASSERT_EQ(2, p->GetPropertyPages(classes, captions));
  EXPECT_EQ(9882u, captions[0]);
  EXPECT_EQ(9883u, captions[1]);
  CDirectionPage direction;
  p->m_nArrangement = MOLECULA_UP_LEFT;
  p->GetPropertyData(MOLECULA_PAGE_ARRANGEMENT, &direction);
  EXPECT_EQ(MOLECULA_UP_LEFT, direction.m_nDirection);
  direction.m_nDirection = MOLECULA_DOWN_LEFT;
  EXPECT_TRUE(p->SetPropertyData(MOLECULA_PAGE_ARRANGEMENT, &direction));
  EXPECT_EQ(MOLECULA_DOWN_LEFT, p->m_nArrangement);
  // On the page an unknown number is refused and the old value stays. This differs from an unknown
  // number read from a file, which the label keeps and treats as automatic.
  direction.m_nDirection = 9;
  p->SetPropertyData(MOLECULA_PAGE_ARRANGEMENT, &direction);
  EXPECT_EQ(MOLECULA_DOWN_LEFT, p->m_nArrangement) << "an arrangement the label does not know is refused";

  CFontPage font;
  p->GetPropertyData(MOLECULA_PAGE_FONT, &font);
  CChemistryEquationPaibanArea* pText = p->GetLabelText();
  // The page shows the font of the first letter; the digit's smaller and shifted font is derived
  // from it and does not appear on the page.
  EXPECT_TRUE(font.m_Font.IsEqual(*E().GetFontDescr(pText->m_arrAttr[0])));
  // Taken before the font is applied, since SetPropertyData lays the text out again and changes
  // the width at once.
  const LONG nWidthBefore = p->m_nWidth;
  font.m_Font.m_nSize = 480;
  font.m_Font.m_crColor = 0xFF0000C0;
  EXPECT_TRUE(p->SetPropertyData(MOLECULA_PAGE_FONT, &font));
  const CFontDescr* pN = E().GetFontDescr(pText->m_arrAttr[0]);
  const CFontDescr* pO = E().GetFontDescr(pText->m_arrAttr[1]);
  const CFontDescr* p2 = E().GetFontDescr(pText->m_arrAttr[2]);
  ASSERT_TRUE(pN && pO && p2);
  EXPECT_EQ(480, pN->m_nSize);
  EXPECT_EQ(0xFF0000C0u, pO->m_crColor);
  EXPECT_EQ(pText->m_arrAttr[0], pText->m_arrAttr[1]);
  // The page's size goes to the letters and the digit gets three fifths of it: 480 * 3 / 5 = 288.
  // Giving 480 to the whole text would lose the subscript.
  EXPECT_EQ(480 * 3 / 5, p2->m_nSize) << "the digit in the new font's subscript";
  EXPECT_EQ(CHEMISTRY_SUBSCRIPT_SHIFT, p2->m_nShift);
  EXPECT_GT(p->m_nWidth, nWidthBefore) << "the frame follows the larger text";
}

// A join read from a file that names no point of the bond: the label has nothing to follow
// and stays where it is.
TEST_F(StructuralFormulaTest, ALabelJoinedToNoPointOfItsBondStaysPut) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_OH>(2000, 2000);
  p->MakeAbsolutePoints();
  const CPoint a = Anchor(p);
  auto* b = AddBond(a + CPoint(-600, 0), a);
  CGeometryCombo* pFigure = Join(p, {{b, -1}});
  // Only the bond's working point is moved, as in the middle of a drag. A follow that did take
  // this point would shift the anchor by (50, 120).
  b->m_pWorkPoints[1] = a + CPoint(50, 120);
  p->FollowHotJoinedPoint();
  EXPECT_EQ(a, CPoint(p->m_pWorkPoints[MOLECULA_ANCHOR_POINT]));
  // The join stays in the figure although it moves nothing, so following must not drop joins it
  // cannot use.
  EXPECT_EQ(1, GetFigureServices(pFigure)->GetHotJoinCount());
}

TEST_F(StructuralFormulaTest, LabelFollowsAndTurnsByItsAnchor) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_OH>(2000, 2000);
  p->MakeAbsolutePoints();
  const CPoint a = Anchor(p);
  const CPoint corner = Abs(p, 0);
  auto* b = AddBond(a + CPoint(-600, 0), a);
  auto* pFigure = Join(p, {{b, 1}});
  (void)pFigure;
  b->m_pWorkPoints[1] = a + CPoint(50, 120);
  // The label is moved until its anchor meets the bond's joined point. The frame corners shift by
  // the same (50, 120), so its size and the text's place in it are kept.
  p->FollowHotJoinedPoint();
  EXPECT_EQ(a + CPoint(50, 120), CPoint(p->m_pWorkPoints[MOLECULA_ANCHOR_POINT]));
  EXPECT_EQ(corner + CPoint(50, 120), CPoint(p->m_pWorkPoints[0]));
  // Goes back to the stored points, so the turn starts from the anchor a and not from the followed
  // position.
  p->MakeAbsolutePoints();
  // The centre is 1000 left of the anchor, and a quarter turn carries the anchor to 1000 above the
  // centre: a positive angle turns anticlockwise on the screen, where y grows downwards. Just the
  // anchor goes round, and the frame moves with it without tilting, so the text stays readable.
  p->RotatePoints(a.x - 1000, a.y, kPi / 2);
  EXPECT_EQ(CPoint(a.x - 1000, a.y - 1000), CPoint(p->m_pWorkPoints[MOLECULA_ANCHOR_POINT]));
  EXPECT_EQ(p->m_pWorkPoints[1].y, p->m_pWorkPoints[0].y) << "upright";
  // Its only handle moves it whole.
  p->MakeAbsolutePoints();
  Drag().m_nHandle = 0;
  p->MoveHandle(Drag(), 70, -30);
  EXPECT_EQ(corner + CPoint(70, -30), CPoint(p->m_pWorkPoints[0]));
  EXPECT_EQ(a + CPoint(70, -30), CPoint(p->m_pWorkPoints[MOLECULA_ANCHOR_POINT]));
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(1, p->GetHandlePoints(&handles));
}

// ---- Bonds ----

TEST(BondPresets, KindsAndMeasuresTheyStartWith) {
  // A style number is twice the kind, plus one if reversed, so these even numbers are the normal
  // forms: style 26 is kind 13. Line widths are in hundredths of a millimetre.
  struct Case {
    std::unique_ptr<Bond> p;
    LONG nType;
    BYTE nStyle;
    WORD nWidth, m1, m2;
  };
  Case kCases[] = {
      {std::make_unique<Bond>(), 4800, 0, 25, 0, 0},
      {std::make_unique<CDrawObject_Chemistry_Bond2>(), 4802, 2, 25, 200, 0},
      {std::make_unique<CDrawObject_Chemistry_Bond3>(), 4804, 4, 25, 200, 0},
      {std::make_unique<CDrawObject_Chemistry_Bond4>(), 4806, 6, 88, 0, 0},
      {std::make_unique<CDrawObject_Chemistry_Bond5>(), 4808, 12, 200, 0, 0},
      {std::make_unique<CDrawObject_Chemistry_Bond6>(), 4810, 26, 25, 200, 500},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    EXPECT_EQ(c.nType, c.p->GetObjectType());
    EXPECT_EQ(c.nStyle, c.p->m_nStyle);
    EXPECT_EQ(c.nWidth, c.p->m_LineStyle.m_nWidth);
    EXPECT_EQ(c.m1, c.p->m_nMeasure1);
    EXPECT_EQ(c.m2, c.p->m_nMeasure2);
    EXPECT_EQ(CPoint(600, 0), CPoint(c.p->m_pPoints[1]));
  }
}

TEST(BondPage, ExchangesMillimetresKindAndReversal) {
  CDrawObject_Chemistry_Bond2 bond;
  CBondPage page;
  bond.GetPropertyData(0, &page);
  EXPECT_DOUBLE_EQ(0.25, page.m_dValue1);
  EXPECT_EQ(1, page.m_nKind);
  EXPECT_EQ(0, page.m_bReversed);
  EXPECT_DOUBLE_EQ(2.0, page.m_dValue2);
  EXPECT_EQ(0, page.m_bRounded);
  // Kind 5 with the reversed box ticked becomes style 5 * 2 + 1 = 11. Lengths are turned from
  // millimetres to hundredths, so 0.3 is kept as 30 and 2.5 as 250.
  page.m_nKind = 5;
  page.m_bReversed = 1;
  page.m_dValue1 = 0.3;
  page.m_dValue2 = 1.0;
  page.m_dValue3 = 2.5;
  page.m_dValue4 = 0.07;
  page.m_bRounded = 1;
  page.m_crColor = 0xFF00C000;
  EXPECT_TRUE(bond.SetPropertyData(0, &page));
  EXPECT_EQ(11, bond.m_nStyle);
  EXPECT_EQ(30, bond.m_LineStyle.m_nWidth);
  EXPECT_EQ(100, bond.m_nMeasure1);
  EXPECT_EQ(250, bond.m_nMeasure2);
  EXPECT_EQ(7, bond.m_nMeasure3);
  EXPECT_EQ(1, bond.m_LineStyle.m_nJoin);
  EXPECT_EQ(0xFF00C000u, bond.m_LineStyle.m_crColor);
  // A join the line page set stays while the box stays ticked; a kind out of range is refused.
  bond.m_LineStyle.m_nJoin = 2;
  // The count itself is the first number out of range, and -1 further down tries the other side. A
  // refused kind leaves the style alone but does not stop the other fields: the join still follows
  // the box in the same call.
  page.m_nKind = BOND_KIND_COUNT;
  bond.SetPropertyData(0, &page);
  EXPECT_EQ(2, bond.m_LineStyle.m_nJoin);
  EXPECT_EQ(11, bond.m_nStyle);
  page.m_bRounded = 0;
  page.m_nKind = -1;
  bond.SetPropertyData(0, &page);
  EXPECT_EQ(0, bond.m_LineStyle.m_nJoin);
  EXPECT_EQ(11, bond.m_nStyle);
  // Lengths beyond what a bond keeps are held at its largest.
  page.m_dValue2 = 900;
  bond.SetPropertyData(0, &page);
  EXPECT_EQ(0xFFFF, bond.m_nMeasure1);
}

TEST_F(StructuralFormulaTest, DoubleBondLinesAreThreeLineWidthsApartOnTheReversedSideToo) {
  struct Case {
    BYTE nStyle;
    WORD nSpacing;
    std::vector<int> offsets;  // rows with ink relative to the main line
  };
  // 25 x (200 / 100 + 1) = 75 (0.75 mm), 3 pixels at 100 %; 250 % gives the same.
  const Case kCases[] = {
      {2, 200, {0, 3}}, {2, 250, {0, 3}}, {3, 200, {-3, 0}}, {4, 200, {-3, 0, 3}}, {0, 200, {0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << (int)c.nStyle << " " << c.nSpacing);
    auto* b = AddBond(CPoint(1000, 1500), CPoint(3000, 1500), c.nStyle);
    b->m_nMeasure1 = c.nSpacing;
    b->m_LineStyle.m_crColor = kRed;
    auto bmp = Paint({b});
    const CPoint mid = Canvas(CPoint(2000, 1500));
    const std::vector<int> rows = RedRows(*bmp, mid.x);
    ASSERT_FALSE(rows.empty());
    std::vector<int> offsets;
    for (int y : rows) offsets.push_back(y - mid.y);
    EXPECT_EQ(c.offsets, offsets);
    // The bond just added is the last entry. It is taken out of the list before it is deleted, or
    // the document would be left holding a dead pointer.
    E().m_arrFrontObjects.RemoveAt(E().m_arrFrontObjects.GetSize() - 1);
    delete b;
  }
}

TEST_F(StructuralFormulaTest, ReversedWedgeHasItsNarrowEndAtTheOtherEnd) {
  for (BYTE nStyle : {12, 13}) {
    SCOPED_TRACE((int)nStyle);
    auto* b = AddBond(CPoint(1000, 1500), CPoint(4000, 1500), nStyle);
    b->m_LineStyle.m_nWidth = 300;
    b->m_LineStyle.m_crColor = kRed;
    auto bmp = Paint({b});
    // Both columns lie 300 inside an end, a tenth of the length, so the count compares the wedge's
    // height there and does not depend on how the very tips are drawn.
    const CPoint s = Canvas(CPoint(1300, 1500)), e = Canvas(CPoint(3700, 1500));
    const int nNearStart = (int)RedRows(*bmp, s.x).size(), nNearEnd = (int)RedRows(*bmp, e.x).size();
    if (nStyle == 12)
      EXPECT_LT(nNearStart, nNearEnd);
    else
      EXPECT_GT(nNearStart, nNearEnd);
    E().m_arrFrontObjects.RemoveAt(E().m_arrFrontObjects.GetSize() - 1);
    delete b;
  }
}

TEST_F(StructuralFormulaTest, SpacingsUnderAPixelNeverDivide) {
  // A spacing under a pixel, or of zero, must neither divide by zero nor loop without end. The
  // expected picture is either ink along the whole bond or none.
  struct Case {
    BYTE nStyle;
    WORD m1, m2;
    bool bLine;  // drawn all along the bond, else nothing
  };
  const Case kCases[] = {
      {16, 10, 0, true},     // dots 0.1 mm apart: the line
      {24, 200, 0, false},   // hashed, spacing 0: no strokes
      {24, 200, 1, true},    // spacing 1 % of 0.5 mm: strokes under a pixel apart fill the bond
      {26, 200, 0, false},   // hashed wedge
      {28, 0, 100, false},   // wavy, wavelength 0
      {28, 10, 100, false},  // wavy, wavelength under a pixel
  };
  // The same answers must hold at both zooms. At 25 % the spacings shrink to a quarter, and the
  // bond's 302 pixels to about 76.
  for (double dZoom : {1.0, 0.25}) {
    E().SetZoom(dZoom);
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::Message() << (int)c.nStyle << " at " << dZoom);
      auto* b = AddBond(CPoint(1000, 1500), CPoint(9000, 1500), c.nStyle);
      b->m_nMeasure1 = c.m1;
      b->m_nMeasure2 = c.m2;
      b->m_LineStyle.m_crColor = kRed;
      b->m_LineStyle.m_nWidth = 50;
      auto bmp = Paint({b});
      const CPoint s = Canvas(CPoint(1000, 1500)), e = Canvas(CPoint(9000, 1500));
      // The band of 20 pixels to each side is far wider than the bond, so stray strokes beside it
      // would be counted too when nothing is expected.
      const int n = Count(*bmp, CRect(s.x, s.y - 20, e.x, s.y + 20), IsRed);
      if (c.bLine)
        EXPECT_GE(n, (e.x - s.x) * 9 / 10);
      else
        EXPECT_EQ(0, n);
      E().m_arrFrontObjects.RemoveAt(E().m_arrFrontObjects.GetSize() - 1);
      delete b;
    }
  }
  E().SetZoom(1.0);
}

// A bond ten metres long at 400 %: its dots, strokes and waves are drawn only where the window
// can show them (a fuzzed body of such a bond took seconds to draw).
TEST_F(StructuralFormulaTest, RepeatedPartsOfAVeryLongBondAreDrawnWhereTheyShow) {
  E().SetZoom(4.0);
  for (BYTE nStyle : {16, 24, 26, 27, 28}) {
    SCOPED_TRACE((int)nStyle);
    // At 400 % this bond is about 151000 pixels long. Strokes 100 % of the 25 wide line apart
    // would number some 40000 if they were not limited to the window.
    auto* b = AddBond(CPoint(200, 300), CPoint(1000000, 300), nStyle);
    b->m_nMeasure1 = 200;
    b->m_nMeasure2 = 100;
    // Records the paths instead of painting them, so the test can count the parts drawn. The
    // window is 1000 wide, and with strokes 25 units or 3.8 pixels apart about 265 of them fit.
    gditest::RecordingGraphics g(1000);
    b->MakeAbsolutePoints();
    b->Draw(&g, 0u);
    EXPECT_GT(g.Paths().size(), 5u) << "the start of the bond shows";
    EXPECT_LT(g.Paths().size(), 1000u) << "no more parts than the window is wide";
    E().m_arrFrontObjects.RemoveAt(E().m_arrFrontObjects.GetSize() - 1);
    delete b;
  }
  E().SetZoom(1.0);
}

TEST_F(StructuralFormulaTest, BondDoesNotCrossTheTextOfALabelItIsJoinedTo) {
  // The first run is the control: without a join the same bond must run through the text, which
  // proves that the empty count in the second run comes from the join.
  for (int bJoined = 0; bJoined < 2; ++bJoined) {
    SCOPED_TRACE(bJoined);
    auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_CH3>(3000, 2000 + 3000 * bJoined);
    const CPoint a = Anchor(p);
    // Along the text's middle, through the whole label.
    auto* b = AddBond(a + CPoint(-1500, 0), a + CPoint(1500, 0));
    b->m_LineStyle.m_crColor = kRed;
    b->m_LineStyle.m_nWidth = 50;
    // Fixed by hand, so that joining the bond cannot turn the text round and both runs look at the
    // same single rectangle.
    p->m_nArrangement = MOLECULA_RIGHT;
    if (bJoined) Join(p, {{b, 1}});
    CRect rcText;
    ASSERT_EQ(1, p->GetLabelRects(&rcText, nullptr));
    auto bmp = Paint({b, p});
    const int nInside = Count(*bmp, rcText, IsRed);
    if (bJoined)
      EXPECT_EQ(0, nInside);
    else
      EXPECT_GT(nInside, rcText.Width());
    const CPoint left = Canvas(a + CPoint(-1000, 0));
    EXPECT_TRUE(IsRed(*bmp, left.x, left.y)) << "the bond outside the text";
  }
}

TEST_F(StructuralFormulaTest, DraggedEndSnapsToAngleStepsAndKeepsTheLength) {
  // The first drag leads to (1600, 1200), 18.4 degrees below the line, and snaps to 15: 600 * cos
  // 15 = 579.6 and 600 * sin 15 = 155.3, cut to 579 and 155. The second leads to 56.3 degrees and
  // snaps to 60. The last leaves a length of 100, which is raised to 300.
  struct Case {
    CPoint delta;
    bool bShift;
    CPoint end;
  };
  // From (1000, 1000) to (1600, 1000); y grows downwards.
  const Case kCases[] = {
      {{0, 200}, false, {1579, 1155}},     // 18 degrees below: 15, 600 long
      {{-300, 450}, false, {1300, 1519}},  // 60 below
      {{900, 0}, true, {2500, 1000}},      // Shift: the length follows the mouse
      {{-500, 0}, true, {1300, 1000}},     // but is at least 3 mm
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.delta.x << "," << c.delta.y);
    auto* b = AddBond(CPoint(1000, 1000), CPoint(1600, 1000));
    // The bond must be selected before the drag: the snapping and the kept length apply to a
    // selected bond, as the last part of this test shows.
    E().GetSelection().SetSelected(b);
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    const std::array<BYTE, 256> saved = keys;
    // The high bit of the entry means that the key is down. The table is written back right after
    // the move, so the Shift of one case does not reach the next.
    keys[VK_SHIFT] = c.bShift ? 0x80 : 0;
    SetKeyboardState(keys.data());
    b->MakeAbsolutePoints();
    Drag().m_nHandle = 1;
    b->MoveHandle(Drag(), c.delta.x, c.delta.y);
    SetKeyboardState(const_cast<BYTE*>(saved.data()));
    EXPECT_EQ(c.end, CPoint(b->m_pWorkPoints[1]));
    EXPECT_EQ(CPoint(1000, 1000), CPoint(b->m_pWorkPoints[0]));
    // The drag's last point is set to where the end really went and not to where the mouse is, so
    // both must agree after the snap.
    EXPECT_EQ(Canvas(c.end), CPoint(Drag().m_ptLast));
    E().GetSelection().SetSelected(nullptr);
  }
  // An end joined to another bond stays where the drag puts it.
  auto* a = AddBond(CPoint(1000, 3000), CPoint(1600, 3000));
  auto* other = AddBond(CPoint(1600, 3000), CPoint(2200, 3000));
  auto* pFigure = new CGeometryCombo;
  pFigure->m_pParent = &E();
  E().m_arrFrontObjects.Add(pFigure);
  pFigure->LinkDependent(a);
  pFigure->LinkDependent(other);
  // The start of the second bond is joined to point 1 of the first, so end 1 of the first counts
  // as joined to a bond and its end 0 does not.
  GetFigureServices(pFigure)->AppendHotJoin(CHotJoin(other, a, 0, 1));
  EXPECT_TRUE(a->IsEndJoinedToBond(1));
  EXPECT_FALSE(a->IsEndJoinedToBond(0));
  E().GetSelection().SetSelected(a);
  a->MakeAbsolutePoints();
  Drag().m_nHandle = 1;
  a->MoveHandle(Drag(), 37, 211);
  // The plain sum of (1600, 3000) and (37, 211): no angle step and no kept length, since either
  // would pull the end away from the place where the two bonds meet.
  EXPECT_EQ(CPoint(1637, 3211), CPoint(a->m_pWorkPoints[1]));
  // A bond that is not selected only moves the point.
  E().GetSelection().SetSelected(nullptr);
  other->MakeAbsolutePoints();
  // The drag state still holds handle 1 from the move above, so this moves the end of the second
  // bond, from (2200, 3000) by (5, 7).
  other->MoveHandle(Drag(), 5, 7);
  EXPECT_EQ(CPoint(2205, 3007), CPoint(other->m_pWorkPoints[1]));
}

// Every bond kind in both reverse states, one kind a row (normal left, reversed right), with
// measures that show each part, at 100 % and at 25 %.
TEST_F(StructuralFormulaTest, PictureOfEveryBondKind) {
  struct Measures {
    WORD nWidth, m1, m2, m3;
  };
  // Indexed by kind, so the entries must stay in the order of the kinds: entry 14, the wave, is
  // the one left blank at 25 %.
  const Measures kKinds[BOND_KIND_COUNT] = {
      {25, 0, 0, 0},     {25, 200, 0, 0},     {25, 200, 0, 0},     {88, 0, 0, 0},     {25, 50, 200, 0},
      {25, 100, 200, 0}, {200, 0, 0, 0},      {25, 200, 0, 0},     {25, 100, 0, 0},   {25, 0, 0, 0},
      {25, 200, 0, 0},   {25, 200, 0, 0},     {25, 200, 400, 0},   {25, 200, 500, 0}, {25, 150, 100, 0},
      {25, 200, 0, 0},   {25, 200, 200, 100}, {25, 200, 200, 100},
  };
  std::vector<Bond*> bonds;
  for (int k = 0; k < BOND_KIND_COUNT; ++k)
    for (int r = 0; r < 2; ++r) {
      const CPoint from(500 + r * 2500, 600 + k * 700);
      Bond* b = AddBond(from, from + CPoint(1600, 0), (BYTE)(k * 2 + r));
      b->m_LineStyle.m_nWidth = kKinds[k].nWidth;
      b->m_nMeasure1 = kKinds[k].m1;
      b->m_nMeasure2 = kKinds[k].m2;
      b->m_nMeasure3 = kKinds[k].m3;
      bonds.push_back(b);
    }
  for (int nPercent : {100, 25}) {
    E().SetZoom(nPercent / 100.0);
    // Computed after the zoom is set, as DocToCanvas depends on it; the bitmap is then just large
    // enough for both columns and the last row.
    const CPoint corner = Canvas(CPoint(4800, 600 + BOND_KIND_COUNT * 700));
    uitest::KitCanvas canvas(corner.x, corner.y, RGB(255, 255, 255));
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    for (Bond* b : bonds) {
      b->MakeAbsolutePoints();
      b->Draw(&g, 0u);
    }
    // Every kind draws, reversed or not, at both zooms; but at 25 % the wave (1.5 mm long)
    // comes closer than the pixels allow and is left out. The hashed bond's strokes (1 mm
    // apart) come closer than a pixel there and fill the bond.
    for (int k = 0; k < BOND_KIND_COUNT; ++k)
      for (int r = 0; r < 2; ++r) {
        // The cell reaches 300 above and below the bond while the rows are 700 apart, so ink of a
        // neighbouring row cannot make an empty cell look drawn.
        const CPoint a = Canvas(CPoint(500 + r * 2500, 600 + k * 700 - 300));
        const CPoint b = Canvas(CPoint(2100 + r * 2500, 600 + k * 700 + 300));
        const CRect rc(a.x, a.y, b.x + 1, b.y + 1);
        const bool bBlank = nPercent == 25 && k == 14;
        // A cell is blank if its white pixels are as many as it has pixels. Both sides are
        // compared as bools, so a kind that draws nothing fails, and so does a wave that does draw
        // at 25 %.
        EXPECT_EQ(bBlank, canvas.Count(rc, RGB(255, 255, 255)) == rc.Width() * rc.Height())
            << k << " " << r << " " << nPercent;
      }
    EXPECT_TRUE(canvas.Save(("chemistry/bond_kinds_" + std::to_string(nPercent) + ".png").c_str(), 1));
  }
  E().SetZoom(1.0);
}

// Hashed bonds and wedges at zooms where their strokes come closer than a pixel: the strokes
// still fill the bond from end to end, a wedge thin at its narrow end and full at the other.
// The default wedge at 15 % is barely more than a pixel wide at its wide end: its strokes
// there are a pixel long each way, those nearer its narrow end round to nothing.
TEST_F(StructuralFormulaTest, HashedBondsAndWedgesFillTheBondAtLowZoom) {
  const struct {
    BYTE nStyle;
    WORD nStroke;  // measure 1: the (largest) stroke length
    int nPercent;
    bool bWideEndOnly;
  } cases[] = {
      {26, 200, 15, true},   {27, 200, 15, true},   {24, 200, 15, false},
      {26, 3000, 15, false}, {27, 3000, 15, false}, {24, 3000, 10, false},
  };
  constexpr int kLength = 12000;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << (int)c.nStyle << ", stroke " << c.nStroke << ", " << c.nPercent
                                    << " %");
    Bond* b = AddBond(CPoint(1000, 9000), CPoint(1000 + kLength, 9000), c.nStyle, new CDrawObject_Chemistry_Bond6);
    b->m_nMeasure1 = c.nStroke;
    E().SetZoom(c.nPercent / 100.0);
    // The preset's measures give 500 % of 25, or 125 units. That is 4.7 pixels at 100 %, 0.71 at
    // 15 % and 0.47 at 10 %, so the condition this test is about does hold.
    const double s = E().HimetricToPixelsF(b->m_nMeasure2 * b->m_LineStyle.m_nWidth / 100.0);
    ASSERT_LT(s, 1.0) << "strokes closer than a pixel";
    const CPoint from = Canvas(CPoint(1000, 9000)), to = Canvas(CPoint(1000 + kLength, 9000));
    // The column count below starts 30 rows above the bond, so the bond must lie at least that far
    // from the top edge of the canvas.
    ASSERT_GE(from.y, 30);
    uitest::KitCanvas canvas(to.x + 10, from.y + 40, RGB(255, 255, 255));
    {
      // The Graphics ends with this block, before the pixels are read, because GDI+ may still hold
      // back drawing on the device context while it lives.
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      b->MakeAbsolutePoints();
      b->Draw(&g, 0u);
    }
    if (c.nStyle == 26) {
      EXPECT_TRUE(
          canvas.Save(c.nStroke == 200 ? "chemistry/hashed_wedge_15.png" : "chemistry/hashed_wedge_wide_15.png", 4));
    }
    // Inked rows of a pixel column of the bond.
    auto height = [&](int x) {
      int n = 0;
      for (int y = from.y - 30; y < from.y + 30; ++y) n += canvas.At(x, y) != RGB(255, 255, 255);
      return n;
    };
    // The reversed wedge, style 27, has its narrow end at the far point. Both columns are taken a
    // pixel inside the bond, and the step below walks from the narrow end to the wide one in
    // either case.
    const int nNarrowEnd = c.nStyle == 27 ? to.x - 1 : from.x + 1, nWideEnd = c.nStyle == 27 ? from.x + 1 : to.x - 1;
    const int nStep = nWideEnd > nNarrowEnd ? 1 : -1, nColumns = std::abs(nWideEnd - nNarrowEnd) + 1;
    int nInked = 0;
    for (int i = 0; i < nColumns; ++i) nInked += height(nNarrowEnd + i * nStep) > 0;
    if (c.bWideEndOnly) {
      for (int i = 0; i < 4; ++i) EXPECT_GT(height(nWideEnd - i * nStep), 0) << "the wide end, column " << i;
      EXPECT_LE(nInked, nColumns / 2) << "nothing of the narrow half";
    } else if (c.nStyle == 24) {
      EXPECT_GE(nInked, nColumns * 9 / 10) << "the strokes fill the bond";
      // Half the stroke is rounded to pixels and drawn to both sides of the middle row: 1500 units
      // at 10 % are 5.7, so 6, which makes 2 * 6 + 1 = 13 rows.
      EXPECT_NEAR(height((from.x + to.x) / 2), 2 * E().HimetricToPixels(c.nStroke / 2) + 1, 2);
    } else {
      EXPECT_GE(nInked, nColumns * 9 / 10) << "the strokes fill the wedge";
      // At 15 % half the stroke of 3000 is 8.5 pixels, cut to 8, so the wide end must show at
      // least 2 * 8 - 1 = 15 rows.
      const int nWide = (int)std::trunc(E().HimetricToPixelsF(c.nStroke * 0.5));
      EXPECT_LE(height(nNarrowEnd), 3) << "thin at the narrow end";
      EXPECT_GE(height(nWideEnd), 2 * nWide - 1) << "full at the wide end";
    }
    E().SetZoom(1.0);
    E().m_arrFrontObjects.RemoveAt(E().m_arrFrontObjects.GetSize() - 1);
    delete b;
  }
  E().SetZoom(1.0);
  EXPECT_MODEL_VALID(E());
}

// ---- Persistence ----

TEST_F(StructuralFormulaTest, LabelsBondsAndTheirFigureReopenUnchanged) {
  auto* p = AddLabel<CDrawObject_Chemistry_Molecula_Formula_COOH>(3000, 2000);
  p->m_nArrangement = MOLECULA_UP_LEFT;
  const CPoint a = Anchor(p);
  auto* b = AddBond(a + CPoint(-900, 300), a, 0, new CDrawObject_Chemistry_Bond6);
  // AddBond has put style 0 over the preset's own, so the reversed hashed wedge is set here. It
  // differs from the class's default, as does the third measure, so a reader that just built a
  // fresh object would be noticed.
  b->m_nStyle = 27;
  b->m_nMeasure3 = 321;
  Join(p, {{b, 1}});
  auto reread = formulatest::RoundTrip(E(), "structural-formula.svf");
  Label* q = nullptr;
  Bond* c = nullptr;
  // The document holds one label and one bond, so the first match of each cast is the right one,
  // and the figure is passed over because it is neither.
  for (int i = 0; i < reread->m_arrFrontObjects.GetSize(); ++i) {
    CObject* o = reread->m_arrFrontObjects[i];
    if (q == nullptr) q = dynamic_cast<Label*>(o);
    if (c == nullptr) c = dynamic_cast<Bond*>(o);
  }
  ASSERT_NE(nullptr, q);
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(4713, q->GetObjectType());
  EXPECT_EQ(MOLECULA_UP_LEFT, q->m_nArrangement);
  EXPECT_EQ(4810, c->GetObjectType());
  EXPECT_EQ(27, c->m_nStyle);
  EXPECT_EQ(321, c->m_nMeasure3);
  // Compares absolute positions, so the frame's place and the anchor within it must both have
  // survived the file.
  EXPECT_EQ(a, Anchor(q));
  ASSERT_NE(nullptr, q->GetComboObject());
  // Both must point to the same reopened figure; two separate figures would mean that the link
  // between label and bond was lost.
  EXPECT_EQ(q->GetComboObject(), c->GetComboObject());
  // A copy keeps the fields.
  CDrawObject_Chemistry_Bond6 copy;
  copy.CopyFrom(c);
  EXPECT_EQ(27, copy.m_nStyle);
  EXPECT_EQ(321, copy.m_nMeasure3);
  Label copiedLabel;
  copiedLabel.CopyFrom(q);
  EXPECT_EQ(MOLECULA_UP_LEFT, copiedLabel.m_nArrangement);
  // The copy was never put into a document, yet it must have a text of its own with the same
  // length, end mark included.
  EXPECT_EQ(q->GetLabelText()->GetTextLength(), copiedLabel.GetLabelText()->GetTextLength());
  // Seeds of the structural formula harness: the class's index in its table, then the body.
  auto seed = [](const char* pszName, BYTE nIndex, const CDrawObject* pObject) {
    std::vector<BYTE> bytes{nIndex};
    const std::vector<BYTE> body = formulatest::SaveBody(pObject);
    bytes.insert(bytes.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_structural_formulas_seeds", pszName, bytes);
  };
  seed("label-cooh", 0, q);
  seed("bond-hashed-wedge", 1, c);
}

}  // namespace

}  // namespace structuralformula_test
