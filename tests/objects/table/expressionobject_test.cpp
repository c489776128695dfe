// Expression fields as objects: the stored form of the three kinds (texts up to the longest a
// short string holds), unknown chunks skipped and reported, a damaged stream refused, copying,
// the font index remapped (an index outside the map becomes font 0) and a field standing in no
// document showing its defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/typetable.h"
#include "objects/table/expressionobject.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/seedcorpus.h"

namespace expressionobject_test {
namespace {

// Saves into a memory file and reads the whole of it back. Saving leaves the position at the end,
// so the file is rewound before it is read.
std::vector<BYTE> SaveObject(const CDrawObject& object) {
  CMemFile f;
  object.Save(&f);
  const ULONGLONG n = f.GetLength();
  std::vector<BYTE> bytes((size_t)n);
  f.SeekToBegin();
  if (n > 0) f.Read(bytes.data(), (UINT)n);
  return bytes;
}

// The object of the type id loaded from the bytes; null when the loader refuses them.
std::unique_ptr<CExpressionObject> LoadObject(LONG nTypeId, const std::vector<BYTE>& bytes, int* pCause = nullptr) {
  std::unique_ptr<CExpressionObject> p(dynamic_cast<CExpressionObject*>(CreateObjectByTypeId(nTypeId)));
  if (p == nullptr) return nullptr;
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  // Writing has moved the position to the end, and Load reads from the current position.
  f.SeekToBegin();
  try {
    p->Load(&f);
  } catch (CFileException* e) {
    if (pCause != nullptr) *pCause = e->m_cause;
    // The exception arrives as a pointer, so the handler has to release it through Delete once the
    // cause is copied.
    e->Delete();
    return nullptr;
  }
  // Loading must use up exactly the bytes given. Leftover bytes count as a failure, so a reader
  // that stops too early cannot pass unnoticed.
  if (f.GetPosition() != f.GetLength()) return nullptr;
  return p;
}

// The font, width and alignment differ from the defaults of a new field, so a member that is not
// saved or copied shows up as a difference in ExpectCommonEqual.
void FillCommon(CExpressionObject& field, const std::string& value) {
  field.m_strValue = value.c_str();
  field.m_strSecond = "second";
  field.m_nFont = 3;
  field.m_nFieldWidth = 2500;
  field.m_nAlign = FIELD_ALIGN_RIGHT;
  field.m_nWidth = 700;
  field.m_nHeight = 420;
}

// The object type is compared too, so this suits two fields of the same kind only; the copy into a
// plain field is checked member by member instead.
void ExpectCommonEqual(const CExpressionObject& a, const CExpressionObject& b) {
  EXPECT_EQ(a.GetObjectType(), b.GetObjectType());
  EXPECT_EQ(std::string(a.m_strValue.str()), std::string(b.m_strValue.str()));
  EXPECT_EQ(std::string(a.m_strSecond.str()), std::string(b.m_strSecond.str()));
  EXPECT_EQ(a.m_nFont, b.m_nFont);
  EXPECT_EQ(a.m_nFieldWidth, b.m_nFieldWidth);
  EXPECT_EQ(a.m_nAlign, b.m_nAlign);
  EXPECT_EQ(a.m_nWidth, b.m_nWidth);
  EXPECT_EQ(a.m_nHeight, b.m_nHeight);
}

TEST(ExpressionFieldTest, EveryKindIsCreatedFromItsTypeIdAndStartsWithTheDefaults) {
  for (LONG id : {EXPRESSION_FIELD_TYPE_ID, PAGENO_FIELD_TYPE_ID, PAGENUMS_FIELD_TYPE_ID}) {
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(id));
    ASSERT_NE(nullptr, p) << id;
    EXPECT_EQ(id, p->GetObjectType());
    auto* pField = dynamic_cast<CExpressionObject*>(p.get());
    ASSERT_NE(nullptr, pField);
    EXPECT_EQ(0, pField->m_strValue.GetLength());
    EXPECT_EQ(0, pField->m_nFont);
    EXPECT_EQ(0, pField->m_nFieldWidth);
    EXPECT_EQ(FIELD_ALIGN_LEFT, pField->m_nAlign);
  }
  CPagenoInterfacialExpressionObject pageno;
  EXPECT_EQ(0, pageno.m_nStyle);
  EXPECT_EQ(FIELD_NO_LEVEL, pageno.m_nLevel);
  EXPECT_EQ(1, pageno.m_nStart);
}

TEST(ExpressionFieldTest, TheThreeKindsSaveAndLoadBackWithEmptyAndLongestTexts) {
  // 254 characters is the upper limit, and the empty text is the lower one.
  const std::string longest(254, 'x');
  for (LONG id : {EXPRESSION_FIELD_TYPE_ID, PAGENO_FIELD_TYPE_ID, PAGENUMS_FIELD_TYPE_ID}) {
    for (const std::string& value : {std::string(), std::string("第%d页"), longest}) {
      SCOPED_TRACE(testing::Message() << "type " << id << " text length " << value.size());
      std::unique_ptr<CExpressionObject> p(dynamic_cast<CExpressionObject*>(CreateObjectByTypeId(id)));
      FillCommon(*p, value);
      if (auto* pPage = dynamic_cast<CPagenoInterfacialExpressionObject*>(p.get())) {
        pPage->m_nStyle = 5;
        pPage->m_nLevel = 2;
        // A negative start shows that the sign survives the stored form.
        pPage->m_nStart = -7;
      }
      // The flag is global and may still be set from earlier loading, so it is cleared before the
      // check that a normal stream leaves it at 0.
      g_bUnknownContent = 0;
      const std::vector<BYTE> saved = SaveObject(*p);
      // The fuzzing harness takes the kind from its first byte.
      std::vector<BYTE> seed = {(BYTE)(id - EXPRESSION_FIELD_TYPE_ID)};
      seed.insert(seed.end(), saved.begin(), saved.end());
      testsupport::KeepFuzzSeed("fuzz_expression_field_seeds",
                                "field-" + std::to_string(id) + "-" + std::to_string(value.size()), seed);
      std::unique_ptr<CExpressionObject> back = LoadObject(id, saved);
      ASSERT_NE(nullptr, back);
      EXPECT_EQ(0, g_bUnknownContent);
      ExpectCommonEqual(*p, *back);
      if (auto* pPage = dynamic_cast<CPagenoInterfacialExpressionObject*>(back.get())) {
        EXPECT_EQ(5, pPage->m_nStyle);
        EXPECT_EQ(2, pPage->m_nLevel);
        EXPECT_EQ(-7, pPage->m_nStart);
      }
    }
  }
}

TEST(ExpressionFieldTest, ThePageNumberFieldsOwnFieldsFollowTheCommonOnes) {
  CPagenoInterfacialExpressionObject field;
  field.m_nStyle = 9;
  field.m_nLevel = 4;
  // Four different bytes make the byte order visible in the saved tail.
  field.m_nStart = 0x01020304;
  const std::vector<BYTE> all = SaveObject(field);
  // The tail: style, level, start (little-endian) and the end tag.
  ASSERT_GE(all.size(), 8u);
  // One byte for the style, one for the level, four for the start and two for the end tag make
  // eight.
  const std::vector<BYTE> tail(all.end() - 8, all.end());
  EXPECT_EQ((std::vector<BYTE>{9, 4, 0x04, 0x03, 0x02, 0x01, 0, 0}), tail);
}

TEST(ExpressionFieldTest, ChunksBeforeAnEndTagAreSkippedAndReported) {
  CPagenoInterfacialExpressionObject field;
  FillCommon(field, "abc");
  std::vector<BYTE> bytes = SaveObject(field);
  // An unknown chunk (tag 77, three bytes) before each of the two end tags.
  const std::vector<BYTE> chunk = {77, 0, 3, 0, 0, 0, 'x', 'y', 'z'};
  const size_t nSecondEnd = bytes.size() - 2;
  // Counted from the back, the page-number field's own six bytes stand before the last end tag,
  // and the two bytes of the common part's end tag stand before those.
  const size_t nFirstEnd = nSecondEnd - 6 - 2;
  // The later position is filled first. Inserting at the earlier one would move everything behind
  // it and make nSecondEnd wrong.
  bytes.insert(bytes.begin() + (long)nSecondEnd, chunk.begin(), chunk.end());
  bytes.insert(bytes.begin() + (long)nFirstEnd, chunk.begin(), chunk.end());
  g_bUnknownContent = 0;
  std::unique_ptr<CExpressionObject> back = LoadObject(PAGENO_FIELD_TYPE_ID, bytes);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(1, g_bUnknownContent);
  ExpectCommonEqual(field, *back);
  // The start value is stored after the first inserted chunk, so reading 1 shows that the chunk
  // was skipped by its exact length.
  EXPECT_EQ(1, static_cast<CPagenoInterfacialExpressionObject*>(back.get())->m_nStart);
  g_bUnknownContent = 0;
}

TEST(ExpressionFieldTest, ACutStreamIsRefusedAsDamaged) {
  CPagenoInterfacialExpressionObject field;
  FillCommon(field, "abc");
  const std::vector<BYTE> bytes = SaveObject(field);
  // The three cuts fall in different places: inside the last end tag, inside the four bytes of the
  // start value, and two bytes before the common part's end tag.
  for (size_t nCut : {bytes.size() - 1, bytes.size() - 5, bytes.size() - 12}) {
    int nCause = 0;
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (long)nCut);
    EXPECT_EQ(nullptr, LoadObject(PAGENO_FIELD_TYPE_ID, cut, &nCause)) << nCut;
    EXPECT_EQ(FILE_ERROR_DAMAGED, nCause) << nCut;
  }
}

