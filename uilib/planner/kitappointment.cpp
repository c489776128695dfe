/*
 * Keeps one planner appointment: its interval and texts, its place in a series, its archive form,
 * its rectangles on screen and paper, and its in-place editor. The layout sets either one
 * rectangle or, for an appointment over several days, a piece per day in a map; drawing and hit
 * testing look at the map first and use the single rectangle when it is empty. For the single
 * rectangle, drawing also yields the edit and tooltip areas, so hit tests and the editor need a
 * draw before them. A series master owns its recurrence, while its occurrences carry just the id
 * and date.
 */
#include "uilib/planner/kitappointment.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/locale.h"
#include "uilib/planner/kitappointmentedit.h"
#include "uilib/planner/kitplannerarchive.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerprint.h"
#include "uilib/planner/kitplannerview.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencebaserule.h"

IMPLEMENT_SERIAL(CKitAppointment, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// The longest description a tooltip shows, in bytes.
constexpr int kToolTipDescriptionMax = 256;

CString LocaleText(LCTYPE type) {
  char buffer[64] = {};
  // A failed query, which includes a setting longer than the buffer, gives an empty text.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, (int)sizeof(buffer)) == 0) return CString();
  return CString(buffer);
}

// The user locale's settings that a time picture is made of. Every occurrence a query makes
// formats its times, so they are read once per locale rather than once per text.
struct TimePictureSettings {
  // Differs from the user's locale id at first, so the first call fills in the settings.
  LCID lcid = (LCID)-1;
  BOOL clock24 = TRUE;
  BOOL leadingZero = FALSE;
  CString separator;  // quoted
  CString amMarker;   // quoted
  CString pmMarker;   // quoted
  CString markerPosition;
};

const TimePictureSettings& UserTimePictureSettings() {
  static TimePictureSettings settings;
  const LCID lcid = GetUserDefaultLCID();
  if (settings.lcid != lcid) {
    settings.lcid = lcid;
    settings.clock24 = LocaleText(LOCALE_ITIME) == "1";
    settings.leadingZero = LocaleText(LOCALE_ITLZERO) == "1";
    // The quotes make GetTimeFormat take the text literally: an unquoted separator such as h would
    // be read as the hour.
    settings.separator = "'" + LocaleText(LOCALE_STIME) + "'";
    settings.amMarker = "'" + LocaleText(LOCALE_S1159) + "'";
    settings.pmMarker = "'" + LocaleText(LOCALE_S2359) + "'";
    settings.markerPosition = LocaleText(LOCALE_ITIMEMARKPOSN);
  }
  return settings;
}

// The first character of a text (one or two bytes), upper-cased.
CString UpperFirstCharacter(const CString& text) {
  // A lone lead byte at the end of a text counts as one byte, so the second byte is not read when
  // there is none.
  const int length = text.GetLength() >= 2 && IsDBCSLeadByte((BYTE)text[0]) ? 2 : 1;
  CString first = text.Left(length);
  first.MakeUpper();
  return first;
}

// At most `limit` bytes of the text, never ending inside a double-byte character.
CString CutOnCharacter(const CString& text, int limit) {
  // Walks from the start, because a byte in the middle does not show whether it is the second half
  // of a character. With a limit of 256 and a double-byte character beginning at offset 255, the
  // cut falls at 255.
  int end = 0;
  while (end < text.GetLength()) {
    const int step = IsDBCSLeadByte((BYTE)text[end]) && end + 1 < text.GetLength() ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  return text.Left(end);
}

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

CKitAppointment::CKitAppointment() : m_images(10) {}

CKitAppointment::~CKitAppointment() {
  // The editor was given a pointer to this appointment, so it has to go before the appointment
  // does.
  DestroyEditControl();
  delete m_recurrence;
}

// ---- Data and interval ----------------------------------------------------------------------

void CKitAppointment::SetInterval(const COleDateTime& start, const COleDateTime& finish) {
  // An unchanged interval returns before the texts are updated; code that has written the dates
  // directly must call UpdateTimeTexts itself.
  if (m_start == start && m_finish == finish) return;
  if (m_start != start) m_start = start;
  if (m_finish != finish) m_finish = finish;
  // An all-day interval keeps bare dates and its finish names the last day: 3 May 10:00 to 4 May
  // 15:00 becomes 3 May to 4 May, and GetDuration adds the missing day for a length of 2.
  if (m_allDay) {
    m_start = PlannerDateOnly(m_start);
    m_finish = PlannerDateOnly(m_finish);
  }
  UpdateTimeTexts();
}

void CKitAppointment::SetAllDay(BOOL allDay) {
  allDay = allDay ? TRUE : FALSE;
  if (m_allDay == allDay) return;
  m_allDay = allDay;
  // The clock times are cut off for good; switching all-day off again leaves both ends at
  // midnight.
  if (m_allDay) SetInterval(PlannerDateOnly(m_start), PlannerDateOnly(m_finish));
}

void CKitAppointment::SetDescription(const CString& description) {
  if (m_description.Compare(description) != 0) m_description = description;
}

void CKitAppointment::SetImages(const CList<int, int>& images) { CopyPlannerImageList(m_images, images); }

COleDateTimeSpan CKitAppointment::GetDuration() const {
  COleDateTimeSpan duration = m_finish - m_start;
  if (m_allDay) duration += COleDateTimeSpan(1.0);
  return duration;
}

// Goes by length and not by dates: 22:00 to 02:00 crosses midnight but is shorter than a day, so
// the answer is FALSE. A one-day all-day appointment also gives FALSE, which is why callers test
// m_allDay beside it.
BOOL CKitAppointment::IsMultiDay() const {
  if (m_start.GetStatus() != COleDateTime::valid || m_finish.GetStatus() != COleDateTime::valid) return FALSE;
  return (double)(m_finish - m_start) >= 1.0;
}

CString CKitAppointment::FormatTime(const COleDateTime& time, DWORD flags, BOOL systemFormat) {
  const BOOL valid = time.GetStatus() == COleDateTime::valid;
  SYSTEMTIME st = {};
  const BOOL broken = valid && time.GetAsSystemTime(st);
  // An invalid time goes on as hour zero with the morning marker instead of failing.
  if (!broken) st = SYSTEMTIME{};
  const bool morning = !broken || st.wHour < 12;

  // The text depends on the time of day, the flags and the locale only; the planner formats
  // the same few times over and over.
  static std::unordered_map<unsigned long long, CString> texts;
  // The key gives the flags the eight bits from 24 to 31, just below the locale id, so larger
  // flags would run into the id and are not cached. Below them lie the format bit 23, the morning
  // bit 22, the hour from bit 12, the minute from bit 6 and the second from bit 0.
  const bool cacheable = flags < 0x100;
  const unsigned long long key = ((unsigned long long)GetUserDefaultLCID() << 32) | ((unsigned long long)flags << 24) |
                                 ((unsigned long long)(systemFormat != 0) << 23) | ((unsigned long long)morning << 22) |
                                 ((unsigned long long)st.wHour << 12) | ((unsigned long long)st.wMinute << 6) |
                                 st.wSecond;
  if (cacheable) {
    auto found = texts.find(key);
    if (found != texts.end()) return found->second;
  }

  CString picture;
  if (!systemFormat) {
    const TimePictureSettings& settings = UserTimePictureSettings();
    const BOOL clock24 = (flags & TIME_FORCE24HOURFORMAT) != 0 || settings.clock24;
    picture = clock24 ? "H" : "h";
    // Doubling the letter asks for two digits, so 9 is written as 09.
    if (settings.leadingZero) picture += picture;
    if ((flags & TIME_NOMINUTESORSECONDS) == 0) {
      picture += settings.separator + "mm";
      if ((flags & TIME_NOSECONDS) == 0) picture += settings.separator + "ss";
    }
    if (!clock24) {
      // The marker enters the picture as quoted text and not as a format code, so the choice
      // between the two is made here. Position 1 puts it before the time and 0 after it.
      const CString& marker = morning ? settings.amMarker : settings.pmMarker;
      if (settings.markerPosition == "1")
        picture = marker + picture;
      else if (settings.markerPosition == "0")
        picture += marker;
    }
  }
  char buffer[260] = {};
  // A failed format returns an empty text and is not cached, so the next call tries again.
  if (GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &st, systemFormat ? nullptr : picture.GetString(), buffer,
                     (int)sizeof(buffer)) == 0)
    return CString();
  if (cacheable) {
    // Emptying the whole map at 4096 texts bounds its size. Callers hold copies, so no text they
    // were given is lost.
    if (texts.size() >= 4096) texts.clear();
    texts[key] = buffer;
  }
  return CString(buffer);
}

void CKitAppointment::FormatTimeTexts() {
  // While deferred, the old texts stay as they are; CreateRecurrenceClone uses this to avoid
  // formatting the master's times for an interval it is about to replace.
  if (m_timeTextsDeferred) return;
  m_startText.Empty();
  m_finishText.Empty();
  m_startText = FormatTime(m_start, TIME_NOSECONDS, FALSE);
  m_startText.MakeLower();
  m_finishText = FormatTime(m_finish, TIME_NOSECONDS, FALSE);
  m_finishText.MakeLower();
}

CString CKitAppointment::GetToolTipText() const {
  CString text;
  if (!m_allDay) {
    text += m_startText;
    // An appointment without length shows one time; otherwise the line reads like 9:00-10:30.
    if (m_start != m_finish) text += "-" + m_finishText;
  }
  if (!m_description.IsEmpty()) {
    if (!text.IsEmpty()) text += "\r\n";
    text += m_description.GetLength() > kToolTipDescriptionMax ? CutOnCharacter(m_description, kToolTipDescriptionMax)
                                                               : m_description;
  }
  return text;
}

// ---- Order ----------------------------------------------------------------------------------

int CKitAppointment::CompareAppointments(const CKitAppointment* a, const CKitAppointment* b) {
  if (a == b) return 0;
  const BOOL longA = a->m_allDay || a->IsMultiDay();
  const BOOL longB = b->m_allDay || b->IsMultiDay();
  // Long appointments lead within their start day: one that begins at 15:00 and lasts two days
  // comes before a meeting at 9:00 that day. On different days the start alone decides.
  if (longA != longB && IsSameDay(a->m_start, b->m_start)) return longA ? -1 : 1;
  if (a->m_start < b->m_start) return -1;
  if (b->m_start < a->m_start) return 1;
  const COleDateTimeSpan durationA = a->GetDuration();
  const COleDateTimeSpan durationB = b->GetDuration();
  // With equal starts the longer one comes first.
  if (durationA > durationB) return -1;
  if (durationA < durationB) return 1;
  // With the same first letter the exact comparison decides, so Budget comes before bread, as
  // capitals have the lower codes. With different first letters case is ignored, so apple comes
  // before Budget.
  if (!a->m_description.IsEmpty() && !b->m_description.IsEmpty() &&
      UpperFirstCharacter(a->m_description) == UpperFirstCharacter(b->m_description))
    return Sign(a->m_description.Compare(b->m_description));
  return Sign(a->m_description.CompareNoCase(b->m_description));
}

// Sorts the first count entries in place, or the whole array when count is larger. The entries
// must not be null, since the comparison reads them, and those that compare equal may change their
// order.
void CKitAppointment::SortAppointments(CArray<CKitAppointment*, CKitAppointment*>& array, int count) {
  count = std::min(count, array.GetSize());
  if (count < 2) return;
  CKitAppointment** items = array.GetData();
  // Ranges still to sort; the smaller part of each split is sorted first, so the stack holds
  // about log2(count) ranges at most.
  struct Range {
    int low, high;
  };
  static constexpr int kStackSize = 2048;
  Range pending[kStackSize];
  int depth = 0;
  int low = 0, high = count - 1;
  for (;;) {
    while (low < high) {
      // The pivot is kept as a pointer to the appointment, not as an index, so the swaps below
      // cannot change what is compared against.
      const CKitAppointment* pivot = items[low + (high - low) / 2];
      int i = low, j = high;
      while (i <= j) {
        while (i < high && CompareAppointments(items[i], pivot) < 0) i++;
        while (j > low && CompareAppointments(pivot, items[j]) < 0) j--;
        // Items equal to the pivot are swapped as well: both indexes then keep moving, and a long
        // run of equals is split near its middle.
        if (i <= j) {
          std::swap(items[i], items[j]);
          i++;
          j--;
        }
      }
      // The smaller part becomes the current range and the other waits on the stack; ranges of
      // fewer than two items are not stored.
      if (j - low < high - i) {
        if (i < high && depth < kStackSize) pending[depth++] = {i, high};
        high = j;
      } else {
        if (low < j && depth < kStackSize) pending[depth++] = {low, j};
        low = i;
      }
    }
    if (depth == 0) break;
    --depth;
    low = pending[depth].low;
    high = pending[depth].high;
  }
}

// ---- Properties -------------------------------------------------------------------------------

void CKitAppointment::GetProperties(CKitAppointmentPropertyList& list) const {
  // The recurrence fields are left out, so copying through this list carries the content but not
  // the place in a series.
  list.RemoveAll();
  list.Add(PropertyStart, new CKitAppointmentProperty(m_start));
  list.Add(PropertyFinish, new CKitAppointmentProperty(m_finish));
  list.Add(PropertyDescription, new CKitAppointmentProperty(m_description));
  list.Add(PropertyBackgroundColor, new CKitAppointmentProperty((int)m_backgroundColor));
  list.Add(PropertyDurationColor, new CKitAppointmentProperty((int)m_durationColor));
  list.Add(PropertyForegroundColor, new CKitAppointmentProperty((int)m_foregroundColor));
  list.Add(PropertyImages, new CKitAppointmentPropertyImages(m_images));
  list.Add(PropertyAllDay, new CKitAppointmentProperty(m_allDay != FALSE));
}

void CKitAppointment::SetProperties(const CKitAppointmentPropertyList& list) {
  if (list.GetCount() == 0) return;
  // A property missing from the list leaves its field as it is.
  const CKitAppointmentProperty* start = list.GetValueProperty(PropertyStart);
  const CKitAppointmentProperty* finish = list.GetValueProperty(PropertyFinish);
  if (start != nullptr) m_start = start->GetDateTime();
  if (finish != nullptr) m_finish = finish->GetDateTime();
  // Follows the dates, because SetAllDay cuts the clock times off whatever interval stands at that
  // moment.
  if (auto* p = list.GetValueProperty(PropertyAllDay)) SetAllDay(p->GetBool());
  // The dates were written directly, and SetAllDay refreshes the texts just when the flag turns
  // on, so they are refreshed here too.
  if (start != nullptr || finish != nullptr) UpdateTimeTexts();
  if (auto* p = list.GetValueProperty(PropertyDescription)) m_description = p->GetString();
  if (auto* p = list.GetValueProperty(PropertyBackgroundColor)) m_backgroundColor = (COLORREF)p->GetInt();
  if (auto* p = list.GetValueProperty(PropertyDurationColor)) m_durationColor = (COLORREF)p->GetInt();
  if (auto* p = list.GetValueProperty(PropertyForegroundColor)) m_foregroundColor = (COLORREF)p->GetInt();
  if (auto* p = DYNAMIC_DOWNCAST(CKitAppointmentPropertyImages, list.GetProperty(PropertyImages)))
    p->GetImages(m_images);
  // An occurrence edited this way differs from its series and is marked so. CreateRecurrenceClone
  // sets the clone flag after this call, so a fresh occurrence is not marked.
  if (m_recurrenceClone) m_recurrenceException = TRUE;
}

// ---- Recurrence -------------------------------------------------------------------------------

void CKitAppointment::SetRecurrence(CKitRecurrence* recurrence) {
  // Deletes the recurrence held so far, so the argument must be another object. The appointment
  // owns the new one from here on; null just ends the series.
  ClearRecurrence();
  if (recurrence == nullptr) return;
  m_recurrenceMember = TRUE;
  m_recurrence = recurrence;
  m_recurrence->SetAppointment(this);
  UpdateRecurrence();
}

void CKitAppointment::ClearRecurrence() {
  m_recurrenceMember = FALSE;
  m_recurrenceID = 0;
  m_recurrenceClone = FALSE;
  m_recurrenceException = FALSE;
  m_recurrenceDate = COleDateTime();
  delete m_recurrence;
  m_recurrence = nullptr;
}

void CKitAppointment::UpdateRecurrence() {
  // The interval follows the rule in a master alone; an occurrence keeps the dates it was given.
  if (!m_recurrenceMember || m_recurrenceClone || m_recurrence == nullptr) return;
  CKitRecurrenceBaseRule* rule = m_recurrence->GetRule();
  if (rule == nullptr) return;
  rule->CorrectStart();
  // Switched off first, or SetInterval would cut the rule's times down to bare dates.
  SetAllDay(FALSE);
  SetInterval(rule->GetDateStart() + rule->GetTimeStart(), rule->GetDateStart() + rule->GetTimeFinish());
}

CKitAppointment* CKitAppointment::CreateRecurrenceClone(const CKitAppointment* master, const COleDateTime& date) {
  // Without an id the occurrences could not be matched to their master, so a master that has none
  // yet gets no clones; neither does a clone.
  if (master == nullptr || master->m_recurrenceClone || master->m_recurrenceID == 0) return nullptr;
  // Created through the runtime class, so an appointment of a derived class yields occurrences of
  // that class.
  CObject* created = master->GetRuntimeClass()->CreateObject();
  auto* clone = DYNAMIC_DOWNCAST(CKitAppointment, created);
  if (clone == nullptr) {
    delete created;
    return nullptr;
  }
  CKitAppointmentPropertyList properties;
  master->GetProperties(properties);
  // The times are formatted once, for the occurrence's own interval.
  clone->m_timeTextsDeferred = TRUE;
  clone->SetProperties(properties);
  clone->m_timeTextsDeferred = FALSE;
  // The plain difference and not GetDuration, whose extra day for all-day appointments would push
  // the finish one day too far.
  const COleDateTimeSpan duration = clone->m_finish - clone->m_start;
  // Takes the day from the argument and the clock from the master: a master at 9:00 to 10:30 on
  // the 3rd gives 9:00 to 10:30 on the 10th.
  COleDateTime start(date.GetYear(), date.GetMonth(), date.GetDay(), clone->m_start.GetHour(),
                     clone->m_start.GetMinute(), clone->m_start.GetSecond());
  // SetInterval would return early on an unchanged interval and leave the texts that were deferred
  // above unformatted.
  if (clone->m_start == start && clone->m_finish == start + duration)
    clone->UpdateTimeTexts();
  else
    clone->SetInterval(start, start + duration);
  clone->m_recurrenceMember = TRUE;
  clone->m_recurrenceID = master->m_recurrenceID;
  // Keeps the day the occurrence stands for; a later SetInterval moves the appointment but not
  // this date.
  clone->m_recurrenceDate = date;
  clone->m_recurrenceClone = TRUE;
  clone->m_recurrenceException = FALSE;
  clone->m_recurrence = nullptr;
  return clone;
}

// ---- Archive ----------------------------------------------------------------------------------

void CKitAppointment::ResetForLoading() {
  // Rectangles, pieces, editor and selection are not in the archive, so whatever the object held
  // before is dropped.
  m_rectDraw.SetRectEmpty();
  m_rectPrint.SetRectEmpty();
  m_rectEdit.SetRectEmpty();
  m_rectToolTip.SetRectEmpty();
  m_drawMap.RemoveAll();
  m_printMap.RemoveAll();
  DestroyEditControl();
  m_visibleDraw = TRUE;
  m_visiblePrint = TRUE;
  m_toolTipNeeded = FALSE;
  m_printer = nullptr;
  m_selected = FALSE;
  // Must be off before the stored flag is applied, because SetAllDay ignores a value that is
  // already set and would not cut the dates just read.
  m_allDay = FALSE;
  m_images.RemoveAll();
  ClearRecurrence();
}

void CKitAppointment::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_start << m_finish << m_description;
    ar << (int)m_allDay << (int)m_backgroundColor << (int)m_durationColor << (int)m_foregroundColor;
    ar << (int)m_recurrenceMember;
    // The branches written here are mirrored below in the same order: an ordinary appointment
    // stops after the member flag, an occurrence adds its exception flag, a master its recurrence
    // object.
    if (m_recurrenceMember) {
      ar << m_recurrenceID << m_recurrenceDate << (int)m_recurrenceClone;
      if (m_recurrenceClone)
        ar << (int)m_recurrenceException;
      else
        ar << static_cast<const CObject*>(m_recurrence);
    }
    ar.WriteCount(m_images.GetCount());
    for (POSITION pos = m_images.GetHeadPosition(); pos != nullptr;) ar << m_images.GetNext(pos);
    return;
  }

  ResetForLoading();
  int allDay = 0, background = 0, duration = 0, foreground = 0, member = 0;
  ar >> m_start >> m_finish >> m_description;
  ar >> allDay;
  // Applied after the dates are read, so that an all-day appointment has its times cut again.
  SetAllDay(allDay != 0);
  ar >> background >> duration >> foreground;
  m_backgroundColor = (COLORREF)background;
  m_durationColor = (COLORREF)duration;
  m_foregroundColor = (COLORREF)foreground;
  ar >> member;
  if (member != 0) {
    int clone = 0;
    m_recurrenceMember = TRUE;
    ar >> m_recurrenceID >> m_recurrenceDate >> clone;
    m_recurrenceClone = clone != 0;
    if (m_recurrenceClone) {
      int exception = 0;
      ar >> exception;
      m_recurrenceException = exception != 0;
    } else {
      // SetRecurrence resets the id and date read above before it takes the object, and may then
      // set the interval from its rule. A null object turns the appointment into an ordinary one.
      auto* recurrence = static_cast<CKitRecurrence*>(ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitRecurrence)).object);
      // A master learns its id from the storage it joins.
      SetRecurrence(recurrence);
      if (recurrence == nullptr) ClearRecurrence();
    }
  }
  // The time texts are not stored, and the dates were read straight into the members, so the texts
  // are made here.
  UpdateTimeTexts();
  // Index by index: a count larger than the data ends with the archive's end-of-file exception.
  for (DWORD_PTR n = ar.ReadCount(); n > 0; n--) {
    int index = 0;
    ar >> index;
    m_images.AddTail(index);
  }
}

