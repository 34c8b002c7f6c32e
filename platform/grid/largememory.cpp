#include "platform/grid/largememory.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Platform {

namespace {

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + LargePageBytes - 1) / LargePageBytes * LargePageBytes;
}

// Pieces freed and kept for the next list. A refresh builds its list beside
// the one it replaces and then frees that one, so the next refresh finds
// the room it needs here, already backed by memory: memory handed back to
// the system costs a page fault and a cleared page for every page touched
// again, and on a virtual machine often far more.
struct Kept
{
    void *memory;
    std::size_t size;
};

constexpr std::size_t MostKept = std::size_t(64) << 20;

struct KeptPieces
{
    std::mutex lock;
    std::vector<Kept> pieces;
    std::size_t bytes = 0;

    void *take(std::size_t size)
    {
        const std::lock_guard<std::mutex> held(lock);
        for (auto it = pieces.begin(); it != pieces.end(); ++it) {
            if (it->size == size) {
                void *memory = it->memory;
                bytes -= size;
                pieces.erase(it);
                return memory;
            }
        }
        return nullptr;
    }

    bool keep(void *memory, std::size_t size)
    {
        const std::lock_guard<std::mutex> held(lock);
        if (bytes + size > MostKept)
            return false;
        pieces.push_back({memory, size});
        bytes += size;
        return true;
    }
};

KeptPieces &kept()
{
    // Never destroyed: a list freed while the program ends may still come.
    static KeptPieces *pieces = new KeptPieces;
    return *pieces;
}

} // namespace

void *allocateLarge(std::size_t bytes)
{
    const std::size_t size = roundedUp(bytes);
    if (void *memory = kept().take(size))
        return memory;
#ifdef __linux__
    // Map a large page more than asked and cut it to the alignment: huge
    // pages only back whole, aligned 2 MB ranges.
    void *mapped = mmap(nullptr, size + LargePageBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + LargePageBytes - 1) & ~(LargePageBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + size + LargePageBytes - (aligned + size);
    if (tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
    // A hint only: where huge pages are off, the memory works the same.
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void *>(aligned);
#else
    void *memory = std::aligned_alloc(LargePageBytes, size);
    if (!memory)
        throw std::bad_alloc();
    return memory;
#endif
}

void freeLarge(void *memory, std::size_t bytes)
{
    if (!memory)
        return;
    const std::size_t size = roundedUp(bytes);
    if (kept().keep(memory, size))
        return;
#ifdef __linux__
    munmap(memory, size);
#else
    std::free(memory);
#endif
}

} // namespace Platform
