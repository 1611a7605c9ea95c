#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Tessel::SkinEngine {

class ISkinWindow;

// Turns one skin file into the widget tree and the model objects of a skin
// window, driving the parser over the file twice. The pre-parse declares to
// the model's exposure every identifier the skin refers to, and creates
// nothing, so that only what the skin needs gets published; the parse
// builds: SKIN sets up the window, its background and the root layout cell,
// every other element of the skin language becomes a widget, a cell, a
// style or a model object, and the end of SKIN resolves every binding by
// identifier and opens the widgets.
//
// Each pass starts from the parser's own elements alone, so nothing of one
// pass is left registered in the next. Messages go to the log; a failing
// element fails its pass but the rest of the file is still read, so that
// every error is reported.
//
// Ownership: the element handler. The log, the parser, the window and the
// resources are not owned and must outlive the factory; what a build makes
// belongs to the window's skin UI.
//
// Threads: the GUI thread.
class CSkinUIFactory
{
public:
  // The skin language version of this engine, handed to the window.
  static constexpr const char* kEngineVersion = "1.7";
  static constexpr const char* kRootElement = "SKIN";

  // Ready for a pass, the parse pass's elements registered.
  CSkinUIFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinWindow& window,
                 GUI::CResourcesManager* resources);
  // Reset.
  ~CSkinUIFactory();
  CSkinUIFactory(const CSkinUIFactory&) = delete;
  CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;

  // Back to the default handler state, queued openings deleted unrun,
  // stacks emptied, the model factory cleaned.
  void Reset();
  // SKIN, then the handler's parse-pass elements.
  void RegisterElementHandlers();

  // The pre-parse pass; its success is remembered for Parse.
  bool PreParse(const char* path);
  // The parse pass, preceded by a pre-parse unless a successful one is
  // pending. False, with a fatal error logged, when either pass fails.
  bool Parse(const char* path);

  // SKIN's start: the window's texts, flags and refresh priority, its
  // background and root cell, the text style and the handler's state, the
  // window's opacity, and "window.opacity" and "window.loaded" published
  // when something refers to them.
  bool OpenSkin(const Containers::IConstNamedAttributes& attributes);
  // SKIN's end: pops what the start pushed, then builds the widgets.
  bool CloseSkin();

  CSkinUIElementsHandler& GetHandler() { return m_handler; }

private:
  // The background drawer with the content's default size, and whether it
  // can grow with the window.
  struct SBackground;
  SBackground MakeBackground(const Containers::IConstNamedAttributes& attributes);
  // The window's own texts and flags.
  void ApplyWindowAttributes(const Containers::IConstNamedAttributes& attributes);
  // The root cell, registered with the skin UI, with the background as a
  // light widget in it or drawn by the window; null when no cell was made.
  // A failed step clears result.
  Layout::IGroupLayoutCell* MakeRootCell(const Containers::IConstNamedAttributes& attributes,
                                         SBackground& background, bool lightMode, bool& result);
  // "window.opacity" applied; the opacity the skin starts with.
  float ApplyWindowOpacity(const Containers::IConstNamedAttributes& attributes);
  bool PublishWindowObjects(float opacity);
  void PrepareParser();

  CoreUtilities::CMemMessageLog* m_log;
  CSkinParser* m_parser;
  bool m_preParsed = false;
  ISkinWindow& m_window;
  bool m_rootLayerPushed = false;
  CSkinUIElementsHandler m_handler;
};

} // namespace Tessel::SkinEngine
