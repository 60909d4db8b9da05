// A kernel that exports every name an extension library may bind, as stubs
// that only count their calls, except the one named by FAKE_KERNEL_OMIT.
// SearchKey finds no key, so a library that gets as far as looking for the
// data extension refuses to load.
#include <cstdint>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_calls = 0;
}

FAKE_EXPORT int FakeKernelCalls() { return g_calls; }

#define STUB(name)                              \
  FAKE_EXPORT void* name(void*, void*, void*) { \
    ++g_calls;                                  \
    return nullptr;                             \
  }

STUB(GetRunErr)
STUB(TestRunErr)
STUB(SetRunErr)
STUB(IntCom)
STUB(RealCom)
STUB(ComplexCom)
STUB(IntCal)
STUB(RealCal)
STUB(ComplexCal)
STUB(SetFunction)
STUB(SetConst)
STUB(DeleteConstOrFunction)
STUB(GetForStr)
STUB(GetFor)
STUB(ParaModify)
STUB(InsertKey)
STUB(SearchKey)
STUB(ExMsgWithTavrix)
#ifndef FAKE_KERNEL_OMIT_DELETE_KEY
STUB(DeleteKey)
#endif
#ifndef FAKE_KERNEL_OMIT_DELETE_FOR
STUB(DeleteFor)
#endif
