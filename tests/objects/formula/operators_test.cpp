// Big operators and integrals: the quantities GW, D(h) and E(h), the five limit layouts of
// every operator at two sizes, limits wider and narrower than the sign, the integrals' width
// ratios, files reopening unchanged, and the sign drawn black in its symbol face, turning
// with a rotated frame.
#include "tests/objects/formula/formula_testdoc.h"

#include <algorithm>

#include "objects/formula/operators.h"

namespace operators_test {

using namespace formulatest;

namespace {

// Rebuilds the expected geometry of a sum or integral template from its slot sizes alone and
// compares it with what the template measured. Slot 0 is the body, slot 1 the lower limit and slot
// 2 the upper one, and a table of base ids with a variant number added drives the layout and
// reopening tests. Further tests pin the rounding with fixed numbers, feed a saved body to other
// ids and read the chosen font back. The last one paints a view and counts pixels, so it needs a
// window where the others work on the model.
int W(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nWidth) : 0; }
int H(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nHeight) : 0; }

// The order matters: the value is added to an operator's base id, so 1400 + UPDN is 1403, and the
// three-variant operators stop after DN1.
enum Variant { NONE, DN, DN1, UPDN, UPDN1 };

struct OperatorKind {
  LONG id;
  double ratio;
  int nVariants;  // 5 or 3
};

const OperatorKind kOperators[] = {{1400, 1.2, 5}, {1410, 1.2, 5}, {1420, 1.2, 5}, {1430, 1.0, 5},
                                   {1440, 1.0, 5}, {1500, 0.5, 5}, {1510, 0.8, 3}, {1520, 1.0, 3},
                                   {1550, 0.5, 3}, {1560, 0.8, 3}, {1570, 1.0, 3}};

// The layout the variant gives, computed again from the slots.
void ExpectOperatorLayout(const CDrawObject_Formula_Sigma* f, Variant v, double ratio, const std::string& what) {
  const CPaibanArea* b = f->GetSlot(0);
  // An absent limit stays null, and W and H give 0 for null, so it drops out of the sums below
  // without a case of its own.
  const CPaibanArea* lo = v == NONE ? nullptr : f->GetSlot(1);
  const CPaibanArea* up = v == UPDN || v == UPDN1 ? f->GetSlot(2) : nullptr;
  EXPECT_EQ(lo, f->GetLowerLimitSlot()) << what;
  EXPECT_EQ(up, f->GetUpperLimitSlot()) << what;
  const int h = H(b);
  const int gw = static_cast<int>(ratio * h);
  // Written as 0.8 - 1 on purpose: the difference is slightly smaller in size than 0.2, so 500
  // gives -49.99... and the cast cuts it to -49. With -0.2 the result would be -50.
  const int d = static_cast<int>(h * (0.8 - 1) * 0.5);
  const int e = static_cast<int>(h * -1.2);
  EXPECT_EQ(gw, f->GetSignWidth()) << what;
  int w = 0, ht = 0, centre = 0;
  CPoint pb, plo, pup;
  // The width of the operator column. Only limits above or below the sign can widen it; in the
  // other variants the limits stand to the right and the sign's width is kept.
  const int k = v == DN ? std::max(gw, W(lo)) : v == UPDN ? Max3(gw, W(lo), W(up)) : gw;
  const int l = std::max(W(lo), W(up));
  // The test is against the sign, not the column. With a sign of 600 and a column of 900, a limit
  // 300 wide is placed at (900 - 300) / 2 = 300, but one 700 wide starts at 0.
  auto limitX = [&](const CPaibanArea* p, int col) { return W(p) < gw ? (col - W(p)) / 2 : 0; };
  switch (v) {
    case NONE:
      w = gw + W(b) + 100, ht = static_cast<int>(1.2 * h), centre = gw / 2, pb = CPoint(gw, -d);
      break;
    case DN:
      // d and e are zero or negative, so subtracting them moves down. For a body 500 high the body
      // starts at 49 and the lower limit at 600.
      w = W(b) + k + 100, ht = H(lo) - e, centre = k / 2, pb = CPoint(k, -d), plo = CPoint(limitX(lo, gw), -e);
      break;
    case DN1:
      w = gw + W(b) + W(lo) + 100, ht = H(lo) - e, centre = gw / 2;
      pb = CPoint(gw + W(lo), -d), plo = CPoint(gw, -e);
      break;
    case UPDN:
      w = W(b) + k + 100, ht = H(lo) + H(up) - e, centre = k / 2;
      pb = CPoint(k, H(up) - d), pup = CPoint(limitX(up, k), 0), plo = CPoint(limitX(lo, k), H(up) - e);
      break;
    case UPDN1:
      // Both limits start at the sign's right edge, and the body clears the wider of them. The
      // upper limit's height pushes the body and the lower limit down.
      w = l + gw + W(b) + 100, ht = H(lo) + H(up) - e, centre = gw / 2;
      pb = CPoint(gw + l, H(up) - d), pup = CPoint(gw, 0), plo = CPoint(gw, H(up) - e);
      break;
  }
  EXPECT_EQ(w, f->m_nWidth) << what;
  EXPECT_EQ(ht, f->m_nHeight) << what;
  EXPECT_EQ(centre, f->GetOperatorCentre()) << what;
  // Slot positions are in document coordinates, so the template's own corner is taken off before
  // comparing.
  auto off = [&](const CPaibanArea* p) { return CPoint(p->m_x - f->m_x, p->m_y - f->m_y); };
  EXPECT_EQ(pb, off(b)) << what << " body";
  if (lo != nullptr) {
    EXPECT_EQ(plo, off(lo)) << what << " lower limit";
  }
  if (up != nullptr) {
    EXPECT_EQ(pup, off(up)) << what << " upper limit";
  }
  int nKind = 0;
  // The template's baseline is that of the body's first line, lowered by the body's own offset: -d
  // plus the height of an upper limit.
  EXPECT_EQ(b->GetLineAscent(0) - d + H(up), f->GetBaseline(&nKind)) << what;
  EXPECT_EQ(3, nKind) << what;
  for (int i = 0; i < f->GetSlotCount(); ++i) EXPECT_TRUE(f->IsCharSlot(i)) << what;
}

