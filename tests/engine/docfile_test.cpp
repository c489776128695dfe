// Document files: the header and style tables byte for byte, round trips of new and rich
// documents, refusals with their messages (and no half-read document left behind), unknown
// content and its warning, link-target files, templates, and saves that fail without
// touching the old file. The documents saved here also seed the document fuzzer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/docfile.h"
#include "engine/pelmorafiles.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "resources/resource.h"
#include "tests/engine/generated_engine_doc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/type_row_util.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

class CPelmora;

namespace docfile_test {

namespace {

using Bytes = std::vector<unsigned char>;

// ---- Files ----

std::string MakeTempDir() {
  char tmpl[] = "/tmp/docfile_test_XXXXXX";
  const char* p = mkdtemp(tmpl);
  return p != nullptr ? std::string(p) : std::string("/tmp");
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
}

// Saved documents become seeds of the document fuzzer (fuzz/fuzz_document.cpp).
void KeepAsSeed(const std::string& name, const Bytes& b) { testsupport::KeepFuzzSeed("fuzz_document_seeds", name, b); }

// ---- Hand-made streams ----

void PutU16(Bytes& b, unsigned v) {
  b.push_back((unsigned char)(v & 0xFF));
  b.push_back((unsigned char)(v >> 8));
}
void PutU32(Bytes& b, unsigned long v) {
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)((v >> (8 * i)) & 0xFF));
}
void PutChunk(Bytes& b, unsigned nTag, const Bytes& payload) {
  PutU16(b, nTag);
  PutU32(b, payload.size());
  b.insert(b.end(), payload.begin(), payload.end());
}

// The 42-byte header of a document of the given version and type name.
Bytes Header(unsigned long nVersion, const char* pszName = "Sorvanta Document", unsigned nNameLength = 18) {
  Bytes p;
  Bytes name(pszName, pszName + strlen(pszName) + 1);
  name.resize(nNameLength);
  PutChunk(p, 101, name);
  Bytes v;
  PutU32(v, nVersion);
  PutChunk(p, 102, v);
  PutU16(p, 0);
  Bytes b;
  PutChunk(b, 1, p);
  return b;
}

// The top-level chunks of a document (tag, offset of the tag, payload length).
struct Chunk {
  unsigned tag;
  size_t offset;
  size_t length;
};
std::vector<Chunk> TopChunks(const Bytes& b) {
  std::vector<Chunk> v;
  size_t pos = 0;
  while (pos + 2 <= b.size()) {
    const unsigned tag = b[pos] | (b[pos + 1] << 8);
    if (tag == 0) break;
    const size_t len = b[pos + 2] | (b[pos + 3] << 8) | (b[pos + 4] << 16) | ((size_t)b[pos + 5] << 24);
    v.push_back({tag, pos, len});
    pos += 6 + len;
  }
  return v;
}
const Chunk* FindChunk(const std::vector<Chunk>& v, unsigned tag) {
  for (const Chunk& c : v)
    if (c.tag == tag) return &c;
  return nullptr;
}
Bytes ChunkBytes(const Bytes& b, const Chunk& c) { return Bytes(b.begin() + (long)c.offset, b.begin() + (long)(c.offset + 6 + c.length)); }

// ---- A drawing object that the type-id table can create ----

using enginetest::ClaimRow;

// A rectangle shape; a save of one marked to fail raises a disk error.
class CDocShape : public enginetest::CRowClass<CDocShape, CGeometryObject> {
 public:
  CDocShape() : CRowClass(4, 2000, 1000) {}
  void SaveProperties(CFile* f) const override {
    if (m_bFailSave) AfxThrowFileException(CFileException::diskFull, -1, nullptr);
    CGeometryObject::SaveProperties(f);
  }
  bool m_bFailSave = false;
};

CDocShape* MakeShape(BYTE nMode, int w, int h) {
  auto* p = new CDocShape;
  p->m_nWidth = w;
  p->m_nHeight = h;
  p->SetLayoutMode(nMode);
  return p;
}

// ---- Documents ----

std::unique_ptr<CPelmora> MakeNewDocument() { return painttest::MakeDocument(nullptr, 800, 600, {}); }

