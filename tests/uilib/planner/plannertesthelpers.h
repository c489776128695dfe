// Helpers the planner's tests share: dates, appointments and archive round trips in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "uilib/planner/kitappointment.h"

namespace plannertest {

inline COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0) {
  return COleDateTime(year, month, day, hour, minute, 0);
}

// The day of a date as "yyyy-mm-dd", "null" for the null date.
inline std::string DayText(const COleDateTime& date) {
  if (date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0) return "null";
  char buf[32];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return buf;
}

inline CKitAppointment* NewAppointment(const COleDateTime& start, const COleDateTime& finish,
                                       const char* description = "") {
  auto* appointment = new CKitAppointment;
  appointment->SetInterval(start, finish);
  appointment->SetDescription(description);
  return appointment;
}

// The bytes that the writer puts into a storing archive.
inline std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  const UINT length = (UINT)file.GetLength();
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  free(data);
  return bytes;
}

// Runs the reader over a loading archive of the bytes.
inline void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  std::vector<BYTE> copy = bytes;
  CMemFile file(copy.data(), (UINT)copy.size());
  CArchive ar(&file, CArchive::load);
  read(ar);
}

// Whether the bytes, read as an object of the class, raise an archive exception.
inline bool ReadFails(const std::vector<BYTE>& bytes, const CRuntimeClass* expected) {
  bool failed = false;
  Load(bytes, [&](CArchive& ar) {
    try {
      delete ar.ReadObject(expected);
    } catch (CException* e) {
      failed = e->IsKindOf(RUNTIME_CLASS(CArchiveException));
      e->Delete();
    }
  });
  return failed;
}

}  // namespace plannertest
