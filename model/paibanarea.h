// CPaibanArea: the abstract base of every typesetting area (the document body, the text of a
// floating frame, a formula slot, a table cell, a pinyin label).
//
// Content model. The text is one GBK byte string that always ends with '\r'; beside it lies
// exactly one 16-bit attribute word per byte:
//   0 .. 0x7FFE     index into the document's font table (the font of this byte, of the lead
//                   byte for a double-byte character)
//   0x7FFF          trail byte of a double-byte character
//   0x8000 + i      placeholder (a blank) of object i of the area's object list
// '\r' ends a paragraph, 12 is a typed page break. The area owns its embedded objects; removing
// object i renumbers every placeholder above 0x8000 + i down by one.
//
// Persistent body (Save / Load):
//   the drawing-object body (anchor, x, y, width, height, chunk 2000 with the levels'
//   property chunks, chunk 1999, end tag)
//   chunk 1012   text bytes and one NUL
//   chunk 1013   the attribute words, 2 bytes each
//   chunk 1030   the object list (only when it is not empty)
//   end tag
// An object list chunk holds chunks 1036 (u32 type id + the object's body) and, when some
// object has dependents, chunk 1037 (the construction links by list index), then an end tag.
//
// A body read from a file is checked before it is used: one word per text byte, the text
// ends with '\r' and holds no NUL, every placeholder names an object of the list (each at
// most once), every trail mark follows a character byte and every font index lies inside
// the document's font table. A body that breaks these raises the damaged-file error.
#pragma once

#include <climits>
#include <vector>

#include "model/drawobject.h"
#include "model/gaptext.h"
#include "model/gapwordarray.h"
#include "model/hyperlink.h"
#include "model/objecttypeid.h"
#include "platform/core/coll_array.h"

class CParaDescr;
class CItemDescr;
class CAroundBlock;
class CColumnAreaInfo;

// Attribute word values.
enum : WORD {
  ATTR_TRAIL_BYTE = 0x7FFF,
  ATTR_OBJECT = 0x8000,  // + index of the object in the object list
};

// Chunk tags of the area body and of object lists.
enum : WORD {
  AREA_CHUNK_TEXT = 1012,
  AREA_CHUNK_ATTRIBUTES = 1013,
  AREA_CHUNK_OBJECTS = 1030,
  AREA_CHUNK_FRONT_OBJECTS = 1031,   // also a figure written by SaveObjectChunk
  AREA_CHUNK_BEHIND_OBJECTS = 1032,
  AREA_CHUNK_WRAP_OBJECTS = 1033,
  AREA_CHUNK_OBJECT = 1036,
  AREA_CHUNK_LINKS = 1037,
};

// Type id of the figure group (CGeometryCombo).
enum : LONG { FIGURE_TYPE_ID = ObjectTypeId::GeometryCombo };

