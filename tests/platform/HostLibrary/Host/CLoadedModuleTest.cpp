#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <string>

#include "platform/HostLibrary/Host/CLoadedModule.h"
#include "platform/HostLibrary/Host/ModuleFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace {

using Tessel::Platform::HostLibrary::CLoadedModule;
namespace ModuleFile = Tessel::Platform::HostLibrary::ModuleFile;

link_map* MapOf(const CLoadedModule& module)
{
  link_map* map = nullptr;
  return dlinfo(module.GetHandle(), RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

} // namespace

// The loader knows a module loaded through a descriptor by the descriptor's
// name, and answers a later request by that name with it. A module that
// stays loaded once closed (as one whose Objective-C classes were
// registered does; here marked so) keeps its descriptor, so that the module
// opened next, from another file, is that file's and not taken for it.
TEST(CLoadedModule, AModuleThatStaysLoadedIsNeverTakenForTheNext)
{
  if (*TESSEL_FIXTURE_PLUGIN_PATH == '\0')
    GTEST_SKIP() << "the fixture plug-in module is not built";
  const Tessel::Testing::CTemporaryFolder folder("loaded_module");
  ASSERT_FALSE(folder.Path().empty());
  const std::string firstPath = folder.Path("first.so");
  const std::string secondPath = folder.Path("second.so");
  std::filesystem::copy_file(TESSEL_FIXTURE_PLUGIN_PATH, firstPath);
  std::filesystem::copy_file(TESSEL_FIXTURE_PLUGIN_PATH, secondPath);

  std::string problem;
  link_map* firstMap = nullptr;
  {
    CLoadedModule first = ModuleFile::Open(firstPath, problem);
    ASSERT_TRUE(first.IsLoaded()) << problem;
    firstMap = MapOf(first);
    ASSERT_NE(firstMap, nullptr);
    EXPECT_EQ(std::string(firstMap->l_name).rfind("/proc/", 0), 0u) << firstMap->l_name;
    void* pinned = dlopen(firstMap->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    ASSERT_NE(pinned, nullptr) << dlerror();
    dlclose(pinned);
  }
  const CLoadedModule second = ModuleFile::Open(secondPath, problem);
  ASSERT_TRUE(second.IsLoaded()) << problem;
  EXPECT_NE(MapOf(second), firstMap);
  EXPECT_NE(MapOf(second)->l_addr, firstMap->l_addr);
}
