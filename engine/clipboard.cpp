// Copy and paste of the document engine.
//
// Copying puts the selection on the clipboard twice: as an exchange block in the program's
// registered format "Sorvanta Exchange Format" and as plain text (CF_TEXT, GBK).
//
//   exchange block   u32 n, then n bytes: a chunk list of chunk 2 (the style tables,
//                    clipboard variant), then chunk 1031 (the selected geometry object as
//                    its area's SaveObjectChunk writes it) or chunk 10 (the selected text
//                    range as SaveRange writes it), then the end tag
//   plain text       the selected bytes with every paragraph end written as "\r\n" (so that
//                    other programs see lines) and every embedded object as the blank that
//                    holds its place, then a NUL; an empty string without a text selection
//
// Font, paragraph and numbering indexes inside a block refer to the block's own style
// tables. Pasting reads the whole block into a scratch engine and a scratch paragraph area
// first, merges the block's tables into this document's and remaps the pasted content; only
// a block that has been read completely changes the document. A block that does not fit its
// global memory, or that the readers refuse, is treated as absent, so the plain text (or a
// picture) beside it is pasted instead.
//
// Paste takes the first of: the exchange block, plain text (CF_TEXT, else CF_OEMTEXT), an
// enhanced metafile, a bitmap. Metafiles and bitmaps become floating pictures in front of
// the text at the top left of the visible part of the document.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/docfile.h"
#include "engine/macrodrawobject.h"
#include "engine/pelmora.h"
#include "engine/setup.h"
#include "engine/undo.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "objects/geometry/picture.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/gbkloss.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "platform/gdi/metafile.h"
#include "platform/win/clipboard.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

namespace {

enum : UINT {
  COPY_STREAM_GROWTH = 2048,
  PASTE_STREAM_GROWTH = 1024,
};

// The exchange block's top-level chunks (beside the style tables, DOC_CHUNK_STYLES).
enum : WORD {
  EXCHANGE_CHUNK_TEXT = DOC_CHUNK_BODY,           // 10
  EXCHANGE_CHUNK_OBJECT = AREA_CHUNK_FRONT_OBJECTS,  // 1031
};

// Corner points of a pasted picture's frame.
enum : int { PASTED_PICTURE_POINTS = 4 };

void ShowOutOfMemory() {
  CString str;
  if (!str.LoadString(IDS_OUT_OF_MEMORY)) str = "内存空间不足!";
  AfxMessageBox(str, MB_OK);
}

HWND ClipboardWindow() {
  CWnd* pMain = AfxGetMainWnd();
  return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

// Closes the clipboard when it leaves scope (every path of copy and paste ends with it).
class CClipboardOpen {
 public:
  CClipboardOpen() : m_bOpen(OpenClipboard(ClipboardWindow()) != FALSE) {}
  ~CClipboardOpen() {
    if (m_bOpen) CloseClipboard();
  }
  CClipboardOpen(const CClipboardOpen&) = delete;
  CClipboardOpen& operator=(const CClipboardOpen&) = delete;
  bool IsOpen() const { return m_bOpen; }

 private:
  bool m_bOpen;
};

// Locks a global block for reading and unlocks it when it leaves scope.
class CGlobalLock {
 public:
  explicit CGlobalLock(HGLOBAL h) : m_h(h), m_p(h != nullptr ? static_cast<const BYTE*>(GlobalLock(h)) : nullptr) {}
  ~CGlobalLock() {
    if (m_p != nullptr) GlobalUnlock(m_h);
  }
  CGlobalLock(const CGlobalLock&) = delete;
  CGlobalLock& operator=(const CGlobalLock&) = delete;
  const BYTE* Data() const { return m_p; }
  SIZE_T Size() const { return m_p != nullptr ? GlobalSize(m_h) : 0; }

 private:
  HGLOBAL m_h;
  const BYTE* m_p;
};

// A movable global block holding the bytes; null when it cannot be allocated or locked.
HGLOBAL MakeGlobalBlock(const void* pPrefix, SIZE_T nPrefix, const void* pData, SIZE_T nData) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, nPrefix + nData);
  if (h == nullptr) return nullptr;
  BYTE* p = static_cast<BYTE*>(GlobalLock(h));
  if (p == nullptr) {
    GlobalFree(h);
    return nullptr;
  }
  if (nPrefix > 0) std::memcpy(p, pPrefix, nPrefix);
  if (nData > 0) std::memcpy(p + nPrefix, pData, nData);
  GlobalUnlock(h);
  return h;
}