// A document with every kind of content the engine has so far: fonts, paragraphs, a
// numbering item, heading and contents levels, Chinese and Latin text in several fonts,
// numbered and heading paragraphs, an inline object, objects in front, behind and wrapped,
// a figure group with a hot join, a two-column section, hyperlinks to a path and to an
// embedded file, the protected range, a landscape page and slide defaults.
std::unique_ptr<CPelmora> MakeRichDocument() {
  using namespace painttest;
  std::vector<CPiece> pieces = {{"第一章 排版系统\r", FONT_SONG_LARGE}, {"Typesetting text ", FONT_TIMES},
                                {"中文与 English 混排 ", FONT_SONG},   {"[ ]", FONT_TIMES},
                                {"。\r", FONT_SONG},                   {"项目一\r", FONT_RED},
                                {"项目二\r", FONT_TIMES_ITALIC}};
  for (int i = 0; i < 40; ++i) pieces.push_back({"教师排版试卷教案论文 layout wrap 数学公式 ", (WORD)(i % 5)});
  pieces.push_back({"\r最后一段。\r", FONT_SONG});
  auto p = MakeDocument(nullptr, 800, 600, pieces);

  // Numbering item and level records (the item's paragraph record is the second one).
  auto* pPara = new CParaDescr;
  pPara->m_nLeftIndent = 400;
  pPara->m_strName = "列表";
  p->GetStyles().Paras().Add(pPara);
  auto* pItem = new CItemDescr;
  pItem->m_nKind = ITEM_KIND_NUMBER;
  pItem->m_strText = "%0%.";
  pItem->m_nStart = 3;
  pItem->m_nPara = 1;
  pItem->m_nInstance = 2;
  p->GetStyles().Items().Add(pItem);
  p->GetStyles().LevelItems()[1].m_nKind = ITEM_KIND_NUMBER;
  p->GetStyles().LevelItems()[1].m_strText = "第%0%章";
  p->GetStyles().LevelItems()[1].m_nFont = 2;
  p->GetStyles().ContentItems()[1].m_nKind = ITEM_KIND_NUMBER;
  p->GetStyles().ContentItems()[1].m_strLeader = "…";
  p->GetStyles().ContentItems()[1].m_strPagePrefix = "第";
  p->GetStyles().ContentItems()[1].m_strPageSuffix = "页";
  p->GetStyles().ContentItems()[1].m_nReserved = 0x1234;
  p->GetStyles().ContentItems()[1].m_nLastPageIndex = 77;

  // Paragraph formats: heading, plain, two numbered paragraphs, plain for the rest.
  const std::string text = p->m_strText.str();
  std::vector<LONG> ends;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r') ends.push_back((LONG)i + 1);
  p->m_arrRunFormat.RemoveAll();
  p->m_arrRunEnd.RemoveAll();
  p->m_arrRunFormat.Add(PARA_FORMAT_HEADING_BASE + 1);
  p->m_arrRunEnd.Add(ends[0]);
  p->m_arrRunFormat.Add(0);
  p->m_arrRunEnd.Add(ends[1]);
  p->m_arrRunFormat.Add(PARA_FORMAT_ITEM_BASE);
  p->m_arrRunEnd.Add(ends[3]);
  p->m_arrRunFormat.Add(0);
  p->m_arrRunEnd.Add(ends.back());

  // Page setup and slide defaults.
  tagPageSetup setup;
  setup.nPageWidth = 29700;
  setup.nPageHeight = 21000;
  setup.bLandscape = 1;
  setup.bMirrorMargins = 1;
  setup.nTopMargin = 2000;
  p->SetPageSetup(&setup);
  p->GetPageSetup().SetSlideMode(SLIDE_ADVANCE_NO_CLICK);
  p->GetPageSetup().SetSlideSeconds(7);
  p->GetTyping().SetProtectedRange(0, 5);

  // An inline object in place of the blank between the brackets.
  const int nBlank = (int)text.find("[ ]") + 1;
  CDocShape* pInline = MakeShape(LAYOUT_INLINE, 800, 500);
  pInline->m_pParent = p.get();
  p->m_arrAttr[nBlank] = (WORD)(ATTR_OBJECT + p->m_arrObjects.Add(pInline));
  p->LayoutLines(-1000000, 0);

  // Floating objects: in front, behind, wrapped (with its wrap block).
  for (BYTE nMode : {LAYOUT_IN_FRONT, LAYOUT_BEHIND, LAYOUT_WRAP_LEFT}) {
    CDocShape* pShape = MakeShape(nMode, 3000, 2000);
    pShape->m_pParent = p.get();
    p->AddFloatingObject(pShape);
    p->AnchorObjectAt(1000 + nMode * 20, 3000 + nMode * 10, pShape);
    if (nMode == LAYOUT_WRAP_LEFT) p->UpdateAroundBlocks(pShape, 0);
  }
  // A figure group of two shapes with a hot join.
  CDocShape* pA = MakeShape(LAYOUT_IN_FRONT, 1500, 1500);
  CDocShape* pB = MakeShape(LAYOUT_IN_FRONT, 1500, 1500);
  auto* pGroup = new CGeometryCombo;
  for (CDocShape* s : {pA, pB}) {
    s->m_pParent = p.get();
    p->AddFloatingObject(s);
    p->AnchorObjectAt(6000, 8000, s);
    pGroup->LinkDependent(s);
  }
  pGroup->m_pParent = p.get();
  pGroup->UpdateBounds();
  p->AddFloatingObject(pGroup);
  CHotJoin join;
  join.m_pFirst = pA;
  join.m_pSecond = pB;
  join.m_nFirstIndex = 1;
  join.m_nSecondIndex = 3;
  pGroup->AppendHotJoin(join);
  p->LayoutLines(-1000000, 0);

  // A two-column section over the numbered paragraphs.
  CColumnAreaInfo info;
  info.AddColumn(7000, 0);
  info.AddColumn(7000, 660);
  p->m_nCaret = ends[1];
  p->GetTyping().SetEditAnchor(ends[3] - 1);
  p->ApplyColumns(COLUMNS_SELECTION, &info);
  p->GetTyping().SetEditAnchor(-1);
  p->m_nCaret = 0;
  p->LayoutLines(-1000000, 0);

  // Hyperlinks: one to a path, one to an embedded file (entry 0).
  auto* pPathLink = new tagHyperLink;
  pPathLink->m_nType = HYPERLINK_PATH;
  pPathLink->m_nStart = 10;
  pPathLink->m_nEnd = 20;
  pPathLink->m_strPath = "C:\\资料\\a.doc";
  pPathLink->m_strText = "说明";
  p->m_arrHyperLinks.Add(pPathLink);
  auto* pFileLink = new tagHyperLink;
  pFileLink->m_nType = HYPERLINK_EMBEDDED;
  pFileLink->m_nStart = 0;
  pFileLink->m_nEnd = 4;
  pFileLink->m_strPath = "D:\\pic.png";
  p->m_arrHyperLinks.Add(pFileLink);
  p->AttachLinkTargetFile(0, pFileLink);
  tagEmbedHyperLinkMedia* pMedia = p->GetFiles().GetLinkFile(0);
  pMedia->nSize = 300;
  pMedia->pData = new BYTE[300];
  for (int i = 0; i < 300; ++i) pMedia->pData[i] = (BYTE)(i * 7);
  pMedia->strExtension = "png";
  return p;
}

class DocFileTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = MakeTempDir(); }
  void TearDown() override {
    std::string cmd = "rm -rf '" + m_dir + "'";
    (void)!system(cmd.c_str());
  }
  std::string Path(const char* name) const { return m_dir + "/" + name; }

  // Saves, opens the file into a new engine, saves that: both files must be identical.
  Bytes RoundTrip(CPelmora& engine, const char* name) {
    const std::string first = Path(name);
    EXPECT_TRUE(SaveDocumentFile(engine, first.c_str()));
    CTolvex reread;
    CString strError;
    EXPECT_TRUE(OpenDocumentFile(reread, first.c_str(), strError)) << strError.GetString();
    const std::string second = Path("second.svf");
    EXPECT_TRUE(SaveDocumentFile(reread, second.c_str()));
    const Bytes a = ReadAll(first);
    EXPECT_EQ(a, ReadAll(second));
    return a;
  }

  // Opens bytes written under a name; the open must fail with exactly the message.
  void ExpectRefused(const Bytes& b, const char* name, const CString& strExpected) {
    const std::string path = Path(name);
    WriteAll(path, b);
    CTolvex engine;
    CString strError;
    EXPECT_FALSE(OpenDocumentFile(engine, path.c_str(), strError)) << name;
    EXPECT_EQ(std::string(strError.GetString()), std::string(strExpected.GetString())) << name;
    // Nothing half-read stays in the engine.
    EXPECT_EQ(engine.GetStyles().Fonts().GetSize(), 0) << name;
    EXPECT_EQ(engine.GetStyles().Paras().GetSize(), 0) << name;
    EXPECT_EQ(engine.GetFiles().GetLinkFileCount(), 0) << name;
    EXPECT_EQ(engine.m_strText.str(), "\r") << name;
    EXPECT_EQ(engine.m_arrObjects.GetSize(), 0) << name;
    EXPECT_EQ(engine.m_arrFrontObjects.GetSize(), 0) << name;
    EXPECT_EQ(engine.GetFiles().GetDocPath().GetLength(), 0) << name;
  }

  std::string m_dir;
};