// ---- Pieces on screen and on paper ------------------------------------------------------------

void CKitAppointment::SetRectPiece(CKitAppointmentDSMap& map, CRect& single, const RECT& rect,
                                   const COleDateTime& date) {
  // Without a date, or within a single day, the one rectangle is enough and the map is left
  // untouched.
  if (IsNullPlannerDate(date) || IsSameDay(m_start, m_finish)) {
    single = rect;
    return;
  }
  // Read before anything is added below, which would make every piece look like a later one.
  const BOOL first = map.GetCount() == 0;
  const BOOL isStartDay = IsSameDay(date, m_start);
  BOOL isFinishDay = IsSameDay(date, m_finish);
  const COleDateTimeSpan oneDay(1, 0, 0, 0);

  // A timed appointment that ends at midnight shows nothing on its finish day: that day joins
  // the piece of the day before, which ends the appointment.
  const BOOL midnightFinish =
      !m_allDay && m_finish.GetHour() == 0 && m_finish.GetMinute() == 0 && m_finish.GetSecond() == 0;
  // For 3 May 20:00 to 5 May 0:00, the call for 4 May stores its rectangle, gives 5 May the same
  // one and sets the end edge. The call for 5 May then ignores its own rectangle and repeats that
  // of 4 May.
  if (midnightFinish && (isFinishDay || date + oneDay == m_finish)) {
    if (!first) {
      COleDateTime taken = date;
      if (isFinishDay)
        taken = date - oneDay;
      else
        map.Add(date, rect);
      if (CKitAppointmentDrawStruct* piece = map.Get(taken)) {
        const CRect own = piece->m_rect;
        map.Add(taken + oneDay, own);
        piece->m_edges |= CKitAppointmentDrawStruct::EdgeEnd;
      }
      return;
    }
    // No piece stands before this one, as when the shown days begin with the last full day, so
    // this day itself has to end the appointment.
    isFinishDay = TRUE;
  }

  map.Add(date, rect);
  CKitAppointmentDrawStruct* piece = map.Get(date);
  if (piece == nullptr) return;
  if (first) {
    // Begun before the first day shown: without this edge HitTest reports no start border on the
    // piece.
    if (!isStartDay) piece->m_edges &= ~CKitAppointmentDrawStruct::EdgeBegin;
    if (isFinishDay) piece->m_edges |= CKitAppointmentDrawStruct::EdgeEnd;
  } else if (isFinishDay) {
    piece->m_edges |= CKitAppointmentDrawStruct::EdgeEnd;
  } else {
    piece->m_edges &= ~CKitAppointmentDrawStruct::EdgeEnd;
  }
}

