// CBlockAnchorLine: the anchor line of a wrap block (CAroundBlock::m_nAnchorLine). It reads and
// assigns as a LONG, and notes every field made or given another value in a short log shared by
// all blocks, so that an area's index of its blocks by anchor line (CBlockAnchorIndex) learns
// which blocks changed line by reading the log instead of every block. The model is used from
// one thread; the log is not locked.
#pragma once

#include "platform/core/types.h"

class CBlockAnchorLine {
 public:
  CBlockAnchorLine() { Note(); }
  explicit CBlockAnchorLine(LONG nLine) : m_nLine(nLine) { Note(); }
  CBlockAnchorLine(const CBlockAnchorLine& other) : m_nLine(other.m_nLine) { Note(); }
  CBlockAnchorLine& operator=(const CBlockAnchorLine& other) { return *this = other.m_nLine; }
  CBlockAnchorLine& operator=(LONG nLine) {
    if (nLine != m_nLine) {
      m_nLine = nLine;
      Note();
    }
    return *this;
  }
  operator LONG() const { return m_nLine; }

  // The log: the fields noted, the k-th (counted from 0) at k % LOG_SIZE until LOG_SIZE more
  // are noted after it.
  enum : int { LOG_SIZE = 512 };
  static unsigned long long NotedCount() { return s_nNoted; }
  static const CBlockAnchorLine* NotedAt(unsigned long long k) { return s_log[k % LOG_SIZE]; }

 private:
  friend class CBlockAnchorIndex;
  void Note() { s_log[s_nNoted++ % LOG_SIZE] = this; }

  LONG m_nLine = 0;
  static inline const CBlockAnchorLine* s_log[LOG_SIZE] = {};
  static inline unsigned long long s_nNoted = 0;
};
