// CCmdUsageCount: how often each command was run from the library's toolbars and menus, so
// that personalised menus can hide the rarely used ones. A command is frequently used when it
// has more than g_nCmdUsagePercentMin percent of all counted uses (integer arithmetic).
//
// Stored form (the archive): the total as 32 bits, then the map in the collection form: its
// entry count (16 bits, or 0xFFFF and 32 bits from 0xFFFF on), then command id and count as
// 32 bits each for every entry.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/object.h"

class CCmdUsageCount : public CObject {
  DECLARE_SERIAL(CCmdUsageCount)
 public:
  CCmdUsageCount();
  ~CCmdUsageCount() override;
  CCmdUsageCount(const CCmdUsageCount&) = delete;
  CCmdUsageCount& operator=(const CCmdUsageCount&) = delete;

  // Counts one use; nothing in customisation mode, for 0 and -1, for basic and for standard
  // commands.
  void CountUse(UINT nCmd);
  UINT GetCount(UINT nCmd) const;
  BOOL IsFrequentCommand(UINT nCmd) const;
  UINT GetTotal() const { return m_nTotalUsage; }
  // Whether enough uses were counted to hide anything (at least g_nCmdUsageStartCount).
  BOOL HasEnoughStatistics() const;
  // Forgets every count.
  void Reset();

  // Loading adds the stored pairs to the map (a command already there takes the stored count).
  void Serialize(CArchive& ar) override;

 protected:
  CMap<UINT, UINT, UINT, UINT> m_CmdUsage{10};
  UINT m_nTotalUsage = 0;
};

// The one counter of the process, from start to exit.
extern CCmdUsageCount g_CmdUsageCount;

// The percentage above which a command counts as frequently used (5).
extern UINT g_nCmdUsagePercentMin;
// The total of uses from which the statistics count as sufficient (0: always).
extern UINT g_nCmdUsageStartCount;
