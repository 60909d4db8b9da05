// A loadable library without the LinearOP export.
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 1; }
