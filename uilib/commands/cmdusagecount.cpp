/*
 * Counts how often each command runs and judges from the counts which commands are frequent.
 * CountUse raises a command's map entry and the total together, and the percentage test divides
 * the one by the other. Serialize carries both through an archive.
 */
#include "uilib/commands/cmdusagecount.h"

#include "platform/core/archive.h"
#include "uilib/commands/kittoolbarservices.h"

IMPLEMENT_SERIAL(CCmdUsageCount, CObject, 1)

UINT g_nCmdUsagePercentMin = 5;
UINT g_nCmdUsageStartCount = 0;
CCmdUsageCount g_CmdUsageCount;

CCmdUsageCount::CCmdUsageCount() = default;
CCmdUsageCount::~CCmdUsageCount() = default;

void CCmdUsageCount::CountUse(UINT nCmd) {
  const KitToolbarServices& tb = g_KitToolbarServices;
  // Each hook is optional: a null entry skips its test, so with none set every id but 0 and -1
  // counts.
  if (tb.pfnIsCustomizeMode && tb.pfnIsCustomizeMode()) return;
  if (nCmd == 0 || nCmd == (UINT)-1) return;
  if (tb.pfnIsBasicCommand && tb.pfnIsBasicCommand(nCmd)) return;
  if (tb.pfnIsStandardCommand && tb.pfnIsStandardCommand(nCmd)) return;
  m_CmdUsage[nCmd]++;
  m_nTotalUsage++;
}

UINT CCmdUsageCount::GetCount(UINT nCmd) const {
  UINT n = 0;
  return m_CmdUsage.Lookup(nCmd, n) ? n : 0;
}

BOOL CCmdUsageCount::IsFrequentCommand(UINT nCmd) const {
  if (m_nTotalUsage == 0) return FALSE;
  // The division drops the fraction: at 40 uses in all, 2 uses give 5, which is not above the
  // default 5, and 3 give 7, which is.
  return g_nCmdUsagePercentMin < GetCount(nCmd) * 100 / m_nTotalUsage;
}

BOOL CCmdUsageCount::HasEnoughStatistics() const { return m_nTotalUsage >= g_nCmdUsageStartCount; }

void CCmdUsageCount::Reset() {
  m_CmdUsage.RemoveAll();
  m_nTotalUsage = 0;
}

void CCmdUsageCount::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nTotalUsage;
    m_CmdUsage.Serialize(ar);
    return;
  }
  // Read whole before anything changes: damaged data raises the archive's exception and
  // leaves the counter as it was.
  UINT nTotal = 0;
  ar >> nTotal;
  CMap<UINT, UINT, UINT, UINT> read(10);
  read.Serialize(ar);
  m_nTotalUsage = nTotal;
  for (POSITION pos = read.GetStartPosition(); pos != nullptr;) {
    UINT nCmd = 0, nCount = 0;
    read.GetNextAssoc(pos, nCmd, nCount);
    m_CmdUsage.SetAt(nCmd, nCount);
  }
}
