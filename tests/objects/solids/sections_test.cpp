// The cylinder and cone sections: new ends on the solid's sides, a dragged end held between
// its side's ends, ends following a reshaped solid at their place along its height, the cut
// ellipse's near half with the line pen and its far half with the second style, nothing for
// ends in one canvas column, and a section stored without a solid of its kind refused as
// damage.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/paibanarea.h"
#include "objects/solids/cone.h"
#include "objects/solids/cylinder.h"
#include "objects/solids/frustumcone.h"
#include "objects/solids/solidsection.h"
#include "platform/core/file.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"

namespace sections_test {

namespace {

using CylinderSection = CDrawObject_Geometry_Solid_Cylinder_Section;
using ConeSection = CDrawObject_Geometry_Solid_Cone_Section;

constexpr DWORD kSecondColor = 0xFF00A0A0;

// A solid placed at (10000, 10000) with a section on it.
template <class Solid, class Section>
struct OnSolid {
  // The engine is declared first and so destroyed last, after the section and the solid that were
  // placed in it.
  geomtest::CGeomTestEngine engine{0.05};
  Solid solid;
  Section section;
  OnSolid() {
    solid.m_nLayoutMode = section.m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(&solid, 10000, 10000);
    engine.Place(&section, 0, 0);
    solid.LinkDependent(&section);
    // Recompute has to follow the link: the ends are derived from the solid, and a section without
    // one has nothing to draw.
    section.Recompute();
  }
  ~OnSolid() {
    // Both directions of the link are undone, and the selection is cleared, before the members are
    // destroyed, so none of them is left pointing at an object already gone.
    engine.m_pSelected = nullptr;
    solid.RemoveDependent(&section);
    section.RemoveParent(&solid);
  }
  POINT SolidPoint(int i) const { return POINT{10000 + solid.m_pPoints[i].x, 10000 + solid.m_pPoints[i].y}; }
  POINT End(int i) const {
    CRect rc;
    section.GetRect(rc);
    return POINT{rc.left + section.m_pPoints[i].x, rc.top + section.m_pPoints[i].y};
  }
  // One drag step of the section's own handle.
  void DragEnd(int nHandle, int dx, int dy) {
    engine.m_pSelected = &section;
    // Each call starts again from the stored ends, not from where the previous drag left the
    // working points. That is why a drag of 1000 after one to the apex ends at 13000 and not at
    // 11000.
    section.MakeAbsolutePoints();
    solidtest::DragState drag(nHandle);
    section.MoveHandle(drag, dx, dy);
  }
};

// Saves the objects as one list and loads them again into the engine; the file error's
// cause, or -1.
int ReloadList(geomtest::CGeomTestEngine& engine, const std::vector<CDrawObject*>& objects, CObArray& loaded) {
  CObArray list;
  for (CDrawObject* p : objects) list.Add(p);
  CMemFile f;
  engine.SaveObjectList(&f, list, AREA_CHUNK_FRONT_OBJECTS, FALSE);
  // The end tag stops the NextChunk loop below; the file is then rewound because the same object
  // is read back.
  CChunkWriter::WriteEndTag(&f);
  f.SeekToBegin();
  try {
    CChunkReader reader;
    reader.Reset();
    WORD nTag;
    DWORD nLength;
    while (reader.NextChunk(&f, nTag, nLength))
      if (nTag == AREA_CHUNK_FRONT_OBJECTS) engine.LoadObjectList(&f, loaded);
  } catch (CFileException* e) {
    // The cause is copied before Delete frees the exception. Objects loaded before the error may
    // remain in the list, so the caller empties it in either case.
    const int n = e->m_cause;
    e->Delete();
    return n;
  }
  return -1;
}

void DeleteAll(CObArray& list) {
  // CObArray holds plain pointers and RemoveAll frees none of the objects, so they are deleted
  // first.
  for (int i = 0; i < list.GetSize(); ++i) delete static_cast<CDrawObject*>(list[i]);
  list.RemoveAll();
}

}  // namespace

TEST(SectionsTest, NewSectionsStartOnTheSidesOfTheirSolid) {
  {
    OnSolid<CDrawObject_Geometry_Solid_Cylinder, CylinderSection> s;
    EXPECT_TRUE(solidtest::Same(POINT{10000, 10000 + 2000}, s.End(0)));
    EXPECT_TRUE(solidtest::Same(POINT{12000, 10000 + 2000}, s.End(1)));
    EXPECT_TRUE(s.section.InitAfterInsert(nullptr));
    EXPECT_FALSE(s.section.CanMove());
  }
  {
    OnSolid<CDrawObject_Geometry_Solid_Cone, ConeSection> s;
    // Half-way between the apex at 0 and the base at 4000 the cone is half as wide: the left slant
    // is at 750 and the right one at 2250.
    EXPECT_TRUE(solidtest::Same(POINT{10750, 12000}, s.End(0)));
    EXPECT_TRUE(solidtest::Same(POINT{12250, 12000}, s.End(1)));
  }
  CylinderSection alone;
  EXPECT_FALSE(alone.InitAfterInsert(nullptr)) << "no solid: refused";
  alone.Recompute();
  gditest::RecordingGraphics g(64);
  alone.Draw(&g, alone.m_pPoints);
  EXPECT_TRUE(g.Paths().empty());
}

TEST(SectionsTest, ADraggedEndStaysOnItsSideBetweenItsEnds) {
  {
    OnSolid<CDrawObject_Geometry_Solid_Cylinder, CylinderSection> s;
    // The sideways part of the drag has no effect, since x follows from the side; the height is
    // cut off at the side's end.
    s.DragEnd(0, 700, -90000);
    EXPECT_TRUE(solidtest::Same(s.SolidPoint(0), s.section.m_pWorkPoints[0])) << "at the top line";
    s.DragEnd(1, -700, 90000);
    EXPECT_TRUE(solidtest::Same(s.SolidPoint(2), s.section.m_pWorkPoints[1])) << "at the bottom line";
  }
  {
    OnSolid<CDrawObject_Geometry_Solid_Cone, ConeSection> s;
    s.DragEnd(0, 0, -90000);
    EXPECT_TRUE(solidtest::Same(s.SolidPoint(0), s.section.m_pWorkPoints[0])) << "at the apex's height";
    s.DragEnd(1, 0, 90000);
    EXPECT_TRUE(solidtest::Same(s.SolidPoint(2), s.section.m_pWorkPoints[1])) << "on the base line";
    s.DragEnd(0, 0, 1000);
    // At 3000 of the cone's height of 4000 the left slant has gone three quarters of the way from
    // x 1500 to 0, which leaves 375.
    const POINT q = s.section.m_pWorkPoints[0];
    EXPECT_EQ(13000, q.y);
    EXPECT_EQ(10375, q.x) << "on the left slant";
  }
}

TEST(SectionsTest, SectionEndsFollowTheirSolidAlongItsHeight) {
  OnSolid<CDrawObject_Geometry_Solid_Cylinder, CylinderSection> s;
  // The solid's bottom-right corner dragged 10 mm right and 20 mm down.
  s.engine.m_pSelected = &s.solid;
  s.solid.MakeAbsolutePoints();
  s.section.MakeAbsolutePoints();
  {
    // The solid moves first because the section takes its new ends from the solid's working
    // points. Both receive the same drag while the solid is the selected object.
    solidtest::DragState drag(2);
    s.solid.MoveHandle(drag, 1000, 2000);
    s.section.MoveHandle(drag, 1000, 2000);
  }
  // Half-way down the sides that are now 50 mm high.
  EXPECT_TRUE(solidtest::Same(POINT{10000, 10500 + 2500}, s.section.m_pWorkPoints[0]));
  // The sides ran from 500 to 3500 with the section at 2000, half-way. They now run from 500 to
  // 5500, so half-way is 3000, and the right side has moved from 2000 to 3000.
  EXPECT_TRUE(solidtest::Same(POINT{13000, 10500 + 2500}, s.section.m_pWorkPoints[1]));
}

TEST(SectionsTest, CylinderSectionDrawsTheNearHalfWithItsLineAndTheFarHalfWithItsSecondStyle) {
  OnSolid<CDrawObject_Geometry_Solid_Cylinder, CylinderSection> s;
  s.section.m_LineStyle.m_crColor = solidtest::kLineColor;
  s.section.m_SecondLine.m_crColor = kSecondColor;
  gditest::RecordingGraphics g(256);
  s.section.Render(&g);
  const CPoint a = s.engine.ToCanvas(10000, 12000), b = s.engine.ToCanvas(12000, 12000);
  int nNear = 0, nFar = 0;
  for (const gditest::DrawnPath& p : g.Strokes()) {
    // Both halves are curves; a two-point stroke here would mean the chord itself had been drawn.
    ASSERT_GT(p.points.size(), 2u);
    for (POINT q : p.points) {
      EXPECT_GE(q.x, a.x - 1);
      EXPECT_LE(q.x, b.x + 1);
      if (p.color == solidtest::kLineColor) {
        // Canvas y grows downwards, so the near half lies at or below the chord. One unit is
        // allowed for rounding.
        EXPECT_GE(q.y, a.y - 1);
      }
      if (p.color == kSecondColor) {
        EXPECT_LE(q.y, a.y + 1);
      }
    }
    nNear += p.color == solidtest::kLineColor;
    nFar += p.color == kSecondColor;
  }
  EXPECT_EQ(1, nNear);
  EXPECT_EQ(1, nFar);
  // The near half reaches the cylinder's ellipse height below the chord.
  const CPoint low = s.engine.ToCanvas(11000, 12500);
  EXPECT_TRUE(s.section.HitTest(low.x, low.y));
  // The middle of the cut ellipse is no hit: only its outline counts.
  EXPECT_FALSE(s.section.HitTest(s.engine.ToCanvas(11000, 12000).x, s.engine.ToCanvas(11000, 12000).y));

  // Ends in one canvas column: nothing.
  s.section.m_pPoints[1].x = s.section.m_pPoints[0].x;
  // Drops the strokes of the first rendering, which would otherwise still be in the list checked
  // below.
  g.Clear();
  s.section.Render(&g);
  EXPECT_TRUE(g.Paths().empty()) << g.Describe();
}

TEST(SectionsTest, ASectionStoredWithoutASolidOfItsKindIsDamage) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Geometry_Solid_Cylinder cylinder;
  CDrawObject_Geometry_Solid_Frustum_Cone frustum;
  CDrawObject_Geometry_Solid_Cone cone;
  CylinderSection onCylinder, onFrustum, onCone, alone;
  for (CGeometryObject* p :
       std::vector<CGeometryObject*>{&cylinder, &frustum, &cone, &onCylinder, &onFrustum, &onCone, &alone}) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(p, 1000, 1000);
  }
  // Linking accepts a solid of either kind, so the mismatched pair can be built here; the refusal
  // under test comes when the list is loaded.
  cylinder.LinkDependent(&onCylinder);
  frustum.LinkDependent(&onFrustum);
  cone.LinkDependent(&onCone);
  struct Case {
    const char* name;
    std::vector<CDrawObject*> objects;
    int nCause;
  };
  // A frustum cone counts as a cylinder for this section, a cone does not. In the fourth case the
  // link exists in memory, but the solid is not in the saved list, so loading finds nothing to
  // attach the section to.
  const Case cases[] = {{"on a cylinder", {&cylinder, &onCylinder}, -1},
                        {"on a frustum cone", {&frustum, &onFrustum}, -1},
                        {"on a cone", {&cone, &onCone}, FILE_ERROR_DAMAGED},
                        {"without its solid", {&onCylinder}, FILE_ERROR_DAMAGED},
                        {"alone", {&alone}, FILE_ERROR_DAMAGED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CObArray loaded;
    EXPECT_EQ(c.nCause, ReloadList(engine, c.objects, loaded));
    if (c.nCause < 0) {
      ASSERT_EQ(2, loaded.GetSize());
      auto* pSection = dynamic_cast<CylinderSection*>(static_cast<CDrawObject*>(loaded[1]));
      ASSERT_NE(nullptr, pSection);
      // The section must be attached to the newly loaded solid, not to the original that is still
      // alive in this test.
      EXPECT_EQ(loaded[0], pSection->GetSolid());
    }
    DeleteAll(loaded);
  }
  // The links are undone by hand before the local solids and sections go out of scope, as OnSolid
  // does in its destructor.
  cylinder.RemoveDependent(&onCylinder);
  onCylinder.RemoveParent(&cylinder);
  frustum.RemoveDependent(&onFrustum);
  onFrustum.RemoveParent(&frustum);
  cone.RemoveDependent(&onCone);
  onCone.RemoveParent(&cone);
}

}  // namespace sections_test
