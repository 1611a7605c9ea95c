#pragma once

namespace Tessel::Platform::Gfx {

// Where the layer reports bad input and failed files: one line of text, no
// trailing newline. The default writes "gfx: <message>" to stderr. The layer
// links nothing of the framework; the framework installs its own handler.
using LogHandler = void (*)(const char* message);

// Installs handler (null restores the default) and answers the one it
// replaces. Any thread; the handler may be called from any thread that uses
// the layer.
LogHandler SetLogHandler(LogHandler handler);

// Formats with printf rules and hands the line to the handler.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Tessel::Platform::Gfx
