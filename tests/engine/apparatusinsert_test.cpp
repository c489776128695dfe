// The laboratory apparatus through the engine as the palette makes them: each command leaves
// its apparatus waiting, a drag places it, and the document holding every kind reopens with the
// same bytes (and seeds the document fuzzer).
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "model/geometry.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/seedcorpus.h"

namespace apparatusinsert_test {

namespace {

using namespace mousetest;
using ApparatusInsertTest = MouseTest;

TEST_F(ApparatusInsertTest, EveryApparatusCommandPlacesItsApparatusByADragAndTheDocumentReopens) {
  const int types[] = {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4101, 4102, 4103,
                       4104, 4105, 4106, 4108, 4109, 4110, 4111, 4112, 4113, 4201, 4202, 4203, 4204};
  int n = 0;
  std::vector<CDrawObject*> placed;
  for (int nType : types) {
    SCOPED_TRACE(nType);
    OnConstructionCommand(&E(), (UINT)(39000 + nType));
    CDrawObject* p = E().GetSelection().GetPending();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), nType);
    const CPoint press = ClientOf(CPoint(1500 + (n % 6) * 2800, 2000 + (n / 6) * 3500));
    Drag(press, CPoint(press.x + 40, press.y + 70), 3);
    EXPECT_TRUE(InFrontList(p));
    placed.push_back(p);
    ++n;
  }
  // Each kind once in the document; the bent pipes keep their shape, scaled to the drag.
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i]->GetObjectType(), types[i]);
  for (CDrawObject* p : placed) {
    const POINT* q = static_cast<CGeometryObject*>(p)->m_pPoints;
    if (p->GetObjectType() == 4111) {
      EXPECT_EQ(q[0].y, q[1].y);
      EXPECT_EQ(q[1].x, q[2].x);
      EXPECT_GT(q[2].y - q[1].y, 0);
    }
    if (p->GetObjectType() == 4112) {
      EXPECT_EQ(q[1].y, q[2].y);
      EXPECT_EQ(q[0].y, q[3].y);
      EXPECT_GT(q[0].y - q[1].y, 0);
      EXPECT_GT(q[2].x - q[1].x, 0);
    }
  }
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "apparatus_insert");
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "lab-apparatus.svf", enginetest::DocumentBytes(E()));
}

}  // namespace

}  // namespace apparatusinsert_test
