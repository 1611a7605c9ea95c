#pragma once

#include <string_view>

#include "foundation/Runtime/RegistryGUID.h"

// GUIDs of the interfaces under which objects are created by the registry and
// offered by dynamic objects: fixed texts, matched exactly, case included.
namespace Tessel::Runtime::InterfaceGUIDs {

// The math interfaces: the interface half of the registry keys of the function
// and constant classes (Tessel::Math::IConstant, IFunction, IBinaryFunction).
inline constexpr char kIConstant[] = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
inline constexpr char kIFunction[] = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
inline constexpr char kIBinaryFunction[] = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

// The interfaces under which dynamic objects offer data-model objects.
inline constexpr char kIRefreshTime[] = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
inline constexpr char kIConstAction[] = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
inline constexpr char kIConstParamInfo[] = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
// TICaptureObject over float / IConstParamInfo, IFunction const& / IConstCurveInfo,
// IBinaryFunction const& / IConstSurfaceInfo and char const* / IConstStringInfo.
inline constexpr char kICaptureParam[] = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
inline constexpr char kICaptureCurve[] = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
inline constexpr char kICaptureSurface[] = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
inline constexpr char kICaptureString[] = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
// TIConstCaptureObject over the same four value kinds.
inline constexpr char kIConstCaptureParam[] = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
inline constexpr char kIConstCaptureCurve[] = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
inline constexpr char kIConstCaptureSurface[] = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
inline constexpr char kIConstCaptureString[] = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
inline constexpr char kIValueChangedEventProvider[] = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
inline constexpr char kIConstCollection[] = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
inline constexpr char kICollection[] = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";

// Every identifier is well formed and names one interface only.
static_assert(
  [] {
    const std::string_view all[] = {
      kIConstant,          kIFunction,          kIBinaryFunction,      kIRefreshTime,
      kIConstAction,       kIConstParamInfo,    kICaptureParam,        kICaptureCurve,
      kICaptureSurface,    kICaptureString,     kIConstCaptureParam,   kIConstCaptureCurve,
      kIConstCaptureSurface, kIConstCaptureString, kIValueChangedEventProvider, kIConstCollection,
      kICollection,
    };
    for (const std::string_view& guid : all)
    {
      if (!IsRegistryGUID(guid))
        return false;
      for (const std::string_view& other : all)
        if (&other != &guid && other == guid)
          return false;
    }
    return true;
  }(),
  "malformed or repeated interface GUID");

} // namespace Tessel::Runtime::InterfaceGUIDs
