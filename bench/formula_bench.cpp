// Formula templates: the relayout after one keystroke in the innermost slot of a formula nested
// five deep (a fraction holding a root holding an arrow with conditions holding a fraction
// holding a root), on a page full of formulas. The keystroke goes in through the engine's
// character entry point, so the time covers the slot's relayout, the remeasure of every
// template up to the text line and the relayout of that line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "objects/formula/formula.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

class CPelmora;

namespace {

CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  f.m_crColor = 0xFF000000;
  return f;
}

void Type(CPelmora& e, const char* psz) {
  for (; *psz != '\0'; ++psz) e.OnChar(static_cast<BYTE>(*psz), 1, 0);
}

void Key(CPelmora& e, UINT nKey) { e.OnKeyDown(nKey, 1, 0); }

// The palette commands of a fraction, a square root and an arrow with text above and below.
enum : UINT { CMD_FRACTION = 36001, CMD_ROOT = 36011, CMD_ARROW = 36603 };

CDrawObject_Formula* InsertAtCaret(CPelmora& e, UINT nCommand) {
  CPaibanArea* pArea = e.GetCaret().GetCurArea();
  const int nBefore = pArea->m_arrObjects.GetSize();
  OnInsertPaletteObject(&e, nCommand);
  if (pArea->m_arrObjects.GetSize() != nBefore + 1) abort();
  return static_cast<CDrawObject_Formula*>(static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]));
}

// Leaves every template the caret is in, back to the body text.
void LeaveTemplates(CPelmora& e) {
  while (e.GetCaret().GetCurArea() != &e) Key(e, VK_RIGHT);
}

struct Fixture {
  std::unique_ptr<CPelmora> doc;
  int nFormulas = 0;
  Fixture() {
    HeadlessInit();
    doc = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 1000);
    CPelmora& e = *doc;
    e.GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 240)));
    auto* pPara = new CParaDescr;
    pPara->m_nAlign = 3;
    pPara->m_nLineSpacing = 150;
    e.GetStyles().Paras().Add(pPara);
    e.InitAfterInsert(nullptr);
    // A page full of formulas: short sums of fractions, roots and arrows, wrapped by the page.
    for (int i = 0; i < 300; ++i) {
      Type(e, i % 3 == 0 ? "x=" : "+");
      const UINT nCommand = i % 3 == 0 ? CMD_FRACTION : i % 3 == 1 ? CMD_ROOT : CMD_ARROW;
      InsertAtCaret(e, nCommand);
      Type(e, "a1");
      if (nCommand != CMD_ROOT) {
        Key(e, VK_RIGHT);
        Type(e, "b2");
      }
      LeaveTemplates(e);
      ++nFormulas;
    }
    // The nested formula in the middle of the page.
    e.m_nCaret = e.GetTextLength() / 2;
    const UINT nested[] = {CMD_FRACTION, CMD_ROOT, CMD_ARROW, CMD_FRACTION, CMD_ROOT};
    for (UINT nCommand : nested) {
      InsertAtCaret(e, nCommand);
      Type(e, "y");
      ++nFormulas;
    }
    if (e.GetPageCount() < 1) abort();
    e.GetUndo().Clear();
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// One character typed at the end of the innermost radicand; the backspace that takes it out
// again is not timed.
void BM_KeystrokeInFiveDeepFormula(benchmark::State& state) {
  Fixture& f = Shared();
  CPelmora& e = *f.doc;
  CPaibanArea* pInner = e.GetCaret().GetCurArea();
  const LONG nWidth = pInner->m_nWidth;
  for (auto _ : state) {
    e.OnChar('z', 1, 0);
    state.PauseTiming();
    if (pInner->m_nWidth <= nWidth) state.SkipWithError("the radicand did not grow");
    e.OnChar(VK_BACK, 1, 0);
    if (pInner->m_nWidth != nWidth) state.SkipWithError("the backspace left the radicand wider");
    // The history of the earlier rounds is not part of one keystroke's cost.
    e.GetUndo().Clear();
    state.ResumeTiming();
  }
  state.counters["formulas"] = f.nFormulas;
  state.counters["lines"] = e.GetLineCount();
  state.counters["pages"] = e.GetPageCount();
}
BENCHMARK(BM_KeystrokeInFiveDeepFormula)->Unit(benchmark::kMicrosecond);

}  // namespace
