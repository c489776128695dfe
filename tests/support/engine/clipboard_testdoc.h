// Shared by the clipboard tests: documents made from text pieces (painttest::MakeDocument),
// a geometry shape the type-id table can create, and small helpers that put data on the
// process clipboard and read it back as another program would.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/setup.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/type_row_util.h"

class CPelmora;

namespace cliptest {

using Bytes = std::vector<unsigned char>;

// The exchange format as the one-time set-up registers it.
inline void RegisterExchangeFormat() {
  if (g_cfExchangeFormat == 0) g_cfExchangeFormat = RegisterClipboardFormatA("Sorvanta Exchange Format");
}

inline void ClearClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

// Puts bytes on the clipboard under the format as they are (no NUL is added).
inline void PutBytes(UINT nFormat, const void* pData, size_t nSize, bool bEmptyFirst = true) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  if (bEmptyFirst) EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, nSize);
  ASSERT_NE(h, nullptr);
  void* p = GlobalLock(h);
  if (nSize > 0) std::memcpy(p, pData, nSize);
  GlobalUnlock(h);
  EXPECT_NE(SetClipboardData(nFormat, h), nullptr);
  CloseClipboard();
}

// Text as another program puts it: GBK bytes and their NUL.
inline void PutText(const std::string& text, bool bEmptyFirst = true) {
  PutBytes(CF_TEXT, text.c_str(), text.size() + 1, bEmptyFirst);
}

// The clipboard's data of the format; false when it holds none.
inline bool GetBytes(UINT nFormat, Bytes& out) {
  out.clear();
  if (!OpenClipboard(nullptr)) return false;
  HANDLE h = GetClipboardData(nFormat);
  bool bFound = false;
  if (h != nullptr) {
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(static_cast<HGLOBAL>(h)));
    if (p != nullptr) {
      out.assign(p, p + GlobalSize(static_cast<HGLOBAL>(h)));
      GlobalUnlock(static_cast<HGLOBAL>(h));
      bFound = true;
    }
  }
  CloseClipboard();
  return bFound;
}

// CF_TEXT up to its NUL.
inline std::string GetText() {
  Bytes b;
  if (!GetBytes(CF_TEXT, b)) return "<none>";
  std::string s(b.begin(), b.end());
  return s.substr(0, s.find('\0'));
}

// A geometry shape of a type-table row of its own, so that a pasted copy is made again.
class CClipShape : public enginetest::CRowClass<CClipShape, CGeometryObject> {
 public:
  CClipShape() : CRowClass(4, 1500, 1000) { m_nLayoutMode = LAYOUT_IN_FRONT; }
};

// A document of the pieces (painttest fonts: 0 宋体 10.5 pt, 1 Times, 2 宋体 16 pt,
// 3 Times italic, 4 red 宋体), without a window, the body current with its caret at 0.
inline std::unique_ptr<CPelmora> MakeDoc(const std::vector<painttest::CPiece>& pieces) {
  auto p = painttest::MakeDocument(nullptr, 800, 600, pieces);
  p->SetCurrentArea(p.get());
  p->m_nCaret = 0;
  p->GetTyping().SetEditAnchor(-1);
  return p;
}

// A document whose font table holds only the first font.
inline std::unique_ptr<CPelmora> MakeSmallDoc(const std::string& text) {
  auto p = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 600);
  p->GetStyles().Fonts().Add(new CFontDescr(painttest::MakeFont("宋体", 134, 210)));
  p->GetStyles().Paras().Add(new CParaDescr);
  p->InitAfterInsert(nullptr);
  p->LayoutLines(-1000000, 0);
  p->SetCurrentArea(p.get());
  for (char c : text) p->GetCaret().GetCurArea()->OnChar(static_cast<BYTE>(c));
  p->GetUndo().Clear();
  p->m_nCaret = 0;
  p->GetTyping().SetEditAnchor(-1);
  return p;
}

// A floating shape of the document, at (x, y) on line 0.
inline CClipShape* AddShape(CPelmora& doc, int x, int y) {
  auto* s = new CClipShape;
  s->m_pParent = &doc;
  doc.AddFloatingObject(s);
  doc.AnchorObjectAt(x, y, s);
  return s;
}

inline std::string Text(const CPaibanArea& area) { return area.m_strText.str(); }

}  // namespace cliptest
