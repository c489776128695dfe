// CParaPaibanArea (type id 9803): the line area with paragraphs. On top of the text, the
// attribute words, the inline objects and the line tables of its bases it keeps
//   format runs       consecutive paragraphs sharing one paragraph format word, with the
//                     exclusive end position of each run (rising; the last is the text length)
//   floating objects  three owned lists: in front of the text (mode 64), behind it (128) and
//                     wrapped by it (0x10 / 0x20)
//   wrap data         one wrap segment word per line and the wrap blocks (CAroundBlock)
//   hyperlinks        owned links of text ranges, in the order they were added
//   cell alignment    one byte kept for table cells (0 elsewhere)
// Page areas, column areas, the document engine, floating text frames and table cells all
// derive from it.
//
// Paragraph format word (one per run):
//   0 .. 29999        index of a CParaDescr of the document
//   30000 .. 59999    numbering item (word - 30000); its record names the CParaDescr
//   60000 + level     heading of that level (0 .. 31)
//   61000 + level     table-of-contents entry of that level (0 .. 31)
//
// Property chunks, after those of the line area:
//   1014  runs (u16 word, i32 end) unless the area holds the single default run (0, end 1)
//   1015  u8 cell alignment, when not 0
//   1024  u16 wrap segment word per line, when any is not 0
//   1025  wrap blocks (always written)
//   1031 / 1032 / 1033  in-front / behind / wrap list, when not empty
//   1045  links (u8 type, i32 start, i32 end, two short strings, u16 link-target file or
//         0xFFFF), ended by one byte 0xFF; written when there are links
//   1046  construction links between two of the lists (a figure in front of the text with
//         members behind it, a construction on an object of another list), after the lists
//         and written only when there are such links: u32 count of objects, each u16 list
//         tag, u32 index in that list, u16 count of dependents, each u16 list tag, u32 index,
//         u16 place of the object among the dependent's construction parents. Such an
//         object's dependents are all named here, in order, and not in its list's links.
//
// Engine services. The document engine derives from this class and answers the services
// below for real (paragraph and numbering tables, selection anchor, undo history, embedded
// link-target files). A paragraph area inside a document forwards them to its engine; an
// area without an engine answers them itself with neutral values, and records the undo
// requests it is given so that they can be inspected (see GetRecordedUndoRequests).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/aroundblock.h"
#include "model/blockanchorindex.h"
#include "model/linearea.h"
#include "model/runformatarray.h"
#include "model/objecttypeid.h"
#include "model/paragraphanchorqueue.h"

class CNumberingCheckpoints;
class CNumberingCounter;
class CParaDescr;
class CTableRowAccess;

enum : LONG { PARA_AREA_TYPE_ID = ObjectTypeId::ParaPaibanArea };

// Property chunks of the paragraph area.
enum : WORD {
  PARA_CHUNK_RUNS = 1014,
  PARA_CHUNK_CELL_ALIGN = 1015,
  PARA_CHUNK_WRAP_WORDS = 1024,
  PARA_CHUNK_WRAP_BLOCKS = 1025,
  PARA_CHUNK_HYPERLINKS = 1045,
  PARA_CHUNK_LIST_LINKS = 1046,
};

// Ranges of the paragraph format word.
enum : int {
  PARA_FORMAT_ITEM_BASE = 30000,
  PARA_FORMAT_HEADING_BASE = 60000,
  PARA_FORMAT_CONTENTS_BASE = 61000,
  PARA_FORMAT_LEVEL_COUNT = 32,
};

// The smallest width of a line rectangle: 3 mm.
enum : int { PARA_MIN_LINE_WIDTH = 300 };

// Alignment values of CParaDescr::m_nAlign.
enum : BYTE {
  PARA_ALIGN_LEFT = 0,
  PARA_ALIGN_CENTER = 1,
  PARA_ALIGN_RIGHT = 2,
  PARA_ALIGN_JUSTIFY = 3,      // every line but a paragraph's last
  PARA_ALIGN_JUSTIFY_ALL = 4,  // the last line too
};