TEST(FormulaOperators, TheQuantitiesAsWritten) {
  EXPECT_DOUBLE_EQ(-0.19999999999999996, 0.8 - 1);
  // Each row is a height, the body offset and the limit offset. Both truncate toward zero: 423
  // gives -42.3 and -507.6, hence -42 and -507, and 10 gives just under 1 in size, hence 0.
  const int cases[][3] = {{500, -49, -600}, {423, -42, -507}, {1000, -99, -1200}, {10, 0, -12}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c[1], OperatorBodyOffset(c[0])) << c[0];
    EXPECT_EQ(c[2], OperatorLimitOffset(c[0])) << c[0];
  }
}

TEST_F(FormulaTest, EveryOperatorLaysOutItsLimitsAtTwoSizes) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (const OperatorKind& op : kOperators) {
      for (int v = 0; v < op.nVariants; ++v) {
        // A fresh document for each variant, so the first check sees empty slots and nothing from
        // the variant before.
        m_e = MakeDocument();
        E().GetTyping().SetTypingFont(nFont);
        const LONG id = op.id + v;
        auto* f = dynamic_cast<CDrawObject_Formula_Sigma*>(Insert(E(), id));
        ASSERT_NE(nullptr, f) << id;
        const std::string what = std::to_string(id) + " at font " + std::to_string(nFont);
        ExpectOperatorLayout(f, Variant(v), op.ratio, what + " empty");
        Type(E(), "x+1");
        for (int i = 1; i < f->GetSlotCount(); ++i) {
          E().SetCurrentArea(f->GetSlot(i));
          // Three letters in the lower limit and six in the upper: the widths differ, so exchanged
          // limits would show in the layout.
          Type(E(), std::string(i * 3, 'n'));
        }
        ExpectOperatorLayout(f, Variant(v), op.ratio, what + " typed");
        CheckTemplates(m_e.get());
      }
    }
  }
}

