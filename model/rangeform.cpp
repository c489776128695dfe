// The range form: a byte range of an area written as a complete area body (used by the undo
// records, the clipboard and the search), and its counterpart in InsertAreaText.
//
//   anchor line, x, y, width, height      five i32 of the area
//   chunk 2000  the range's paragraph chunks (SaveRangeFormats), end tag
//   end tag
//   chunk 1012  the range's bytes, a closing "\r" and a NUL
//   chunk 1013  their attribute words (placeholders renumbered) and the closing word
//   chunk 1030  one chunk 1036 (u32 type id, object body) per included object, end tag
//   end tag
//
// The closing "\r" makes the body one that the area reader accepts (an area's text always
// ends with a paragraph mark); InsertAreaText leaves that final mark of its source out, so a
// range comes back exactly as it was written.
#include <algorithm>
#include <vector>

#include "model/areaedit.h"
#include "model/chunk.h"
#include "platform/core/exceptions.h"

void CPaibanArea::SaveRange(CFile* pFile, int nStart, int nEnd, BOOL bAnchored) const {
  const LONG nAnchor = AreaGetAnchor(this);
  const LONG nSelStart = nAnchor >= 0 ? std::min<LONG>(nAnchor, m_nCaret) : m_nCaret;
  const LONG nSelEnd = nAnchor >= 0 ? std::max<LONG>(nAnchor, m_nCaret) : m_nCaret;
  if (nStart < 0) nStart = nSelStart;
  if (nEnd < 0) nEnd = nSelEnd;
  const int nLength = std::min(m_strText.GetLength(), static_cast<int>(m_arrAttr.GetSize()));
  if (nStart > nEnd) std::swap(nStart, nEnd);
  if (nStart < 0 || nEnd > nLength) AfxThrowInvalidArgException();

  // Included objects, numbered from 0 in list order.
  const int nFirstLine = LineFromPosition(nStart);
  const int nLastLine = LineFromPosition(std::max(nStart, nEnd - 1));
  std::vector<int> newIndex(static_cast<size_t>(m_arrObjects.GetSize()), -1);
  for (int p = nStart; p < nEnd; ++p)
    if (m_arrAttr[p] >= ATTR_OBJECT && m_arrAttr[p] - ATTR_OBJECT < m_arrObjects.GetSize())
      newIndex[static_cast<size_t>(m_arrAttr[p] - ATTR_OBJECT)] = 0;
  std::vector<const CDrawObject*> included;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    const CDrawObject* pObject = static_cast<const CDrawObject*>(m_arrObjects[i]);
    BOOL bTake = newIndex[static_cast<size_t>(i)] == 0;
    if (!bTake && bAnchored && !pObject->IsInline() && pObject->m_nAnchorLine >= nFirstLine &&
        pObject->m_nAnchorLine <= nLastLine)
      bTake = TRUE;
    newIndex[static_cast<size_t>(i)] = -1;
    if (bTake) {
      newIndex[static_cast<size_t>(i)] = static_cast<int>(included.size());
      included.push_back(pObject);
    }
  }

  CChunkWriter::WriteI32(pFile, m_nAnchorLine);
  CChunkWriter::WriteI32(pFile, m_x);
  CChunkWriter::WriteI32(pFile, m_y);
  CChunkWriter::WriteI32(pFile, m_nWidth);
  CChunkWriter::WriteI32(pFile, m_nHeight);
  {
    CChunkWriter properties;
    properties.BeginChunk(pFile, OBJECT_CHUNK_PROPERTIES, 0);
    SaveRangeFormats(pFile, nStart, nEnd);
    CChunkWriter::WriteEndTag(pFile);
    properties.EndChunk();
  }
  CChunkWriter::WriteEndTag(pFile);

  const int nCount = nEnd - nStart;
  {
    CChunkWriter text;
    text.BeginChunk(pFile, AREA_CHUNK_TEXT, static_cast<DWORD>(nCount) + 2);
    if (nCount > 0) CChunkWriter::WriteBytes(pFile, m_strText.GetString() + nStart, static_cast<UINT>(nCount));
    CChunkWriter::WriteBytes(pFile, "\r", 2);
    text.EndChunk();
  }
  {
    CChunkWriter words;
    words.BeginChunk(pFile, AREA_CHUNK_ATTRIBUTES, static_cast<DWORD>(nCount + 1) * 2);
    for (int p = nStart; p < nEnd; ++p) {
      WORD w = m_arrAttr[p];
      if (w >= ATTR_OBJECT) {
        const int nOld = w - ATTR_OBJECT;
        w = nOld < static_cast<int>(newIndex.size()) && newIndex[static_cast<size_t>(nOld)] >= 0
                ? static_cast<WORD>(ATTR_OBJECT + newIndex[static_cast<size_t>(nOld)])
                : static_cast<WORD>(0);
      }
      CChunkWriter::WriteU16(pFile, w);
    }
    // The closing mark takes the font in effect at the range's end.
    CChunkWriter::WriteU16(pFile, static_cast<WORD>(GetFontIndexAt(nCount > 0 ? nEnd - 1 : nStart)));
    words.EndChunk();
  }
  {
    CChunkWriter list;
    list.BeginChunk(pFile, AREA_CHUNK_OBJECTS, 0);
    for (const CDrawObject* pObject : included) {
      CChunkWriter object;
      object.BeginChunk(pFile, AREA_CHUNK_OBJECT, 0);
      CChunkWriter::WriteU32(pFile, static_cast<DWORD>(pObject->GetObjectType()));
      pObject->Save(pFile);
      object.EndChunk();
    }
    CChunkWriter::WriteEndTag(pFile);
    list.EndChunk();
  }
  CChunkWriter::WriteEndTag(pFile);
}
