// CRtfParse: reads an RTF text held whole in memory into a typesetting area. The text's length
// is given (or taken up to a NUL): raw zero bytes inside it, such as binary picture data, do not
// end it and are no content.
// The tokenizer reads groups, control words with their optional signed parameter, control
// symbols, hexadecimal byte escapes and the optional-destination mark; a stack of at most 63
// saved groups keeps the character, paragraph, section and document properties. The font and
// colour tables are read by their own sub-readers. Text goes into the target area in runs,
// each with the font record its character properties give, and every paragraph end takes
// the paragraph record of the paragraph properties.
//
// Bytes above 0x7F (hexadecimal escapes and plain bytes of the text) are characters of the code
// page of the current font's character set, or of the document's ("ansicpg"; GBK when the text
// names none, and for fonts of the ANSI or default set): text in another code page is converted
// to GBK, and a character GBK cannot hold (of a code page, or written as a Unicode character)
// comes in as "?" and is counted.
//
// Damaged input is handled soundly: "\binN" skips at most the bytes the text still holds and
// never reads them as RTF; skipped groups honour escapes and binary data; nothing the text
// announces is allocated beyond what it actually holds; nothing recurses.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/rtf/rtfstyleindex.h"
#include "engine/units.h"
#include "platform/core/types.h"

class CDrawObject;
class CGeometryObject;
class CPaibanArea;
class CPelmora;
class CFontDescr;

enum RtfError {
  RTF_OK = 0,
  RTF_ERROR_UNMATCHED_CLOSE = 1,  // a '}' without an open group
  RTF_ERROR_NESTING = 2,          // more than 63 nested groups
  RTF_ERROR_OPEN_GROUPS = 3,      // groups still open at the end of the text
  RTF_ERROR_TABLE = 5,            // a keyword whose table entry is inconsistent
  RTF_ERROR_END_OF_TEXT = 7,      // the text ended inside a control word or a font name
};

enum RtfKind : BYTE {
  RTF_KIND_CHARACTER,
  RTF_KIND_DESTINATION,
  RTF_KIND_PROPERTY,
  RTF_KIND_SPECIAL,
  RTF_KIND_TABLE,
  RTF_KIND_IGNORE,
};

struct RtfKeyword {
  const char* m_pszKeyword;
  int m_nDefault;
  BOOL m_bUseDefault;
  RtfKind m_nKind;
  int m_nIndex;
};

// Property sets of a property-table row.
enum RtfPropertySet : BYTE {
  RTF_SET_CHARACTER,
  RTF_SET_PARAGRAPH,
  RTF_SET_SECTION,
  RTF_SET_DOCUMENT,
  RTF_SET_SHAPE,
  RTF_SET_PICTURE,
};

struct RtfProperty {
  BYTE m_nAction;  // 0 reset the set to its defaults, 1 store as a byte, 2 store as an int
  RtfPropertySet m_nSet;
  BYTE m_nPlace;   // field of the set
};

// Every keyword the reader knows, in lookup order.
constexpr int RTF_KEYWORD_COUNT = 109;
constexpr int RTF_PROPERTY_COUNT = 57;
constexpr int RTF_MAX_GROUPS = 63;
constexpr int RTF_FACE_NAME_MAX = 31;

extern const RtfKeyword g_RtfKeywordTable[RTF_KEYWORD_COUNT];
// The table's first entry of the word, compared without case; null when none.
const RtfKeyword* FindRtfKeyword(const std::string& strWord);
extern const RtfProperty g_RtfPropertyTable[RTF_PROPERTY_COUNT];

// Fields of the property sets (places of the property table).
enum RtfCharField { CHP_BOLD, CHP_UNDERLINE, CHP_ITALIC, CHP_FONT, CHP_FORE, CHP_BACK, CHP_SIZE, CHP_SUPER, CHP_SUB, CHP_COUNT };
enum RtfParaField { PAP_LEFT, PAP_RIGHT, PAP_FIRST, PAP_ALIGN, PAP_BEFORE, PAP_AFTER, PAP_LINE, PAP_MULT, PAP_COUNT };
enum RtfSectField { SEP_COLUMNS, SEP_BREAK, SEP_PGNX, SEP_PGNY, SEP_PGNFORMAT, SEP_HEADERY, SEP_FOOTERY, SEP_COUNT };
enum RtfDocField {
  DOP_PAPERW, DOP_PAPERH, DOP_MARGL, DOP_MARGT, DOP_MARGR, DOP_MARGB, DOP_PGNSTART, DOP_FACING, DOP_LANDSCAPE, DOP_COUNT
};
enum RtfShapeField { SHP_LEFT, SHP_RIGHT, SHP_TOP, SHP_BOTTOM, SHP_HANCHOR, SHP_VANCHOR, SHP_WRAP, SHP_WRAPSIDE, SHP_COUNT };
enum RtfPictField {
  PIC_KIND, PIC_W, PIC_H, PIC_GOALW, PIC_GOALH, PIC_SCALEX, PIC_SCALEY, PIC_CROPT, PIC_CROPB, PIC_CROPL, PIC_CROPR,
  PIC_UP, PIC_DN, PIC_COUNT
};