TEST_F(FormulaTest, ASumOverA500HighBody) {
  auto* f = dynamic_cast<CDrawObject_Formula_Sigma*>(Insert(E(), 1400));
  ASSERT_NE(nullptr, f);
  // The height is forced by hand to get round numbers independent of the font; Remeasure then lays
  // the template out around it.
  f->GetBody()->m_nHeight = 500;
  f->Remeasure();
  EXPECT_EQ(600, f->GetSignWidth());
  EXPECT_EQ(600 + f->GetBody()->m_nWidth + 100, f->m_nWidth);
  // 1.2 * 500, the same as the sign's width here because this operator's ratio is also 1.2.
  EXPECT_EQ(600, f->m_nHeight);
  EXPECT_EQ(49, f->GetBody()->m_y - f->m_y);
  EXPECT_EQ(f->GetBody()->GetLineAscent(0) + 49, f->GetBaseline(nullptr));
  // The integrals' signs follow their ratios over the same body.
  const std::pair<LONG, int> integrals[] = {{1500, 250}, {1510, 400}, {1520, 500}, {1550, 250}, {1560, 400}, {1570, 500}};
  for (const auto& c : integrals) {
    // Back to the document itself, so that the next integral does not go into a slot of the last
    // template.
    E().SetCurrentArea(&E());
    auto* j = dynamic_cast<CDrawObject_Formula_Sigma*>(Insert(E(), c.first));
    ASSERT_NE(nullptr, j);
    j->GetBody()->m_nHeight = 500;
    j->Remeasure();
    EXPECT_EQ(c.second + j->GetBody()->m_nWidth + 100, j->m_nWidth) << c.first;
  }
}

TEST_F(FormulaTest, LimitsWiderAndNarrowerThanTheSignAreCentred) {
  // _Dn: a wide lower limit widens the column and the sign is centred over it; a narrow one
  // is centred under the sign.
  auto* dn = dynamic_cast<CDrawObject_Formula_Sigma*>(Insert(E(), 1401));
  ASSERT_NE(nullptr, dn);
  CPaibanArea* lo = dn->GetLowerLimitSlot();
  const int gw = dn->GetSignWidth();
  // The asserts on widths guard the premise: with other font metrics the limit could fall on the
  // wrong side of the sign and the checks after it would test another case.
  ASSERT_LT(lo->m_nWidth, gw);
  EXPECT_EQ((gw - lo->m_nWidth) / 2, lo->m_x - dn->m_x);
  EXPECT_EQ(gw / 2, dn->GetOperatorCentre());
  E().SetCurrentArea(lo);
  Type(E(), "i=1,2,...,n");
  ASSERT_GT(lo->m_nWidth, gw);
  // No Remeasure is called here, so typing into the limit must itself have laid out the template
  // again. With a limit 900 wide the limit is at 0, the sign's centre at 450 and the body at 900.
  EXPECT_EQ(0, lo->m_x - dn->m_x);
  EXPECT_EQ(lo->m_nWidth / 2, dn->GetOperatorCentre());
  EXPECT_EQ(lo->m_nWidth, dn->GetBody()->m_x - dn->m_x);
  // _UpDn: a wide upper limit; the narrow lower limit is centred in the operator column.
  E().SetCurrentArea(&E());
  auto* updn = dynamic_cast<CDrawObject_Formula_Sigma*>(Insert(E(), 1403));
  ASSERT_NE(nullptr, updn);
  E().SetCurrentArea(updn->GetUpperLimitSlot());
  Type(E(), "n+m+k+1");
  const CPaibanArea* up = updn->GetUpperLimitSlot();
  const CPaibanArea* lo2 = updn->GetLowerLimitSlot();
  ASSERT_GT(up->m_nWidth, updn->GetSignWidth());
  ASSERT_LT(lo2->m_nWidth, updn->GetSignWidth());
  EXPECT_EQ(up->m_nWidth / 2, updn->GetOperatorCentre());
  EXPECT_EQ((up->m_nWidth - lo2->m_nWidth) / 2, lo2->m_x - updn->m_x);
  EXPECT_EQ(0, up->m_x - updn->m_x);
  RoundTrip(E(), "limits.svf");
}

