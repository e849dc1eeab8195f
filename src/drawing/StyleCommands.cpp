#include "drawing/StyleCommands.h"

#include "app/UserFolders.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

// The width lives with the user's folders, which the main window writes when it closes; it
// is also stored at once, so that a width given before the window has read them is kept.
QString ТолщинаЛинии() {
    QString& width = папкиПользователя().ТолщинаЛинии;
    if (width.isEmpty())
        width = SettingsStore::value(QStringLiteral("User"), QStringLiteral("sTxtLineW"), QStringLiteral("0,25"));
    return width;
}

void ЗапомнитьТолщинуЛинии(const QString& толщина) {
    папкиПользователя().ТолщинаЛинии = толщина;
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
