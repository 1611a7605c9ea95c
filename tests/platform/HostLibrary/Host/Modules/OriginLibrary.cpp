// A library that a module finds beside it, through $ORIGIN in its search
// path (OriginModule.cpp).

extern "C" __attribute__((visibility("default"))) int TesselTestOriginAnswer()
{
  return 42;
}