TEST_F(FormulaTest, DocumentsWithEveryOperatorReopenUnchanged) {
  for (const OperatorKind& op : kOperators) {
    for (int v = 0; v < op.nVariants; ++v) {
      CDrawObject_Formula* f = Insert(E(), op.id + v);
      ASSERT_NE(nullptr, f) << op.id + v;
      Type(E(), "k");
      // Leaves the template, so that the 45 operators follow one another in one document instead
      // of nesting.
      E().SetCurrentArea(&E());
    }
  }
  ExpectReopensUnchanged(E(), "every-operator.svf");
}

TEST_F(TemplateBodyTest, OperatorBodiesWithTheWrongSlotsAreRefused) {
  CDrawObject_Formula* f = Insert(E(), 1401);
  ASSERT_NE(nullptr, f);
  // A body with two slots, the main one and a lower limit. Ids with the same slot count, such as
  // 1512, accept it; 1400 has one slot and 1403 and 1444 have three, so they refuse it.
  const Bytes two = SaveBody(f);
  EXPECT_EQ(0, LoadCause(1401, two));
  EXPECT_EQ(0, LoadCause(1512, two));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1400, two));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1403, two));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1444, two));
}

// The faces and texts of the signs.
TEST(FormulaOperators, EachOperatorNamesItsFaceAndSign) {
  struct Row {
    LONG id;
    const char* face;
    BYTE charset;
    const char* text;
  };
  const Row rows[] = {
      {1400, "Times New Roman", 0, "\xA1\xC6"}, {1414, "Symbol", 2, "\xD5"},   {1422, "Euclid Extra", 2, "C"},
      {1433, "MT Extra", 2, "I"},               {1440, "MT Extra", 2, "U"},    {1504, "Quorlen Extra", 2, "$"},
      {1511, "Quorlen Extra", 2, "\xC0"},       {1522, "Quorlen Extra", 2, "\xC1"}, {1550, "Quorlen Extra", 2, "\xBC"},
      {1561, "Quorlen Extra", 2, "\xBD"},       {1572, "Quorlen Extra", 2, "\xBE"},
  };
  for (const Row& r : rows) {
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(r.id));
    auto* f = dynamic_cast<CDrawObject_Formula_Sigma*>(p.get());
    ASSERT_NE(nullptr, f) << r.id;
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof(lf));
    // Preset to a face and charset that several rows expect, so the rows with another face prove
    // that both fields are overwritten.
    std::strcpy(lf.lfFaceName, "Quorlen Extra");
    lf.lfCharSet = 2;
    const CString s = f->SelectOperatorFont(lf);
    EXPECT_STREQ(r.face, lf.lfFaceName) << r.id;
    EXPECT_EQ(r.charset, lf.lfCharSet) << r.id;
    EXPECT_STREQ(r.text, s.GetString()) << r.id;
  }
}

