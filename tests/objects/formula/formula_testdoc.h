// The formula tests' shared pieces: a small document in a real engine, inserting templates and
// typing into them as the engine does, saved bytes and round trips through a file, the template
// invariants, a view that paints through its engine and the ink of its pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/measure.h"
#include "model/typetable.h"
#include "objects/formula/formulaslotareas.h"
#include "objects/formula/fraction.h"
#include "objects/formula/radical.h"
#include "objects/formula/stackedsigns.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "tests/support/seedcorpus.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

// A view that paints through its engine.
class CFormulaView : public CWnd {
 public:
  CPelmora* m_pEngine = nullptr;
  afx_msg void OnPaint() {
    if (m_pEngine != nullptr)
      m_pEngine->OnPaint();
    else
      CWnd::OnPaint();
  }
  DECLARE_MESSAGE_MAP()
};

namespace formulatest {

using Bytes = std::vector<BYTE>;

inline CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  f.m_crColor = 0xFF000000;
  return f;
}

enum : WORD { FONT_12 = 0, FONT_24 = 1 };

// A document of one paragraph "ab" in 12-point 宋体 (font 0); font 1 is 24 points.
template <class TEngine = CTolvex>
std::unique_ptr<TEngine> MakeDocumentOf(CWnd* pView = nullptr, int w = 800, int h = 600) {
  auto p = std::make_unique<TEngine>(pView, 0, 0, w, h);
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 240)));
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 480)));
  auto* pPara = new CParaDescr;
  pPara->m_nAlign = 3;
  pPara->m_nLineSpacing = 150;
  p->GetStyles().Paras().Add(pPara);
  p->InitAfterInsert(nullptr);
  p->m_strText = CString("ab\r");
  p->m_arrAttr.RemoveAll();
  for (int i = 0; i < 3; ++i) p->m_arrAttr.Add(FONT_12);
  p->SetLineEnd(0, 3);
  p->m_arrRunFormat.RemoveAll();
  p->m_arrRunEnd.RemoveAll();
  p->m_arrRunFormat.Add(0);
  p->m_arrRunEnd.Add(3);
  p->m_nCaret = 1;
  p->LayoutLines(-1000000, 0);
  return p;
}

inline std::unique_ptr<CPelmora> MakeDocument(CWnd* pView = nullptr, int w = 800, int h = 600) {
  return MakeDocumentOf<CTolvex>(pView, w, h);
}

// An engine whose text stands in a frame turned by an angle about a point, as the floating
// text frames answer for their text.
class CRotatedEngine : public CTolvex {
 public:
  using CTolvex::CTolvex;
  int GetFrameRotation(CPoint* pCentre) const override {
    if (pCentre != nullptr) *pCentre = m_ptCentre;
    return m_nRotation;
  }
  int m_nRotation = 0;  // 0.01 degree
  CPoint m_ptCentre;
};

// Inserts a template of the type id at the engine's caret (in the current area) with the
// caret's font as the engine does; answers the new template.
inline CDrawObject_Formula* Insert(CPelmora& e, LONG nTypeId) {
  CPaibanArea* pArea = e.GetCaret().GetCurArea();
  const int nBefore = pArea->m_arrObjects.GetSize();
  EXPECT_TRUE(BeginInsertObject(&e, nTypeId, LAYOUT_INLINE)) << nTypeId;
  if (pArea->m_arrObjects.GetSize() != nBefore + 1) return nullptr;
  return dynamic_cast<CDrawObject_Formula*>(static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]));
}

inline void Type(CPelmora& e, const std::string& s) {
  for (char c : s) e.OnChar(static_cast<BYTE>(c), 1, 0);
}

inline void Key(CPelmora& e, UINT nKey) { e.OnKeyDown(nKey, 1, 0); }

// The whole document as a file's bytes.
inline Bytes SaveBytes(CPelmora& e) {
  CMemFile file;
  WriteDocument(e, &file);
  const ULONGLONG n = file.GetLength();
  Bytes b(static_cast<size_t>(n));
  file.SeekToBegin();
  if (n > 0) file.Read(b.data(), static_cast<UINT>(n));
  return b;
}

inline std::string TempPath(const char* pszName) {
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/formula";
  (void)!system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + pszName;
}

