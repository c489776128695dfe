// Chunk stream: writer byte layout, reader stepping and bounds, load errors, short strings.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/shortstring.h"
#include "platform/core/file.h"

namespace chunk_test {

namespace {

using Bytes = std::vector<BYTE>;

// The left operand is taken by value and extended, so chains such as Chunk(...) + End() build a
// stream without changing the named parts.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The low byte comes first, so 0x1234 becomes 34 12.
Bytes U16(WORD v) { return {(BYTE)v, (BYTE)(v >> 8)}; }
Bytes U32(DWORD v) { return {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)}; }
Bytes Fill(size_t n, BYTE b = 0xAB) { return Bytes(n, b); }
// A chunk whose length field says nAnnounced whatever the payload holds.
Bytes RawChunk(WORD tag, DWORD nAnnounced, const Bytes& payload) { return U16(tag) + U32(nAnnounced) + payload; }
// The length counts the payload alone, not the six header bytes (two of tag, four of length).
// Chunk(7, {}) is therefore 6 bytes long, and a list of it plus the end tag is 8.
Bytes Chunk(WORD tag, const Bytes& payload) { return RawChunk(tag, (DWORD)payload.size(), payload); }
// The end tag is a bare zero tag with no length field after it, hence two bytes.
Bytes End() { return U16(0); }

// Returns the whole file from its start and leaves the position at the end. Callers that care
// about the position must look at it before calling. An empty file skips the read, since an empty
// vector may have no buffer.
Bytes Contents(CMemFile& f) {
  ULONGLONG n = f.GetLength();
  Bytes b((size_t)n);
  f.SeekToBegin();
  if (n) f.Read(b.data(), (UINT)n);
  return b;
}

// Runs fn and returns the cause of the file error it raised, or -1 when it raised none.
int FileErrorCause(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CFileException* e) {
    // The cause is copied out first because Delete ends the life of the exception object.
    int cause = e->m_cause;
    EXPECT_EQ(e->m_lOsError, -1);
    e->Delete();
    return cause;
  }
  // No error gives -1, and callers test for cause < 0, so this works only while real causes are
  // not negative.
  return -1;
}

// A sample record list loader as every class writes one: it knows tag 1 (a 32-bit value)
// and skips and flags everything else.
LONG LoadSampleList(CFile* pFile) {
  LONG value = 0;
  CChunkReader reader;
  // Reset starts the list at the current stream position, so the function also works on a list
  // nested in another chunk's payload.
  reader.Reset();
  WORD tag;
  DWORD length;
  // NextChunk moves past whatever is left of the previous payload, which is why the unknown branch
  // sets the flag and reads nothing. If tag 1 occurs twice, the later value wins; if it is absent,
  // the result is 0.
  while (reader.NextChunk(pFile, tag, length)) {
    if (tag == 1)
      value = CChunkReader::ReadI32(pFile);
    else
      g_bUnknownContent = 1;
  }
  return value;
}

// ---------------------------------------------------------------------------------------
// Reader edge cases, table-driven. Each case is a byte stream, a start position and a
// script of steps against an outer reader, an inner (nested) reader and the raw stream.

enum Op {
  kNext,         // outer NextChunk: expect tag/length (tag 0 = the end tag)
  kInnerReset,   // start the nested reader at the current position
  kInnerNext,    // nested NextChunk
  kRawRead,      // unchecked read of n bytes straight from the stream
  kCheckedRead,  // checked read of n bytes
  kLoadSample,   // LoadSampleList: expect the value in n and the unknown-content flag in tag
  kPos,          // expect the stream position n
};

// The helpers below fill this struct by position, so the order of its members must not change
// without them.
struct Step {
  Op op;
  ULONGLONG n = 0;       // byte count, position or expected value
  WORD tag = 0;          // expected tag (kNext/kInnerNext) or flag (kLoadSample)
  DWORD length = 0;      // expected payload length
  bool throws = false;   // expect cause 1000 here (the script stops)
};

