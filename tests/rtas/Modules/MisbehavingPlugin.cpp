// A plug-in that misbehaves where and as its environment asks, one way at a
// time, for the tests of the host's watch of its modules. Otherwise a small
// stereo effect with a bypass, which passes its input through.
//
// TESSEL_TEST_MISBEHAVE="<where>:<what>". Where:
//   initialiser   its initialiser, as the host loads it
//   entry         its entry, as the host calls it
//   set-up        a thread of its own, started as the host sets an
//                 instance up (its reset), which then waits for ever
//   finaliser     its finaliser, as the host closes it
//   exit          its finaliser, the module kept loaded until the process
//                 exits
//   thread-local  the destructor of a thread-local object of the host's
//                 main thread (made by the entry), as the process exits
//   render        its render call, at the first block, once the host
//                 writes its output
// What:
//   crash         raises SIGSEGV (a real signal: no optimisation removes it)
//   call-null     calls through a null function pointer (a fault at address
//                 0, the call's return address in the module)
//   block         blocks every signal, then waits for ever
//   ignore        ignores SIGINT, SIGTERM and SIGHUP, then waits for ever
//   stop          raises SIGSTOP, then goes on
//   exit          calls exit(0)
//   close-output  closes the standard output
//   report        writes a sanitizer's report of 7 lines to the standard
//                 error and exits with status 1, as a sanitizer does
//   flood         writes TESSEL_TEST_FLOOD_BYTES bytes to the standard
//                 error, lines of 64 numbered by their offset, then goes on
//   hold          waits for a byte on the descriptor TESSEL_TEST_HOLD_FD
//                 (or its end), then goes on
// As it misbehaves (once it blocks or ignores the signals) it writes its
// process number, a line, to the descriptor TESSEL_TEST_MARK_FD when that
// is given.

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/HostLibrary/CEffectGroupMIDI.h"
#include "platform/HostLibrary/CEffectProcessRTAS.h"
#include "platform/HostLibrary/CEffectTypeRTAS.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/ChannelFormats.h"
#include "platform/HostLibrary/FourCharCode.h"

namespace HostLibrary = Tessel::Platform::HostLibrary;

