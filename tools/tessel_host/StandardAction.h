#pragma once

// Ends the process by the signal, as the system ends it when nobody takes
// the signal: its handler reset to the standard action, the signal let
// through on this thread and raised. A signal whose standard action does
// not end the process is never asked for; should one not end it, the
// process exits with 128 + the signal, as a shell shows an ending by it.
// Async-signal-safe.
[[noreturn]] void EndByStandardAction(int signal);