Step Next(WORD tag, DWORD length) { return {kNext, 0, tag, length}; }
Step NextEnd() { return {kNext, 0, 0, 0}; }
// An expected error has to be the last step of a script, since the runner stops at the first one.
Step NextThrows() { return {kNext, 0, 0, 0, true}; }
Step InnerReset() { return {kInnerReset}; }
Step InnerNext(WORD tag, DWORD length) { return {kInnerNext, 0, tag, length}; }
Step InnerEnd() { return {kInnerNext, 0, 0, 0}; }
Step InnerThrows() { return {kInnerNext, 0, 0, 0, true}; }
Step RawRead(ULONGLONG n) { return {kRawRead, n}; }
Step Read(ULONGLONG n) { return {kCheckedRead, n}; }
Step ReadThrows(ULONGLONG n) { return {kCheckedRead, n, 0, 0, true}; }
// The value travels in n as an unsigned 64-bit number and is cast back to LONG when compared. The
// expected flag is carried in tag.
Step LoadSample(LONG value, BYTE flag) { return {kLoadSample, (ULONGLONG)value, flag}; }
Step Pos(ULONGLONG p) { return {kPos, p}; }

struct ReaderCase {
  const char* name;
  Bytes bytes;
  ULONGLONG start;
  std::vector<Step> steps;
};

const Bytes kPayload100 = Fill(100);

// Positions follow from the six-byte header. In the under-read case the first payload fills 6 to
// 105, so reading 4 bytes gives 10, and the next header at 106 leaves the stream at 112. In the
// nested case chunk 5 starts at 4 and its payload runs from 10 to 22: 8 bytes of inner chunk, 2 of
// end tag and 3 extra. The inner list ends at 20, three more bytes can be read, and a fourth
// raises.
std::vector<ReaderCase> ReaderCases() {
  // Several cases have enough bytes in the stream but not in the enclosing payload. Inner chunk 6
  // announces 10 bytes where its outer payload has 2 left, and the 20 filler bytes behind must not
  // be used. Likewise, a length of 0xFFFFFFFF after a header ending at 6 would come to 5 in 32
  // bits, so the end has to be compared in wider arithmetic.
  return {
      {"empty list is the end tag alone", End(), 0, {NextEnd(), Pos(2)}},
      {"empty payload", Chunk(7, {}) + End(), 0, {Next(7, 0), Pos(6), NextEnd(), Pos(8)}},
      {"under-read payload is skipped", Chunk(1, kPayload100) + Chunk(2, {9, 9, 9}) + End(), 0,
       {Next(1, 100), Read(4), Pos(10), Next(2, 3), Pos(112), NextEnd()}},
      {"unchecked over-read is brought back", Chunk(1, kPayload100) + Chunk(2, Fill(30)) + End(), 0,
       {Next(1, 100), RawRead(120), Pos(126), Next(2, 30), Pos(112), NextEnd()}},
      {"checked over-read raises", Chunk(1, {1, 2, 3, 4}) + Chunk(2, Fill(8)) + End(), 0,
       {Next(1, 4), Read(3), ReadThrows(2)}},
      {"checked read of a whole payload is fine", Chunk(1, {1, 2, 3, 4}) + End(), 0,
       {Next(1, 4), Read(4), NextEnd()}},
      {"stream ends inside a payload", RawChunk(1, 100, Fill(50)), 0, {NextThrows()}},
      {"stream ends inside the length field", U16(1) + Bytes{5, 0}, 0, {NextThrows()}},
      {"first tag cut short", Bytes{1}, 0, {NextThrows()}},
      {"empty stream", Bytes{}, 0, {NextThrows()}},
      {"no end tag after the last payload", Chunk(1, {1, 2}), 0, {Next(1, 2), NextThrows()}},
      {"ends exactly after the end tag", Chunk(1, {1, 2}) + End(), 0, {Next(1, 2), NextEnd(), Pos(10)}},
      {"length 0xFFFFFFFF does not wrap", RawChunk(1, 0xFFFFFFFF, Fill(8)) + End(), 0, {NextThrows()}},
      // At position 10 a 32-bit sum 10 + 6 + 0xFFFFFFFA wraps to 16, inside the stream.
      {"length that would wrap to a position inside the stream", Fill(10) + RawChunk(1, 0xFFFFFFFA, Fill(20)) + End(),
       10, {NextThrows()}},
      {"nested list from the middle of a stream",
       Fill(4) + Chunk(5, Chunk(6, {'x', 'y'}) + End() + Bytes{1, 2, 3}) + Chunk(8, {}) + End(), 4,
       {Next(5, 13), InnerReset(), InnerNext(6, 2), Read(2), InnerEnd(), Pos(20), Read(3), ReadThrows(1)}},
      {"outer reader continues past whatever the inner list consumed",
       Fill(4) + Chunk(5, Chunk(6, {'x', 'y'}) + End() + Bytes{1, 2, 3}) + Chunk(8, {}) + End(), 4,
       {Next(5, 13), InnerReset(), InnerNext(6, 2), Next(8, 0), NextEnd(), Pos(31)}},
      {"inner chunk running past its outer payload raises",
       Chunk(5, RawChunk(6, 10, {1, 2})) + Fill(20), 0, {Next(5, 8), InnerReset(), InnerThrows()}},
      {"inner list missing its end tag inside its outer payload raises",
       Chunk(5, Chunk(6, {1})) + Chunk(7, {}) + End(), 0, {Next(5, 7), InnerReset(), InnerNext(6, 1), InnerThrows()}},
      {"nested list without its end tag at the stream's end", Chunk(5, Chunk(6, {1})), 0,
       {Next(5, 7), InnerReset(), InnerNext(6, 1), InnerThrows()}},
      {"record fields before a list stop at the stream's end", Bytes{1, 2, 3}, 0, {Read(2), ReadThrows(2)}},
      {"unknown tag is skipped and flagged",
       Chunk(77, Fill(5)) + Chunk(1, U32(1234)) + Chunk(78, {}) + End() + Chunk(9, {}), 0,
       {LoadSample(1234, 1), Pos(29)}},
      {"known tags only leave the flag clear", Chunk(1, U32(99)) + End(), 0, {LoadSample(99, 0)}},
      {"unknown tags in a nested list", Chunk(3, Chunk(1, U32(7)) + Chunk(40, {1}) + End()) + End(), 0,
       {Next(3, 19), LoadSample(7, 1), NextEnd()}},
  };
}