TEST_F(DocFileTest, NewDocumentHasTheTabledHeaderAndRoundTripsByteIdentically) {
  auto doc = MakeNewDocument();
  const Bytes b = RoundTrip(*doc, "new.svf");
  ASSERT_GE(b.size(), 44u);
  Bytes expected = Header(5450902);
  EXPECT_EQ(expected.size(), 42u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 42), expected);
  // Chunk order 1, 2, 10, 20, then the end tag; chunk 20 is there with no file.
  const std::vector<Chunk> chunks = TopChunks(b);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[1].tag, 2u);
  EXPECT_EQ(chunks[2].tag, 10u);
  EXPECT_EQ(chunks[3].tag, 20u);
  EXPECT_EQ(chunks[3].length, 4u);
  EXPECT_EQ(chunks[3].offset + 10 + 2, b.size());
  KeepAsSeed("new.svf", b);
}

TEST_F(DocFileTest, RichDocumentRoundTripsWithEveryPartOfIt) {
  auto doc = MakeRichDocument();
  const Bytes b = RoundTrip(*doc, "rich.svf");
  KeepAsSeed("rich.svf", b);

  CTolvex e;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(e, Path("rich.svf").c_str(), strError));
  EXPECT_EQ(e.GetFiles().GetDocPath().str(), Path("rich.svf"));
  EXPECT_EQ(e.GetFiles().GetDocVersion(), 5450902);
  EXPECT_EQ(e.m_strText.str(), doc->m_strText.str());
  ASSERT_EQ(e.m_arrAttr.GetSize(), doc->m_arrAttr.GetSize());
  for (int i = 0; i < e.m_arrAttr.GetSize(); ++i) ASSERT_EQ(e.m_arrAttr[i], doc->m_arrAttr[i]) << i;
  ASSERT_EQ(e.GetStyles().Fonts().GetSize(), doc->GetStyles().Fonts().GetSize());
  for (int i = 0; i < e.GetStyles().Fonts().GetSize(); ++i)
    EXPECT_TRUE(e.GetStyles().Fonts()[i]->IsEqual(*doc->GetStyles().Fonts()[i]));
  ASSERT_EQ(e.GetStyles().Paras().GetSize(), 2);
  EXPECT_EQ(e.GetStyles().Paras()[1]->m_strName.str(), std::string("列表"));
  ASSERT_EQ(e.GetStyles().Items().GetSize(), 1);
  EXPECT_TRUE(e.GetStyles().Items()[0]->IsEqual(*doc->GetStyles().Items()[0]));
  EXPECT_TRUE(e.GetStyles().LevelItems()[1].IsEqual(doc->GetStyles().LevelItems()[1]));
  EXPECT_EQ(e.GetStyles().LevelItems()[0].m_nKind, ITEM_KIND_UNUSED);
  EXPECT_EQ(e.GetStyles().ContentItems()[1].m_strLeader.str(), std::string("…"));
  EXPECT_EQ(e.GetStyles().ContentItems()[1].m_nReserved, 0x1234);
  EXPECT_EQ(e.GetStyles().ContentItems()[1].m_nLastPageIndex, 77u);
  tagPageSetup a, b2;
  // The record has a padding byte: clear both so that the byte comparison sees the fields only.
  std::memset(static_cast<void*>(&a), 0, sizeof a);
  std::memset(static_cast<void*>(&b2), 0, sizeof b2);
  e.GetPageSetup(a);
  doc->GetPageSetup(b2);
  // Field by field: the record's padding byte holds whatever the stack held.
  EXPECT_EQ(std::make_tuple(a.nPageWidth, a.nPageHeight, a.nLeftMargin, a.nRightMargin, a.nTopMargin,
                            a.nBottomMargin, a.bMirrorMargins, a.bLandscape, a.nPaperCode),
            std::make_tuple(b2.nPageWidth, b2.nPageHeight, b2.nLeftMargin, b2.nRightMargin, b2.nTopMargin,
                            b2.nBottomMargin, b2.bMirrorMargins, b2.bLandscape, b2.nPaperCode));
  EXPECT_EQ(e.GetPageSetup().GetSlideMode(), SLIDE_ADVANCE_NO_CLICK);
  EXPECT_EQ(e.GetPageSetup().GetSlideSeconds(), 7);
  EXPECT_EQ(e.GetTyping().GetProtectStart(), 0);
  EXPECT_EQ(e.GetTyping().GetProtectEnd(), 5);
  EXPECT_EQ(e.GetLineCount(), doc->GetLineCount());
  EXPECT_EQ(e.GetPageCount(), doc->GetPageCount());
  EXPECT_EQ(e.m_arrObjects.GetSize(), 1);
  EXPECT_EQ(e.m_arrFrontObjects.GetSize(), doc->m_arrFrontObjects.GetSize());
  EXPECT_EQ(e.m_arrWrapObjects.GetSize(), 1);
  EXPECT_EQ(e.m_arrBehindObjects.GetSize(), 1);
  // The embedded file and the link that points to it.
  ASSERT_EQ(e.GetFiles().GetLinkFileCount(), 1);
  EXPECT_EQ(e.GetFiles().GetLinkFile(0)->nSize, 300u);
  EXPECT_EQ(std::memcmp(e.GetFiles().GetLinkFile(0)->pData, doc->GetFiles().GetLinkFile(0)->pData, 300), 0);
  EXPECT_EQ(e.GetFiles().GetLinkFile(0)->strExtension.str(), "png");
  ASSERT_EQ(e.GetHyperLinkCount(), 2);
  EXPECT_EQ(e.FindLinkTargetFile(e.GetHyperLink(1)), 0);
  EXPECT_EQ(e.FindLinkTargetFile(e.GetHyperLink(0)), -1);
}

