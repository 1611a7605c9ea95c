#pragma once

// A model built from model text by the real parser and factory, for the
// tests of the element handlers.

#include <initializer_list>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IParamValueToText.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

namespace Tessel::SkinEngine::Testing {

// Over a model of class Model (a CSkinModel or a class derived from it,
// built from a timer provider, a thread invoker and the log).
template <class Model>
struct TModelText
{
  explicit TModelText(System::ITimerProvider* timerProvider) : model(timerProvider, nullptr, &log) {}

  CSkinFolder folder;
  CoreUtilities::CMemMessageLog log;
  CSkinParser parser{&log};
  Model model;
  CSkinModelFactory factory{&log, &parser, &model, nullptr};

  // Runs the parse pass (with its link phase) over <MODEL>body</MODEL>, with
  // only the given names referred to.
  bool Parse(const std::string& body, std::initializer_list<const char*> references = {"*"})
  {
    for (const char* name : references)
      model.GetExposure().DeclareReference(name);
    const std::string path = folder.Write("model.xml", "<MODEL>" + body + "</MODEL>");
    parser.ResetElementHandlers();
    parser.SetRootElementName("MODEL");
    factory.RegisterParseHandlers();
    return parser.Parse(path.c_str());
  }

  // The log's errors and warnings, in order.
  std::vector<std::string> Problems() const
  {
    std::vector<std::string> problems;
    for (const std::string& message : Messages(log))
      if (message.compare(0, 3, "I: ") != 0)
        problems.push_back(message);
    return problems;
  }

  template <typename X>
  X* Find(const char* id)
  {
    return FindObjectById<X>(model.GetObjects(), id, false);
  }
};

// Over a model without a timer provider.
struct SModelText : TModelText<CSkinModel>
{
  SModelText() : TModelText(nullptr) {}
};

// What the info's converter shows for value.
inline std::string Shown(const DataModel::Objects::IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  const std::string shown(text);
  delete[] text;
  return shown;
}

} // namespace Tessel::SkinEngine::Testing