TEST(ChunkReaderTest, EdgeCases) {
  for (const ReaderCase& c : ReaderCases()) {
    SCOPED_TRACE(c.name);
    Bytes bytes = c.bytes;
    CMemFile file;
    if (!bytes.empty()) file.Write(bytes.data(), (UINT)bytes.size());
    file.Seek((LONGLONG)c.start, CFile::begin);
    // The loader only ever sets this global, so without clearing it one case's unknown tag would
    // show up in the next.
    g_bUnknownContent = 0;

    // Both readers are made anew for each case. The inner one is used only after a kInnerReset
    // step has given it a starting position.
    CChunkReader outer, inner;
    outer.Reset();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      // These starting values match no expected result, so a NextChunk that leaves an output unset
      // is noticed. At the end of a list the tag must really be written as 0.
      WORD tag = 0xEEEE;
      DWORD length = 0xEEEEEEEE;
      int cause = -1;
      switch (s.op) {
        case kNext:
        case kInnerNext: {
          CChunkReader& r = s.op == kNext ? outer : inner;
          BOOL more = FALSE;
          cause = FileErrorCause([&] { more = r.NextChunk(&file, tag, length); });
          // After an error the outputs carry no meaning, so only the cause is compared, further
          // down.
          if (cause < 0) {
            EXPECT_EQ(more, s.tag != 0);
            EXPECT_EQ(tag, s.tag);
            // The end tag has no length field, so there is no length to compare for it.
            if (s.tag) {
              EXPECT_EQ(length, s.length);
            }
          }
          break;
        }
        case kInnerReset:
          inner.Reset();
          break;
        case kRawRead: {
          Bytes buf((size_t)s.n);
          // This read bypasses the bounds check and can carry the stream beyond the current
          // payload. The next kNext step must then bring it back.
          file.Read(buf.data(), (UINT)s.n);
          break;
        }
        case kCheckedRead: {
          Bytes buf((size_t)s.n);
          // ReadBytes receives only the file, no reader, yet it must stop at the end of the chunk
          // that a reader has open.
          cause = FileErrorCause([&] { CChunkReader::ReadBytes(&file, buf.data(), (UINT)s.n); });
          break;
        }
        case kLoadSample: {
          LONG value = 0;
          cause = FileErrorCause([&] { value = LoadSampleList(&file); });
          EXPECT_EQ(value, (LONG)s.n);
          EXPECT_EQ(g_bUnknownContent, s.tag);
          break;
        }
        case kPos:
          EXPECT_EQ(file.GetPosition(), s.n);
          break;
      }
      // This catches both a missing error and an unexpected one, because a step without an error
      // leaves cause at -1.
      EXPECT_EQ(cause, s.throws ? FILE_ERROR_DAMAGED : -1);
      // Being outside the switch, this break ends the script, not just the step.
      if (cause >= 0) break;
    }
  }
}

