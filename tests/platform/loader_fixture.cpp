// A tiny library for the loader tests.
extern "C" int FixtureTwice(int x) { return 2 * x; }
