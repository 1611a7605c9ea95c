#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/gui/OpenGL/CGLTestContext.h"
#include "tests/support/DisplayRequired.h"

namespace Tessel::Testing {

// Tests that draw: the shared GL context current, in GL's initial drawing
// state (which the objects may leave changed, like the polygon mode). Skipped
// without an X display, failed when there is one but GL does not work.
class CGLTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (std::getenv("DISPLAY") == nullptr)
      TESSEL_SKIP_WITHOUT_DISPLAY("no X display: run the tests under scripts/with-display.sh");
    std::string reason;
    ASSERT_TRUE(CGLTestContext::MakeCurrent(reason)) << reason;
    m_current = true;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    while (glGetError() != GL_NO_ERROR)
    {
    }
  }

  void TearDown() override
  {
    if (m_current)
    {
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the drawing left a GL error";
    }
  }

private:
  bool m_current = false;
};

} // namespace Tessel::Testing
