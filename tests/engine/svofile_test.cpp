// Object-group files: the name rule, the file layout byte for byte, the Save as object-group
// command, write failures, and reading a group back into another document (style tables
// merged, members, group and hot join restored).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/type_row_util.h"

// Builds a small figure group in a document, writes it to a group file and checks the result at
// two levels: as raw bytes walked chunk by chunk, and as objects read into a second document.
// Altered copies of a good file then show what the reader refuses and that a refusal leaves the
// receiving document unchanged. The save command is driven through a scripted path chooser whose
// answer and call record are globals, reset before each fixture test. Message boxes are captured
// by a recorder, which has to exist before the call under test.
class CPelmora;

namespace svofile_test {

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened yields an empty vector rather than an error, so callers check the
// size before indexing.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
}

using enginetest::ClaimRow;

// The round-trip test casts the objects it reads back to this class, so the reader has to recreate
// this very type and not just some geometry object.
class CGroupShape : public enginetest::CRowClass<CGroupShape, CGeometryObject> {
 public:
  CGroupShape() : CRowClass(4, 1500, 1000) {}
};

// A document holding a figure group of two shapes joined at points 1 and 2; the group is
// the selected object.
struct GroupDoc {
  // The document is owned here; the raw pointers below are for reaching its figures, and nothing
  // in these tests deletes through them.
  std::unique_ptr<CPelmora> engine;
  CGroupShape* pA = nullptr;
  CGroupShape* pB = nullptr;
  CGeometryCombo* pGroup = nullptr;
};
GroupDoc MakeGroupDocument() {
  GroupDoc d;
  d.engine = painttest::MakeDocument(nullptr, 800, 600, {{"图形组合\r第二行\r", painttest::FONT_SONG}});
  // Gives the document a protected range, which belongs to the variant of the style chunk that the
  // layout test expects.
  d.engine->GetTyping().SetProtectedRange(1, 3);
  d.pA = new CGroupShape;
  d.pB = new CGroupShape;
  d.pGroup = new CGeometryCombo;
  int x = 2000;
  // The first shape is anchored at x 2000 and the second at 4500; both are in the document before
  // the group is.
  for (CGroupShape* s : {d.pA, d.pB}) {
    s->SetLayoutMode(LAYOUT_IN_FRONT);
    s->m_pParent = d.engine.get();
    d.engine->AddFloatingObject(s);
    d.engine->AnchorObjectAt(x, 6000, s);
    x += 2500;
    d.pGroup->LinkDependent(s);
  }
  d.pGroup->m_pParent = d.engine.get();
  // Runs after both shapes are anchored and linked, so the bounds can take in both.
  d.pGroup->UpdateBounds();
  // The group follows its members, the same order in which the round-trip test expects the objects
  // back: first shape, second shape, group.
  d.engine->AddFloatingObject(d.pGroup);
  d.pGroup->AppendHotJoin(CHotJoin(d.pA, d.pB, 1, 2));
  d.engine->GetSelection().SetSelected(d.pGroup);
  return d;
}

// The chooser is installed as a plain function address and can carry no state of its own, so the
// test passes the answer in and the call record out through these two globals. An empty path plays
// the user cancelling.
std::string g_strChosenPath;
BOOL g_bChooserCalled = FALSE;
BOOL ChooseScripted(CString& strPath) {
  g_bChooserCalled = TRUE;
  if (g_strChosenPath.empty()) return FALSE;
  strPath = g_strChosenPath.c_str();
  return TRUE;
}

class SvoFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in this array, so it must be writable; the fixture keeps
    // its own copy of the resulting path.
    char tmpl[] = "/tmp/svofile_test_XXXXXX";
    m_dir = mkdtemp(tmpl);
    SetObjectGroupSavePathChooser(&ChooseScripted);
    g_bChooserCalled = FALSE;
    g_strChosenPath.clear();
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + m_dir + "'";
    (void)!system(cmd.c_str());
  }
  std::string Path(const char* name) const { return m_dir + "/" + name; }
  std::string m_dir;
};

TEST(ObjectGroupPath, GetsItsExtensionRules) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The extension is matched without regard to case and kept as typed. "svo" has no dot and so
  // counts as a bare name, and in "dir.svo\x" the extension belongs to the directory, so both get
  // the suffix.
  const Case cases[] = {
      {"x.txt", "x.txt.SVO"}, {"x.svo", "x.svo"}, {"X.SvO", "X.SvO"},    {"图形", "图形.SVO"},
      {"a.SVO", "a.SVO"},     {"svo", "svo.SVO"}, {"dir.svo\\x", "dir.svo\\x.SVO"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(MakeObjectGroupPath(c.in).GetString()), c.out) << c.in;
}

