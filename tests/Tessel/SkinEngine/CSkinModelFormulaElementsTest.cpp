/*
 * Checks the formula elements of the model text, which compute a parameter, curve or surface from
 * other objects named in a formula. A test parses a text, changes the inputs and checks the
 * computed value together with the trail of events recorded by SEvents. Inputs may be declared
 * after the formula that uses them, as they are bound in a later link phase. The remaining cases
 * look at what is reported, and what is still built, when an input, an attribute or the formula
 * itself is bad, and at how the pre-parse decides which objects a model file yields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/Objects/CConstantToCaptureParamAdapter.h"
#include "datamodel/Objects/TParametrizedCaptureObject.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "math/IConstant.h"
#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"
#include "Tessel/SkinEngine/FormulaRefusal.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::Testing::Repeat;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;
using CFormulaParam =
  DataModel::Objects::TParametrizedCaptureObject<Math::IConstant, DataModel::Objects::CConstantToCaptureParamAdapter,
                                                 IConstParamWrapper>;

namespace {

// Writes what an object announces into a trail: "~" for a value change,
// "[" and "]" for a gesture's begin and end.
struct SEvents
{
  // The listeners are registered by reference and capture this, so the recorder must stay in place
  // while subscribed. Their initializers run before this body, so they are ready when added.
  explicit SEvents(Core::IConstCapture& object) : m_object(object)
  {
    // The cast is to a reference and throws std::bad_cast for an object that does not announce
    // value changes.
    dynamic_cast<Core::IValueChangedEventProvider&>(object).GetValueChangedEvent().AddListener(changed);
    object.GetCaptureBeginEvent().AddListener(begun);
    object.GetCaptureEndEvent().AddListener(ended);
  }
  ~SEvents()
  {
    // Unsubscribes before the listener members are destroyed. The watched object must still exist
    // at this point, which is why the tests declare the recorder after the model and let it go
    // first.
    dynamic_cast<Core::IValueChangedEventProvider&>(m_object).GetValueChangedEvent().RemoveListener(&changed);
    m_object.GetCaptureBeginEvent().RemoveListener(&begun);
    m_object.GetCaptureEndEvent().RemoveListener(&ended);
  }
  std::string Take()
  {
    // Swapping empties the trail, so each check sees just the events since the previous one.
    std::string taken;
    taken.swap(trail);
    return taken;
  }

  std::string trail;
  CCall changed{[this] { trail += "~"; }};
  CCall begun{[this] { trail += "["; }};
  CCall ended{[this] { trail += "]"; }};

private:
  Core::IConstCapture& m_object;
};

// Gives a=1 and b=2 as the starting values. The tests append this text after the formula element,
// so the formula refers to parameters that come later in the text.
const char kInputs[] = R"m(<PARAM id="a" max="10" default="1"/><PARAM id="b" max="10" default="2"/>)m";

} // namespace

TEST(CSkinModelFormulaElementsTest, FormulaParamFollowsItsInputsOncePerRealChange)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(std::string(R"m(<FORMULA_PARAM id="f" formula="a+b*2" min="0" max="100" name="Sum"/>)m") +
                         kInputs));
  EXPECT_TRUE(text.Problems().empty());
  IConstParamObject* f = text.Find<IConstParamObject>("f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Interfaces(text.model.GetObjects(), "f"), "changes const-param");
  EXPECT_STREQ(f->GetInfo().GetName(), "Sum");
  EXPECT_EQ(f->GetInfo().GetMax(), 100.0f);
  // The defaults give 1+2*2=5.
  EXPECT_EQ(f->GetValue(), 5.0f);

  SEvents events(*f);
  IParamObject* a = text.Find<IParamObject>("a");
  a->SetValue(3.0f);
  EXPECT_EQ(events.Take(), "~");
  // With a=3 the formula gives 3+2*2=7.
  EXPECT_EQ(f->GetValue(), 7.0f);
  // The parameter announces a request beyond its bound again, at the same
  // value: no change for the formula.
  a->SetValue(20.0f);
  // Both requests end at the bound of 10, so the formula gives 10+2*2=14 and announces one change
  // for the two calls.
  a->SetValue(30.0f);
  EXPECT_EQ(events.Take(), "~");
  EXPECT_EQ(f->GetValue(), 14.0f);
  text.Find<IParamObject>("b")->SetValue(0.0f);
  EXPECT_EQ(events.Take(), "~");
  EXPECT_EQ(f->GetValue(), 10.0f);
}

TEST(CSkinModelFormulaElementsTest, OneGestureOverTwoInputsReleasedInEitherOrder)
{
  struct SCase
  {
    const char* name;
    std::function<void(IParamObject&, IParamObject&)> gesture;
    const char* trail;
  };
  // The formula's gesture begins with the first input to be held and ends with the last to be
  // released, so overlapping gestures show as one pair of brackets whatever the order of release.
  // Gestures that do not overlap stay two.
  const SCase cases[] = {
    {"first ends first",
     [](IParamObject& a, IParamObject& b) {
       a.BeginCapture();
       b.BeginCapture();
       a.EndCapture();
       b.EndCapture();
     },
     "[]"},
    {"last ends first",
     [](IParamObject& a, IParamObject& b) {
       a.BeginCapture();
       b.BeginCapture();
       b.EndCapture();
       a.EndCapture();
     },
     "[]"},
    {"one after the other",
     [](IParamObject& a, IParamObject& b) {
       a.BeginCapture();
       a.EndCapture();
       b.BeginCapture();
       b.EndCapture();
     },
     "[][]"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    SModelText text;
    EXPECT_TRUE(text.Parse(std::string(R"m(<FORMULA_PARAM id="f" formula="a-b"/>)m") + kInputs));
    IConstParamObject* f = text.Find<IConstParamObject>("f");
    SEvents events(*f);
    row.gesture(*text.Find<IParamObject>("a"), *text.Find<IParamObject>("b"));
    EXPECT_EQ(events.Take(), row.trail);
    // The object's own flag does not follow its inputs.
    EXPECT_FALSE(f->IsCaptured());
  }
}

TEST(CSkinModelFormulaElementsTest, RebindingAndDisconnectingLetGoOfTheOldSources)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(std::string(R"m(<FORMULA_PARAM id="f" formula="a*10"/><PARAM id="c" max="10"/>)m") +
                         kInputs));
  // ConnectParam and Disconnect are reached through the concrete type, as the lookup yields the
  // read-only parameter interface.
  auto* f = dynamic_cast<CFormulaParam*>(text.Find<IConstParamObject>("f"));
  ASSERT_NE(f, nullptr);
  IParamObject* a = text.Find<IParamObject>("a");
  IParamObject* c = text.Find<IParamObject>("c");
  SEvents events(*f);

  // Rebound in mid-gesture: the old source's part of the gesture ends.
  a->BeginCapture();
  c->SetValue(4.0f);
  // The trail "[]~" holds the begin that came from "a", the end forced by the rebinding, and the
  // change from 1*10 to 4*10. Setting "c" beforehand added nothing, as it was not yet an input.
  f->ConnectParam("a", *c);
  EXPECT_EQ(f->GetValue(), 40.0f);
  EXPECT_EQ(events.Take(), "[]~");
  // "a" is no longer an input, so neither its new value nor the end of its gesture may reach the
  // formula.
  a->SetValue(7.0f);
  a->EndCapture();
  EXPECT_EQ(events.Take(), "");
  // Bound during a gesture, an input's end counts for nothing.
  IParamObject* b = text.Find<IParamObject>("b");
  b->BeginCapture();
  // "b" has the value 2, so the formula moves to 20. Its gesture was already running when it was
  // bound: no begin is announced for it, and so no end either.
  f->ConnectParam("a", *b);
  b->EndCapture();
  EXPECT_EQ(events.Take(), "~");
  EXPECT_EQ(f->GetValue(), 20.0f);
  // A gesture that starts after the binding counts as usual.
  b->BeginCapture();
  EXPECT_EQ(events.Take(), "[");

  // Disconnected: the gesture ends, the values stay.
  f->Disconnect();
  EXPECT_EQ(events.Take(), "]");
  // If "b" were still bound this would give 90; the value stays at 20 and the trail stays empty.
  b->SetValue(9.0f);
  b->EndCapture();
  EXPECT_EQ(events.Take(), "");
  EXPECT_EQ(f->GetValue(), 20.0f);
}

namespace {

// A surface for the model, which outlives it.
struct SSurfaceModel
{
  // Members are destroyed in reverse order, so declaring the surface before the model keeps it
  // alive until the model, which was given its address, is gone.
  DataModel::Objects::CCaptureSurface surface;
  SModelText text;

  // Adds the surface before any text is parsed, so that a formula can find it as "s".
  SSurfaceModel() { text.model.AddConstSurface("s", &surface, 1, 0); }
};

} // namespace

TEST(CSkinModelFormulaElementsTest, CurveAndSurfaceInputsAndRenamedVariables)
{
  SSurfaceModel built;
  SModelText& text = built.text;
  // A constant surface yields 7 at every point. With the curve's default of 2, c(3)+s(1,2) is
  // 2+7=9.
  built.surface.SetValue(Math::CConstantBinaryFunction(7.0f));
  EXPECT_TRUE(text.Parse(R"m(<FORMULA_PARAM id="g" formula="c(3)+s(1,2)"/><CURVE id="c" y_default="2"/>)m"
                         R"m(<FORMULA_CURVE id="fc" formula="t*k+x" variable="t" y_max="50"/>)m"
                         R"m(<FORMULA_SURFACE id="fs" formula="u+y*k" variable="u" z_name="Height"/>)m"
                         R"m(<PARAM id="k" max="10" default="2"/><PARAM id="x" max="10" default="3"/>)m"));
  EXPECT_TRUE(text.Problems().empty());
  IConstParamObject* g = text.Find<IConstParamObject>("g");
  EXPECT_EQ(g->GetValue(), 9.0f);
  SEvents events(*g);
  // Replacing the curve gives 5+7=12, and replacing the surface afterwards gives 5+1=6. Each
  // counts as one change, just as with parameter inputs.
  text.Find<ICurveObject>("c")->SetValue(Math::CConstantFunction(5.0f));
  EXPECT_EQ(events.Take(), "~");
  EXPECT_EQ(g->GetValue(), 12.0f);
  built.surface.SetValue(Math::CConstantBinaryFunction(1.0f));
  EXPECT_EQ(events.Take(), "~");
  EXPECT_EQ(g->GetValue(), 6.0f);

  // "x" is an ordinary input once the curve's variable is "t".
  IConstCurveObject* fc = text.Find<IConstCurveObject>("fc");
  ASSERT_NE(fc, nullptr);
  EXPECT_EQ(Interfaces(text.model.GetObjects(), "fc"), "changes const-curve");
  // At t=1 with k=2 and x=3 the curve gives 1*2+3=5.
  EXPECT_EQ(fc->GetValue().Evaluate(1.0f), 5.0f);
  EXPECT_EQ(fc->GetInfo().GetYInfo().GetMax(), 50.0f);
  // The surface's second variable stays "y".
  IConstSurfaceObject* fs = text.Find<IConstSurfaceObject>("fs");
  ASSERT_NE(fs, nullptr);
  // With u=1, y=2 and k=2 this is 1+2*2=5; raising k to 3 below gives 1+2*3=7.
  EXPECT_EQ(fs->GetValue().Evaluate(1.0f, 2.0f), 5.0f);
  EXPECT_STREQ(fs->GetInfo().GetZInfo().GetName(), "Height");
  SEvents surfaceEvents(*fs);
  text.Find<IParamObject>("k")->SetValue(3.0f);
  EXPECT_EQ(surfaceEvents.Take(), "~");
  EXPECT_EQ(fs->GetValue().Evaluate(1.0f, 2.0f), 7.0f);
}

TEST(CSkinModelFormulaElementsTest, UnknownAndWrongKindInputsAreLinkPhaseErrors)
{
  SModelText text;
  // The way a name is used decides the kind of object looked for: "p" is a valid parameter but is
  // called with one argument as a curve and with two as a surface, and fails as both. "c" is the
  // one input that can be bound.
  EXPECT_FALSE(text.Parse(R"m(<FORMULA_PARAM id="f" formula="t+nothing+c(1)+p(1)+t2(1,1)+p(1,2)"/>)m"
                          R"m(<STRING id="t"/><CURVE id="c" y_default="4"/><PARAM id="p"/><STRING id="t2"/>)m"));
  // Parameters, then curves, then surfaces, each by name.
  EXPECT_EQ(text.Problems(), (Strings{"E: nothing: Unknown identifier (object does not exist).",
                                      "E: t: Unknown read only parameter identifier (wrong object type).",
                                      "E: p: Unknown read only curve identifier (wrong object type).",
                                      "E: p: Unknown read only surface identifier (wrong object type).",
                                      "E: t2: Unknown read only surface identifier (wrong object type)."}));
  // The element itself stood; its unbound inputs keep their first values
  // (0, the identity, the average).
  IConstParamObject* f = text.Find<IConstParamObject>("f");
  ASSERT_NE(f, nullptr);
  // Term by term, "t" and "nothing" give 0, c(1) gives its default 4, p(1) gives 1 as the
  // identity, t2(1,1) averages to 1 and p(1,2) to 1.5.
  EXPECT_EQ(f->GetValue(), 4.0f + 1.0f + 1.0f + 1.5f);
}

TEST(CSkinModelFormulaElementsTest, BadElementsBuildNothing)
{
  struct SCase
  {
    const char* element;
    Strings problems;
  };
  // An absent id and an empty one are treated alike, and so are an absent formula and a malformed
  // one. The message names the kind of object that could not be created.
  const SCase cases[] = {
    {R"m(<FORMULA_PARAM formula="1"/>)m", {"E: Cannot create param, id field is empty."}},
    {R"m(<FORMULA_CURVE id="" formula="x"/>)m", {"E: Cannot create curve, id field is empty."}},
    {R"m(<FORMULA_SURFACE formula="x+y"/>)m", {"E: Cannot create surface, id field is empty."}},
    {R"m(<FORMULA_PARAM id="f" formula="1+"/>)m", {"E: Cannot create param, invalid formula."}},
    {R"m(<FORMULA_CURVE id="f"/>)m", {"E: Cannot create curve, invalid formula."}},
    {R"m(<FORMULA_SURFACE id="f" formula="(x"/>)m", {"E: Cannot create surface, invalid formula."}},
    // A refused add binds nothing: no lookup of "missing" follows.
    {R"m(<PARAM id="f"/><FORMULA_PARAM id="f" formula="missing"/>)m",
     {"E: 'f' : this object identifier already exists, use another identifier."}},
    {R"m(<CURVE id="f"/><FORMULA_CURVE id="f" formula="missing(x)" persistent="true"/>)m",
     {"E: 'f' : this object identifier already exists, use another identifier."}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SModelText text;
    EXPECT_FALSE(text.Parse(row.element));
    // The whole list is compared, so a follow-up error from binding a refused element would fail
    // the row.
    EXPECT_EQ(text.Problems(), row.problems);
    EXPECT_EQ(text.Find<IConstParamObject>("missing"), nullptr);
  }
}

// A formula refused by one of the language's bounds is told with the bound,
// in the pass that meets it: the pre-parse, which is silent on what the
// language does not take, or the parse pass. Built from the bounds, so that
// the figures follow them.
TEST(CSkinModelFormulaElementsTest, AFormulaRefusedByABoundIsToldWithTheBound)
{
  // Adds two characters for every two allowed, plus the leading "1": an even bound of 10, for
  // example, would give 11 characters, one too many.
  const std::string tooLong = "1" + Repeat("+1", static_cast<int>(CFormulaSyntaxTree::kMaxLength) / 2);
  // Contains no parentheses, yet it is refused for its depth: a long chain of additions has a
  // bound of its own, apart from the one on nesting.
  const std::string chained = "x" + Repeat("+1", 999);
  // Opens one parenthesis more than the bound allows and closes them all, so that nesting is the
  // sole reason for refusal.
  const std::string nested = Repeat("(", CFormulaSyntaxTree::kMaxNesting + 1) + "x" +
                             Repeat(")", CFormulaSyntaxTree::kMaxNesting + 1);
  const std::string longest = DescribeFormulaRefusal(EFormulaRefusal::kTooLong).GetString();
  const std::string deepest = DescribeFormulaRefusal(EFormulaRefusal::kTooDeep).GetString();
  const std::string nesting = DescribeFormulaRefusal(EFormulaRefusal::kNestedTooDeep).GetString();
  // Logged when a whole model file is read and fails. The rows that run the parse pass alone do
  // not expect it.
  const std::string fatal = "E: Fatal error: model parsing failed";
  struct SCase
  {
    std::string element;
    // Both passes, as a model file is read; else the parse pass alone.
    bool withPreParse;
    Strings problems;
  };
  // With both passes the refusal is expected once, since a failed pre-parse ends the reading
  // before the parse pass could repeat it. The last row shows the same from the other side: the
  // parse pass would have named the invalid formula, but just the fatal error is logged.
  const SCase cases[] = {
    {R"(<FORMULA_PARAM id="f" formula=")" + tooLong + R"("/>)", true,
     {"E: Cannot create param, invalid formula. " + longest, fatal}},
    {R"(<FORMULA_CURVE id="f" formula=")" + chained + R"("/>)", true,
     {"E: Cannot create curve, invalid formula. " + deepest, fatal}},
    {R"(<FORMULA_SURFACE id="f" formula=")" + nested + R"("/>)", true,
     {"E: Cannot create surface, invalid formula. " + nesting, fatal}},
    {R"(<FORMULA_PARAM id="f" formula=")" + tooLong + R"("/>)", false,
     {"E: Cannot create param, invalid formula. " + longest}},
    {R"(<PARAM id="a"/><PARAM id="b"/><PARAM_LINK from="a" to="b" formula=")" + chained + R"("/>)", false,
     {"E: Cannot create curve for link, invalid formula. " + deepest}},
    // What the language does not take is told in the parse pass only.
    {R"(<FORMULA_PARAM id="f" formula="1+"/>)", true, {fatal}},
  };
  for (const SCase& row : cases)
  {
    // Cuts the element short because the generated formulas would flood the failure output.
    SCOPED_TRACE(row.element.substr(0, 80));
    SModelText text;
    if (row.withPreParse)
    {
      const std::string path = text.folder.Write("model.xml", "<MODEL>" + row.element + "</MODEL>");
      EXPECT_FALSE(text.factory.Parse(path.c_str(), true));
    }
    else
      EXPECT_FALSE(text.Parse(row.element));
    EXPECT_EQ(text.Problems(), row.problems);
  }
}

TEST(CSkinModelFormulaElementsTest, PreParseDeclaresTheInputsAndFailsOnABadFormula)
{
  SModelText text;
  // The formula of "g" names both "v" and "c", though "v" is meant as the curve's own variable.
  // This shows which names the pre-parse collects.
  const std::string path =
    text.folder.Write("model.xml", std::string(R"m(<MODEL><FORMULA_PARAM id="f" formula="a+b" persistent="true"/>)m"
                                               R"m(<FORMULA_CURVE id="g" formula="v*c" variable="v"/>)m") +
                                     kInputs + R"m(<PARAM id="c"/><PARAM id="v"/><PARAM id="unused"/></MODEL>)m");
  EXPECT_TRUE(text.factory.Parse(path.c_str(), true));
  // "v" was declared as a name: the pre-parse ignores "variable".
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"f", "a", "b", "c", "v"}));
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"f"}));

  // A second model keeps the log and objects of the successful reading out of this check.
  SModelText bad;
  const std::string badPath = bad.folder.Write("model.xml", R"m(<MODEL><FORMULA_PARAM id="f" formula="a+"/></MODEL>)m");
  EXPECT_FALSE(bad.factory.Parse(badPath.c_str(), true));
  EXPECT_EQ(bad.Problems(), Strings{"E: Fatal error: model parsing failed"});
}
