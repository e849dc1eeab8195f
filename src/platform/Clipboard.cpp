#include "platform/Clipboard.h"

template <>
Clipboard& Service<Clipboard>::fallback() {
    static MemoryClipboard memory;
    return memory;
}