void CKitAppointment::SetRectDraw(const RECT& rect, const COleDateTime& date) {
  SetRectPiece(m_drawMap, m_rectDraw, rect, date);
}

void CKitAppointment::SetRectPrint(const RECT& rect, const COleDateTime& date) {
  SetRectPiece(m_printMap, m_rectPrint, rect, date);
}

// Null, for no date, an empty map or a day without a piece, sends the getters below to the single
// values. The cast holds as long as the draw map keeps pieces of the extended type.
const CKitAppointmentDrawStructEx* CKitAppointment::GetDrawPiece(const COleDateTime& date) const {
  if (IsNullPlannerDate(date) || m_drawMap.GetCount() == 0) return nullptr;
  return static_cast<const CKitAppointmentDrawStructEx*>(m_drawMap.Get(date));
}

// The reference points into the map or at a member, so it should not be kept across a new layout
// or ResetDraw.
const CRect& CKitAppointment::GetRectDraw(const COleDateTime& date) const {
  const CKitAppointmentDrawStructEx* piece = GetDrawPiece(date);
  return piece != nullptr ? piece->m_rect : m_rectDraw;
}

const CRect& CKitAppointment::GetRectEdit(const COleDateTime& date) const {
  const CKitAppointmentDrawStructEx* piece = GetDrawPiece(date);
  return piece != nullptr ? piece->m_rectEdit : m_rectEdit;
}

