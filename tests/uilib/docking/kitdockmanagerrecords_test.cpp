// The window-free end of a stored docking layout: the auto-hide records with their rectangles
// and toolbar group words, and the ids of the panes shown as tabbed documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/sysmetrics.h"
#include "uilib/docking/kitdockmanagerrecords.h"

namespace kitdockmanagerrecords_test {

AutoHideBarSaveInfo Record(int nID, DWORD dwSide, const CRect& rect, DWORD dwFirst, DWORD dwLast, DWORD dwRecent) {
  AutoHideBarSaveInfo info;
  info.m_nBarID = nID;
  info.m_dwBarAlignment = dwSide;
  info.m_bIsVisible = TRUE;
  info.m_rectBar = rect;
  info.m_dwState[0] = dwFirst;
  info.m_dwState[1] = dwLast;
  info.m_dwState[2] = dwRecent;
  return info;
}

// Panes hidden along three sides at sizes of their own (one partly off the client's top-left,
// one reaching far beyond the screen, as far as a stored rectangle may), a group of two on the
// left, and tabbed documents with a pane that had no id.
CKitDockManagerRecords Sample() {
  const int cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  CKitDockManagerRecords records;
  records.m_autoHide.push_back(Record(0xE901, CBRS_ALIGN_LEFT, CRect(0, 24, 180, 560), 1, 0, 1));
  records.m_autoHide.push_back(Record(0xE902, CBRS_ALIGN_LEFT, CRect(0, 24, 240, 560), 0, 1, 0));
  records.m_autoHide.push_back(Record(0xE903, CBRS_ALIGN_BOTTOM, CRect(-12, 430, 790, 598), 1, 1, 1));
  records.m_autoHide.push_back(Record(0xE904, CBRS_ALIGN_RIGHT, CRect(700, -3, 2 * cx, 2 * cy), 1, 1, 0));
  records.m_tabbedDocuments = {0xE905, -1, 0xE906};
  return records;
}

std::vector<BYTE> Store(CKitDockManagerRecords& records) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    records.Serialize(ar, TRUE);
    ar.Close();
  }
  std::vector<BYTE> bytes((size_t)file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}

// Reads the bytes into the records; the bytes left unread, or -1 when the read was refused.
long long Load(const std::vector<BYTE>& bytes, CKitDockManagerRecords& records, BOOL bWithTabbedDocuments) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  try {
    records.Serialize(ar, bWithTabbedDocuments);
  } catch (CArchiveException* e) {
    e->Delete();
    return -1;
  }
  return (long long)KitArchiveBytesLeft(ar);
}

void ExpectSame(const CKitDockManagerRecords& got, const CKitDockManagerRecords& want, BOOL bWithTabbedDocuments) {
  ASSERT_EQ(got.m_autoHide.size(), want.m_autoHide.size());
  for (size_t i = 0; i < want.m_autoHide.size(); ++i) {
    SCOPED_TRACE("auto-hide record " + std::to_string(i));
    const AutoHideBarSaveInfo& a = got.m_autoHide[i];
    const AutoHideBarSaveInfo& b = want.m_autoHide[i];
    EXPECT_EQ(a.m_nBarID, b.m_nBarID);
    EXPECT_EQ(a.m_dwBarAlignment, b.m_dwBarAlignment);
    EXPECT_EQ(a.m_bIsVisible, b.m_bIsVisible);
    EXPECT_EQ(a.m_rectBar, b.m_rectBar);
    EXPECT_EQ(a.m_rectBar.Size(), b.m_rectBar.Size());
    for (int n = 0; n < 3; ++n) EXPECT_EQ(a.m_dwState[n], b.m_dwState[n]) << "state word " << n;
    EXPECT_TRUE(a.m_lstSiblingBars.empty());
  }
  if (bWithTabbedDocuments)
    EXPECT_EQ(got.m_tabbedDocuments, want.m_tabbedDocuments);
  else
    EXPECT_TRUE(got.m_tabbedDocuments.empty());
}

// The records come back with their sizes, sides and group words, into records that held others
// before; an archive of an older workspace ends after the auto-hide records and leaves the ids
// unread; an empty list writes only its two counts.
TEST(DockManagerRecordsTest, RecordsComeBackWithTheirSizesWhateverTheReaderHeldBefore) {
  CKitDockManagerRecords records = Sample();
  const std::vector<BYTE> bytes = Store(records);

  for (BOOL bWithTabbedDocuments : {TRUE, FALSE}) {
    SCOPED_TRACE(bWithTabbedDocuments ? "with tabbed documents" : "older workspace");
    CKitDockManagerRecords loaded;
    loaded.m_autoHide.push_back(Record(0xE999, CBRS_ALIGN_TOP, CRect(1, 2, 3, 4), 0, 0, 0));
    loaded.m_tabbedDocuments = {0xE998};
    const long long nLeft = Load(bytes, loaded, bWithTabbedDocuments);
    // The ids' count and the three ids stay unread for an older workspace.
    EXPECT_EQ(nLeft, bWithTabbedDocuments ? 0 : 4 + 3 * 4);
    ExpectSame(loaded, records, bWithTabbedDocuments);
  }

  CKitDockManagerRecords empty;
  EXPECT_TRUE(empty.IsEmpty());
  const std::vector<BYTE> emptyBytes = Store(empty);
  EXPECT_EQ(emptyBytes, std::vector<BYTE>(8, 0));
  CKitDockManagerRecords loaded = Sample();
  EXPECT_EQ(Load(emptyBytes, loaded, TRUE), 0);
  EXPECT_TRUE(loaded.IsEmpty());
}

// Every cut of the stored records and every count beyond the bytes that follow is refused.
TEST(DockManagerRecordsTest, ACutOrACountBeyondTheDataIsRefused) {
  CKitDockManagerRecords records = Sample();
  const std::vector<BYTE> good = Store(records);
  std::vector<std::vector<BYTE>> damaged;
  for (size_t n = 0; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + (long)n);
  // The auto-hide count at the start and the ids' count before the last three ids.
  for (size_t nAt : {size_t(0), good.size() - 16}) {
    for (int nCount : {-1, 0x7FFFFFFF, 0x10000, nAt == 0 ? 5 : 4}) {
      std::vector<BYTE> bytes = good;
      for (int i = 0; i < 4; ++i) bytes[nAt + (size_t)i] = (BYTE)((unsigned)nCount >> (8 * i));
      damaged.push_back(bytes);
    }
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("damaged records " + std::to_string(i) + " of " + std::to_string(damaged[i].size()) + " bytes");
    CKitDockManagerRecords loaded;
    EXPECT_EQ(Load(damaged[i], loaded, TRUE), -1);
  }
}

}  // namespace kitdockmanagerrecords_test