// The first and last rows and columns with ink in a rectangle.
CRect InkBounds(const CInk& ink, const CRect& rc) {
  // Starts inside out, so the first dark pixel sets all four sides: one at (5, 7) gives (5, 7, 6,
  // 8), right and bottom being exclusive. Without ink the rectangle stays inverted and its width
  // is negative.
  CRect r(INT32_MAX, INT32_MAX, -1, -1);
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (CInk::IsDark(HeadlessWindowPixel(ink.hwnd, x, y))) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

// An integral in red: its sign is drawn black, within its column, as tall as most of the
// template; turned a quarter about its own centre it lies on its side.
TEST(FormulaPicture, OperatorSignsAreBlackAndTurnWithTheirFrame) {
  HeadlessInit();
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                            nullptr));
  auto e = MakeDocumentOf<CRotatedEngine>(&view, 700, 500);
  e->m_nCaret = 0;
  view.m_pEngine = e.get();
  e->GetTyping().SetTypingFont(FONT_24);
  auto* f = dynamic_cast<CDrawObject_Formula_Sigma*>(Insert(*e, 1500));
  ASSERT_NE(nullptr, f);
  tagFontAttributeValues v;
  v.crColor = 0xFFFF0000;
  f->ChangeFontAttribute(FONT_ATTR_COLOR, v);
  e->SetCurrentArea(e.get());
  // The text length counts the end mark, so this puts the caret just before it, outside the
  // template.
  e->m_nCaret = e->GetTextLength() - 1;
  e->UpdateCaret();
  const CInk ink{view.GetSafeHwnd()};
  CRect rcUpright;
  // Hundredths of a degree. The upright pass must come first, since the turned one compares with
  // its bounds.
  for (int nRotation : {0, 9000}) {
    SCOPED_TRACE(testing::Message() << nRotation);
    CRect rcDoc;
    f->GetRect(rcDoc);
    // Turning about the middle of the sign keeps it in place, so both passes can look around the
    // same point.
    e->m_ptCentre = CPoint(rcDoc.left + f->GetOperatorCentre(), rcDoc.top + f->m_nHeight / 2);
    e->m_nRotation = nRotation;
    view.Invalidate(FALSE);
    // Paints at once; the pixels read below would otherwise be those of the previous state.
    view.UpdateWindow();
    const std::string path = TempPath(("integral_rotated_" + std::to_string(nRotation / 100) + ".png").c_str());
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), path.c_str()));
    // The sign's column, upright or turned about its centre; the text after the template
    // turns away above it.
    const CRect rc = CanvasRect(*e, f);
    const int gw = e->HimetricToPixels(f->GetSignWidth());
    const CPoint c = CanvasRect(*e, f).TopLeft() + CPoint(e->HimetricToPixels(f->GetOperatorCentre()), rc.Height() / 2);
    const int r = rc.Height();
    // Twice the template's height along the sign, so ink reaching past the template is still
    // counted. For a column 20 wide and a template 50 high this is 20 by 100 upright and 100 by 26
    // turned, with 3 pixels to spare on each long side.
    const CRect rcAround = nRotation == 0 ? CRect(rc.left, c.y - r, rc.left + gw, c.y + r)
                                          : CRect(c.x - r, c.y - gw / 2 - 3, c.x + r, c.y + gw / 2 + 3);
    int nBlack = 0;
    int nColoured = 0;
    for (int y = rcAround.top; y < rcAround.bottom; ++y)
      for (int x = rcAround.left; x < rcAround.right; ++x) {
        const COLORREF px = HeadlessWindowPixel(ink.hwnd, x, y);
        if (!CInk::IsDark(px)) continue;
        // Black and grey have nearly equal red and blue, so a wide gap between them marks a
        // coloured pixel.
        if (std::abs(int(GetRValue(px)) - int(GetBValue(px))) > 40) ++nColoured;
        else ++nBlack;
      }
    // Without this, a sign that was not drawn at all would pass the colour check.
    EXPECT_GT(nBlack, 20);
    EXPECT_EQ(0, nColoured) << "the template's colour does not reach the sign";
    const CRect bounds = InkBounds(ink, rcAround);
    if (nRotation == 0) {
      rcUpright = bounds;
      EXPECT_GT(bounds.Height(), bounds.Width() * 3 / 2) << "an integral stands tall";
      EXPECT_GE(bounds.Height(), rc.Height() / 2);
    } else {
      EXPECT_GT(bounds.Width(), bounds.Height() * 3 / 2) << "turned on its side";
      // The upright height becomes the turned width, give or take a few pixels of smoothing and
      // rounding.
      EXPECT_NEAR(rcUpright.Height(), bounds.Width(), 6);
    }
  }
  // The view holds a plain pointer to the engine, which is destroyed before the view at the end of
  // the test, so it is cleared first.
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace

}  // namespace operators_test
