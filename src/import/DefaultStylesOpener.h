#pragma once

// The dialog "Импорт сведений" of the default styles of imported points (point symbol and
// colour, line type and colour), as the importers open it: shown modally with no arguments;
// true when it was confirmed, after which the default styles (InsertOptions.h) hold the
// choice.
class ДиалогСтилейПоУмолчанию {
public:
    virtual ~ДиалогСтилейПоУмолчанию() = default;
    virtual bool Показать() = 0;
};

// What an import's window gives when it has no such dialog of its own: a dialog that says in
// one line that it is not available yet and is never confirmed.
ДиалогСтилейПоУмолчанию& недоступныйДиалогСтилей();
