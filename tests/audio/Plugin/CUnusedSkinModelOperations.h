/*
 * Supplies bodies for skin model operations that a test does not expect to be called, so that a
 * double has less to implement. The overrides pass a name to one private static function, which
 * prints it to stderr and aborts the process. They hold no state and look at no argument. None of
 * them is final, so a double that does need one of these operations can override it again, and
 * that call then no longer ends the program.
 */
#pragma once

#include <cstdio>
#include <cstdlib>

#include "audio/Plugin/ISkinModel.h"

namespace Tessel::Audio::Plugin::Testing {

// The operations of a skin model that the plug-in model never calls: a test
// double derives from this and implements the rest. Reaching one of these
// stops the test program, naming the operation.
class CUnusedSkinModelOperations : public virtual SkinEngine::ISkinModel
{
public:
  void SetId(const char*) override { Unused("SetId"); }
  // There is no object to return a reference to, and none is needed: Unused is declared as never
  // returning, so bodies with a result can do without a return statement.
  SkinEngine::IParamObject& GetNotFoundParam() override { Unused("GetNotFoundParam"); }
  SkinEngine::ICurveObject& GetNotFoundCurve() override { Unused("GetNotFoundCurve"); }
  SkinEngine::IStringObject& GetNotFoundString() override { Unused("GetNotFoundString"); }
  SkinEngine::ISurfaceObject& GetNotFoundSurface() override { Unused("GetNotFoundSurface"); }
  DataModel::Objects::IConstAction& GetNotFoundAction() override { Unused("GetNotFoundAction"); }
  // A null result would let the model carry on and perhaps fail much later; aborting stops it at
  // the call itself.
  System::ITimerProvider* GetTimerProvider() const override { Unused("GetTimerProvider"); }
  System::IThreadInvoker* GetThreadInvoker() const override { Unused("GetThreadInvoker"); }
  // From here to AddConstSurfaceProxy the typed operations share the short name "Add", so the
  // message does not tell them apart; the call stack of the abort does. AddAction and those after
  // it print their full names again.
  bool AddCaptureParam(const char*, DataModel::Objects::CCaptureParam*, int, int) override { Unused("Add"); }
  bool AddDisconnectableParam(const char*, SkinEngine::IParamWrapper*, int, int) override { Unused("Add"); }
  bool AddParamProxy(const char*, SkinEngine::IParamProxy*, int, int) override { Unused("Add"); }
  bool AddParamTimerProxy(const char*, SkinEngine::IParamTimerProxy*, int, int) override { Unused("Add"); }
  bool AddConstParam(const char*, SkinEngine::IConstParamObject*, int, int) override { Unused("Add"); }
  bool AddDisconnectableConstParam(const char*, SkinEngine::IConstParamWrapper*, int, int) override
  {
    Unused("Add");
  }
  bool AddConstParamProxy(const char*, SkinEngine::IConstParamProxy*, int, int) override { Unused("Add"); }
  bool AddConstParamTimerProxy(const char*, SkinEngine::IConstParamTimerProxy*, int, int) override
  {
    Unused("Add");
  }
  bool AddCurve(const char*, SkinEngine::ICurveObject*, int, int) override { Unused("Add"); }
  bool AddCurveProxy(const char*, SkinEngine::ICurveProxy*, int, int) override { Unused("Add"); }
  bool AddConstCurve(const char*, SkinEngine::IConstCurveObject*, int, int) override { Unused("Add"); }
  bool AddDisconnectableConstCurve(const char*, SkinEngine::IConstCurveWrapper*, int, int) override
  {
    Unused("Add");
  }
  bool AddConstCurveProxy(const char*, SkinEngine::IConstCurveProxy*, int, int) override { Unused("Add"); }
  bool AddConstCurveTimerProxy(const char*, SkinEngine::IConstCurveTimerProxy*, int, int) override
  {
    Unused("Add");
  }
  bool AddString(const char*, SkinEngine::IStringObject*, int, int) override { Unused("Add"); }
  bool AddDisconnectableString(const char*, SkinEngine::IStringWrapper*, int, int) override { Unused("Add"); }
  bool AddStringProxy(const char*, SkinEngine::IStringProxy*, int, int) override { Unused("Add"); }
  bool AddConstString(const char*, SkinEngine::IConstStringObject*, int, int) override { Unused("Add"); }
  bool AddDisconnectableConstString(const char*, SkinEngine::IConstStringWrapper*, int, int) override
  {
    Unused("Add");
  }
  bool AddConstStringProxy(const char*, SkinEngine::IConstStringProxy*, int, int) override { Unused("Add"); }
  bool AddSurfaceProxy(const char*, SkinEngine::ISurfaceProxy*, int, int) override { Unused("Add"); }
  bool AddConstSurface(const char*, SkinEngine::IConstSurfaceObject*, int, int) override { Unused("Add"); }
  bool AddDisconnectableConstSurface(const char*, SkinEngine::IConstSurfaceWrapper*, int, int) override
  {
    Unused("Add");
  }
  bool AddConstSurfaceProxy(const char*, SkinEngine::IConstSurfaceProxy*, int, int) override { Unused("Add"); }
  bool AddAction(const char*, DataModel::Objects::IConstAction*, int) override { Unused("AddAction"); }
  bool AddConstCollection(const char*, DataModel::IConstCollection*, int) override { Unused("AddConstCollection"); }
  bool AddCollection(const char*, DataModel::ICollection*, int) override { Unused("AddCollection"); }
  void AddDisconnectAndPause(DataModel::IDisconnectAndPause*, int) override { Unused("AddDisconnectAndPause"); }
  void AddDisconnect(Core::IDisconnect*, int) override { Unused("AddDisconnect"); }
  void TakeOwnership(Core::IDestroy*) override { Unused("TakeOwnership"); }
  SkinEngine::ISkinModelExposure& GetExposure() override { Unused("GetExposure"); }
  bool MakePersistent(const char*, bool) override { Unused("MakePersistent"); }
  bool Expose(const char*) override { Unused("Expose"); }
  // The const and non-const forms print the same name, here and in the two pairs below.
  const SkinEngine::ISkinDynamicObjectsDictionary& GetExposedObjects() const override { Unused("GetExposedObjects"); }
  SkinEngine::ISkinDynamicObjectsDictionary& GetExposedObjects() override { Unused("GetExposedObjects"); }
  const SkinEngine::ISkinDynamicObjectsDictionary& GetPersistentObjects() const override
  {
    Unused("GetPersistentObjects");
  }
  SkinEngine::ISkinDynamicObjectsDictionary& GetPersistentObjects() override { Unused("GetPersistentObjects"); }
  const SkinEngine::ISkinDynamicObjectsDictionary& GetObjects() const override { Unused("GetObjects"); }
  SkinEngine::ISkinDynamicObjectsDictionary& GetObjects() override { Unused("GetObjects"); }
  void RemoveObject(const char*) override { Unused("RemoveObject"); }
  bool IsEnabled() const override { Unused("IsEnabled"); }
  void SetEnabled(bool) override { Unused("SetEnabled"); }
  Core::IEventProvider& GetEnabledChangedEvent() override { Unused("GetEnabledChangedEvent"); }

private:
  // Static, so const and non-const operations can both call it. The attribute is a promise to the
  // compiler: if any path returned, the behaviour would be undefined, so the body has to end in a
  // call that does not come back.
  [[noreturn]] static void Unused(const char* operation)
  {
    // Written to stderr, which is not fully buffered, because abort need not flush open streams
    // and a message waiting in a buffer could be lost.
    std::fprintf(stderr, "The plug-in model called the skin model's %s, which it never uses.\n", operation);
    // Not an exception: GoogleTest catches those by default and would go on with the next test,
    // and the calling code might catch one as well.
    std::abort();
  }
};

} // namespace Tessel::Audio::Plugin::Testing
