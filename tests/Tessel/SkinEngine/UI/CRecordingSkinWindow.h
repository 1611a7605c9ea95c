#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/ISkinWindow.h"
#include "foundation/Core/CEventProvider.h"
#include "graphics/I2DGraphics.h"
#include "gui/native/GUI/CCustomWidget.h"

namespace Tessel::SkinEngine::Testing {

// A skin window reduced to what the skin's root element asks of it: a plain
// native widget that records every call of the skin window interface
// ("name <text>", "show info 1", ...; a null text as "(none)"), keeps the
// opacity and the loaded flag, and draws the background it is given.
class CRecordingSkinWindow : public GUI::CCustomWidget, public virtual ISkinWindow
{
public:
  explicit CRecordingSkinWindow(ISkinUI& skin) : CCustomWidget(false), m_skin(skin) {}

  void SetSkinAuthor(const char* author) override { Record("author", author); }
  void SetSkinComment(const char* comment) override { Record("comment", comment); }
  void SetSkinName(const char* name) override { Record("name", name); }
  void SetRequiredEngineVersion(const char* version) override { Record("required version", version); }
  void SetEngineVersion(const char* version) override { Record("engine version", version); }
  void SetShowInfo(bool show) override { calls.push_back(std::string("show info ") + (show ? "1" : "0")); }
  void SetShowWarnings(bool show) override { calls.push_back(std::string("show warnings ") + (show ? "1" : "0")); }
  ISkinUI& GetSkinUI() override { return m_skin; }
  void SetRefreshPriority(int priority) override
  {
    calls.push_back("refresh priority " + std::to_string(priority));
    m_skin.SetRefreshPriority(priority);
  }
  bool IsLoaded() const override { return loaded; }
  Core::IEventProvider& GetLoadedEvent() override { return loadedEvent; }
  void SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics) override
  {
    calls.push_back("background");
    background = std::move(graphics);
    if (background != nullptr)
      background->SetSize(GetSize());
  }
  void SetOpacity(float value) override
  {
    calls.push_back("opacity " + std::to_string(value));
    opacity = value;
  }
  float GetOpacity() const override { return opacity; }
  Graphics::I2DGraphics* GetGraphics() override { return background.get(); }

  // Sets the flag and fires the event, as a window does once its skin runs.
  void SetLoaded(bool value)
  {
    loaded = value;
    loadedEvent.Notify();
  }

  std::vector<std::string> calls;
  std::unique_ptr<Graphics::I2DGraphics> background;
  float opacity = 1.0f;
  bool loaded = false;
  Core::CEventProvider loadedEvent;

private:
  void Record(const char* what, const char* text)
  {
    calls.push_back(std::string(what) + " " + (text != nullptr ? text : "(none)"));
  }

  ISkinUI& m_skin;
};

} // namespace Tessel::SkinEngine::Testing
