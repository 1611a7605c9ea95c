#pragma once

#include "Tessel/SkinEngine/CSkinParser.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TReturnCommand.h"

namespace Tessel::SkinEngine {

// Register a member function of a skin builder's element handler as the
// handler of an element's start or end. The parser owns the command whatever
// it answers: registering a name again deletes the earlier command, a
// refused registration (no name) deletes this one and gives false.
//
// Threads: the thread that builds the skin.
template <typename H>
bool BindElementOpenHandler(CSkinParser& parser, const char* name, H* handler,
                            bool (H::*method)(const Containers::IConstNamedAttributes&))
{
  return parser.RegisterElementHandler(
    name, new Core::TArgReturnCommand<H, bool, const Containers::IConstNamedAttributes&>(handler, method));
}

template <typename H>
bool BindElementCloseHandler(CSkinParser& parser, const char* name, H* handler, bool (H::*method)())
{
  return parser.RegisterElementEndHandler(name, new Core::TReturnCommand<H, bool>(handler, method));
}

} // namespace Tessel::SkinEngine
