/*
 * Builds, stores, compares and draws the three pinyin templates, leaving slots and layout to the
 * formula base classes. Each Save lets its base write first and then adds its own chunk list; each
 * Load reads in that same order, so the two must change together. The extra fields pass through
 * CopyFrom, IsEqual, Save and Load, and a new field needs a place in all four. For the frame, the
 * property page edits m_StaffStyle, Draw makes a pen from it, and GetStaffLines places the lines
 * by the slot's baseline.
 */
#include "objects/formula/pinyin.h"

#include <cstring>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "model/propertypagerecords.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/pinyinslotareas.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Label_Up_Pinyin, CDrawObject_Formula_Label_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Pinyin_Word, CDrawObject_Formula_OneArea)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Pinyin_Frame, CDrawObject_Formula_OneArea)

namespace {

enum : DWORD { STAFF_NO_LINE_DASH = 5, STAFF_DEFAULT_COLOR = 0xFFFF0000 };

// The staff of a new frame: no line drawn until the user picks one, red.
tagLineStyle DefaultStaffStyle() {
  tagLineStyle style;
  style.m_nDash = STAFF_NO_LINE_DASH;
  style.m_crColor = STAFF_DEFAULT_COLOR;
  return style;
}

// Sizes are in twips, so a caller that passes no size gets 240, which is 12 points.
int PinyinSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }

// Reads the second chunk list; each chunk goes to handle(tag, length), which answers whether
// it knew the tag (unknown ones mark the document as holding unknown content).
template <class Handle>
void ReadSecondList(CFile* pFile, Handle handle) {
  CChunkReader reader;
  WORD nTag = 0;
  DWORD nLength = 0;
  // A handler may leave a chunk unread or read only its first bytes; the loop relies on NextChunk
  // to go on from the chunk's end.
  while (reader.NextChunk(pFile, nTag, nLength))
    if (!handle(nTag, nLength)) g_bUnknownContent = 1;
}

}  // namespace

// ---- Pinyin label ----

int CDrawObject_Formula_Label_Up_Pinyin::GetObjectType() const { return 1351; }

// The slot order is fixed: HasValidSlots checks it and LabelHanzi fills slots 0 and 1 by number.
// The size is multiplied before it is divided, as 3 / 5 alone would be 0 in integers; 240 gives
// 144 for the reading. The width set here is the character's alone, so LabelHanzi calls Remeasure
// once the reading is in.
BOOL CDrawObject_Formula_Label_Up_Pinyin::InitAfterInsert(const int* pFontSize) {
  const int nSize = PinyinSizeOf(pFontSize);
  CPaibanArea* pChar = AppendSlot(new CPinyinLabelHanziPaibanArea(this), nSize);
  CPaibanArea* pPinyin = AppendSlot(new CPinyinLabelPinyinPaibanArea(this), nSize * 3 / 5);
  m_nWidth = pChar->m_nWidth;
  m_nHeight = pPinyin->m_nHeight + pChar->m_nHeight;
  return TRUE;
}

BOOL CDrawObject_Formula_Label_Up_Pinyin::HasValidSlots() const {
  return GetSlotCount() == 2 && IsSlotOfType(0, PINYIN_HANZI_AREA_TYPE_ID) &&
         IsSlotOfType(1, PINYIN_PINYIN_AREA_TYPE_ID);
}

void CDrawObject_Formula_Label_Up_Pinyin::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Formula_Label_Up::CopyFrom(pSource);
  // A source of another type leaves the flag as it was.
  if (const auto* p = dynamic_cast<const CDrawObject_Formula_Label_Up_Pinyin*>(pSource))
    m_bHideWhenPrinting = p->m_bHideWhenPrinting;
}

BOOL CDrawObject_Formula_Label_Up_Pinyin::IsEqual(const CDrawObject* pOther) const {
  // The cast gives null for a null pointer or another type, so such an object is unequal before
  // any field is read.
  const auto* p = dynamic_cast<const CDrawObject_Formula_Label_Up_Pinyin*>(pOther);
  return p != nullptr && p->m_bHideWhenPrinting == m_bHideWhenPrinting && CDrawObject_Formula_Label_Up::IsEqual(pOther);
}

void CDrawObject_Formula_Label_Up_Pinyin::Save(CFile* pFile) const {
  CDrawObject_Formula_Label_Up::Save(pFile);
  if (m_bHideWhenPrinting != 0) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PINYIN_BYTES_CHUNK, 1);
    CChunkWriter::WriteU8(pFile, m_bHideWhenPrinting);
    chunk.EndChunk();
  }
  // Written even when the flag chunk is left out, because Load reads a list in either case and
  // would otherwise run on into the data that follows.
  CChunkWriter::WriteEndTag(pFile);
}

