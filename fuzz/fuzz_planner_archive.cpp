// Feeds arbitrary bytes to the reader of the planner's appointment archive: a count, then that
// many appointment objects (with their recurrences, rules, exceptions, property lists and
// values). Damage must end as an archive exception with everything read so far deleted. What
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

namespace {

using Appointments = std::vector<std::unique_ptr<CKitAppointment>>;

// FALSE, with nothing read, for damaged data.
bool ReadAppointments(const uint8_t* data, size_t size, Appointments& read) {
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  CArchive ar(&file, CArchive::load);
  try {
    DWORD count = 0;
    ar >> count;
    for (; count > 0; count--)
      read.emplace_back(
          static_cast<CKitAppointment*>(ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitAppointment)).object));
  } catch (CException* e) {
    e->Delete();
    read.clear();
    return false;
  }
  return true;
}

std::vector<BYTE> WriteAppointments(const Appointments& appointments) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << (DWORD)appointments.size();
    for (const auto& appointment : appointments) ar << static_cast<const CObject*>(appointment.get());
    ar.Close();
  }
  const UINT length = (UINT)file.GetLength();
  BYTE* bytes = file.Detach();
  std::vector<BYTE> result(bytes, bytes + length);
  free(bytes);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Appointments first;
  if (!ReadAppointments(data, size, first)) return 0;
  const std::vector<BYTE> written = WriteAppointments(first);
  Appointments second;
  if (!ReadAppointments(written.data(), written.size(), second)) abort();
  const std::vector<BYTE> again = WriteAppointments(second);
  if (again.size() != written.size() || memcmp(again.data(), written.data(), written.size()) != 0) abort();

  CKitAppointmentStorage storage;
  for (auto& appointment : second)
    if (appointment != nullptr) storage.Add(appointment.release());
  CArray<CKitAppointment*, CKitAppointment*> found;
  storage.Query(found, COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 2, 11, 23, 59, 59));
  for (int i = 0; i < found.GetSize(); i++)
    if (found[i]->IsRecurrenceClone()) delete found[i];
  return 0;
}
