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
#include "engine/undo.h"
#include "model/pinyinhooks.h"

namespace {

CPaibanArea* PinyinCurrentArea(CPelmora* pEngine) {
  return pEngine->GetCaret().GetCurArea() != nullptr ? pEngine->GetCaret().GetCurArea() : pEngine;
}

}  // namespace

void CPelmora::OnAutoPinyin() {
  CPaibanArea* pArea = PinyinCurrentArea(this);
  if (GetTyping().GetEditAnchor() < 0 || GetTyping().GetEditAnchor() == pArea->m_nCaret) return;
  const tagPinyinHooks* pHooks = GetPinyinHooks();
  if (pHooks == nullptr) return;
  tagPinyinOptionValues options;
  if (!GetEngineDialogs()->RunPinyinOptionDialog(m_view.GetOwner(), options)) return;

  const BOOL bCaretFirst = pArea->m_nCaret < GetTyping().GetEditAnchor();
  const int s = std::min<int>(pArea->m_nCaret, GetTyping().GetEditAnchor());
  int e = std::max<int>(pArea->m_nCaret, GetTyping().GetEditAnchor());
  e = std::min(e, pArea->GetTextLength() - 1);
  // The selection as it was, for the one undo step.
  auto* pBefore = new CMacroSelection(pArea, s, e, MACRO_KIND_REMOVED, 1);

  const int nConverted = pHooks->pfnLabelHanzi(pArea, s, &e, options.strPrefix, options.strSuffix, options.nMode);
  if (nConverted == 0) {
    delete pBefore;
    return;
  }
  // The selection covers the converted text.
  SetCurrentArea(pArea);
  pArea->m_nCaret = bCaretFirst ? s : e;
  GetTyping().SetEditAnchor(bCaretFirst ? e : s);
  PushUndoRecord(pBefore);
  PushUndoRecord(new CMacroSelection(pArea, s, e, MACRO_KIND_ADDED, 0));
  SetModifiedFlag(1);
  RedrawOwner(this, FALSE);
  UpdateCaret();
}

int CPelmora::OnHanziToPinyin() {
  CPaibanArea* pArea = PinyinCurrentArea(this);
  if (GetTyping().GetEditAnchor() < 0 || GetTyping().GetEditAnchor() == pArea->m_nCaret) return 0;
  const tagPinyinHooks* pHooks = GetPinyinHooks();
  if (pHooks == nullptr) return 0;
  const int s = std::min<int>(pArea->m_nCaret, GetTyping().GetEditAnchor());
  const int e = pHooks->pfnFindPinyinRun(
      pArea, s, std::min<int>(std::max<int>(pArea->m_nCaret, GetTyping().GetEditAnchor()), pArea->GetTextLength() - 1));
  if (e < 0) return 0;
  // The larger end of the selection is the run's end.
  if (pArea->m_nCaret > GetTyping().GetEditAnchor())
    pArea->m_nCaret = e;
  else
    GetTyping().SetEditAnchor(e);

  CDrawObject* pFrame = pHooks->pfnMakePinyinFrame(pArea, s, e);
  if (pFrame == nullptr) return 0;
  SetCurrentArea(pArea);
  if (!InsertObjectAtCaret(pFrame)) {
    delete pFrame;
    return 0;
  }
  SetModifiedFlag(1);
  return 1;
}
