// Feeds arbitrary bytes to the loaders of structural formulas: the first byte chooses the class
// (atom labels and bonds of several presets, rings), the rest is its body: any points, text,
// margins, arrangement, bond style and measures. A ring that never became bonds loads, draws,
// moves and saves as its polygon. A body that loads must save to bytes that load and save
// the same again; the object then floats in a document, is joined to a partner (a bond for a
// label, a label for a bond) in a figure, resolved, drawn at three zooms and as a drag outline,
// its handles dragged, and drawn again.
//
// Seeds: the structural formula tests write bodies to
// <build>/test-output/fuzz_structural_formulas_seeds/, which scripts/fuzz copies into the corpus.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/moleculaformula.h"
#include "objects/chemistry/ring.h"
// After the model: the shared parts use its reader errors.
#include "fuzz/chemistry_fuzzdoc.h"
#include "fuzz/fuzz_objects.h"

namespace {

using chemistryfuzz::MakeDocument;
using fuzzobjects::SaveBytes;

// In the order of the tests' seeds, which start with the index.
constexpr LONG kTypes[] = {4713, 4810, 4700, 4800, 4709, 4802, 4705, 4903, 4907};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

std::unique_ptr<CGeometryObject> Load(LONG nType, CDrawObject* pParent, const BYTE* data, size_t size) {
  std::unique_ptr<CGeometryObject> p(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
  Check(p != nullptr);
  p->m_pParent = pParent;
  return fuzzobjects::LoadInto(std::move(p), data, size);
}

// Floats the object in front of the document's text, on its first line.
template <class T>
T* Float(CTolvex& e, T* p) {
  p->m_pParent = &e;
  p->m_nAnchorLine = 0;
  e.m_arrFrontObjects.Add(p);
  p->MakeAbsolutePoints();
  return p;
}

void Draw(CTolvex& e, CGeometryObject& o) {
  for (double dZoom : {1.0, 0.25, 3.0}) {
    e.SetZoom(dZoom);
    fuzzobjects::Render(o, 160);
  }
  e.SetZoom(1.0);
  fuzzobjects::RenderDragOutline(o, 160);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const LONG nType = kTypes[data[0] % kTypeCount];
  std::unique_ptr<CTolvex> e = MakeDocument();
  std::unique_ptr<CGeometryObject> o = Load(nType, e.get(), data + 1, size - 1);
  g_bUnknownContent = 0;
  if (o == nullptr) return 0;
  const std::vector<BYTE> saved = SaveBytes(*o);
  std::unique_ptr<CGeometryObject> again = Load(nType, e.get(), saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);
  again.reset();
  g_bUnknownContent = 0;

  // In the document from here; the document owns it.
  CGeometryObject* p = Float(*e, o.release());
  p->LayoutChildren();
  if (!fuzzobjects::AskPlaced(*p)) return 0;
  Draw(*e, *p);
  if (dynamic_cast<CDrawObject_Chemistry_Ring*>(p) != nullptr) {
    // Nothing joins a ring: it is dragged as it is.
    e->GetSelection().SetSelected(p);
    fuzzobjects::DragEveryHandle(*p, {{137, -71}, {-30000, 25000}, {0, 0}});
    e->GetSelection().SetSelected(nullptr);
    Draw(*e, *p);
    return 0;
  }
  // A partner joined on the object's first key point, in a figure of both.
  POINT pt{0, 0};
  int nKind = -1;
  if (p->GetAnchorPoint(&pt, 0, &nKind, nullptr) <= 0) return 0;
  CRect rc;
  p->GetRect(rc);
  const POINT a{rc.left + pt.x, rc.top + pt.y};
  auto* pLabel = dynamic_cast<CDrawObject_Chemistry_Molecula_Formula*>(p);
  CGeometryObject* pPartner = nullptr;
  if (pLabel != nullptr) {
    auto* b = new CDrawObject_Chemistry_Bond;
    b->m_x = a.x;
    b->m_y = a.y;
    pPartner = Float(*e, b);
  } else {
    auto* l = new CDrawObject_Chemistry_Molecula_Formula_CH3;
    Float(*e, l);
    l->InitAfterInsert(nullptr);
    l->LayoutChildren();
    pPartner = l;
  }
  auto* pFigure = Float(*e, new CGeometryCombo);
  pFigure->LinkDependent(p);
  pFigure->LinkDependent(pPartner);
  GetFigureServices(pFigure)->AppendHotJoin(
      CHotJoin(pLabel != nullptr ? p : pPartner, pLabel != nullptr ? pPartner : p, 0, 0));
  for (CGeometryObject* q : {p, pPartner}) {
    if (auto* l = dynamic_cast<CDrawObject_Chemistry_Molecula_Formula*>(q)) {
      l->ResolveLayoutMode();
      CRect r1, r2;
      l->GetLabelRects(&r1, &r2);
      q->MakeAbsolutePoints();
      l->FollowHotJoinedPoint();
    }
  }
  Draw(*e, *p);
  Draw(*e, *pPartner);
  e->GetSelection().SetSelected(p);
  fuzzobjects::DragEveryHandle(*p, {{137, -71}, {-30000, 25000}, {0, 0}});
  e->GetSelection().SetSelected(nullptr);
  Draw(*e, *p);
  return 0;
}
