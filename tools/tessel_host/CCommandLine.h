#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A command's arguments: its files and its options with their values, each
// in the order given, wherever the options stand. An argument beginning
// with "--" is an option and takes the next as its value, but for --help,
// which asks for the usage, and --verbose and --no-watch, which stand
// alone. An option
// given last has an empty value: only the command knows whether it is one
// of its own, and every option that takes a value refuses an empty one
// (ReportBadValue says it needs a value).
//
// Threads: the main thread, as main reads its arguments; the usage and the
// reports go to the standard streams.
class CCommandLine
{
public:
  using Options = std::vector<std::pair<std::string, std::string>>;

  static constexpr char kVerbose[] = "--verbose";
  static constexpr char kNoWatch[] = "--no-watch";

  // The command line as main has it; the command is the first argument.
  CCommandLine(int argc, char** argv);

  // Splits the arguments after the command.
  void Split();

  const std::string& GetCommand() const { return m_command; }
  // The whole command line, to run the program again.
  char** GetArguments() const { return m_argv; }
  bool AsksForHelp() const { return m_help; }
  const std::vector<std::string>& GetFiles() const { return m_files; }
  const Options& GetOptions() const { return m_options; }
  // Whether the option was given; it is taken out of the options.
  bool TakeOption(const std::string& option);

  // Whether the command has a file of each kind named (its files in the
  // order its usage gives them: "plug-in module", "input file"...), none of
  // them empty; when not, says in one line which is missing, empty or one
  // too many, as ReportUnknownOption says what is unknown.
  bool HasFiles(std::initializer_list<const char*> kinds) const;

  static bool IsHelp(const std::string& argument);
  static bool IsCommand(const std::string& name);
  // The usage of the command named, or of them all ("" or a name that is no
  // command's), to the standard output.
  static void PrintUsage(const std::string& command = "");
  // Each reports and returns false.
  static bool ReportUnknownOption(const std::string& option);
  static bool ReportBadValue(const std::string& option, const std::string& value, const std::string& expected);

private:
  bool ReportFiles(const std::string& what) const;

  int m_argc;
  char** m_argv;
  std::string m_command;
  bool m_help = false;
  std::vector<std::string> m_files;
  Options m_options;
};
