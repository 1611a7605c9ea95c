#pragma once

#include <cstdint>
#include <string>

namespace Tessel::Platform::HostLibrary {
class CHostedProcess;
class CPluginHost;
} // namespace Tessel::Platform::HostLibrary

class CCommandLine;

// tessel_host info <module>: the maker, the plug-in's names, its effect
// types, and every host control of an instance of the first type, after the
// host set the sample rate and reset the instance.
//
// Threads: the main thread, which is to the plug-in the host's only thread:
// the module is loaded, the instance set up and its controls read from it.
class CInfoCommand
{
public:
  // The exit status.
  static int Run(const CCommandLine& commandLine);

private:
  static int Print(const std::string& path);
  static void PrintGroup(const Tessel::Platform::HostLibrary::CPluginHost& host);
  static void PrintInstance(Tessel::Platform::HostLibrary::CHostedProcess& instance);
  static void PrintControl(const Tessel::Platform::HostLibrary::CHostedProcess& instance, int32_t number);
};