TEST_F(SvoFileTest, TheFileHasTheTabledLayoutAndReadsBackIntoAnotherDocument) {
  GroupDoc d = MakeGroupDocument();
  const std::string path = Path("group.svo");
  ASSERT_TRUE(WriteObjectGroupFile(*d.engine, d.pGroup, path.c_str()));
  const Bytes b = ReadAll(path);
  // 41 bytes of header and 2 of end tag make 43; anything longer holds content, and the slice of
  // the first 41 bytes stays in range.
  ASSERT_GT(b.size(), 43u);

  // The first 41 bytes.
  Bytes head = {101, 0, 21, 0, 0, 0};
  // A record is a two-byte tag, a four-byte length with the low byte first, then the data. The
  // name has 20 characters and is stored with its terminating zero, hence length 21. The whole
  // header is 6 + 21 + 6 + 8 = 41 bytes.
  const char* name = "Sorvanta ObjectGroup";
  head.insert(head.end(), name, name + 21);
  head.insert(head.end(), {102, 0, 8, 0, 0, 0});
  const double dVersion = 5450902.0;
  unsigned char v[8];
  std::memcpy(v, &dVersion, 8);
  head.insert(head.end(), v, v + 8);
  ASSERT_EQ(head.size(), 41u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 41), head);
  // Then chunk 2 (clipboard variant: protected range, no page setup), chunk 1031, end tag.
  size_t pos = 41;
  std::vector<unsigned> top;
  std::vector<unsigned> styleTags;
  while (pos + 2 <= b.size()) {
    const unsigned tag = b[pos] | (b[pos + 1] << 8);
    if (tag == 0) break;
    // The top byte is widened before the shift, since shifting it by 24 as an int could run into
    // the sign bit.
    const size_t len = b[pos + 2] | (b[pos + 3] << 8) | (b[pos + 4] << 16) | ((size_t)b[pos + 5] << 24);
    top.push_back(tag);
    if (tag == 2) {
      // Walks the records nested in the style chunk, which start after its own six-byte head and
      // may not run past its length.
      for (size_t q = pos + 6; q + 2 <= pos + 6 + len;) {
        const unsigned t = b[q] | (b[q + 1] << 8);
        if (t == 0) break;
        styleTags.push_back(t);
        q += 6 + (b[q + 2] | (b[q + 3] << 8) | (b[q + 4] << 16) | ((size_t)b[q + 5] << 24));
      }
    }
    pos += 6 + len;
  }
  // The walk stops on the zero tag without stepping over it, so this shows that the tag was found
  // and that nothing follows it.
  EXPECT_EQ(pos + 2, b.size());
  EXPECT_EQ(top, (std::vector<unsigned>{2, 1031}));
  EXPECT_EQ(styleTags, (std::vector<unsigned>{201, 202, 203, 204, 205, 206}));

  // Into a document whose font table differs: the file's fonts are merged in.
  auto target = painttest::MakeDocument(nullptr, 800, 600, {{"x\r", 0}});
  while (target->GetStyles().Fonts().GetSize() > 1) {
    // The array holds pointers, so the font is freed before its slot is removed.
    delete target->GetStyles().Fonts()[1];
    target->GetStyles().Fonts().RemoveAt(1);
  }
  CFontDescr other = painttest::MakeFont("黑体", 134, 420);
  // Inserting in front moves the remaining font to index 1, so font indexes in the file no longer
  // match those of the target.
  target->GetStyles().Fonts().InsertAt(0, new CFontDescr(other));
  CObArray objects;
  CString strError;
  ASSERT_TRUE(ReadObjectGroupFile(*target, path.c_str(), target.get(), objects, strError)) << strError.GetString();
  ASSERT_EQ(objects.GetSize(), 3);
  // The target held two fonts. With N fonts in the file, one already present, the merge adds N -
  // 1, giving N + 1.
  EXPECT_EQ(target->GetStyles().Fonts().GetSize(), d.engine->GetStyles().Fonts().GetSize() + 1);
  for (int i = 0; i < d.engine->GetStyles().Fonts().GetSize(); ++i)
    EXPECT_GE(target->FindOrAddFont(*d.engine->GetStyles().Fonts()[i], FALSE), 0) << i;
  auto* pA = dynamic_cast<CGroupShape*>(static_cast<CDrawObject*>(objects[0]));
  auto* pB = dynamic_cast<CGroupShape*>(static_cast<CDrawObject*>(objects[1]));
  auto* pGroup = dynamic_cast<CGeometryCombo*>(static_cast<CDrawObject*>(objects[2]));
  ASSERT_NE(pA, nullptr);
  ASSERT_NE(pB, nullptr);
  ASSERT_NE(pGroup, nullptr);
  ASSERT_EQ(pGroup->GetDependentCount(), 2);
  // The links must lead to the newly read shapes, not merely match in number.
  EXPECT_EQ(pGroup->GetDependent(0), pA);
  EXPECT_EQ(pGroup->GetDependent(1), pB);
  ASSERT_EQ(pGroup->GetHotJoinCount(), 1);
  EXPECT_EQ(pGroup->GetHotJoin(0).m_pFirst, pA);
  EXPECT_EQ(pGroup->GetHotJoin(0).m_pSecond, pB);
  EXPECT_EQ(pGroup->GetHotJoin(0).m_nFirstIndex, 1);
  EXPECT_EQ(pGroup->GetHotJoin(0).m_nSecondIndex, 2);
  EXPECT_EQ(pA->m_nWidth, d.pA->m_nWidth);
  for (int i = 0; i < objects.GetSize(); ++i)
    EXPECT_EQ(static_cast<CDrawObject*>(objects[i])->m_pParent, target.get());
  // Written again from the receiving document, the group gives the same object list.
  const std::string again = Path("again.svo");
  // Reading hands the objects to the caller without listing them in the document, so they are
  // added here before the group is written again.
  target->AddFloatingObject(pA);
  target->AddFloatingObject(pB);
  target->AddFloatingObject(pGroup);
  ASSERT_TRUE(WriteObjectGroupFile(*target, pGroup, again.c_str()));
  CObArray reread;
  ASSERT_TRUE(ReadObjectGroupFile(*target, again.c_str(), target.get(), reread, strError));
  EXPECT_EQ(reread.GetSize(), 3);
  // These objects were not added to the document, so the test frees them itself.
  for (int i = 0; i < reread.GetSize(); ++i) delete static_cast<CDrawObject*>(reread[i]);
}