// A stream that fails mid-list unwinds its readers; a fresh reader on the same thread must
// not inherit the bound of a chunk that was being read.
TEST(ChunkReaderTest, BoundsDoNotOutliveTheirReaders) {
  // The stream is 12 bytes: a chunk at 0 to 7 whose payload is bytes 6 and 7, then four more.
  // Asking for 3 bytes of that payload raises while the reader is still open inside the lambda.
  Bytes bytes = Chunk(1, {1, 2}) + Fill(4);
  CMemFile file;
  file.Write(bytes.data(), (UINT)bytes.size());
  file.SeekToBegin();
  int cause = FileErrorCause([&] {
    CChunkReader r;
    r.Reset();
    WORD tag;
    DWORD length;
    r.NextChunk(&file, tag, length);
    BYTE b[3];
    CChunkReader::ReadBytes(&file, b, 3);
  });
  EXPECT_EQ(cause, FILE_ERROR_DAMAGED);
  // Reading 6 bytes from position 6 crosses the old chunk end at 8 and stops exactly at the
  // stream's end. It can succeed only if the unwound reader took its bound with it.
  file.Seek(6, CFile::begin);
  BYTE b[6];
  EXPECT_EQ(FileErrorCause([&] { CChunkReader::ReadBytes(&file, b, 6); }), -1);
  EXPECT_EQ(CChunkReader::GetRemaining(&file), 0u);
}

TEST(ChunkReaderTest, TypedReadsAreLittleEndian) {
  // The values have their top bits set where sign matters: 0xFFFE must read as -2 when signed,
  // while 0x81 and 0x89ABCDEF must stay positive. The 64-bit float is stored low half first, so 0
  // and then 0x40090000 make 3.125.
  Bytes bytes = Bytes{0x81} + U16(0xFFFE) + U16(0x1234) + U32(0xFFFFFFFE) + U32(0x89ABCDEF) + U32(0x3F800000) +
                U32(0) + U32(0x40090000);
  CMemFile file;
  file.Write(bytes.data(), (UINT)bytes.size());
  file.SeekToBegin();
  EXPECT_EQ(CChunkReader::ReadU8(&file), 0x81);
  EXPECT_EQ(CChunkReader::ReadI16(&file), -2);
  EXPECT_EQ(CChunkReader::ReadU16(&file), 0x1234);
  EXPECT_EQ(CChunkReader::ReadI32(&file), -2);
  EXPECT_EQ(CChunkReader::ReadU32(&file), 0x89ABCDEFu);
  EXPECT_EQ(CChunkReader::ReadF32(&file), 1.0f);
  EXPECT_EQ(CChunkReader::ReadF64(&file), 3.125);
  // The stream is used up here and no reader is open, so the end of the stream alone must raise
  // the error.
  EXPECT_EQ(FileErrorCause([&] { CChunkReader::ReadU8(&file); }), FILE_ERROR_DAMAGED);
}

