// The computation window as a target of the settings dialog's decimals.
#pragma once

namespace numora {

// The settings dialog writes its decimals into the computation window too.
void BindTaskWindowDecimals();

}  // namespace numora
