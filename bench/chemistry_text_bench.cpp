// Chemistry text: one character typed into an inline chemistry formula whose area already holds
// 200 characters of equations (subscripts and full-width signs among them), in a paragraph of
// body text. The keystroke goes in through the engine's character entry point, so the time
// covers the chemistry typing rule, the area's relayout, the formula's remeasure and the
// relayout of its text line. Goal: under 1 ms a keystroke.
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

// The palette command of the inline chemistry formula.
enum : UINT { CMD_CHEMISTRY_FORMULA = 36901 };

struct Fixture {
  std::unique_ptr<CPelmora> doc;
  CPaibanArea* pArea = nullptr;
  Fixture() {
    HeadlessInit();
    doc = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 1000);
    CPelmora& e = *doc;
    e.GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 240)));
    auto* pPara = new CParaDescr;
    pPara->m_nLineSpacing = 150;
    e.GetStyles().Paras().Add(pPara);
    e.InitAfterInsert(nullptr);
    Type(e, "The reaction ");
    const int nBefore = e.m_arrObjects.GetSize();
    OnInsertPaletteObject(&e, CMD_CHEMISTRY_FORMULA);
    if (e.m_arrObjects.GetSize() != nBefore + 1) abort();
    pArea = e.GetCaret().GetCurArea();
    // 200 characters: "2H2+O2=2H2O " (the signs are two bytes each) again and again.
    while (pArea->GetTextLength() - 1 < 200) Type(e, "2H2+O2=2H2O;");
    if (pArea->GetTextLength() - 1 < 200) abort();
    // The digits typed go after this letter, as subscripts.
    Type(e, "H");
    e.GetUndo().Clear();
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// One digit typed after a letter (a subscript); the backspace that takes it out again is not
// timed.
void BM_KeystrokeIn200CharacterChemistryArea(benchmark::State& state) {
  Fixture& f = Shared();
  CPelmora& e = *f.doc;
  CPaibanArea* pArea = f.pArea;
  const int nLength = pArea->GetTextLength();
  bool bTyped = true;
  for (auto _ : state) {
    e.OnChar('2', 1, 0);
    state.PauseTiming();
    bTyped = bTyped && pArea->GetTextLength() == nLength + 1;
    e.OnChar(VK_BACK, 1, 0);
    e.GetUndo().Clear();
    state.ResumeTiming();
  }
  if (!bTyped) state.SkipWithError("the digit did not go into the area");
  state.counters["characters"] = pArea->GetTextLength() - 1;
}
BENCHMARK(BM_KeystrokeIn200CharacterChemistryArea)->Unit(benchmark::kMicrosecond);

}  // namespace
