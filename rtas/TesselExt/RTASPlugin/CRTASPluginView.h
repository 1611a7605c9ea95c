#pragma once

#include "platform/HostLibrary/CCustomView.h"

namespace Tessel::Audio::Plugin {
class IPluginGUI;
} // namespace Tessel::Audio::Plugin

namespace TesselExt::RTASPlugin {

// The view an effect process hands the host: it carries the editor (not
// owned; may be null). The editor draws itself in its own window over the
// host's (CRTASPluginViewHelper), so the view paints nothing.
class CRTASPluginView : public Tessel::Platform::HostLibrary::CCustomView
{
public:
  explicit CRTASPluginView(Tessel::Audio::Plugin::IPluginGUI* editor) : m_editor(editor) {}

  void Draw(const Tessel::Platform::HostLibrary::SViewRect& area) override;
  Tessel::Audio::Plugin::IPluginGUI* GetEditor() const { return m_editor; }

private:
  Tessel::Audio::Plugin::IPluginGUI* m_editor;
};

} // namespace TesselExt::RTASPlugin
