#include "export/PointContours.h"

namespace {
ЧтениеКонтуров& installed() {
    static ЧтениеКонтуров reading;
    return reading;
}
}  // namespace

void УстановитьЧтениеКонтуров(ЧтениеКонтуров чтение) { installed() = std::move(чтение); }

std::optional<std::vector<КонтурТочек>> КонтурыТаблицыТочек(const TextGrid& grid, int колонкаX, int колонкаY,
                                                              int колонкаПогрешности, const QString& обозначение) {
    if (!installed())
        return std::nullopt;
    return installed()(grid, колонкаX, колонкаY, колонкаПогрешности, обозначение);
}
