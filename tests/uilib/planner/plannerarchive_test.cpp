#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/seedcorpus.h"
#include "tests/uilib/planner/plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannerarchive.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace plannerarchive_test {

using plannertest::Day;
using Owned = std::vector<std::unique_ptr<CKitAppointment>>;

// The planner's appointment archive: a count, then the appointments as objects.
std::vector<BYTE> Write(const Owned& appointments) {
  return plannertest::Store([&](CArchive& ar) {
    ar << (DWORD)appointments.size();
    for (const auto& appointment : appointments) ar << static_cast<const CObject*>(appointment.get());
  });
}

Owned Read(const std::vector<BYTE>& bytes) {
  Owned read;
  plannertest::Load(bytes, [&](CArchive& ar) {
    DWORD count = 0;
    ar >> count;
    for (; count > 0; count--)
      read.emplace_back(
          static_cast<CKitAppointment*>(ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitAppointment)).object));
  });
  return read;
}

std::unique_ptr<CKitAppointment> Master(const CKitRecurrenceBaseRule& rule, const char* description) {
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto master = std::make_unique<CKitAppointment>();
  master->SetDescription(description);
  master->SetBackgroundColor(0x00CCEEFF);
  master->SetRecurrence(recurrence);
  master->SetRecurrenceID(9);
  return master;
}

// Masters of every rule kind, one with a changed and a deleted occurrence, an all-day
// appointment with images, an occurrence and a plain appointment.
Owned Sample() {
  Owned all;
  CKitRecurrenceRuleDaily daily;
  daily.SetDateStart(Day(2024, 3, 4));
  daily.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 30, 0));
  daily.SetLimitType(CKitRecurrenceBaseRule::LimitCount);
  daily.SetLimitCount(20);
  all.push_back(Master(daily, "每日"));
  CKitAppointment& master = *all.back();
  std::unique_ptr<CKitAppointment> changed(master.GetRecurrence()->CreateClone(Day(2024, 3, 6)));
  changed->SetInterval(Day(2024, 3, 7, 15), Day(2024, 3, 7, 16));
  changed->SetDescription("改到周四");
  for (BOOL deleted : {FALSE, TRUE}) {
    CKitAppointmentPropertyList properties;
    changed->GetProperties(properties);
    master.GetRecurrence()->DoException(deleted ? Day(2024, 3, 8) : Day(2024, 3, 6), properties, deleted);
  }

  CKitRecurrenceRuleWeekly weekly;
  weekly.SetWeekDays(1 | 4 | 16);
  weekly.SetSpan(2);
  weekly.SetDateStart(Day(2024, 1, 1));
  weekly.SetLimitType(CKitRecurrenceBaseRule::LimitDate);
  weekly.SetDateLimit(Day(2024, 6, 30));
  all.push_back(Master(weekly, "weekly"));
  CKitRecurrenceRuleMonthly monthly;
  monthly.SetType(1);
  monthly.SetDayTypeWeek(4);
  monthly.SetDayType(1);
  monthly.SetDateStart(Day(2024, 2, 29));
  all.push_back(Master(monthly, "monthly"));
  CKitRecurrenceRuleYearly yearly;
  yearly.SetMonth(2);
  yearly.SetDay(29);
  yearly.SetDateStart(Day(2024, 2, 29));
  all.push_back(Master(yearly, "yearly"));

  auto allDay = std::make_unique<CKitAppointment>();
  allDay->SetInterval(Day(2024, 3, 5), Day(2024, 3, 7));
  allDay->SetAllDay(TRUE);
  allDay->SetDescription("运动会");
  CList<int, int> images;
  images.AddTail(2);
  images.AddTail(0);
  allDay->SetImages(images);
  all.push_back(std::move(allDay));
  all.emplace_back(master.GetRecurrence()->CreateClone(Day(2024, 3, 6)));
  all.emplace_back(plannertest::NewAppointment(Day(2024, 3, 5, 22), Day(2024, 3, 6, 1), "夜班"));
  // Masters are stored as a storage-less master reads back: without an id.
  for (auto& appointment : all)
    if (appointment->GetRecurrence() != nullptr) appointment->SetRecurrenceID(0);
  return all;
}

