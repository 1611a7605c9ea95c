/*
 * Checks how 3D objects behave as a tree: which changes are announced, who deletes a child, and
 * where and in what order nodes are drawn. Markers draw one point in an identifying grey and log a
 * digit when destroyed, so drawing order and deletion order can both be read as sequences. Change
 * notices climb from a child towards the root and stop at a hidden node, while drawing goes down
 * from the root and skips hidden subtrees.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/OpenGL/C3DCompositeObject.h"
#include "tests/gui/OpenGL/CChangeCounter.h"
#include "tests/gui/OpenGL/CGLTest.h"
#include "tests/gui/OpenGL/GLFeedback.h"

using namespace Tessel;
using namespace Tessel::GUI::OpenGL;
using namespace Tessel::Testing;

namespace {

// An object whose own geometry is one point at its origin, in a grey that
// names it (its red component), and which logs its destruction.
class CMarker : public C3DObjectBase
{
public:
  CMarker(float name, std::string* log = nullptr) : m_name(name), m_log(log) {}
  ~CMarker() override
  {
    // Multiplying by ten and truncating turns the name 0.3 into the digit 3. The log is optional,
    // but when given it must outlive the marker.
    if (m_log != nullptr)
      *m_log += std::to_string(static_cast<int>(m_name * 10.0f));
  }

  void DrawObject() override
  {
    glBegin(GL_POINTS);
    // The colour has to come before the vertex, which takes on the colour current at that moment.
    glColor4f(m_name, m_name, m_name, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
  }

private:
  float m_name;
  std::string* m_log;
};

SVertex Marker(float name, float x, float y, float z) { return At(x, y, z, {name, name, name, 1.0f}); }

std::vector<SVertex> Points(const std::vector<SPrimitive>& primitives)
{
  std::vector<SVertex> points;
  for (const SPrimitive& primitive : primitives)
  {
    EXPECT_EQ(primitive.kind, SPrimitive::kPoint);
    points.push_back(primitive.vertices.at(0));
  }
  return points;
}

using C3DObjectBaseDrawing = CGLTest;

} // namespace

TEST(C3DObjectBase, NotifiesOncePerRealChangeAndOpacityOnlyWhileVisible)
{
  struct Case
  {
    const char* name;
    bool hidden; // the object is hidden before the step
    std::function<void(C3DObjectBase&)> step;
    int notifications;
    float opacity; // the opacity afterwards
  };
  // Position and opacity follow different rules. Setting a position notifies even when it is
  // unchanged or the object is hidden; an opacity notifies on a real change while visible, yet is
  // stored when hidden too.
  const Case cases[] = {
    {"hiding", false, [](C3DObjectBase& o) { o.SetVisible(false); }, 1, 1.0f},
    {"showing", true, [](C3DObjectBase& o) { o.SetVisible(true); }, 1, 1.0f},
    {"the same visibility", false, [](C3DObjectBase& o) { o.SetVisible(true); }, 0, 1.0f},
    {"the same hidden visibility", true, [](C3DObjectBase& o) { o.SetVisible(false); }, 0, 1.0f},
    {"an opacity", false, [](C3DObjectBase& o) { o.SetOpacity(0.5f); }, 1, 0.5f},
    {"the same opacity", false, [](C3DObjectBase& o) { o.SetOpacity(1.0f); }, 0, 1.0f},
    {"an opacity while hidden", true, [](C3DObjectBase& o) { o.SetOpacity(0.25f); }, 0, 0.25f},
    {"a position", false, [](C3DObjectBase& o) { o.SetPosition({1.0f, 2.0f, 3.0f}); }, 1, 1.0f},
    {"the same position", false, [](C3DObjectBase& o) { o.SetPosition({}); }, 1, 1.0f},
    {"a position while hidden", true, [](C3DObjectBase& o) { o.SetPosition({1.0f, 0.0f, 0.0f}); }, 1, 1.0f},
    {"a child", false, [](C3DObjectBase& o) { o.AddChild(new CMarker(0.1f)); }, 1, 1.0f},
    {"no child", false, [](C3DObjectBase& o) { o.AddChild(nullptr); }, 0, 1.0f},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    C3DCompositeObject object;
    object.SetVisible(!c.hidden);
    // Attached after the visibility is prepared, so that hiding the object for the case is not
    // counted.
    CChangeCounter counter(object);
    c.step(object);
    EXPECT_EQ(counter.Take(), c.notifications);
    EXPECT_EQ(object.GetOpacity(), c.opacity);
  }
}

TEST(C3DObjectBase, ChangesRiseThroughVisibleNodesOnly)
{
  // Allocated with new because the parent deletes its children; the root is a local and takes the
  // whole tree with it.
  auto* child = new C3DCompositeObject();
  auto* grandchild = new C3DCompositeObject();
  C3DCompositeObject root;
  root.AddChild(child);
  child->AddChild(grandchild);
  // Declared after the root, so the counters are destroyed before the nodes they watch.
  CChangeCounter atRoot(root);
  CChangeCounter atChild(*child);

  grandchild->SetOpacity(0.5f);
  EXPECT_EQ(atChild.Take(), 1);
  EXPECT_EQ(atRoot.Take(), 1);

  // Hiding the child is itself a change the root passes on; after that the
  // child keeps its grandchild's changes to itself.
  child->SetVisible(false);
  EXPECT_EQ(atRoot.Take(), 1);
  grandchild->SetOpacity(0.25f);
  grandchild->SetPosition({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(atChild.Take(), 1); // the hiding only
  EXPECT_EQ(atRoot.Take(), 0);

  child->SetVisible(true);
  atChild.Take();
  EXPECT_EQ(atRoot.Take(), 1);

  // A hidden root keeps its children's changes from its own listeners.
  root.SetVisible(false);
  atRoot.Take();
  grandchild->SetOpacity(1.0f);
  // The child is still visible and passes the change to its own listeners; it stops one level up,
  // at the hidden root.
  EXPECT_EQ(atChild.Take(), 1);
  EXPECT_EQ(atRoot.Take(), 0);
}

TEST(C3DObjectBase, DestructionDeletesTheWholeTreeInOrder)
{
  std::string log;
  {
    CMarker root(0.1f, &log);
    auto* first = new CMarker(0.2f, &log);
    first->AddChild(new CMarker(0.3f, &log));
    root.AddChild(first);
    root.AddChild(new CMarker(0.4f, &log));
  }
  // A derived destructor's body runs before its base's, so a parent logs before its children: the
  // root 1, then 2 with its child 3, then 4.
  EXPECT_EQ(log, "1234");
}

TEST(C3DObjectBase, ARemovedChildIsTheCallersAndNoLongerFollowed)
{
  std::string log;
  CMarker root(0.1f, &log);
  auto* kept = new CMarker(0.2f, &log);
  // A local object, so it must be out of the tree before the root is destroyed, or the root would
  // delete something not made with new.
  CMarker removed(0.3f, &log);
  root.AddChild(kept);
  root.AddChild(&removed);
  CChangeCounter atRoot(root);

  root.RemoveChild(&removed);
  EXPECT_EQ(atRoot.Take(), 1);
  removed.SetOpacity(0.5f);
  EXPECT_EQ(atRoot.Take(), 0);
  // Not a child (any more): nothing happens.
  root.RemoveChild(&removed);
  root.RemoveChild(nullptr);
  EXPECT_EQ(atRoot.Take(), 0);
  kept->SetOpacity(0.5f);
  EXPECT_EQ(atRoot.Take(), 1);
  // Removing a child has deleted nothing, and all three markers are still alive here.
  EXPECT_EQ(log, "");
}

TEST_F(C3DObjectBaseDrawing, ANewObjectDrawsAtTheOrigin)
{
  CMarker object(0.5f);
  EXPECT_TRUE(object.IsVisible());
  EXPECT_EQ(object.GetOpacity(), 1.0f);
  EXPECT_EQ(Points(Capture([&] { object.Draw(); })), std::vector<SVertex>{Marker(0.5f, 0, 0, 0)});
}

TEST_F(C3DObjectBaseDrawing, DrawsItselfThenItsVisibleChildrenInOrderInsideItsTranslation)
{
  CMarker root(0.1f);
  root.SetPosition({0.5f, 0.0f, 0.0f});
  auto* first = new CMarker(0.2f);
  first->SetPosition({0.0f, 0.25f, 0.0f});
  first->AddChild(new CMarker(0.3f));
  auto* hidden = new CMarker(0.4f);
  hidden->SetVisible(false);
  hidden->AddChild(new CMarker(0.5f)); // visible itself, but under a hidden parent
  auto* last = new CMarker(0.6f);
  last->SetPosition({-0.25f, 0.0f, 1.5f});
  root.AddChild(first);
  root.AddChild(hidden);
  root.AddChild(last);

  // Translations add up along the path from the root: 0.3 has no position of its own and lands on
  // its parent 0.2. A sibling's translation does not carry over, so 0.6 lies at x = 0.5 - 0.25 and
  // y = 0.
  const std::vector<SVertex> expected = {Marker(0.1f, 0.5f, 0, 0), Marker(0.2f, 0.5f, 0.25f, 0),
                                         Marker(0.3f, 0.5f, 0.25f, 0), Marker(0.6f, 0.25f, 0, 1.5f)};
  EXPECT_EQ(Points(Capture([&] { root.Draw(); })), expected);

  // The node's translation ends with its drawing.
  GLfloat matrix[16];
  // The matrix is stored by columns, with the x and z translation in elements 12 and 14. The
  // root's 0.5 or the last child's 1.5 would remain there if a translation were not undone.
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_EQ(matrix[12], 0.0f);
  EXPECT_EQ(matrix[14], 0.0f);
}
