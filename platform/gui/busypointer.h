#pragma once

namespace Platform {

// Shows the busy pointer over every window while a BusyWait runs.
void installBusyPointer();

} // namespace Platform