inline void WriteAll(const std::string& path, const Bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// Saves the document, opens the file into a new engine and saves that: the bytes agree.
// Answers the reopened engine.
inline std::unique_ptr<CPelmora> RoundTrip(CPelmora& e, const char* pszName) {
  const Bytes a = SaveBytes(e);
  const std::string path = TempPath(pszName);
  WriteAll(path, a);
  auto reread = std::make_unique<CTolvex>();
  CString strError;
  EXPECT_TRUE(OpenDocumentFile(*reread, path.c_str(), strError)) << strError.GetString();
  EXPECT_EQ(a, SaveBytes(*reread)) << pszName;
  return reread;
}

// Every object of an area and of the slots inside it, depth first, checked for the template
// invariants: slots parented to their template, each slot anchored on its template's line.
inline void CheckTemplates(const CPaibanArea* pArea) {
  for (int i = 0; i < pArea->m_arrObjects.GetSize(); ++i) {
    const auto* p = dynamic_cast<const CDrawObject_Formula*>(static_cast<CDrawObject*>(pArea->m_arrObjects[i]));
    if (p == nullptr) continue;
    EXPECT_EQ(pArea, p->m_pParent);
    EXPECT_TRUE(p->HasValidSlots());
    for (int s = 0; s < p->GetSlotCount(); ++s) {
      EXPECT_EQ(p, p->GetSlot(s)->m_pParent);
      EXPECT_EQ(pArea, p->GetSlot(s)->GetParentArea());
      EXPECT_EQ(p->m_nAnchorLine, p->GetSlot(s)->m_nAnchorLine);
      CheckTemplates(p->GetSlot(s));
    }
  }
}

// Saves the document and reopens it (the bytes agree): every object comes back equal and of
// the same size, and the reopened templates keep their invariants. Answers the reopened engine.
inline std::unique_ptr<CPelmora> ExpectReopensUnchanged(CPelmora& e, const char* pszName) {
  auto reread = RoundTrip(e, pszName);
  EXPECT_EQ(e.m_arrObjects.GetSize(), reread->m_arrObjects.GetSize());
  const int n = std::min(e.m_arrObjects.GetSize(), reread->m_arrObjects.GetSize());
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<CDrawObject*>(e.m_arrObjects[i]);
    auto* b = static_cast<CDrawObject*>(reread->m_arrObjects[i]);
    EXPECT_TRUE(a->IsEqual(b)) << i << ": " << a->GetObjectType();
    EXPECT_EQ(a->m_nWidth, b->m_nWidth) << i << ": " << a->GetObjectType();
    EXPECT_EQ(a->m_nHeight, b->m_nHeight) << i << ": " << a->GetObjectType();
  }
  CheckTemplates(reread.get());
  return reread;
}

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_e = MakeDocument();
    g_bUnknownContent = 0;
  }
  void TearDown() override {
    if (m_e) CheckTemplates(m_e.get());
  }
  CPelmora& E() { return *m_e; }
  std::unique_ptr<CPelmora> m_e;
};


// A drawing object's body as its file holds it.
inline Bytes SaveBody(const CDrawObject* p) {
  CMemFile file;
  p->Save(&file);
  Bytes b(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!b.empty()) file.Read(b.data(), static_cast<UINT>(b.size()));
  return b;
}

// Keeps a template as a seed of the template body fuzz harness: the type id (2 bytes,
// little-endian), then the body.
inline void KeepBodySeed(const std::string& name, const CDrawObject_Formula* f) {
  Bytes b = SaveBody(f);
  const WORD nId = static_cast<WORD>(f->GetObjectType());
  b.insert(b.begin(), {static_cast<BYTE>(nId & 0xFF), static_cast<BYTE>(nId >> 8)});
  testsupport::KeepFuzzSeed("fuzz_formula_seeds", name, b);
}

// A template body as bytes: saved from a new template, then changed by the caller.
class TemplateBodyTest : public FormulaTest {
 protected:
  // Loads the bytes into a new object of the type id; answers the file error's cause, 0
  // when it loaded.
  int LoadCause(LONG nTypeId, const Bytes& b) {
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(nTypeId));
    p->m_pParent = &E();
    CMemFile file;
    file.Write(b.data(), static_cast<UINT>(b.size()));
    file.SeekToBegin();
    try {
      p->Load(&file);
    } catch (CFileException* e) {
      const int n = e->m_cause;
      e->Delete();
      return n;
    }
    return 0;
  }
  // Offset of the first slot chunk's tag in a template body.
  static size_t FirstSlotTag(const Bytes& b, WORD nTag) {
    for (size_t i = 0; i + 1 < b.size(); ++i)
      if (b[i] == (nTag & 0xFF) && b[i + 1] == (nTag >> 8)) return i;
    return b.size();
  }
};

// Dark pixels of the painted view inside a canvas rectangle.
struct CInk {
  HWND hwnd;
  static bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384; }
  int Count(const CRect& rc) const {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += IsDark(HeadlessWindowPixel(hwnd, x, y)) ? 1 : 0;
    return n;
  }
  // The row of rc with the most dark pixels (the topmost of equals).
  int LongestRow(const CRect& rc) const {
    int nBest = -1;
    int yBest = rc.top;
    for (int y = rc.top; y < rc.bottom; ++y) {
      const int n = Count(CRect(rc.left, y, rc.right, y + 1));
      if (n > nBest) nBest = n, yBest = y;
    }
    return yBest;
  }
};

// An object's rectangle in the view's pixels.
inline CRect CanvasRect(CPelmora& e, const CDrawObject* p) {
  CRect rc;
  p->GetRect(rc);
  e.DocRectToCanvas(rc);
  rc.OffsetRect(e.GetView().GetWindowOrigin());
  return rc;
}


}  // namespace formulatest