// What the paragraph formatting reads of a numbering record: a numbering item, a heading
// level record or a contents level record of the document.
struct tagNumberingRecord {
  BYTE nKind = 0;              // 0 fixed text, 1 number, other values: no label
  CString strText;             // the fixed text, or the number's format text
  WORD nStart = 1;             // first number of a list or level
  BYTE nSeparator = 0;         // 0 "　", 1 blank, 2 nothing, 3 gap, 4..6 field (left, right, centre)
  WORD nSeparatorWidth = 0;    // 0.01 mm
  WORD nLabelOffset = 0;       // distance of the label from the line's left edge, 0.01 mm
  WORD nFont = 0;              // font-table index of the label
  WORD nParaDescr = 0;         // the paragraph descriptor of the record's paragraphs
  BYTE nContinuation = 1;      // 0: lines after a paragraph's first keep no room for the label
};

// Kinds of undo request the areas give the engine.
enum : int {
  UNDO_REQUEST_CHANGE_PARA = 1,      // paragraph formats of [nStart, nEnd) before a change
  UNDO_REQUEST_TEXT_HYPERLINK = 2,   // a link of the area's text was removed
  UNDO_REQUEST_EMPTY = 3,            // clears the history
  UNDO_REQUEST_DRAW_OBJECT = 4,      // an object was inserted (nFlag 1) or removed
};

// One undo request. The engine turns it into its undo record.
struct tagUndoRequest {
  int nKind = 0;
  CPaibanArea* pArea = nullptr;
  LONG nStart = -1;  // range of the paragraph change
  LONG nEnd = -1;
  // The paragraph part of the range before the change (runs of the range as
  // SaveRangeFormats writes them), so that the change can be undone.
  CWordArray arrOldWords;
  CArray<LONG, LONG> arrOldEnds;  // run ends relative to nStart
  // A removed link.
  int nLinkIndex = -1;
  BYTE nLinkType = 0;
  LONG nLinkStart = -1;
  LONG nLinkEnd = -1;
  CString strLinkPath;
  CString strLinkText;
  LONG nCaret = 0;
  int nFlag = 0;
  CDrawObject* pObject = nullptr;

  tagUndoRequest() = default;
  tagUndoRequest(const tagUndoRequest& other);
  tagUndoRequest& operator=(const tagUndoRequest& other);
};

class CParaPaibanArea : public CLinePaibanArea {
  DECLARE_DYNCREATE(CParaPaibanArea)
 public:
  explicit CParaPaibanArea(CDrawObject* pParent = nullptr);
  ~CParaPaibanArea() override;

  // ---- Object operations ----

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  void ClearContent() override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Replaces everything the area held by what the stream holds.
  void Load(CFile* pFile) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The floating objects' hit test (text wrap source).
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  void RemapParaFormats(const CWordArray& paraMap, const CWordArray& itemMap) override;
  HCURSOR GetCursor(int x, int y) override;

  CRect& GetLineRect(int nLine, CRect& rc) const override;
  int GetLineContentWidth(int nLine) const override;
  BOOL RemoveObject(CDrawObject* pObject) override;
  // Floating pictures too: anchored at (nLeft, nTop) into the list of their mode.
  CDrawObject* InsertPicture(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, BYTE nMode, int nPos, int nLeft,
                             int nTop, int nRight, int nBottom) override;
  CObArray* GetWrapList() override;
  CObArray* GetFrontList() override;
  CObArray* GetBehindList() override;

  // Behind layer, every line, front layer.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  // The floating objects behind the text and in front of it (wrapped objects are drawn with
  // the behind layer, after the objects behind the text).
  virtual void DrawBehindLayer(Gdiplus::Graphics* pGraphics);
  virtual void DrawFrontLayer(Gdiplus::Graphics* pGraphics);

  // ---- Area operations ----

