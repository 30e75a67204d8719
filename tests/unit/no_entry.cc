// A library without mexFunction: loadModule must refuse it.
extern "C" int notAnEntry() { return 0; }
