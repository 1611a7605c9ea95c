#pragma once

// Small registrable classes standing in for the framework's serialisable ones.
namespace Probes {

class IProbe
{
public:
  static constexpr const char* kInterfaceGUID = "{0F6B2C1E-5D3A-4e7b-9C21-7A4D8E1B3F60}";
  virtual const char* GetName() const = 0;
  virtual ~IProbe() = default;
};

class IOtherProbe
{
public:
  static constexpr const char* kInterfaceGUID = "{B3A95E07-81C4-4d2f-8E6A-1C0F5D9274AB}";
  virtual ~IOtherProbe() = default;
};

// Registered as itself and as IProbe.
class CProbe : public virtual IProbe
{
public:
  static constexpr char kClassGUID[] = "{6E1D3A9C-2B7F-4c58-A0E4-93D1B7C25F18}";
  const char* GetName() const override { return "probe"; }
};

// Implements both interfaces, registered as itself and as IOtherProbe only.
class COtherProbe : public virtual IProbe, public virtual IOtherProbe
{
public:
  static constexpr char kClassGUID[] = "{D57C0E92-4A1B-4f63-B8D0-2E7A93C6F145}";
  const char* GetName() const override { return "other"; }
};

// Implements IProbe but registered as itself only.
class CSelfOnlyProbe : public virtual IProbe
{
public:
  static constexpr char kClassGUID[] = "{1A8F4D26-C93E-4b07-95F2-6D0B3E8A7C19}";
  const char* GetName() const override { return "self-only"; }
};

} // namespace Probes
