#pragma once

#include <csignal>
#include <sys/resource.h>

namespace Tessel::Testing {

// Sets a fixed range of RLIMIT_FSIZE for the scope: writes past it fail with
// EFBIG (SIGXFSZ is ignored meanwhile), for root as well. The limit is the
// process's: no other thread should write files meanwhile.
class CFileSizeLimit
{
public:
  explicit CFileSizeLimit(rlim_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~CFileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace Tessel::Testing
