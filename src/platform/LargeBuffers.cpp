#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/LargeBuffers.h"

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
// Given by the start beside the heap setting: the tunables as they were before ("-" for none).
constexpr char kGiven[] = "TESSERA_GIVEN_GLIBC_TUNABLES";

}  // namespace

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

bool ВернутьОкружениеЗапуска() {
    const char* given = std::getenv(kGiven);
    if (!given)
        return false;
    if (std::strcmp(given, "-") == 0)
        unsetenv(kTunables);
    else
        setenv(kTunables, given, 1);
    unsetenv(kGiven);
    return true;
}
