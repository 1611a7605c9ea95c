#include "tools/tessel_host/CHeldOutputs.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/System/UnnamedFile.h"

namespace UnnamedFile = Tessel::System::UnnamedFile;

namespace {

// The hidden files held, for a signal handler: a path is written before its
// slot is marked used, and the mark is cleared only once the file is
// renamed or removed.
struct SHiddenSlot
{
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};
constexpr int kHiddenSlots = 32;
SHiddenSlot g_hidden[kHiddenSlots];

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};

int TakeSlot(const std::string& path)
{
  if (path.size() >= PATH_MAX)
    return -1;
  for (int i = 0; i < kHiddenSlots; ++i)
  {
    if (g_hidden[i].used == 0)
    {
      std::memcpy(g_hidden[i].path, path.c_str(), path.size() + 1);
      g_hidden[i].used = 1;
      return i;
    }
  }
  return -1;
}

void ReleaseSlot(int& slot)
{
  if (slot >= 0)
    g_hidden[slot].used = 0;
  slot = -1;
}

// The stopping signals held back on this thread while a file may have a
// name no slot records (a hidden name being made, or the moment between a
// link and a rename); a signal that comes meanwhile waits.
class CSignalsHeld
{
public:
  CSignalsHeld()
  {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : kStoppingSignals)
      sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, &m_before);
  }
  ~CSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
  CSignalsHeld(const CSignalsHeld&) = delete;
  CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
  sigset_t m_before;
};

// The thread that holds the files (the one that installed the handlers).
pthread_t g_holding;

// Only async-signal-safe calls. The signals are held back only on the
// thread holding the files, so one sent to the process while it makes a
// hidden name goes to another thread (one of a plug-in's), which would find
// the name not yet recorded: it is handed to the holding thread, which
// takes it once the name is recorded. The handler is then reset, so the
// raised signal ends the process once it returns, with the status a shell
// shows for that signal.
void RemoveHiddenAndEnd(int signal)
{
  if (!pthread_equal(pthread_self(), g_holding))
  {
    pthread_kill(g_holding, signal);
    return;
  }
  for (SHiddenSlot& slot : g_hidden)
  {
    if (slot.used != 0)
      unlink(slot.path);
  }
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

bool HiddenAsked()
{
  const char* asked = std::getenv("TESSEL_HOST_HIDDEN_TEMPORARIES");
  return asked != nullptr && std::strcmp(asked, "1") == 0;
}

void Report(const std::string& target, int error, const std::string& written)
{
  std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s%s\n", target.c_str(), std::strerror(error),
               written.empty() ? "" : (" (written: " + written + ")").c_str());
}

} // namespace

CHeldOutputs::~CHeldOutputs()
{
  DiscardAll();
}

int CHeldOutputs::Make(const std::string& destination, const std::string& target, int& descriptor)
{
  descriptor = -1;
  if (static_cast<int>(m_files.size()) >= kMostFiles)
  {
    errno = EMFILE;
    return -1;
  }
  SFile file{++m_made, -1, destination, target, "", -1, 0};
  file.descriptor = HiddenAsked() ? -1 : UnnamedFile::Open(destination);
  if (file.descriptor < 0 && (HiddenAsked() || errno == EOPNOTSUPP))
    file.descriptor = MakeHidden(destination, file.hidden, file.slot);
  if (file.descriptor < 0)
    return -1;
  descriptor = fcntl(file.descriptor, F_DUPFD_CLOEXEC, 3);
  if (descriptor < 0)
  {
    const int error = errno;
    Remove(file);
    errno = error;
    return -1;
  }
  TakeOwnerAndMode(file.descriptor, destination);
  m_files.push_back(file);
  return file.number;
}

// The file under a hidden name beside destination, recorded for the signal
// handler before any signal may come.
int CHeldOutputs::MakeHidden(const std::string& destination, std::string& hidden, int& slot)
{
  const CSignalsHeld held;
  int descriptor = -1;
  UnnamedFile::NameBeside(destination, hidden, [&descriptor](const std::string& name) {
    descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor >= 0;
  });
  if (descriptor < 0)
  {
    hidden.clear();
    return -1;
  }
  slot = TakeSlot(hidden);
  if (slot < 0)
  {
    unlink(hidden.c_str());
    close(descriptor);
    hidden.clear();
    errno = ENFILE;
    return -1;
  }
  return descriptor;
}

