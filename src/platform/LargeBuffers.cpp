#include "platform/LargeBuffers.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

void ПредпочестьБольшиеСтраницы(void* data, std::size_t bytes) {
#ifdef __linux__
    // Only the whole huge pages inside the buffer are advised.
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (begin + bytes) & ~(huge - 1);
    if (data && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}