// Every drawing-object class that the type-id table names and the program registers (the
// formula, geometry, shape and table families), made new and put into a document (floating
// in front of the text where it can float, in the text otherwise): saved, opened and saved
// again, the files are byte for byte the same and the object comes back of its own class.
TEST_F(DocFileTest, EveryObjectFamilyRoundTripsByteIdentically) {
  int nChecked = 0;
  for (int i = 0; i < OBJECT_TYPE_COUNT; ++i) {
    const ObjectTypeEntry& e = g_ObjectTypeTable[i];
    CRuntimeClass* pClass = CRuntimeClass::FromName(e.m_lpszClassName);
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr) continue;
    // A row a test class claimed (its record has no size) is no family of the program.
    if (pClass->m_nObjectSize == 0) continue;
    CObject* pMade = pClass->CreateObject();
    auto* pObject = dynamic_cast<CDrawObject*>(pMade);
    // Areas and the tests' own rows are no objects of a document of their own; objects that
    // hold text areas get them when they are inserted (a step that asks the user) and made
    // bare have none.
    // Objects that cannot stand without the objects they are built on (the solids' sections)
    // are damage stored alone; their own tests store them with their solids.
    if (pObject == nullptr || pObject->AsPaibanArea() != nullptr || pObject->GetObjectType() != e.m_nTypeId ||
        (pObject->HasChildAreas() && pObject->GetFirstChildArea() == nullptr) || !pObject->HasRequiredLinks()) {
      delete pMade;
      continue;
    }
    SCOPED_TRACE(e.m_lpszClassName);
    auto doc = MakeNewDocument();
    pObject->m_pParent = doc.get();
    // A frame's area gets its first paragraph as the frame is inserted (one that would not be
    // inserted, a label with nothing to annotate, is left out).
    if (pObject->HasChildAreas() && pObject->GetFirstChildArea()->GetTextLength() == 0 &&
        !pObject->InitAfterInsert(nullptr)) {
      delete pMade;
      continue;
    }
    pObject->SetLayoutMode(LAYOUT_IN_FRONT);
    if (pObject->GetLayoutMode() == LAYOUT_IN_FRONT) {
      doc->AddFloatingObject(pObject);
      doc->AnchorObjectAt(2000, 3000, pObject);
    } else {
      doc->m_nCaret = 0;
      ASSERT_TRUE(doc->InsertObjectAtCaret(pObject));
    }
    doc->LayoutLines(-1000000, 0);
    RoundTrip(*doc, "object.svf");
    CTolvex reread;
    CString strError;
    if (!OpenDocumentFile(reread, Path("object.svf").c_str(), strError)) {
      ADD_FAILURE() << strError.GetString();
      continue;
    }
    const CObArray& list = pObject->IsInline() ? reread.m_arrObjects : reread.m_arrFrontObjects;
    if (list.GetSize() != 1) {
      ADD_FAILURE() << list.GetSize() << " objects read";
      continue;
    }
    EXPECT_STREQ(list[0]->GetRuntimeClass()->m_lpszClassName, pClass->m_lpszClassName);
    ++nChecked;
  }
  EXPECT_GT(nChecked, 0);
}

// The generated document of the benchmarks (text, numbering, two-column sections and wrapped
// shapes on a row of the type-id table of their own): saved, opened and saved again, the
// files are the same bytes and the shapes come back as the shapes they were.
TEST_F(DocFileTest, TheGeneratedDocumentRoundTripsByteIdentically) {
  auto doc = enginedoc::MakeEngineDocument(12);
  ASSERT_GT(doc->m_arrWrapObjects.GetSize(), 0);
  RoundTrip(*doc, "generated.svf");
  CTolvex reread;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reread, Path("generated.svf").c_str(), strError));
  ASSERT_EQ(reread.m_arrWrapObjects.GetSize(), doc->m_arrWrapObjects.GetSize());
  EXPECT_EQ(reread.GetStyles().Fonts().GetSize(), doc->GetStyles().Fonts().GetSize());
  EXPECT_EQ(static_cast<const CDrawObject*>(reread.m_arrWrapObjects[0])->GetObjectType(),
            enginedoc::CBenchShape::TypeId());
}

// An inline object stands where the layout put it whatever the alignment of its line: a
// document laid out and saved before its lines were painted saves the same bytes after the
// paint. (Painting once moved an object of a centred or right-aligned line by the line's
// alignment offset, which the layout left out: such a document saved off screen, opened
// again and painted saved other bytes.)
TEST_F(DocFileTest, AnInlineObjectOfAnAlignedLineKeepsItsLaidOutPlaceWhenPainted) {
  using namespace painttest;
  const BYTE aligns[] = {PARA_ALIGN_LEFT, PARA_ALIGN_CENTER, PARA_ALIGN_RIGHT, PARA_ALIGN_JUSTIFY};
  for (BYTE nAlign : aligns) {
    SCOPED_TRACE(static_cast<int>(nAlign));
    auto p = MakeDocument(nullptr, 800, 600,
                          {{"Text before it [ ] and after it, with words enough to break the line somewhere "
                            "after the object, so that a justified line is spread as well and the last "
                            "line of the paragraph is short.\r",
                            FONT_TIMES}});
    p->GetStyles().Paras()[0]->m_nAlign = nAlign;
    const int nBlank = (int)p->m_strText.str().find("[ ]") + 1;
    CDocShape* pInline = MakeShape(LAYOUT_INLINE, 800, 500);
    pInline->m_pParent = p.get();
    p->m_arrAttr[nBlank] = (WORD)(ATTR_OBJECT + p->m_arrObjects.Add(pInline));
    p->LayoutLines(-1000000, 0);
    ASSERT_GT(p->GetLineCount(), 1);
    const std::string laidOut = Path("laidout.svf");
    ASSERT_TRUE(SaveDocumentFile(*p, laidOut.c_str()));
    uitest::KitCanvas canvas(800, 600, RGB(255, 255, 255));
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      for (int i = 0; i < p->GetLineCount(); ++i) p->DrawLine(&g, i);
    }
    const std::string painted = Path("painted.svf");
    ASSERT_TRUE(SaveDocumentFile(*p, painted.c_str()));
    EXPECT_TRUE(ReadAll(laidOut) == ReadAll(painted)) << "the two saves differ";
    EXPECT_PRED_FORMAT1(testsupport::ModelIsValid, *p);
    RoundTrip(*p, "again.svf");
  }
}

