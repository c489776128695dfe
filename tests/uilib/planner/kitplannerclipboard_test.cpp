// The planner's clipboard: what a copy puts there, where a paste lands in the week and the day
// types, damaged archives, refused appointments, and the in-place editor taking the commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannerdates.h"

namespace kitplannerclipboard_test {

using plannertest::Day;
using plannertest::NewAppointment;

// Leaves out the year and the seconds, so 2024-05-14 09:15 reads "05-14 09:15".
std::string TimeText(const COleDateTime& d) {
  char buf[40];
  snprintf(buf, sizeof buf, "%02d-%02d %02d:%02d", d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute());
  return buf;
}

// Returns "<closed>" when the clipboard cannot be opened and an empty string when it holds no
// CF_TEXT. The text is copied into the string while the block is still locked.
std::string ClipboardText() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return "<closed>";
  if (HGLOBAL block = (HGLOBAL)::GetClipboardData(CF_TEXT)) {
    text = (const char*)::GlobalLock(block);
    ::GlobalUnlock(block);
  }
  ::CloseClipboard();
  return text;
}

class PlannerClipboard : public plannertest::PlannerFixture {
 protected:
  // The clipboard outlives a single test, so it is emptied here to keep an earlier copy from
  // satisfying a later check.
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1));
    HeadlessRunUntilIdle();
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  // Runs even when an ASSERT in SetUp failed, hence the check for a window; the child goes before
  // the fixture takes down its host.
  void TearDown() override {
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  // Adds the three appointments of the group (9:15, 11:00 and the next day 8:00) and selects
  // them in that order.
  void AddGroupAndSelect() {
    ctrl.SetType(PlannerTypeWeek);
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 14, 9, 15), Day(2024, 5, 14, 10), "first"));
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 14, 11), Day(2024, 5, 14, 12), ""));
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 15, 8), Day(2024, 5, 15, 9), "third"));
    // The three descriptions differ, so each pass selects one appointment, and the empty name
    // matches only the 11:00 one. The order of this list is the selection order that the copied
    // text follows.
    for (const char* name : {"first", "", "third"}) {
      const auto& query = ctrl.GetQueryAppointments();
      for (int i = 0; i < (int)query.GetSize(); i++)
        if (query[i]->GetDescription() == name) ctrl.SelectAppointment(query[i], TRUE, FALSE);
    }
  }
  // Reads the storage instead of the view's query, so appointments outside the days on show count
  // too. Sorting makes the result independent of storage order.
  std::vector<std::string> StoredTimes() {
    CArray<CKitAppointment*, CKitAppointment*> all;
    ctrl.GetStorage()->QueryAll(all);
    CKitAppointment::SortAppointments(all, (int)all.GetSize());
    std::vector<std::string> out;
    for (int i = 0; i < (int)all.GetSize(); i++) out.push_back(TimeText(all[i]->GetStart()));
    return out;
  }
  CKitPlannerManagerCtrl ctrl;
};

TEST_F(PlannerClipboard, CopyPutsTheFormatOwnerDisplayAndTheTextsInSelectionOrder) {
  AddGroupAndSelect();
  EXPECT_TRUE(ctrl.IsCopyEnabled());
  ASSERT_TRUE(ctrl.Copy());
  EXPECT_TRUE(::IsClipboardFormatAvailable(KitPlannerClipboardFormat()));
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_OWNERDISPLAY));
  // The selected 11:00 appointment has no description and adds no blank line; the separator stands
  // only between texts, not after the last.
  EXPECT_EQ(ClipboardText(), "first\r\nthird");
  EXPECT_TRUE(ctrl.IsPasteEnabled());
  ctrl.SetReadOnly(TRUE);
  EXPECT_FALSE(ctrl.IsPasteEnabled());
  EXPECT_FALSE(ctrl.IsCutEnabled());
  EXPECT_TRUE(ctrl.IsCopyEnabled());
}

