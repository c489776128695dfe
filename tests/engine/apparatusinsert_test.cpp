// The laboratory apparatus through the engine as the palette makes them: each command leaves
// its apparatus waiting with its size and pages, a drag places it, and the document holding
// every kind reopens with the same bytes (and seeds the document fuzzer).
#include <memory>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "model/geometry.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/seedcorpus.h"

namespace apparatusinsert_test {

namespace {

using namespace mousetest;
using ApparatusInsertTest = MouseTest;

// The command of an apparatus: 39000 plus its type, but 43500 for the shell diagram.
UINT CommandOf(int nType) { return nType == 4501 ? 43500u : (UINT)(39000 + nType); }

TEST_F(ApparatusInsertTest, EveryApparatusCommandPlacesItsApparatusByADragAndTheDocumentReopens) {
  const int types[] = {4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4101, 4102, 4103, 4104, 4105, 4106,
                       4108, 4109, 4110, 4111, 4112, 4113, 4201, 4202, 4203, 4204, 4301, 4302, 4303, 4304, 4305, 4306,
                       4307, 4308, 4309, 4310, 4311, 4312, 4313, 4314, 4315, 4401, 4402, 4403, 4404, 4405, 4501};
  int n = 0;
  std::vector<CDrawObject*> placed;
  for (int nType : types) {
    SCOPED_TRACE(nType);
    OnConstructionCommand(&E(), CommandOf(nType));
    CDrawObject* p = E().GetSelection().GetPending();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), nType);
    const CPoint press = ClientOf(CPoint(1500 + (n % 8) * 1800, 2000 + (n / 8) * 3500));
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

// The iron stand, burners, generator, condenser, clamps, rods, flames, spoons, dishes and the
// shell diagram as their commands make them: type, points, size and pages in order, and the
// records of a new object of the type.
TEST_F(ApparatusInsertTest, EachCommandOfTheSecondFamilyMakesItsMemberWithItsSizePagesAndRecords) {
  struct Row {
    UINT nCommand;
    int nType, nPoints, nWidth, nHeight;
    std::vector<UINT> captions;
  };
  const std::vector<UINT> vessel = {9810, 9811, 9808, 9809, 9803}, shaded = {9810, 9811, 9808, 9803},
                          plain = {9810, 9808, 9803};
  auto more = [](std::vector<UINT> v, std::initializer_list<UINT> m) {
    v.insert(v.end(), m);
    return v;
  };
  const Row rows[] = {
      {43301, 4301, 8, 3000, 4000, {9810, 9821, 9822}},
      {43302, 4302, 5, 1500, 1500, more(vessel, {9823, 9842})},
      {43303, 4303, 5, 1800, 3000, vessel},
      {43304, 4304, 6, 1980, 3330, more(vessel, {9813, 9827, 9819})},
      {43305, 4305, 4, 2500, 1000, {9810, 9808, 9824, 9813, 9812, 9803}},
      {43306, 4306, 4, 0, 2000, {9810, 9808, 9809, 9841}},
      {43307, 4307, 6, 1000, 300, {9810, 9808, 9803, 9825}},
      {43308, 4308, 6, 2000, 300, {9810, 9808, 9803, 9825, 9826, 9812}},
      {43309, 4309, 4, 1500, 1000, shaded},
      {43310, 4310, 4, 500, 1000, shaded},
      {43311, 4311, 4, 500, 3000, {9810, 9811, 9808}},
      {43312, 4312, 4, 600, 900, {9810, 9831, 9832, 9833, 9803}},
      {43313, 4313, 4, 600, 900, {9810, 9829, 9830, 9831, 9832, 9833, 9803}},
      {43314, 4314, 4, 600, 900, plain},
      {43315, 4315, 4, 600, 600, shaded},
      {43401, 4401, 4, 600, 3000, plain},
      {43402, 4402, 4, 2500, 3000, plain},
      {43403, 4403, 4, 3000, 2000, shaded},
      {43404, 4404, 4, 2500, 1000, plain},
      {43405, 4405, 4, 3000, 1000, plain},
      {43500, 4501, 4, 2000, 4000, {9835, 9836, 9837, 9838, 9839, 9840}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nCommand);
    OnConstructionCommand(&E(), r.nCommand);
    auto* p = dynamic_cast<CGeometryObject*>(E().GetSelection().GetPending());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), r.nType);
    EXPECT_EQ(p->GetPointCount(), r.nPoints);
    EXPECT_EQ(p->m_nWidth, r.nWidth);
    EXPECT_EQ(p->m_nHeight, r.nHeight);
    CRuntimeClass* classes[16] = {};
    UINT captions[16] = {};
    const int n = p->GetPropertyPages(classes, captions);
    EXPECT_EQ(std::vector<UINT>(captions, captions + n), r.captions);
    // The records as constructed (their values are checked with the objects).
    std::unique_ptr<CDrawObject> fresh(CreateObjectByTypeId(r.nType));
    auto records = [](const CDrawObject& o) {
      CMemFile f;
      o.SaveProperties(&f);
      std::vector<BYTE> b((size_t)f.GetLength());
      f.SeekToBegin();
      if (!b.empty()) f.Read(b.data(), (UINT)b.size());
      return b;
    };
    EXPECT_EQ(testsupport::PropertyTags(*p), testsupport::PropertyTags(*fresh));
    EXPECT_EQ(records(*p), records(*fresh));
    ResetPending();
  }
}

}  // namespace

}  // namespace apparatusinsert_test
