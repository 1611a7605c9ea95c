/*
 * Turns the option pairs into typed fields, stopping at the first one it refuses, and checks
 * separately that no output would overwrite an input. Control values stay text here, while frames,
 * channels and rates are parsed and range-checked at once. Read adds to the lists it finds, and a
 * refusal can leave part of an entry in them, so the object is of use only after Read has returned
 * true.
 */
#include "tools/tessel_host/SRenderOptions.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "tools/tessel_host/CCommandLine.h"
#include "tools/tessel_host/HostFiles.h"
#include "tools/tessel_host/HostText.h"

namespace {

// "CONTROL=VALUE": false when there is no '=' or either side is empty.
bool SplitAssignment(const std::string& text, std::string& control, std::string& value)
{
  // The first '=' divides, so "a=b=c" sets control "a" to "b=c".
  const std::size_t at = text.find('=');
  if (at == std::string::npos || at == 0 || at + 1 == text.size())
    return false;
  control = text.substr(0, at);
  value = text.substr(at + 1);
  return true;
}

} // namespace

bool SRenderOptions::Read(const Options& given)
{
  using HostText::ParseInteger;
  // Options are taken in the order given: a second --block replaces the first, while --set,
  // --automate and --cc add up.
  for (const auto& [option, value] : given)
  {
    if (option == "--block")
    {
      if (!ParseInteger(value, 1, HostLimits::kLargestBlock, block))
        return CCommandLine::ReportBadValue(option, value, "a number of frames from 1 to 65536");
    }
    else if (option == "--rate")
    {
      if (!ParseInteger(value, HostLimits::kLowestRate, HostLimits::kHighestRate, rate))
        return CCommandLine::ReportBadValue(option, value, "a rate in Hz from 1000 to 768000");
    }
    else if (option == "--set")
    {
      SControlSetting& setting = settings.emplace_back();
      if (!SplitAssignment(value, setting.control, setting.value))
        return CCommandLine::ReportBadValue(option, value, "CONTROL=VALUE");
    }
    else if (option == "--automate")
    {
      if (!ReadAutomation(option, value))
        return false;
    }
    else if (option == "--cc")
    {
      if (!ReadControlChange(option, value))
        return false;
    }
    else if (option == "--load-state" || option == "--save-state")
    {
      if (value.empty())
        return CCommandLine::ReportBadValue(option, value, "a file");
      (option == "--load-state" ? loadState : saveState) = value;
    }
    else
    {
      return CCommandLine::ReportUnknownOption(option);
    }
  }
  // Changes may be given in any order but are kept by frame. The sort is stable, so two changes on
  // the same frame stay in the order of the command line.
  std::stable_sort(controlChanges.begin(), controlChanges.end(),
                   [](const SControlChange& a, const SControlChange& b) { return a.frame < b.frame; });
  return true;
}

bool SRenderOptions::ReadAutomation(const std::string& option, const std::string& value)
{
  SAutomation& automation = automations.emplace_back();
  std::string range;
  // When there is no assignment, range stays empty and splits into a single part, which the test
  // below refuses as well.
  const bool assigned = SplitAssignment(value, automation.control, range);
  const std::vector<std::string> ends = HostText::Split(range, ':');
  // "gain=0:1" gives control "gain", from "0" and to "1"; a second ':' makes three parts and is
  // refused.
  if (!assigned || ends.size() != 2 || ends[0].empty() || ends[1].empty())
    return CCommandLine::ReportBadValue(option, value, "CONTROL=FROM:TO");
  automation.from = ends[0];
  automation.to = ends[1];
  return true;
}

bool SRenderOptions::ReadControlChange(const std::string& option, const std::string& value)
{
  using HostText::ParseInteger;
  const std::vector<std::string> fields = HostText::Split(value, ':');
  SControlChange change{};
  int32_t frame = 0;
  // The count is tested first, so the fields are indexed only when all four exist. "4800:1:7:100"
  // is frame 4800, channel 1, number 7, value 100. The frame goes through a 32-bit variable
  // because that is what ParseInteger fills, then widens.
  if (fields.size() != 4 || !ParseInteger(fields[0], 0, std::numeric_limits<int32_t>::max(), frame) ||
      !ParseInteger(fields[1], 1, 16, change.channel) || !ParseInteger(fields[2], 0, 127, change.number) ||
      !ParseInteger(fields[3], 0, 127, change.value))
    return CCommandLine::ReportBadValue(option, value, "FRAME:CHANNEL:NUMBER:VALUE, a channel from 1 to 16, a "
                                                       "number and a value from 0 to 127");
  change.frame = frame;
  controlChanges.push_back(change);
  return true;
}

bool SRenderOptions::CheckFiles() const
{
  // The paths are references to this object's own strings, so nothing is copied.
  struct SFile
  {
    const char* role;
    const std::string& path;
  };
  const SFile read[] = {{"the plug-in module", module}, {"the input", input}};
  const SFile written[] = {{"the output", output}, {"the state to save", saveState}};
  for (const SFile& target : written)
  {
    // An empty path means that nothing is to be written there.
    if (target.path.empty())
      continue;
    for (const SFile& source : read)
    {
      if (HostFiles::SameFile(target.path, source.path))
      {
        std::fprintf(stderr, "tessel_host: %s \"%s\" is %s \"%s\": give another file\n", target.role,
                     target.path.c_str(), source.role, source.path.c_str());
        return false;
      }
    }
  }
  // The loops pair written files with read ones only, so the two written files are compared here.
  if (!saveState.empty() && HostFiles::SameFile(output, saveState))
  {
    std::fprintf(stderr, "tessel_host: the output and the state to save are one file \"%s\": give another file\n",
                 output.c_str());
    return false;
  }
  return true;
}
