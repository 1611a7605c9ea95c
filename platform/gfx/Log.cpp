/*
 * Formats each message into a stack buffer and passes it to one process-wide handler, held
 * atomically so it can be swapped while other threads log.
 */
#include "platform/gfx/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace Tessel::Platform::Gfx {

namespace {

void WriteToStderr(const char* message)
{
  std::fprintf(stderr, "gfx: %s\n", message);
}

std::atomic<LogHandler> g_handler{&WriteToStderr};

} // namespace

LogHandler SetLogHandler(LogHandler handler)
{
  return g_handler.exchange(handler ? handler : &WriteToStderr);
}

void LogMessage(const char* format, ...)
{
  // Longer messages are cut to 511 characters.
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  g_handler.load()(line);
}

} // namespace Tessel::Platform::Gfx