  BOOL ShowsParagraphMark(int nLine) const override;
  WORD GetLineWrapWord(int nLine) const override;
  void SetLineWrapWord(int nLine, WORD nWord) override;
  BOOL OnLButtonUp(int x, int y) override;
  void InsertLine(int nIndex, int nEnd, int nHeight, int nAscent) override;
  BOOL RemoveLines(int nFirst, int nCount) override;
  void ShiftAnchoredObjects(int nLine, int nDelta) override;
  // Appends the indexes of the wrap blocks anchored on the lines nFirst to nLast, in block
  // order (found through an index of the blocks by anchor line, without reading every block).
  void FindBlocksAnchoredOn(int nFirst, int nLast, std::vector<int>& found) const;
  void ShiftPositions(int nDelta, int nPos) override;
  int ComputeLineAlignment(int nLine, int* pTextOffset, int* pLabelOffset, int* pLabelX, double* pGapExtra,
                           CString* pLabel) const override;
  int GetNumberingWidth(int nLine, int* pWidth, int* pLabelOffset, BOOL bBuild) const override;
  int ParagraphFromPosition(int nPos) const override;
  WORD GetParaFormatWord(int nParagraph) const override;
  // Decodes a format word: its numbering record (when it has one) and paragraph descriptor;
  // answers the word, or -1 when it names no paragraph descriptor.
  int GetParaFormat(WORD nWord, CItemDescr** ppItem, CParaDescr** ppPara) const override;
  int FindObjectIndex(const CDrawObject* pObject, const CObArray* pList) const override;
  // The base search over the inline objects, then the wrap, in-front and behind lists; TRUE
  // at the first list that holds a match.
  BOOL FindObject(CDrawObject* pPattern, BOOL bFromStart) override;
  void RebuildAfterLoad() override;
  void SaveRangeFormats(CFile* pFile, int nStart, int nEnd) const override;
  // Text wrap (the wrap source).
  CAroundBlock* FindAroundBlock(int y, int y2) const override;
  CAroundBlock* GetLineAroundBlock(int nLine) const override;

  // Slots the paragraph area introduces (text wrap source).
  virtual void AnchorObjectAt(int x, int y, CDrawObject* pObject);
  virtual CAroundBlock* FindObjectAroundBlock(CDrawObject* pObject) const;

  // ---- Paragraphs ----

  // Format word of the line's paragraph, its descriptor, numbering record and run. Line -1
  // is the paragraph at the selection start. A line that starts with a table row answers -1
  // and nothing else; so does a word that names no paragraph descriptor.
  int GetParaFormat(int nLine, CParaDescr** ppPara, tagNumberingRecord* pRecord, int* pParagraph) const;
  int ParagraphOfLine(int nLine) const;
  BOOL IsParagraphStartLine(int nLine) const;
  int GetParagraphCount() const { return m_arrRunFormat.GetSize(); }
  // Start of a run (the previous run's end, 0 for run 0).
  int GetParagraphStart(int nParagraph) const;
  int GetParagraphEnd(int nParagraph) const;
  void SetParagraphFormatWord(int nParagraph, WORD nWord);
  // Gives the paragraphs from nStart to the run that ends at nEnd the document's format word
  // of the descriptor (found in its table, or added): the run takes it, or, when the run
  // begins before nStart, is split there and only its part from nStart takes it. FALSE, and
  // nothing changed, when no run ends at nEnd, when the run has the word already, for a range
  // outside the text or empty, for a split inside a paragraph, and without a document.
  BOOL SetParagraphFormatAt(int nStart, int nEnd, const CParaDescr& descr);