// ---------------------------------------------------------------------------------------
// Writer

struct WriterCase {
  const char* name;
  std::function<void(CFile*)> write;
  Bytes expected;
};

// A length of 0 passed to BeginChunk means it is not known yet, and EndChunk fills it in from what
// was written. Any other length goes out unchanged.
TEST(ChunkWriterTest, ByteLayout) {
  const std::vector<WriterCase> cases = {
      {"empty list", [](CFile* f) { CChunkWriter::WriteEndTag(f); }, End()},
      {"empty payload",
       [](CFile* f) {
         CChunkWriter w;
         w.BeginChunk(f, 7, 0);
         w.EndChunk();
       },
       Chunk(7, {})},
      {"variable chunk of 10 bytes, ended twice",
       [](CFile* f) {
         CChunkWriter w;
         w.BeginChunk(f, 0x1234, 0);
         CChunkWriter::WriteBytes(f, Fill(10).data(), 10);
         w.EndChunk();
         // The second call finds no open chunk and must neither write anything nor alter the
         // length of 10.
         w.EndChunk();
         CChunkWriter::WriteEndTag(f);
       },
       Chunk(0x1234, Fill(10)) + End()},
      {"fixed length is written as given and never patched",
       [](CFile* f) {
         CChunkWriter w;
         w.BeginChunk(f, 1999, 2);
         CChunkWriter::WriteU16(f, 0xBEEF);
         w.EndChunk();
       },
       Chunk(1999, U16(0xBEEF))},
      {"nested variable chunks",
       [](CFile* f) {
         CChunkWriter outer;
         // The outer length has to include the complete inner list: 4 bytes of value, 7 of inner
         // chunk and 2 of end tag, 13 in all. The inner chunk is therefore ended before the outer
         // one.
         outer.BeginChunk(f, 1, 0);
         CChunkWriter::WriteI32(f, -1);
         {
           CChunkWriter inner;
           inner.BeginChunk(f, 2, 0);
           CChunkWriter::WriteU8(f, 5);
           inner.EndChunk();
         }
         CChunkWriter::WriteEndTag(f);
         outer.EndChunk();
         CChunkWriter::WriteEndTag(f);
       },
       Chunk(1, U32(0xFFFFFFFF) + Chunk(2, {5}) + End()) + End()},
      {"beginning again ends the open chunk first",
       [](CFile* f) {
         CChunkWriter w;
         w.BeginChunk(f, 1, 0);
         CChunkWriter::WriteU8(f, 1);
         // The first chunk is never ended explicitly. Its length of 1 must be filled in here,
         // before the second header is written behind it.
         w.BeginChunk(f, 2, 0);
         CChunkWriter::WriteU16(f, 2);
         w.EndChunk();
       },
       Chunk(1, {1}) + Chunk(2, U16(2))},
      {"a chunk left open by an exception still gets its length",
       [](CFile* f) {
         try {
           // The writer lives inside the try block, so its destructor runs before the handler does
           // and has to store the length of 5.
           CChunkWriter w;
           w.BeginChunk(f, 9, 0);
           CChunkWriter::WriteBytes(f, "abcde", 5);
           AfxThrowFileException(CFileException::diskFull);
         } catch (CFileException* e) {
           e->Delete();
         }
       },
       Chunk(9, {'a', 'b', 'c', 'd', 'e'})},
      {"typed fields",
       [](CFile* f) {
         CChunkWriter::WriteI16(f, -2);
         CChunkWriter::WriteF32(f, 1.0f);
         CChunkWriter::WriteF64(f, 3.125);
       },
       U16(0xFFFE) + U32(0x3F800000) + U32(0) + U32(0x40090000)},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    c.write(&file);
    // Filling in a length means going back in the file. The position must return to the end
    // afterwards, or the next write would overwrite finished data. This is checked before
    // Contents, which moves the position itself.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_EQ(Contents(file), c.expected);
  }
}

