#pragma once

#include <string>

namespace Tessel::Platform::HostLibrary {

// A module the dynamic loader opened (ModuleFile::Open), and the
// descriptor of the file it was loaded from. The loader knows a module
// loaded through a descriptor by the descriptor's name
// (/proc/<process>/fd/<descriptor>), and takes any later module asked for by
// a name it knows for that one: the descriptor stays open as long as the
// module is loaded, so that its number names no other file meanwhile.
// Each call into the loader on the module is a step (CModuleStep): a
// process watched tells in one line how one that ended it ended.
// Move-only; destruction closes it.
//
// Threads: any; an object is used by one thread at a time.
class CLoadedModule
{
public:
  CLoadedModule() = default;
  // The loader's handle of the module at path; descriptor, when not
  // negative, the one the module is known by, now owned.
  CLoadedModule(void* handle, int descriptor, const std::string& path);
  ~CLoadedModule();
  CLoadedModule(CLoadedModule&& other) noexcept;
  CLoadedModule& operator=(CLoadedModule&& other) noexcept;
  CLoadedModule(const CLoadedModule&) = delete;
  CLoadedModule& operator=(const CLoadedModule&) = delete;

  bool IsLoaded() const { return m_handle != nullptr; }
  void* GetHandle() const { return m_handle; }
  // The address of the module's symbol of that name; null when it has none.
  void* Find(const char* name) const;

  // The loader's name of the file open on descriptor.
  static std::string DescriptorName(int descriptor);

  // Unloads the module (its handle closed), then closes the descriptor
  // unless the loader keeps the module all the same: one whose Objective-C
  // classes were registered stays, and its name must stay its own for the
  // rest of the process.
  void Close();
  // Keeps the module loaded, and its descriptor open, for the rest of the
  // process (the host's GUI half, never unloaded).
  void KeepForever();

private:
  // How the loader's words name the module.
  std::string LoaderName() const;

  void* m_handle = nullptr;
  int m_descriptor = -1;
  std::string m_path;
};

} // namespace Tessel::Platform::HostLibrary
