# The marks in a test's name ("<suite>.<test>") that make CTest run it alone,
# in a process and on a display of its own (cmake/DiscoverSuites.cmake): a
# test that moves the display's one pointer ("...RealPointer...") or needs
# its one keyboard focus to stay on its window ("...RealFocus..."). The test
# support library is compiled with the same list (tests/support/AloneTests.h),
# so that what refuses a test that shares its display asks what the listing
# did.
set(TESSEL_ALONE_TEST_MARKS RealPointer RealFocus)
