// Feeds arbitrary bytes to the formula template body loader: the first two bytes pick the
// template kind by its type id (little-endian; ids that name no template are skipped), the rest
// is the body: the drawing-object fields, the colour and one chunk per slot holding a
// typesetting area with its text and nested objects (further templates among them). Damage
// must end as the file error (a damaged file or an unknown type id), never as a crash, a hang,
// a leak or a read outside the data. A template that loads holds the slots its kind lays out,
// lays out without reading past them, saves, loads again to the same bytes and copies to an
// equal template.
//
// Seeds: the formula tests write saved templates (type id and body) to
// <build>/test-output/fuzz_formula_seeds/; copy them into the corpus folder
// (build/fuzz/corpus/fuzz_formula/) before a run.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/typetable.h"
#include "objects/formula/formula.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

class CPelmora;

namespace {

void Check(bool b) {
  if (!b) abort();
}

CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  f.m_crColor = 0xFF000000;
  return f;
}

// The document the templates load into: its font table is what the slots' attribute words
// index.
CPelmora& Document() {
  static CTolvex* p = [] {
    auto* e = new CTolvex;
    e->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 240)));
    e->GetStyles().Fonts().Add(new CFontDescr(MakeFont("Times New Roman", 0, 240)));
    e->GetStyles().Fonts().Add(new CFontDescr(MakeFont("Times New Roman", 0, 144)));
    e->GetStyles().Paras().Add(new CParaDescr);
    e->InitAfterInsert(nullptr);
    return e;
  }();
  return *p;
}

std::vector<BYTE> SaveBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

std::unique_ptr<CDrawObject_Formula> MakeTemplate(LONG nTypeId) {
  CDrawObject* p = CreateObjectByTypeId(nTypeId);
  auto* f = dynamic_cast<CDrawObject_Formula*>(p);
  if (f == nullptr) {
    delete p;
    return nullptr;
  }
  f->m_pParent = &Document();
  return std::unique_ptr<CDrawObject_Formula>(f);
}

// Loads the body; false when the loader raised the file error.
bool Load(CDrawObject_Formula& f, const BYTE* data, size_t size) {
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  try {
    f.Load(&file);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  const LONG nTypeId = (LONG)(data[0] | (data[1] << 8));
  std::unique_ptr<CDrawObject_Formula> f = MakeTemplate(nTypeId);
  if (!f) return 0;
  std::vector<BYTE> body(data + 2, data + size);
  const bool bLoaded = Load(*f, body.data(), body.size());
  g_bUnknownContent = 0;
  if (!bLoaded) return 0;
  Check(f->HasValidSlots());
  for (int i = 0; i < f->GetSlotCount(); ++i) Check(f->GetSlot(i)->m_pParent == f.get());
  // The kind's layout reads only the slots it checked for.
  f->Remeasure();
  f->LayoutChildren();
  int nKind = 0;
  (void)f->GetBaseline(&nKind);

  const std::vector<BYTE> first = SaveBody(*f);
  std::unique_ptr<CDrawObject_Formula> again = MakeTemplate(nTypeId);
  Check(again != nullptr && Load(*again, first.data(), first.size()));
  Check(SaveBody(*again) == first);
  Check(again->IsEqual(f.get()));
  std::unique_ptr<CDrawObject_Formula> copy = MakeTemplate(nTypeId);
  copy->CopyFrom(again.get());
  Check(copy->IsEqual(again.get()));
  Check(copy->m_crColor == again->m_crColor);
  g_bUnknownContent = 0;
  return 0;
}