  // Numbering label of the line's paragraph: text, offset and size in pixels. FALSE when the
  // paragraph has no numbering record.
  BOOL BuildNumberingLabel(int nLine, CString& strText, int& nOffset, CSize& size) const;
  // The same with the counters a layout keeps running (see CNumberingCounter), lines taken
  // in order; without them (null) the paragraphs before are counted back to where the list
  // restarts.
  BOOL BuildNumberingLabel(int nLine, CString& strText, int& nOffset, CSize& size,
                           CNumberingCounter* pCounter) const;
  // The paragraph marks in [nFrom, nTo) that the numbering counts: a table row's line (the
  // row's placeholder and its mark) is no paragraph of a list, so its mark is left out.
  int CountParagraphMarks(int nFrom, int nTo) const;
  // Width in pixels of the line's label, as GetNumberingWidth gives it, with those counters.
  int GetNumberingLabelWidth(int nLine, CNumberingCounter& counter) const;
  // The states those counters passed, kept from one layout to the next; an edit forgets them
  // from its run on (ShiftPositions does for text edits, a layout from the run of its first
  // line, a whole layout all of them).
  CNumberingCheckpoints& GetNumberingCheckpoints() const;
  void ForgetNumberingCounters(int nFromRun) const;
  // What the numbering labels are counted from: every run's format word and paragraph marks,
  // hashed (0 when no run is numbered). The layout keeps the value its last run saw
  // (m_nLaidOutNumbering): where the two differ, a label below an edit may have another
  // number than the one its lines were broken with.
  unsigned long long NumberingSignature() const;
  // The signature as last counted, with the counts of the edits of what it was counted from:
  // the text's mark edits, the run ends' edits and the format words' edits. While none of them
  // changed it stands as it is (typing without a paragraph mark moves the marks and run ends
  // together), and neither the text nor the words are read again.
  struct tagNumberingSignatureCache {
    bool bValid = false;
    unsigned long nMarkEdits = 0;
    unsigned long nRunEndEdits = 0;
    unsigned long nFormatEdits = 0;
    unsigned long long nValue = 0;
  };
  mutable tagNumberingSignatureCache m_numberingSignatureCache;
  // The signature counted over the whole text and every run.
  unsigned long long CountNumberingSignature() const;
  mutable unsigned long long m_nLaidOutNumbering = ~0ULL;
  // Set by the layout for its runs: whether the signature differs from the laid out one.
  mutable bool m_bNumberingChanged = true;
  // The label room (pixels) each line was broken with by the last layout, kept with the
  // lines as they are inserted and removed; -1 where unknown, and unknown for every line
  // when the table does not have one entry per line. Where the numbering changed, a line
  // whose label's room is still the one it was broken with keeps its break.
  int GetLaidOutLabel(int nLine) const {
    return m_arrLineLabel.GetSize() == GetLineCount() ? static_cast<int>(m_arrLineLabel[nLine]) : -1;
  }
  void SetLaidOutLabel(int nLine, int nPixels);
  // How the last layout broke each line (the width of its band, whether it stood beside a wrap
  // block, how it ended and its length, packed by the layout), kept with the lines as the label
  // room is; -1 where unknown, and for every line when the table does not have one entry per
  // line. A line above an edit laid out again into the band it had takes its old break.
  int GetLaidOutBreak(int nLine) const {
    return m_arrLineBreak.GetSize() == GetLineCount() ? static_cast<int>(m_arrLineBreak[nLine]) : -1;
  }
  void SetLaidOutBreak(int nLine, int nBreak);
  // Gives the paragraphs of the selection (or of the caret) the format word; -1 removes the
  // numbering. With bKeepList 0 a whole numbered list changes with it.
  void ApplyParaFormat(int nWord, BOOL bKeepList);
  // Gives each paragraph of the selection (or of the caret) the word newWord makes of its own
  // word, with one undo record.
  void ApplyParaFormatEach(const std::function<WORD(WORD)>& newWord);
  // The numbered paragraphs and headings of [nStart, nEnd) (whole paragraphs) take the plain
  // paragraph descriptor of their numbering; for empty paragraphs an edit makes beside one.
  // No undo record and no layout.
  void RemoveNumberingOf(int nStart, int nEnd);

  // ---- Object lists ----

