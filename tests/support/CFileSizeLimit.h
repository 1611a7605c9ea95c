#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Tessel::Testing {

// Sets a fixed RLIMIT_FSIZE for the scope: writes past it fail with EFBIG
// (SIGXFSZ is ignored meanwhile), for root as well, so a test can make a
// save fail half-way. The limit is the whole process's.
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
