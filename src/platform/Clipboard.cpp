#include "platform/Clipboard.h"

namespace {

MemoryClipboard memoryClipboard;
Clipboard* currentClipboard = &memoryClipboard;

}  // namespace

Clipboard& clipboard() { return *currentClipboard; }

void setClipboard(Clipboard* clipboard) { currentClipboard = clipboard ? clipboard : &memoryClipboard; }
