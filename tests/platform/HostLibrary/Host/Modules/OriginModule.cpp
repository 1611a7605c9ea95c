// A module that needs a library shipped beside it, found through $ORIGIN in
// its search path (RUNPATH), as modules find what they carry.

extern "C" int TesselTestOriginAnswer();

extern "C" __attribute__((visibility("default"))) int TesselTestOriginModuleAnswer()
{
  return TesselTestOriginAnswer();
}