TEST(PlannerArchive, AppointmentsRoundTripByteForByte) {
  const Owned sample = Sample();
  const std::vector<BYTE> bytes = Write(sample);
  testsupport::KeepFuzzSeed("fuzz_planner_archive_seeds", "sample.bin", bytes);
  const Owned read = Read(bytes);
  ASSERT_EQ(read.size(), sample.size());
  EXPECT_EQ(Write(read), bytes);

  for (size_t i = 0; i < sample.size(); i++) {
    CKitAppointmentPropertyList written, back;
    sample[i]->GetProperties(written);
    read[i]->GetProperties(back);
    EXPECT_TRUE(back.IsEqual(&written)) << i;
    EXPECT_EQ(read[i]->IsRecurrenceClone(), sample[i]->IsRecurrenceClone()) << i;
    if (CKitRecurrence* recurrence = sample[i]->GetRecurrence()) {
      ASSERT_NE(read[i]->GetRecurrence(), nullptr) << i;
      EXPECT_TRUE(read[i]->GetRecurrence()->GetRule()->IsEqual(recurrence->GetRule())) << i;
      EXPECT_EQ(read[i]->GetRecurrence()->GetExceptionCount(), recurrence->GetExceptionCount()) << i;
    }
  }
  const CKitRecurrence& recurrence = *read[0]->GetRecurrence();
  ASSERT_NE(recurrence.GetException(Day(2024, 3, 6)), nullptr);
  EXPECT_EQ(recurrence.GetException(Day(2024, 3, 6))->start, Day(2024, 3, 7, 15));
  ASSERT_NE(recurrence.GetException(Day(2024, 3, 8)), nullptr);
  EXPECT_TRUE(recurrence.GetException(Day(2024, 3, 8))->deleted);
  EXPECT_TRUE(read[5]->IsRecurrenceClone());
  EXPECT_EQ(read[5]->GetRecurrenceID(), 9u);
}

TEST(PlannerArchive, AMasterReadBackWaitsForItsStorageId) {
  const Owned sample = Sample();
  Owned read;
  sample[0]->SetRecurrenceID(9);
  read = Read(Write(sample));
  EXPECT_EQ(read[0]->GetRecurrenceID(), 0u);
  EXPECT_EQ(read[0]->GetRecurrence()->GetAppointment(), read[0].get());
  EXPECT_EQ(read[0]->GetStart(), Day(2024, 3, 4, 9));
  CKitAppointmentStorage storage;
  CKitAppointment* master = read[0].release();
  storage.Add(master);
  EXPECT_EQ(master->GetRecurrenceID(), 1u);
  CArray<CKitAppointment*, CKitAppointment*> found;
  storage.Query(found, Day(2024, 3, 6), Day(2024, 3, 8, 23, 59));
  ASSERT_EQ(found.GetSize(), 2);  // Wednesday's moved to Thursday, Friday's deleted
  EXPECT_EQ(found[0]->GetStart(), Day(2024, 3, 7, 9));
  EXPECT_EQ(found[1]->GetDescription(), "改到周四");
  for (int i = 0; i < found.GetSize(); i++) delete found[i];
}

TEST(PlannerArchive, ASchemaOneRuleGetsItsOwnId) {
  struct Case {
    CRuntimeClass* ruleClass;
    int ownFields;
    DWORD id;
  } cases[] = {
      {RUNTIME_CLASS(CKitRecurrenceRuleDaily), 2, 1},
      {RUNTIME_CLASS(CKitRecurrenceRuleWeekly), 2, 2},
      {RUNTIME_CLASS(CKitRecurrenceRuleMonthly), 6, 3},
      {RUNTIME_CLASS(CKitRecurrenceRuleYearly), 6, 4},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> bytes = plannertest::Store([&](CArchive& ar) {
      const CString name = c.ruleClass->m_lpszClassName;
      ar << (WORD)0xFFFF << (WORD)1 << (WORD)name.GetLength();
      ar.Write(name.GetString(), (UINT)name.GetLength());
      ar << Day(2024, 3, 4) << COleDateTimeSpan(0.375) << COleDateTimeSpan(0.5) << 0 << COleDateTime() << 10;
      for (int i = 0; i < c.ownFields; i++) ar << 1;
    });
    plannertest::Load(bytes, [&](CArchive& ar) {
      std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CKitRecurrenceBaseRule)));
      ASSERT_NE(read, nullptr);
      auto* rule = static_cast<CKitRecurrenceBaseRule*>(read.get());
      EXPECT_EQ(rule->GetID(), c.id) << c.ruleClass->m_lpszClassName;
      EXPECT_EQ(rule->GetTimeStart(), COleDateTimeSpan(0.375));
      EXPECT_TRUE(ar.IsBufferEmpty());
    });
  }
  // Schema 2 keeps the stored id, whatever the class.
  CKitRecurrenceRuleDaily daily;
  daily.SetID(3);
  const std::vector<BYTE> bytes = plannertest::Store([&](CArchive& ar) { ar << static_cast<CObject*>(&daily); });
  plannertest::Load(bytes, [&](CArchive& ar) {
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CKitRecurrenceBaseRule)));
    EXPECT_EQ(static_cast<CKitRecurrenceBaseRule*>(read.get())->GetID(), 3u);
  });
}

