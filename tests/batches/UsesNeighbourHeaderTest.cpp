// The fault: uses a class whose header only another test file includes.
int Sides()
{
  const SShape triangle{3};
  return triangle.sides;
}
