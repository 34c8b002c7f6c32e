#pragma once

#include <cstddef>
#include <new>

namespace Platform {

// Memory for the large tables of a long list (its rows and their texts),
// taken straight from the system in pieces aligned to 2 MB that the kernel
// may back with huge pages. Filling tens of megabytes then costs a page fault
// every 2 MB rather than every 4 KB, and freeing the list hands the memory
// back at once instead of leaving it scattered through the heap.
inline constexpr std::size_t LargePageBytes = std::size_t(2) << 20;

// bytes rounded up to whole large pages; throws std::bad_alloc when the
// system has no room.
void *allocateLarge(std::size_t bytes);
void freeLarge(void *memory, std::size_t bytes);

// An allocator for containers that may grow to megabytes: below a large page
// it allocates as usual, beyond it in large pages.
template <class T> struct LargeAllocator
{
    using value_type = T;

    LargeAllocator() = default;
    template <class U> LargeAllocator(const LargeAllocator<U> &) noexcept {}

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < LargePageBytes / 2)
            return static_cast<T *>(::operator new(bytes));
        return static_cast<T *>(allocateLarge(bytes));
    }
    void deallocate(T *memory, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < LargePageBytes / 2)
            ::operator delete(memory);
        else
            freeLarge(memory, bytes);
    }

    template <class U> bool operator==(const LargeAllocator<U> &) const noexcept { return true; }
};

} // namespace Platform
