// Typed values that appointments and recurrence rules exchange in property lists: the base
// property, a property holding one automation value, and one holding a list of image indices.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/oledate.h"
#include "platform/core/variant.h"

class CKitAppointmentBaseProperty : public CObject {
  DECLARE_SERIAL(CKitAppointmentBaseProperty)

 public:
  CKitAppointmentBaseProperty() = default;
  ~CKitAppointmentBaseProperty() override = default;

  void Serialize(CArchive& ar) override;

  virtual BOOL IsValid() const { return FALSE; }
  virtual const CKitAppointmentBaseProperty& CopyFrom(const CKitAppointmentBaseProperty& other);
  virtual BOOL IsEqual(const CKitAppointmentBaseProperty* other) const { return other == this; }
  BOOL IsNotEqual(const CKitAppointmentBaseProperty* other) const { return !IsEqual(other); }
};

class CKitAppointmentProperty : public CKitAppointmentBaseProperty {
  DECLARE_SERIAL(CKitAppointmentProperty)

 public:
  CKitAppointmentProperty();
  explicit CKitAppointmentProperty(const COleDateTime& value);      // VT_DATE
  explicit CKitAppointmentProperty(const COleDateTimeSpan& value);  // VT_R8, in days
  explicit CKitAppointmentProperty(bool value);                     // VT_BOOL
  explicit CKitAppointmentProperty(const CString& value);           // VT_BSTR
  explicit CKitAppointmentProperty(int value);                      // VT_I4
  ~CKitAppointmentProperty() override = default;

  void Serialize(CArchive& ar) override;

  BOOL IsValid() const override { return m_value.vt != VT_EMPTY; }
  const CKitAppointmentBaseProperty& CopyFrom(const CKitAppointmentBaseProperty& other) override;
  BOOL IsEqual(const CKitAppointmentBaseProperty* other) const override;

  // Each converts a copy of the value; a failed conversion raises the COM error exception.
  COleDateTime GetDateTime() const;          // always valid
  COleDateTimeSpan GetDateTimeSpan() const;  // invalid beyond the span limit
  BOOL GetBool() const;
  int GetInt() const;
  CString GetString() const;

  const COleVariant& GetValue() const { return m_value; }

 private:
  COleVariant Converted(VARTYPE vt) const;

  COleVariant m_value;
};

class CKitAppointmentPropertyImages : public CKitAppointmentBaseProperty {
  DECLARE_SERIAL(CKitAppointmentPropertyImages)

 public:
  CKitAppointmentPropertyImages();
  explicit CKitAppointmentPropertyImages(const CList<int, int>& images);
  ~CKitAppointmentPropertyImages() override = default;

  void Serialize(CArchive& ar) override;

  BOOL IsValid() const override { return TRUE; }
  const CKitAppointmentBaseProperty& CopyFrom(const CKitAppointmentBaseProperty& other) override;
  BOOL IsEqual(const CKitAppointmentBaseProperty* other) const override;

  void GetImages(CList<int, int>& images) const;

 private:
  CList<int, int> m_images;
};

// Replaces the destination list with a copy of the source.
void CopyPlannerImageList(CList<int, int>& dest, const CList<int, int>& src);
