#pragma once

#include "audio/Plugin/IPluginGUI.h"

namespace TesselExt::RTASPlugin::Testing {

// The editor of the test module's instances (CTestEditor.mm): one picture,
// "test-skin.png" in the Skins folder of the module's data folder, in a view
// of the picture's size. The tests reach it through the instance's core
// (static_cast from its IPluginGUI) and drive what a skin would: its size
// and opacity, each change announced. Its context menu saves the picture
// through a save panel ("Save Picture...", also under "More").
class ITestEditor : public Tessel::Audio::Plugin::IPluginGUI
{
public:
  static constexpr char kSkinFile[] = "test-skin.png";

  // Sets the size (the picture's view follows) and fires size changed, also
  // when the size is the same.
  virtual void Resize(const Tessel::Core::C2DSize& size) = 0;
  // Sets the opacity and fires opacity changed.
  virtual void ChangeOpacity(float opacity) = 0;
  // The editor's own view (null before the first Open) and the view it is
  // in (null while closed).
  virtual Tessel::GUI::SNativeView* GetView() = 0;
  virtual Tessel::GUI::SNativeView* GetParentView() = 0;
};

} // namespace TesselExt::RTASPlugin::Testing