struct RtfFontEntry {
  int m_nNumber = 0;
  BYTE m_nCharSet = 0;
  char m_szFace[RTF_FACE_NAME_MAX + 1] = {};
  BYTE m_nPitch = 0;
  BYTE m_nFamily = 0;
};

// A picture read from the text, put into the area once its text is there.
struct RtfPicture {
  std::vector<BYTE> data;
  std::string strExtension;  // "emf", "png", "jpg", "bmp" or "wmf"
  BYTE nMode = 1;            // layout mode
  int nLeft = 0;             // 0.01 mm; for a floating picture from its paragraph's first line
  int nTop = 0;
  int nRight = 0;
  int nBottom = 0;
  int nPos = 0;              // in the read text
  int nBaseline = 0;         // 0.01 mm the picture reaches below the baseline ("dn"; "up" negative)
  BOOL bObject = FALSE;      // the presentation picture of an embedded object
  // An embedded object's own data ("objdata"): what stands for the object when its
  // presentation picture is missing or does not decode, as far as it holds a picture.
  std::vector<BYTE> objectData;
};

// The picture an embedded object's own data holds: the native data of an embedded object
// stream (version, format 2, class, topic and item names, native size and data) when it is a
// BMP, PNG or JPEG file. FALSE when the stream is not one, is cut short or holds none.
BOOL FindRtfObjectPicture(const std::vector<BYTE>& objectData, size_t& nOffset, size_t& nSize,
                          const char*& pszExtension);

// A floating frame read from the text (a header or footer box, a text box) with its text
// already in it, placed once the content is in its area: at (x, y) on the first page, or
// below the first line of the paragraph that holds nPos.
struct RtfFloating {
  CDrawObject* pObject = nullptr;
  int nPos = 0;
  int x = 0;
  int y = 0;
  BOOL bOnPage = FALSE;
};

// Content read from the text: bytes with their attribute words (ATTR_OBJECT + k the
// placeholder of objects[k], owned until placed), the format word of each paragraph end,
// and the pictures to put in at their positions.
struct RtfContent {
  std::string strText;
  std::vector<WORD> attrs;
  std::vector<WORD> paraWords;
  std::vector<CDrawObject*> objects;
  std::vector<RtfPicture> pictures;
  std::vector<int> positionedRows;  // objects[k] rows that the text places beside the text
  std::vector<RtfFloating> floating;  // owned until placed
  void Free();
};

// A Word shape type and the object that the import makes of it, with the family of points
// that places the object in the shape's box.
enum RtfPointFamily : BYTE { RTF_POINTS_BASIC, RTF_POINTS_POLYGON, RTF_POINTS_BLOCK_ARROW, RTF_POINTS_FLOW_CHART,
                             RTF_POINTS_BRACKET };
struct RtfShapeType {
  LONG m_nTypeId;
  int m_nShapeType;  // -1: never found
  RtfPointFamily m_nFamily;
};
extern const RtfShapeType g_RtfShapeTypeTable[];
extern const int g_nRtfShapeTypeCount;
// The row of a Word shape type (the first that carries it), null when none does.
const RtfShapeType* FindRtfShapeType(int nShapeType);
// Points of an object of the family within a box of nWidth x nHeight, relative to its
// top-left: the frame's corners for framed shapes, the diagonal for two-point ones.
void PlaceRtfShapePoints(RtfPointFamily nFamily, POINT* pPoints, int nCount, int nWidth, int nHeight);