  // Index of the object in the list its layout mode selects (or in *ppList when that is
  // set); *ppList receives the list used. -1 when absent.
  int FindObjectIndexInList(const CDrawObject* pObject, CObArray*& pList) const;
  // The list that holds objects of the layout mode (the base's object array for inline).
  CObArray* GetListForMode(BYTE nMode);
  // Appends a floating object to the list its layout mode selects; the area owns it then.
  void AddFloatingObject(CDrawObject* pObject);
  // In-front objects, then behind objects; the cursor starts at 0. Null after the last.
  CDrawObject* NextFloatingObject(int& nCursor) const;
  // The first other object of NextFloatingObject with the same type id whose IsSamePick
  // accepts the given object (a construction point placed where one exists already); null
  // when none, or when the given object is no geometry object.
  CDrawObject* FindMatchingFloatingObject(const CDrawObject* pObject) const;
  // Selection cycling among the floating objects that overlap the selected object: the
  // in-front, wrap and behind lists, each from its last object to its first, figures left
  // out. The next candidate after the selected object becomes the selection (the first one
  // when none follows). In add mode members of the multi-selection are skipped and the one
  // found takes the old selection's place in the group; in remove mode only members count
  // and the one found is exchanged with the object last taken out of the group. Answers the
  // new selection, null when nothing changed (no selection, no engine, no candidate).
  CDrawObject* SelectNextObject();
  // The object a click last took out of the engine's multi-selection (the area mouse
  // handling notes it); selection cycling in remove mode puts it back. Only an address: the
  // object may be gone since, so users look it up in their lists before touching it.
  static void NoteRemovedFromGroup(CDrawObject* pObject);
  static CDrawObject* GetLastRemovedFromGroup();
  // The text area of the innermost text box or graph box (header and footer boxes count as
  // text boxes) whose rectangle holds the point (document units): the in-front list, the
  // wrap list, the inline objects and the behind list are searched in that order, and the
  // first box found is searched again inside. Null when no box holds the point.
  CPaibanArea* FindTextBoxAreaAt(int x, int y);

  // Reads the chunks of a pasted object block into the array: chunk 1031 an object list,
  // chunk 1036 one object (type id and body; its insertion is recorded for undo). A type id
  // the program does not know ends the reading; the objects read before it stay.
  void ReadPastedObjects(CFile* pFile, CObArray& objects);

  // ---- Text wrap (the wrap source) ----

  // 0 adds the object's band, 1 removes it, other values remove and add it again.
  void UpdateAroundBlocks(CDrawObject* pObject, int nOperation);
  void PlacePastedObjects(CObArray& objects);

  // Floating objects a layout places as it reaches their paragraph, so that a text read with
  // its objects (an import) is laid out once, the objects standing where their paragraphs
  // finally are. Each object is already in the list of its layout mode; the layout anchors it
  // on the first line that starts at or after nPos (its paragraph's start: a text edit before
  // it moves the position), x from the area's left and its top nOffset below the paragraph's
  // top (the line's top less the room above it), and adds its band when text wraps it.
  void QueueParagraphAnchor(CDrawObject* pObject, int nPos, int x, int nOffset);
  BOOL HasQueuedAnchors() const { return m_anchorQueue.HasQueued(); }
  // Places the queued objects whose position is at or before nLineStart on line nLine, whose
  // top is nTop; TRUE when one was placed. Lines below nLine may still have their tops of
  // before the layout: they take no part in the placing.
  BOOL PlaceQueuedAnchors(int nLine, int nLineStart, int nTop);
  // Those no layout reached go on the line that holds their position, and the queue empties.
  void PlaceRemainingAnchors();

  // ---- Hyperlinks ----

  int GetHyperLinkCount() const { return m_arrHyperLinks.GetSize(); }
  tagHyperLink* GetHyperLink(int nIndex) const { return m_arrHyperLinks[nIndex]; }
  // Takes ownership; answers the index.
  int AddHyperLink(tagHyperLink* pLink);
  // First link whose range holds the position (start <= pos < end), null when none.
  tagHyperLink* FindHyperLinkAt(int nPos) const;

