// The pictures of the iron stand, clamps, burners, flames, rods, drop, spoons, trough and
// dishes on a canvas: each stays inside its drawing bounds upright and turned (so that the
// area repainted after a move covers it), and sheets of all of them at 100 % and 200 %, turned
// by 30 degrees and as drag outlines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/chemistry/apparatusframe.h"
#include "objects/chemistry/beaker.h"
#include "objects/chemistry/ironstand.h"
#include "objects/chemistry/rods.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace heatingpictures_test {

namespace {

// Stand, clamp, ring, tube holder, pinch clamp; lamp, blowtorch, two flames, blowtorch flame;
// rod, thermometer, drop, two spoons; trough, evaporating dish, watch glass; first jet tube.
const int kTypes[] = {4301, 4307, 4308, 4309, 4310, 4302, 4303, 4312, 4313, 4314,
                      4311, 4306, 4315, 4401, 4402, 4403, 4404, 4405, 4107};

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

struct CAnglePage : CObject, CAnglePageRecord {};

void Turn(CGeometryObject& o, double dDegrees) {
  CAnglePage page;
  page.m_dDegrees = dDegrees;
  o.CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, &page);
  o.MakeAbsolutePoints();
}

// Drag outlines drawn while the object lives.
class CDragFeedback {
 public:
  CDragFeedback() : m_nSaved(g_bDragFeedback) { g_bDragFeedback = 1; }
  ~CDragFeedback() { g_bDragFeedback = m_nSaved; }

 private:
  BYTE m_nSaved;
};

TEST(HeatingPicturesTest, EveryPictureStaysInsideItsDrawingBoundsUprightAndTurned) {
  for (int nType : kTypes) {
    for (double dDegrees : {0.0, 30.0}) {
      SCOPED_TRACE(testing::Message() << nType << " at " << dDegrees);
      geomtest::CGeomTestEngine engine(0.05);
      auto o = Make(nType);
      ASSERT_NE(o, nullptr);
      o->m_nLayoutMode = LAYOUT_IN_FRONT;
      // A thick outline, which reaches furthest past the shapes.
      o->m_LineStyle.m_nWidth = 100;
      // A ring's gauze along its whole bar, its mesh nearly three times as wide as the frame is
      // high: the arches rise above the frame.
      if (auto* p = dynamic_cast<CDrawObject_Chemistry_Iron_Ring_Asbestine_Net*>(o.get())) {
        p->m_dMeshWidth = 8;
        p->m_pPoints[4].x = 0;
      }
      engine.Place(o.get(), 3000, 3000);
      if (dDegrees != 0 && o->CanRotate()) Turn(*o, dDegrees);
      uitest::KitCanvas canvas(500, 500, RGB(255, 255, 255));
      {
        Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
        o->Render(&g);
      }
      CRect rc;
      o->GetDrawBounds(rc);
      const CRect device(engine.HimetricToPixels(rc.left) - 1, engine.HimetricToPixels(rc.top) - 1,
                         engine.HimetricToPixels(rc.right) + 2, engine.HimetricToPixels(rc.bottom) + 2);
      EXPECT_GT(canvas.Ink().Width(), 0);
      EXPECT_EQ(canvas.InkOutside(device), 0)
          << "bounds " << device.left << "," << device.top << " " << device.right << "," << device.bottom << " ink "
          << canvas.Ink().left << "," << canvas.Ink().top << " " << canvas.Ink().right << "," << canvas.Ink().bottom;
    }
  }
}

TEST(HeatingPicturesTest, DragOutlinesLeaveOutFillsHighlightsAndScales) {
  constexpr Gdiplus::ARGB kMark = 0xFF00A000;
  for (int nType : {4309, 4315, 4403, 4311, 4306}) {
    SCOPED_TRACE(nType);
    auto o = Make(nType);
    if (auto* p = dynamic_cast<CApparatusShadedFrame*>(o.get())) p->m_ShadingStyle.m_crColor = kMark;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Stirring_Rod*>(o.get())) p->m_ShadingStyle.m_crColor = kMark;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Thermometer*>(o.get())) p->m_ScaleLine.m_crColor = kMark;
    o->m_FillStyle = ApparatusSolidFill(0xFFE0E0E0);
    // A frame 200 x 100 at (10, 10); the rods along its top edge, 10 wide.
    std::vector<POINT> p = {{10, 10}, {210, 10}, {210, 110}, {10, 110}};
    if (o->GetPointCount() == 4 && dynamic_cast<CDrawObject_Chemistry_Stirring_Rod*>(o.get()) != nullptr)
      p = {{10, 10}, {210, 10}, {110, 15}, {110, 5}};
    // Fills, strokes and strokes in the marked pen, drawn plain or as a drag outline (whose pen
    // takes the outline colour).
    struct Count {
      int fills = 0, strokes = 0, marked = 0;
    };
    auto count = [&](bool bFeedback) {
      std::unique_ptr<CDragFeedback> feedback;
      if (bFeedback) feedback = std::make_unique<CDragFeedback>();
      gditest::RecordingGraphics g(256);
      o->Draw(&g, p.data());
      Count c;
      for (const gditest::DrawnPath& d : g.Paths()) {
        c.fills += !d.bStroke;
        c.strokes += d.bStroke;
        c.marked += d.bStroke && d.color == kMark;
      }
      return c;
    };
    const Count plain = count(false), outline = count(true);
    EXPECT_GT(plain.fills, 0);
    EXPECT_GT(plain.marked, 0);
    EXPECT_EQ(outline.fills, 0);
    EXPECT_EQ(outline.strokes, plain.strokes - plain.marked);
  }
}

// The pictures as they are made, six to a row in cells 60 x 60 mm, at the zoom; with
// nDegrees each is turned, with bFeedback drawn as a drag outline.
void DrawSheet(int nZoom, double dDegrees, bool bFeedback, const char* pszName) {
  const double dScale = 96.0 / 2540 * nZoom / 100;
  geomtest::CGeomTestEngine engine(dScale);
  const int nCell = 6000, nColumns = 7;
  const int nRows = (int)(sizeof kTypes / sizeof kTypes[0] + nColumns - 1) / nColumns;
  uitest::KitCanvas canvas((int)(nCell * nColumns * dScale), (int)(nCell * nRows * dScale), RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  std::unique_ptr<CDragFeedback> feedback;
  if (bFeedback) feedback = std::make_unique<CDragFeedback>();
  int i = 0;
  for (int nType : kTypes) {
    auto o = Make(nType);
    o->m_nLayoutMode = LAYOUT_IN_FRONT;
    const int x = (i % nColumns) * nCell + (nCell - o->m_nWidth) / 2,
              y = (i / nColumns) * nCell + (nCell - o->m_nHeight) / 2;
    engine.Place(o.get(), x, y);
    if (dDegrees != 0 && o->CanRotate()) Turn(*o, dDegrees);
    o->Render(&g);
    ++i;
  }
  canvas.Save(pszName);
}

TEST(HeatingPicturesTest, SheetsOfEveryPictureAtTwoZoomsTurnedAndAsDragOutlines) {
  DrawSheet(100, 0, false, "heating_apparatus_100.png");
  DrawSheet(200, 0, false, "heating_apparatus_200.png");
  DrawSheet(100, 30, false, "heating_apparatus_turned.png");
  DrawSheet(100, 0, true, "heating_apparatus_outlines.png");
}

}  // namespace

}  // namespace heatingpictures_test