TEST(ExpressionFieldTest, ACopyTakesTheTextsFontWidthAlignmentAndPageNumberSettings) {
  CPagenoInterfacialExpressionObject field;
  FillCommon(field, "v");
  field.m_nStyle = 5;
  field.m_nLevel = 1;
  field.m_nStart = 10;
  CPagenoInterfacialExpressionObject copy;
  copy.CopyFrom(&field);
  ExpectCommonEqual(field, copy);
  EXPECT_EQ(5, copy.m_nStyle);
  EXPECT_EQ(1, copy.m_nLevel);
  EXPECT_EQ(10, copy.m_nStart);
  // A plain field copied from a page-number field takes the common part only.
  CExpressionObject plain;
  plain.CopyFrom(&field);
  EXPECT_EQ(std::string("v"), std::string(plain.m_strValue.str()));
  EXPECT_EQ(3, plain.m_nFont);
}

TEST(ExpressionFieldTest, FontIndexesAreRemappedAndAnIndexOutsideTheMapBecomesFontZero) {
  // The old index is the position in the map and the new index is the word stored there, so font 2
  // becomes 1. Index 3 is the first one past the end.
  CWordArray map;
  for (WORD w : {4, 7, 1}) map.Add(w);
  const struct {
    WORD nFont;
    WORD nExpected;
  } cases[] = {{0, 4}, {1, 7}, {2, 1}, {3, 0}, {500, 0}};
  for (const auto& c : cases) {
    CExpressionObject field;
    field.m_nFont = c.nFont;
    field.RemapFontIndexes(map);
    EXPECT_EQ(c.nExpected, field.m_nFont) << c.nFont;
  }
}

