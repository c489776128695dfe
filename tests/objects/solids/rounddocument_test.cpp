// The round solids and their sections in a document: saved and opened again, every kind comes
// back the same, the sections on their solids (a seed of the document harness), and a sheet of
// every round solid and section, plain, filled and turned, as a reference picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/typetable.h"
#include "objects/solids/cone.h"
#include "objects/solids/cylinder.h"
#include "objects/solids/frustumcone.h"
#include "objects/solids/solidsection.h"
#include "objects/solids/sphere.h"
#include "objects/solids/spherecap.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/undo_testengine.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace rounddocument_test {

namespace {

const int kRoundTypes[] = {830, 831, 832, 840, 841};

CGeometryObject* Create(int nType) { return dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)); }

// Fills and hidden line set apart from their defaults.
void SetStyles(CGeometryObject& o) {
  o.m_FillStyle = solidtest::SolidFill(0xFFE0C080);
  const tagFillStyle other = solidtest::SolidFill(0xFF90B0D0), top = solidtest::SolidFill(0xFFB0D090);
  tagLineStyle* pHidden = nullptr;
  if (auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Cone*>(&o)) {
    pHidden = &p->m_HiddenLine;
    p->m_BottomFill = other;
  } else if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Cylinder*>(&o)) {
    pHidden = &c->m_HiddenLine;
    c->m_TopFill = top;
    c->m_BottomFill = other;
  } else if (auto* s = dynamic_cast<CDrawObject_Geometry_Solid_Sphere_Coronal*>(&o)) {
    pHidden = &s->m_HiddenLine;
    s->m_CutFill = other;
  }
  if (pHidden != nullptr) {
    pHidden->m_crColor = 0xFF3060A0;
    pHidden->m_nDash = LINE_DASH_DASHDOT;
  }
}

}  // namespace

TEST(RoundDocumentTest, EveryRoundSolidAndSectionReopensIdentical) {
  undo_testing::CUndoTestEngine doc;
  std::vector<CGeometryObject*> solids;
  for (size_t i = 0; i < std::size(kRoundTypes); ++i) {
    CGeometryObject* p = Create(kRoundTypes[i]);
    ASSERT_NE(nullptr, p) << kRoundTypes[i];
    if (i % 2 == 1) SetStyles(*p);
    p->m_pParent = &doc;
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    doc.AddFloatingObject(p);
    doc.AnchorObjectAt(1000 + 4000 * (int)i, 2000, p);
    p->MakeAbsolutePoints();
    solids.push_back(p);
  }
  // A section on the cylinder, one on the frustum cone and one on the cone.
  const std::pair<int, int> sections[] = {{833, 0}, {833, 2}, {834, 1}};
  for (auto [nType, nSolid] : sections) {
    auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Cylinder_Section*>(Create(nType));
    ASSERT_NE(nullptr, p);
    p->m_pParent = &doc;
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    doc.AddFloatingObject(p);
    solids[nSolid]->LinkDependent(p);
    p->Recompute();
    p->m_SecondLine.m_crColor = 0xFF00A0A0;
  }
  enginetest::ExpectReopensIdentical(doc, "round_solids");
  // Seeds of fuzz_solids, whose first byte picks the kind: 830 to 834, 840 and 841 follow
  // the polyhedra's six.
  const int kFuzzOrder[] = {830, 831, 832, 833, 834, 840, 841};
  for (int i = 0; i < doc.m_arrFrontObjects.GetSize(); ++i) {
    const CDrawObject* p = static_cast<CDrawObject*>(doc.m_arrFrontObjects[i]);
    const int nAt = (int)(std::find(std::begin(kFuzzOrder), std::end(kFuzzOrder), p->GetObjectType()) - kFuzzOrder);
    std::vector<BYTE> seed{(BYTE)(6 + nAt)};
    const std::vector<BYTE> body = testsupport::SavedBody(*p);
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_solids_seeds",
                              "round_" + std::to_string(i) + "_" + std::to_string(p->GetObjectType()), seed);
  }
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "round-solids.svf", enginetest::DocumentBytes(doc));
}

TEST(RoundDocumentTest, SheetOfEveryRoundSolidPlainFilledAndTurned) {
  geomtest::CGeomTestEngine engine(0.02, 10, 10);
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  for (int nRow = 0; nRow < 3; ++nRow) {
    for (size_t i = 0; i < std::size(kRoundTypes); ++i) {
      std::unique_ptr<CGeometryObject> o(Create(kRoundTypes[i]));
      o->m_nLayoutMode = LAYOUT_IN_FRONT;
      if (nRow >= 1) SetStyles(*o);
      engine.Place(o.get(), 1000 + (int)i * 7000, 1500 + nRow * 9000);
      if (nRow == 2 && o->CanRotate()) o->SetRotation(3000);
      objects.push_back(std::move(o));
    }
  }
  // Sections on the plain cylinder, frustum cone and cone, one end dragged down on each.
  std::vector<std::unique_ptr<CDrawObject_Geometry_Solid_Cylinder_Section>> sections;
  for (auto [nType, nSolid] : {std::pair{833, 0}, std::pair{833, 2}, std::pair{834, 1}}) {
    std::unique_ptr<CDrawObject_Geometry_Solid_Cylinder_Section> s(
        dynamic_cast<CDrawObject_Geometry_Solid_Cylinder_Section*>(Create(nType)));
    s->m_nLayoutMode = LAYOUT_IN_FRONT;
    s->m_pParent = &engine;
    s->m_LineStyle.m_crColor = 0xFFC00000;
    s->m_SecondLine.m_crColor = 0xFFC00000;
    s->m_SecondLine.m_nDash = SOLID_HIDDEN_DASH;
    objects[nSolid]->LinkDependent(s.get());
    s->Recompute();
    engine.m_pSelected = s.get();
    s->MakeAbsolutePoints();
    {
      solidtest::DragState drag(1);
      s->MoveHandle(drag, 0, 700);
    }
    s->ApplyAbsolutePoints();
    engine.m_pSelected = nullptr;
    sections.push_back(std::move(s));
  }
  uitest::KitCanvas canvas(760, 560, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  for (auto& o : objects) o->Render(&g);
  for (auto& s : sections) s->Render(&g);
  canvas.Save("solids/roundsolids.png");
  // The filled cylinder's side shows its fill in its middle.
  const CPoint side = engine.ToCanvas(1000 + 1000, 1500 + 9000 + 2000);
  EXPECT_EQ(RGB(0xE0, 0xC0, 0x80), canvas.At(side.x, side.y));
  for (auto& s : sections) {
    CGeometryObject* pSolid = s->GetSolid();
    pSolid->RemoveDependent(s.get());
    s->RemoveParent(pSolid);
  }
}

}  // namespace rounddocument_test
