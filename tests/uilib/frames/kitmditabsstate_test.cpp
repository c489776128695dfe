// The head of the MDI client area's saved state without windows: the tab options, the modes and
// the groups' geometry come back as written, the options not stored stay as they were, and
// values no client takes are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmditabsstate.h"

namespace kitmditabsstate_test {

// Stores a head through CKitMDITabsState::WriteHead into a memory file and returns its raw bytes.
// The tests hand these bytes to Read unchanged, with one word altered or with the end cut off, so
// each check goes through the real stored layout.
std::vector<BYTE> Write(const MDITabsParams& params, const CKitMDITabsState::Head& head) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CKitMDITabsState::WriteHead(ar, params, head);
    // Closing flushes what the archive still buffers; without it the file's length and content
    // below could fall short.
    ar.Close();
  }
  std::vector<BYTE> bytes((size_t)file.GetLength());
  // Writing left the position at the end, so a read from there would yield nothing.
  file.SeekToBegin();
  file.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}

// Reads the head into the parameters; FALSE when it was refused.
BOOL Read(const std::vector<BYTE>& bytes, MDITabsParams& params, CKitMDITabsState::Head& head) {
  // The file works directly on the vector's memory, so the vector must outlive it. The cast only
  // satisfies the constructor, as loading does not write.
  CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  try {
    head = CKitMDITabsState::ReadHead(ar, params);
  } catch (CArchiveException* e) {
    // The exception arrives by pointer and the catcher must free it. Only an archive exception
    // counts as a refusal; another type would leave this function and fail the test.
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

MDITabsParams SampleParams() {
  MDITabsParams params;
  params.m_tabLocation = CKitBaseTabWnd::LOCATION_BOTTOM;
  params.m_style = CKitTabWnd::STYLE_3D_ONENOTE;
  params.m_bTabCloseButton = FALSE;
  params.m_bTabIcons = TRUE;
  params.m_bAutoColor = TRUE;
  params.m_bDocumentMenu = TRUE;
  params.m_bEnableTabSwap = FALSE;
  params.m_nTabBorderSize = 7;
  return params;
}

// The two margins differ, so a reader that swapped them would be noticed.
CKitMDITabsState::Head SampleHead() {
  CKitMDITabsState::Head head;
  head.bTabs = FALSE;
  head.bGroups = TRUE;
  head.bShown = TRUE;
  head.nAlignment = 2;
  head.nResizeMargin = 55;
  head.nNewGroupMargin = 23;
  return head;
}

TEST(MDITabsStateTest, TheHeadComesBackAsWrittenAndLeavesTheOptionsNotStored) {
  const MDITabsParams params = SampleParams();
  const std::vector<BYTE> bytes = Write(params, SampleHead());
  // Eight options and six words of the modes and the geometry.
  ASSERT_EQ(bytes.size(), 14u * 4);

  MDITabsParams loaded;
  // These three options are not in the stored head. They are set before reading so that a ReadHead
  // which reset or overwrote them would fail the last checks on the options.
  loaded.m_bTabCustomTooltips = TRUE;
  loaded.m_bFlatFrame = FALSE;
  loaded.m_bActiveTabCloseButton = TRUE;
  CKitMDITabsState::Head head;
  ASSERT_TRUE(Read(bytes, loaded, head));
  EXPECT_EQ(loaded.m_tabLocation, params.m_tabLocation);
  EXPECT_EQ(loaded.m_style, params.m_style);
  EXPECT_EQ(loaded.m_bTabCloseButton, params.m_bTabCloseButton);
  EXPECT_EQ(loaded.m_bTabIcons, params.m_bTabIcons);
  EXPECT_EQ(loaded.m_bAutoColor, params.m_bAutoColor);
  EXPECT_EQ(loaded.m_bDocumentMenu, params.m_bDocumentMenu);
  EXPECT_EQ(loaded.m_bEnableTabSwap, params.m_bEnableTabSwap);
  EXPECT_EQ(loaded.m_nTabBorderSize, params.m_nTabBorderSize);
  EXPECT_TRUE(loaded.m_bTabCustomTooltips);
  EXPECT_FALSE(loaded.m_bFlatFrame);
  EXPECT_TRUE(loaded.m_bActiveTabCloseButton);
  const CKitMDITabsState::Head want = SampleHead();
  EXPECT_EQ(head.bTabs, want.bTabs);
  EXPECT_EQ(head.bGroups, want.bGroups);
  EXPECT_EQ(head.bShown, want.bShown);
  EXPECT_EQ(head.nAlignment, want.nAlignment);
  EXPECT_EQ(head.nResizeMargin, want.nResizeMargin);
  EXPECT_EQ(head.nNewGroupMargin, want.nNewGroupMargin);
}

// Each case puts one word of a sound head out of what a client takes (or at its limit, which is
// kept), or cuts the head short.
TEST(MDITabsStateTest, AHeadOutOfRangeOrCutShortIsRefused) {
  // nWord counts four-byte words from the start of the head: the options take 0 to 7, the
  // orientation is 11 and the margins are 12 and 13. A change to the stored order must be followed
  // here.
  struct Case {
    const char* what;
    size_t nWord;
    int nValue;
    BOOL bTaken;
  };
  const Case cases[] = {
      {"location neither top nor bottom", 0, 2, FALSE},
      {"location top", 0, CKitBaseTabWnd::LOCATION_TOP, TRUE},
      {"style below the first", 1, CKitTabWnd::STYLE_3D - 1, FALSE},
      {"style past the last", 1, CKitTabWnd::STYLE_3D_ROUNDED_SCROLL + 1, FALSE},
      {"the last style", 1, CKitTabWnd::STYLE_3D_ROUNDED_SCROLL, TRUE},
      {"border below the default", 7, -2, FALSE},
      {"the default border", 7, -1, TRUE},
      {"border past 32", 7, 33, FALSE},
      {"border of 32", 7, 32, TRUE},
      {"negative orientation", 11, -1, FALSE},
      {"orientation past one above the other", 11, 3, FALSE},
      {"no orientation", 11, 0, TRUE},
      {"negative splitter margin", 12, -1, FALSE},
      {"splitter margin past a coordinate", 12, 0x8000, FALSE},
      {"the largest splitter margin", 12, 0x7FFF, TRUE},
      {"negative new-group margin", 13, -1, FALSE},
      {"new-group margin past a coordinate", 13, 0x8000, FALSE},
  };
  const std::vector<BYTE> good = Write(SampleParams(), SampleHead());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> bytes = good;
    // Puts the value in low byte first: 0x8000 in word 12 makes bytes 48 to 51 read 00 80 00 00.
    // The unsigned cast turns -1 into four FF bytes.
    for (int i = 0; i < 4; ++i) bytes[c.nWord * 4 + (size_t)i] = (BYTE)((unsigned)c.nValue >> (8 * i));
    MDITabsParams params;
    CKitMDITabsState::Head head;
    EXPECT_EQ(Read(bytes, params, head), c.bTaken);
  }
  // Lengths run 0, 3, 6 up to 54 of the 56 bytes, so cuts fall both between words and inside them,
  // the last one within the final margin. The full length is never reached.
  for (size_t n = 0; n < good.size(); n += 3) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    MDITabsParams params;
    CKitMDITabsState::Head head;
    EXPECT_FALSE(Read(std::vector<BYTE>(good.begin(), good.begin() + (long)n), params, head));
  }
}

}  // namespace kitmditabsstate_test