const CRect& CKitAppointment::GetRectToolTip(const COleDateTime& date) const {
  const CKitAppointmentDrawStructEx* piece = GetDrawPiece(date);
  return piece != nullptr ? piece->m_rectToolTip : m_rectToolTip;
}

const CRect& CKitAppointment::GetRectPrint(const COleDateTime& date) const {
  const CKitAppointmentDrawStruct* piece =
      IsNullPlannerDate(date) || m_printMap.GetCount() == 0 ? nullptr : m_printMap.Get(date);
  return piece != nullptr ? piece->m_rect : m_rectPrint;
}

BOOL CKitAppointment::IsVisibleDraw(const COleDateTime& date) const {
  const CKitAppointmentDrawStructEx* piece = GetDrawPiece(date);
  // After ResetDraw a day without a piece counts as hidden, since m_visibleDraw is then FALSE.
  return piece != nullptr ? piece->m_visible : m_visibleDraw;
}

BOOL CKitAppointment::IsVisiblePrint(const COleDateTime& date) const {
  const CKitAppointmentDrawStruct* piece =
      IsNullPlannerDate(date) || m_printMap.GetCount() == 0 ? nullptr : m_printMap.Get(date);
  return piece != nullptr ? piece->m_visible : m_visiblePrint;
}

BOOL CKitAppointment::IsToolTipNeeded(const COleDateTime& date) const {
  const CKitAppointmentDrawStructEx* piece = GetDrawPiece(date);
  return piece != nullptr ? piece->m_toolTipNeeded : m_toolTipNeeded;
}