void CDrawObject_Formula_Label_Up_Pinyin::Load(CFile* pFile) {
  CDrawObject_Formula_Label_Up::Load(pFile);
  // Save leaves out a zero flag, so a missing chunk has to mean 0, whatever the object held
  // before.
  m_bHideWhenPrinting = 0;
  ReadSecondList(pFile, [&](WORD nTag, DWORD nLength) {
    if (nTag != PINYIN_BYTES_CHUNK) return false;
    if (nLength < 1) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    m_bHideWhenPrinting = CChunkReader::ReadU8(pFile);
    return true;
  });
}

// ---- Pinyin word ----

int CDrawObject_Formula_Pinyin_Word::GetObjectType() const { return 1352; }
BOOL CDrawObject_Formula_Pinyin_Word::UsesCharSlot() const { return FALSE; }
// The word adds no room around its reading; MakePinyinFrame puts a space between neighbouring
// words instead.
int CDrawObject_Formula_Pinyin_Word::GetLeftMargin() const { return 0; }
int CDrawObject_Formula_Pinyin_Word::GetRightMargin() const { return 0; }
int CDrawObject_Formula_Pinyin_Word::GetTopMargin() const { return 0; }
int CDrawObject_Formula_Pinyin_Word::GetBottomMargin() const { return 0; }

void CDrawObject_Formula_Pinyin_Word::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Formula_OneArea::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Formula_Pinyin_Word*>(pSource))
    std::memcpy(m_szChar, p->m_szChar, sizeof(m_szChar));
}

BOOL CDrawObject_Formula_Pinyin_Word::IsEqual(const CDrawObject* pOther) const {
  const auto* p = dynamic_cast<const CDrawObject_Formula_Pinyin_Word*>(pOther);
  return p != nullptr && std::memcmp(p->m_szChar, m_szChar, sizeof(m_szChar)) == 0 &&
         CDrawObject_Formula_OneArea::IsEqual(pOther);
}

void CDrawObject_Formula_Pinyin_Word::Save(CFile* pFile) const {
  CDrawObject_Formula_OneArea::Save(pFile);
  CChunkWriter chunk;
  // Only the character's two bytes are stored; Load puts the terminating 0 back.
  chunk.BeginChunk(pFile, PINYIN_BYTES_CHUNK, 2);
  CChunkWriter::WriteU8(pFile, m_szChar[0]);
  CChunkWriter::WriteU8(pFile, m_szChar[1]);
  chunk.EndChunk();
  CChunkWriter::WriteEndTag(pFile);
}

void CDrawObject_Formula_Pinyin_Word::Load(CFile* pFile) {
  CDrawObject_Formula_OneArea::Load(pFile);
  // Without the chunk the character stays an empty string.
  std::memset(m_szChar, 0, sizeof(m_szChar));
  ReadSecondList(pFile, [&](WORD nTag, DWORD nLength) {
    if (nTag != PINYIN_BYTES_CHUNK) return false;
    if (nLength < 2) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    m_szChar[0] = CChunkReader::ReadU8(pFile);
    m_szChar[1] = CChunkReader::ReadU8(pFile);
    m_szChar[2] = 0;
    return true;
  });
}

// ---- Pinyin frame ----

CDrawObject_Formula_Pinyin_Frame::CDrawObject_Formula_Pinyin_Frame() : m_StaffStyle(DefaultStaffStyle()) {}

int CDrawObject_Formula_Pinyin_Frame::GetObjectType() const { return 1353; }
BOOL CDrawObject_Formula_Pinyin_Frame::UsesCharSlot() const { return FALSE; }
int CDrawObject_Formula_Pinyin_Frame::GetLeftMargin() const { return 60; }
int CDrawObject_Formula_Pinyin_Frame::GetRightMargin() const { return 60; }
int CDrawObject_Formula_Pinyin_Frame::GetTopMargin() const { return 60; }
int CDrawObject_Formula_Pinyin_Frame::GetBottomMargin() const { return 60; }

BOOL CDrawObject_Formula_Pinyin_Frame::InitAfterInsert(const int* pFontSize) {
  // The sheet runs before the slot is made and edits this object through GetPropertyData and
  // SetPropertyData. MakePinyinFrame comes through here too, so converting a run also shows the
  // sheet, and it deletes the frame on FALSE.
  if (GetFormulaDialogs()->RunPropertySheet(this) != IDOK) return FALSE;
  return CDrawObject_Formula_OneArea::InitAfterInsert(pFontSize);
}

int CDrawObject_Formula_Pinyin_Frame::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // Either array may be null, so a caller can ask for the page count alone; one that is given
  // needs room for one entry.
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyLine");
  if (pCaptionIds != nullptr) pCaptionIds[0] = IDS_PINYIN_STAFF_PAGE;
  return 1;
}