// What a shape's properties and its Word 95 drawing object ("do") say of its drawing: the
// drawing's kind, box and outline (twips, the outline relative to the box), line and fill.
enum RtfDrawingKind : BYTE {
  RTF_DRAWING_NONE,
  RTF_DRAWING_LINE,
  RTF_DRAWING_POLYLINE,
  RTF_DRAWING_POLYGON,
  RTF_DRAWING_RECT,
  RTF_DRAWING_ELLIPSE,
  RTF_DRAWING_ARC
};
struct RtfDrawing {
  RtfDrawingKind nKind = RTF_DRAWING_NONE;
  int x = 0, y = 0, cx = 0, cy = 0;
  int nPointsAnnounced = 0;
  std::vector<POINT> points;
  BOOL bLineColor = FALSE;
  int nRed = 0, nGreen = 0, nBlue = 0;
  int nLineWidth = -1;  // twips; -1 not given
  BOOL bFillColor = FALSE;
  DWORD crFill = 0;  // ARGB
  BOOL bFillBackColor = FALSE;
  DWORD crFillBack = 0;
  int nDashing = -1;  // "lineDashing"; -1 not given
  BOOL bRotation = FALSE;
  int nRotation = 0;  // degrees in 16.16 fixed point
  // Arrowheads of a line ("lineStartArrowhead", "lineEndArrowhead": 0 none, 1 triangle,
  // 2 stealth, 3 diamond, 4 oval, 5 open; -1 not given) with their width and length (0 narrow
  // or short, 1 medium, 2 wide or long).
  int nStartArrow = -1, nStartArrowWidth = 1, nStartArrowLength = 1;
  int nEndArrow = -1, nEndArrowWidth = 1, nEndArrowLength = 1;
  // "fillType": 0 solid, 1 pattern, 2 texture, 3 picture, 4 to 8 shades of the two colours;
  // -1 not given. A pattern is named by "fillBlipName".
  int nFillType = -1;
  std::string strFillBlipName;
};
// The hatch style (0 to 52) of a Word fill pattern's name ("Dark upward diagonal", "20%");
// the 50 % hatch for a name it does not know.
BYTE RtfPatternHatch(const std::string& strName);
// Most outline points one drawing object may give.
enum : int { RTF_MAX_OUTLINE_POINTS = 1024 };
// Gives the object the line, fill, rotation and outline of the drawing, the outline fitted
// into a box of nWidth x nHeight (0.01 mm) as the object's points.
void ApplyRtfDrawing(const RtfDrawing& drawing, CGeometryObject* pShape, int nWidth, int nHeight);

// Limits of what one table row of the text may make.
enum : int { RTF_MAX_CELLS = 63, RTF_MIN_CELL_WIDTH = 100 };

class CRtfParse {
 public:
  CRtfParse(CPaibanArea* pTarget, LPCSTR pszText, int nLength = -1);
  ~CRtfParse();
  CRtfParse(const CRtfParse&) = delete;
  CRtfParse& operator=(const CRtfParse&) = delete;

  // Parses [nStart, nEnd) (nEnd < 0: up to the text's NUL) into the target; answers the
  // error code. GetErrorOffset gives the byte offset where the parse stopped.
  int Parse(int nStart, int nEnd, int nNesting, CPaibanArea* pNested);
  int GetErrorOffset() const { return m_nPos; }
  // Characters of another code page, or Unicode characters, that GBK cannot hold, read as "?".
  int GetUnconvertibleCount() const { return m_nUnconvertible; }
  // Records the reader looked at to find the style records and the font-table entries of its
  // runs and paragraphs: its work apart from reading the text.
  size_t GetLookupCount() const { return m_nFontLookups + m_styles.GetComparisons(); }

  // Twips to 0.01 mm, truncated toward zero.
  static int TwipsToHimetric(int nTwips);

  // The state, for the tests and the import.
  int m_chp[CHP_COUNT];
  int m_pap[PAP_COUNT];
  int m_sep[SEP_COUNT];
  int m_dop[DOP_COUNT];
  int m_shp[SHP_COUNT];
  int m_pic[PIC_COUNT];
  int m_nDepth;
  std::vector<RtfFontEntry> m_fonts;
  std::vector<DWORD> m_colors;  // ARGB, opaque