// Hands a block to the clipboard; a block the clipboard refuses is freed here.
void PutOnClipboard(UINT nFormat, HGLOBAL h) {
  if (SetClipboardData(nFormat, h) == nullptr) GlobalFree(h);
}

// The plain text of [nStart, nEnd) of the area: paragraph ends become "\r\n", embedded
// objects the blank that holds their place.
std::string PlainTextOfRange(const CPaibanArea* pArea, int nStart, int nEnd) {
  const std::string& text = pArea->m_strText.str();
  const int nWords = pArea->m_arrAttr.GetSize();
  std::string out;
  out.reserve(static_cast<size_t>(nEnd - nStart) + 16);
  for (int p = nStart; p < nEnd; ++p) {
    const char c = text[static_cast<size_t>(p)];
    if (p < nWords && pArea->m_arrAttr[p] >= ATTR_OBJECT) {
      out += ' ';
    } else if (c == '\r') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Every run of '\r' and '\n' becomes one paragraph end.
std::string CollapseLineEnds(const char* p, size_t n) {
  std::string out;
  out.reserve(n);
  bool bInRun = false;
  for (size_t i = 0; i < n; ++i) {
    const char c = p[i];
    const bool bLineEnd = c == '\r' || c == '\n';
    if (!bLineEnd)
      out += c;
    else if (!bInRun)
      out += '\r';
    bInRun = bLineEnd;
  }
  return out;
}

void Write16(std::vector<BYTE>& v, size_t at, WORD w) {
  v[at] = static_cast<BYTE>(w & 0xFF);
  v[at + 1] = static_cast<BYTE>(w >> 8);
}

void Write32(std::vector<BYTE>& v, size_t at, DWORD d) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<BYTE>((d >> (8 * i)) & 0xFF);
}

DWORD Read32(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }
WORD Read16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

// A packed device-independent bitmap (header, colour table, pixels) as the bytes of a BMP
// file: the 14-byte file header in front, its pixel offset behind the header and the colour
// table. Empty when the block is no bitmap this can describe.
std::vector<BYTE> PackedDibToBmpFile(const BYTE* pDib, SIZE_T nSize) {
  std::vector<BYTE> out;
  if (pDib == nullptr || nSize < 12) return out;
  const DWORD nHeader = Read32(pDib);
  DWORD nTable = 0;
  if (nHeader == 12) {
    // The old core header: RGB triples.
    const WORD nBits = Read16(pDib + 10);
    if (nBits <= 8) nTable = (1u << nBits) * 3;
  } else if (nHeader >= 40 && nHeader <= nSize) {
    const WORD nBits = Read16(pDib + 14);
    const DWORD nCompression = Read32(pDib + 16);
    const DWORD nUsed = Read32(pDib + 32);
    if (nUsed > 0 && nUsed <= 65536)
      nTable = nUsed * 4;
    else if (nUsed == 0 && nBits <= 8)
      nTable = (1u << nBits) * 4;
    else if (nUsed > 65536)
      return out;
    // Three colour masks follow a plain info header with bit-field pixels.
    if (nHeader == 40 && (nCompression == 3 || nCompression == 6)) nTable += nCompression == 3 ? 12 : 16;
  } else {
    return out;
  }
  const ULONGLONG nOffset = 14ull + nHeader + nTable;
  const ULONGLONG nTotal = 14ull + nSize;
  if (nOffset > nTotal || nTotal > 0x7FFFFFFFull) return out;
  out.resize(static_cast<size_t>(nTotal));
  out[0] = 'B';
  out[1] = 'M';
  Write32(out, 2, static_cast<DWORD>(nTotal));
  Write16(out, 6, 0);
  Write16(out, 8, 0);
  Write32(out, 10, static_cast<DWORD>(nOffset));
  std::memcpy(out.data() + 14, pDib, nSize);
  return out;
}

// Whether the figure holds a join of the same two points.
bool HoldsJoin(CFigureGroupServices* pFigure, const CHotJoin& join) {
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin& k = pFigure->GetHotJoin(j);
    if (k.m_pFirst == join.m_pFirst && k.m_pSecond == join.m_pSecond && k.m_nFirstIndex == join.m_nFirstIndex &&
        k.m_nSecondIndex == join.m_nSecondIndex)
      return true;
  }
  return false;
}

