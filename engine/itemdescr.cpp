// Numbering records: defaults, copying and equality.
#include "engine/itemdescr.h"

IMPLEMENT_DYNAMIC(CItemDescr, CObject)
IMPLEMENT_DYNAMIC(CContentDescr, CItemDescr)

CItemDescr::CItemDescr()
    : m_nKind(ITEM_KIND_SYMBOL),
      m_strText("※"),
      m_nStart(1),
      m_nAlign(0),
      m_nHangIndent(1),
      m_nLabelLength(0),
      m_nTextIndent(0),
      m_nFont(0),
      m_nPara(0),
      m_nInstance(0) {}

CItemDescr::CItemDescr(const CItemDescr& other) : CObject() { *this = other; }

CItemDescr& CItemDescr::operator=(const CItemDescr& other) {
  if (this == &other) return *this;
  m_nKind = other.m_nKind;
  m_strText = other.m_strText;
  m_nStart = other.m_nStart;
  m_nAlign = other.m_nAlign;
  m_nHangIndent = other.m_nHangIndent;
  m_nLabelLength = other.m_nLabelLength;
  m_nTextIndent = other.m_nTextIndent;
  m_nFont = other.m_nFont;
  m_nPara = other.m_nPara;
  m_nInstance = other.m_nInstance;
  return *this;
}

BOOL CItemDescr::IsEqual(const CItemDescr& other) const {
  return m_nKind == other.m_nKind && m_strText == other.m_strText && m_nStart == other.m_nStart &&
         m_nAlign == other.m_nAlign && m_nHangIndent == other.m_nHangIndent &&
         m_nLabelLength == other.m_nLabelLength && m_nTextIndent == other.m_nTextIndent &&
         m_nFont == other.m_nFont && m_nPara == other.m_nPara && m_nInstance == other.m_nInstance;
}

CContentDescr::CContentDescr()
    : m_bShowPageNumber(1), m_bAlignPageNumber(0), m_nPageNumberWidth(0), m_nReserved(0), m_nLastPageIndex(0) {}
