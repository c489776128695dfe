// Feeds arbitrary bytes to the planner's appointment archive reader (the one paste and drops
// use): a count, then that many appointment objects (with their recurrences, rules,
// exceptions, property lists and values). Damage must end as an archive exception with
// everything read so far deleted. What
// is read in full is written again, read back and written once more, which must give the same
// bytes; then a storage takes it and is asked for six weeks. Never a crash, a hang, a leak or
// an allocation sized from a stored count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