TEST_F(SvoFileTest, TheReaderChecksTheHeader) {
  GroupDoc d = MakeGroupDocument();
  const std::string path = Path("group.svo");
  ASSERT_TRUE(WriteObjectGroupFile(*d.engine, d.pGroup, path.c_str()));
  const Bytes good = ReadAll(path);
  Bytes lower = good;
  // Bytes 6 to 25 are the 20 letters of the name, after the six-byte record head. The reader is
  // expected to ignore their case.
  for (int i = 6; i < 26; ++i) lower[(size_t)i] = (unsigned char)tolower(lower[(size_t)i]);
  Bytes zero = good;
  // The version number starts at 6 + 21 + 6 = 33; a version of zero is refused.
  std::memset(&zero[33], 0, 8);
  Bytes otherName = good;
  otherName[6] = 'X';
  Bytes truncated(good.begin(), good.begin() + 30);
  // The header and the style tables, but no object list; the header alone.
  const size_t nHeader = 6 + 21 + 6 + 8;
  // Size of the whole style chunk: its six-byte head plus the length stored in it, read right
  // behind the 41-byte header.
  const size_t nStyles = 6 + (good[nHeader + 2] | (good[nHeader + 3] << 8) | (good[nHeader + 4] << 16) |
                              ((size_t)good[nHeader + 5] << 24));
  ASSERT_EQ(good[nHeader], 2);
  Bytes empty(good.begin(), good.begin() + (std::ptrdiff_t)(nHeader + nStyles));
  // Two zero bytes form a proper end tag, so the file is refused for its missing object list and
  // not for being cut short.
  empty.push_back(0);
  empty.push_back(0);
  Bytes headerOnly(good.begin(), good.begin() + (std::ptrdiff_t)nHeader);
  headerOnly.push_back(0);
  headerOnly.push_back(0);
  struct Case {
    const char* name;
    Bytes bytes;
    bool bAccepted;
  };
  const std::vector<Case> cases = {
      {"lower.svo", lower, true},      {"zero.svo", zero, false},   {"other.svo", otherName, false},
      {"short.svo", truncated, false}, {"empty.svo", empty, false}, {"header.svo", headerOnly, false},
  };
  for (const Case& c : cases) {
    WriteAll(Path(c.name), c.bytes);
    auto target = painttest::MakeDocument(nullptr, 800, 600, {});
    // Counted before the read, so that a refused file which had already merged some of its styles
    // would show.
    const int nFonts = target->GetStyles().Fonts().GetSize();
    const int nParas = target->GetStyles().Paras().GetSize();
    CObArray objects;
    CString strError;
    EXPECT_EQ(ReadObjectGroupFile(*target, Path(c.name).c_str(), target.get(), objects, strError) != FALSE,
              c.bAccepted)
        << c.name;
    if (!c.bAccepted) {
      // The message names the file; nothing reaches the document.
      EXPECT_EQ(std::string(strError.GetString()), Path(c.name) + "不是有效的Sorvanta图形文件！") << c.name;
      EXPECT_EQ(objects.GetSize(), 0) << c.name;
      EXPECT_EQ(target->GetStyles().Fonts().GetSize(), nFonts) << c.name;
      EXPECT_EQ(target->GetStyles().Paras().GetSize(), nParas) << c.name;
    }
    // An accepted file leaves its objects with the caller; for a refused one the array is empty
    // and the loop does nothing.
    for (int i = 0; i < objects.GetSize(); ++i) delete static_cast<CDrawObject*>(objects[i]);
  }
  // A damaged object list: no object is handed out.
  Bytes damaged(good.begin(), good.end() - 12);
  // Dropping 12 bytes takes the end tag and the last ten bytes before it. The header is still
  // good, so the message is the one for a bad format, not the one for a foreign file.
  WriteAll(Path("damaged.svo"), damaged);
  auto target = painttest::MakeDocument(nullptr, 800, 600, {});
  CObArray objects;
  CString strError;
  EXPECT_FALSE(ReadObjectGroupFile(*target, Path("damaged.svo").c_str(), target.get(), objects, strError));
  EXPECT_EQ(objects.GetSize(), 0);
  CString strExpected;
  strExpected.Format("文件 %s 格式不正确，无法读入！", Path("damaged.svo").c_str());
  EXPECT_EQ(std::string(strError.GetString()), std::string(strExpected.GetString()));
  // A file that is not there.
  CString strMissing;
  strMissing.Format("文件%s无法打开！", Path("missing.svo").c_str());
  EXPECT_FALSE(ReadObjectGroupFile(*target, Path("missing.svo").c_str(), target.get(), objects, strError));
  EXPECT_EQ(std::string(strError.GetString()), std::string(strMissing.GetString()));
}

