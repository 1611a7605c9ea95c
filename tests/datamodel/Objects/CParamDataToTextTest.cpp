/*
 * Checks a converter that fills a template with facts about a parameter and a value. Keys in
 * braces are replaced by the parameter's name, unit, comment, range, default or the value; {value}
 * uses the converter's own number format, {text_value} the parameter's converter. SetParamInfo
 * copies the parameter, so later edits of the original have no effect. Until it is called, and in
 * a new clone, a default parameter without texts is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamDataToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/ICommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

std::string DataText(const IParamValueToText& converter, float value)
{
  char* text = nullptr;
  converter.ValueToText(value, &text);
  EXPECT_NE(text, nullptr);
  std::string result = text != nullptr ? text : "";
  delete[] text;
  return result;
}

// Listens from construction to destruction, so the event must outlive this object.
class CEventCount : public Core::ICommand
{
public:
  explicit CEventCount(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(this); }
  ~CEventCount() override { m_event.RemoveListener(this); }
  void Execute() override { ++count; }
  int count = 0;

private:
  Core::IEventProvider& m_event;
};

} // namespace

TEST(CParamDataToText, TextValueAndUnitOfTheParameter)
{
  CParamDataToText converter("%.1f", false, "{text_value} {unit}");
  // The parameter is a temporary that owns its label converter, so the outer converter must hold
  // copies of both after this statement.
  converter.SetParamInfo(CParamInfo(1, 0.f, 1.f, 0.f, "Shape", "Hz", nullptr, new CEnumToText("Sine;Triangle", 0), 1));
  EXPECT_EQ(DataText(converter, 1.f), "Triangle Hz");
  EXPECT_EQ(DataText(converter, 5.f), "Out Of Bounds Hz");
}

TEST(CParamDataToText, EveryKey)
{
  const CParamInfo rate(2, 0.1f, 20000.f, 1.f, "Rate", "Hz", "LFO rate");
  struct Case { const char* textTemplate; const char* text; };
  // With prefixes on, 1500 prints as "1.5k" and 20000 as "20.0k". An unknown key stays as written,
  // a doubled opening brace gives one literal brace, and a key with a brace inside is not
  // expanded.
  const Case cases[] = {
    {"{name}: {comment}", "Rate: LFO rate"},
    // Range and default use this converter's number settings.
    {"{min}..{max} @{default}", "0.1..20.0k @1.0"},
    {"{value}", "1.5k"},
    // The parameter's own converter knows nothing of prefixes.
    {"{text_value}", "1500.00"},
    {"{value} {unit}", "1.5k Hz"},
    {"{other} {{unit}", "{other} {unit}"},
    {"{x{unit}}", "{x{unit}}"},
  };
  for (const Case& c : cases)
  {
    CParamDataToText converter("%.1f", true, c.textTemplate);
    converter.SetParamInfo(rate);
    EXPECT_EQ(DataText(converter, 1500.f), c.text) << c.textTemplate;
  }
}

TEST(CParamDataToText, MissingTextsExpandToNothing)
{
  const CParamDataToText converter("%.1f", false, "[{name}|{unit}|{comment}|{text_value}]");
  // Without a parameter set, {text_value} comes from the default parameter's converter, which
  // prints two decimals despite the "%.1f" given here.
  EXPECT_EQ(DataText(converter, 2.5f), "[|||2.50]");
}

TEST(CParamDataToText, SetParamInfoCopiesAndFiresOnce)
{
  CParamDataToText converter("%.1f", false, "{text_value} {unit}");
  CEventCount changes(converter.GetChangeEvent());
  CParamInfo info(2, 0.f, 1.f, 0.f, "Gain", "dB");
  converter.SetParamInfo(info);
  // One notification for the whole parameter, not one per field taken over.
  EXPECT_EQ(changes.count, 1);

  info.SetUnit("%");
  EXPECT_EQ(DataText(converter, 0.5f), "0.50 dB");
}

TEST(CParamDataToText, CloneStartsWithTheDefaultParameter)
{
  CParamDataToText converter("%.1f", false, "{text_value} {unit}");
  converter.SetParamInfo(CParamInfo(2, 0.f, 1.f, 0.f, "Rate", "Hz"));
  IParamValueToText* clone = converter.Clone();
  // The clone keeps the template, as the trailing space shows, but not the unit "Hz" of the
  // original's parameter.
  EXPECT_EQ(DataText(*clone, 0.5f), "0.50 ");

  auto& copy = dynamic_cast<CParamDataToText&>(*clone);
  copy.SetParamInfo(CParamInfo(2, 0.f, 1.f, 0.f, "Rate", "Hz"));
  EXPECT_EQ(DataText(copy, 0.5f), "0.50 Hz");
  delete clone;
}

TEST(CParamDataToText, ParameterWithADataConverterOfItsOwn)
{
  // The parameter's own converter is itself parameter-aware: its copy in the
  // parameter starts with the default parameter.
  CParamDataToText inner("%.1f", false, "<{value}{unit}>");
  inner.SetParamInfo(CParamInfo(2, 0.f, 1.f, 0.f, "In", "ms"));
  CParamDataToText outer("%.1f", false, "{text_value} {unit}");
  // The flag 0 leaves inner owned by the test; outer works with a clone of it.
  outer.SetParamInfo(CParamInfo(2, 0.f, 1.f, 0.f, "Out", "s", nullptr, &inner, 0));
  // The cloned inner converter has lost "ms", so its {unit} is empty. Its {value} prints 0.25, an
  // exact tie, as 0.2, and outer then appends its own unit.
  EXPECT_EQ(DataText(outer, 0.25f), "<0.2> s");
}
