// Feeds arbitrary bytes to the planner's appointment archive reader (the one paste and drops
// use): a count, then that many appointment objects (with their recurrences, rules,
// exceptions, property lists and values). Damage must end as an archive exception with
// everything read so far deleted. What
// is read in full is written again, read back and written once more, which must give the same
// bytes; then a storage takes it and is asked for six weeks. The same bytes also travel as a
// drag's data in the planner's format: dragged over a planner (day, week or month view, the
// first byte chooses, and whether Ctrl is held), dropped there and on a calendar's day, which
// must add what is read in full and nothing of damaged data. Never a crash, a hang, a leak or
// an allocation sized from a stored count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/win/headless.h"
#include "platform/win/oledrag.h"
#include "platform/win/winuser.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannerarchive.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannermanagerctrl.h"

namespace {

using Appointments = std::vector<std::unique_ptr<CKitAppointment>>;

// Through the planner's own reader; FALSE, with nothing read, for damaged data.
bool ReadAll(const uint8_t* data, size_t size, Appointments& read, int type, const COleDateTime& anchor) {
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  CArray<CKitAppointment*, CKitAppointment*> array;
  if (!ReadAppointmentsFromFile(&file, array, type, anchor)) return false;
  for (int i = 0; i < array.GetSize(); i++) read.emplace_back(array[i]);
  return true;
}

std::vector<BYTE> WriteAll(const Appointments& appointments) {
  CArray<CKitAppointment*, CKitAppointment*> array;
  for (const auto& appointment : appointments) array.Add(appointment.get());
  CMemFile file;
  WriteAppointmentsToFile(&file, array);
  const UINT length = (UINT)file.GetLength();
  BYTE* bytes = file.Detach();
  std::vector<BYTE> result(bytes, bytes + length);
  free(bytes);
  return result;
}

// A planner in a window of its own, made once: the drop path works on its views' layout.
struct DropPlanner {
  CWnd host;
  CKitPlannerManagerCtrl planner;
};
DropPlanner* g_drop = nullptr;

// The bytes as the data of a drag over the planner and its drop, then a drop on a day.
void DropBytes(const uint8_t* data, size_t size) {
  if (g_drop == nullptr || size == 0) return;
  CKitPlannerManagerCtrl& planner = g_drop->planner;
  const int types[] = {PlannerTypeDay, PlannerTypeWeek, PlannerTypeMonth};
  planner.SetType(types[data[0] % 3], FALSE);
  planner.SetDate(COleDateTime(2024, 1, 10, 0, 0, 0), FALSE);
  const DWORD keys = (data[0] & 4) ? MK_CONTROL : 0;
  ++data;
  --size;
  auto* source = new COleDataSource;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (size > 0) memcpy(::GlobalLock(block), data, size);
  ::GlobalUnlock(block);
  source->CacheGlobalData((CLIPFORMAT)KitPlannerClipboardFormat(), block);
  COleDataObject dragged;
  dragged.Attach(source->GetDataObject(), FALSE);
  const CRect area = planner.GetAppointmentsRect();
  const CPoint first(area.left + area.Width() / 3, area.top + area.Height() / 3);
  const CPoint second(area.left + area.Width() * 2 / 3, area.top + area.Height() * 2 / 3);
  planner.OnDragEnter(&dragged, keys, first);
  planner.OnDragOver(&dragged, keys, second);
  const DROPEFFECT effect = planner.OnDragOver(&dragged, keys, second);
  planner.OnDrop(&dragged, effect != DROPEFFECT_NONE ? effect : DROPEFFECT_MOVE, second);
  planner.OnDropToDate(&dragged, DROPEFFECT_COPY, COleDateTime(2024, 2, 20, 0, 0, 0));
  planner.OnDragLeave();
  if (!planner.GetCurrentView()->GetDragAppointments().IsEmpty()) abort();
  if (planner.GetChangeOperation() != PlannerChangeNone) abort();
  planner.RemoveAllAppointments(FALSE);
  dragged.Release();
  source->InternalRelease();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  g_drop = new DropPlanner;
  // Hidden: the views lay out as on the screen, without painting every step.
  if (!g_drop->host.CreateEx(0, AfxRegisterWndClass(0), "planner", WS_POPUP, CRect(0, 0, 600, 420), nullptr, 0) ||
      !g_drop->planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 420), &g_drop->host, 1)) {
    delete g_drop;
    g_drop = nullptr;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DropBytes(data, size);
  Appointments first;
  if (!ReadAll(data, size, first, PlannerTypeWeek, COleDateTime())) return 0;
  const std::vector<BYTE> written = WriteAll(first);
  Appointments second;
  if (!ReadAll(written.data(), written.size(), second, PlannerTypeWeek, COleDateTime())) abort();
  const std::vector<BYTE> again = WriteAll(second);
  if (again.size() != written.size() || memcmp(again.data(), written.data(), written.size()) != 0) abort();
  // Pasted at an anchor, as a paste in the day view puts them.
  Appointments anchored;
  ReadAll(written.data(), written.size(), anchored, PlannerTypeDay, COleDateTime(2024, 1, 10, 14, 30, 0));

  CKitAppointmentStorage storage;
  for (auto& appointment : second)
    if (appointment != nullptr) storage.Add(appointment.release());
  CArray<CKitAppointment*, CKitAppointment*> found;
  storage.Query(found, COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 2, 11, 23, 59, 59));
  for (int i = 0; i < found.GetSize(); i++)
    if (found[i]->IsRecurrenceClone()) delete found[i];
  return 0;
}