// A copied figure carries the joins its members have among themselves in the other figures
// they belong to: a ring and its label picked with the rubber band are the members of the
// multi-selection, whose own figure holds none of the ring's joins, and the pasted bonds
// would run through their labels. Appends them to the figure for its save and returns how
// many it appended (the last ones, taken back by ReturnBorrowedJoins).
int BorrowMemberJoins(CGeometryObject* pObject) {
  CFigureGroupServices* pFigure = GetFigureServices(pObject);
  if (pFigure == nullptr) return 0;
  auto isMember = [pObject](const CGeometryObject* p) {
    if (p == nullptr) return false;
    for (int i = 0; i < pObject->GetDependentCount(); ++i)
      if (pObject->GetDependent(i) == p) return true;
    return false;
  };
  std::vector<CFigureGroupServices*> seen;
  int nBorrowed = 0;
  for (int i = 0; i < pObject->GetDependentCount(); ++i) {
    const CGeometryObject* pMember = pObject->GetDependent(i);
    for (int k = 0; pMember != nullptr && k < pMember->GetParentCount(); ++k) {
      CFigureGroupServices* pOther = GetFigureServices(pMember->GetParent(k));
      if (pOther == nullptr || pOther == pFigure || std::find(seen.begin(), seen.end(), pOther) != seen.end()) continue;
      seen.push_back(pOther);
      for (int j = 0; j < pOther->GetHotJoinCount(); ++j) {
        const CHotJoin join = pOther->GetHotJoin(j);
        if (!isMember(join.m_pFirst) || !isMember(join.m_pSecond) || HoldsJoin(pFigure, join)) continue;
        pFigure->AppendHotJoin(join);
        ++nBorrowed;
      }
    }
  }
  return nBorrowed;
}

void ReturnBorrowedJoins(CGeometryObject* pObject, int nBorrowed) {
  CFigureGroupServices* pFigure = GetFigureServices(pObject);
  for (; pFigure != nullptr && nBorrowed > 0; --nBorrowed) pFigure->RemoveHotJoin(pFigure->GetHotJoinCount() - 1);
}

}  // namespace

// ---- Copy ----

BOOL CopySelectionToClipboard(CPelmora& engine) {
  CPaibanArea* pArea = engine.GetCaret().GetCaretArea();
  const int nLength = std::min(pArea->m_strText.GetLength(), (int)pArea->m_arrAttr.GetSize());
  const BOOL bTextSelected =
      engine.GetTyping().GetEditAnchor() >= 0 && engine.GetTyping().GetEditAnchor() != pArea->m_nCaret;
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(engine.GetSelection().GetSelected());

  // 1. Without a text selection only a geometry object that depends on nothing but figure
  // groups can be copied: its construction parents would not come along.
  if (!bTextSelected) {
    if (pGeometry == nullptr) return FALSE;
    for (int i = 0; i < pGeometry->GetParentCount(); ++i)
      if (dynamic_cast<CGeometryCombo*>(pGeometry->GetParent(i)) == nullptr) return FALSE;
  }

  // 2. The exchange block is made before the clipboard is touched: a failure to write it
  // leaves the clipboard as it was.
  std::unique_ptr<CMemFile> pStream;
  try {
    pStream = std::make_unique<CMemFile>(COPY_STREAM_GROWTH);
    WriteStyleTables(engine, pStream.get(), TRUE);
    if (pGeometry != nullptr) {
      const CPaibanArea* pOwner = pGeometry->GetParentArea();
      if (pOwner == nullptr) pOwner = &engine;
      CChunkWriter chunk;
      chunk.BeginChunk(pStream.get(), EXCHANGE_CHUNK_OBJECT, 0);
      const int nBorrowed = BorrowMemberJoins(pGeometry);
      try {
        pOwner->SaveObjectChunk(pStream.get(), pGeometry);
      } catch (...) {
        ReturnBorrowedJoins(pGeometry, nBorrowed);
        throw;
      }
      ReturnBorrowedJoins(pGeometry, nBorrowed);
      chunk.EndChunk();
    } else {
      CChunkWriter chunk;
      chunk.BeginChunk(pStream.get(), EXCHANGE_CHUNK_TEXT, 0);
      pArea->SaveRange(pStream.get(), -1, -1, FALSE);
      chunk.EndChunk();
    }
    CChunkWriter::WriteEndTag(pStream.get());
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }

  CClipboardOpen clipboard;
  if (!clipboard.IsOpen()) return FALSE;

  // 3. The exchange block: u32 n and the n bytes.
  const ULONGLONG nStream = pStream->GetLength();
  if (nStream > 0xFFFFFFFBull) {
    ShowOutOfMemory();
    return FALSE;
  }
  BYTE prefix[4];
  const DWORD n = static_cast<DWORD>(nStream);
  for (int i = 0; i < 4; ++i) prefix[i] = static_cast<BYTE>((n >> (8 * i)) & 0xFF);
  HGLOBAL hBlock = MakeGlobalBlock(prefix, sizeof prefix, pStream->GetData(), n);
  pStream.reset();
  if (hBlock == nullptr) {
    ShowOutOfMemory();
    return FALSE;
  }
  EmptyClipboard();
  PutOnClipboard(g_cfExchangeFormat, hBlock);

  // 4. The plain text of the selection (empty without one).
  std::string text;
  if (bTextSelected) {
    int nStart = std::min<int>(engine.GetTyping().GetEditAnchor(), pArea->m_nCaret);
    int nEnd = std::max<int>(engine.GetTyping().GetEditAnchor(), pArea->m_nCaret);
    nStart = std::max(0, std::min(nStart, nLength));
    nEnd = std::max(nStart, std::min(nEnd, nLength));
    text = PlainTextOfRange(pArea, nStart, nEnd);
  }
  HGLOBAL hText = MakeGlobalBlock(text.data(), text.size(), "", 1);
  if (hText == nullptr) {
    // The exchange block is already on the clipboard.
    ShowOutOfMemory();
    return FALSE;
  }
  PutOnClipboard(CF_TEXT, hText);
  return TRUE;
}