  // ---- Text ----

  // Empties the text and the attribute words; the first run and the first line end at 0.
  void ClearText();

  // ---- Table rows ----

  // Keeps the vertical merges of the table at or near the line consistent.
  void UpdateTableMerges(int nLine);
  // Value of a cell: 0 number, 1 text (*ppText: a new string the caller deletes), 2 formula
  // value, 3 formula error, 4 no such cell.
  int GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const;

  // ---- Engine services (the engine overrides these; see the file comment) ----

  virtual int GetParaDescrCount() const;
  virtual CParaDescr* GetParaDescr(int nIndex) const;
  virtual int GetItemDescrCount() const;
  // The numbering record a format word of 30000 and above names; FALSE when none.
  virtual BOOL GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const;
  // The class form of that record, null where the engine keeps none.
  virtual CItemDescr* GetItemRecord(WORD nWord) const;
  // Label text of a numbering record for a counter (the record's format routine).
  virtual void FormatNumberingLabel(WORD nWord, const tagNumberingRecord& record, int nCounter, int nLevel,
                                    const int* pLevelCounters, CString& strText) const;
  // The selection anchor of the area being edited, -1 when none.
  virtual LONG GetSelectionAnchor() const;
  // Takes the request; FALSE when the history refused it.
  virtual BOOL PushUndoRecord(const tagUndoRequest& request);
  // Embedded link-target files: the file a link belongs to (-1 when none), and attaching a
  // link read from a file to the file of that index (the table grows with empty records).
  virtual int FindLinkTargetFile(const tagHyperLink* pLink) const;
  virtual void AttachLinkTargetFile(int nIndex, tagHyperLink* pLink);
  virtual int GetLinkTargetFileCount() const;
  // Follows a link (opens its target).
  virtual BOOL OpenLinkTarget(tagHyperLink* pLink);
  virtual void ScrollCaretIntoView();

  // Forgets a link that is being deleted (its link-target file no longer lists it).
  virtual void DetachLinkTargetFile(tagHyperLink* pLink);
  // Engine state read when a click may follow a link: the press being replayed as a double
  // click, the selected object; and ending the engine's button-down state.
  virtual BOOL IsReplayingDoubleClick() const;
  virtual CDrawObject* GetSelectedObject() const;
  virtual void EndButtonDown();

  // Undo requests recorded by areas without an engine (GetRecordedUndoRequests), oldest
  // first; ClearRecordedUndoRequests forgets them.
  static int GetRecordedUndoCount();
  static const tagUndoRequest& GetRecordedUndo(int nIndex);
  static void ClearRecordedUndoRequests();

  // ---- Fields, in declaration order ----

  CRunFormatArray m_arrRunFormat;         // format word per run
  CLineTable m_arrRunEnd;                 // exclusive end position per run
  CObArray m_arrFrontObjects;             // owned, layout mode 64
  CObArray m_arrBehindObjects;            // owned, layout mode 128 and other floating modes
  CObArray m_arrWrapObjects;              // owned, layout modes 16, 32, 48
  CGapWordArray m_arrWrapSegment;         // per line
  CGapLongArray m_arrLineLabel;  // see GetLaidOutLabel
  CGapLongArray m_arrLineBreak;  // see GetLaidOutBreak
  CArray<CAroundBlock, const CAroundBlock&> m_arrAroundBlocks;
  // The wrap blocks by anchor line (see FindBlocksAnchoredOn).
  mutable CBlockAnchorIndex m_blockAnchors;
  CArray<tagHyperLink*, tagHyperLink*> m_arrHyperLinks;  // owned
  BYTE m_nCellVAlign;

 private:
  // The paragraph ParagraphFromPosition found last (a hint it checks before using).
  mutable int m_nLastParagraph = 0;

