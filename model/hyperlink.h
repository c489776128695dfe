// tagHyperLink: one hyperlink, of a range of an area's text or of a drawing object. The
// paragraph areas keep a list of them for their text; geometry objects carry one each.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

enum : BYTE {
  HYPERLINK_NONE = 0,      // freshly made record
  HYPERLINK_PATH = 1,      // link to a file path
  HYPERLINK_EMBEDDED = 2,  // file embedded in the document
};

struct tagHyperLink {
  BYTE m_nType = HYPERLINK_NONE;
  LONG m_nStart = -1;  // first byte of the linked range
  LONG m_nEnd = -1;    // position just after the range
  CString m_strPath;   // target path (for embedded files the path they were taken from)
  CString m_strText;   // second text carried with the link

  void CopyFrom(const tagHyperLink& other);
  // Keeps the range in step with an edit of the text: nDelta >= 0 bytes inserted at nPos,
  // or -nDelta bytes removed from nPos (see CPaibanArea::ShiftTextRange).
  void ShiftRange(int nPos, int nDelta);
  // The range was deleted entirely by an edit.
  bool IsGone() const { return m_nStart < 0 || m_nEnd < 0; }
};