// The file replacing an existing one keeps who owns it and who may do
// what: a root run over another user's file leaves it theirs. A group the
// process may not give is left as made; the mode is set last, as a change
// of owner clears its set-user-ID bits.
void CHeldOutputs::TakeOwnerAndMode(int descriptor, const std::string& destination)
{
  struct stat existing;
  if (stat(destination.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
    return;
  if (fchown(descriptor, existing.st_uid, existing.st_gid) != 0)
    (void)!fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid);
  fchmod(descriptor, existing.st_mode & 07777);
}

CHeldOutputs::SFile* CHeldOutputs::Find(int number)
{
  const auto found =
    std::find_if(m_files.begin(), m_files.end(), [number](const SFile& file) { return file.number == number; });
  return found != m_files.end() ? &*found : nullptr;
}

void CHeldOutputs::Complete(int number)
{
  SFile* file = Find(number);
  if (file == nullptr)
    return;
  file->turn = ++m_completed;
  // An earlier completed file of the destination would be replaced at once.
  std::vector<int> replaced;
  for (const SFile& other : m_files)
  {
    if (other.number != number && other.turn != 0 && other.destination == file->destination)
      replaced.push_back(other.number);
  }
  for (int other : replaced)
    Discard(other);
}

void CHeldOutputs::Discard(int number)
{
  if (SFile* file = Find(number))
  {
    Remove(*file);
    m_files.erase(m_files.begin() + (file - m_files.data()));
  }
}

bool CHeldOutputs::PlaceAll()
{
  std::vector<SFile> files;
  files.swap(m_files);
  std::stable_sort(files.begin(), files.end(), [](const SFile& a, const SFile& b) { return a.turn < b.turn; });
  std::vector<std::string> written;
  bool placed = true;
  for (SFile& file : files)
  {
    if (file.turn != 0 && placed && !Place(file))
    {
      Report(file.target, errno, ListTargets(written));
      placed = false;
    }
    if (file.descriptor >= 0 || !file.hidden.empty())
      Remove(file);
    else
      written.push_back(file.target);
  }
  return placed;
}

bool CHeldOutputs::Place(SFile& file)
{
  const CSignalsHeld held;
  if (file.hidden.empty())
  {
    if (!UnnamedFile::Place(file.descriptor, file.destination))
      return false;
  }
  else if (rename(file.hidden.c_str(), file.destination.c_str()) != 0)
  {
    return false;
  }
  file.hidden.clear();
  ReleaseSlot(file.slot);
  // A close fails only on file systems that write late (NFS), which cannot
  // hold an unnamed file: the file is in place, but not whole.
  const int descriptor = file.descriptor;
  file.descriptor = -1;
  return close(descriptor) == 0;
}

std::vector<std::string> CHeldOutputs::DiscardAll()
{
  std::vector<std::string> complete;
  for (SFile& file : m_files)
  {
    if (file.turn != 0)
      complete.push_back(file.target);
    Remove(file);
  }
  m_files.clear();
  return complete;
}

void CHeldOutputs::Remove(SFile& file)
{
  if (file.descriptor >= 0)
    close(file.descriptor);
  file.descriptor = -1;
  if (!file.hidden.empty())
    unlink(file.hidden.c_str());
  file.hidden.clear();
  ReleaseSlot(file.slot);
}

void CHeldOutputs::RemoveHiddenOnSignals()
{
  g_holding = pthread_self();
  for (int signal : kStoppingSignals)
  {
    struct sigaction action = {};
    struct sigaction previous = {};
    // A signal ignored by whoever started the process (nohup) stays so.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
      continue;
    action.sa_handler = RemoveHiddenAndEnd;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

std::string CHeldOutputs::ListTargets(const std::vector<std::string>& targets)
{
  std::string list;
  for (std::size_t i = 0; i < targets.size(); ++i)
    list += (i == 0 ? "" : i + 1 == targets.size() ? " and " : ", ") + ("\"" + targets[i] + "\"");
  return list;
}
