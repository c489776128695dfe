#include "engine/macromodifyselection.h"

#include <algorithm>

#include "engine/pelmoratyping.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroModifySelection, CMacroModifyBase)

CMacroModifySelection::CMacroModifySelection(CPaibanArea* pArea, LONG nPos, LONG nAnchor, BYTE bGroupStart)
    : CMacroModifyBase(pArea, nPos, MACRO_KIND_CHANGED, bGroupStart),
      m_pBefore(new CMemFile(1024)),
      m_pAfter(new CMemFile(1024)),
      m_nAnchor(nAnchor) {}

CMacroModifySelection::~CMacroModifySelection() {
  delete m_pBefore;
  delete m_pAfter;
}

void CMacroModifySelection::SaveBefore() {
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pBefore, -1, -1, FALSE);
  m_RunsBefore.Save(m_pArea);
}

void CMacroModifySelection::SaveAfter() {
  if (m_pArea == nullptr) return;
  WriteRange(m_pArea, *m_pAfter, -1, -1, FALSE);
  m_RunsAfter.Save(m_pArea);
}

void CMacroModifySelection::Remove(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  m_pArea->m_nCaret = m_nPos;
  context.typing.SetEditAnchor(m_nAnchor);
  m_pArea->DeleteSelection();
  InsertSnapshot(m_pArea, *m_pBefore);
  if (m_RunsBefore.nTextLength >= 0) {
    m_RunsBefore.Apply(m_pArea);
    // The text went back in under the runs of the deleted selection (the paragraph after it
    // gave its format to all of it): every line of the range is broken again under the runs
    // just put back, not only those up to the first line that ends where it ended before.
    const int nLastLine = m_pArea->LineFromPosition(std::max(m_nPos, m_nAnchor));
    m_pArea->LayoutLines(m_pArea->LineFromPosition(std::min(m_nPos, m_nAnchor)),
                         std::max(0, m_pArea->GetLineTop(nLastLine)));
  }
  std::swap(m_pBefore, m_pAfter);
  m_RunsBefore.Swap(m_RunsAfter);
}
