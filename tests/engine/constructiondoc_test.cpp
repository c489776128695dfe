// A document holding every construction on one circle, the copies of a rectangle and a
// triangle and the mirror images of a point, a line and a polygon, each built on its parents
// in one figure: written by the document writer, it opens again with every kind and every
// parent link and saves the same bytes. The file is kept as a seed of the document fuzzer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/circlepointtangent.h"
#include "objects/constructions/lineoneshotedit.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rect.h"
#include "objects/shapes/triangle.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/seedcorpus.h"

// Builds two documents full of linked geometry and checks that what is loaded back matches what
// was saved. CConstructionDoc supplies both tests with a document and one figure; Add puts plain
// shapes into it and Build puts in constructions, so parents have to be added before whatever is
// built on them. Each test then compares bytes through the reopen helper, hands the same bytes
// over as a seed, and goes through a real file to inspect the loaded objects by type, parent count
// or setting.
class CPelmora;

namespace constructiondoc_test {

namespace {

class CConstructionDoc {
 public:
  // The figure has to be in place before the first Add or Build, since both link their object to
  // it.
  CConstructionDoc() : m_doc(painttest::MakeDocument(nullptr, 800, 600, {})) {
    m_pFigure = new CGeometryCombo;
    m_pFigure->m_pParent = m_doc.get();
    m_pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
    m_doc->AddFloatingObject(m_pFigure);
  }
  // A shape of the figure at (x, y).
  template <class T>
  T* Add(T* p, int x, int y) {
    p->m_pParent = m_doc.get();
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    m_doc->AddFloatingObject(p);
    m_doc->AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    m_pFigure->LinkDependent(p);
    return p;
  }
  // A construction of the type, clicked at (x, y), built on the parents.
  CGeometryObject* Build(LONG nType, std::vector<CGeometryObject*> parents, int x, int y) {
    // An id that gives no object, or one that is not a CGeometryObject, ends up null here. EXPECT
    // only records the failure, so the return below keeps the null from being dereferenced.
    auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
    EXPECT_NE(nullptr, p) << nType;
    if (p == nullptr) return nullptr;
    p->m_pParent = m_doc.get();
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    m_doc->AddFloatingObject(p);
    m_doc->AnchorObjectAt(x, y, p);
    // Parents are linked in the order given and before Recompute, which works from them. The
    // figure is linked too, yet the source counts expected after reopening are 1 or 2 without it.
    for (CGeometryObject* q : parents) q->LinkDependent(p);
    m_pFigure->LinkDependent(p);
    p->Recompute();
    p->MakeAbsolutePoints();
    return p;
  }

  std::unique_ptr<CPelmora> m_doc;
  CGeometryCombo* m_pFigure;
};

// A multiset ignores the order of the objects but keeps duplicates, so a lost or doubled object of
// a repeated type still shows up.
std::multiset<LONG> TypesOf(CPelmora& doc) {
  std::multiset<LONG> types;
  for (int i = 0; i < doc.m_arrFrontObjects.GetSize(); ++i)
    types.insert(static_cast<CDrawObject*>(doc.m_arrFrontObjects[i])->GetObjectType());
  return types;
}

TEST(ConstructionDocTest, EveryKindReopensWithItsParentsAndTheSameBytes) {
  CConstructionDoc d;
  auto* circle = d.Add(new CDrawObject_Basic_Circle, 3000, 3000);
  auto* point = d.Add(new CDrawObject_Basic_Point, 9000, 2000);
  for (LONG nType : {501L, 502L, 503L, 504L, 505L, 506L, 512L}) d.Build(nType, {circle}, 7000, 6000);
  d.Build(513, {circle, point}, 0, 0);
  auto* rect = d.Add(new CDrawObject_Basic_Rect, 2000, 12000);
  auto* tri = d.Add(new CDrawObject_Basic_Triangle, 14000, 12000);
  d.Build(605, {rect}, 0, 0);
  d.Build(606, {rect}, 0, 0);
  d.Build(607, {tri}, 0, 0);
  d.Build(608, {tri}, 0, 0);
  auto* axis = d.Add(new CDrawObject_Basic_Line, 2000, 22000);
  auto* line = d.Add(new CDrawObject_Basic_Line, 4000, 24000);
  auto* poly = d.Add(new CDrawObject_Basic_Polygon, 8000, 25000);
  // The point count is set first so that indices 0 to 3 exist. The width and height below match
  // the largest x (3000) and y (2500) of the points.
  poly->SetPointCount(4);
  poly->m_pPoints[0] = POINT{0, 0};
  poly->m_pPoints[1] = POINT{3000, 500};
  poly->m_pPoints[2] = POINT{2500, 2500};
  poly->m_pPoints[3] = POINT{200, 1800};
  poly->m_nWidth = 3000;
  poly->m_nHeight = 2500;
  // Add already did this for the polygon's initial points, so it is repeated for the new ones.
  poly->MakeAbsolutePoints();
  // In the three mirror images the object to be mirrored comes first and the axis second.
  d.Build(610, {point, axis}, 0, 0);
  d.Build(611, {line, axis}, 0, 0);
  d.Build(612, {poly, axis}, 0, 0);
  for (LONG nType : {603L, 604L, 409L, 410L}) d.Build(nType, {tri, circle}, 0, 0);
  d.m_doc->LayoutLines(-1000000, 0);

  enginetest::ExpectReopensIdentical(*d.m_doc, "constructions");
  const std::vector<BYTE> bytes = enginetest::DocumentBytes(*d.m_doc);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "circle-constructions-copies-mirrors.svf", bytes);

