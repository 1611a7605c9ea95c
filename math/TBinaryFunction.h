#pragma once

#include "math/FunctionsLibrary.h"
#include "math/IBinaryFunction.h"

namespace Tessel::Math {

using LibraryBinaryFunction = float (*)(float, float);

// The class GUID of the function object of library function F: a fixed
// text, written into saved function objects. Null for a function that has no
// class.
template <LibraryBinaryFunction F>
inline constexpr const char* kBinaryFunctionClassGUID = nullptr;

template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Average> = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Max> = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Min> = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Sum> = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Difference> = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Product> = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Power> = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Division> = "{B5669294-5F80-4c67-B405-5D4B61363532}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Module> = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Distance> = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Equality> = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::NotEqual> = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::LowerThan> = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::LowerThanEqual> = "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::GreaterThan> = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::GreaterThanEqual> = "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::And> = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Or> = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::X> = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
template <>
inline constexpr const char* kBinaryFunctionClassGUID<&FunctionsLibrary::Y> = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";

// The function object of the library function F of two variables:
// TBinaryFunction<&FunctionsLibrary::Average> is the default surface and
// TBinaryFunction<&FunctionsLibrary::Sum> the "+" of formulas. Stateless, like
// TFunction: holders point at the shared instance (GetInstance) rather than
// allocate one. Each class is registered with the object-factory registry as
// itself and as IBinaryFunction (TBinaryFunction.cpp).
template <LibraryBinaryFunction F>
class TBinaryFunction : public IBinaryFunction
{
public:
  static constexpr const char* kClassGUID = kBinaryFunctionClassGUID<F>;
  static_assert(kClassGUID != nullptr, "no class GUID for this function");

  TBinaryFunction() = default;

  // The process-wide instance, created on first use and alive until exit.
  // Never owned, never deleted by its users.
  static const TBinaryFunction& GetInstance()
  {
    static const TBinaryFunction s_instance{};
    return s_instance;
  }

  float Evaluate(float x, float y) const override { return F(x, y); }
  // A new instance, never the shared one.
  TBinaryFunction* Clone() const override { return new TBinaryFunction(); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // No state: the stored content is empty, and any content is accepted.
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

} // namespace Tessel::Math