void CKitAppointment::SetVisibleDraw(BOOL visible, const COleDateTime& date) {
  // Unlike the getter, a date without a piece in a filled map changes nothing and does not fall
  // back to the single flag.
  if (IsNullPlannerDate(date) || m_drawMap.GetCount() == 0) {
    m_visibleDraw = visible;
  } else if (CKitAppointmentDrawStruct* piece = m_drawMap.Get(date)) {
    piece->m_visible = visible;
  }
}

void CKitAppointment::SetVisiblePrint(BOOL visible, const COleDateTime& date) {
  if (IsNullPlannerDate(date) || m_printMap.GetCount() == 0) {
    m_visiblePrint = visible;
  } else if (CKitAppointmentDrawStruct* piece = m_printMap.Get(date)) {
    piece->m_visible = visible;
  }
}

void CKitAppointment::ResetDraw() {
  m_rectDraw.SetRectEmpty();
  m_rectEdit.SetRectEmpty();
  m_rectToolTip.SetRectEmpty();
  // Hidden until the layout calls SetVisibleDraw; setting the single rectangle alone does not show
  // the appointment again.
  m_visibleDraw = FALSE;
  m_toolTipNeeded = FALSE;
  // With the map empty, the next piece set counts as the first one and has its begin edge judged
  // anew.
  m_drawMap.RemoveAll();
}