void CDrawObject_Formula_Pinyin_Frame::GetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return;
  if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_StaffStyle;
}

int CDrawObject_Formula_Pinyin_Frame::SetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return FALSE;
  if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_StaffStyle = p->m_LineStyle;
  return TRUE;
}

void CDrawObject_Formula_Pinyin_Frame::GetStaffLines(int* pY) const {
  CRect rc;
  GetRect(rc);
  const int nBaseline = GetBaseline(nullptr);
  // A frame without height gets ratio 0, which puts all four lines on its top edge instead of
  // dividing by zero.
  const double dRatio = m_nHeight > 0 ? static_cast<double>(nBaseline) / m_nHeight : 0.0;
  const int nTop = DocToCanvas(rc.left, rc.top).y;
  const int nBottom = DocToCanvas(rc.left, rc.bottom).y;
  const int e = static_cast<int>((nBottom - nTop) * dRatio);
  const int f = nTop + e;
  // Halved once and used for every gap, so the lines stay evenly spaced; an odd e moves the top
  // line down one pixel.
  const int e2 = e / 2;
  pY[0] = f - 2 * e2;
  pY[1] = f - e2;
  pY[2] = f;
  pY[3] = f + e2;
}

void CDrawObject_Formula_Pinyin_Frame::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CStylePen pen(m_StaffStyle, FindHostEngine());
  // There is no pen when the style strokes nothing, as with a new frame's dash code; the slot is
  // still drawn.
  if (pen.Get() != nullptr) {
    CRect rc;
    GetRect(rc);
    const int nLeft = DocToCanvas(rc.left, rc.top).x;
    const int nRight = DocToCanvas(rc.right, rc.top).x;
    int y[4];
    GetStaffLines(y);
    for (int i = 0; i < 4; ++i) pGraphics->DrawLine(pen.Get(), nLeft, y[i], nRight, y[i]);
  }
  // Drawn after the staff so that the text lies over the lines.
  CDrawObject_Formula_OneArea::Draw(pGraphics, nFlags);
}

void CDrawObject_Formula_Pinyin_Frame::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Formula_OneArea::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Formula_Pinyin_Frame*>(pSource)) {
    m_nFlag = p->m_nFlag;
    m_StaffStyle = p->m_StaffStyle;
  }
}

BOOL CDrawObject_Formula_Pinyin_Frame::IsEqual(const CDrawObject* pOther) const {
  const auto* p = dynamic_cast<const CDrawObject_Formula_Pinyin_Frame*>(pOther);
  return p != nullptr && p->m_nFlag == m_nFlag && p->m_StaffStyle.IsEqual(m_StaffStyle) &&
         CDrawObject_Formula_OneArea::IsEqual(pOther);
}

void CDrawObject_Formula_Pinyin_Frame::Save(CFile* pFile) const {
  CDrawObject_Formula_OneArea::Save(pFile);
  if (m_nFlag != 0) {
    CChunkWriter chunk;
    // The style's size is not known here, so the length starts as 0 and EndChunk is relied on to
    // store the real one, which Load tests.
    chunk.BeginChunk(pFile, PINYIN_STAFF_CHUNK, 0);
    CChunkWriter::WriteU8(pFile, m_nFlag);
    m_StaffStyle.Write(pFile);
    chunk.EndChunk();
  }
  CChunkWriter::WriteEndTag(pFile);
}

void CDrawObject_Formula_Pinyin_Frame::Load(CFile* pFile) {
  CDrawObject_Formula_OneArea::Load(pFile);
  // The constructor sets the flag to 1, and Save writes no chunk for 0; without this reset a frame
  // saved with 0 would come back with 1.
  m_nFlag = 0;
  ReadSecondList(pFile, [&](WORD nTag, DWORD nLength) {
    if (nTag == PINYIN_STAFF_CHUNK) {
      if (nLength < 1) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      m_nFlag = CChunkReader::ReadU8(pFile);
      // A chunk of one byte holds the flag alone, and reading a style then would run past its end.
      if (nLength > 1) m_StaffStyle.Read(pFile);
      return true;
    }
    // The flag is also accepted in this chunk, which the frame's Save does not write; it carries
    // no style, so the current one stays.
    if (nTag == PINYIN_BYTES_CHUNK) {
      if (nLength < 1) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      m_nFlag = CChunkReader::ReadU8(pFile);
      return true;
    }
    return false;
  });
  // A frame whose flag is 0 stores no staff style: it keeps the style of a new frame, as it
  // would after saving.
  if (m_nFlag == 0) m_StaffStyle = DefaultStaffStyle();
}