  // The imported content before it goes into the area: bytes, one attribute word each, and
  // the paragraph format word of each paragraph end. An attribute word ATTR_OBJECT + k is
  // the placeholder of m_objects[k] (owned until the import takes them: table rows and
  // fields); m_pictures go in at their positions afterwards. While a table row is read,
  // these hold the text of its current cell.
  std::string m_strOut;
  std::vector<WORD> m_attrs;
  std::vector<WORD> m_paraWords;
  std::vector<CDrawObject*> m_objects;
  std::vector<RtfPicture> m_pictures;
  std::vector<int> m_positionedRows;
  std::vector<RtfFloating> m_floating;
  // Moves the content read into *pContent (the reader keeps none).
  void TakeContent(RtfContent& content);

  // Builds the font record of the current character properties.
  void BuildFont(CFontDescr& font) const;

 private:
  struct SavedState {
    int chp[CHP_COUNT];
    int pap[PAP_COUNT];
    int sep[SEP_COUNT];
    int dop[DOP_COUNT];
    int nUnicodeSkip;
    int nUp;  // the raise and lower of pictures, kept per group like character properties
    int nDn;
  };

  int Byte(int nAt) const { return nAt < m_nEnd ? (unsigned char)m_pszText[nAt] : -1; }
  int ReadKeyword(std::string& strWord, int& nParam, BOOL& bHasParam);
  int TranslateKeyword(const std::string& strWord, int nParam, BOOL bHasParam);
  int ApplyProperty(int nRow, int nValue);
  int ChangeDestination(int nIndex);
  void ResetSet(RtfPropertySet nSet);
  void OnCharacter(int c);
  // The code page of the current font's character set (the document's for the ANSI and default
  // sets and for a font the table lacks).
  int CurrentCodePage() const;
  // A byte of text in a code page other than GBK: converted to GBK when its character is whole.
  void AppendForeignByte(int c, int nCodePage);
  void FlushRun();
  void EndParagraph();
  void ApplyPageSetup();
  // Skips the rest of the group the reader stands in; stops before its closing brace.
  void SkipGroup();
  // Skips "\binN" data: at most the bytes the text still holds.
  void SkipBinary(int nCount);
  // Reads a hexadecimal escape's two digits (a digit that is not hexadecimal adds nothing;
  // a brace, a backslash or the end of the text is never taken as a digit).
  int ReadHexByte();
  // A Unicode character (the word "u" with N, a signed 16-bit unit) as GBK bytes appended to
  // strOut; a high surrogate waits for its low half. SkipUnicodeFallback passes over the
  // fallback characters that follow it, as many as the word "uc" says.
  void AppendUnicode(int nUnit, std::string& strOut);
  // UTF-16 units (one character) as GBK: "?" for a character GBK cannot hold, counted in
  // m_nUnconvertible.
  std::string UnitsToGbk(const WCHAR* pUnits, int nUnits);
  void SkipUnicodeFallback();
  int ReadFontTable();
  int ReadColorTable();
  // Words the keyword table does not hold: table rows, fields and shape properties. TRUE
  // when the word was taken.
  BOOL TranslateStructureWord(const std::string& strWord, int nParam, int& nError);
  // The plain text of the rest of the group (escapes read, nested groups and words passed
  // over); the group's closing brace is left to the main loop. With bStopAtGroup the
  // reading stops before a nested group.
  std::string ReadGroupText(BOOL bStopAtGroup);
  // A picture destination: its properties, shape properties and hex (or binary) data, queued
  // with the layout mode and bounds of the shape it stands in.
  int ReadPicture();
  // The layout mode the shape's wrap words and behind-document flag give.
  BYTE ShapeLayoutMode() const;
  // Header and footer boxes and text boxes: the group's content is read in place of the
  // content and goes into the frame's text when the group closes.
  void BeginFrame(LONG nType, BYTE nMode, int x, int y, int nWidth, int nHeight, BOOL bOnPage);
  void EndFrame();
  // Table rows: the cells' texts are read in place of the content and make one CTable.
  void BeginRow();
  void EndCell();
  void EndRow();
  // Exchanges the content being read with another (a cell's or the content around a row).
  void SwapContent(RtfContent& other);
  // Walks a table's group up to its closing brace: nested groups are counted, control words
  // go to onWord(word, param) (whose non-zero answer is an error), any other byte to
  // onText(byte). The end of the text inside the group is an error when bEndIsError.
  template <class OnWord, class OnText>
  int WalkTableGroup(BOOL bEndIsError, OnWord onWord, OnText onText);