// ---------------------------------------------------------------------------------------
// Positions beyond 4 GiB: a sparse in-memory stream, so the test needs no big file.

class CSparseFile : public CFile {
 public:
  // Bytes that were never written read as 0 up to the recorded length. At the end the count
  // returned is smaller than the one asked for.
  UINT Read(void* lpBuf, UINT nCount) override {
    BYTE* p = (BYTE*)lpBuf;
    UINT n = 0;
    for (; n < nCount && m_nPos < m_nLength; ++n, ++m_nPos) {
      auto it = m_bytes.find(m_nPos);
      p[n] = it == m_bytes.end() ? 0 : it->second;
    }
    return n;
  }
  void Write(const void* lpBuf, UINT nCount) override {
    const BYTE* p = (const BYTE*)lpBuf;
    // Writing over existing bytes replaces them in the map, and the length grows only when the
    // position passes it, so filling in an earlier length field does not shorten the file.
    for (UINT i = 0; i < nCount; ++i) m_bytes[m_nPos++] = p[i];
    if (m_nPos > m_nLength) m_nLength = m_nPos;
  }
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override {
    ULONGLONG base = nFrom == begin ? 0 : nFrom == current ? m_nPos : m_nLength;
    // Negative offsets work through unsigned wraparound: from 100, an offset of -4 gives 96.
    // Seeking beyond the end is allowed and leaves the length as it is until something is written.
    m_nPos = base + (ULONGLONG)lOff;
    return m_nPos;
  }
  ULONGLONG GetPosition() const override { return m_nPos; }
  ULONGLONG GetLength() const override { return m_nLength; }

 private:
  std::map<ULONGLONG, BYTE> m_bytes;
  ULONGLONG m_nPos = 0;
  ULONGLONG m_nLength = 0;
};

TEST(ChunkStreamTest, PositionsBeyondFourGigabytes) {
  // The first length field lies just below 4 GiB, at 0xFFFFFFF2, while its 30 payload bytes end at
  // 0x100000014. Ending the chunk thus seeks back across the mark and forward again.
  const ULONGLONG kStart = 0xFFFFFFF0ull;  // the chunk straddles the 4 GiB mark
  CSparseFile file;
  file.Seek((LONGLONG)kStart, CFile::begin);
  {
    CChunkWriter w;
    w.BeginChunk(&file, 11, 0);
    CChunkWriter::WriteBytes(&file, Fill(30, 0x5A).data(), 30);
    w.EndChunk();
    EXPECT_EQ(file.GetPosition(), kStart + 36);
  }
  {
    // This chunk starts at 0x100000014, so its own length field lies above 4 GiB. A position cut
    // to 32 bits would put the length near the start of the file.
    CChunkWriter w;
    w.BeginChunk(&file, 12, 0);
    CChunkWriter::WriteU32(&file, 0xCAFEF00D);
    w.EndChunk();
  }
  CChunkWriter::WriteEndTag(&file);

  file.Seek((LONGLONG)kStart, CFile::begin);
  CChunkReader r;
  r.Reset();
  WORD tag;
  DWORD length;
  ASSERT_TRUE(r.NextChunk(&file, tag, length));
  EXPECT_EQ(tag, 11);
  EXPECT_EQ(length, 30u);
  // Nothing of the first payload was read, so this call must skip all 30 bytes across the mark.
  ASSERT_TRUE(r.NextChunk(&file, tag, length));
  EXPECT_EQ(tag, 12);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(CChunkReader::ReadU32(&file), 0xCAFEF00Du);
  EXPECT_FALSE(r.NextChunk(&file, tag, length));
  EXPECT_EQ(file.GetPosition(), kStart + 36 + 10 + 2);
}

