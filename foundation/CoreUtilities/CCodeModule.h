#pragma once

#include <memory>

namespace Tessel::CoreUtilities {

// The loaded code module (executable or shared library) that contains a code
// address, as the dynamic loader knows it, named by its file: a module that
// a host loaded through a descriptor open on its file (the loader's name
// for it is then /proc/<pid>/fd/<n>) by the path of the file open on it,
// its links resolved.
class CCodeModule
{
public:
  explicit CCodeModule(const void* address);
  CCodeModule(const CCodeModule& other);
  CCodeModule& operator=(const CCodeModule& other);
  CCodeModule(CCodeModule&&) noexcept = default;
  CCodeModule& operator=(CCodeModule&&) noexcept = default;
  ~CCodeModule() = default;

  // The module that contains address; null stands for the framework's own
  // code, that is the module of this class.
  static CCodeModule GetModuleOf(const void* address);

  // The module's file path, "" when it was not found.
  const char* GetPath() const { return m_path ? m_path.get() : ""; }
  const void* GetBaseAddress() const { return m_base; }
  // The part of the path after its last "/".
  const char* GetFileName() const;

  // For tests: while set, every module constructed reports this path (a copy
  // is kept) in place of the loader's; null restores the loader's paths. The
  // base address stays the real one.
  static void SetPathForTesting(const char* path);

private:
  const void* m_base;
  std::unique_ptr<char[]> m_path;
};

} // namespace Tessel::CoreUtilities
