/*
 * Turns the argument vector of main into a command, its files and its option pairs, checks the
 * files against what a command expects, and prints the usage. The constructor takes only the
 * command; the files, options and help flag are filled by Split, so it has to run before HasFiles
 * or TakeOption can tell anything. Options are not judged here: the commands read the pairs and
 * come back to the Report functions for the wording. The usage texts hang on one table, which also
 * decides what counts as a command.
 */
#include "tools/tessel_host/CCommandLine.h"

#include <algorithm>
#include <cstdlib>

#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/StandardOutput.h"

// With no argument after the program's name the command is "", which IsCommand refuses. The vector
// is kept by pointer, so it has to outlive this object.
CCommandLine::CCommandLine(int argc, char** argv)
  : m_argc(argc), m_argv(argv), m_command(argc >= 2 ? argv[1] : "")
{
}

// One pass from left to right, appending to the files and options, so a second call would add
// everything again. With "render a.so --rate 48000 in.wav" the files are "a.so" and "in.wav", and
// the one option is "--rate" with "48000".
void CCommandLine::Split()
{
  for (int i = 2; i < m_argc; ++i)
  {
    const std::string argument = m_argv[i];
    // Tested before the dashes are, as "-h" has only one and would be taken for a file. A help
    // word that stands where an option's value is due is not seen here: "--set --help" gives --set
    // the value "--help".
    if (IsHelp(argument))
    {
      m_help = true;
      continue;
    }
    // An empty argument, a lone "-" and "-5" all fail this test and count as files; HasFiles
    // refuses the empty one later.
    if (argument.compare(0, 2, "--") != 0)
    {
      m_files.push_back(argument);
      continue;
    }
    // These must not reach the line that takes the next argument, or "--verbose a.so" would
    // swallow the module as a value.
    if (argument == kVerbose || argument == kNoWatch)
    {
      m_options.emplace_back(argument, "");
      continue;
    }
    // The last word gets an empty value, which the command refuses as it
    // reads its options: as unknown, or as a value it needs.
    m_options.emplace_back(argument, i + 1 < m_argc ? m_argv[++i] : "");
  }
}

bool CCommandLine::TakeOption(const std::string& option)
{
  // Every entry of that name goes, not just the first, and the others keep their order. The result
  // is the new end of the kept entries, equal to the old end when nothing matched.
  const auto given = std::remove_if(m_options.begin(), m_options.end(),
                                    [&](const auto& entry) { return entry.first == option; });
  // Worked out before the erase, which makes the iterator invalid.
  const bool taken = given != m_options.end();
  m_options.erase(given, m_options.end());
  return taken;
}

bool CCommandLine::HasFiles(std::initializer_list<const char*> kinds) const
{
  // An initializer_list has no index operator; its begin is a pointer, which has.
  const char* const* kind = kinds.begin();
  // The smaller of the two counts keeps both indexes in range, whether files are missing or there
  // are too many. Empty names are thus told before a wrong count.
  const std::size_t given = std::min(kinds.size(), m_files.size());
  for (std::size_t i = 0; i < given; ++i)
    if (m_files[i].empty())
      return ReportFiles(std::string("the ") + kind[i] + " given is an empty name");
  // The number of files given is also the index of the first kind missing: with three kinds and
  // two files, it names kind[2].
  if (m_files.size() < kinds.size())
    return ReportFiles(std::string("no ") + kind[m_files.size()] + " given");
  // Names the first surplus file only, the one just past the last kind.
  if (m_files.size() > kinds.size())
    return ReportFiles("\"" + m_files[kinds.size()] + "\" is one file too many");
  return true;
}

bool CCommandLine::ReportFiles(const std::string& what) const
{
  // The value returned is false in every case, so that HasFiles can report and fail in one
  // statement.
  std::fprintf(stderr, "tessel_host: %s: %s (tessel_host --help tells the usage)\n", m_command.c_str(), what.c_str());
  return false;
}

bool CCommandLine::IsHelp(const std::string& argument)
{
  return argument == "--help" || argument == "-h";
}