 protected:
  // The engine of the area's document as a paragraph area, when it is another area than
  // this one (the services forward to it).
  CParaPaibanArea* GetEngineParaArea() const;
  // Makes the run tables sound: rising ends that finish at the text length, one word per
  // run. FALSE when they had to be rebuilt.
  BOOL CheckRuns();
  // Deletes the links (each leaves its link-target file first).
  void DeleteHyperLinks();
  // The floating list a list tag of the file names (in front, behind, wrap), null for another
  // tag.
  CObArray* FloatingListOfTag(WORD nTag);
  // Writes the three lists given for the in-front, behind and wrap lists (the area's own, or
  // the part of them a range holds), those that are not empty, and after them the links
  // between two of them.
  void SaveFloatingLists(CFile* pFile, const CObArray* const (&lists)[3]) const;
  // The objects of the lists written with a dependent in another of them, sorted.
  std::vector<const CDrawObject*> ObjectsLinkedAcrossLists(const CObArray* const (&lists)[3]) const;
  // Writes the links of those objects (chunk 1046); reads them, linking what the lists read
  // before hold. An object named outside its list is damage; a dependent named outside its
  // list or in an unknown list is left out.
  void SaveListLinks(CFile* pFile, const CObArray* const (&lists)[3],
                     const std::vector<const CDrawObject*>& objects) const;
  void LoadListLinks(CFile* pFile);
  // Link-target files of an area without engine (its own table where an engine's area uses
  // the engine's): the links of each file.
  CArray<CPtrArray*, CPtrArray*> m_arrOwnLinkFiles;

 private:
  mutable std::unique_ptr<CNumberingCheckpoints> m_pNumberingCheckpoints;
  // The objects queued for the next layout (see QueueParagraphAnchor).
  CParagraphAnchorQueue m_anchorQueue;
};

// A table row (CTable, type id 9700) as the areas see it: the table source implements this
// beside its CDrawObject base. Rows of one table stand on consecutive lines.
class CTableRowAccess {
 public:
  virtual ~CTableRowAccess() = default;
  virtual int GetCellCount() const = 0;
  // Column boundaries: cell count + 1 values, 0.01 mm from the row's left edge.
  virtual LONG GetColumnX(int nBoundary) const = 0;
  // The cell's text area, null when the cell has none.
  virtual CPaibanArea* GetCellArea(int nColumn) const = 0;
  // Vertical merge: 0 none, n > 0 spans n rows below, -1 covered, -2 last covered.
  virtual SHORT GetCellRowSpan(int nColumn) const = 0;
  virtual void SetCellRowSpan(int nColumn, SHORT nSpan) = 0;
  // Whether the cell holds a formula; its result state (0 number, 1 text, 2 value, above 2
  // error) and cached value.
  virtual BOOL CellHasFormula(int nColumn) const = 0;
  virtual int GetCellResultState(int nColumn) const = 0;
  virtual double GetCellResultValue(int nColumn) const = 0;
  // Index of the column whose span holds x (document units, or canvas pixels with bPixels);
  // 0 with fewer than two cells.
  virtual int ColumnAtX(int x, BOOL bPixels) const = 0;
  // The first row of the row's table.
  virtual CDrawObject* GetFirstRow() const = 0;
  // The number of cells a new row is set up with (before InitAfterInsert).
  virtual void SetCellCountForInsert(int) {}
};

// The table-row interface of an object, null when it is no table row.
CTableRowAccess* AsTableRow(CDrawObject* pObject);

// Whether the object is a member of the multi-selection group of the engine (the top of an
// owner chain); FALSE without an engine or a group.
BOOL IsMultiSelectionMember(const CDrawObject* pEngine, const CDrawObject* pObject);

// After an object in the text flow (inline, or with text wrapped around it before or now)
// changed its frame from rcOld: its wrap band is made again (or dropped when it no longer
// wraps) and its area lays out from its anchor line down to at least the lower of the old and
// new bottom edges. Objects floating in front of or behind the text move no text.
void ReflowAroundObject(CDrawObject* pObject, const CRect& rcOld, BOOL bWasWrapped);
