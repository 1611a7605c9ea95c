#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/Tessel/SkinEngine/UI/CHostedHandlerRig.h"
#include "tests/graphics/TestPictures.h"

namespace Tessel::SkinEngine::Testing {

// Skins parsed into a light host whose root container lays them out, as a
// skin window gives them; pictures written into the skin's folder, each
// pixel telling the picture (its tag) and the frame it lies in.
class CImageControlsTest : public ::testing::Test, protected CHostedHandlerRig
{
protected:
  // Parses the skin: every handler succeeded and none had anything to say.
  void Parse(const std::string& elements)
  {
    ASSERT_TRUE(rig.Parse("<SKIN>" + elements + "</SKIN>"));
    for (const std::string& message : Messages(rig.log))
      EXPECT_EQ(message.rfind("I: ", 0), 0u) << message;
  }
  // Then resolves the bindings and lays the skin out.
  void Build(const std::string& elements)
  {
    Parse(elements);
    ASSERT_TRUE(rig.handler.BuildWidgets());
  }
};

// The drawer's pixels over a cleared 16 x 16 target.
template <typename Widget>
std::unique_ptr<Tessel::Testing::CTarget> Drawn(Widget& widget)
{
  auto target = std::make_unique<Tessel::Testing::CTarget>(16, 16);
  widget.GetGraphics()->Draw(*target->surface, nullptr);
  return target;
}

} // namespace Tessel::SkinEngine::Testing