bool CCommandLine::ReportUnknownOption(const std::string& option)
{
  std::fprintf(stderr, "tessel_host: unknown option \"%s\" (tessel_host --help lists them)\n", option.c_str());
  return false;
}

bool CCommandLine::ReportBadValue(const std::string& option, const std::string& value, const std::string& expected)
{
  // An empty value is what Split leaves for an option that came last, so the line asks for a value
  // instead of quoting nothing.
  if (value.empty())
    std::fprintf(stderr, "tessel_host: option \"%s\" needs a value: give %s\n", option.c_str(), expected.c_str());
  else
    std::fprintf(stderr, "tessel_host: option %s: cannot read \"%s\": give %s\n", option.c_str(), value.c_str(),
                 expected.c_str());
  return false;
}

namespace {

// The option of the commands that load a plug-in.
constexpr char kNoWatchUsage[] =
  "  --no-watch                       loads the plug-in in the host's own process, not in a child process\n"
  "                                   it watches, so that a debugger sees what the plug-in does (a host run\n"
  "                                   under one is not watched); what ends the plug-in then ends the host\n";

// Each command's part of the usage: its line, then what it does, its
// options and what users trip over.
void PrintInfoUsage(std::FILE* stream)
{
  std::fprintf(stream,
               "info: the plug-in's names, effect types and host controls, each with its steps, range and default\n"
               "info options:\n"
               "%s",
               kNoWatchUsage);
}

void PrintGenerateUsage(std::FILE* stream)
{
  // The figures come from HostLimits, so the text follows when the defaults change; %g prints
  // whole seconds without decimals.
  std::fprintf(stream,
               "generate: a test chord to render (%g seconds at %d Hz unless told otherwise, 32-bit float WAV)\n",
               HostLimits::kDefaultSeconds, HostLimits::kSampleRate);
}

void PrintRenderUsage(std::FILE* stream)
{
  // The text is a format: its placeholders take the arguments below strictly in order, the two
  // block sizes, the two rates, then the shared --no-watch text. A percent sign meant for the
  // reader has to be doubled, as in "0 %%".
  std::fprintf(
    stream,
    "render: the input through the plug-in, block by block, into a 32-bit float WAV\n"
    "render options (before or after the files):\n"
    "  --block FRAMES                   frames per block, 1 to %d (default %d)\n"
    "  --rate HZ                        the plug-in's and the output's sample rate, %d to %d (default: the input's)\n"
    "  --set CONTROL=VALUE              sets a control, by number or name, to a number in its units or one of\n"
    "                                   the texts info lists (repeatable; a number beyond the range is clamped)\n"
    "  --automate CONTROL=FROM:TO       moves a control from one value to another over the file\n"
    "  --cc FRAME:CHANNEL:NUMBER:VALUE  sends a MIDI control change at a frame of the file\n"
    "  --load-state FILE                restores a saved state chunk before rendering\n"
    "  --save-state FILE                saves the state chunk after rendering\n"
    "%s"
    "Files are replaced only once the run has ended well, and only regular files that may be written\n"
    "(links are followed); an output is never one of the files read.\n"
    "The phaser's Wet starts at 0 %%: until it is set, only the dry sound is heard, so a\n"
    "single --set of another control changes nothing audible.\n"
    "A MIDI control change moves the parameter that the plug-in's state maps it to\n"
    "(a mapping saved in a state, given with --load-state); the default state maps none.\n",
    HostLimits::kLargestBlock, HostLimits::kDefaultBlock, HostLimits::kLowestRate, HostLimits::kHighestRate,
    kNoWatchUsage);
}

void PrintEditorUsage(std::FILE* stream)
{
  // No arguments follow this format, so a percent sign added to the text has to be doubled.
  std::fprintf(
    stream,
    "editor: the plug-in's editor in a window of the host, then the controls and the state, as render\n"
    "editor options (and render's --rate, --set, --load-state, --save-state, --no-watch):\n"
    "  --snapshot FILE.png              writes what the editor shows once it has drawn (after the script)\n"
    "  --script FILE                    plays the steps of the file, one a line (# starts a comment):\n"
    "      click X,Y | double-click X,Y | right-click X,Y   at a point of the editor, from its top-left\n"
    "      drag X,Y DX,DY [shift] [control] [alt]          presses there, moves by DX,DY, lets go\n"
    "      wheel X,Y STEPS                                 turns the wheel, up when STEPS is positive\n"
    "      choose TITLE                                    the item of the open pop-up menu (\"A > B\": of A's submenu)\n"
    "                                                      (a click that opened it holds its button until then)\n"
    "      answer PATH | cancel                            the open file panel\n"
    "      ok                                              the open alert's default button\n"
    "      wait MILLISECONDS | snapshot FILE.png\n"
    "  --step-limit SECONDS             how long a step may wait for a menu or panel, or for one to close (default 10)\n"
    "  --verbose                        also prints GNUstep's own notes (window manager, X errors) and what a\n"
    "                                   step waits for (a menu, panel or alert to open, one to close) as it begins\n"
    "Without --snapshot or --script the editor runs until its window is closed. It shows on DISPLAY; without\n"
    "one, the host starts an X server of its own (Xvfb, package xvfb) for the run, which then needs\n"
    "--snapshot or --script. Input reaches the editor through the display as a user's does (XTEST).\n"
    "A step that leaves a menu, panel or alert open ends the run with an error after the step limit.\n"
    "An alert or file panel that the editor shows while it opens (a skin that fails) is printed, and is\n"
    "answered by the script's first steps (ok, answer, cancel); else the run ends with an error after\n"
    "the step limit.\n");
}

// One row for each command: the name as typed, its usage line, and the function that prints the
// rest.
struct SCommandUsage
{
  const char* name;
  const char* line;
  void (*print)(std::FILE* stream);
};

// The order here is the order of the full usage. A command without a row is unknown to IsCommand
// and absent from the help.
constexpr SCommandUsage kCommandUsages[] = {
  {"info", "tessel_host info <plug-in module>", PrintInfoUsage},
  {"generate", "tessel_host generate <output.wav> [--seconds S] [--rate HZ]", PrintGenerateUsage},
  {"render", "tessel_host render <plug-in module> <input.wav> <output.wav> [options]", PrintRenderUsage},
  {"editor", "tessel_host editor <plug-in module> [options]", PrintEditorUsage},
};

// An exact name prints that command's part alone and returns; "" or an unknown name falls through
// to all the lines first, then all the parts.
void WriteUsage(std::FILE* stream, const std::string& command)
{
  for (const SCommandUsage& usage : kCommandUsages)
  {
    if (command == usage.name)
    {
      std::fprintf(stream, "usage: %s\n", usage.line);
      usage.print(stream);
      return;
    }
  }
  // Only the first line carries the word; the seven blanks that replace it are as wide as "usage:
  // ", so the lines stay aligned.
  const char* lead = "usage: ";
  for (const SCommandUsage& usage : kCommandUsages)
  {
    std::fprintf(stream, "%s%s\n", lead, usage.line);
    lead = "       ";
  }
  std::fprintf(stream, "%stessel_host --help [command]\n", lead);
  for (const SCommandUsage& usage : kCommandUsages)
    usage.print(stream);
}

} // namespace

bool CCommandLine::IsCommand(const std::string& name)
{
  for (const SCommandUsage& usage : kCommandUsages)
    if (name == usage.name)
      return true;
  return false;
}

// Made in memory, the usage reaches the output in one write whose failure
// keeps its reason (StandardOutput::Write).
void CCommandLine::PrintUsage(const std::string& command)
{
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* usage = open_memstream(&text, &size);
  // Without a memory stream the usage still goes out, straight to stdout.
  if (usage == nullptr)
  {
    WriteUsage(stdout, command);
    return;
  }
  WriteUsage(usage, command);
  // The stream sets text and size when it is flushed or closed, so neither may be read before
  // this.
  std::fclose(usage);
  StandardOutput::Write(text, size);
  // The buffer was allocated by open_memstream and belongs to the caller, even after the stream is
  // closed.
  std::free(text);
}
