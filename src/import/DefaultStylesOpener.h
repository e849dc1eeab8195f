#pragma once

#include "platform/Service.h"

// The dialog "Импорт сведений" of the default styles of imported points (point symbol and
// colour, line type and colour), as the importers open it: shown modally with no arguments;
// true when it was confirmed, after which the default styles (InsertOptions.h) hold the
// choice.
class ДиалогСтилейПоУмолчанию {
public:
    virtual ~ДиалогСтилейПоУмолчанию() = default;
    virtual bool Показать() = 0;
};

// The dialog the program shows; until the window library installs one, a dialog that says in
// one line that it is not available yet and is never confirmed.
template <>
ДиалогСтилейПоУмолчанию& Service<ДиалогСтилейПоУмолчанию>::fallback();
inline ДиалогСтилейПоУмолчанию& диалогСтилейПоУмолчанию() { return Service<ДиалогСтилейПоУмолчанию>::get(); }
