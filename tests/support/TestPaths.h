#pragma once

namespace Tessel::Testing {

// Where the repository and the programs and modules the tests run lie. One
// source generated in the build tree holds them: were they compile
// definitions, every test object's command line would name the clone and
// the build tree, and a compiler cache would serve a test object only to
// the clone that compiled it. Each returns "" for a program this build
// tree does not make.
const char* SourceDir();
const char* PluginModulePath();
const char* HostPath();
const char* PlatformLibraryPath();
const char* EditorModulePath();
const char* MeteredModulePath();
const char* FactoryModulePath();
const char* GuiModulePath();
const char* FixturePluginPath();
const char* ReplacingAuditPath();
const char* FaultingModulePath();
const char* OriginModulePath();
const char* OriginLibraryPath();
const char* MisbehavingPluginPath();

} // namespace Tessel::Testing

#define TESSEL_SOURCE_DIR (::Tessel::Testing::SourceDir())
#define TESSEL_PLUGIN_MODULE_PATH (::Tessel::Testing::PluginModulePath())
#define TESSEL_HOST_PATH (::Tessel::Testing::HostPath())
#define TESSEL_PLATFORM_LIBRARY_PATH (::Tessel::Testing::PlatformLibraryPath())
#define TESSEL_EDITOR_MODULE_PATH (::Tessel::Testing::EditorModulePath())
#define TESSEL_METERED_MODULE_PATH (::Tessel::Testing::MeteredModulePath())
#define TESSEL_FACTORY_MODULE_PATH (::Tessel::Testing::FactoryModulePath())
#define TESSEL_GUI_MODULE_PATH (::Tessel::Testing::GuiModulePath())
#define TESSEL_FIXTURE_PLUGIN_PATH (::Tessel::Testing::FixturePluginPath())
#define TESSEL_REPLACING_AUDIT_PATH (::Tessel::Testing::ReplacingAuditPath())
#define TESSEL_FAULTING_MODULE_PATH (::Tessel::Testing::FaultingModulePath())
#define TESSEL_ORIGIN_MODULE_PATH (::Tessel::Testing::OriginModulePath())
#define TESSEL_ORIGIN_LIBRARY_PATH (::Tessel::Testing::OriginLibraryPath())
#define TESSEL_MISBEHAVING_PLUGIN_PATH (::Tessel::Testing::MisbehavingPluginPath())
