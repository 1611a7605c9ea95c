#pragma once

namespace Tessel::SkinEngine {

// A template replay paused at its inner-content marker. Its owner continues
// it once, at the end of the element that used the template, then deletes
// it; deleting it earlier drops the rest of the template.
class IParsedTemplateInstance
{
public:
  // Replays the rest of the template: true when it finished, false when it
  // paused at a further marker.
  virtual bool Continue() = 0;
  virtual ~IParsedTemplateInstance() = default;
};

} // namespace Tessel::SkinEngine