namespace {

// Whether the environment asks for a misbehaviour at where; what, if so.
bool Asked(const char* where, std::string& what)
{
  const char* asked = std::getenv("TESSEL_TEST_MISBEHAVE");
  const std::size_t length = std::strlen(where);
  if (asked == nullptr || std::strncmp(asked, where, length) != 0 || asked[length] != ':')
    return false;
  what = asked + length + 1;
  return true;
}

void WriteAll(int descriptor, const char* text, std::size_t size)
{
  while (size > 0)
  {
    const ssize_t n = write(descriptor, text, size);
    if (n <= 0)
      return;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Mark()
{
  const char* mark = std::getenv("TESSEL_TEST_MARK_FD");
  if (mark == nullptr)
    return;
  const std::string line = std::to_string(getpid()) + "\n";
  WriteAll(std::atoi(mark), line.data(), line.size());
}

// A call through a null pointer. The empty asm hides the pointer from the
// optimiser, and the one after the call keeps it a call: a jump (a tail
// call) would leave no return address in the module.
void CallNowhere()
{
  void (*nowhere)() = nullptr;
  asm volatile("" : "+r"(nowhere));
  nowhere();
  asm volatile("");
}

[[noreturn]] void WaitForEver()
{
  for (;;)
    pause();
}

void WriteReport()
{
  const std::string pid = std::to_string(getpid());
  const std::string report =
    "=================================================================\n"
    "==" + pid + "==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x7f0000001000\n"
    "READ of size 4 at 0x602000000010 thread T0\n"
    "    #0 0x7f0000001000 in Misbehave (misbehaving.so+0x1000)\n"
    "    #1 0x7f0000002000 in Initialise (misbehaving.so+0x2000)\n"
    "SUMMARY: AddressSanitizer: heap-use-after-free (misbehaving.so+0x1000) in Misbehave\n"
    "==" + pid + "==ABORTING\n";
  WriteAll(STDERR_FILENO, report.data(), report.size());
}

void Flood()
{
  const char* bytes = std::getenv("TESSEL_TEST_FLOOD_BYTES");
  const std::size_t total = bytes != nullptr ? std::strtoull(bytes, nullptr, 10) : 0;
  char line[65];
  for (std::size_t offset = 0; offset < total; offset += 64)
  {
    std::snprintf(line, sizeof(line), "%-63zu\n", offset);
    WriteAll(STDERR_FILENO, line, std::min<std::size_t>(64, total - offset));
  }
}

void Misbehave(const std::string& what)
{
  if (what != "block" && what != "ignore")
    Mark();
  if (what == "crash")
  {
    raise(SIGSEGV);
  }
  else if (what == "call-null")
  {
    CallNowhere();
  }
  else if (what == "block")
  {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, nullptr);
    Mark();
    WaitForEver();
  }
  else if (what == "ignore")
  {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    for (int ignored : {SIGINT, SIGTERM, SIGHUP})
      sigaction(ignored, &ignore, nullptr);
    Mark();
    WaitForEver();
  }
  else if (what == "stop")
  {
    raise(SIGSTOP);
  }
  else if (what == "exit")
  {
    std::exit(0);
  }
  else if (what == "close-output")
  {
    close(STDOUT_FILENO);
  }
  else if (what == "report")
  {
    WriteReport();
    _exit(1);
  }
  else if (what == "flood")
  {
    Flood();
  }
  else if (what == "hold")
  {
    const char* hold = std::getenv("TESSEL_TEST_HOLD_FD");
    char released = 0;
    while (hold != nullptr && read(std::atoi(hold), &released, 1) < 0 && errno == EINTR)
    {
    }
  }
}

void MisbehaveIfAsked(const char* where)
{
  std::string what;
  if (Asked(where, what))
    Misbehave(what);
}

// The module's own initialiser and finaliser; "exit" keeps the module
// loaded (the loader then runs its finalisers as the process exits).
struct SModule
{
  SModule()
  {
    std::string what;
    if (Asked("exit", what))
    {
      Dl_info self{};
      if (dladdr(reinterpret_cast<void*>(&MisbehaveIfAsked), &self) != 0)
        dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    MisbehaveIfAsked("initialiser");
  }
  ~SModule()
  {
    MisbehaveIfAsked("finaliser");
    MisbehaveIfAsked("exit");
  }
};

SModule g_module;

struct SThreadLocal
{
  ~SThreadLocal() { MisbehaveIfAsked("thread-local"); }
  bool made = false;
};

thread_local SThreadLocal t_local;

void* MisbehaveInThread(void*)
{
  MisbehaveIfAsked("set-up");
  return nullptr;
}

class CMisbehavingProcess final : public HostLibrary::CEffectProcessRTAS
{
public:
  void SetUpControls() override
  {
    AddControl(new HostLibrary::CPluginControl_OnOff(HostLibrary::FourCharCode("bypa"), "Bypass\nByp", false, true));
    SetMasterBypassControl(1);
  }

  int32_t ResetToDefaults() override
  {
    const int32_t status = CEffectProcessRTAS::ResetToDefaults();
    std::string what;
    pthread_t thread;
    if (Asked("set-up", what) && pthread_create(&thread, nullptr, MisbehaveInThread, nullptr) == 0)
      WaitForEver();
    return status;
  }

  void RenderAudio(float** inputs, float** outputs, int32_t frames) override
  {
    if (!m_rendered)
    {
      m_rendered = true;
      MisbehaveIfAsked("render");
    }
    for (int32_t channel = 0; channel < GetOutputChannelCount(); ++channel)
      for (int32_t frame = 0; frame < frames; ++frame)
        outputs[channel][frame] = channel < GetInputChannelCount() ? inputs[channel][frame] : 0.0f;
  }

private:
  bool m_rendered = false;
};

class CMisbehavingGroup final : public HostLibrary::CEffectGroupMIDI
{
public:
  CMisbehavingGroup()
  {
    SetManufacturer("Test Makers\nTstMk\nTM", HostLibrary::FourCharCode("tsmk"));
    SetPluginNames("Misbehaving Effect\nMisbehaving\nMisb", 1);
  }

  void CreateEffectTypes() override
  {
    auto* type = new HostLibrary::CEffectTypeRTAS(0, HostLibrary::FourCharCode("misb"), 0);
    type->SetNames("Misbehaving Effect\nMisbehaving\nMisb");
    type->SetChannelFormats(HostLibrary::kChannelFormatStereo, HostLibrary::kChannelFormatStereo);
    type->AttachCreator(&CreateProcess, 0);
    AddEffectType(type);
  }

  static HostLibrary::CProcess* CreateProcess() { return new CMisbehavingProcess; }
};

} // namespace

HostLibrary::CProcessGroup* HostLibrary::CProcessGroup::CreateProcessGroup()
{
  // Made on the calling thread, the host's main thread, to be destroyed as
  // that thread ends with the process (the module stays loaded until then).
  std::string what;
  if (Asked("thread-local", what))
    t_local.made = true;
  MisbehaveIfAsked("entry");
  return new CMisbehavingGroup;
}
