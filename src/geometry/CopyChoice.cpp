#include "geometry/CopyChoice.h"

#include "platform/Prompter.h"

namespace {

class НетДиалога final : public ДиалогКопированияКоординат {
public:
    bool Показать(const ТаблицыПлана&, bool) override {
        prompter().message(QStringLiteral("Копирование координат пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Information);
        return false;
    }
};

}  // namespace

ВыборИсточника& выборРастра() {
    static ВыборИсточника choice;
    return choice;
}

ПараметрыКопирования& параметрыКопирования() {
    static ПараметрыКопирования options;
    return options;
}

QString ТекстИстины(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> ИстинаИзТекста(const QString& text) {
    // Blanks and letter case do not matter: " true " and "-1" give true, while "2" gives nothing.
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0 || t == u"-1" || t == u"1")
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0 || t == u"0")
        return false;
    return std::nullopt;
}

template <>
ДиалогКопированияКоординат& Service<ДиалогКопированияКоординат>::fallback() {
    static НетДиалога none;
    return none;
}
