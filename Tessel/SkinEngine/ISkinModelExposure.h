#pragma once

namespace Tessel::SkinEngine {

// The names that a skin refers to, declared before its widgets are built, so
// that code offering objects to a model from outside registers only those,
// with the add flags of the model (1 the object, 2 its info objects, 4, 8
// and 0x10 its ".default", ".min" and ".max" parameters) that the references
// ask for.
class ISkinModelExposure
{
public:
  // A name containing '*' is a pattern that any name it matches refers to.
  // Declaring a name twice changes nothing.
  virtual void DeclareReference(const char* name) = 0;
  // The flags of the references to id, id + ".info", ".default", ".min" and
  // ".max".
  virtual int GetParamExposureFlags(const char* id) = 0;
  // 1 when id is referenced, else 0.
  virtual int GetObjectExposureFlags(const char* id) = 0;
  // 1 for id; 2 for id + ".x_info" or ".y_info".
  virtual int GetCurveExposureFlags(const char* id) = 0;
  // 1 for id; 2 for id + ".x_info", ".y_info" or ".z_info".
  virtual int GetSurfaceExposureFlags(const char* id) = 0;
  // Exact and case-sensitive, for names and patterns alike.
  virtual bool IsReferenced(const char* name) = 0;
  virtual ~ISkinModelExposure() = default;
};

} // namespace Tessel::SkinEngine
