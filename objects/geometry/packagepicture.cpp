/*
 * Turns a named entry of a package file into a picture object at insertion time. The shared base
 * does the loading and asks three virtual getters for the package file, the entry and the scale;
 * the physics layer answers the first, and the table at the end generates one concrete class per
 * preset for the other two. Loading fills the byte buffer, size and extension inherited from the
 * picture class, lets that class decode them, then shrinks or keeps the resulting frame. Drawing,
 * copying and saving are inherited unchanged.
 */
#include "objects/geometry/packagepicture.h"

#include "model/samplesetup.h"
#include "objects/geometry/objectpackage.h"

// Both classes here are still abstract, since the entry name and scale stay pure virtual, so they
// get run-time type information without a creator. The generated presets are concrete and use the
// DYNCREATE form.
IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Package_Picture, CDrawObject_Geometry_Picture)
IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Physics_Package_Picture, CDrawObject_Geometry_Package_Picture)

CString PackageEntryExtension(LPCSTR pszEntry) {
  // A null name is treated as an empty one, so the search below never sees a null pointer.
  const CString strEntry(pszEntry != nullptr ? pszEntry : "");
  const int nDot = strEntry.ReverseFind('.');
  // "电源1.JPG" gives ".JPG", with its case kept. A name without a dot comes back whole, unlike
  // PathExtension in picture.cpp, which gives an empty string there.
  return nDot < 0 ? strEntry : strEntry.Mid(nDot);
}

BOOL CDrawObject_Geometry_Package_Picture::InitAfterInsert(const int*) {
  if (IsSampleSetup()) return FALSE;
  // LoadFromMemory does not set the extension, so it is set here. It is saved with the bytes, and
  // RotateFlip picks its encoder by it, ignoring case.
  m_strExtension = PackageEntryExtension(GetPackageEntryName());
  FreeData();
  DWORD nLength = 0;
  BYTE* pData = LoadProgramPackageEntry(GetPackageFileName(), GetPackageEntryName(), nLength);
  if (pData == nullptr) return FALSE;
  // The picture takes over the block without copying it. FreeData later releases it with delete[],
  // so the block has to come from new[].
  m_pData = pData;
  m_nDataSize = nLength;
  // Passing the picture's own pointer and size makes LoadFromMemory recognise the bytes as already
  // held and decode them without a second copy. Both fields must therefore be set first.
  if (!LoadFromMemory(m_pData, m_nDataSize)) return FALSE;
  const double dScale = GetPackageScale();
  // Must follow the decoding, which has just set the width and height to the natural size in 0.01
  // mm. For example, 400 x 300 pixels at 96 dpi give 10583 x 7937, and a scale of 0.25 makes that
  // 2645 x 1984. Only the frame changes; the bytes keep their full resolution.
  SetFrameSize((int)(dScale * m_nWidth), (int)(dScale * m_nHeight));
  return TRUE;
}

// Answered once for the whole physics table, so a preset line needs only its entry and scale.
LPCSTR CDrawObject_Geometry_Physics_Package_Picture::GetPackageFileName() const { return "physics.dat"; }

// ---- The presets ----

// One line a preset: the class name after CDrawObject_Geometry_Physics_ (its type id is the
// type table's of that name), the entry and the scale.
#define PHYSICS_PACKAGE_PICTURE(Name, Entry, Scale)                                                       \
  class CDrawObject_Geometry_Physics_##Name final : public CDrawObject_Geometry_Physics_Package_Picture { \
    DECLARE_DYNCREATE(CDrawObject_Geometry_Physics_##Name)                                                \
   public:                                                                                                \
    int GetObjectType() const override { return ObjectTypeId::Geometry_Physics_##Name; }                  \
    LPCSTR GetPackageEntryName() const override { return Entry; }                                         \
    double GetPackageScale() const override { return Scale; }                                             \
  };                                                                                                      \
  IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Physics_##Name, CDrawObject_Geometry_Physics_Package_Picture)

// The first argument must have a matching Geometry_Physics_ constant in ObjectTypeId, or the line
// does not compile. Changing an entry or a scale affects only later insertions, because saved
// pictures carry their own bytes and frame.
PHYSICS_PACKAGE_PICTURE(Practicality_Light, "电灯.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Bulb, "灯泡.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Source1, "电源1.JPG", 0.25)
PHYSICS_PACKAGE_PICTURE(Practicality_Source2, "电源2.JPG", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Switch, "开关.JPG", 0.25)
PHYSICS_PACKAGE_PICTURE(Practicality_Glide_Resistance, "滑动变阻.JPG", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Resistance_Box, "电阻箱.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Meter_Current, "电流表.JPG", 0.3)
PHYSICS_PACKAGE_PICTURE(Practicality_Meter_Ampere, "安培表.JPG", 0.3)
PHYSICS_PACKAGE_PICTURE(Practicality_Meter_Volt, "伏特表.JPG", 0.3)
PHYSICS_PACKAGE_PICTURE(Practicality_Meter_Energy, "电度表.JPG", 0.3)
PHYSICS_PACKAGE_PICTURE(Practicality_Meter_Multi, "万用表.JPG", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Meter_Demostrate, "示教表.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Influence_Winding, "感应线圈.emf", 0.7)
PHYSICS_PACKAGE_PICTURE(Practicality_Conductor_Globe, "导体球.JPG", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Conductor_HalfGlobe, "半圆导体球.JPG", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Faraday_Cylinder, "法拉第圆筒.JPG", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Electroscope, "验电器.EMF", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Hit_Calculagraph, "打点计时器.JPG", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Stopwatch, "秒表.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Balance, "天平.EMF", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Vernier_Caliper, "游标卡尺.EMF", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Spring_Balance, "弹簧秤.JPG", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Weight, "砝码.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Plance_SideGlance, "飞机侧视.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Plance_LookDown, "飞机俯视.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_SteelYard, "杆秤.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Hook_Weight1, "钩码1.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Hook_Weight2, "钩码2.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Rocket, "火箭.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Scissors, "剪刀.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Car, "轿车.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_EMeter, "静电计.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Candle, "蜡烛.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Hammer, "榔头.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Bolt, "螺钉.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_AirScrew, "螺旋浆.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Bus, "汽车.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_HiddenBoat, "潜艇.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_FlashLight, "手电筒.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_IronWheel, "铁轮.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Iron, "铁球.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Winding, "线圈.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_RubberWheel, "橡胶轮.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Dolly, "小车.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_TuningFolk, "音叉.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Bomb, "炸弹.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Bullet, "子弹.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Football, "足球.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Bar_Magnet, "条型磁铁.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_U_Magnet, "U型磁铁.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Practicality_Pole_Magnet, "电机磁铁.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Practicality_Magnetic_Needle, "小磁针.emf", 0.5)
PHYSICS_PACKAGE_PICTURE(Potrait_Lift, "举.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Draught, "拉.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Throwthing, "抛物体.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Run, "跑.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Jump1, "跳1.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Jump2, "跳2.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Push, "推.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Smash, "砸.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Walk, "走.emf", 1.0)
PHYSICS_PACKAGE_PICTURE(Potrait_Sit, "坐.emf", 1.0)
