#pragma once

#include "audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Tessel::Audio::Plugin {

// The plug-in's file paths, computed once at construction:
//
//   D/Model/model.model, D/Model/shared.model, D/manual.pdf,
//   D/Skins/default.xml, D/Presets/factory.presets, U/global.pref
//
// with D the plug-in data folder and U the per-user folder for the maker
// "Quorvane" (see PluginDataFolders.h), which is created on disk here. A
// path whose folder is unknown stays empty. pluginCode is an address inside
// the plug-in's module (null: this audio library); a plug-in module of its
// own derives a class whose default constructor passes its own address.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
  static constexpr const char* kMakerName = "Quorvane";

  explicit CAudioPluginDllFilePaths(const void* pluginCode = nullptr);
};

} // namespace Tessel::Audio::Plugin
