// The style tables (chunk 2) of documents, clipboard blocks and object-group files, and the
// stored form of the numbering records they hold.
#include <type_traits>

#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/shortstring.h"
#include "platform/core/file.h"

namespace {

// Smallest stored sizes, used to refuse a record count that the chunk cannot hold before
// creating any record: a font is a 60-byte LOGFONT, u16 size, u32 colour and an end tag; a
// paragraph two bytes, seven lengths, an empty name and an end tag; a numbering item its
// fixed fields, an empty text and an end tag.
enum : ULONGLONG { MIN_FONT_RECORD = 68, MIN_PARA_RECORD = 19, MIN_ITEM_RECORD = 18 };

// The record's tagged fields: none are defined; whatever stands there is skipped.
void SkipRecordChunks(CFile* pFile) {
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) g_bUnknownContent = 1;
}

DWORD ReadRecordCount(CFile* pFile, ULONGLONG nMinRecord) {
  const DWORD n = CChunkReader::ReadU32(pFile);
  if ((ULONGLONG)n * nMinRecord > CChunkReader::GetRemaining(pFile)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  return n;
}

// Reads n records into a table; a record that fails is not added.
template <class T>
void ReadRecords(CArray<T*, T*>& table, CFile* pFile, ULONGLONG nMinRecord) {
  const DWORD n = ReadRecordCount(pFile, nMinRecord);
  for (DWORD i = 0; i < n; ++i) {
    T* p = new T;
    try {
      if constexpr (std::is_same_v<T, CItemDescr>)
        ReadItemDescr(*p, pFile);
      else
        p->Read(pFile);
    } catch (...) {
      delete p;
      throw;
    }
    table.Add(p);
  }
}

// Heading-level or contents-level records: u16 index and the record, until 0xFFFF.
template <class T, void (*Read)(T&, CFile*)>
void ReadLevelRecords(T* pLevels, CFile* pFile) {
  WORD nIndex = CChunkReader::ReadU16(pFile);
  while (nIndex != 0xFFFF) {
    if (nIndex < ENGINE_LEVEL_COUNT) {
      // Read into a copy so that a damaged record leaves the level as it was.
      T record;
      Read(record, pFile);
      pLevels[nIndex] = record;
    } else {
      T scratch;
      Read(scratch, pFile);
    }
    nIndex = CChunkReader::ReadU16(pFile);
  }
}

}  // namespace

// ---- Numbering records ----

void CItemDescr::Write(CFile* f) const {
  CChunkWriter::WriteU8(f, m_nKind);
  WriteShortString(m_strText, f);
  CChunkWriter::WriteU16(f, m_nStart);
  CChunkWriter::WriteU8(f, m_nAlign);
  CChunkWriter::WriteU8(f, m_nHangIndent);
  CChunkWriter::WriteU16(f, m_nLabelLength);
  CChunkWriter::WriteU16(f, m_nTextIndent);
  CChunkWriter::WriteU16(f, m_nFont);
  CChunkWriter::WriteU16(f, m_nPara);
  CChunkWriter::WriteU16(f, m_nInstance);
  CChunkWriter::WriteEndTag(f);
}

void CItemDescr::Read(CFile* f) {
  m_nKind = CChunkReader::ReadU8(f);
  ReadShortString(m_strText, f);
  m_nStart = CChunkReader::ReadU16(f);
  m_nAlign = CChunkReader::ReadU8(f);
  m_nHangIndent = CChunkReader::ReadU8(f);
  m_nLabelLength = CChunkReader::ReadU16(f);
  m_nTextIndent = CChunkReader::ReadU16(f);
  m_nFont = CChunkReader::ReadU16(f);
  m_nPara = CChunkReader::ReadU16(f);
  m_nInstance = CChunkReader::ReadU16(f);
  SkipRecordChunks(f);
}

void WriteItemDescr(const CItemDescr& item, CFile* f) { item.Write(f); }

void ReadItemDescr(CItemDescr& item, CFile* f) { item.Read(f); }

void WriteContentDescr(const CContentDescr& item, CFile* f) {
  WriteItemDescr(item, f);
  WriteShortString(item.m_strLeader, f);
  WriteShortString(item.m_strPagePrefix, f);
  WriteShortString(item.m_strPageSuffix, f);
  CChunkWriter::WriteU8(f, item.m_bShowPageNumber);
  CChunkWriter::WriteU8(f, item.m_bAlignPageNumber);
  CChunkWriter::WriteU16(f, item.m_nPageNumberWidth);
  CChunkWriter::WriteU16(f, item.m_nReserved);
  CChunkWriter::WriteU32(f, item.m_nLastPageIndex);
  CChunkWriter::WriteEndTag(f);
}