// ---- Paste ----

namespace {

// The content of an exchange block, read into scratch objects that belong to no document.
struct CExchangeContent {
  explicit CExchangeContent(CPelmora& target)
      : tables(target.GetView().GetOwner(), target.GetView().GetClientRect().left, target.GetView().GetClientRect().top,
               target.GetView().GetClientRect().right, target.GetView().GetClientRect().bottom),
        area(&tables) {}
  ~CExchangeContent() {
    // The scratch engine's history refers to the objects: it goes before them. Objects still
    // in the list were not handed to the document.
    tables.GetUndo().Clear();
    DeleteObjects();
  }
  // What is read stands on the scratch engine's lines: it gets its one empty line (with a
  // default font record when the block brought none before its content).
  void PrepareBody() {
    if (tables.GetLineCount() > 0) return;
    EnsureDefaultStyles(tables);
    tables.InitAfterInsert(nullptr);
  }
  void DeleteObjects() {
    for (int i = objects.GetSize() - 1; i >= 0; --i) delete static_cast<CDrawObject*>(objects[i]);
    objects.RemoveAll();
  }

  CPelmora tables;       // the block's style tables (and parent of what is read)
  CParaPaibanArea area;  // the block's text range
  CObArray objects;      // the block's objects
  BOOL bText = FALSE;
  BOOL bObjects = FALSE;
};

// Reads the n bytes of an exchange block. FALSE when the readers refuse it.
BOOL ReadExchangeBlock(const BYTE* pData, DWORD nSize, CExchangeContent& content) {
  CMemFile stream(PASTE_STREAM_GROWTH);
  try {
    stream.Write(pData, nSize);
    stream.SeekToBegin();
    CChunkReader reader;
    reader.Reset();
    WORD nTag;
    DWORD nLength;
    while (reader.NextChunk(&stream, nTag, nLength)) {
      switch (nTag) {
        case DOC_CHUNK_STYLES:
          ReadStyleTables(content.tables, &stream, TRUE);
          break;
        case EXCHANGE_CHUNK_TEXT:
          content.PrepareBody();
          content.area.Load(&stream);
          content.bText = TRUE;
          break;
        case EXCHANGE_CHUNK_OBJECT:
          content.PrepareBody();
          content.tables.ReadPastedObjects(&stream, content.objects);
          content.bObjects = TRUE;
          break;
        default:
          g_bUnknownContent = 1;
          break;
      }
    }
  } catch (CException* e) {
    e->Delete();
    content.tables.GetUndo().Clear();
    content.DeleteObjects();
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Case A: the exchange block. FALSE when it is absent, cannot be locked, does not fit its
// memory or cannot be read (the next case is tried).
// Whether text pasted into the area would change the body's protected range (the table of
// contents), which typing and deleting leave alone too: the caret stands in it, or a
// selection reaches into it.
static BOOL TouchesProtectedRange(const CPelmora& engine, const CPaibanArea* pArea) {
  if (pArea != &engine || engine.GetTyping().GetProtectStart() < 0) return FALSE;
  const LONG nCaret = pArea->m_nCaret;
  if (nCaret >= engine.GetTyping().GetProtectStart() && nCaret < engine.GetTyping().GetProtectEnd()) return TRUE;
  if (engine.GetTyping().GetEditAnchor() < 0) return FALSE;
  const LONG nFrom = std::min<LONG>(nCaret, engine.GetTyping().GetEditAnchor());
  const LONG nTo = std::max<LONG>(nCaret, engine.GetTyping().GetEditAnchor());
  return nFrom < engine.GetTyping().GetProtectEnd() && nTo > engine.GetTyping().GetProtectStart();
}

static BOOL PasteExchangeBlock(CPelmora& engine) {
  if (g_cfExchangeFormat == 0 || !IsClipboardFormatAvailable(g_cfExchangeFormat)) return FALSE;
  HANDLE hData = GetClipboardData(g_cfExchangeFormat);
  if (hData == nullptr) return FALSE;
  CExchangeContent content(engine);
  {
    CGlobalLock lock(static_cast<HGLOBAL>(hData));
    if (lock.Data() == nullptr || lock.Size() < 4) return FALSE;
    const DWORD n = Read32(lock.Data());
    if ((ULONGLONG)n + 4 > lock.Size()) return FALSE;
    if (!ReadExchangeBlock(lock.Data() + 4, n, content)) return FALSE;
  }
  if (!content.bObjects && !content.bText) return FALSE;

  CPaibanArea* pArea = engine.GetCaret().GetCurArea() != nullptr ? engine.GetCaret().GetCurArea() : &engine;
  // The body of a slide-paper document takes no text: such a paste does nothing at all.
  const BOOL bSlideBody = pArea == &engine && engine.IsSlidePaper();
  if (!content.bObjects && (bSlideBody || TouchesProtectedRange(engine, pArea))) return TRUE;

  // The block's tables merge into the document's; each record's new index is its map entry.
  CWordArray fontMap;
  CWordArray paraMap;
  CWordArray itemMap;
  CPelmora& tables = content.tables;
  for (int i = 0; i < tables.GetStyles().Fonts().GetSize(); ++i)
    fontMap.Add(static_cast<WORD>(engine.FindOrAddFont(*tables.GetStyles().Fonts()[i], TRUE)));
  for (int i = 0; i < tables.GetStyles().Paras().GetSize(); ++i)
    paraMap.Add(static_cast<WORD>(engine.FindOrAddParaDescr(*tables.GetStyles().Paras()[i], TRUE)));
  for (int i = 0; i < tables.GetStyles().Items().GetSize(); ++i) {
    // A numbering item names a font and a paragraph record of the block's tables.
    CItemDescr item(*tables.GetStyles().Items()[i]);
    if (item.m_nFont < fontMap.GetSize()) item.m_nFont = fontMap[item.m_nFont];
    if (item.m_nPara < paraMap.GetSize()) item.m_nPara = paraMap[item.m_nPara];
    itemMap.Add(static_cast<WORD>(engine.FindOrAddItemDescr(item, TRUE)));
  }

  // A text selection goes first (its own undo entry). The body of a slide-paper document
  // takes no typing, so its text is not deleted either.
  BOOL bSelectionDeleted = FALSE;
  if (engine.GetTyping().GetEditAnchor() >= 0 && !bSlideBody) {
    bSelectionDeleted = TRUE;
    pArea->CPaibanArea::DeleteSelection();
  }

  if (content.bObjects) {
    // Deleting the selection took lines out of the area; the objects put no text in, so the
    // lines and the pages are laid out again here, before the objects are anchored on them.
    if (bSelectionDeleted) pArea->LayoutLines(pArea->LineFromPosition(pArea->m_nCaret), -1);
    // The objects were recorded as inserted while they were read; their records go to this
    // document's history now that the objects come to it.
    CObArray recorded;
    for (int i = 0; i < tables.GetUndo().GetCount(); ++i)
      if (auto* pRecord = dynamic_cast<CMacroDrawObject*>(static_cast<CObject*>(tables.GetUndo().GetRecord(i))))
        recorded.Add(pRecord->m_pObject);
    tables.GetUndo().Clear();
    // Floating objects are placed by the root area; an inline object (one copied out of
    // the text) goes into the text at the caret, as the insert commands put it there.
    CObArray floating;
    CObArray inlines;
    for (int i = 0; i < content.objects.GetSize(); ++i) {
      CDrawObject* pObject = static_cast<CDrawObject*>(content.objects[i]);
      pObject->RemapFontIndexes(fontMap);
      pObject->RemapParaFormats(paraMap, itemMap);
      pObject->m_pParent = &engine;
      (pObject->IsInline() ? inlines : floating).Add(pObject);
    }
    content.objects.RemoveAll();
    for (int i = 0; i < recorded.GetSize(); ++i) {
      CDrawObject* pObject = static_cast<CDrawObject*>(recorded[i]);
      if (pObject->IsInline()) continue;  // recorded where it goes into the text
      tagUndoRequest request;
      request.nKind = UNDO_REQUEST_DRAW_OBJECT;
      request.pArea = &engine;
      request.pObject = pObject;
      request.nFlag = 1;
      engine.PushUndoRecord(request);
    }
    if (floating.GetSize() > 0) engine.PlacePastedObjects(floating);
    for (int i = 0; i < inlines.GetSize(); ++i) {
      CDrawObject* pObject = static_cast<CDrawObject*>(inlines[i]);
      if (!engine.InsertObjectAtCaret(pObject)) delete pObject;
    }
  } else {
    content.area.RemapFontIndexes(fontMap);
    content.area.RemapParaFormats(paraMap, itemMap);
    pArea->InsertAreaText(&content.area, !bSelectionDeleted);
  }
  return TRUE;
}

// The clipboard's text may go in: it was set as GBK (the formats set come first in the
// enumeration, the ones converted from them after), or GBK holds all of the Unicode text another
// program left, or the user said so.
static BOOL ConfirmClipboardText() {
  UINT nFormat = 0;
  while ((nFormat = EnumClipboardFormats(nFormat)) != 0)
    if (nFormat == CF_TEXT || nFormat == CF_OEMTEXT || nFormat == CF_UNICODETEXT) break;
  if (nFormat != CF_UNICODETEXT) return TRUE;
  HANDLE hWide = GetClipboardData(CF_UNICODETEXT);
  if (hWide == nullptr) return TRUE;
  CGlobalLock lock(static_cast<HGLOBAL>(hWide));
  if (lock.Data() == nullptr) return TRUE;
  const BYTE* p = static_cast<const BYTE*>(lock.Data());
  std::u16string text;
  for (size_t i = 0; i + 1 < lock.Size(); i += 2) {
    const char16_t u = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    if (u == 0) break;
    text += u;
  }
  return ConfirmGbkLoss(std::u16string_view(text));
}

// Case B: plain text. FALSE when the clipboard holds none.
static BOOL PastePlainText(CPelmora& engine) {
  HANDLE hData = nullptr;
  if (IsClipboardFormatAvailable(CF_TEXT)) hData = GetClipboardData(CF_TEXT);
  if (hData == nullptr && IsClipboardFormatAvailable(CF_OEMTEXT)) hData = GetClipboardData(CF_OEMTEXT);
  if (hData == nullptr) return FALSE;
  CGlobalLock lock(static_cast<HGLOBAL>(hData));
  if (lock.Data() == nullptr) return FALSE;

  CPaibanArea* pArea = engine.GetCaret().GetCurArea() != nullptr ? engine.GetCaret().GetCurArea() : &engine;
  // 1. The body of a slide-paper document takes no text.
  if (pArea == &engine && engine.IsSlidePaper()) return TRUE;
  // Nor does the protected range.
  if (TouchesProtectedRange(engine, pArea)) return TRUE;
  // Text another program left holds Unicode; characters GBK lacks would become "?": the user
  // is asked first, and 取消 pastes nothing.
  if (!ConfirmClipboardText()) return TRUE;

  // The text ends at its NUL, or at the end of the block when another program left none.
  const char* pText = reinterpret_cast<const char*>(lock.Data());
  const size_t nRaw = strnlen(pText, lock.Size());

  // 2. A text selection goes first (its own undo entry).
  const BOOL bSelectionDeleted = engine.GetTyping().GetEditAnchor() >= 0;
  if (bSelectionDeleted) pArea->CPaibanArea::DeleteSelection();

  // 3. Every run of line ends is one paragraph end.
  const std::string text = CollapseLineEnds(pText, nRaw);
  if (text.empty()) {
    // Nothing goes in; a deleted selection still leaves lines and pages to lay out again.
    if (bSelectionDeleted) pArea->LayoutLines(pArea->LineFromPosition(pArea->m_nCaret), -1);
    return TRUE;
  }

  // 4. The text goes in before the caret's character and takes its attribute word; a caret
  // on an object's placeholder or a trail byte takes the font in effect there instead.
  const int nLength = pArea->m_strText.GetLength();
  if (nLength < 1 || pArea->m_arrAttr.GetSize() != nLength) AfxThrowInvalidArgException();
  int nPos = std::max(0, std::min<int>(pArea->m_nCaret, nLength - 1));
  // A caret on a trail byte stands in its character: the text goes in before the whole
  // character, never between its two bytes.
  if (nPos > 0 && pArea->m_arrAttr[nPos] == ATTR_TRAIL_BYTE) --nPos;
  WORD nWord = pArea->m_arrAttr[nPos];
  if (nWord >= ATTR_TRAIL_BYTE || (int)nWord >= engine.GetStyles().GetFontCount())
    nWord = static_cast<WORD>(pArea->GetFontIndexAt(nPos));
  std::string all = pArea->m_strText.str();
  all.insert(static_cast<size_t>(nPos), text);
  pArea->m_strText = CString(std::move(all));
  const int nCount = static_cast<int>(text.size());
  pArea->m_arrAttr.InsertAt(nPos, nWord, nCount);

  // 5. Pairs of bytes of 0xA0 and above are double-byte characters. Other GBK pairs (a lead
  // byte from 0x81 to 0x9F, or a second byte below 0xA0) stay two single bytes, but as a
  // pair: their second byte is never taken for the lead byte of the next character.
  for (int i = 0; i + 1 < nCount; ++i) {
    const BYTE c = static_cast<BYTE>(text[static_cast<size_t>(i)]);
    const BYTE d = static_cast<BYTE>(text[static_cast<size_t>(i + 1)]);
    if (c >= 0xA0 && d >= 0xA0) {
      pArea->m_arrAttr[nPos + i + 1] = ATTR_TRAIL_BYTE;
      ++i;
    } else if (IsGbkLeadByte(c) && IsGbkTrailByte(d)) {
      ++i;
    }
  }

  // 6. Stored positions move on.
  pArea->ShiftPositions(nCount, nPos);

  // 7. The insertion is an undo step of its own.
  engine.GetUndo().RecordRangeEdit(pArea, nPos, nPos + nCount, FALSE, TRUE);

  // 8. The caret goes behind the text.
  pArea->m_nCaret = nPos + nCount;
  engine.GetTyping().SetEditAnchor(-1);
  pArea->LayoutLines(pArea->LineFromPosition(nPos), -1);
  return TRUE;
}

// A picture made from clipboard data, put in front of the text at the top left of the
// visible part of the document. The picture decodes the bytes of pszFile or of pData.
static BOOL PastePicture(CPelmora& engine, LPCSTR pszFile, const BYTE* pData, DWORD nSize, LPCSTR pszExtension) {
  CPaibanArea* pArea = engine.GetCaret().GetCurArea() != nullptr ? engine.GetCaret().GetCurArea() : &engine;
  auto* pPicture = new CDrawObject_Geometry_Picture(PASTED_PICTURE_POINTS, PICTURE_NEW_WIDTH, PICTURE_NEW_HEIGHT);
  pPicture->m_pParent = pArea;
  BOOL bLoaded = FALSE;
  try {
    if (pszFile != nullptr) {
      bLoaded = pPicture->LoadFromFile(pszFile);
    } else {
      pPicture->SetExtension(pszExtension);
      bLoaded = pPicture->LoadFromMemory(pData, nSize);
    }
  } catch (CException* e) {
    e->Delete();
    bLoaded = FALSE;
  }
  if (!bLoaded) {
    delete pPicture;
    return FALSE;
  }
  pPicture->SetLayoutMode(LAYOUT_IN_FRONT);
  engine.AddFloatingObject(pPicture);
  // The top-left corner of the visible part of the document (inside the rulers), not above
  // or left of the type area.
  const CPoint ptCanvas(engine.GetView().GetHScroll() + engine.GetVertRulerWidth(),
                        engine.GetView().GetVScroll() + engine.GetHorzRulerHeight());
  CPoint pt = engine.CanvasToDoc(ptCanvas);
  pt.x = std::max<LONG>(pt.x, 0);
  pt.y = std::max<LONG>(pt.y, 0);
  engine.AnchorObjectAt(pt.x, pt.y, pPicture);
  // The paste is not recorded for undo; the document has changed all the same.
  engine.SetModifiedFlag(TRUE);
  return TRUE;
}

// Case C: an enhanced metafile, through a temporary file.
static BOOL PasteMetafile(CPelmora& engine, HENHMETAFILE hEmf) {
  CString strPath;
  if (!engine.GetFiles().MakeTempFileName(strPath, "EMF")) return FALSE;
  BOOL bWritten = FALSE;
  const UINT nSize = GetEnhMetaFileBits(hEmf, 0, nullptr);
  if (nSize > 0) {
    std::vector<BYTE> bytes(nSize);
    if (GetEnhMetaFileBits(hEmf, nSize, bytes.data()) == nSize) {
      try {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(bytes.data(), nSize);
        file.Close();
        bWritten = TRUE;
      } catch (CException* e) {
        e->Delete();
      }
    }
  }
  const BOOL bPasted = bWritten && PastePicture(engine, strPath, nullptr, 0, nullptr);
  // The temporary file has served its purpose.
  engine.GetFiles().DeleteTempFile(strPath);
  return bPasted;
}

// Case D: a bitmap, as the bytes of a BMP file made from its device-independent form.
static BOOL PasteBitmap(CPelmora& engine) {
  HANDLE hDib = GetClipboardData(CF_DIB);
  if (hDib == nullptr) return FALSE;
  std::vector<BYTE> bmp;
  {
    CGlobalLock lock(static_cast<HGLOBAL>(hDib));
    if (lock.Data() == nullptr) return FALSE;
    bmp = PackedDibToBmpFile(lock.Data(), lock.Size());
  }
  if (bmp.empty()) return FALSE;
  return PastePicture(engine, nullptr, bmp.data(), static_cast<DWORD>(bmp.size()), ".BMP");
}

void PasteClipboardContent(CPelmora& engine) {
  bool bUnavailable = false;
  {
    CClipboardOpen clipboard;
    if (!clipboard.IsOpen()) return;
    // Text another program offers but that could not be had: the clipboard holds nothing
    // else to paste in its place, and the user hears why nothing came.
    bUnavailable = ClipboardDesktopTextUnavailable();
    if (!bUnavailable && !PasteExchangeBlock(engine) && !PastePlainText(engine)) {
      HANDLE hEmf = IsClipboardFormatAvailable(CF_ENHMETAFILE) ? GetClipboardData(CF_ENHMETAFILE) : nullptr;
      // A picture that does not decode is discarded: nothing was pasted, nothing to redraw.
      if (hEmf != nullptr) {
        if (!PasteMetafile(engine, static_cast<HENHMETAFILE>(hEmf))) return;
      } else if (IsClipboardFormatAvailable(CF_BITMAP) && GetClipboardData(CF_BITMAP) != nullptr) {
        if (!PasteBitmap(engine)) return;
      }
    }
  }
  if (bUnavailable) {
    AfxMessageBox("剪贴板上的内容无法取得：提供它的程序没有交出内容。没有粘贴任何内容。", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!engine.ScrollToCaret() && engine.GetView().GetOwner() != nullptr &&
      engine.GetView().GetOwner()->GetSafeHwnd() != nullptr) {
    engine.GetView().GetOwner()->Invalidate(FALSE);
    engine.GetView().GetOwner()->UpdateWindow();
  }
}
