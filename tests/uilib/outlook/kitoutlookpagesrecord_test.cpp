// The stored record of an Outlook bar's custom pages: written and read back, read without the
// stacked-button count for older data versions, a record cut short keeping the pages read so
// far, ids outside the custom page ids skipped, and the key names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/seedcorpus.h"
#include "uilib/outlook/kitoutlookpagesrecord.h"

namespace kitoutlookpagesrecord_test {

using Record = CKitOutlookPagesRecord;

namespace {

// Each page handed to the callback becomes "id:label" with the id in decimal, so one vector
// comparison checks ids, labels and order together. nVisible goes straight to Read: callers preset
// an odd value to see whether the count was written.
std::vector<std::string> ReadLabels(const std::vector<BYTE>& bytes, BOOL bWithCount, int& nVisible, BOOL* pWhole = nullptr) {
  std::vector<std::string> labels;
  const BOOL bWhole = Record::Read(bytes.data(), (UINT)bytes.size(), bWithCount,
                                   [&](const Record::Page& page) {
                                     labels.push_back(std::to_string(page.nID) + ":" + (LPCSTR)page.strLabel);
                                   },
                                   nVisible);
  if (pWhole != nullptr) *pWhole = bWhole;
  return labels;
}

}  // namespace

TEST(KitOutlookPagesRecord, PagesAndTheStackedCountComeBack) {
  // The ids stand out of numeric order and one label is empty: pages come back in the order
  // written, and an empty label still counts as a page.
  std::vector<Record::Page> pages = {{0xF000, "Mail"}, {0xF003, "Calendar"}, {0xF001, ""}};
  std::vector<BYTE> bytes;
  ASSERT_TRUE(Record::Write(pages, 2, bytes));
  testsupport::KeepFuzzSeed("fuzz_outlook_pages_seeds", "three-pages-two-stacked", bytes);
  int nVisible = 99;
  BOOL bWhole = FALSE;
  EXPECT_EQ(ReadLabels(bytes, TRUE, nVisible, &bWhole),
            (std::vector<std::string>{"61440:Mail", "61443:Calendar", "61441:"}));
  EXPECT_TRUE(bWhole);
  EXPECT_EQ(nVisible, 2);
}

TEST(KitOutlookPagesRecord, OlderDataVersionsReadNoStackedCount) {
  struct Case {
    int nVersion;
    // No single threshold decides: 0x70000 is greater than 0x60710 and yet reads no count, while
    // 0x70001 reads it again.
    BOOL bReads;
  } cases[] = {{0x6070F, FALSE}, {0x60710, TRUE}, {0x70000, FALSE}, {0x70001, TRUE}, {0, FALSE}};
  std::vector<BYTE> bytes;
  // Each case reads these same bytes, which do hold a count of 3. Only the flag passed to Read
  // differs.
  ASSERT_TRUE(Record::Write({{0xF000, "Mail"}}, 3, bytes));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nVersion);
    EXPECT_EQ(Record::ReadsVisibleButtons(c.nVersion), c.bReads);
    int nVisible = -7;
    EXPECT_EQ(ReadLabels(bytes, Record::ReadsVisibleButtons(c.nVersion), nVisible).size(), 1u);
    EXPECT_EQ(nVisible, c.bReads ? 3 : -7) << "the stored count is left alone";
  }
}

TEST(KitOutlookPagesRecord, ARecordCutShortKeepsThePagesReadSoFar) {
  std::vector<BYTE> bytes;
  ASSERT_TRUE(Record::Write({{0xF000, "Mail"}, {0xF001, "Notes"}, {0xF002, "Tasks"}}, 1, bytes));
  // Count (4), then id (4), length (1) and "Mail" (4) for the first page.
  const size_t nFirst = 4 + 4 + 1 + 4;
  // The second page adds an id (4), a length (1) and "Notes" (5), so nFirst is 13 and nSecond 23.
  const size_t nSecond = nFirst + 4 + 1 + 5;
  struct Case {
    size_t nBytes;
    // A cut at 12 bytes loses the only page begun, one at 13 keeps it, and one at 25 ends inside
    // the third page's id. One byte short of the whole, the three pages are complete and just the
    // stacked count, which follows them, is broken.
    size_t nPages;
  } cases[] = {{0, 0}, {3, 0}, {nFirst - 1, 0}, {nFirst, 1}, {nSecond + 2, 2}, {bytes.size() - 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nBytes);
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + c.nBytes);
    int nVisible = -5;
    BOOL bWhole = TRUE;
    EXPECT_EQ(ReadLabels(cut, TRUE, nVisible, &bWhole).size(), c.nPages);
    EXPECT_FALSE(bWhole);
    EXPECT_EQ(nVisible, -5);
  }
}

TEST(KitOutlookPagesRecord, IdsOutsideTheCustomPageIdsAreSkipped) {
  std::vector<BYTE> bytes;
  // The valid ids run from 0xF000 (61440) to 0xFFFF (65535), both included. Write accepts the
  // others too; they are missing after reading.
  ASSERT_TRUE(Record::Write({{0xEFFF, "Below"}, {0xF000, "First"}, {0xFFFF, "Last"}, {0x10000, "Above"}, {-1, "Minus"}},
                            0, bytes));
  int nVisible = 0;
  EXPECT_EQ(ReadLabels(bytes, TRUE, nVisible), (std::vector<std::string>{"61440:First", "65535:Last"}));
  // The ids in use are kept by the class and not by a record object, so they are cleared before
  // and after to keep the checks independent of other reads.
  Record::ClearPageIDs();
  for (int nID : {0xEFFF, 0x10000, -1, 0x7FFFFFFF}) {
    Record::MarkPageID(nID);
    EXPECT_FALSE(Record::IsPageIDInUse(nID)) << nID;
  }
  Record::MarkPageID(0xF005);
  EXPECT_TRUE(Record::IsPageIDInUse(0xF005));
  EXPECT_FALSE(Record::IsPageIDInUse(0xF004));
  Record::ClearPageIDs();
}

TEST(KitOutlookPagesRecord, KeyNames) {
  EXPECT_STREQ(Record::KeyName("Software\\T\\KitOutlookBars\\", 59393, -1), "Software\\T\\KitOutlookBars\\KitOutlookBar-59393");
  // Given 26 as the last argument, the name gets an "s" in front and the number in hex, 1a,
  // directly after 59393. With -1 it has neither.
  EXPECT_STREQ(Record::KeyName("P\\", 59393, 26), "P\\sKitOutlookBar-593931a");
}

}  // namespace kitoutlookpagesrecord_test