void ReadContentDescr(CContentDescr& item, CFile* f) {
  ReadItemDescr(item, f);
  ReadShortString(item.m_strLeader, f);
  ReadShortString(item.m_strPagePrefix, f);
  ReadShortString(item.m_strPageSuffix, f);
  item.m_bShowPageNumber = CChunkReader::ReadU8(f);
  item.m_bAlignPageNumber = CChunkReader::ReadU8(f);
  item.m_nPageNumberWidth = CChunkReader::ReadU16(f);
  item.m_nReserved = CChunkReader::ReadU16(f);
  item.m_nLastPageIndex = CChunkReader::ReadU32(f);
  SkipRecordChunks(f);
}

// ---- Style tables ----

void EnsureDefaultStyles(CPelmora& engine) {
  CPelmoraStyles& styles = engine.GetStyles();
  if (styles.Fonts().GetSize() < 1) styles.Fonts().Add(new CFontDescr);
  if (styles.Paras().GetSize() < 1) styles.Paras().Add(new CParaDescr);
}

void ReadStyleTables(CPelmora& engine, CFile* pFile, BOOL bApplyDefaults) {
  CPelmoraStyles& styles = engine.GetStyles();
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    switch (nTag) {
      case STYLE_CHUNK_FONTS: ReadRecords(styles.Fonts(), pFile, MIN_FONT_RECORD); break;
      case STYLE_CHUNK_PARAS: ReadRecords(styles.Paras(), pFile, MIN_PARA_RECORD); break;
      case STYLE_CHUNK_ITEMS: ReadRecords(styles.Items(), pFile, MIN_ITEM_RECORD); break;
      case STYLE_CHUNK_HEADING_LEVELS: ReadLevelRecords<CItemDescr, ReadItemDescr>(styles.LevelItems(), pFile); break;
      case STYLE_CHUNK_CONTENTS_LEVELS:
        ReadLevelRecords<CContentDescr, ReadContentDescr>(styles.ContentItems(), pFile);
        break;
      case STYLE_CHUNK_PROTECTED_RANGE: {
        const LONG nStart = CChunkReader::ReadI32(pFile);
        const LONG nEnd = CChunkReader::ReadI32(pFile);
        engine.GetTyping().SetProtectedRange(nStart, nEnd);
        break;
      }
      case STYLE_CHUNK_PAGE_SETUP: {
        tagPageSetup setup;
        setup.nPageWidth = CChunkReader::ReadI32(pFile);
        setup.nPageHeight = CChunkReader::ReadI32(pFile);
        setup.nLeftMargin = CChunkReader::ReadI32(pFile);
        setup.nRightMargin = CChunkReader::ReadI32(pFile);
        setup.nTopMargin = CChunkReader::ReadI32(pFile);
        setup.nBottomMargin = CChunkReader::ReadI32(pFile);
        setup.bMirrorMargins = CChunkReader::ReadU8(pFile);
        setup.bLandscape = CChunkReader::ReadU8(pFile);
        setup.nPaperCode = CChunkReader::ReadU8(pFile);
        // The page stack divides by the page height, lays text into the width between the
        // margins and adds page heights up to document positions: a page without size, with
        // margins that leave no room, or larger than any paper (10 m) is damage, not a setting.
        const LONG nMaxPage = 1000000;
        if (setup.nPageWidth <= 0 || setup.nPageHeight <= 0 || setup.nPageWidth > nMaxPage ||
            setup.nPageHeight > nMaxPage || setup.nLeftMargin < 0 || setup.nRightMargin < 0 || setup.nTopMargin < 0 ||
            setup.nBottomMargin < 0 ||
            (LONGLONG)setup.nLeftMargin + setup.nRightMargin >= (LONGLONG)setup.nPageWidth ||
            (LONGLONG)setup.nTopMargin + setup.nBottomMargin >= (LONGLONG)setup.nPageHeight)
          ThrowChunkFileError(FILE_ERROR_DAMAGED);
        engine.SetPageSetup(&setup);
        break;
      }
      case STYLE_CHUNK_SLIDE_DEFAULTS:
        engine.GetPageSetup().SetSlideMode(CChunkReader::ReadU8(pFile));
        engine.GetPageSetup().SetSlideSeconds(CChunkReader::ReadU8(pFile));
        break;
      default:
        g_bUnknownContent = 1;
        break;
    }
  }
  if (bApplyDefaults) EnsureDefaultStyles(engine);
  // A numbering record pointing past the font or paragraph table (a damaged file) takes the
  // first entry, so that labels and numbered paragraphs never look outside the tables.
  const auto keepInTables = [&](CItemDescr& item) {
    if (item.m_nFont >= styles.Fonts().GetSize()) item.m_nFont = 0;
    if (item.m_nPara >= styles.Paras().GetSize()) item.m_nPara = 0;
  };
  for (int i = 0; i < styles.Items().GetSize(); ++i) keepInTables(*styles.Items()[i]);
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    keepInTables(styles.LevelItems()[i]);
    keepInTables(styles.ContentItems()[i]);
  }
}

