// Every command and window of the program, bound in one place: the main
// window's binding list, the computation window's binding list and the list
// of windows start-up creates.
#pragma once

namespace numora {

// Binds every module's table; the program does it once, before start-up.
void BindProgram();

}  // namespace numora