void CKitAppointment::ResetPrint() {
  m_rectPrint.SetRectEmpty();
  m_visiblePrint = FALSE;
  m_printMap.RemoveAll();
}

void CKitAppointment::ExtendPrintPiece(const COleDateTime& date) {
  if (m_printMap.GetCount() == 1) m_printMap.ExtendInterval(0, date);
}

BOOL CKitAppointment::PtInRectDraw(const CPoint& point) const {
  if (m_drawMap.GetCount() > 0) return m_drawMap.PtInRect(point);
  return m_visibleDraw && m_rectDraw.PtInRect(point);
}

BOOL CKitAppointment::PtInRectToolTip(const CPoint& point) const {
  if (m_drawMap.GetCount() > 0) return m_drawMap.PtInRectToolTip(point);
  return m_visibleDraw && m_rectToolTip.PtInRect(point);
}

void CKitAppointment::AdjustEditRect(const CPoint& point) {
  // The editor opens on m_rectEdit, so the edit area of the piece under the point is copied there
  // before editing starts. A point beside the pieces leaves it as it was.
  if (m_drawMap.GetCount() == 0) return;
  if (auto* piece = static_cast<const CKitAppointmentDrawStructEx*>(m_drawMap.HitTest(point)))
    m_rectEdit = piece->m_rectEdit;
}