void WriteStyleTables(const CPelmora& engine, CFile* f, BOOL bClipboard) {
  const CPelmoraStyles& tables = engine.GetStyles();
  CChunkWriter styles;
  styles.BeginChunk(f, DOC_CHUNK_STYLES, 0);

  {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_FONTS, 0);
    CChunkWriter::WriteU32(f, (DWORD)tables.Fonts().GetSize());
    for (int i = 0; i < tables.Fonts().GetSize(); ++i) tables.Fonts()[i]->Write(f);
    w.EndChunk();
  }
  {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_PARAS, 0);
    CChunkWriter::WriteU32(f, (DWORD)tables.Paras().GetSize());
    for (int i = 0; i < tables.Paras().GetSize(); ++i) tables.Paras()[i]->Write(f);
    w.EndChunk();
  }
  {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_ITEMS, 0);
    CChunkWriter::WriteU32(f, (DWORD)tables.Items().GetSize());
    for (int i = 0; i < tables.Items().GetSize(); ++i) WriteItemDescr(*tables.Items()[i], f);
    w.EndChunk();
  }
  {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_HEADING_LEVELS, 0);
    for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
      if (tables.LevelItems()[i].m_nKind == ITEM_KIND_UNUSED) continue;
      CChunkWriter::WriteU16(f, (WORD)i);
      WriteItemDescr(tables.LevelItems()[i], f);
    }
    CChunkWriter::WriteU16(f, 0xFFFF);
    w.EndChunk();
  }
  {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_CONTENTS_LEVELS, 0);
    for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
      if (tables.ContentItems()[i].m_nKind == ITEM_KIND_UNUSED) continue;
      CChunkWriter::WriteU16(f, (WORD)i);
      WriteContentDescr(tables.ContentItems()[i], f);
    }
    CChunkWriter::WriteU16(f, 0xFFFF);
    w.EndChunk();
  }
  if (engine.GetTyping().GetProtectStart() >= 0) {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_PROTECTED_RANGE, 8);
    CChunkWriter::WriteI32(f, engine.GetTyping().GetProtectStart());
    CChunkWriter::WriteI32(f, engine.GetTyping().GetProtectEnd());
  }
  if (!bClipboard) {
    CChunkWriter w;
    w.BeginChunk(f, STYLE_CHUNK_PAGE_SETUP, 27);
    CChunkWriter::WriteI32(f, engine.GetPageSetup().GetPageWidth());
    CChunkWriter::WriteI32(f, engine.GetPageSetup().GetPageHeight());
    CChunkWriter::WriteI32(f, engine.GetPageSetup().GetLeftMargin());
    CChunkWriter::WriteI32(f, engine.GetPageSetup().GetRightMargin());
    CChunkWriter::WriteI32(f, engine.GetPageSetup().GetTopMargin());
    CChunkWriter::WriteI32(f, engine.GetPageSetup().GetBottomMargin());
    CChunkWriter::WriteU8(f, engine.GetPageSetup().GetMirrorMargins());
    CChunkWriter::WriteU8(f, engine.GetPageSetup().GetLandscape());
    CChunkWriter::WriteU8(f, engine.GetPageSetup().GetPaperCode());
    w.BeginChunk(f, STYLE_CHUNK_SLIDE_DEFAULTS, 2);
    CChunkWriter::WriteU8(f, engine.GetPageSetup().GetSlideMode());
    CChunkWriter::WriteU8(f, engine.GetPageSetup().GetSlideSeconds());
  }

  CChunkWriter::WriteEndTag(f);
  styles.EndChunk();
}
