/*
 * Checks BSTR allocation, conversion between VARIANT types, reference and memory ownership, and
 * the COleVariant wrapper with its archive form. Small helpers build source variants and turn each
 * conversion result, or its failure code, into text, so large tables can be compared as strings.
 * Text is GBK on the outside and UTF-16 inside a BSTR. A raw VARIANT that holds a string or an
 * object has to be cleared by the test, while COleVariant and TextVariant release theirs when they
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/variant.h"

namespace variant_test {

namespace {

// A variant holding a text (GBK in, BSTR inside).
struct TextVariant : VARIANT {
  // VariantInit must come first, since a fresh VARIANT holds random bits that a later clear would
  // act on.
  explicit TextVariant(const char* gbk) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = AfxAllocBstrFromMbcs(gbk);
  }
  // Also correct after a test has converted or cleared the variant, because VariantClear goes by
  // the type held at that time.
  ~TextVariant() { VariantClear(this); }
};

// Does not look at the type, so the caller must already know that v holds a BSTR.
std::string TextOf(const VARIANT& v) { return AfxMbcsFromBstr(v.bstrVal).str(); }

// Converts src to vt; the text of the result, or the failure code in brackets.
std::string ConvertToText(const VARIANT& src, VARTYPE vt) {
  VARIANT dst;
  VariantInit(&dst);
  HRESULT hr = VariantChangeType(&dst, &src, 0, vt);
  std::string out;
  if (FAILED(hr)) {
    char buf[32];
    // The code is printed as eight hex digits, so [8002000A] stands for DISP_E_OVERFLOW and
    // [80020005] for DISP_E_TYPEMISMATCH.
    std::snprintf(buf, sizeof buf, "[%08X]", (unsigned)hr);
    out = buf;
  } else {
    EXPECT_EQ(dst.vt, vt);
    VARIANT text;
    VariantInit(&text);
    // The flag writes booleans as True or False; without it the text would be "-1" or "0".
    EXPECT_EQ(VariantChangeType(&text, &dst, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    out = TextOf(text);
    VariantClear(&text);
  }
  VariantClear(&dst);
  return out;
}

// Numbers own no memory, so the result can be copied into tables and dropped without a clear.
VARIANT Num(double d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = d;
  return v;
}

VARIANT Int4(LONG l) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = l;
  return v;
}

// Counts references, as a stand-in for a COM object held in a variant.
struct CountedObject : IUnknown {
  // Starts at 1 for the test's own reference. Release only counts down and deletes nothing, so the
  // object can live on the stack.
  ULONG refs = 1;
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
};

}  // namespace

TEST(BstrTest, LengthPrefixAndTerminator) {
  BSTR s = SysAllocString(u"中文ab");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 4u);
  EXPECT_EQ(SysStringByteLen(s), 8u);
  DWORD prefix;
  // The length is stored in the four bytes before the text and counts bytes, so four characters
  // give 8.
  std::memcpy(&prefix, (BYTE*)s - 4, 4);
  EXPECT_EQ(prefix, 8u);
  EXPECT_EQ(s[4], 0);
  // The new text must be copied before the old string is freed, because the source points into it.
  ASSERT_TRUE(SysReAllocString(&s, s + 2));  // from inside the old string
  EXPECT_EQ(std::u16string(s), u"ab");
  SysFreeString(s);

  // Without a source the characters are zeroed, yet they count towards the length.
  BSTR zeros = SysAllocStringLen(nullptr, 3);
  EXPECT_EQ(SysStringLen(zeros), 3u);
  EXPECT_EQ(zeros[0] | zeros[1] | zeros[2], 0);
  SysFreeString(zeros);

  // The byte length may be odd: three bytes hold one whole character, so the two length functions
  // differ. The comparison of four bytes includes the terminator.
  BSTR bytes = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(bytes), 3u);
  EXPECT_EQ(SysStringLen(bytes), 1u);
  EXPECT_EQ(std::memcmp(bytes, "abc", 4), 0);
  SysFreeString(bytes);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(BstrTest, GbkTextRoundTrips) {
  BSTR b = AfxAllocBstrFromMbcs("中文abc");
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"中文abc");
  EXPECT_EQ(AfxMbcsFromBstr(b), "中文abc");
  SysFreeString(b);
  // The length counts GBK bytes, not characters, so 2 takes in just the first Chinese character.
  BSTR part = AfxAllocBstrFromMbcs("中文abc", 2);
  EXPECT_EQ(SysStringLen(part), 1u);
  SysFreeString(part);
  EXPECT_EQ(AfxMbcsFromBstr(nullptr), "");
}

TEST(VariantTest, NumbersTextsAndDatesConvert) {
  // Halves go to the even neighbour: -2.5 gives -2, 3.5 gives 4 and 2.5 gives 2. Currency keeps
  // four decimals, so 1.23456 becomes 1.2346. A value outside the target's range fails with
  // overflow, while a pair of types with no conversion fails with a type mismatch.
  struct {
    VARIANT src;
    VARTYPE vt;
    const char* want;
  } cases[] = {
      {Num(3.25), VT_BSTR, "3.25"},
      {Num(0.1), VT_BSTR, "0.1"},
      {Num(1e20), VT_BSTR, "1E+20"},
      {Num(-2.5), VT_I4, "-2"},  // half to even
      {Num(3.5), VT_I2, "4"},
      {Num(2.5), VT_UI1, "2"},
      {Num(3e9), VT_I4, "[8002000A]"},  // overflow
      {Num(-1), VT_UI4, "[8002000A]"},
      {Num(300), VT_UI1, "[8002000A]"},
      {Num(NAN), VT_I4, "[8002000A]"},
      {Num(1.23456), VT_CY, "1.2346"},
      {Num(0.5), VT_BOOL, "True"},
      {Num(0), VT_BOOL, "False"},
      {Num(45356.5), VT_DATE, "2024/3/5 12:00:00"},
      {Num(-1.25), VT_DATE, "1899/12/29 6:00:00"},
      {Num(1e7), VT_DATE, "[8002000A]"},
      {Int4(-7), VT_R4, "-7"},
      {Int4(70000), VT_I2, "[8002000A]"},
      {Int4(1), VT_ERROR, "[80020005]"},
  };
  for (auto& c : cases) EXPECT_EQ(ConvertToText(c.src, c.vt), c.want) << c.src.dblVal << " -> " << c.vt;

  // The whole text has to be a number, so "12abc" fails while outer blanks and thousands
  // separators pass. "1e999" is a well-formed number that is too large, hence overflow and not a
  // mismatch.
  struct {
    const char* text;
    VARTYPE vt;
    const char* want;
  } texts[] = {
      {"3.25", VT_R8, "3.25"},
      {" -1,234.5 ", VT_R8, "-1234.5"},
      {"1e3", VT_I4, "1000"},
      {"2.5", VT_I4, "2"},
      {"abc", VT_I4, "[80020005]"},
      {"12abc", VT_R8, "[80020005]"},
      {"", VT_R8, "[80020005]"},
      {"1e999", VT_R8, "[8002000A]"},
      {"True", VT_BOOL, "True"},
      {"0", VT_BOOL, "False"},
      {"yes", VT_BOOL, "[80020005]"},
      {"2024/3/5 14:07:09", VT_DATE, "2024/3/5 14:07:09"},
      {"2024年3月5日", VT_DATE, "2024/3/5"},
      {"2024/2/30", VT_DATE, "[80020005]"},
      {"中文", VT_BSTR, "中文"},
  };
  for (auto& c : texts) {
    TextVariant v(c.text);
    EXPECT_EQ(ConvertToText(v, c.vt), c.want) << c.text << " -> " << c.vt;
  }
}

TEST(VariantTest, TextToNumberToTextRoundTrip) {
  // These texts are already in the form the conversion writes, so they must come back character
  // for character.
  for (const char* text : {"0.1", "123456789.125", "-3.14159265358979", "1E-10", "42"}) {
    TextVariant v(text);
    VARIANT r8;
    VariantInit(&r8);
    ASSERT_EQ(VariantChangeType(&r8, &v, 0, VT_R8), S_OK) << text;
    VARIANT back;
    VariantInit(&back);
    ASSERT_EQ(VariantChangeType(&back, &r8, 0, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(back), text);
    VariantClear(&back);
  }
}

TEST(VariantTest, EmptyNullAndErrorRules) {
  VARIANT empty, null, err;
  VariantInit(&empty);
  VariantInit(&null);
  null.vt = VT_NULL;
  VariantInit(&err);
  err.vt = VT_ERROR;
  err.scode = DISP_E_PARAMNOTFOUND;
  // An empty variant converts to 0 or an empty text, but a null one is refused for both.
  EXPECT_EQ(ConvertToText(empty, VT_I4), "0");
  EXPECT_EQ(ConvertToText(empty, VT_BSTR), "");
  EXPECT_EQ(ConvertToText(null, VT_I4), "[80020005]");
  EXPECT_EQ(ConvertToText(null, VT_BSTR), "[80020005]");
  EXPECT_EQ(ConvertToText(err, VT_R8), "[80020005]");
  VARIANT copy;
  VariantInit(&copy);
  // An error value converts to nothing but its own type, and then keeps its code.
  EXPECT_EQ(VariantChangeType(&copy, &err, 0, VT_ERROR), S_OK);
  EXPECT_EQ(copy.scode, DISP_E_PARAMNOTFOUND);

  VARIANT boolTrue;
  VariantInit(&boolTrue);
  boolTrue.vt = VT_BOOL;
  boolTrue.boolVal = VARIANT_TRUE;
  VARIANT n;
  VariantInit(&n);
  ASSERT_EQ(VariantChangeType(&n, &boolTrue, 0, VT_I4), S_OK);
  // VARIANT_TRUE is -1, so the number is -1 and not 1; the text below follows it, as no flag asks
  // for words.
  EXPECT_EQ(n.lVal, -1);
  ASSERT_EQ(VariantChangeType(&n, &boolTrue, 0, VT_BSTR), S_OK);
  EXPECT_EQ(TextOf(n), "-1");
  VariantClear(&n);

  VARIANT odd;
  VariantInit(&odd);
  odd.vt = 0x48;
  // An unknown type is reported and not treated as empty, since its contents can't be released
  // properly.
  EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeType(&n, &odd, 0, VT_I4), DISP_E_BADVARTYPE);
}

TEST(VariantTest, InPlaceConversionAndFailureKeepsTheDestination) {
  TextVariant v("12.5");
  // Source and destination are the same variant, so the text must be read before it is released.
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_R8), S_OK);  // the old BSTR is freed
  EXPECT_EQ(v.vt, VT_R8);
  EXPECT_EQ(v.dblVal, 12.5);
  VariantClear(&v);

  TextVariant dest("keep");
  TextVariant bad("not a number");
  // The destination may be replaced only after the conversion has succeeded, so its old text
  // survives a failure.
  EXPECT_EQ(VariantChangeType(&dest, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(dest.vt, VT_BSTR);
  EXPECT_EQ(TextOf(dest), "keep");
}

TEST(VariantTest, CopyIsDeepAndClearReleases) {
  VARIANT a, b;
  VariantInit(&a);
  VariantInit(&b);
  a.vt = VT_BSTR;
  a.bstrVal = AfxAllocBstrFromMbcs("文字");
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  // Each variant needs its own string, because both are cleared and a shared one would be freed
  // twice.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  VariantClear(&a);
  EXPECT_EQ(a.vt, VT_EMPTY);
  EXPECT_EQ(TextOf(b), "文字");
  VariantClear(&b);

  CountedObject obj;
  VARIANT u, u2;
  VariantInit(&u);
  VariantInit(&u2);
  u.vt = VT_UNKNOWN;
  u.punkVal = &obj;
  // Setting punkVal by hand takes no reference, so it is added here. The count goes from 1 to 2,
  // to 3 with the copy, and back to 1 after both clears.
  obj.AddRef();
  ASSERT_EQ(VariantCopy(&u2, &u), S_OK);
  EXPECT_EQ(obj.refs, 3u);
  VariantClear(&u);
  VariantClear(&u2);
  EXPECT_EQ(obj.refs, 1u);
}

// How appointment properties keep dates and spans: as VT_DATE / VT_R8, read back through VT_R8.
TEST(VariantTest, DateAndSpanPropertiesReadBackThroughDouble) {
  COleDateTime nullDate;  // 0.0, valid
  COleVariant date(nullDate);
  EXPECT_EQ(date.vt, VT_DATE);
  COleVariant asDouble;
  asDouble.ChangeType(VT_R8, &date);
  COleDateTime back(asDouble.dblVal);
  EXPECT_EQ(back.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(back.m_dt, 0.0);

  // A double carries no status. The invalid status comes back only because the number itself is
  // out of range for a span.
  COleVariant span(4000000.0);
  span.ChangeType(VT_R8);
  EXPECT_EQ(COleDateTimeSpan(span.dblVal).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(OleVariantTest, ConstructionComparisonAndFailedChangeType) {
  COleVariant text("文本");
  EXPECT_EQ(text.vt, VT_BSTR);
  EXPECT_EQ(SysStringLen(text.bstrVal), 2u);
  EXPECT_TRUE(text == COleVariant(CString("文本")));
  EXPECT_FALSE(text == COleVariant("文"));
  EXPECT_TRUE(COleVariant((LONG)5) == COleVariant((LONG)5));
  EXPECT_FALSE(COleVariant((LONG)5) == COleVariant((short)5));  // the type counts
  // Any nonzero number, here 7, has to be stored as VARIANT_TRUE, so that later comparisons with
  // it hold.
  EXPECT_EQ(COleVariant((short)7, VT_BOOL).boolVal, VARIANT_TRUE);
  EXPECT_EQ(COleVariant((LONG)E_FAIL, VT_ERROR).vt, VT_ERROR);
  EXPECT_EQ(COleVariant(2.5, VT_DATE).vt, VT_DATE);
  // VT_BSTRT keeps the bytes as they are: "ab" takes 2 bytes, where UTF-16 would take 4.
  COleVariant raw("ab", VT_BSTRT);
  EXPECT_EQ(SysStringByteLen(raw.bstrVal), 2u);

  // The variables are initialised from left to right, so copy is complete when moved takes it
  // over. The source must end up empty, or both would free the same string.
  COleVariant copy(text), moved(std::move(copy));
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_TRUE(moved == text);
  moved = (LONG)3;
  EXPECT_EQ(moved.vt, VT_I4);

  COleVariant bad("abc");
  try {
    bad.ChangeType(VT_I4);
    ADD_FAILURE() << "no exception";
  } catch (CException* e) {
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CComErrorException)));
    EXPECT_EQ(((CComErrorException*)e)->Error(), DISP_E_TYPEMISMATCH);
    e->Delete();
  }
  // The failed conversion leaves the original text in place.
  EXPECT_EQ(bad.vt, VT_BSTR);

  COleVariant number("42");
  number.ChangeType(VT_I4);
  EXPECT_EQ(number.lVal, 42);

  // Detach hands the value over without releasing it, and Attach takes it and empties the source,
  // so it has one owner at each step.
  VARIANT detached = number.Detach();
  EXPECT_EQ(number.vt, VT_EMPTY);
  COleVariant again;
  again.Attach(detached);
  EXPECT_EQ(detached.vt, VT_EMPTY);
  EXPECT_EQ(again.lVal, 42);
}

TEST(OleVariantTest, ArchiveFormRoundTrips) {
  COleVariant values[] = {COleVariant(),         COleVariant("中文"),  COleVariant((LONG)-5),   COleVariant((short)-2),
                          COleVariant(1.5),      COleVariant(45356.5, VT_DATE), COleVariant((BYTE)200),
                          COleVariant((short)1, VT_BOOL), COleVariant(2.5f), COleVariant((LONG)E_FAIL, VT_ERROR)};
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    for (auto& v : values) ar << v;
    ar.Close();
  }
  const BYTE* p = file.GetData();
  // Each value starts with its type as two bytes, low byte first. The empty one has nothing after
  // it, so the text's type is at 2, its length at 4, its bytes at 5 to 8, and the next type at 9.
  EXPECT_EQ(p[0] | p[1] << 8, VT_EMPTY);
  EXPECT_EQ(p[2] | p[3] << 8, VT_BSTR);
  EXPECT_EQ(p[4], 4);  // the archive's string form: length byte, then the GBK bytes
  EXPECT_EQ(std::string((const char*)p + 5, 4), "中文");
  EXPECT_EQ(p[9] | p[10] << 8, VT_I4);
  EXPECT_EQ(p[11], 0xFB);  // -5, 32 bits

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  for (auto& want : values) {
    // Starts with another value, so loading must replace both type and contents, even when the
    // stored value is empty.
    COleVariant got((LONG)99);
    ar >> got;
    EXPECT_TRUE(got == want) << "type " << want.vt;
  }
}

TEST(OleVariantTest, DamagedArchiveRaisesInsteadOfReadingGarbage) {
  // The type has to be checked before a value is read, since an unknown one gives no length to
  // read.
  BYTE data[] = {0x48, 0x00, 1, 2, 3, 4};  // an unknown value type
  CMemFile file(data, sizeof data);
  CArchive ar(&file, CArchive::load);
  COleVariant v;
  try {
    ar >> v;
    ADD_FAILURE() << "no exception";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
    e->Delete();
  }
  EXPECT_EQ(v.vt, VT_EMPTY);

  // The type is valid, but only two of the eight bytes of the double follow, so the error is the
  // end of the file and not the schema.
  BYTE shortData[] = {VT_R8, 0x00, 1, 2};  // a double cut short
  CMemFile shortFile(shortData, sizeof shortData);
  CArchive ar2(&shortFile, CArchive::load);
  try {
    ar2 >> v;
    ADD_FAILURE() << "no exception";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    e->Delete();
  }
}

}  // namespace variant_test
