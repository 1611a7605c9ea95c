#pragma once

namespace Tessel::SkinEngine {

class ISkinModel;
class ISkinModelExposure;

// One model's objects inside another. An imported object is named by the
// source model's id, ".", and its own identifier (the bare identifier when
// the source has no id). Only the source's exposed objects are imported; a
// filter (the target's exposure) keeps those it refers to. A name the target
// holds already fails, logged by the target's dictionary, and the rest is
// still imported: the result is then false.

// The very objects, borrowed (the source keeps them: it must outlive the
// import, or the import be withdrawn first). A filter keeps a name that it
// refers to, or its ".x_info" or ".y_info". Both models on one thread.
bool ExposeModelObjects(ISkinModel* target, ISkinModel* source, ISkinModelExposure* filter);

// Thread proxies, owned by the target and listed as its proxies, over the
// source's surfaces, curves, parameters and strings (read-write where the
// source's object is), with the flags the filter gives the name (7 without a
// filter; a string either 7 or nothing). Actions, collections and info
// objects are not imported. Runs on the target's thread: the source's
// exposed objects are collected on the source's thread through its invoker,
// so that its count changes and state restores never race with the walk;
// each proxy then connects through the same invoker. False as well when a
// model has no invoker.
bool ExposeModelObjectsThroughProxies(ISkinModel* target, ISkinModel* source, ISkinModelExposure* filter);

// Withdraws every identifier of the source's objects from the target;
// identifiers the target lacks are ignored.
void RemoveModelObjects(ISkinModel* target, ISkinModel* source);

// The same for a source whose objects joined the target as themselves (a
// collection item's): an identifier under which the target holds an object
// of its own (the source's was refused as a duplicate) is left alone.
void RemoveJoinedModelObjects(ISkinModel* target, ISkinModel* source);

} // namespace Tessel::SkinEngine
