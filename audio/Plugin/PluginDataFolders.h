#pragma once

namespace Tessel::Audio::Plugin {

// The folders where a plug-in finds its files. Paths are handed out as
// array-new strings that the caller frees with delete[].
//
// The plug-in is the loaded module (shared library or executable) that
// contains the code address pluginCode; null stands for this audio library.
// As every framework library is a module of its own, a plug-in built as a
// module of its own passes an address of its own code (a function of
// internal linkage, which no other module stands in for).

// The plug-in's data folder: the module's folder joined with the module's
// file name without its extension, followed by " data" (for
// /usr/lib/plugins/Phaser.so, /usr/lib/plugins/Phaser data). Empty when the
// loader does not tell the module's path.
char* GetPluginDataFolder(const void* pluginCode = nullptr);

// The user's folder for settings: $XDG_CONFIG_HOME when it holds an absolute
// path, else the home folder joined with ".config". Null when there is no
// home folder either.
char* GetUserPreferencesFolder();

// The plug-in's per-user folder: the preferences folder, the maker name and
// the module's file name without its extension, created where missing. Null
// when there is no preferences folder or the module's path is unknown.
char* GetUserDataFolder(const char* maker, const void* pluginCode = nullptr);

// The folder base/first/second, creating each of the three that is missing
// with permissions 0700; failures are ignored (later writes there fail).
// Null for an empty base: the chain is never made relative to the working
// folder.
char* MakeFolderChain(const char* base, const char* first, const char* second);

} // namespace Tessel::Audio::Plugin
