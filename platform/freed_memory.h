// Memory a large piece of work freed, given back to the system. The
// allocator keeps freed blocks for the next allocations; after a large text
// or table is let go, the pages it held would stay with the program.
#pragma once

namespace numora {

// Returns the allocator's free pages to the system (nothing where the C
// library offers no way to).
void GiveFreedMemoryBack();

}  // namespace numora