TEST(ExpressionFieldTest, OutsideADocumentTheFieldsShowTheirValueTheFirstPageAndOnePage) {
  CExpressionObject plain;
  plain.m_strValue = "text";
  CPagenoInterfacialExpressionObject pageno;
  pageno.m_nStart = 10;
  CPagenumsInterfacialExpressionObject pagenums;
  CString s;
  plain.GetValueText(s);
  EXPECT_EQ(std::string("text"), std::string(s.str()));
  pageno.GetValueText(s);
  // Without a document the field takes itself to be on the first page, which carries the start
  // number.
  EXPECT_EQ(std::string("10"), std::string(s.str()));
  pagenums.GetValueText(s);
  EXPECT_EQ(std::string("1"), std::string(s.str()));
  // An empty plain field is measured as "0": it is never zero-sized.
  CExpressionObject empty;
  // Remeasure returns 1 when the size has changed and 0 when it has not, so the second call below
  // must give 0.
  EXPECT_EQ(1, empty.Remeasure());
  EXPECT_GT(empty.m_nWidth, 0);
  EXPECT_GT(empty.m_nHeight, 0);
  EXPECT_EQ(0, empty.Remeasure()) << "measured again, nothing changed";
  // The field width is the least width.
  empty.m_nFieldWidth = 5000;
  EXPECT_EQ(1, empty.Remeasure());
  EXPECT_EQ(5000, empty.m_nWidth);
}

}  // namespace
}  // namespace expressionobject_test
