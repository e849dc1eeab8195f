#include "drawing/StyleCommands.h"

#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

QString ТолщинаЛинии() {
    return SettingsStore::value(QStringLiteral("User"), QStringLiteral("sTxtLineW"), QStringLiteral("0,25"));
}

void ЗапомнитьТолщинуЛинии(const QString& толщина) {
    SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("sTxtLineW"), толщина);
}

std::optional<QString> ЗапроситьТолщинуЛинии() {
    QString толщина = ТолщинаЛинии();
    const QString было = толщина;
    auto ответ = ЗапроситьТолщинуЛинии(толщина);
    if (толщина != было)
        ЗапомнитьТолщинуЛинии(толщина);
    return ответ;
}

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
