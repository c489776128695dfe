// Text style descriptors: stored forms, old colours, equality, copy and baseline shift.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace descriptors_test {

namespace {

using Bytes = std::vector<BYTE>;

// The left operand is a copy that grows and is returned, so a chain such as U16(1) + U32(4) joins
// the pieces in reading order and leaves named operands like bytes unchanged until the result is
// assigned.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Low byte first, as the records store their numbers: U16(300) gives 2C 01. A negative value cast
// to DWORD keeps its two's complement form, so -16 becomes F0 FF FF FF.
Bytes U16(WORD v) { return {(BYTE)v, (BYTE)(v >> 8)}; }
Bytes U32(DWORD v) { return {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)}; }

template <class T>
Bytes Stored(const T& record) {
  CMemFile f;
  record.Write(&f);
  Bytes b((size_t)f.GetLength());
  // Writing leaves the position at the end of the file; without the rewind the read below would
  // find nothing.
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

template <class T>
void ReadInto(T& record, const Bytes& bytes, LONG nVersion) {
  const LONG nSaved = g_nFileVersion;
  g_nFileVersion = nVersion;
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  record.Read(&f);
  // The reader must consume the record exactly, end tag included. This also checks that skipped
  // chunks are stepped over by their full length.
  EXPECT_EQ(f.GetPosition(), f.GetLength());
  g_nFileVersion = nSaved;
}

class DescriptorTest : public ::testing::Test {};

// The default font record: height -16, weight 400, charset 134, precisions 3 and 2, quality
// 1, pitch-and-family 2, face "宋体" in GBK.
Bytes DefaultLogFontBytes() {
  // The face field has a fixed 32 bytes, zero-filled after the name. Five 4-byte numbers and eight
  // single bytes precede it, so it starts at offset 28 and the font record takes 60 bytes.
  Bytes face(32, 0);
  face[0] = 0xCB;
  face[1] = 0xCE;
  face[2] = 0xCC;
  face[3] = 0xE5;
  return U32((DWORD)-16) + U32(0) + U32(0) + U32(0) + U32(400) + Bytes{0, 0, 0, 134, 3, 2, 1, 2} + face;
}

TEST_F(DescriptorTest, DefaultFontStoresItsExactBytes) {
  CFontDescr font;
  EXPECT_EQ(Stored(font), DefaultLogFontBytes() + U16(240) + U32(0xFF000000) + U16(0));
  // 60 bytes of font record, 2 of size, 4 of colour and the 2-byte end tag. A nonzero shift or
  // reserved field adds 10: a 2-byte tag, a 4-byte length and 4 bytes of payload, hence 78.
  EXPECT_EQ(Stored(font).size(), 68u);

  font.m_nShift = FONT_SHIFT_SUBSCRIPT;
  Bytes withShift = Stored(font);
  EXPECT_EQ(withShift.size(), 78u);
  EXPECT_EQ(withShift, DefaultLogFontBytes() + U16(240) + U32(0xFF000000) + U16(1) + U32(4) + U16(32766) + U16(0) +
                           U16(0));
  // The reserved field alone also brings the chunk.
  CFontDescr reserved;
  reserved.m_nReserved = -3;
  EXPECT_EQ(Stored(reserved).size(), 78u);
}

TEST_F(DescriptorTest, FontRoundTripKeepsEveryStoredField) {
  CFontDescr font;
  std::strcpy(font.m_lf.lfFaceName, "Times New Roman");
  font.m_lf.lfWeight = 700;
  font.m_lf.lfItalic = 1;
  font.m_lf.lfCharSet = 0;
  font.m_nSize = 315;
  font.m_crColor = 0xFF123456;
  font.m_nShift = FONT_SHIFT_SUPERSCRIPT;
  font.m_nReserved = 5;
  CFontDescr read;
  ReadInto(read, Stored(font), 5450902);
  EXPECT_TRUE(read.IsEqual(font));
  // IsEqual passes over charset, height, pitch and quality, so the raw comparison is what proves
  // that these came back too.
  EXPECT_EQ(std::memcmp(&read.m_lf, &font.m_lf, sizeof(LOGFONTA)), 0);
  EXPECT_EQ(read.m_nShift, FONT_SHIFT_SUPERSCRIPT);
  EXPECT_EQ(read.m_nReserved, 5);
  EXPECT_EQ(g_bUnknownContent, 0);
}

TEST_F(DescriptorTest, FontColourOfOldVersionsIsConverted) {
  CFontDescr font;
  font.m_crColor = 0x000000FF;
  Bytes bytes = Stored(font);
  // The two middle rows are the first and last versions whose colours are converted, the outer
  // rows their neighbours that are not. In the converted range the low byte FF moves to bits 16 to
  // 23 and the top byte becomes FF.
  struct Case {
    LONG version;
    DWORD expected;
  } cases[] = {{5000000, 0x000000FF}, {5000001, 0xFFFF0000}, {5040999, 0xFFFF0000}, {5041000, 0x000000FF}};
  for (const Case& c : cases) {
    CFontDescr read;
    ReadInto(read, bytes, c.version);
    EXPECT_EQ(read.m_crColor, c.expected) << c.version;
  }
}

TEST_F(DescriptorTest, FontReadResetsShiftAndFlagsUnknownChunks) {
  // A record without chunk 1 read into a descriptor that had a shift: the shift is gone.
  CFontDescr read;
  read.m_nShift = 50;
  read.m_nReserved = 9;
  ReadInto(read, Stored(CFontDescr()), 5450902);
  EXPECT_EQ(read.m_nShift, 0);
  EXPECT_EQ(read.m_nReserved, 0);
  EXPECT_EQ(g_bUnknownContent, 0);

  Bytes bytes = Stored(CFontDescr());
  // Drops the 2-byte end tag so that more chunks can follow. Unknown chunk 44 comes before chunk
  // 1, so the shift of 50 is found only if the reader skips 44 by its stated length.
  bytes.resize(bytes.size() - 2);
  bytes = bytes + U16(44) + U32(2) + Bytes{1, 2} + U16(1) + U32(4) + U16(50) + U16(0) + U16(0);
  ReadInto(read, bytes, 5450902);
  EXPECT_EQ(read.m_nShift, 50);
  EXPECT_EQ(g_bUnknownContent, 1);
}

TEST_F(DescriptorTest, FaceNameWithoutTerminatorIsCutInsideTheRecord) {
  Bytes bytes = Stored(CFontDescr());
  std::memset(bytes.data() + 28, 'A', 32);  // a face name field with no NUL
  CFontDescr read;
  ReadInto(read, bytes, 5450902);
  EXPECT_EQ(std::strlen(read.m_lf.lfFaceName), 31u);
}

TEST_F(DescriptorTest, ShortenedShiftChunkRaisesDamaged) {
  Bytes bytes = Stored(CFontDescr());
  bytes.resize(bytes.size() - 2);
  // A full chunk 1 holds 4 bytes, the shift and the reserved field. The last U16(0) is the end tag
  // and must not be taken for the missing half.
  bytes = bytes + U16(1) + U32(2) + U16(50) + U16(0);  // chunk 1 holding only two bytes
  int nCause = -1;
  try {
    CFontDescr read;
    ReadInto(read, bytes, 5450902);
  } catch (CFileException* e) {
    // The cause starts at -1, so a read that raises nothing fails the check below as well. The
    // exception is caught by pointer and has to be released with Delete.
    nCause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(nCause, FILE_ERROR_DAMAGED);
}

// Each row changes one field of a copy of the base. "ARIAL" shows that case does not count, "Arial
// Black" that a common beginning is not enough.
TEST_F(DescriptorTest, FontEqualityIgnoresTheFieldsDrawingDoesNotUse) {
  CFontDescr base;
  std::strcpy(base.m_lf.lfFaceName, "Arial");
  struct Case {
    const char* what;
    std::function<void(CFontDescr&)> change;
    bool equal;
  } cases[] = {
      {"charset", [](CFontDescr& f) { f.m_lf.lfCharSet = 0; }, true},
      {"height", [](CFontDescr& f) { f.m_lf.lfHeight = -40; }, true},
      {"pitch", [](CFontDescr& f) { f.m_lf.lfPitchAndFamily = 49; }, true},
      {"quality", [](CFontDescr& f) { f.m_lf.lfQuality = 5; }, true},
      {"face case", [](CFontDescr& f) { std::strcpy(f.m_lf.lfFaceName, "ARIAL"); }, true},
      {"face", [](CFontDescr& f) { std::strcpy(f.m_lf.lfFaceName, "Arial Black"); }, false},
      {"weight", [](CFontDescr& f) { f.m_lf.lfWeight = 700; }, false},
      {"italic", [](CFontDescr& f) { f.m_lf.lfItalic = 1; }, false},
      {"underline", [](CFontDescr& f) { f.m_lf.lfUnderline = 1; }, false},
      {"strike-out", [](CFontDescr& f) { f.m_lf.lfStrikeOut = 1; }, false},
      {"size", [](CFontDescr& f) { f.m_nSize = 241; }, false},
      {"colour", [](CFontDescr& f) { f.m_crColor = 0xFF000001; }, false},
      {"shift", [](CFontDescr& f) { f.m_nShift = 1; }, false},
      {"reserved", [](CFontDescr& f) { f.m_nReserved = 1; }, false},
  };
  for (const Case& c : cases) {
    CFontDescr other;
    other.CopyFrom(base);
    c.change(other);
    // Compared both ways, so equality must be symmetric; the double negation turns any nonzero
    // BOOL into true.
    EXPECT_EQ(!!other.IsEqual(base), c.equal) << c.what;
    EXPECT_EQ(!!base.IsEqual(other), c.equal) << c.what;
  }
}

// Ordinary codes are percentages of the font size: 240 * 50 / 100 = 120, and a negative code gives
// a negative shift. The codes 32766 and -32766 are special: as a percentage, 32766 would give
// 78638 for size 240, not 28. Their shifts still grow with the size, and size 0 gives 0.
TEST(FontBaselineShift, FollowsTheShiftCode) {
  struct Case {
    WORD size;
    SHORT code;
    int shift;
  } cases[] = {
      {240, 0, 0},        {240, 32766, 28},  {240, -32766, -115}, {240, 50, 120},
      {240, -50, -120},   {100, 33, 33},     {250, -32766, -120}, {0, 32766, 0},
  };
  for (const Case& c : cases) {
    CFontDescr font;
    font.m_nSize = c.size;
    font.m_nShift = c.code;
    EXPECT_EQ(font.GetBaselineShift(), c.shift) << c.size << " " << c.code;
  }
}

TEST_F(DescriptorTest, DefaultParagraphStoresItsExactBytes) {
  CParaDescr para;
  // Two single bytes and seven 16-bit fields make 16 bytes. An empty name is a lone length byte 0
  // without a NUL, and the end tag brings the total to 19.
  EXPECT_EQ(Stored(para), (Bytes{3, 0} + U16(0) + U16(0) + U16(0) + U16(0) + U16(300) + U16(0) + U16(0) +
                           Bytes{0} + U16(0)));
  EXPECT_EQ(Stored(para).size(), 19u);
}

TEST_F(DescriptorTest, ParagraphRoundTripAndName) {
  CParaDescr para;
  para.m_nAlign = 4;
  para.m_nCharAlign = 2;
  para.m_nLeftIndent = 1000;
  para.m_nRightIndent = -5;
  para.m_nFirstIndent = 700;
  para.m_nHangIndent = 12;
  para.m_nLineSpacing = 450;
  para.m_nSpaceAfter = 32000;
  para.m_nSpaceBefore = 1;
  para.m_strName = "正文";
  Bytes bytes = Stored(para);
  // The two characters take two bytes each, and the length byte counts the NUL: 4 + 1 = 5.
  EXPECT_EQ(bytes.size(), 16u + 1 + 5 + 2);  // fields, length byte, text with NUL, end tag
  CParaDescr read;
  read.m_strName = "old";
  ReadInto(read, bytes, 5450902);
  EXPECT_TRUE(read.IsEqual(para));
  // Checked apart from IsEqual, which does not compare names.
  EXPECT_EQ(read.m_strName, para.m_strName);

  // An empty name read over an existing one clears it.
  ReadInto(read, Stored(CParaDescr()), 5450902);
  EXPECT_TRUE(read.m_strName.IsEmpty());

  // A newer version's tagged field is skipped and flagged.
  bytes.resize(bytes.size() - 2);
  // Tag 3 with a one-byte payload takes the place of the end tag, and a new end tag closes the
  // record.
  bytes = bytes + U16(3) + U32(1) + Bytes{9} + U16(0);
  ReadInto(read, bytes, 5450902);
  EXPECT_TRUE(read.IsEqual(para));
  EXPECT_EQ(g_bUnknownContent, 1);
}

TEST_F(DescriptorTest, ParagraphCopyAndEqualityLeaveTheNameOut) {
  CParaDescr a, b;
  a.m_strName = "标题";
  b.m_strName = "正文";
  EXPECT_TRUE(a.IsEqual(b));
  a.m_nSpaceBefore = 10;
  EXPECT_FALSE(a.IsEqual(b));
  b.CopyFrom(a);
  EXPECT_TRUE(b.IsEqual(a));
  // CopyFrom takes the formatting but leaves the target its own name.
  EXPECT_EQ(b.m_strName, CString("正文"));
  CParaDescr c(a);  // the copy constructor takes the name too
  EXPECT_EQ(c.m_strName, CString("标题"));
  EXPECT_TRUE(c.IsEqual(a));
}

TEST_F(DescriptorTest, OverlongParagraphNameIsStoredCutButConsistent) {
  CParaDescr para;
  CString name;
  for (int i = 0; i < 200; ++i) name += "正";  // 400 bytes
  para.m_strName = name;
  Bytes bytes = Stored(para);
  // Offset 16 is the length byte, right after the fixed fields. One byte counts to 255 at most,
  // NUL included, so 254 bytes of text remain: 127 whole two-byte characters, with none split by
  // the cut.
  EXPECT_EQ(bytes[16], 255);  // 254 bytes of text and the NUL
  CParaDescr read;
  ReadInto(read, bytes, 5450902);
  EXPECT_EQ(read.m_strName.GetLength(), 254);
  EXPECT_EQ(read.m_strName, name.Left(254));
}

}  // namespace

}  // namespace descriptors_test