TEST_F(SvoFileTest, SaveCommandNeedsAGroupAndAppliesTheNameRule) {
  GroupDoc d = MakeGroupDocument();
  CMessageBoxRecorder boxes;
  // No selection, and a selected object that is no group: nothing asked, nothing shown.
  d.engine->GetSelection().SetSelected(nullptr);
  EXPECT_FALSE(OnSaveObjectGroup(*d.engine));
  // A member of the group is not the group, so selecting one of the shapes is not enough.
  d.engine->GetSelection().SetSelected(d.pA);
  EXPECT_FALSE(OnSaveObjectGroup(*d.engine));
  EXPECT_FALSE(g_bChooserCalled);
  // Cancelled.
  d.engine->GetSelection().SetSelected(d.pGroup);
  // SetUp left the chosen path empty, so the chooser reports a cancel.
  EXPECT_FALSE(OnSaveObjectGroup(*d.engine));
  EXPECT_TRUE(g_bChooserCalled);
  // A name with another extension keeps it and gets ".SVO" behind it.
  g_strChosenPath = Path("x.txt");
  EXPECT_TRUE(OnSaveObjectGroup(*d.engine));
  EXPECT_EQ(access(Path("x.txt.SVO").c_str(), F_OK), 0);
  // The file must not also appear under the name as typed.
  EXPECT_NE(access(Path("x.txt").c_str(), F_OK), 0);
  g_strChosenPath = Path("y.svo");
  EXPECT_TRUE(OnSaveObjectGroup(*d.engine));
  EXPECT_EQ(access(Path("y.svo").c_str(), F_OK), 0);
  // Neither the refusals, the cancel nor the successful saves may show a message.
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(SvoFileTest, AFileThatCannotBeCreatedIsReported) {
  GroupDoc d = MakeGroupDocument();
  // The directory "nowhere" is never made, so creating a file in it fails.
  const std::string path = Path("nowhere/g.svo");
  CMessageBoxRecorder boxes;
  EXPECT_FALSE(WriteObjectGroupFile(*d.engine, d.pGroup, path.c_str()));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().caption, std::string("错误"));
  EXPECT_EQ(boxes.Last().text, std::string("文件") + path + std::string("无法创建！"));
  // The type also carries button flags; the mask leaves just the icon bits to compare.
  EXPECT_EQ(boxes.Last().type & MB_ICONMASK, MB_ICONSTOP);
}

}  // namespace

}  // namespace svofile_test