TEST_F(DocFileTest, StyleTablesOfTheClipboardVariantLeaveOutPageSetupAndSlideDefaults) {
  auto doc = MakeRichDocument();
  for (BOOL bClipboard : {FALSE, TRUE}) {
    CMemFile f;
    WriteStyleTables(*doc, &f, bClipboard);
    const UINT n = (UINT)f.GetLength();
    Bytes b(f.GetData(), f.GetData() + n);
    ASSERT_EQ(b[0] | (b[1] << 8), 2);
    // The sub-chunks of chunk 2, in order.
    std::vector<unsigned> tags;
    size_t pos = 6;
    while (pos + 2 <= b.size()) {
      const unsigned tag = b[pos] | (b[pos + 1] << 8);
      if (tag == 0) break;
      const size_t len = b[pos + 2] | (b[pos + 3] << 8) | (b[pos + 4] << 16) | ((size_t)b[pos + 5] << 24);
      tags.push_back(tag);
      if (tag == 103) {
        EXPECT_EQ(len, 27u);
      }
      if (tag == 2201) {
        EXPECT_EQ(len, 2u);
      }
      if (tag == 206) {
        EXPECT_EQ(len, 8u);
      }
      pos += 6 + len;
    }
    EXPECT_EQ(pos + 2, b.size());
    const std::vector<unsigned> expected = bClipboard ? std::vector<unsigned>{201, 202, 203, 204, 205, 206}
                                                      : std::vector<unsigned>{201, 202, 203, 204, 205, 206, 103, 2201};
    EXPECT_EQ(tags, expected) << bClipboard;
  }
}

