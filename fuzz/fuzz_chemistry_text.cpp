// Feeds arbitrary bytes to the chemistry text's loaders: the first byte chooses the class (the
// electron-dot formula, the inline chemistry formula, the plain and the electron-transfer
// equation, the transfer arrow, the chemistry area and the atom label), the rest is its body:
// any arrow count and bodies, any labels, slots, margins and marks. A body that loads must save
// to bytes that load and save the same again. An area is then drawn as it was loaded, before
// any layout, and again once laid out; any other object goes into a document at the caret, is
// laid out, drawn, its arrows and handles dragged (sideways and out of the equation) and drawn
// again.
//
// Seeds: the chemistry tests write bodies to <build>/test-output/fuzz_chemistry_text_seeds/,
// which scripts/fuzz copies into the corpus.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/typetable.h"
#include "fuzz/chemistry_fuzzdoc.h"
#include "fuzz/fuzz_objects.h"

class CPelmora;

namespace {

using chemistryfuzz::MakeDocument;
using fuzzobjects::SaveBytes;

// In the order of the chemistry tests' seeds, which start with the index.
constexpr LONG kTypes[] = {2900, 2901, 4600, 4601, 4602, 9810, 9830};
constexpr int kTypeCount = (int)(sizeof kTypes / sizeof kTypes[0]);

std::unique_ptr<CDrawObject> Load(LONG nType, CDrawObject* pParent, const BYTE* data, size_t size) {
  std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(nType));
  Check(p != nullptr);
  p->m_pParent = pParent;
  return fuzzobjects::LoadInto(std::move(p), data, size);
}

void Render(CDrawObject& o) {
  fuzzobjects::CCanvas canvas(160, 120);
  Gdiplus::Graphics g(canvas.DC().GetSafeHdc());
  o.Render(&g);
}

// Drags the object by its points and as a whole, then commits the drag.
void Drag(CPelmora& e, CGeometryObject& o) {
  e.GetSelection().SetSelected(&o);
  o.MakeAbsolutePoints();
  const int nSavedHandle = e.GetSelection().GetDragState().m_nHandle;
  for (int h = -1; h < o.GetPointCount() + 1; ++h) {
    e.GetSelection().GetDragState().m_nHandle = h;
    o.MoveHandle(e.GetSelection().GetDragState(), 137, -71);
    o.MoveHandle(e.GetSelection().GetDragState(), -30000, 25000);
  }
  e.GetSelection().GetDragState().m_nHandle = nSavedHandle;
  o.OffsetPoints(50000, 300);
  o.OffsetPoints(-90000, -300);
  o.ApplyAbsolutePoints();
  e.GetSelection().SetSelected(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const LONG nType = kTypes[data[0] % kTypeCount];
  std::unique_ptr<CTolvex> e = MakeDocument();
  std::unique_ptr<CDrawObject> o = Load(nType, e.get(), data + 1, size - 1);
  g_bUnknownContent = 0;
  if (o == nullptr) return 0;
  // Saved, loaded again and saved again: the same bytes.
  const std::vector<BYTE> saved = SaveBytes(*o);
  std::unique_ptr<CDrawObject> again = Load(nType, e.get(), saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);
  again.reset();
  g_bUnknownContent = 0;

  if (CPaibanArea* pArea = o->AsPaibanArea()) {
    // An area on its own: drawn where it stands with the line it was loaded with, then laid
    // out and measured as its owner does, and drawn again.
    pArea->m_nAnchorLine = -1;
    Render(*pArea);
    pArea->LayoutLines(0, -1);
    pArea->Remeasure();
    Render(*pArea);
    return 0;
  }
  // Into the document at the caret, laid out and drawn; the document owns it from here.
  CDrawObject* p = o.release();
  e->SetCurrentArea(e.get());
  e->m_nCaret = 0;
  if (!InsertObjectAtCaret(e.get(), p)) {
    delete p;
    return 0;
  }
  p->Remeasure();
  p->LayoutChildren();
  Render(*p);
  if (auto* pGeometry = dynamic_cast<CGeometryObject*>(p)) {
    Drag(*e, *pGeometry);
    for (int i = 0; i < pGeometry->GetDependentCount(); ++i) Drag(*e, *pGeometry->GetDependent(i));
    Render(*p);
  }
  e->SetCurrentArea(e.get());
  return 0;
}