void CKitAppointment::AdjustToolTipRect(CRect& rect, BOOL vertical) const {
  if (!m_allDay && !IsMultiDay()) {
    // Takes 4 pixels off the top and bottom, or below off the left and right, the depth of the
    // border bands in HitTest.
    if (vertical) rect.DeflateRect(0, 4);
  } else {
    rect.DeflateRect(4, 0);
  }
}

int CKitAppointment::HitTest(const CPoint& point) const {
  const BOOL horizontal = m_allDay || IsMultiDay();
  CRect box, tipLeft;
  int edges = CKitAppointmentDrawStruct::EdgeBegin | CKitAppointmentDrawStruct::EdgeEnd;
  // In a piece of the map the end edge wins where both bands meet, in the single piece the start.
  const BOOL endWins = m_drawMap.GetCount() > 0;
  if (m_drawMap.GetCount() > 0) {
    auto* piece = static_cast<const CKitAppointmentDrawStructEx*>(m_drawMap.HitTest(point));
    if (piece == nullptr) return HitNowhere;
    box = piece->m_rect;
    // The box starts at the edit area, so the left band lies there and the strip before it stays
    // free for moving.
    box.left = piece->m_rectEdit.left;
    edges = piece->m_edges;
    tipLeft = CRect(piece->m_rect.left, box.top, piece->m_rectToolTip.left, box.bottom);
  } else {
    if (!m_visibleDraw || !m_rectDraw.PtInRect(point)) return HitNowhere;
    box = m_rectDraw;
    box.left = m_rectEdit.left;
    tipLeft = CRect(m_rectDraw.left, box.top, m_rectToolTip.left, box.bottom);
  }
  int hit = HitClient;
  if (!horizontal) {
    // In a box from 100 to 120, y from 100 to 104 is the top band and from 116 to 120 the bottom
    // one. In a box from 100 to 106, y = 103 lies in both, and endWins decides.
    if ((edges & CKitAppointmentDrawStruct::EdgeBegin) && box.top <= point.y && point.y <= box.top + 4) hit = HitTop;
    if ((endWins || hit == HitClient) && (edges & CKitAppointmentDrawStruct::EdgeEnd) && box.bottom - 4 <= point.y &&
        point.y <= box.bottom)
      hit = HitBottom;
  } else {
    if ((edges & CKitAppointmentDrawStruct::EdgeBegin) && box.left <= point.x && point.x <= box.left + 4) hit = HitLeft;
    if ((endWins || hit == HitClient) && (edges & CKitAppointmentDrawStruct::EdgeEnd) && box.right - 4 <= point.x &&
        point.x <= box.right)
      hit = HitRight;
  }
  // Tested last, so a border band wins over the strip that moves the appointment.
  if (hit == HitClient && tipLeft.PtInRect(point)) hit = HitMove;
  return hit;
}

// ---- Drawing through the view -------------------------------------------------------------------

void CKitAppointment::OnDrawAll(CDC* dc, CKitPlannerView* view) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || view == nullptr) return;
  if (m_drawMap.GetCount() == 0) {
    if (m_rectDraw.IsRectEmpty() || !m_visibleDraw) return;
    CKitAppointmentDrawStructEx piece;
    piece.SetRect(m_rectDraw);
    piece.SetEdges(CKitAppointmentDrawStruct::EdgeBegin | CKitAppointmentDrawStruct::EdgeEnd);
    piece.SetToolTipNeeded(m_toolTipNeeded);
    piece.SetVisible(TRUE);
    view->DrawAppointment(dc, this, &piece);
    // The view fills in a temporary piece, so its results are copied back for later hit tests,
    // tooltips and the editor. Pieces of the map are handed over themselves and need no copy.
    m_toolTipNeeded = piece.m_toolTipNeeded;
    m_rectEdit = piece.m_rectEdit;
    m_rectToolTip = piece.m_rectToolTip;
    return;
  }
  for (int i = 0; i < m_drawMap.GetCount(); i++) {
    CKitAppointmentDrawStruct* piece = m_drawMap.GetInterval(i).drawStruct;
    if (piece->m_visible) view->DrawAppointment(dc, this, piece);
  }
}

