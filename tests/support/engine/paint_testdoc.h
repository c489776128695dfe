// Shared by the painting and scrolling tests: a headless view window that hands its paint,
// wheel and scroll messages to an engine, and documents built from text pieces and laid out.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/setup.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

class CPelmora;

namespace painttest {

// Fonts of the test documents.
enum : WORD { FONT_SONG = 0, FONT_TIMES = 1, FONT_SONG_LARGE = 2, FONT_TIMES_ITALIC = 3, FONT_RED = 4 };

inline CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize, BOOL bItalic = FALSE,
                           DWORD crColor = 0xFF000000) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_lf.lfItalic = bItalic ? 1 : 0;
  f.m_nSize = nSize;
  f.m_crColor = crColor;
  return f;
}

// A view: paints through the engine and forwards wheel and scroll messages to it.
class CEngineView : public CWnd {
 public:
  CPelmora* m_pEngine = nullptr;

  afx_msg void OnPaint() {
    if (m_pEngine != nullptr)
      m_pEngine->OnPaint();
    else
      CWnd::OnPaint();
  }
  afx_msg BOOL OnMouseWheel(UINT, short zDelta, CPoint pt) {
    if (m_pEngine != nullptr) m_pEngine->OnMouseWheel(zDelta, pt.x, pt.y);
    return TRUE;
  }
  afx_msg void OnVScroll(UINT nCode, UINT nPos, CScrollBar*) {
    if (m_pEngine != nullptr) m_pEngine->OnVScroll((int)nCode, (int)nPos);
  }
  afx_msg void OnHScroll(UINT nCode, UINT nPos, CScrollBar*) {
    if (m_pEngine != nullptr) m_pEngine->OnHScroll((int)nCode, (int)nPos);
  }
  DECLARE_MESSAGE_MAP()
};

// A piece of text in one font; '\r' ends a paragraph, '\f' is a page break.
struct CPiece {
  std::string text;
  WORD nFont;
};

// One paragraph run: the paragraphs up to the end of piece nLastPiece take the format word.
struct CRun {
  int nLastPiece;
  WORD nWord;
};

// An engine of the view (or of none) with the test fonts, one left-aligned paragraph format
// with no spacing and the text laid out. The client area is w x h.
inline std::unique_ptr<CPelmora> MakeDocument(CWnd* pView, int w, int h, const std::vector<CPiece>& pieces,
                                              const std::vector<CRun>& runs = {}) {
  auto p = std::make_unique<CTolvex>(pView, 0, 0, w, h);
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 210)));
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("Times New Roman", 0, 210)));
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 320)));
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("Times New Roman", 0, 210, TRUE)));
  p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 210, FALSE, 0xFFC00000)));
  auto* pPara = new CParaDescr;
  pPara->m_nAlign = 3;
  pPara->m_nLineSpacing = 150;
  p->GetStyles().Paras().Add(pPara);
  p->InitAfterInsert(nullptr);
  std::string text;
  std::vector<WORD> words;
  std::vector<int> pieceEnds;
  for (const CPiece& piece : pieces) {
    text += piece.text;
    words.insert(words.end(), piece.text.size(), piece.nFont);
    pieceEnds.push_back((int)text.size());
  }
  if (text.empty() || text.back() != '\r') {
    text += '\r';
    words.push_back(words.empty() ? 0 : words.back());
  }
  p->m_strText = CString(text);
  p->m_arrAttr.RemoveAll();
  for (WORD w : words) p->m_arrAttr.Add(w);
  p->MarkTrailBytes(0, -1);
  p->SetLineEnd(0, (int)text.size());
  p->m_arrRunFormat.RemoveAll();
  p->m_arrRunEnd.RemoveAll();
  for (const CRun& r : runs) {
    p->m_arrRunFormat.Add(r.nWord);
    p->m_arrRunEnd.Add(pieceEnds[r.nLastPiece]);
  }
  if (p->m_arrRunEnd.GetSize() == 0 || p->m_arrRunEnd[p->m_arrRunEnd.GetSize() - 1] != (LONG)text.size()) {
    p->m_arrRunFormat.Add(0);
    p->m_arrRunEnd.Add((LONG)text.size());
  }
  p->m_nCaret = 0;
  p->LayoutLines(-1000000, 0);
  if (auto* pView2 = dynamic_cast<CEngineView*>(pView)) pView2->m_pEngine = p.get();
  return p;
}

// A headless view window of the given client size.
inline std::unique_ptr<CEngineView> MakeView(int w, int h) {
  HeadlessInit();
  auto v = std::make_unique<CEngineView>();
  if (!v->CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr))
    return nullptr;
  return v;
}

// Puts the ruler switches back as a new process has them.
struct CRulerReset {
  ~CRulerReset() {
    g_bShowVertRuler = TRUE;
    g_bShowHorzRuler = TRUE;
    g_bShowParagraphMarks = FALSE;
  }
};

}  // namespace painttest