TEST_F(DocFileTest, RefusalsGiveTheirMessagesAndLeaveNoHalfReadDocument) {
  auto doc = MakeRichDocument();
  const std::string good = Path("good.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, good.c_str()));
  const Bytes b = ReadAll(good);
  const std::vector<Chunk> chunks = TopChunks(b);
  const Chunk* pBody = FindChunk(chunks, 10);
  ASSERT_NE(pBody, nullptr);

  struct Case {
    const char* name;
    Bytes bytes;
    CString expected;
  };
  auto Damaged = [&](const char* n) {
    CString s;
    s.Format("文件 %s 格式已损坏，无法读入！", Path(n).c_str());
    return s;
  };
  auto BadFormat = [&](const char* n) {
    CString s;
    s.Format("文件 %s 格式不正确，无法读入！", Path(n).c_str());
    return s;
  };
  Bytes tooOld = b;
  const Bytes oldHeader = Header(5032500);
  std::copy(oldHeader.begin(), oldHeader.end(), tooOld.begin());
  Bytes truncated(b.begin(), b.begin() + (long)(pBody->offset + 6 + pBody->length / 2));
  Bytes shortName = Header(5450902, "Sorvanta Document", 17);
  shortName.insert(shortName.end(), b.begin() + 42, b.end());
  Bytes wrongName = Header(5450902, "Sorvanta Documenx");
  wrongName.insert(wrongName.end(), b.begin() + 42, b.end());
  Bytes oversizedLink = Bytes(b.begin(), b.begin() + (long)FindChunk(chunks, 20)->offset);
  {
    Bytes p;
    PutU32(p, 1);
    PutU16(p, 3);
    p.insert(p.end(), {'p', 'n', 'g'});
    PutU32(p, 0x7FFFFFF0ul);  // far more than the payload holds
    p.insert(p.end(), 16, 0xAB);
    PutChunk(oversizedLink, 20, p);
    PutU16(oversizedLink, 0);
  }
  // The header and the style tables, but no body.
  Bytes noBody(b.begin(), b.begin() + 42);
  {
    const Bytes styles = ChunkBytes(b, *FindChunk(chunks, 2));
    noBody.insert(noBody.end(), styles.begin(), styles.end());
    PutU16(noBody, 0);
  }
  // Page setups that leave no page to lay out: chunk 103 rewritten in place.
  auto WithPageSetup = [&](long w, long h, long l, long r, long t, long bm) {
    Bytes f = b;
    const Chunk* pStyles = FindChunk(chunks, 2);
    for (size_t q = pStyles->offset + 6; q + 6 <= pStyles->offset + 6 + pStyles->length;) {
      const unsigned tag = f[q] | (f[q + 1] << 8);
      const size_t len = f[q + 2] | (f[q + 3] << 8) | (f[q + 4] << 16) | ((size_t)f[q + 5] << 24);
      if (tag == 103) {
        const long v[6] = {w, h, l, r, t, bm};
        for (int k = 0; k < 6; ++k)
          for (int i = 0; i < 4; ++i) f[q + 6 + (size_t)k * 4 + (size_t)i] = (unsigned char)(((unsigned long)v[k] >> (8 * i)) & 0xFF);
      }
      q += 6 + len;
    }
    return f;
  };
  CString strOld;
  strOld.Format("文件版本过低[V%s]，系统不能读入（最小可识别版本号为[V%s]）", "1.0.3250", "1.0.3251");
  const std::vector<Case> cases = {
      {"old.svf", tooOld, strOld},
      {"truncated.svf", truncated, BadFormat("truncated.svf")},
      {"shortname.svf", shortName, Damaged("shortname.svf")},
      {"wrongname.svf", wrongName, Damaged("wrongname.svf")},
      {"empty.svf", Bytes(), Damaged("empty.svf")},
      {"link.svf", oversizedLink, BadFormat("link.svf")},
      {"nobody.svf", noBody, BadFormat("nobody.svf")},
      {"nopage.svf", WithPageSetup(0, 29700, 3170, 3170, 2540, 2540), BadFormat("nopage.svf")},
      {"hugepage.svf", WithPageSetup(21000, 2147460000, 3170, 3170, 536872912, 2540), BadFormat("hugepage.svf")},
      {"margins.svf", WithPageSetup(21000, 29700, 12000, 9000, 2540, 2540), BadFormat("margins.svf")},
      {"negative.svf", WithPageSetup(21000, 29700, 3170, 3170, -1, 2540), BadFormat("negative.svf")},
      {"widemargins.svf", WithPageSetup(21000, 29700, 1124076642, 1734438217, 2540, 2540), BadFormat("widemargins.svf")},
  };
  for (const Case& c : cases) ExpectRefused(c.bytes, c.name, c.expected);

  // Names: other endings and too-short paths are refused before the file is touched.
  for (const char* name : {"doc.bak", "abc", ".sv", ""}) {
    CTolvex engine;
    CString strError;
    EXPECT_FALSE(OpenDocumentFile(engine, name, strError)) << name;
    CString strExpected;
    strExpected.Format("%s文件格式无效，只能打开后缀名为SVF的文件！", name);
    EXPECT_EQ(std::string(strError.GetString()), std::string(strExpected.GetString()));
  }
  // A file that cannot be opened leaves the text as it was.
  CTolvex engine;
  CString strError = "unchanged";
  EXPECT_FALSE(OpenDocumentFile(engine, Path("missing.svf").c_str(), strError));
  EXPECT_EQ(std::string(strError.GetString()), "unchanged");
}

TEST_F(DocFileTest, AnObjectOfAnUnknownTypeIdAsksForANewerProgramOnlyInANewerFile) {
  // A document with one object in front of the text, whose stored type id is then changed
  // to one the program does not know.
  auto doc = MakeNewDocument();
  CDocShape* pShape = MakeShape(LAYOUT_IN_FRONT, 1000, 1000);
  pShape->m_pParent = doc.get();
  doc->AddFloatingObject(pShape);
  doc->AnchorObjectAt(500, 3000, pShape);
  const std::string path = Path("plain.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  Bytes b = ReadAll(path);
  const unsigned long nId = (unsigned long)CDocShape::TypeId();
  Bytes needle = {0x0C, 0x04};  // chunk 1036: tag, length, then the type id
  int nFound = 0;
  for (size_t i = 0; i + 10 <= b.size(); ++i) {
    if (b[i] != needle[0] || b[i + 1] != needle[1]) continue;
    const unsigned long id = b[i + 6] | (b[i + 7] << 8) | (b[i + 8] << 16) | ((unsigned long)b[i + 9] << 24);
    if (id != nId) continue;
    b[i + 6] = 0xF0;
    b[i + 7] = 0xFF;
    b[i + 8] = 0xFF;
    b[i + 9] = 0x7F;
    ++nFound;
  }
  ASSERT_EQ(nFound, 1);
  // Written by this version, the file is damaged (it once asked for a newer program, naming
  // this version twice); written by a newer one, it asks for that.
  CString strExpected;
  strExpected.Format("文件 %s 格式不正确，无法读入！", Path("damaged.svf").c_str());
  ExpectRefused(b, "damaged.svf", strExpected);
  const DWORD nNewer = 5460000;  // 1.4.6000
  for (int i = 0; i < 4; ++i) b[36 + i] = (BYTE)(nNewer >> (8 * i));
  strExpected.Format("软件版本[V%s]太低，不能读取高版本文件[V%s]，请升级软件！", "1.4.5092", "1.4.6000");
  ExpectRefused(b, "newer.svf", strExpected);
}

TEST_F(DocFileTest, VersionBoundaryLetterCaseAndHeaderExtras) {
  auto doc = MakeNewDocument();
  const std::string path = Path("base.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  const Bytes b = ReadAll(path);
  const Bytes rest(b.begin() + 42, b.end());

  struct Case {
    const char* name;
    Bytes header;
    bool bUnknown;
    LONG nVersionAfter;
  };
  // A header with an extra sub-chunk before its end tag.
  Bytes extra;
  {
    Bytes p;
    Bytes name = {'S', 'o', 'r', 'v', 'a', 'n', 't', 'a', ' ', 'D', 'o', 'c', 'u', 'm', 'e', 'n', 't', 0};
    PutChunk(p, 101, name);
    Bytes v;
    PutU32(v, 5100000);
    PutChunk(p, 102, v);
    PutChunk(p, 777, Bytes{1, 2, 3});
    PutU16(p, 0);
    PutChunk(extra, 1, p);
  }
  const std::vector<Case> cases = {
      {"min.svf", Header(5032501), false, 5450902},
      {"UPPER.SVF", Header(5100000, "SORVANTA document"), false, 5450902},
      {"extra.svf", extra, true, 5100000},
  };
  for (const Case& c : cases) {
    Bytes file = c.header;
    file.insert(file.end(), rest.begin(), rest.end());
    WriteAll(Path(c.name), file);
    CTolvex e;
    CString strError;
    g_bUnknownContent = 0;
    EXPECT_TRUE(OpenDocumentFile(e, Path(c.name).c_str(), strError)) << c.name << strError.GetString();
    EXPECT_EQ(g_bUnknownContent != 0, c.bUnknown) << c.name;
    EXPECT_EQ(e.GetFiles().GetDocVersion(), c.nVersionAfter) << c.name;
  }
}

TEST_F(DocFileTest, UnknownContentOpensAndWarnsOnceWithTheRightMessage) {
  auto doc = MakeNewDocument();
  const std::string path = Path("base.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  const Bytes b = ReadAll(path);
  Bytes extra(b.begin(), b.end() - 2);
  PutChunk(extra, 555, Bytes{9, 9, 9, 9});
  PutU16(extra, 0);

  struct Case {
    unsigned long nVersion;
    CString expected;
  };
  CString strUnknown;
  strUnknown.Format("文件[V%s]中有软件版本[V%s]不能识别的内容，这部分信息无法读入！", "1.1.0000", "1.4.5092");
  CString strNewer;
  strNewer.Format("软件版本[V%s]低于文件版本[V%s]，部分信息无法读入！", "1.4.5092", "1.5.0000");
  const std::vector<Case> cases = {{5100000, strUnknown}, {5500000, strNewer}};
  // The new message is in the string table beside 280.
  CString strTable;
  ASSERT_TRUE(strTable.LoadString(IDS_FILE_UNKNOWN_CONTENT));
  EXPECT_EQ(std::string(strTable.GetString()), std::string("文件[V%s]中有软件版本[V%s]不能识别的内容，这部分信息无法读入！"));
  for (const Case& c : cases) {
    Bytes file = Header(c.nVersion);
    file.insert(file.end(), extra.begin() + 42, extra.end());
    WriteAll(Path("unknown.svf"), file);
    CTolvex e;
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(e, Path("unknown.svf").c_str(), strError)) << strError.GetString();
    EXPECT_EQ(e.GetFiles().GetDocVersion(), (LONG)c.nVersion);
    CMessageBoxRecorder boxes;
    EXPECT_TRUE(WarnUnknownContent());
    EXPECT_TRUE(WarnUnknownContent());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, std::string(c.expected.GetString()));
    EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OK);
  }
}

TEST_F(DocFileTest, AFileWithoutStyleTablesGetsOneDefaultFontAndParagraph) {
  auto doc = MakeNewDocument();
  const std::string path = Path("base.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  const Bytes b = ReadAll(path);
  const std::vector<Chunk> chunks = TopChunks(b);
  // Header, then the body before where the style tables would stand, no chunk 2 at all.
  Bytes file(b.begin(), b.begin() + 42);
  const Bytes body = ChunkBytes(b, *FindChunk(chunks, 10));
  file.insert(file.end(), body.begin(), body.end());
  PutU16(file, 0);
  WriteAll(Path("nostyles.svf"), file);
  CTolvex e;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(e, Path("nostyles.svf").c_str(), strError)) << strError.GetString();
  ASSERT_EQ(e.GetStyles().Fonts().GetSize(), 1);
  ASSERT_EQ(e.GetStyles().Paras().GetSize(), 1);
  EXPECT_TRUE(e.GetStyles().Fonts()[0]->IsEqual(CFontDescr()));
  EXPECT_TRUE(e.GetStyles().Paras()[0]->IsEqual(CParaDescr()));

  // The style tables behind the body are read before it, and no default slips in front.
  Bytes reversed(b.begin(), b.begin() + 42);
  const Bytes styles = ChunkBytes(b, *FindChunk(chunks, 2));
  reversed.insert(reversed.end(), body.begin(), body.end());
  reversed.insert(reversed.end(), styles.begin(), styles.end());
  PutU16(reversed, 0);
  WriteAll(Path("reversed.svf"), reversed);
  CTolvex r;
  ASSERT_TRUE(OpenDocumentFile(r, Path("reversed.svf").c_str(), strError)) << strError.GetString();
  EXPECT_EQ(r.GetStyles().Fonts().GetSize(), doc->GetStyles().Fonts().GetSize());
  EXPECT_EQ(r.GetStyles().Paras().GetSize(), doc->GetStyles().Paras().GetSize());
}

TEST_F(DocFileTest, LinkFilesGrowToTheIndexesTheBodyNames) {
  auto doc = MakeNewDocument();
  // A body link pointing at entry 4 while chunk 20 names 3 files.
  auto* pLink = new tagHyperLink;
  pLink->m_nType = HYPERLINK_EMBEDDED;
  pLink->m_nStart = 0;
  pLink->m_nEnd = 1;
  doc->m_arrHyperLinks.Add(pLink);
  doc->AttachLinkTargetFile(4, pLink);
  ASSERT_EQ(doc->GetFiles().GetLinkFileCount(), 5);
  for (int i = 0; i < 3; ++i) {
    doc->GetFiles().GetLinkFile(i)->nSize = 2;
    doc->GetFiles().GetLinkFile(i)->pData = new BYTE[2]{(BYTE)i, 0x55};
    doc->GetFiles().GetLinkFile(i)->strExtension = "txt";
  }
  const std::string path = Path("links.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  Bytes b = ReadAll(path);
  // Rewrite chunk 20 to name only the three files with data.
  const std::vector<Chunk> chunks = TopChunks(b);
  Bytes file(b.begin(), b.begin() + (long)FindChunk(chunks, 20)->offset);
  Bytes p;
  PutU32(p, 3);
  for (int i = 0; i < 3; ++i) {
    PutU16(p, 3);
    p.insert(p.end(), {'t', 'x', 't'});
    PutU32(p, 2);
    p.insert(p.end(), {(unsigned char)i, 0x55});
  }
  PutChunk(file, 20, p);
  PutU16(file, 0);
  // Both orders: the body's link first or the files first.
  Bytes filesFirst(file.begin(), file.begin() + (long)FindChunk(chunks, 10)->offset);
  {
    const std::vector<Chunk> c2 = TopChunks(file);
    const Bytes links = ChunkBytes(file, *FindChunk(c2, 20));
    const Bytes body = ChunkBytes(file, *FindChunk(c2, 10));
    filesFirst.insert(filesFirst.end(), links.begin(), links.end());
    filesFirst.insert(filesFirst.end(), body.begin(), body.end());
    PutU16(filesFirst, 0);
  }
  for (const Bytes* pFile : {&file, &filesFirst}) {
    WriteAll(Path("links2.svf"), *pFile);
    CTolvex e;
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(e, Path("links2.svf").c_str(), strError)) << strError.GetString();
    ASSERT_EQ(e.GetFiles().GetLinkFileCount(), 5);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(e.GetFiles().GetLinkFile(i)->nSize, 2u);
      EXPECT_EQ(e.GetFiles().GetLinkFile(i)->pData[0], i);
    }
    EXPECT_EQ(e.GetFiles().GetLinkFile(4)->nSize, 0u);
    EXPECT_EQ(e.GetFiles().GetLinkFile(4)->pData, nullptr);
    EXPECT_EQ(e.FindLinkTargetFile(e.GetHyperLink(0)), 4);
  }
}

