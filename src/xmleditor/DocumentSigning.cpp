/*
 * Keeps one pointer, null until set, without taking ownership of the object behind it.
 */
#include "xmleditor/DocumentSigning.h"

namespace {
ПодписаниеДокумента* installedSigning = nullptr;
}

ПодписаниеДокумента* подписаниеДокумента() { return installedSigning; }

void установитьПодписаниеДокумента(ПодписаниеДокумента* подписание) { installedSigning = подписание; }
