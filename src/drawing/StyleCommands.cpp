#include "drawing/StyleCommands.h"

#include "platform/Prompter.h"

std::optional<QString> ЗапроситьТолщинуЛинии(QString& толщинаЛинии) {
    const std::optional<QString> ответ =
        prompter().input(QStringLiteral("Введите толщину линии в миллиметрах:"), QString(), толщинаЛинии);
    if (!ответ)
        return std::nullopt;
    толщинаЛинии = *ответ;
    if (ответ->trimmed().isEmpty())
        return std::nullopt;
    return *ответ;
}

std::optional<QString> ЗапроситьРадиусОкружности() {
    const std::optional<QString> ответ = prompter().input(QStringLiteral("Введите радиус окружности в метрах:"));
    if (!ответ || ответ->trimmed().isEmpty())
        return std::nullopt;
    return *ответ;
}