TEST_F(DocFileTest, LevelRecordsKeepWhatTheFileDoesNotNameAndDropHighIndexes) {
  CTolvex e;
  e.GetStyles().LevelItems()[3].m_nKind = ITEM_KIND_SYMBOL;
  e.GetStyles().LevelItems()[3].m_strText = "●";
  // Chunk 204 with only its end marker; chunk 205 with level 2 and a record at index 40.
  CContentDescr content;
  content.m_nKind = ITEM_KIND_NUMBER;
  content.m_strLeader = "..";
  CMemFile f;
  {
    CChunkWriter styles;
    styles.BeginChunk(&f, 2, 0);
    CChunkWriter w;
    w.BeginChunk(&f, 204, 0);
    CChunkWriter::WriteU16(&f, 0xFFFF);
    w.BeginChunk(&f, 205, 0);
    for (WORD nIndex : {2, 40}) {
      CChunkWriter::WriteU16(&f, nIndex);
      WriteContentDescr(content, &f);
    }
    CChunkWriter::WriteU16(&f, 0xFFFF);
    w.EndChunk();
    CChunkWriter::WriteEndTag(&f);
    styles.EndChunk();
    CChunkWriter::WriteEndTag(&f);
  }
  f.SeekToBegin();
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  ASSERT_TRUE(reader.NextChunk(&f, nTag, nLength));
  ReadStyleTables(e, &f);
  EXPECT_FALSE(reader.NextChunk(&f, nTag, nLength));
  EXPECT_EQ(e.GetStyles().LevelItems()[3].m_nKind, ITEM_KIND_SYMBOL);
  EXPECT_EQ(e.GetStyles().LevelItems()[3].m_strText.str(), std::string("●"));
  EXPECT_EQ(e.GetStyles().ContentItems()[2].m_nKind, ITEM_KIND_NUMBER);
  EXPECT_EQ(e.GetStyles().ContentItems()[2].m_strLeader.str(), "..");
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i)
    if (i != 2) {
      EXPECT_EQ(e.GetStyles().ContentItems()[i].m_nKind, ITEM_KIND_UNUSED) << i;
    }
  // The defaults of a table read alone.
  EXPECT_EQ(e.GetStyles().Fonts().GetSize(), 1);
  EXPECT_EQ(e.GetStyles().Paras().GetSize(), 1);
}

