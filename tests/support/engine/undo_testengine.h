// An engine for the undo tests: the document engine without a window (its own area editing
// services record the areas' typing and deleting), two fonts and one laid-out empty
// paragraph.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"

namespace undo_testing {

enum : WORD { FONT_PLAIN = 0, FONT_BIG = 1 };

inline CFontDescr* NewFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  auto* p = new CFontDescr;
  std::memset(p->m_lf.lfFaceName, 0, sizeof(p->m_lf.lfFaceName));
  std::strncpy(p->m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  p->m_lf.lfCharSet = nCharSet;
  p->m_lf.lfWeight = 400;
  p->m_nSize = nSize;
  return p;
}

class CUndoTestEngine : public CPelmora {
 public:
  CUndoTestEngine() : CPelmora(nullptr, 0, 0, 800, 600) {
    GetStyles().Fonts().Add(NewFont("宋体", 134, 210));
    GetStyles().Fonts().Add(NewFont("Times New Roman", 0, 480));
    // Paragraph style 0, which the format word of every new paragraph names.
    GetStyles().Paras().Add(new CParaDescr);
    InitAfterInsert(nullptr);
    LayoutLines(-1000000, 0);
  }

  // ---- Helpers ----

  // Adds a path link over [nStart, nEnd) of the body and returns it (the body owns it).
  tagHyperLink* AddPathLink(LONG nStart, LONG nEnd, const char* pszPath) {
    auto* pLink = new tagHyperLink;
    pLink->m_nType = HYPERLINK_PATH;
    pLink->m_nStart = nStart;
    pLink->m_nEnd = nEnd;
    pLink->m_strPath = pszPath;
    AddHyperLink(pLink);
    return pLink;
  }

  std::string Text() const { return m_strText.str(); }
  // Types bytes into the current area as the window's character messages would.
  void Type(const std::string& bytes) {
    for (char c : bytes) GetCaret().GetCurArea()->OnChar(static_cast<BYTE>(c));
  }
  // The caret and, when nAnchor is not -1, a selection of the body.
  void Select(LONG nAnchor, LONG nCaret) {
    SetCurrentArea(this);
    GetTyping().SetEditAnchor(nAnchor);
    m_nCaret = nCaret;
  }
  // The document's content: text, attribute words, paragraph runs, hyperlinks and inline
  // objects, written out so that two states compare byte for byte.
  std::string Snapshot() const {
    std::string s = Text() + "|";
    for (int i = 0; i < m_arrAttr.GetSize(); ++i) s += std::to_string(m_arrAttr[i]) + ",";
    s += "|";
    for (int i = 0; i < m_arrRunFormat.GetSize(); ++i)
      s += std::to_string(m_arrRunFormat[i]) + "@" + std::to_string(m_arrRunEnd[i]) + ",";
    s += "|";
    for (int i = 0; i < GetHyperLinkCount(); ++i) {
      const tagHyperLink* p = GetHyperLink(i);
      s += std::to_string(p->m_nType) + ":" + std::to_string(p->m_nStart) + "-" + std::to_string(p->m_nEnd) + ":" +
           p->m_strPath.str() + ":" + p->m_strText.str() + ",";
    }
    s += "|" + std::to_string(m_arrObjects.GetSize());
    return s;
  }
};

}  // namespace undo_testing