TEST(PlannerArchive, ObjectsOfTheWrongKindOrNotOwnedAreRefused) {
  CKitAppointmentPropertyList list;
  CKitRecurrence recurrence;
  CKitRecurrenceRuleDaily rule;
  CKitAppointmentPropertyList described;
  described.Add(CKitAppointment::PropertyDescription, new CKitAppointmentProperty(CString("x")));
  struct Case {
    const char* what;
    std::function<void(CArchive&)> write;
    CRuntimeClass* expected;
  } cases[] = {
      {"a property list as an appointment's recurrence",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitAppointment));
         ar.MapObject(&recurrence);  // the reader's index of the appointment
         ar << Day(2024, 3, 4) << Day(2024, 3, 4) << CString("x") << 0 << 0 << 0 << 0 << 1 << (DWORD)3
            << Day(2024, 3, 4) << 0 << static_cast<CObject*>(&list);
       },
       RUNTIME_CLASS(CKitAppointment)},
      {"a recurrence as a rule",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitRecurrence));
         ar.MapObject(&list);
         ar << static_cast<CObject*>(&recurrence) << 0;
       },
       RUNTIME_CLASS(CKitRecurrence)},
      {"a rule as a property",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitAppointmentPropertyList));
         ar.MapObject(&recurrence);
         ar << 1 << (DWORD)2 << static_cast<CObject*>(&rule);
       },
       RUNTIME_CLASS(CKitAppointmentPropertyList)},
      {"a rule as an exception's properties",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitRecurrence));
         ar.MapObject(&list);
         ar << static_cast<CObject*>(&rule) << 1 << Day(2024, 3, 4) << Day(2024, 3, 4) << Day(2024, 3, 4) << 0
            << static_cast<CObject*>(&rule);
       },
       RUNTIME_CLASS(CKitRecurrence)},
      // The recurrence keeps copies and deletes what it read: a later reference to that must
      // not reach freed memory.
      {"an exception's properties referring back to another's",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitRecurrence));
         ar.MapObject(&recurrence);
         ar << static_cast<CObject*>(&rule) << 2;
         for (int day : {4, 5})
           ar << Day(2024, 3, day) << Day(2024, 3, day) << Day(2024, 3, day) << 0 << static_cast<CObject*>(&list);
       },
       RUNTIME_CLASS(CKitRecurrence)},
      {"an exception's properties referring back to a property of another's",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitRecurrence));
         ar.MapObject(&recurrence);
         ar << static_cast<CObject*>(&rule) << 2;
         ar << Day(2024, 3, 4) << Day(2024, 3, 4) << Day(2024, 3, 4) << 0 << static_cast<CObject*>(&described);
         ar << Day(2024, 3, 5) << Day(2024, 3, 5) << Day(2024, 3, 5) << 0
            << static_cast<CObject*>(described.GetProperty(CKitAppointment::PropertyDescription));
       },
       RUNTIME_CLASS(CKitRecurrence)},
      {"an exception's properties referring back to the rule",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitRecurrence));
         ar.MapObject(&recurrence);
         ar << static_cast<CObject*>(&rule) << 1 << Day(2024, 3, 4) << Day(2024, 3, 4) << Day(2024, 3, 4) << 0
            << static_cast<CObject*>(&rule);
       },
       RUNTIME_CLASS(CKitRecurrence)},
      {"a negative exception count",
       [&](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CKitRecurrence));
         ar.MapObject(&list);
         ar << static_cast<CObject*>(&rule) << -5;
       },
       RUNTIME_CLASS(CKitRecurrence)},
  };
  for (const Case& c : cases) EXPECT_TRUE(plannertest::ReadFails(plannertest::Store(c.write), c.expected)) << c.what;
  // LeakSanitizer reports whatever a refused record left behind.
}

TEST(PlannerArchive, EveryCutArchiveFailsCleanly) {
  const std::vector<BYTE> bytes = Write(Sample());
  for (size_t length = 0; length < bytes.size(); length++) {
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (long)length);
    bool failed = false;
    try {
      Read(cut);
    } catch (CException* e) {
      failed = true;
      e->Delete();
    }
    ASSERT_TRUE(failed) << length;
  }
}

}  // namespace plannerarchive_test
