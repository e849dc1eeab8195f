#pragma once

#include "import/CoordinateCopyChoice.h"

struct СтилиТочекПоУмолчанию;

#include <array>

// The logic of the dialog "Импорт сведений": the four default styles of imported points (point
// symbol, point colour, line type, line colour) in their combos. The load selects each default
// among its combo's items; a default that is none of them (a colour number, a line width) is
// shown as its own text, so that OK keeps it. A click follows the rules of the style combos
// ("палитра...", "другая...", "радиус..."); OK writes the four texts back. The styles are the
// caller's: the dialog's window hands those it keeps.
class ВыборСтилейПоУмолчанию {
public:
    ВыборСтилейПоУмолчанию();

    void Загрузить(const СтилиТочекПоУмолчанию& styles);
    const КомбоСтиля& Комбо(int k) const { return m_combos[static_cast<size_t>(k)]; }
    void ФокусКомбо(int k) { ЗапомнитьКомбо(m_combos[static_cast<size_t>(k)]); }
    void ЩелчокКомбо(int k, int index, const ВыборКопированияКоординат::ВыборЦвета& chooseColour);
    // Text typed into combo k.
    void ТекстКомбо(int k, const QString& text) { ПоказатьСтрокуКомбо(m_combos[static_cast<size_t>(k)], text); }
    void OK(СтилиТочекПоУмолчанию& styles) const;

private:
    std::array<КомбоСтиля, 4> m_combos;
};
