// Documents for the formatting command tests: a new document's tables (InitNewDocument), a
// body built from paragraphs with their format words, fonts set per byte range, an inline
// object, and a snapshot of everything the formatting commands may change.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "tests/support/engine/type_row_util.h"

class CPelmora;

namespace fmttest {

// An inline object that the type-id table can make (its range is written into undo
// snapshots).
class CFmtShape : public enginetest::CRowClass<CFmtShape, CGeometryObject> {
 public:
  CFmtShape() : CRowClass(4, 600, 400) { m_nLayoutMode = LAYOUT_INLINE; }
};

// One paragraph of a body: its text (without the '\r') and its format word.
struct CPara {
  std::string text;
  WORD nWord = 0;
};

// A new document without a window: InitNewDocument's tables.
inline std::unique_ptr<CTolvex> NewDoc() {
  auto p = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 600);
  p->InitNewDocument();
  return p;
}

// The body becomes the paragraphs, every byte in font 0, laid out; the body holds the caret
// at 0 without a selection.
inline void SetBody(CPelmora& e, const std::vector<CPara>& paras) {
  std::string text;
  e.m_arrRunFormat.RemoveAll();
  e.m_arrRunEnd.RemoveAll();
  for (const CPara& para : paras) {
    text += para.text + "\r";
    const int n = e.m_arrRunFormat.GetSize();
    if (n > 0 && e.m_arrRunFormat[n - 1] == para.nWord) {
      e.m_arrRunEnd[n - 1] = (LONG)text.size();
    } else {
      e.m_arrRunFormat.Add(para.nWord);
      e.m_arrRunEnd.Add((LONG)text.size());
    }
  }
  e.m_strText = CString(text);
  e.m_arrAttr.RemoveAll();
  for (size_t i = 0; i < text.size(); ++i) e.m_arrAttr.Add(0);
  e.MarkTrailBytes(0, -1);
  e.SetLineEnd(0, (int)text.size());
  e.LayoutLines(-1000000, 0);
  e.SetCurrentArea(&e);
  e.m_nCaret = 0;
  e.GetTyping().SetEditAnchor(-1);
}

// Bytes [nStart, nEnd) that are not trail marks or objects get the font.
inline void SetFonts(CPelmora& e, int nStart, int nEnd, WORD nFont) {
  for (int i = nStart; i < nEnd; ++i)
    if (e.m_arrAttr[i] < ATTR_TRAIL_BYTE) e.m_arrAttr[i] = nFont;
}

// Font 0 with one change, found or added.
inline WORD FontWith(CPelmora& e, LONG nWeight, BYTE bItalic = 0, BYTE bUnderline = 0) {
  CFontDescr f(*e.GetFontDescr(0));
  f.m_lf.lfWeight = nWeight;
  f.m_lf.lfItalic = bItalic;
  f.m_lf.lfUnderline = bUnderline;
  return (WORD)e.FindOrAddFont(f, TRUE);
}

// The blank at nPos becomes the placeholder of a new inline object.
inline CFmtShape* PutObject(CPelmora& e, int nPos) {
  auto* p = new CFmtShape;
  p->m_pParent = &e;
  e.m_arrAttr[nPos] = (WORD)(ATTR_OBJECT + e.m_arrObjects.Add(p));
  e.LayoutLines(-1000000, 0);
  return p;
}

inline std::string Attrs(const CPaibanArea& a) {
  std::string s;
  for (int i = 0; i < a.m_arrAttr.GetSize(); ++i) s += std::to_string(a.m_arrAttr[i]) + ",";
  return s;
}

inline std::string Runs(const CParaPaibanArea& a) {
  std::string s;
  for (int i = 0; i < a.m_arrRunFormat.GetSize(); ++i)
    s += std::to_string(a.m_arrRunFormat[i]) + "@" + std::to_string(a.m_arrRunEnd[i]) + ",";
  return s;
}

// The format word of each paragraph, whatever runs hold them.
inline std::string ParagraphWords(const CParaPaibanArea& a) {
  std::string s;
  const std::string t = a.m_strText.str();
  for (size_t at = 0; at < t.size(); at = t.find('\r', at) + 1) {
    s += std::to_string(a.GetParaFormatWord(a.ParagraphFromPosition((int)at))) + ",";
    if (t.find('\r', at) == std::string::npos) break;
  }
  return s;
}

inline std::string Item(const CItemDescr& r) {
  return std::to_string(r.m_nKind) + ":" + r.m_strText.str() + ":" + std::to_string(r.m_nStart) + ":" +
         std::to_string(r.m_nAlign) + ":" + std::to_string(r.m_nHangIndent) + ":" + std::to_string(r.m_nLabelLength) +
         ":" + std::to_string(r.m_nTextIndent) + ":" + std::to_string(r.m_nFont) + ":" + std::to_string(r.m_nPara) +
         ":" + std::to_string(r.m_nInstance);
}

// Everything a formatting command may change: the body's text, attribute words and runs,
// the style tables, the level records, the caret font and the undo history's size.
inline std::string Snapshot(const CPelmora& e) {
  std::string s = e.m_strText.str() + "|" + Attrs(e) + "|" + Runs(e);
  s += "|fonts " + std::to_string(e.GetStyles().Fonts().GetSize());
  for (int i = 0; i < e.GetStyles().Paras().GetSize(); ++i) {
    const CParaDescr* p = e.GetStyles().Paras()[i];
    s += "|para " + std::to_string(p->m_nAlign) + "," + std::to_string(p->m_nLeftIndent) + "," +
         std::to_string(p->m_nLineSpacing) + "," + p->m_strName.str();
  }
  for (int i = 0; i < e.GetStyles().Items().GetSize(); ++i) s += "|item " + Item(*e.GetStyles().Items()[i]);
  for (const CItemDescr& r : e.GetStyles().LevelItems()) s += "|level " + Item(r);
  for (const CContentDescr& r : e.GetStyles().ContentItems()) s += "|contents " + Item(r);
  s += "|font " + std::to_string(e.GetTyping().GetTypingFont()) + "|undo " + std::to_string(e.GetUndo().GetCount());
  return s;
}

// A numbering item of the given text and paragraph descriptor.
inline CItemDescr MakeItem(const char* pszText, WORD nPara = 0, BYTE nKind = ITEM_KIND_SYMBOL) {
  CItemDescr r;
  r.m_nKind = nKind;
  r.m_strText = pszText;
  r.m_nPara = nPara;
  return r;
}

// Puts the caret at the start of paragraph n of the body (no selection).
inline void CaretToParagraph(CPelmora& e, int n) {
  const std::string t = e.m_strText.str();
  size_t at = 0;
  for (int i = 0; i < n; ++i) at = t.find('\r', at) + 1;
  e.SetCurrentArea(&e);
  e.GetTyping().SetEditAnchor(-1);
  e.m_nCaret = (LONG)at;
}

}  // namespace fmttest