TEST_F(PlannerClipboard, PasteKeepsTheGroupsSpacing) {
  AddGroupAndSelect();
  ASSERT_TRUE(ctrl.Copy());
  // Week type: the earliest start counts from 00:00 of its day, so the group moves by days.
  ASSERT_TRUE(ctrl.Paste(Day(2024, 5, 16)));
  // From 14 May 00:00 to 16 May 00:00 is two days, so 15 May 08:00 becomes 17 May 08:00. The three
  // originals stay.
  EXPECT_EQ(StoredTimes(), (std::vector<std::string>{"05-14 09:15", "05-14 11:00", "05-15 08:00", "05-16 09:15",
                                                     "05-16 11:00", "05-17 08:00"}));
  // Day type: from its hour, so the group pasted at 14:30 moves by 5:30.
  ctrl.SetType(PlannerTypeDay);
  // Only the stored appointments go; the clipboard still holds the group for a second paste.
  ctrl.RemoveAllAppointments();
  ASSERT_TRUE(ctrl.Paste(Day(2024, 5, 20, 14, 30)));
  // The base is 14 May 09:00, the full hour of the 9:15 start, so the shift is 6 days 5:30 and 15
  // May 08:00 lands on 21 May 13:30.
  EXPECT_EQ(StoredTimes(), (std::vector<std::string>{"05-20 14:45", "05-20 16:30", "05-21 13:30"}));
}

TEST_F(PlannerClipboard, PasteAtTheNullDateUsesTheSelectionStart) {
  AddGroupAndSelect();
  ASSERT_TRUE(ctrl.Copy());
  ctrl.RemoveAllAppointments();
  // Moves the selection to 22 May, which the paste without an argument then takes as its target: 8
  // days on.
  ctrl.SetDate(Day(2024, 5, 22));
  ASSERT_TRUE(ctrl.Paste());
  EXPECT_EQ(StoredTimes(), (std::vector<std::string>{"05-22 09:15", "05-22 11:00", "05-23 08:00"}));
}

TEST_F(PlannerClipboard, RefusedAppointmentsOfAPasteAreDeleted) {
  AddGroupAndSelect();
  ASSERT_TRUE(ctrl.Copy());
  ctrl.RemoveAllAppointments();
  // Set after the group was added and copied, so the refusal meets the paste alone.
  host.answers["ADD"] = -1;
  EXPECT_TRUE(ctrl.Paste(Day(2024, 5, 16)));  // read, but nothing taken; the sanitizer sees no leak
  EXPECT_TRUE(StoredTimes().empty());
}

TEST_F(PlannerClipboard, ArchiveWithTooLargeACountGivesNothing) {
  std::unique_ptr<CKitAppointment> a(NewAppointment(Day(2024, 5, 14, 9), Day(2024, 5, 14, 10), "a"));
  CArray<CKitAppointment*, CKitAppointment*> one;
  one.Add(a.get());
  std::vector<BYTE> bytes = plannertest::Store([&](CArchive& ar) { ASSERT_TRUE(WriteAppointments(ar, one)); });
  // The archive starts with the record count, low byte first, so this turns 1 into 3 and leaves
  // the record itself intact.
  bytes[0] = 3;  // three records announced, one present
  CArray<CKitAppointment*, CKitAppointment*> read;
  plannertest::Load(bytes,
                    [&](CArchive& ar) { EXPECT_FALSE(ReadAppointments(ar, read, PlannerTypeDay, COleDateTime())); });
  // The one complete record is not handed out either: a failed read leaves the array empty.
  EXPECT_EQ(read.GetSize(), 0);
  // With the true count the same bytes load, which shows that the count alone caused the failure.
  bytes[0] = 1;
  plannertest::Load(bytes,
                    [&](CArchive& ar) { EXPECT_TRUE(ReadAppointments(ar, read, PlannerTypeDay, COleDateTime())); });
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->GetDescription(), "a");
  // Appointments that were read belong to the caller, unlike the written one, which the unique_ptr
  // frees.
  delete read[0];
}

TEST_F(PlannerClipboard, CutRemovesTheSelectionInsideTheBracket) {
  AddGroupAndSelect();
  // Discards what adding and selecting reported, so that the first notification seen below comes
  // from the cut.
  host.Take();
  ASSERT_TRUE(ctrl.Cut());
  EXPECT_TRUE(StoredTimes().empty());
  HeadlessRunUntilIdle();
  const auto seen = host.Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (plannertest::Notification{"BEGIN_CHANGE", 1, 0}));
  // The first value is the operation, 1 for a cut; the second is 1 because the change was carried
  // out.
  EXPECT_EQ(seen.back(), (plannertest::Notification{"END_CHANGE", 1, 1}));
  // A nonzero answer here refuses the whole operation, so Paste returns FALSE although the cut
  // left its data on the clipboard. A refused ADD, in contrast, still lets Paste return TRUE.
  host.answers["BEGIN_CHANGE"] = 1;
  ctrl.SetType(PlannerTypeDay);
  EXPECT_FALSE(ctrl.Paste(Day(2024, 5, 16)));
  EXPECT_TRUE(StoredTimes().empty());
}

}  // namespace kitplannerclipboard_test
