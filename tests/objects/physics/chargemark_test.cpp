// The charge marks: the sign of each kind with arms half the radius (scaling with the
// circle), no sign for other kinds, no points to snap to, and the four pages.
#include <gtest/gtest.h>

#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/chargemark.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace chargemark_test {

namespace {

using testsupport::Reloaded;

// Each page joins CObject to a plain record, so a test can hand it to the property calls as a
// CObject pointer and set or read the fields directly, with no dialog open.
struct CElectronPage : CObject, CElectricsElectronPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};

// Must differ from the colour of the circle's own line, because the sign's strokes are picked out
// by colour alone.
constexpr DWORD kSignColor = 0xFF0000FF;

TEST(ChargeMarkTest, TheSignsArmsAreHalfTheRadiusAtAnySize) {
  struct Case {
    BYTE nKind;
    int r;                                          // device radius
    // The arms reach r / 2 either side of the centre, in whole pixels: radius 30 gives 15, so the
    // minus runs from 35 to 65.
    std::vector<std::pair<POINT, POINT>> segments;  // about the centre (50, 50)
  } cases[] = {
      {CHARGE_POSITIVE, 20, {{{40, 50}, {60, 50}}, {{50, 40}, {50, 60}}}},
      {CHARGE_POSITIVE, 9, {{{46, 50}, {54, 50}}, {{50, 46}, {50, 54}}}},  // 4.5 truncated
      {CHARGE_NEGATIVE, 30, {{{35, 50}, {65, 50}}}},
      {CHARGE_CURRENT_IN, 20, {{{40, 40}, {60, 60}}, {{40, 60}, {60, 40}}}},
      {3, 20, {}},
      {255, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << (int)c.nKind << " radius " << c.r);
    // One class serves every case, since the sign drawn follows m_nKind and not the class.
    CDrawObject_Physics_Electron_Positive charge;
    charge.m_nKind = c.nKind;
    charge.m_SignLine.m_crColor = kSignColor;
    // The second point lies r to the right of the centre, so the distance between the two is the
    // radius.
    const POINT d[2] = {{50, 50}, {50 + c.r, 50}};
    gditest::RecordingGraphics g(128);
    charge.Draw(&g, d);
    // The count catches a stray extra stroke, which the segment search below would miss. For kinds
    // 3 and 255 that search has nothing to look for, so the count is the whole check.
    size_t nSign = 0;
    for (const auto& s : g.Strokes()) nSign += s.color == kSignColor;
    EXPECT_EQ(nSign, c.segments.size()) << g.Describe();
    for (const auto& [a, b] : c.segments) EXPECT_TRUE(g.HasSegment(a, b)) << g.Describe();
  }
}

TEST(ChargeMarkTest, AChargeOffersNoPointsAndItsPagesRoundTrip) {
  CDrawObject_Physics_Electric_Current_In charge;
  POINT pts[4];
  int kinds[4];
  EXPECT_EQ(charge.GetPoints(pts, -1, kinds, nullptr), 0);
  EXPECT_EQ(charge.GetAnchorPoint(pts, 0, kinds, nullptr), 0);
  CElectronPage kind;
  charge.GetPropertyData(CHARGE_PAGE_TYPE, static_cast<CObject*>(&kind));
  EXPECT_EQ(kind.m_nKind, CHARGE_CURRENT_IN);
  kind.m_nKind = CHARGE_NEGATIVE;
  EXPECT_TRUE(charge.SetPropertyData(CHARGE_PAGE_TYPE, static_cast<CObject*>(&kind)));
  // A page with no choice keeps the kind.
  CElectronPage empty;
  charge.SetPropertyData(CHARGE_PAGE_TYPE, static_cast<CObject*>(&empty));
  // The object was built as CHARGE_CURRENT_IN, so finding CHARGE_NEGATIVE here shows that the
  // empty page neither cleared the kind nor put the first one back.
  EXPECT_EQ(charge.m_nKind, CHARGE_NEGATIVE);
  // Both pages use the same record type, so they get different colours: styles stored in each
  // other's place would fail the checks after reloading.
  CLinePage circle, sign;
  circle.m_LineStyle.m_crColor = 0xFF00FF00;
  sign.m_LineStyle.m_crColor = 0xFFFF0000;
  sign.m_LineStyle.m_nWidth = 50;
  charge.SetPropertyData(CHARGE_PAGE_CIRCLE, static_cast<CObject*>(&circle));
  charge.SetPropertyData(CHARGE_PAGE_SIGN, static_cast<CObject*>(&sign));
  CFillPage fill;
  fill.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  charge.SetPropertyData(CHARGE_PAGE_FILL, static_cast<CObject*>(&fill));
  auto again = Reloaded(charge);
  // The type id stays that of the class even though the kind is now negative; the two are saved
  // independently.
  EXPECT_EQ(again->GetObjectType(), 3613);
  EXPECT_EQ(again->m_nKind, CHARGE_NEGATIVE);
  EXPECT_EQ(again->m_LineStyle.m_crColor, 0xFF00FF00u);
  EXPECT_TRUE(again->m_SignLine.IsEqual(sign.m_LineStyle));
  EXPECT_EQ(again->m_FillStyle.m_nKind, FILL_KIND_SOLID);
  CLinePage back;
  again->GetPropertyData(CHARGE_PAGE_SIGN, static_cast<CObject*>(&back));
  EXPECT_TRUE(back.m_LineStyle.IsEqual(sign.m_LineStyle));
  // The target starts as another class with its own kind and sign line, so the values checked
  // below can only have come from CopyFrom.
  CDrawObject_Physics_Electron_Positive copy;
  copy.CopyFrom(again.get());
  EXPECT_EQ(copy.m_nKind, CHARGE_NEGATIVE);
  EXPECT_TRUE(copy.m_SignLine.IsEqual(sign.m_LineStyle));
}

}  // namespace

}  // namespace chargemark_test
