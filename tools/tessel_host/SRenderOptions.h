#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/tessel_host/HostLimits.h"

struct SControlSetting
{
  std::string control;
  std::string value;
};

struct SAutomation
{
  std::string control;
  std::string from;
  std::string to;
};

struct SControlChange
{
  int64_t frame;
  int32_t channel;
  int32_t number;
  int32_t value;
};

// What render is told, and the editor shares: the files, the block and rate,
// the controls to set and move, the MIDI control changes and the states.
//
// Threads: the main thread, which reads the command line and then runs the
// command with them.
struct SRenderOptions
{
  using Options = std::vector<std::pair<std::string, std::string>>;

  // Reads the options; false (reported) for anything it does not
  // understand. Control values are read once the plug-in is loaded.
  bool Read(const Options& given);

  // No file is written over one that is read, nor written twice: false
  // (reported) when the output or the state to save is the module, the
  // input or the other. (Saving the state over the one loaded is fine: it is
  // read first.)
  bool CheckFiles() const;

  std::string module;
  std::string input;
  std::string output;
  int32_t block = HostLimits::kDefaultBlock;
  int32_t rate = 0; // 0: the input's
  std::vector<SControlSetting> settings;
  std::vector<SAutomation> automations;
  std::vector<SControlChange> controlChanges;
  std::string loadState;
  std::string saveState;

private:
  bool ReadAutomation(const std::string& option, const std::string& value);
  bool ReadControlChange(const std::string& option, const std::string& value);
};
