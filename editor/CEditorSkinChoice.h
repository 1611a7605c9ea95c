#pragma once

#include <functional>

#include "foundation/Core/CCharString.h"

namespace Tessel::GUI {
class IWidget;
} // namespace Tessel::GUI

namespace Tessel::Serialization {
class IReadDataStream;
class ISerializable;
class IWriteDataStream;
} // namespace Tessel::Serialization

namespace Tessel::Audio::Plugin {

class CGUIConnections;

// Which skin the editor shows: the preset's own skin or the global one, the
// fallbacks when a skin cannot be loaded, and that choice in the editor's
// state. It knows the skin window as a widget (its place, its view) and by
// its state; the alerts and the file panel show over the container. The
// editor owns it and the objects it refers to; the build is the editor's
// (it publishes the built-in actions), given as a function that builds the
// current skin file and tells whether it loaded.
//
// Threads: the GUI thread, as the editor's callers are.
class CEditorSkinChoice
{
public:
  using Build = std::function<bool()>;

  // The titles of the file panels that choose a skin, for the skin every
  // instance shares and for the current preset's own.
  static constexpr const char* kChooseGlobalSkinTitle = "Choose global skin";
  static constexpr const char* kChoosePresetSkinTitle = "Choose skin for current preset";

  // The preset follows the global skin; the data folder is the plug-in's.
  CEditorSkinChoice(const CGUIConnections& connections, GUI::IWidget& skinWindow,
                    Serialization::ISerializable& skinWindowState, GUI::IWidget& container, Build build);
  CEditorSkinChoice(const CEditorSkinChoice&) = delete;
  CEditorSkinChoice& operator=(const CEditorSkinChoice&) = delete;

  bool IsUsingDefault() const { return m_useDefault; }
  void SetUsingDefault(bool useDefault) { m_useDefault = useDefault; }
  const Core::CCharString& GetSkinFile() const { return m_skinFile; }
  void SetSkinFile(const Core::CCharString& file) { m_skinFile = file; }
  const Core::CCharString& GetDataFolder() const { return m_dataFolder; }
  void SetDataFolder(const char* folder) { m_dataFolder = folder; }

  // The preset's own skin, else the global one. A skin that fails is
  // reported and the user may choose another; cancelled, the global skin,
  // then the factory skin. False only when even that fails. A skin that
  // loads while the global one is in use becomes the global skin.
  bool LoadWithFallback();
  // Asks for a skin file until one loads (true) or the user cancels.
  bool ChooseFile();
  // The menu's "Use Global Skin" and "Set Preset Skin...".
  void UseGlobal();
  void SetPresetSkin();
  // The global skin path, when there are default settings.
  bool TakeGlobalFile();

  // The choice in the editor's state (a path inside the data folder kept
  // relative), then the skin window's own state.
  void WriteState(Serialization::IWriteDataStream& stream) const;
  void ReadState(const Serialization::IReadDataStream& stream);

private:
  // The chain after a skin failed and no other was chosen: the global skin
  // (unless that was the one), then the factory skin, each failure
  // reported. False when even the factory skin fails.
  bool LoadFallbacks();
  // A loaded skin of the global choice becomes the stored global skin;
  // without storeUnchanged, only when it is another than the one stored.
  bool KeepLoadedSkin(bool storeUnchanged);
  // An alert over the container.
  void ShowAlert(const char* text, bool error);
  // A history step when there is a history.
  void RecordHistoryStep();

  const CGUIConnections& m_connections;
  GUI::IWidget& m_skinWindow;
  Serialization::ISerializable& m_skinWindowState;
  GUI::IWidget& m_container;
  Build m_build;
  bool m_useDefault = true;
  Core::CCharString m_skinFile;
  Core::CCharString m_dataFolder;
};

} // namespace Tessel::Audio::Plugin
