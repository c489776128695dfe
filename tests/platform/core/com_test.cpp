/*
 * Checks COM-style calls by their visible results: streams over global memory blocks, the task
 * allocator, start-up counting and class creation. The stream tests create a stream with
 * CreateStreamOnHGlobal, move it with SeekTo, compare bytes through ReadAll and look at the block
 * behind it through BlockText. Position and data carry over from step to step within a test, so
 * the order of calls matters. Objects are released by hand, and some expected values are the
 * counts that Release returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/com.h"
#include "platform/core/globalmem.h"

namespace com_test {

namespace {

LARGE_INTEGER Move(LONGLONG n) {
  LARGE_INTEGER li;
  li.QuadPart = n;
  return li;
}

// The position starts as all ones, so a Seek that reports success without storing a position
// cannot pass for a real one.
ULONGLONG SeekTo(IStream* s, LONGLONG n, DWORD origin) {
  ULARGE_INTEGER pos;
  pos.QuadPart = ~0ull;
  EXPECT_EQ(s->Seek(Move(n), origin, &pos), S_OK);
  return pos.QuadPart;
}

// Makes a single Read from the current position and cuts the buffer to the count reported, so it
// returns at most max bytes and moves the stream on.
std::string ReadAll(IStream* s, ULONG max = 256) {
  std::string buf(max, '\0');
  ULONG got = 0;
  EXPECT_EQ(s->Read(buf.data(), max, &got), S_OK);
  buf.resize(got);
  return buf;
}

// STATFLAG_NONAME asks for no name string, so there is none to free afterwards.
ULONGLONG StreamSize(IStream* s) {
  STATSTG st;
  EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.type, (DWORD)STGTY_STREAM);
  return st.cbSize.QuadPart;
}

// Takes the length from GlobalSize, not from a terminator, so zero bytes are kept and a comparison
// also checks the size of the block.
std::string BlockText(HGLOBAL h) {
  const char* p = (const char*)GlobalLock(h);
  std::string s(p, GlobalSize(h));
  GlobalUnlock(h);
  return s;
}

}  // namespace

TEST(HGlobalStreamTest, WriteSeekReadRoundTrip) {
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  ULONG written = 0;
  ASSERT_EQ(s->Write("hello world", 11, &written), S_OK);
  EXPECT_EQ(written, 11u);
  EXPECT_EQ(StreamSize(s), 11u);

  // Reading "wor" from 6 ends at 9, one step back gives 8, and from there "rld" is left. Five
  // before the end of 11 is 6 again, where six bytes stretch the stream to 12.
  EXPECT_EQ(SeekTo(s, 6, STREAM_SEEK_SET), 6u);
  EXPECT_EQ(ReadAll(s, 3), "wor");
  EXPECT_EQ(SeekTo(s, -1, STREAM_SEEK_CUR), 8u);
  EXPECT_EQ(ReadAll(s), "rld");
  EXPECT_EQ(ReadAll(s), "");  // at the end: nothing, and no error
  EXPECT_EQ(SeekTo(s, -5, STREAM_SEEK_END), 6u);
  ASSERT_EQ(s->Write("WORLD!", 6, nullptr), S_OK);
  EXPECT_EQ(StreamSize(s), 12u);

  // With 12 bytes, -13 from the end would land at -1, and 7 is none of the three origins. Seek is
  // called directly because SeekTo expects success.
  ULARGE_INTEGER pos;
  EXPECT_EQ(s->Seek(Move(-13), STREAM_SEEK_END, &pos), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(s->Seek(Move(0), 7, &pos), STG_E_INVALIDFUNCTION);

  // Writing past the end fills the gap with zeros.
  SeekTo(s, 14, STREAM_SEEK_SET);
  ASSERT_EQ(s->Write("!", 1, nullptr), S_OK);
  HGLOBAL h = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(s, &h), S_OK);
  EXPECT_EQ(BlockText(h), std::string("hello WORLD!\0\0!", 15));

  ULARGE_INTEGER size;
  // Cutting to 5 and growing to 8 must show zeros, not the old bytes " WO" that stood at 5 to 7.
  size.QuadPart = 5;
  ASSERT_EQ(s->SetSize(size), S_OK);
  EXPECT_EQ(GlobalSize(h), 5u);
  size.QuadPart = 8;
  ASSERT_EQ(s->SetSize(size), S_OK);
  SeekTo(s, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadAll(s), std::string("hello\0\0\0", 8));
  EXPECT_EQ(s->Release(), 0u);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);  // freed with the stream
}

TEST(HGlobalStreamTest, ExistingBlockIsReadAndKeptWhenAsked) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(h), "\x89PNG", 4);
  GlobalUnlock(h);
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &s), S_OK);
  EXPECT_EQ(StreamSize(s), 4u);
  EXPECT_EQ(ReadAll(s), "\x89PNG");
  // The read above left the position at 4, the end, so this appends and the block grows to 6
  // bytes.
  ASSERT_EQ(s->Write("++", 2, nullptr), S_OK);  // a moveable block grows in place
  HGLOBAL same = nullptr;
  GetHGlobalFromStream(s, &same);
  EXPECT_EQ(same, h);
  s->Release();
  EXPECT_EQ(BlockText(h), "\x89PNG++");  // still there: the caller owns it
  EXPECT_EQ(GlobalFree(h), nullptr);

  IStream* bad = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(h, FALSE, &bad), E_INVALIDARG);  // freed handle
  EXPECT_EQ(bad, nullptr);
}

TEST(HGlobalStreamTest, FixedBlockCannotGrow) {
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, 3);
  std::memcpy(GlobalLock(h), "abc", 3);
  GlobalUnlock(h);
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(h, TRUE, &s), S_OK);
  // Two bytes from position 2 need 4 and the block has 3. The write fails as a whole: "X" would
  // fit, yet "abc" stays. The count starts at 7 so that the 0 must come from the call.
  SeekTo(s, 2, STREAM_SEEK_SET);
  ULONG written = 7;
  EXPECT_EQ(s->Write("XY", 2, &written), STG_E_MEDIUMFULL);
  EXPECT_EQ(written, 0u);
  SeekTo(s, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadAll(s), "abc");
  SeekTo(s, 0, STREAM_SEEK_SET);
  EXPECT_EQ(s->Write("Z", 1, nullptr), S_OK);  // within the block is fine
  SeekTo(s, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadAll(s), "Zbc");
  s->Release();
}

TEST(HGlobalStreamTest, ClonesShareDataButNotPosition) {
  IStream* a = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &a), S_OK);
  a->Write("0123456789", 10, nullptr);
  // The clone takes over position 2. Then a reads on to 5 and b to 4, so b's later write replaces
  // the bytes at 4 and 5.
  SeekTo(a, 2, STREAM_SEEK_SET);
  IStream* b = nullptr;
  ASSERT_EQ(a->Clone(&b), S_OK);
  EXPECT_EQ(ReadAll(a, 3), "234");
  EXPECT_EQ(ReadAll(b, 2), "23");
  a->Release();  // the block lives on while the clone does
  b->Write("xy", 2, nullptr);
  SeekTo(b, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadAll(b), "0123xy6789");

  IStream* c = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &c), S_OK);
  // From 4 only 6 of the 100 bytes asked for are left; the short copy still succeeds, and both
  // counts say 6.
  SeekTo(b, 4, STREAM_SEEK_SET);
  ULARGE_INTEGER n, r, w;
  n.QuadPart = 100;
  ASSERT_EQ(b->CopyTo(c, n, &r, &w), S_OK);
  EXPECT_EQ(r.QuadPart, 6u);
  EXPECT_EQ(w.QuadPart, 6u);
  SeekTo(c, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadAll(c), "xy6789");
  b->Release();
  c->Release();
}

TEST(HGlobalStreamTest, InterfacesOfTheStream) {
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  void* p = nullptr;
  ASSERT_EQ(s->QueryInterface(IID_IUnknown, &p), S_OK);
  EXPECT_EQ(p, (void*)s);
  ASSERT_EQ(s->QueryInterface(IID_ISequentialStream, &p), S_OK);
  EXPECT_EQ(s->QueryInterface(IID_IMalloc, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  // Creation and the two successful queries hold one reference each, and the refused query adds
  // none, hence 2, 1, 0.
  EXPECT_EQ(s->Release(), 2u);
  EXPECT_EQ(s->Release(), 1u);
  EXPECT_EQ(s->Release(), 0u);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

TEST(TaskAllocatorTest, AllocSizeReallocFree) {
  IMalloc* m = nullptr;
  ASSERT_EQ(SHGetMalloc(&m), S_OK);
  char* p = (char*)m->Alloc(10);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(m->GetSize(p), 10u);
  std::memcpy(p, "0123456789", 10);
  // Realloc may move the block, so the old pointer is replaced before further use.
  p = (char*)m->Realloc(p, 1000);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(m->GetSize(p), 1000u);
  EXPECT_EQ(std::string(p, 10), "0123456789");
  m->Free(p);
  EXPECT_EQ(m->GetSize(nullptr), (SIZE_T)-1);
  m->Free(nullptr);
  m->Release();

  // A request for zero bytes still yields a pointer to free, while an impossible size yields null.
  void* q = CoTaskMemAlloc(0);
  EXPECT_NE(q, nullptr);
  CoTaskMemFree(q);
  EXPECT_EQ(CoTaskMemAlloc((SIZE_T)-1), nullptr);
}

TEST(ComStartupTest, InitialisationCountsAndNoClasses) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE means already initialised, but it counts too and needs its own CoUninitialize. The
  // S_OK after two of them shows that the count is back at zero.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  OleUninitialize();
  OleUninitialize();
  EXPECT_TRUE(AfxOleInit());
  OleUninitialize();

  // The pointer starts as non-null, so the null checked below must have been stored by the failing
  // call.
  void* p = (void*)1;
  EXPECT_EQ(CoCreateInstance(CLSID_NULL, nullptr, CLSCTX_ALL, IID_IUnknown, &p), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(CoCreateInstance(CLSID_NULL, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);

  EXPECT_TRUE(IsEqualGUID(IID_IStream, IID_IStream));
  EXPECT_FALSE(IsEqualIID(IID_IStream, IID_IUnknown));
  // Comparing the identifier with itself would hold for wrong contents too; these two fields pin
  // its actual value.
  EXPECT_EQ(IID_IStream.Data1, 0x0000000Cu);
  EXPECT_EQ(IID_IStream.Data4[0], 0xC0);
}

}  // namespace com_test