  // The process id keeps test processes running at the same time from sharing a file.
  const std::string path = std::string("/tmp/constructions_kinds_") + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(*d.m_doc, path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  EXPECT_EQ(TypesOf(*d.m_doc), TypesOf(again));
  int nBuilt = 0;
  for (int i = 0; i < again.m_arrFrontObjects.GetSize(); ++i) {
    auto* p = dynamic_cast<CGeometryObject*>(static_cast<CDrawObject*>(again.m_arrFrontObjects[i]));
    if (p == nullptr) continue;
    const LONG t = p->GetObjectType();
    // Picks out the built kinds, leaving the plain shapes and the figure out of the count.
    if ((t >= 501 && t <= 513) || (t >= 603 && t <= 612) || t == 409 || t == 410) {
      ++nBuilt;
      // The whole chain of conditions is the test of the ?: operator. Type 606 matches none of
      // them and expects 1 source, while 611 matches t >= 609 and expects 2.
      EXPECT_EQ(t == 513 || t >= 609 || (t >= 603 && t <= 604) || t == 409 || t == 410 ? 2 : 1,
                CountConstructionSources(p))
          << t;
    }
  }
  // 7 on the circle alone, 1 on circle and point, 4 copies, 3 mirror images and 4 on triangle and
  // circle make 19. A new Build call above changes this number.
  EXPECT_EQ(19, nBuilt);
}

TEST(ConstructionDocTest, TangentsIntersectionsAndLineMarksReopenWithTheSameBytes) {
  CConstructionDoc d;
  auto* a = d.Add(new CDrawObject_Basic_Circle, 3000, 3000);
  auto* b = d.Add(new CDrawObject_Basic_Circle, 9000, 4000);
  auto* point = d.Add(new CDrawObject_Basic_Point, 15000, 2000);
  auto* l0 = d.Add(new CDrawObject_Basic_Line, 2000, 14000);
  auto* l1 = d.Add(new CDrawObject_Basic_Line, 3000, 12000);
  SetLineEnds(l1, POINT{3000, 12000}, POINT{5000, 18000});
  auto* through = d.Add(new CDrawObject_Basic_Line, 1000, 4500);
  d.Build(507, {a, point}, 0, 0);
  // The cast also turns a failed Build into null, which the assertion catches before the choice is
  // set.
  auto* outer = dynamic_cast<CDrawObject_Geometry_Circle_Point_Tangent*>(d.Build(510, {a, b}, 0, 0));
  ASSERT_NE(nullptr, outer);
  // Set after Build so that the saved document carries this choice; the last loop looks for it in
  // the reopened one.
  outer->m_nChoice = TANGENT_DRAW_SECOND;
  d.Build(511, {a, b}, 0, 0);
  d.Build(508, {a, through}, 0, 0);
  d.Build(509, {a, b}, 0, 0);
  for (LONG nType : {315L, 317L, 343L}) d.Build(nType, {l0, l1}, 5000, 13000);
  // A round join placed on the corner with a radius of 3 mm, and a piece of a broken line.
  auto* l2 = d.Add(new CDrawObject_Basic_Line, 2000, 22000);
  auto* l3 = d.Add(new CDrawObject_Basic_Line, 6000, 22000);
  SetLineEnds(l3, POINT{6000, 22000}, POINT{6000, 19000});
  // Assembled by hand because Build has no step for setting points before the object is placed.
  // Unlike Build, this does not link the join to the figure.
  auto* join = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(334));
  ASSERT_NE(nullptr, join);
  join->m_pPoints[0] = POINT{0, 0};
  // 300 units of a hundredth of a millimetre give the 3 mm radius.
  join->m_pPoints[1] = POINT{300, 0};
  join->m_pParent = d.m_doc.get();
  join->SetLayoutMode(LAYOUT_IN_FRONT);
  d.m_doc->AddFloatingObject(join);
  d.m_doc->AnchorObjectAt(5000, 21000, join);
  l2->LinkDependent(join);
  l3->LinkDependent(join);
  join->Recompute();
  d.Add(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(336)), 9000, 22000);
  d.m_doc->LayoutLines(-1000000, 0);

  enginetest::ExpectReopensIdentical(*d.m_doc, "tangents and line marks");
  const std::vector<BYTE> bytes = enginetest::DocumentBytes(*d.m_doc);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "tangents-intersections-line-marks.svf", bytes);
  const std::string path = std::string("/tmp/line_marks_kinds_") + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(*d.m_doc, path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  const std::multiset<LONG> types = TypesOf(again);
  // Exactly one of each, so a kind that is dropped or loaded twice fails.
  for (LONG nType : {507L, 508L, 509L, 510L, 511L, 315L, 317L, 343L, 334L, 336L})
    EXPECT_EQ(1u, types.count(nType)) << nType;
  for (int i = 0; i < again.m_arrFrontObjects.GetSize(); ++i) {
    auto* t = dynamic_cast<CDrawObject_Geometry_Circle2_Outer_Tangent*>(
        static_cast<CDrawObject*>(again.m_arrFrontObjects[i]));
    if (t != nullptr) {
      EXPECT_EQ(TANGENT_DRAW_SECOND, t->m_nChoice);
    }
  }
}

}  // namespace

}  // namespace constructiondoc_test