// ---------------------------------------------------------------------------------------
// Short strings

TEST(ShortStringTest, StoredForm) {
  // The leading count includes the closing NUL, so "ab" is stored as 3, a, b, 0. One count byte
  // thus allows at most 254 bytes of text. An empty string is a single 0 without a NUL.
  struct Case {
    const char* name;
    CString text;
    Bytes expected;
  };
  const std::string k254(254, 'a');
  const std::string k300(300, 'b');
  // 253 ASCII bytes then a two-byte character: the character would end at byte 255, so
  // it is dropped whole.
  const std::string kSplit = std::string(253, 'c') + "中";
  // 252 bytes plus a two-byte character make exactly 254, the longest text that is kept whole.
  const std::string kFits = std::string(252, 'c') + "中";
  const std::vector<Case> cases = {
      {"empty", CString(""), {0}},
      {"short", CString("ab"), Bytes{3, 'a', 'b', 0}},
      {"254 bytes fit", CString(k254.c_str()), Bytes{255} + Bytes(k254.begin(), k254.end()) + Bytes{0}},
      {"300 bytes are cut at 254", CString(k300.c_str()), Bytes{255} + Bytes(254, 'b') + Bytes{0}},
      {"cut before a character that would be split", CString(kSplit.c_str()),
       Bytes{254} + Bytes(253, 'c') + Bytes{0}},
      {"character that just fits", CString(kFits.c_str()), Bytes{255} + Bytes(kFits.begin(), kFits.end()) + Bytes{0}},
      {"text ends at an embedded NUL", CString("x\0y", 3), Bytes{2, 'x', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    WriteShortString(c.text, &file);
    Bytes stored = Contents(file);
    EXPECT_EQ(stored, c.expected);
    // Reading gives back exactly what was stored, and the file agrees with itself.
    file.SeekToBegin();
    // The old content must be replaced, even when the stored string is empty.
    CString back("stale");
    ReadShortString(back, &file);
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    // Stored size is the text plus a count byte and a NUL, so 2 + 2 = 4 for "ab", but just 1 for
    // the empty string.
    EXPECT_EQ(back.GetLength() + (back.IsEmpty() ? 1 : 2), (int)stored.size());
    EXPECT_EQ(std::string((LPCSTR)back, back.GetLength()), std::string((const char*)stored.data() + 1, back.GetLength()));
  }
}

TEST(ShortStringTest, DamagedStrings) {
  // A string longer than its chunk or than the stream raises instead of reading on.
  Bytes inChunk = Chunk(1, {10, 'a', 'b'}) + Chunk(2, Fill(20)) + End();
  CMemFile file;
  file.Write(inChunk.data(), (UINT)inChunk.size());
  file.SeekToBegin();
  CChunkReader r;
  r.Reset();
  WORD tag;
  DWORD length;
  ASSERT_TRUE(r.NextChunk(&file, tag, length));
  CString s;
  EXPECT_EQ(FileErrorCause([&] { ReadShortString(s, &file); }), FILE_ERROR_DAMAGED);

  CMemFile cut;
  // Here the count asks for 5 bytes and the stream has one left, so its end must raise the error.
  Bytes shortStream = {5, 'a'};
  cut.Write(shortStream.data(), 2);
  cut.SeekToBegin();
  EXPECT_EQ(FileErrorCause([&] { ReadShortString(s, &cut); }), FILE_ERROR_DAMAGED);

  // A stored string without its NUL keeps its n - 1 bytes.
  CMemFile noNul;
  // The count of 3 covers a, b and the place of the NUL. The reader drops that last byte even
  // though it is 'c', which leaves "ab".
  Bytes b = {3, 'a', 'b', 'c'};
  noNul.Write(b.data(), 4);
  noNul.SeekToBegin();
  ReadShortString(s, &noNul);
  EXPECT_EQ(std::string((LPCSTR)s), "ab");
}

}  // namespace

}  // namespace chunk_test
