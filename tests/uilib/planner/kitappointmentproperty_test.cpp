/*
 * Exercises the property list of an appointment: adding under ids, comparing, typed reads,
 * copying, and archiving. Most tests fill a CKitAppointmentPropertyList with properties made by
 * new, which belong to the list once Add has accepted them. Plain values and image lists are two
 * kinds of property, so comparing and copying are tried on both. The archive tests write bytes
 * with plannertest::Store and read them again, either expecting an equal list or expecting the
 * read to fail on a stream built by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "tests/uilib/planner/plannertesthelpers.h"
#include "uilib/planner/kitappointmentpropertylist.h"

namespace kitappointmentproperty_test {

using plannertest::Day;

// The list is the caller's to delete, and it keeps the order given, which the comparison of image
// properties depends on.
CList<int, int>* Images(std::initializer_list<int> indices) {
  auto* list = new CList<int, int>;
  for (int index : indices) list->AddTail(index);
  return list;
}

// The temporary list dies on return, so the property has to hold its own copy of the indices.
CKitAppointmentPropertyImages* ImagesProperty(std::initializer_list<int> indices) {
  std::unique_ptr<CList<int, int>> list(Images(indices));
  return new CKitAppointmentPropertyImages(*list);
}

// Add takes ownership only when it returns TRUE. Here id 3 is already taken, so the count stays 1
// and the value stays 0x0000FF.
TEST(AppointmentProperties, SecondAddUnderOneIdKeepsTheFirst) {
  CKitAppointmentPropertyList list;
  ASSERT_TRUE(list.Add(3, new CKitAppointmentProperty(0x0000FF)));
  auto* second = new CKitAppointmentProperty(0x00FF00);
  EXPECT_FALSE(list.Add(3, second));
  delete second;  // refused, so still the caller's
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetValueProperty(3)->GetInt(), 0x0000FF);
  EXPECT_TRUE(list.PropertyExists(3));
  EXPECT_FALSE(list.PropertyExists(4));
  // Asking for an unknown id gives null and does not create an entry.
  EXPECT_EQ(list.GetProperty(4), nullptr);
}

// Two lists are equal when they hold the same ids with values of the same type and content. The
// int -1 against true matters because an automation TRUE is stored as -1: comparing the raw
// numbers alone would call them equal. The two texts share their first character and differ in the
// second.
TEST(AppointmentProperties, ListsCompareByIdsAndValues) {
  struct Case {
    const char* what;
    std::function<void(CKitAppointmentPropertyList&)> fillA, fillB;
    bool equal;
  } cases[] = {
      {"empty lists", [](auto&) {}, [](auto&) {}, true},
      {"colours one apart", [](auto& l) { l.Add(3, new CKitAppointmentProperty(0x0000FF)); },
       [](auto& l) { l.Add(3, new CKitAppointmentProperty(0x0000FE)); }, false},
      {"same colours", [](auto& l) { l.Add(3, new CKitAppointmentProperty(0x0000FF)); },
       [](auto& l) { l.Add(3, new CKitAppointmentProperty(0x0000FF)); }, true},
      {"same value under other ids", [](auto& l) { l.Add(3, new CKitAppointmentProperty(1)); },
       [](auto& l) { l.Add(4, new CKitAppointmentProperty(1)); }, false},
      {"one entry more", [](auto& l) { l.Add(3, new CKitAppointmentProperty(1)); },
       [](auto& l) {
         // Id 3 matches on both sides, so only the extra id 4 tells the lists apart. A comparison
         // that walked just the shorter list would miss it.
         l.Add(3, new CKitAppointmentProperty(1));
         l.Add(4, new CKitAppointmentProperty(1));
       },
       false},
      {"image orders",
       [](auto& l) {
         l.Add(6, ImagesProperty({3, 1, 2}));
       },
       [](auto& l) {
         l.Add(6, ImagesProperty({1, 2, 3}));
       },
       false},
      {"same images",
       [](auto& l) {
         l.Add(6, ImagesProperty({3, 1, 2}));
       },
       [](auto& l) {
         l.Add(6, ImagesProperty({3, 1, 2}));
       },
       true},
      {"an int and a bool", [](auto& l) { l.Add(7, new CKitAppointmentProperty(-1)); },
       [](auto& l) { l.Add(7, new CKitAppointmentProperty(true)); }, false},
      {"texts by their bytes", [](auto& l) { l.Add(2, new CKitAppointmentProperty(CString("会议"))); },
       [](auto& l) { l.Add(2, new CKitAppointmentProperty(CString("会谈"))); }, false},
  };
  for (const Case& c : cases) {
    CKitAppointmentPropertyList a, b;
    c.fillA(a);
    c.fillB(b);
    // Each pair is compared both ways, since a one-sided walk over the entries could give
    // different answers for a and b.
    EXPECT_EQ(a.IsEqual(&b) != FALSE, c.equal) << c.what;
    EXPECT_EQ(b.IsEqual(&a) != FALSE, c.equal) << c.what;
  }
}

TEST(AppointmentProperties, ValuesReadBackAsTheirTypes) {
  // A null date is a valid 0.0.
  CKitAppointmentProperty nullDate{COleDateTime()};
  EXPECT_EQ(nullDate.GetValue().vt, VT_DATE);
  EXPECT_EQ(nullDate.GetDateTime().GetStatus(), COleDateTime::valid);
  EXPECT_EQ(nullDate.GetDateTime().m_dt, 0.0);
  // An invalid date keeps its value and reads back valid.
  COleDateTime invalid = Day(2024, 3, 5, 14, 30);
  // SetStatus changes the status alone; the day and time stay in the object, which is why they can
  // be read back.
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(CKitAppointmentProperty(invalid).GetDateTime(), Day(2024, 3, 5, 14, 30));

  EXPECT_EQ(CKitAppointmentProperty(COleDateTimeSpan(1.5)).GetDateTimeSpan(), COleDateTimeSpan(1.5));
  // 4000000 days are about 10,950 years, more than a span may hold, so the range check has to show
  // in the status.
  EXPECT_EQ(CKitAppointmentProperty(COleDateTimeSpan(4000000.0)).GetDateTimeSpan().GetStatus(),
            COleDateTimeSpan::invalid);
  EXPECT_TRUE(CKitAppointmentProperty(true).GetBool());
  EXPECT_FALSE(CKitAppointmentProperty(false).GetBool());
  // With the top bit set the int is negative; sign and bits must both survive the round trip.
  EXPECT_EQ(CKitAppointmentProperty((int)0xFF000000).GetInt(), (int)0xFF000000);
  EXPECT_EQ(CKitAppointmentProperty(CString("周会 Monday")).GetString(), "周会 Monday");
  // Whether a property is valid depends on having been given a value, not on what the value is: a
  // default one is not valid, one holding 0 is.
  EXPECT_FALSE(CKitAppointmentProperty().IsValid());
  EXPECT_TRUE(CKitAppointmentProperty(0).IsValid());
}

TEST(AppointmentProperties, FailedConversionRaisesTheComError) {
  struct Case {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"text to a number", [] { CKitAppointmentProperty(CString("abc")).GetInt(); }},
      {"text to a date", [] { CKitAppointmentProperty(CString("abc")).GetDateTime(); }},
      {"text to a bool", [] { CKitAppointmentProperty(CString("abc")).GetBool(); }},
  };
  for (const Case& c : cases) {
    // Reset for each case, so a read that returns normally leaves it false and fails the check
    // below.
    bool raised = false;
    try {
      c.read();
    } catch (CComErrorException* e) {
      raised = FAILED(e->Error());
      // The exception is thrown by pointer, so the handler has to release it.
      e->Delete();
    }
    EXPECT_TRUE(raised) << c.what;
  }
}

TEST(AppointmentProperties, CopiesAreIndependent) {
  CKitAppointmentPropertyList source;
  source.Add(2, new CKitAppointmentProperty(CString("原文")));
  source.Add(6, ImagesProperty({4, 5}));
  CKitAppointmentPropertyList copy;
  copy.Add(9, new CKitAppointmentProperty(9));  // dropped by the copy
  copy.CopyFrom(source);
  ASSERT_TRUE(copy.IsEqual(&source));
  EXPECT_FALSE(copy.PropertyExists(9));
  // Different pointers show that the copy made its own objects; with shared ones both lists would
  // delete the same property.
  EXPECT_NE(copy.GetProperty(2), source.GetProperty(2));

  copy.GetProperty(2)->CopyFrom(CKitAppointmentProperty(CString("改过")));
  CKitAppointmentPropertyImages other(*std::unique_ptr<CList<int, int>>(Images({7})));
  copy.GetProperty(6)->CopyFrom(other);
  EXPECT_EQ(source.GetValueProperty(2)->GetString(), "原文");
  CList<int, int> images;
  static_cast<CKitAppointmentPropertyImages*>(source.GetProperty(6))->GetImages(images);
  // The source still has its images 4 and 5, although the copy's entry now holds the single image
  // 7.
  EXPECT_EQ(images.GetCount(), 2);
  EXPECT_FALSE(copy.IsEqual(&source));

  // Copying across kinds changes nothing.
  copy.GetProperty(2)->CopyFrom(other);
  // An images property copied onto a text property is ignored, so the text set above stays.
  EXPECT_EQ(copy.GetValueProperty(2)->GetString(), "改过");
}

TEST(AppointmentProperties, ListsRoundTripThroughAnArchive) {
  CKitAppointmentPropertyList list;
  list.Add(0, new CKitAppointmentProperty(Day(2024, 3, 5, 9, 30)));
  list.Add(2, new CKitAppointmentProperty(CString("课程")));
  list.Add(6, ImagesProperty({2, 0, 1}));
  list.Add(7, new CKitAppointmentProperty(true));
  // The cast selects the operator that writes an object together with its class, which ReadObject
  // needs to create it again.
  const std::vector<BYTE> bytes = plannertest::Store([&](CArchive& ar) { ar << static_cast<CObject*>(&list); });
  plannertest::Load(bytes, [&](CArchive& ar) {
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CKitAppointmentPropertyList)));
    ASSERT_NE(read, nullptr);
    auto* readList = static_cast<CKitAppointmentPropertyList*>(read.get());
    EXPECT_TRUE(readList->IsEqual(&list));
    // Storing the list just read must give the same bytes, so loading and saving again does not
    // alter a stream.
    EXPECT_EQ(plannertest::Store([&](CArchive& out) { out << read.get(); }), bytes);
  });
}

// A list whose second entry refers back to the property of its first: reading it must not let
// the list own one property twice.
TEST(AppointmentProperties, ListRefusesAPropertyItDoesNotOwnAlone) {
  CKitAppointmentProperty shared(5);
  CKitAppointmentPropertyList stand;
  const std::vector<BYTE> bytes = plannertest::Store([&](CArchive& ar) {
    ar.WriteClass(RUNTIME_CLASS(CKitAppointmentPropertyList));
    // Classes and objects share one running number in an archive. The reader numbers the list
    // before its contents; without this call the writer's numbers would be one too low, and the
    // back reference below would point at the wrong entry.
    ar.MapObject(&stand);  // the index the reader gives the list
    // Written by hand: the count 2, then id 1 with the property and id 2 with the same property.
    // The second write stores only a reference to the first, so the reader gets one pointer twice.
    ar << 2 << (DWORD)1 << static_cast<CObject*>(&shared) << (DWORD)2 << static_cast<CObject*>(&shared);
  });
  EXPECT_TRUE(plannertest::ReadFails(bytes, RUNTIME_CLASS(CKitAppointmentPropertyList)));
}

// Only two ints follow the count. Neither -1 nor 1000000 can match them, and both have to end in a
// failed read.
TEST(AppointmentProperties, ImagesWithANegativeOrOverlongCountAreRefused) {
  for (int count : {-1, 1000000}) {
    const std::vector<BYTE> bytes = plannertest::Store([&](CArchive& ar) {
      ar.WriteClass(RUNTIME_CLASS(CKitAppointmentPropertyImages));
      ar << count << 1 << 2;
    });
    EXPECT_TRUE(plannertest::ReadFails(bytes, RUNTIME_CLASS(CKitAppointmentBaseProperty))) << count;
  }
}

}  // namespace kitappointmentproperty_test
