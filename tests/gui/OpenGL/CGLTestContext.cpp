// Builds one GLX context that draws into an offscreen framebuffer object, and binds it for
// whichever thread asks. The connection, window, context and framebuffer come from Create, whose
// result sits in a function-local static and is not released here. A failed creation is kept as
// text, so later calls report the same reason instead of trying again. The macro must stand before
// the GL headers, since glext.h declares prototypes such as glGenFramebuffers only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "tests/gui/OpenGL/CGLTestContext.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdlib>

namespace Tessel::Testing {

namespace {

// A non-empty failure marks the whole as unusable, even though display, window or context may
// already be set by then.
struct SContext
{
  Display* display = nullptr;
  GLXContext context = nullptr;
  Window window = 0;
  std::string failure;
};

SContext Create()
{
  SContext made;
  // The tests assert what the software pipeline hands back.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  made.display = XOpenDisplay(nullptr);
  if (made.display == nullptr)
  {
    made.failure = "cannot open the X display (run under scripts/with-display.sh)";
    return made;
  }
  int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* visual = glXChooseVisual(made.display, DefaultScreen(made.display), attributes);
  if (visual == nullptr)
  {
    made.failure = "no RGB visual with a depth buffer";
    return made;
  }
  const Window root = RootWindow(made.display, visual->screen);
  XSetWindowAttributes windowAttributes{};
  // A window whose visual differs from the root's needs a colormap made for that visual;
  // inheriting the root's would be a BadMatch error.
  windowAttributes.colormap = XCreateColormap(made.display, root, visual->visual, AllocNone);
  made.window = XCreateWindow(made.display, root, 0, 0, CGLTestContext::kSize, CGLTestContext::kSize, 0,
                              visual->depth, InputOutput, visual->visual, CWColormap, &windowAttributes);
  made.context = glXCreateContext(made.display, visual, nullptr, True);
  XFree(visual);
  if (made.context == nullptr || !glXMakeCurrent(made.display, made.window, made.context))
  {
    made.failure = "cannot create or bind a GLX context";
    return made;
  }

  // The binding made here belongs to the context, so it is still in place when MakeCurrent binds
  // the context again.
  GLuint framebuffer = 0;
  GLuint colors = 0;
  GLuint depths = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colors);
  glBindRenderbuffer(GL_RENDERBUFFER, colors);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, CGLTestContext::kSize, CGLTestContext::kSize);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colors);
  glGenRenderbuffers(1, &depths);
  glBindRenderbuffer(GL_RENDERBUFFER, depths);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, CGLTestContext::kSize, CGLTestContext::kSize);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depths);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    made.failure = "the framebuffer object is incomplete";
  return made;
}

} // namespace

bool CGLTestContext::MakeCurrent(std::string& reason)
{
  static const SContext context = Create();
  reason = context.failure;
  if (!reason.empty())
    return false;
  if (!glXMakeCurrent(context.display, context.window, context.context))
  {
    reason = "cannot bind the GLX context";
    return false;
  }
  return true;
}

} // namespace Tessel::Testing