TEST_F(DocFileTest, TemplatesOpenAsNewUntitledDocuments) {
  auto doc = MakeRichDocument();
  const std::string path = Path("lesson.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  WriteAll(Path("lesson.SVT"), ReadAll(path));
  CTolvex e;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(e, Path("lesson.SVT").c_str(), strError)) << strError.GetString();
  EXPECT_TRUE(e.GetFiles().GetDocPath().IsEmpty());
  EXPECT_EQ(e.m_strText.str(), doc->m_strText.str());
}

TEST_F(DocFileTest, SavesUnderARelativeNameAndReplacesAnOlderFile) {
  auto doc = MakeRichDocument();
  char szOld[4096];
  ASSERT_NE(getcwd(szOld, sizeof szOld), nullptr);
  ASSERT_EQ(chdir(m_dir.c_str()), 0);
  WriteAll(Path("rel.svf"), Bytes{1, 2, 3});
  chmod(Path("rel.svf").c_str(), 0640);
  const BOOL bSaved = SaveDocumentFile(*doc, "rel.svf");
  ASSERT_EQ(chdir(szOld), 0);
  ASSERT_TRUE(bSaved);
  const Bytes b = ReadAll(Path("rel.svf"));
  ASSERT_GT(b.size(), 42u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 42), Header(5450902));
  struct stat st;
  ASSERT_EQ(stat(Path("rel.svf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(DocFileTest, AFailedSaveLeavesTheOldFileAndTellsTheUser) {
  auto doc = MakeRichDocument();
  const std::string path = Path("keep.svf");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  const Bytes before = ReadAll(path);

  // An object that cannot be written halfway through the body.
  CDocShape* pShape = dynamic_cast<CDocShape*>(static_cast<CDrawObject*>(doc->m_arrBehindObjects[0]));
  ASSERT_NE(pShape, nullptr);
  pShape->m_bFailSave = true;
  {
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(SaveDocumentFile(*doc, path.c_str()));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, std::string("错误"));
    EXPECT_NE(boxes.Last().text.find(path), std::string::npos);
  }
  pShape->m_bFailSave = false;
  EXPECT_EQ(ReadAll(path), before);

  // A target that cannot be replaced (a folder) and a folder that does not exist.
  mkdir(Path("folder.svf").c_str(), 0755);
  for (const std::string& target : {Path("folder.svf"), Path("nowhere/x.svf")}) {
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(SaveDocumentFile(*doc, target.c_str())) << target;
    EXPECT_EQ(boxes.Count(), 1u) << target;
  }
  // No temporary file is left behind in the folder.
  int nFiles = 0;
  CFileFind finder;
  BOOL bMore = finder.FindFile((m_dir + "/*").c_str());
  while (bMore) {
    bMore = finder.FindNextFile();
    if (!finder.IsDots()) ++nFiles;
  }
  EXPECT_EQ(nFiles, 2);  // keep.svf and folder.svf
}

// The names in a folder, without "." and "..".
std::vector<std::string> FolderNames(const std::string& dir) {
  std::vector<std::string> names;
  CFileFind finder;
  BOOL bMore = finder.FindFile((dir + "/*").c_str());
  while (bMore) {
    bMore = finder.FindNextFile();
    if (!finder.IsDots()) names.push_back(finder.GetFileName().GetString());
  }
  return names;
}

// The document's folder moved away after the temporary copy was written and before it took
// the document's name: the save fails saying that the folder is gone, and no copy is left in
// the folder where it now stands (the whole document once stayed behind there as a "~sv"
// temporary file, and the message said the file was not found).
TEST_F(DocFileTest, AFolderMovedAwayDuringASaveKeepsNoCopyAndIsNamed) {
  auto doc = MakeRichDocument();
  static std::string s_folder, s_movedTo;
  s_folder = Path("lessons");
  s_movedTo = Path("archive");
  const std::string path = s_folder + "/paper.svf";
  struct Case {
    const char* name;
    PFN_BEFORE_FILE_REPLACE pfnStep;
  } cases[] = {
      {"moved away", [](LPCSTR, LPCSTR) { std::rename(s_folder.c_str(), s_movedTo.c_str()); }},
      {"moved away, another folder made in its place",
       [](LPCSTR, LPCSTR) {
         std::rename(s_folder.c_str(), s_movedTo.c_str());
         mkdir(s_folder.c_str(), 0755);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(mkdir(s_folder.c_str(), 0755), 0);
    WriteAll(path, Bytes{1, 2, 3});  // the older file
    SetBeforeFileReplaceHook(c.pfnStep);
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(SaveDocumentFile(*doc, path.c_str()));
    SetBeforeFileReplaceHook(nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "文件" + path + "无法保存！\n文件夹" + s_folder + "已被移走或删除。");
    EXPECT_EQ(FolderNames(s_movedTo), std::vector<std::string>{"paper.svf"}) << "the copy is gone, the old file kept";
    EXPECT_EQ(ReadAll(s_movedTo + "/paper.svf"), (Bytes{1, 2, 3}));
    std::remove((s_movedTo + "/paper.svf").c_str());
    rmdir(s_movedTo.c_str());
    rmdir(s_folder.c_str());
  }
  EXPECT_EQ(FolderNames(m_dir), std::vector<std::string>{}) << "nothing left anywhere";
}

// A path given in the program's form, with backslashes, is named in both lines of a failed
// save's message as the first line names it (the reason once showed the backslashes).
TEST_F(DocFileTest, AFailedSaveNamesThePathInBothLinesAlike) {
  auto doc = MakeRichDocument();
  mkdir(Path("folder.svf").c_str(), 0755);
  for (const std::string& target : {Path("nowhere/x.svf"), Path("folder.svf")}) {
    SCOPED_TRACE(target);
    std::string windowsForm = target;
    std::replace(windowsForm.begin(), windowsForm.end(), '/', '\\');
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(SaveDocumentFile(*doc, windowsForm.c_str()));
    ASSERT_EQ(boxes.Count(), 1u);
    const std::string& text = boxes.Last().text;
    const size_t nBreak = text.find('\n');
    ASSERT_NE(nBreak, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, nBreak), "文件" + target + "无法保存！");
    EXPECT_NE(text.find(target, nBreak), std::string::npos) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
  }
}

}  // namespace

}  // namespace docfile_test
