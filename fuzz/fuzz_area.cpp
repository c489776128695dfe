// Feeds arbitrary bytes to the typesetting-area body loader: the text and attribute chunks,
// object lists with nested areas, construction links and figure joins. Damage must surface
// as the file error (damaged file or unknown type id), never as a crash, a hang or a read
// outside the data. A body that loads must satisfy the content invariants, and saving it,
// loading the saved form and saving again must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/paibanarea.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/model/link_hooks_double.h"

namespace {

void Check(bool b) {
  if (!b) abort();
}

// Registers a class record under the last free row of the type-id table.
LONG ClaimRow(CObject* (*pfnCreate)(), CRuntimeClass* pBase) {
  for (int i = OBJECT_TYPE_COUNT - 1; i >= 0; --i) {
    const ObjectTypeEntry& e = g_ObjectTypeTable[i];
    if (CRuntimeClass::FromName(e.m_lpszClassName) != nullptr) continue;
    auto* p = new CRuntimeClass{e.m_lpszClassName, 0, 0xFFFF, pfnCreate, pBase, nullptr};
    AFX_CLASSINIT init(p);
    return e.m_nTypeId;
  }
  abort();
}

// An object with construction links; a figure adds hot joins (stored as member indexes).
class CFuzzLinked : public CDrawObject, public linktest::CLinkedState {
 public:
  CFuzzLinked() : CDrawObject(100, 100) {}
  static LONG s_nId;
  static CObject* Create() { return new CFuzzLinked; }
  int GetObjectType() const override { return s_nId; }
  BOOL HasDependents() const override { return !m_dependents.empty(); }
};
LONG CFuzzLinked::s_nId = 0;

class CFuzzFigure : public CFuzzLinked, public linktest::CFigureState {
 public:
  static LONG s_nFigureId;
  static CObject* CreateFigure() { return new CFuzzFigure; }
  int GetObjectType() const override { return s_nFigureId; }
  using Join = linktest::tagTestJoin;
  int Index(const CDrawObject* p, int nStored) const {
    for (size_t i = 0; i < m_dependents.size(); ++i)
      if (m_dependents[i] == p) return (int)i;
    return nStored;
  }
  void SaveProperties(CFile* f) const override {
    CChunkWriter w;
    w.BeginChunk(f, 7002, 0);
    for (const Join& j : m_joins) {
      CChunkWriter::WriteI16(f, (SHORT)Index(j.pA, j.a));
      CChunkWriter::WriteI16(f, (SHORT)Index(j.pB, j.b));
    }
    w.EndChunk();
  }
  int LoadProperty(CFile* f, WORD nTag, DWORD nLength) override {
    if (nTag != 7002) return 0;
    m_joins.clear();
    for (DWORD i = 0; i + 4 <= nLength; i += 4) {
      Join j;
      j.a = CChunkReader::ReadI16(f);
      j.b = CChunkReader::ReadI16(f);
      m_joins.push_back(j);
    }
    return 1;
  }
};
LONG CFuzzFigure::s_nFigureId = 0;

class CFuzzArea : public CPaibanArea {
 public:
  CFuzzArea() : CPaibanArea(nullptr) {}
  static LONG s_nId;
  static CObject* Create() { return new CFuzzArea; }
  int GetObjectType() const override { return s_nId; }
  CRect& GetLineRect(int, CRect& rc) const override { return GetRect(rc); }
  int GetLineAscent(int) const override { return 300; }
  int GetLineCount() const override { return 1; }
  int GetLineStart(int) const override { return 0; }
  int GetLineEnd(int) const override { return GetTextLength(); }
  int GetLineTop(int n) const override { return n * 100; }
  int GetLineHeight(int) const override { return 423; }
  void SetLineEnd(int, int) override {}
  void SetLineTop(int, int) override {}
  void SetLineHeight(int, int) override {}
  void SetLineAscent(int, int) override {}
  BOOL GetLineTextRange(int, int& s, int& e) const override {
    s = 0;
    e = GetTextLength();
    return FALSE;
  }
  int GetLineSpacing(int, int*, int*, int*) const override { return 0; }
};
LONG CFuzzArea::s_nId = 0;

class CFuzzEngine : public CFuzzArea {
 public:
  CFuzzEngine() {
    m_fonts.resize(4);
    InitAfterInsert(nullptr);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int n) const override {
    return n >= 0 && n < (int)m_fonts.size() ? &m_fonts[(size_t)n] : nullptr;
  }
  std::vector<CFontDescr> m_fonts;
};

void Setup() {
  CFuzzArea::s_nId = ClaimRow(&CFuzzArea::Create, RUNTIME_CLASS(CPaibanArea));
  CFuzzLinked::s_nId = ClaimRow(&CFuzzLinked::Create, RUNTIME_CLASS(CDrawObject));
  CFuzzFigure::s_nFigureId = ClaimRow(&CFuzzFigure::CreateFigure, RUNTIME_CLASS(CDrawObject));
  linktest::InstallLinkHooks();
}

// The content invariants of a loaded area, through every nested area.
void CheckInvariants(const CPaibanArea& a, int nFonts) {
  const int n = a.GetTextLength();
  Check(n >= 1 && a.m_arrAttr.GetSize() == n);
  Check(a.m_strText.GetString()[n - 1] == '\r');
  for (int i = 0; i < n; ++i) {
    WORD w = a.m_arrAttr[i];
    if (w >= ATTR_OBJECT)
      Check(a.GetObjectAt(i) != nullptr);
    else if (w == ATTR_TRAIL_BYTE)
      Check(i > 0 && a.m_arrAttr[i - 1] < ATTR_TRAIL_BYTE);
    else
      Check(w < nFonts);
  }
  for (int i = 0; i < a.m_arrObjects.GetSize(); ++i) {
    auto* p = static_cast<CDrawObject*>(a.m_arrObjects[i]);
    Check(p->m_pParent == &a);
    if (p->IsTypesettingArea()) CheckInvariants(*p->AsPaibanArea(), nFonts);
    if (const linktest::CFigureState* f = linktest::FigureState(p)) {
      for (const auto& j : f->m_joins) Check(j.pA != nullptr && j.pB != nullptr);
    }
  }
}

std::vector<BYTE> SaveBytes(const CPaibanArea& a) {
  CMemFile f;
  a.Save(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

// Loads into a fresh area under the engine; false when the reader raised the file error.
bool LoadBytes(CFuzzArea& area, const BYTE* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  try {
    area.Load(&f);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool bSetup = (Setup(), true);
  (void)bSetup;
  if (size > (1u << 20)) return 0;
  CFuzzEngine engine;
  std::vector<BYTE> input(data, data + size);
  std::vector<BYTE> first;
  {
    CFuzzArea area;
    area.m_pParent = &engine;
    if (!LoadBytes(area, input.data(), input.size())) return 0;
    CheckInvariants(area, (int)engine.m_fonts.size());
    first = SaveBytes(area);
  }
  CFuzzArea again;
  again.m_pParent = &engine;
  Check(LoadBytes(again, first.data(), first.size()));
  Check(SaveBytes(again) == first);
  // A copy is equal to its source.
  CFuzzArea copy;
  copy.CopyFrom(&again);
  Check(copy.IsEqual(&again));
  return 0;
}
