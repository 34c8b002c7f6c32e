#pragma once

// The shared instances a test made for the screens under test.

namespace TestSupport {

// Deletes each shared instance and forgets it, in the order given.
template <class... Shared> void DeleteForms(Shared *&...shared)
{
    ((delete shared, shared = nullptr), ...);
}

} // namespace TestSupport
