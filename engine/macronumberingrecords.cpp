/*
 * Keeps a full copy of the numbering item table and of the level records, and exchanges it with
 * the live ones. The constructor takes the copy, so it has to run before the records are changed;
 * IsUnchanged then tells whether they differ from it. Remove leaves the replaced records in this
 * object, so a second call brings them back.
 */
#include "engine/macronumberingrecords.h"

#include <utility>

#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroNumberingRecords, CMacroModifyBase)

CMacroNumberingRecords::CMacroNumberingRecords(CPelmora* pEngine, BYTE bGroupStart)
    : CMacroModifyBase(nullptr, -1, MACRO_KIND_CHANGED, bGroupStart) {
  const CPelmoraStyles& styles = pEngine->GetStyles();
  for (int i = 0; i < styles.Items().GetSize(); ++i) m_arrItems.Add(*styles.Items()[i]);
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    m_LevelItems[i] = styles.LevelItems()[i];
    m_ContentItems[i] = styles.ContentItems()[i];
  }
}

BOOL CMacroNumberingRecords::IsUnchanged(const CPelmora* pEngine) const {
  const CPelmoraStyles& styles = pEngine->GetStyles();
  // Equal sizes are needed before the loop below may index both tables; the order of the items
  // counts as well.
  if (m_arrItems.GetSize() != styles.Items().GetSize()) return FALSE;
  for (int i = 0; i < m_arrItems.GetSize(); ++i)
    if (!m_arrItems[i].IsEqual(*styles.Items()[i])) return FALSE;
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i)
    if (!m_LevelItems[i].IsEqual(styles.LevelItems()[i]) || !m_ContentItems[i].IsEqual(styles.ContentItems()[i]))
      return FALSE;
  return TRUE;
}

void CMacroNumberingRecords::Remove(CUndoReplayContext& context) {
  CPelmoraStyles& styles = context.styles;
  // The item records are exchanged in place (records that stay keep their addresses); the
  // table takes the kept length.
  const int nKept = m_arrItems.GetSize();
  const int nNow = styles.Items().GetSize();
  // The live items are copied first, because the steps below delete or overwrite them and the copy
  // becomes this record's content.
  CArray<CItemDescr, const CItemDescr&> now;
  for (int i = 0; i < nNow; ++i) now.Add(*styles.Items()[i]);
  // The table holds pointers, so surplus items are deleted before it shrinks. With 5 live and 3
  // kept items, 3 and 4 are deleted and 0 to 2 overwritten; with 3 live and 5 kept, 3 are
  // overwritten and 2 created.
  for (int i = nKept; i < nNow; ++i) delete styles.Items()[i];
  if (nNow > nKept) styles.Items().SetSize(nKept);
  for (int i = 0; i < nKept; ++i) {
    if (i < nNow)
      *styles.Items()[i] = m_arrItems[i];
    else
      styles.Items().Add(new CItemDescr(m_arrItems[i]));
  }
  m_arrItems.Copy(now);
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    std::swap(m_LevelItems[i], styles.LevelItems()[i]);
    std::swap(m_ContentItems[i], styles.ContentItems()[i]);
  }
  context.body.LayoutLines(0, LAYOUT_WHOLE_AREA);
  RedrawOwner(context.view, FALSE);
}