void CKitAppointment::OnDraw(CDC* dc, CKitPlannerView* view, const COleDateTime& date) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || view == nullptr) return;
  // With a date just that day's piece is drawn, and nothing when the day has none; without a date
  // or a map the whole appointment is drawn.
  if (m_drawMap.GetCount() > 0 && !IsNullPlannerDate(date)) {
    CKitAppointmentDrawStruct* piece = m_drawMap.Get(date);
    if (piece != nullptr && piece->m_visible) view->DrawAppointment(dc, this, piece);
    return;
  }
  OnDrawAll(dc, view);
}

void CKitAppointment::OnPrint(CDC* dc) {
  // Printing needs m_printer to be set beforehand. Nothing is copied back afterwards, as paper has
  // neither an editor nor tooltips.
  if (dc == nullptr || m_printer == nullptr) return;
  if (m_printMap.GetCount() == 0) {
    if (m_rectPrint.IsRectEmpty() || !m_visiblePrint) return;
    CKitAppointmentDrawStruct piece;
    piece.SetRect(m_rectPrint);
    piece.SetEdges(CKitAppointmentDrawStruct::EdgeBegin | CKitAppointmentDrawStruct::EdgeEnd);
    piece.SetVisible(TRUE);
    m_printer->DrawAppointment(dc, this, &piece);
    return;
  }
  for (int i = 0; i < m_printMap.GetCount(); i++) {
    CKitAppointmentDrawStruct* piece = m_printMap.GetInterval(i).drawStruct;
    if (piece->m_visible) m_printer->DrawAppointment(dc, this, piece);
  }
}

// ---- In-place editing -------------------------------------------------------------------------------

BOOL CKitAppointment::BeginEdit(CWnd* parent) {
  // One editor at a time, and just for a selected appointment.
  if (parent == nullptr || !m_selected || m_editWnd != nullptr) return FALSE;
  m_editWnd = CreateEditControl(parent);
  if (m_editWnd == nullptr) return FALSE;
  m_editWnd->SetWindowText(m_description);
  return TRUE;
}

CWnd* CKitAppointment::CreateEditControl(CWnd* parent) {
  if (m_editWnd != nullptr || parent == nullptr || parent->GetSafeHwnd() == nullptr) return nullptr;
  DWORD editStyle = ES_AUTOHSCROLL;
  if (auto* planner = dynamic_cast<CKitPlannerManagerCtrl*>(parent)) {
    // The editor gets several lines where its area is taller than the view's caption; otherwise it
    // stays a single line that scrolls sideways.
    if (planner->GetCurrentView() != nullptr && planner->GetCurrentView()->GetCaptionHeight() < m_rectEdit.Height())
      editStyle = ES_MULTILINE | ES_AUTOVSCROLL;
  }
  auto* edit = new CKitAppointmentEdit(this);
  if (!edit->Create(WS_CHILD | WS_VISIBLE | editStyle, m_rectEdit, parent, kPlannerEditControlId)) {
    // A window that never came into being does not delete its object.
    if (edit->GetSafeHwnd() == nullptr) delete edit;
    return nullptr;
  }
  // An edit control starts with the system font, so it is given the one its parent uses.
  edit->SendMessage(WM_SETFONT, (WPARAM)parent->SendMessage(WM_GETFONT), TRUE);
  edit->SetFocus();
  return edit;
}

BOOL CKitAppointment::EndEdit(BOOL cancel) {
  if (m_editWnd == nullptr) return FALSE;
  CString text;
  // The text and the parent are fetched while the editor still exists; after DestroyEditControl
  // neither could be asked for.
  m_editWnd->GetWindowText(text);
  CWnd* parent = m_editWnd->GetParent();
  // Closed before the text is applied: the update may lay out and repaint the control, and
  // the focus that the editor's end moves must not apply the text a second time.
  DestroyEditControl();
  if (!cancel && text != m_description) {
    const CString oldDescription = m_description;
    const BOOL oldException = m_recurrenceException;
    m_description = text;
    if (m_recurrenceClone) m_recurrenceException = TRUE;
    if (auto* planner = dynamic_cast<CKitPlannerManagerCtrl*>(parent)) {
      // The planner may refuse the change, and then both the description and the exception mark go
      // back to their former values. Under any other parent the new text simply stays.
      if (!planner->UpdateAppointment(this, m_start, FALSE, FALSE)) {
        m_description = oldDescription;
        m_recurrenceException = oldException;
      }
    }
  }
  if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
    parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    parent->SetFocus();
  }
  return TRUE;
}

void CKitAppointment::DestroyEditControl() {
  CWnd* edit = m_editWnd;
  // Cleared before the window is destroyed: the loss of focus can call EndEdit again, which then
  // finds no editor and returns FALSE.
  m_editWnd = nullptr;
  if (edit == nullptr) return;
  if (edit->GetSafeHwnd() != nullptr)
    edit->DestroyWindow();  // the editor deletes itself with its window
  else
    delete edit;
}
