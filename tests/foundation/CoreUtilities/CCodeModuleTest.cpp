#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/CoreUtilities/CCodeModule.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "tests/support/TestPaths.h"

using Tessel::CoreUtilities::CCodeModule;
using Tessel::CoreUtilities::CFilePath;

namespace {

void CodeInTestProgram() {}

std::string ExecutableFile()
{
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool EndsWith(const std::string& text, const std::string& end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct TestPathScope
{
  explicit TestPathScope(const char* path) { CCodeModule::SetPathForTesting(path); }
  ~TestPathScope() { CCodeModule::SetPathForTesting(nullptr); }
};

} // namespace

TEST(CCodeModule, NullAddressNamesTheFrameworkLibrary)
{
  const CCodeModule own = CCodeModule::GetModuleOf(nullptr);
  const std::string path = own.GetPath();
  EXPECT_TRUE(EndsWith(path, "/libtessel_foundation.so")) << path;
  EXPECT_TRUE(CFilePath::Exists(own.GetPath()));
  EXPECT_STREQ(own.GetFileName(), "libtessel_foundation.so");
  EXPECT_NE(own.GetBaseAddress(), nullptr);

  // Any address of the framework's code gives the same module.
  const CCodeModule byAddress =
    CCodeModule::GetModuleOf(reinterpret_cast<const void*>(&CCodeModule::SetPathForTesting));
  EXPECT_EQ(byAddress.GetBaseAddress(), own.GetBaseAddress());
  EXPECT_STREQ(byAddress.GetPath(), own.GetPath());
}

TEST(CCodeModule, ExecutableIsNamedByItsFile)
{
  // The loader names the executable after argv[0], which can be relative or
  // a bare name; the module must name its file.
  const std::string executable = ExecutableFile();
  ASSERT_FALSE(executable.empty());
  const CCodeModule module = CCodeModule::GetModuleOf(reinterpret_cast<const void*>(&CodeInTestProgram));
  EXPECT_EQ(std::string(module.GetPath()), executable);
  EXPECT_NE(module.GetBaseAddress(), CCodeModule::GetModuleOf(nullptr).GetBaseAddress());

  // An address the loader does not know falls back to the executable too.
  const void* unknown = reinterpret_cast<const void*>(std::uintptr_t{16});
  const CCodeModule direct(unknown);
  EXPECT_EQ(std::string(direct.GetPath()), executable);
  EXPECT_EQ(direct.GetBaseAddress(), unknown);
  const CCodeModule lookedUp = CCodeModule::GetModuleOf(unknown);
  EXPECT_EQ(std::string(lookedUp.GetPath()), executable);
  EXPECT_EQ(lookedUp.GetBaseAddress(), nullptr);
}

TEST(CCodeModule, TestPathStandsInForTheLoaders)
{
  const CCodeModule real = CCodeModule::GetModuleOf(nullptr);
  {
    TestPathScope scope("/opt/Plug-Ins/Phaser.so");
    const CCodeModule module = CCodeModule::GetModuleOf(nullptr);
    EXPECT_STREQ(module.GetPath(), "/opt/Plug-Ins/Phaser.so");
    EXPECT_STREQ(module.GetFileName(), "Phaser.so");
    EXPECT_EQ(module.GetBaseAddress(), real.GetBaseAddress());
  }
  EXPECT_STREQ(CCodeModule::GetModuleOf(nullptr).GetPath(), real.GetPath());

  TestPathScope bare("Phaser.so");
  EXPECT_STREQ(CCodeModule::GetModuleOf(nullptr).GetFileName(), "Phaser.so");
}

TEST(CCodeModule, CopiesOwnTheirPath)
{
  CCodeModule copy = CCodeModule::GetModuleOf(nullptr);
  {
    const CCodeModule other = CCodeModule::GetModuleOf(reinterpret_cast<const void*>(&CodeInTestProgram));
    copy = other;
    CCodeModule second(other);
    // Through a reference, as code that does not see the aliasing assigns.
    const CCodeModule& same = second;
    second = same;
    EXPECT_STREQ(second.GetPath(), other.GetPath());
    EXPECT_NE(copy.GetPath(), other.GetPath()); // a buffer of its own
  }
  EXPECT_EQ(std::string(copy.GetPath()), ExecutableFile());
}

// A host that checked a module's file hands the loader the descriptor it
// checked it on, and the loader knows the module by the descriptor's name:
// the module is named by the file open on it (its data lies beside it).
TEST(CCodeModule, AModuleLoadedThroughADescriptorIsNamedByItsFile)
{
  if (*TESSEL_FACTORY_MODULE_PATH == '\0')
    GTEST_SKIP() << "the factory module is not built";
  const int descriptor = open(TESSEL_FACTORY_MODULE_PATH, O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  for (const std::string& process : {std::string("self"), std::to_string(getpid())})
  {
    SCOPED_TRACE(process);
    const std::string name = "/proc/" + process + "/fd/" + std::to_string(descriptor);
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    link_map* map = nullptr;
    ASSERT_EQ(dlinfo(handle, RTLD_DI_LINKMAP, &map), 0);
    EXPECT_EQ(std::string(map->l_name), name) << "the loader's name";
    const CCodeModule module = CCodeModule::GetModuleOf(map->l_ld);
    EXPECT_EQ(std::string(module.GetPath()), std::filesystem::canonical(TESSEL_FACTORY_MODULE_PATH).string());
    EXPECT_STREQ(module.GetFileName(), std::filesystem::path(TESSEL_FACTORY_MODULE_PATH).filename().c_str());
    dlclose(handle);
  }
  close(descriptor);
}