// GBK: a double-byte character is a lead byte 0x81..0xFE followed by a trail byte
// 0x40..0xFE other than 0x7F.
inline bool IsGbkLeadByte(BYTE c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsGbkTrailByte(BYTE c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Construction links and figure joins as the object-list reader and writer see them. The
// geometry classes own these links; they install the hooks when they are part of the
// program. Without hooks no object has dependents and no object is a figure.
struct tagObjectLinkHooks {
  // Dependents of an object, in order (a figure's dependents are its members).
  int (*pfnGetDependentCount)(const CDrawObject* pObject);
  CDrawObject* (*pfnGetDependent)(const CDrawObject* pObject, int nIndex);
  void (*pfnAppendDependent)(CDrawObject* pObject, CDrawObject* pDependent);
  // Construction parents of an object, in order.
  int (*pfnGetParentCount)(const CDrawObject* pObject);
  CDrawObject* (*pfnGetParent)(const CDrawObject* pObject, int nIndex);
  void (*pfnInsertParent)(CDrawObject* pObject, int nIndex, CDrawObject* pParent);
  // Figure groups and their hot joins. A join read from a file holds two member indexes
  // (signed 16-bit values) that the loader replaces by the members they name.
  BOOL (*pfnIsFigure)(const CDrawObject* pObject);
  int (*pfnGetJoinCount)(const CDrawObject* pFigure);
  void (*pfnGetJoinIndexes)(const CDrawObject* pFigure, int nJoin, int* pFirst, int* pSecond);
  void (*pfnSetJoinMembers)(CDrawObject* pFigure, int nJoin, CDrawObject* pFirst, CDrawObject* pSecond);
  void (*pfnRemoveJoin)(CDrawObject* pFigure, int nJoin);
  // The engine's transient multi-selection figure, which a document save leaves out.
  BOOL (*pfnIsTransientFigure)(const CDrawObject* pObject);
};
// Installs the hooks (copied); null removes them.
void SetObjectLinkHooks(const tagObjectLinkHooks* pHooks);
const tagObjectLinkHooks& GetObjectLinkHooks();

// Makes a picture object of the bytes, whose format the file-name extension names (with or
// without its dot), framed nWidth x nHeight (0.01 mm) when both are positive, else at the
// picture's natural size; null when the bytes do not decode. The picture object's source
// installs it; without it no picture is made.
typedef CDrawObject* (*PFN_MAKE_PICTURE)(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, int nWidth,
                                          int nHeight);
void SetPictureMaker(PFN_MAKE_PICTURE pfn);
CDrawObject* MakePictureObject(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, int nWidth, int nHeight);

// 0.01 mm to twips, rounded half up (the RTF writers' lengths).
int HimetricToRtfTwips(int nHimetric);

class CPaibanArea : public CDrawObject {
  DECLARE_DYNAMIC(CPaibanArea)
 public:
  explicit CPaibanArea(CDrawObject* pParent);
  ~CPaibanArea() override;

  // ---- Operations of CDrawObject that every area implements ----

  void CopyFrom(const CDrawObject* pSource) override;
  void ClearContent() override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  // Gives an empty area its "\r" with the document's first font, or with a copy of it of
  // the given size (twips) when one above 0 is given.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void Refresh() override;
  void BroadcastUpdate() override;
  CPaibanArea* GetFirstChildArea() const override;
  int GetContextFontHeight() const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  CPaibanArea* GetCaretTargetArea(UINT nKey, BOOL bEntering) override;
  void RemapFontIndexes(const CWordArray& oldToNew) override;
  HCURSOR GetCursor(int x, int y) override;

  // Services of typesetting areas.
  BOOL IsTypesettingArea() const override;
  CPaibanArea* AsPaibanArea() override;
  int FindObjectPosition(const CDrawObject* pObject) const override;
  int GetTextLength() const override;
  WORD GetCharAttribute(int nPos) const override;
  CRect& GetLineRect(int nLine, CRect& rc) const override = 0;
  int GetLineAscent(int nLine) const override = 0;
  int GetLineContentWidth(int nLine) const override;
  BOOL LimitsObjectSize() const override;
  BOOL RemoveObject(CDrawObject* pObject) override;
  CObArray* GetObjectList() override;

  // ---- Operations the area adds, in slot order ----

  virtual BOOL IsDocumentFlow() const;
  virtual BOOL WantsCaret() const;
  virtual BOOL IsLabelTextArea() const;
  virtual BOOL KeepsCaretInside() const;
  virtual int GetLineCount() const = 0;
  virtual int GetLineStart(int nLine) const = 0;
  virtual int GetLineEnd(int nLine) const = 0;
  virtual int GetLineTop(int nLine) const = 0;
  virtual int GetLineHeight(int nLine) const = 0;
  virtual WORD GetLineWrapWord(int nLine) const;
  virtual WORD GetLineColumn(int nLine) const;
  virtual void SetLineEnd(int nLine, int nValue) = 0;
  virtual void SetLineTop(int nLine, int nValue) = 0;
  virtual void SetLineHeight(int nLine, int nValue) = 0;
  virtual void SetLineAscent(int nLine, int nValue) = 0;
  virtual void SetLineWrapWord(int nLine, WORD nWord);
  virtual void SetLineColumn(int nLine, WORD nColumn);
  virtual BOOL LineEndsParagraph(int nLine) const;
  virtual BOOL ShowsParagraphMark(int nLine) const;
  virtual int LineFromPosition(int nPos) const;
  // Start and end of the line's text; TRUE when the line ends a paragraph.
  virtual BOOL GetLineTextRange(int nLine, int& nStart, int& nEnd) const = 0;
  virtual int GetLineWidth(int nLine) const;
  // Moves the caret out of a child area at its edge; TRUE when the key was taken.
  virtual BOOL PassKeyToParent(UINT nKey, BOOL bShift);
  virtual BOOL InsertAreaText(CPaibanArea* pSource, BOOL bGroup);
  virtual BOOL FindObject(CDrawObject* pPattern, BOOL bBackward);
  virtual int GetPageOfLine(int nLine) const;
  virtual BOOL OnChar(UINT nChar);
  virtual BOOL OnKeyDown(UINT nKey, BOOL bNoEnter);
  virtual BOOL OnMouseMove(int x, int y);
  virtual BOOL OnLButtonDown(int x, int y);
  virtual BOOL OnLButtonUp(int x, int y);
  virtual void DrawLine(Gdiplus::Graphics* pGraphics, int nLine);
  virtual void InsertLine(int nIndex, int nEnd, int nHeight, int nAscent);
  virtual BOOL RemoveLines(int nFirst, int nCount);
  virtual void ShiftAnchoredObjects(int nLine, int nDelta);
  // Spacing of a line: above it, below the previous line, below it; returns above + below.
  virtual int GetLineSpacing(int nLine, int* pAbove, int* pPrevBelow, int* pBelow) const = 0;
  virtual void ShiftPositions(int nDelta, int nPos);
  // Format word of the line; offsets of its alignment and the extra pixels (with their
  // fraction) after each break unit of a spread line but its last.
  virtual int ComputeLineAlignment(int nLine, int* pTextOffset, int* pLabelOffset, int* pLabelX, double* pGapExtra,
                                   CString* pLabel) const;
  virtual int GetNumberingWidth(int nLine, int* pWidth, int* pLabelOffset, BOOL bBuild) const;
  virtual int ParagraphFromPosition(int nPos) const;
  // Whether a line starting at the position begins its paragraph's text: it follows a
  // paragraph end, or the page break that a paragraph end carries on its own line ("\r\f").
  BOOL StartsParagraphText(int nPos) const;
  virtual WORD GetParaFormatWord(int nParagraph) const;
  // Numbering record of a format word and its paragraph descriptor; -1 = no paragraph format.
  virtual int GetParaFormat(WORD nWord, CItemDescr** ppItem, CParaDescr** ppPara) const;
  virtual BOOL IsMathInput() const;
  virtual BOOL IsChemistryInput() const;
  virtual int FindObjectIndex(const CDrawObject* pObject, const CObArray* pList) const;
  // (RemoveObject of CDrawObject takes the slot of the area's RemoveObject.)
  virtual void SaveRange(CFile* pFile, int nStart, int nEnd, BOOL bAnchored) const;
  virtual void SaveObjectChunk(CFile* pFile, CDrawObject* pObject) const;
  virtual void RebuildAfterLoad();
  virtual void SaveRangeFormats(CFile* pFile, int nStart, int nEnd) const;
  virtual int GetColumnSection(int nLine) const;
  virtual CColumnAreaInfo* GetColumnInfo(int nLine) const;
  virtual CAroundBlock* FindAroundBlock(int y, int y2) const;
  virtual CAroundBlock* GetLineAroundBlock(int nLine) const;
  // ---- RTF (CAreaRtfWriter writes; the picture insertion is in model/areaedit.cpp) ----
  //
  // A picture of the bytes put in at the text position (layout modes 1 and 3 here; the
  // paragraph area places the floating modes too), at (nLeft, nTop) and, when the box is not
  // empty, of its size. Null when nothing was made.
  virtual CDrawObject* InsertPicture(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, BYTE nMode, int nPos,
                                     int nLeft, int nTop, int nRight, int nBottom);
  virtual CDrawObject* InsertPictureData(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, BYTE nMode, int nPos,
                                         int nLeft, int nTop, int nRight, int nBottom);
  virtual void WriteRtf(CString& strOut, const CWordArray* pFontMap, CDWordArray& colors) const;
  virtual void WriteRtfParagraphEnd(int nPos, CString& strOut) const;
  virtual void WriteRtfParagraphFormat(int nPos, CString& strOut) const;
  virtual void WriteRtfParagraphShapes(int nPos, CString& strOut) const;
  // One picture or floating shape, its rectangle raised by nYOffset; nothing for an object
  // that gives no picture.
  virtual void WriteRtfObject(CDrawObject* pObject, CString& strOut, int nYOffset) const;
  // The blip word of the extension (compared without its dot and case) and the bytes as hex
  // digits, 64 bytes a line.
  static void WriteRtfPictureData(CString& strOut, const BYTE* pData, DWORD nSize, LPCSTR pszExtension);

  // ---- Line layout (LayoutAreaLines in model/layout.h does it) ----

  // Breaks the text into lines from nStartLine (>= 0; -1000000 the whole area without an
  // early stop; -1000001 the same without laying out the parent area afterwards; any other
  // negative value line 0 with the early stop) and stops at the first stable line: for
  // nStopY > 0 only once the lines reach below nStopY, for 0 at or after the start line, for
  // a negative value at the first one. Returns the line count.
  int LayoutLines(int nStartLine, int nStopY);

  // ---- Editing, search and positions (model/areaedit.cpp, CAreaKeyHandler, CAreaMouseHandler
  //      and model/areasearch.h; the engine services they use are in model/areaedit.h) ----

  // Searches the pattern area's text from nStart; a hit becomes the selection.
  BOOL FindText(CPaibanArea* pPattern, int nStart) override;
  void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) override;
  void ApplyFont(const CFontDescr* pFont) override;
  void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values, BOOL bWholeText);
  BOOL EnterChildArea(UINT nKey, BOOL bShift, BOOL bFromCaret);
  // Drops the selection; nDirection < 0 leaves the caret at its start, > 0 at its end.
  void CollapseSelection(int nDirection);
  void ScrollToLine(int nLine, BOOL bFlag);
  void DeleteSelection();
  void DeleteCharAtCaret(BOOL bBackspace);
  BOOL InsertSymbol(UINT nCommand);
  void InsertTableRowAt(int nPos, CDrawObject* pRow);
  // Inserts a table at the position: a paragraph end first when bParagraphEnd is set, then one
  // " \r" line per row, each a new table row of nColumns cells in the size of the font at the
  // position; lays the area out from the line and answers the first row (null when the table
  // rows are not part of the program).
  CDrawObject* InsertTableRows(int nPos, int nColumns, int nRows, BOOL bParagraphEnd);
  // The point (canvas pixels) becomes the caret point of the position returned.
  int PositionFromPoint(CPoint& pt, int* pLine);
  BOOL FindObjectInList(CObArray* pList, CDrawObject* pPattern, BOOL bFromStart);

  // ---- Engine services (the engine, itself an area, overrides these) ----

  // The display scale (1.0 = 100 %). Measuring sets it to 1.0 for its run.
  virtual double GetZoom() const;
  virtual void SetZoom(double dZoom);
  // Twips to device pixels at the zoom and the horizontal resolution.
  virtual int TwipsToPixels(int nTwips) const;

  // The engine of the area's document as an area (null without one).
  CPaibanArea* GetEngineArea() const;
  // Number of entries of the document's font table (0 without an engine).
  int GetFontCount() const;

  // ---- Content queries (positions are byte indexes into the text) ----

  BOOL IsTrailByte(int nPos) const;
  // Whether a double-byte character starts at nPos (its next word is a trail mark).
  BOOL IsLeadByteAt(int nPos) const;
  int GetFontIndexAt(int nPos) const;
  int GetTextFontIndexAt(int nPos) const;
  CDrawObject* GetObjectAt(int nPos) const;
  CDrawObject* GetObjectOfClassAt(int nPos, CRuntimeClass* pClass) const;
  // Table rows (CTable, type id 9700; each stands at the start of its own line): the row
  // at the line's start (null for a line outside the line table or without a row), and
  // the n-th line that starts with a row, counting from 0 in line order.
  CDrawObject* GetTableAtLine(int nLine) const;
  CDrawObject* GetTableRow(int n) const;
  // Appends bytes with attribute word 0 and moves the tables on (ShiftPositions at the old
  // length); answers the number of bytes appended (0 for an empty text).
  int AppendText(LPCSTR pszText);
  // Rotation (0.01 degree) and centre of the floating frame that encloses the area.
  virtual int GetFrameRotation(CPoint* pCentre) const;

  // ---- Content changes ----

  // Marks the trail bytes of the double-byte characters in [nStart, nEnd) (nEnd < 1: the
  // text length); returns the end used.
  int MarkTrailBytes(int nStart, int nEnd);
  BOOL SetRangeFont(int nStart, int nEnd, const CFontDescr& font);
  void ShiftFloatingAnchors(int nLine, int nDelta);
  // Keeps a stored range [s, e) in step with an edit: nDelta >= 0 bytes inserted at nPos,
  // or -nDelta bytes removed from nPos. A range that was removed entirely becomes (-1, -1).
  static void ShiftTextRange(int nPos, int nDelta, int& nStart, int& nEnd);
  CDrawObject* CreateFloatingObject(LONG nTypeId, BYTE nMode, int nIgnored, int nLeft, int nTop, int nRight,
                                    int nBottom, const POINT* pPoints);
  void PlaceHostedWindows();

  // ---- Persistence ----

  // Writes the list chunk. The links chunk names both ends by index in this list; the objects
  // in pLinkedElsewhere (sorted) keep their dependents out of it: the caller writes their links
  // itself, naming ends in other lists.
  void SaveObjectList(CFile* pFile, const CObArray& list, WORD nListTag, BOOL bDocument,
                      const std::vector<const CDrawObject*>* pLinkedElsewhere = nullptr) const;
  // Reads the payload of an object-list chunk (the stream stands at its first nested chunk).
  // With bFinish the objects read are checked for their construction parents and the figure
  // joins get their members; a caller that links objects of several lists afterwards passes
  // FALSE and calls FinishLoadedLinks itself.
  void LoadObjectList(CFile* pFile, CObArray& list, BOOL bFinish = TRUE);
  // The objects of the list from nFirst on: one that cannot exist without the objects it is
  // built on and came without them is damage; figure joins naming members by index get the
  // members (a join naming a member the figure does not have is dropped).
  void FinishLoadedLinks(CObArray& list, int nFirst);
  // Checks the content read from a file (see the file comment); raises the damaged-file
  // error when it is not sound.
  void CheckLoadedContent() const;

  // ---- Text measuring (the functions of model/measure.h do it) ----

  CSize& MeasureRange(CSize& size, int nStart, int nLength, int* pAscent, CDrawObject** ppObject,
                      BOOL bHimetric) const;
  int FitRange(int nStart, int nEnd, int nWidth, CSize& size) const;
  // Bytes of the break unit at a position (a word with its trailing blanks, a double-byte
  // character, an object or another single byte; 0 at a paragraph or page end). The scan stops
  // after nMaxLength bytes, so a result of nMaxLength or more may be the start of a longer unit.
  int GetBreakUnitLength(int nPos, int nMaxLength = INT_MAX) const;
  // Bytes of the unit a line keeps whole at a position: the break unit with the ones that stay
  // with it, as the typesetting rules of Chinese text want them. A closing mark (、，。；：？！
  // and the closing quotes and brackets, Chinese and Latin) or a blank stays with what stands
  // before it, an opening quote or bracket with what follows it, and a superscript or
  // subscript template with the character or word it follows without a blank (one attached to
  // its neighbour also with the object that is its base); other objects keep their own units.
  // Lines are broken, spread and walked by these units; the scan is bounded as
  // GetBreakUnitLength's.
  int GetJoinedUnitLength(int nPos, int nMaxLength = INT_MAX) const;
  int MeasureLine(int nLine) const;
  CPoint& PositionToPoint(CPoint& pt, int nPos, int* pLine, BOOL bAtLineEnd) const;
  int PositionFromX(int nLine, int x, CPoint* pPoint) const;

  // ---- Fields ----

  CGapText m_strText;       // GBK bytes, ends with '\r'
  CGapWordArray m_arrAttr;  // one word per text byte
  CObArray m_arrObjects;    // owned CDrawObject pointers
  LONG m_nCaret;            // byte position of the caret
};

// Process-wide switches read by the areas.
extern BOOL g_bShowParagraphMarks;
extern BOOL g_bMathMode;
