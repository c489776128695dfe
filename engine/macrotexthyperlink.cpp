/*
 * Undoes and redoes the adding, removal or change of one hyperlink in a paragraph area's list.
 * Remove takes the link out at its stored index, and Restore builds a new one from the stored
 * fields. For a change both do the same: they exchange the fields with the live link, so each call
 * flips between the two states.
 */
#include "engine/macrotexthyperlink.h"

#include <utility>

#include "engine/ownerwnd.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroTextHyperLink, CMacroBase)

CMacroTextHyperLink::CMacroTextHyperLink(CParaPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, int nIndex,
                                         BYTE nType, LONG nStart, LONG nEnd, const CString& strPath,
                                         const CString& strText)
    : CMacroBase(pArea, nPos, nKind, bGroupStart),
      m_nIndex(nIndex),
      m_nType(nType),
      m_nStart(nStart),
      m_nEnd(nEnd),
      m_strPath(strPath),
      m_strText(strText) {}

void CMacroTextHyperLink::Remove(CUndoReplayContext& context) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
  if (pPara == nullptr || m_nIndex < 0 || m_nIndex >= pPara->GetHyperLinkCount()) return;
  tagHyperLink* pLink = pPara->GetHyperLink(m_nIndex);
  if (m_nKind == MACRO_KIND_CHANGED) {
    // If the link starts at 5 and the record holds 8, this call leaves 8 in the link and 5 in the
    // record, and the next call turns it back.
    std::swap(pLink->m_nType, m_nType);
    std::swap(pLink->m_nStart, m_nStart);
    std::swap(pLink->m_nEnd, m_nEnd);
    std::swap(pLink->m_strPath, m_strPath);
    std::swap(pLink->m_strText, m_strText);
    RedrawOwner(context.view, FALSE);
    return;
  }
  // Only the link this record names is removed: when a replayed text edit already took it
  // out, the link now at the index is another one and stays.
  if (pLink->m_nType != m_nType || pLink->m_nStart != m_nStart || pLink->m_nEnd != m_nEnd ||
      pLink->m_strPath != m_strPath || pLink->m_strText != m_strText)
    return;
  // The link leaves the list before it is deleted, so the list does not keep a dead pointer;
  // DetachLinkTargetFile still needs the object and therefore comes before the delete.
  pPara->m_arrHyperLinks.RemoveAt(m_nIndex);
  pPara->DetachLinkTargetFile(pLink);
  delete pLink;
  RedrawOwner(context.view, FALSE);
}

void CMacroTextHyperLink::Restore(CUndoReplayContext& context) {
  if (m_nKind == MACRO_KIND_CHANGED) {
    Remove(context);
    return;
  }
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
  // An index equal to the count is valid here, unlike in Remove: with 3 links, index 3 appends the
  // link at the end.
  if (pPara == nullptr || m_nIndex < 0 || m_nIndex > pPara->GetHyperLinkCount()) return;
  tagHyperLink* pLink = new tagHyperLink;
  pLink->m_nType = m_nType;
  pLink->m_nStart = m_nStart;
  pLink->m_nEnd = m_nEnd;
  pLink->m_strPath = m_strPath;
  pLink->m_strText = m_strText;
  // From here on the list holds the new link, and Remove is what deletes it when the record is
  // applied the other way.
  pPara->m_arrHyperLinks.InsertAt(m_nIndex, pLink);
  RedrawOwner(context.view, FALSE);
}
