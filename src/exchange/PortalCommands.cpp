/*
 * Supplies the portal commands used until others are installed: a run changes nothing and only
 * reports that the command is not available yet. The service's fallback hands out one shared
 * instance of them.
 */
#include <QHash>

#include "exchange/PortalCommands.h"

namespace {

// The captions the user sees on the commands' buttons and menu items.
QString подпись(const QString& ключ) {
    static const QHash<QString, QString> подписи{
        {QStringLiteral("keySend"), QStringLiteral("Отправить")},
        {QStringLiteral("keyRefresh"), QStringLiteral("Обновить все")},
        {QStringLiteral("keyRefreshAll"), QStringLiteral("Обновить все")},
        {QStringLiteral("keyRefreshZ"), QStringLiteral("Обновить заявку")},
        {QStringLiteral("keyRefreshAll2"), QStringLiteral("Обновить все сведения")},
        {QStringLiteral("keyDelete"), QStringLiteral("Удалить из списка")},
        {QStringLiteral("keyNewReq"), QStringLiteral("Создать новый запрос")},
        {QStringLiteral("newReq"), QStringLiteral("Создать новый запрос")},
        {QStringLiteral("путь"), QStringLiteral("Показать в папке")},
    };
    // A key without a caption comes back unchanged, so the message still names the command.
    return подписи.value(ключ, ключ);
}

class КомандыБезПортала final : public КомандыПортала {
public:
    // True keeps the toolbar buttons enabled, so a click reaches выполнить and gets its
    // explanation.
    bool доступны() const override { return true; }
    bool выполнить(const QString& ключ, const ВыборОбмена& выбор) override {
        if (выбор.статус)
            выбор.статус(QStringLiteral("Команда \"") + подпись(ключ) + QStringLiteral("\" пока недоступна."));
        // The log is untouched, so the trees need no new listing.
        return false;
    }
};

} // namespace

template <>
КомандыПортала& Service<КомандыПортала>::fallback() {
    static КомандыБезПортала безПортала;
    return безПортала;
}
