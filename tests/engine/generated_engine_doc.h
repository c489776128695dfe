// The generated document of the layout benchmark (mixed Chinese and Latin text in justified
// paragraphs, numbered paragraphs, two-column sections, wrapped objects) moved into a
// document engine and laid out: shared by the engine's benchmarks and its printing test.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/tolvex.h"
#include "model/geometry.h"
#include "model/typetable.h"
#include "tests/support/engine/type_row_claim.h"
#include "tests/support/model/layout_testdoc.h"

class CPelmora;

namespace enginedoc {

using namespace layout_testing;

// The wrapped objects of the generated document, as geometry shapes the type-id table can
// create (registered under a row of their own, like the tests' shapes). The row is claimed on
// first use, when every library has registered its classes: claimed while the program's
// statics are made, it could be the row of a class registered after it, and a saved document
// would read its shapes back as objects of that class.
class CBenchShape : public CGeometryObject {
 public:
  CBenchShape() : CGeometryObject(4, 2000, 1000) {}
  static CObject* Create() { return new CBenchShape; }
  static LONG TypeId() {
    static const LONG s_nId = enginetest::TakeTypeRow(&CBenchShape::Create, RUNTIME_CLASS(CGeometryObject));
    return s_nId;
  }
  int GetObjectType() const override { return TypeId(); }
};

// The layout benchmark's document: its text, fonts, paragraph formats and numbering in an
// engine, laid out, with its two-column sections and wrapped shapes.
// The engine may belong to a view window (`pOwner`, client area w x h).
inline std::unique_ptr<CPelmora> MakeEngineDocument(int nPages, CWnd* pOwner = nullptr, int w = 0, int h = 0) {
  CTestDoc source;
  BuildGeneratedDocument(source, nPages, 1);
  auto p = std::make_unique<CTolvex>(pOwner, 0, 0, w, h);
  for (const CFontDescr& f : source.m_fonts) p->GetStyles().Fonts().Add(new CFontDescr(f));
  for (const CParaDescr& d : source.m_paras) p->GetStyles().Paras().Add(new CParaDescr(d));
  auto* pItem = new CItemDescr;
  pItem->m_nKind = ITEM_KIND_NUMBER;
  pItem->m_strText = "%0%.";
  pItem->m_nAlign = 1;
  pItem->m_nPara = PARA_TIGHT;
  p->GetStyles().Items().Add(pItem);
  p->InitAfterInsert(nullptr);
  p->m_strText = source.m_strText;
  p->m_arrAttr.RemoveAll();
  for (int i = 0; i < source.m_arrAttr.GetSize(); ++i) p->m_arrAttr.Add(source.m_arrAttr[i]);
  p->m_arrRunFormat.RemoveAll();
  p->m_arrRunEnd.RemoveAll();
  for (int i = 0; i < source.m_arrRunEnd.GetSize(); ++i) {
    p->m_arrRunFormat.Add(source.m_arrRunFormat[i]);
    p->m_arrRunEnd.Add(source.m_arrRunEnd[i]);
  }
  p->SetLineEnd(0, p->m_strText.GetLength());
  p->LayoutLines(-1000000, 0);
  CColumnAreaInfo info;
  info.AddColumn(7000, 0);
  info.AddColumn(7000, 660);
  for (int nPage = 2; nPage + 1 < p->GetPageCount(); nPage += 4) {
    int nFirst = 0;
    int nEnd = 0;
    p->GetPageLineRange(nPage, nFirst, nEnd);
    p->m_nCaret = p->GetLineStart(nFirst);
    p->GetTyping().SetEditAnchor(p->GetLineEnd(std::min(nFirst + 12, p->GetLineCount() - 1)) - 1);
    p->ApplyColumns(COLUMNS_SELECTION, &info);
    p->GetTyping().SetEditAnchor(-1);
  }
  Lcg rng(7);
  for (int nPage = 0; nPage < p->GetPageCount(); ++nPage) {
    if (rng.Range(0, 3) == 0) continue;
    static const BYTE kModes[] = {LAYOUT_WRAP_LEFT, LAYOUT_WRAP_RIGHT, LAYOUT_WRAP_BOTH};
    auto* pShape = new CBenchShape;
    pShape->m_nWidth = rng.Range(1500, 5000);
    pShape->m_nHeight = rng.Range(1000, 5000);
    pShape->SetLayoutMode(kModes[rng.Range(0, 2)]);
    pShape->m_pParent = p.get();
    p->AddFloatingObject(pShape);
    p->AnchorObjectAt(rng.Range(0, 14000 - pShape->m_nWidth), nPage * p->GetPageSetup().GetPageHeight() + 4000, pShape);
    p->UpdateAroundBlocks(pShape, 0);
  }
  p->m_nCaret = 0;
  p->LayoutLines(-1000000, 0);
  return p;
}

}  // namespace enginedoc
