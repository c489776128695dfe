// The pinyin commands of the Chinese menu: automatic pinyin puts a pinyin label (the reading
// above its character) in place of every hanzi of the selection; hanzi to pinyin turns the
// selected run into one pinyin frame holding a pinyin word per hanzi. The conversions are
// the pinyin objects' (model/pinyinhooks.h); the commands take the selection, ask for the
// options and record the change.
#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/macroselection.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pinyincommands.h"
#include "engine/undo.h"
#include "model/pinyinhooks.h"

namespace {

CPaibanArea* PinyinCurrentArea(CPelmora* pEngine) {
  return pEngine->GetCaret().GetCurArea() != nullptr ? pEngine->GetCaret().GetCurArea() : pEngine;
}

}  // namespace

void LabelSelectionWithPinyin(CPelmora& engine) {
  CPaibanArea* pArea = PinyinCurrentArea(&engine);
  if (engine.GetTyping().GetEditAnchor() < 0 || engine.GetTyping().GetEditAnchor() == pArea->m_nCaret) return;
  const tagPinyinHooks* pHooks = GetPinyinHooks();
  if (pHooks == nullptr) return;
  tagPinyinOptionValues options;
  if (!GetEngineDialogs()->RunPinyinOptionDialog(engine.GetView().GetOwner(), options)) return;

  const BOOL bCaretFirst = pArea->m_nCaret < engine.GetTyping().GetEditAnchor();
  const int s = std::min<int>(pArea->m_nCaret, engine.GetTyping().GetEditAnchor());
  int e = std::max<int>(pArea->m_nCaret, engine.GetTyping().GetEditAnchor());
  e = std::min(e, pArea->GetTextLength() - 1);
  // The selection as it was, for the one undo step.
  auto* pBefore = new CMacroSelection(pArea, s, e, MACRO_KIND_REMOVED, 1);

  const int nConverted = pHooks->pfnLabelHanzi(pArea, s, &e, options.strPrefix, options.strSuffix, options.nMode);
  if (nConverted == 0) {
    delete pBefore;
    return;
  }
  // The selection covers the converted text.
  engine.SetCurrentArea(pArea);
  pArea->m_nCaret = bCaretFirst ? s : e;
  engine.GetTyping().SetEditAnchor(bCaretFirst ? e : s);
  engine.PushUndoRecord(pBefore);
  engine.PushUndoRecord(new CMacroSelection(pArea, s, e, MACRO_KIND_ADDED, 0));
  engine.SetModifiedFlag(1);
  RedrawOwner(&engine, FALSE);
  engine.UpdateCaret();
}

int ConvertSelectionToPinyinFrame(CPelmora& engine) {
  CPaibanArea* pArea = PinyinCurrentArea(&engine);
  if (engine.GetTyping().GetEditAnchor() < 0 || engine.GetTyping().GetEditAnchor() == pArea->m_nCaret) return 0;
  const tagPinyinHooks* pHooks = GetPinyinHooks();
  if (pHooks == nullptr) return 0;
  const int s = std::min<int>(pArea->m_nCaret, engine.GetTyping().GetEditAnchor());
  const int e = pHooks->pfnFindPinyinRun(
      pArea, s,
      std::min<int>(std::max<int>(pArea->m_nCaret, engine.GetTyping().GetEditAnchor()), pArea->GetTextLength() - 1));
  if (e < 0) return 0;
  // The larger end of the selection is the run's end.
  if (pArea->m_nCaret > engine.GetTyping().GetEditAnchor())
    pArea->m_nCaret = e;
  else
    engine.GetTyping().SetEditAnchor(e);

  CDrawObject* pFrame = pHooks->pfnMakePinyinFrame(pArea, s, e);
  if (pFrame == nullptr) return 0;
  engine.SetCurrentArea(pArea);
  if (!engine.InsertObjectAtCaret(pFrame)) {
    delete pFrame;
    return 0;
  }
  engine.SetModifiedFlag(1);
  return 1;
}