  CPaibanArea* m_pTarget;
  LPCSTR m_pszText;
  int m_nLength;
  int m_nEnd = 0;
  int m_nPos = 0;
  BOOL m_bSkipDestination = FALSE;
  // The count of fallback characters written after each Unicode character (the word "uc",
  // kept per group), and a high surrogate waiting for its low half.
  int m_nUnicodeSkip = 1;
  int m_nHighSurrogate = 0;
  // The document's code page ("ansicpg"), a lead byte of a double-byte code page waiting for its
  // trail, the characters GBK could not hold, and the code page of the last font looked up.
  int m_nAnsiCodePage = 936;
  int m_nPendingLead = -1;
  int m_nUnconvertible = 0;
  // The document's font and paragraph records, indexed.
  CRtfStyleIndex m_styles;
  // The entry of m_fonts of a font number (the first of that number), found through an index
  // of the entries by number.
  const RtfFontEntry* FindFontEntry(int nNumber) const;
  mutable std::unordered_map<int, size_t> m_fontAt;
  mutable size_t m_nFontsIndexed = 0;
  mutable size_t m_nFontLookups = 0;
  // The target as the document engine whose tables the records go to through the index; null
  // for another area (whose records go through its own search).
  CPelmora* TargetEngine() const;
  mutable int m_nCodePageFont = -1;
  mutable int m_nCodePage = 936;
  SavedState m_stack[RTF_MAX_GROUPS];
  std::string m_strRun;

  // Fields: the depth of the field group, and whether its result is passed over (a page
  // number or page count stands for it).
  int m_nFieldDepth = -1;
  // Embedded objects: the depth of the object's group (-1 outside) and its size ("objw",
  // "objh" in twips, "objscalex", "objscaley" in percent), which its presentation picture
  // takes when it gives no size of its own.
  int m_nObjectDepth = -1;
  int m_nObjectWidth = 0;
  int m_nObjectHeight = 0;
  int m_nObjectScaleX = 100;
  int m_nObjectScaleY = 100;
  // The object's own data, and whether a presentation picture was queued for the object.
  std::vector<BYTE> m_objectData;
  BOOL m_bObjectPictured = FALSE;
  // Queues the object whose group closes when only its own data can stand for it.
  void EndObject();
  BOOL m_bSkipFieldResult = FALSE;
  // Shapes: the depth of the shape group (-1 outside), the shape property being read and
  // the behind-document flag.
  int m_nShapeDepth = -1;
  std::string m_strShapeName;
  BOOL m_bBehindDocument = FALSE;
  int m_nShapeType = -1;     // "shapeType" of the shape being read
  BOOL m_bShapeMade = FALSE;  // a picture or a text box stands for it already
  // The picture a "fillBlip" value of the shape queued (its index in m_pictures, -1 none): a
  // pattern's tile or a shade's picture does not stand for the shape, its fill does.
  int m_nFillBlipPicture = -1;
  // Makes the drawing object of the shape that closes (its type from the shape type table).
  void MakeShape();
  // The drawing of the shape being read; a drawing object's group is read into it (its
  // words anywhere in the group, nested groups included; the group's closing brace is left
  // to the main loop). A drawing object outside a shape (a Word 95 text) makes its own shape.
  RtfDrawing m_drawing;
  int ReadDrawingObject(BOOL bOwnShapes);
  void MakeDrawingObject();
  // A drawing object of the row's type in the box (twips) with the layout mode, its drawing
  // from m_drawing, put into the content at the current position.
  void PlaceShape(const RtfShapeType* pRow, BYTE nMode, int nLeft, int nTop, int nRight, int nBottom);

  // Frames being read, innermost last: the content around each, its frame and group depth.
  struct OpenFrame {
    RtfContent outer;
    RtfFloating frame;
    int nDepth = 0;
  };
  std::vector<OpenFrame> m_frames;

  BOOL m_bInRow = FALSE;
  int m_nRowLeft = 0;
  BOOL m_bRowPositioned = FALSE;
  SHORT m_nPendingMerge = 0;
  std::vector<int> m_cellRight;
  std::vector<SHORT> m_cellMerge;
  std::vector<RtfContent> m_cells;
  RtfContent m_main;  // the content around the row
};

// Puts read content into an area: an empty area is replaced, otherwise the content follows
// its text; objects take their placeholders, paragraphs their format words, double-byte
// characters their trail marks, pictures their places. The objects and pictures are taken.
void PutRtfContent(CPaibanArea& area, RtfContent& content, BOOL bLayout);
