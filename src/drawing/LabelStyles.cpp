/*
 * Reads the fonts of the three kinds of labels from the settings fields and holds them for
 * printing. The field keys are built once, the reader asks the plan for each key and fills a fresh
 * set of records, and a refresh stores that set in the one shared array that printing reads. Until
 * the first refresh the shared records hold their defaults.
 */
#include "drawing/LabelStyles.h"

#include "plan/DrawingStyles.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"

// The places in the array follow ВидПодписи, so index 1 gives the plot labels' keys, such as
// «МПШрифтУч».
const std::array<ПоляСтиляПодписи, 3>& ПоляСтилейПодписей() {
    static const std::array<ПоляСтиляПодписи, 3> поля = [] {
        std::array<ПоляСтиляПодписи, 3> result;
        const QString виды[3] = {QStringLiteral("Точек"), QStringLiteral("Уч"), QStringLiteral("Дл")};
        for (int k = 0; k < 3; ++k) {
            result[k] = {QStringLiteral("МПШрифт") + виды[k],  QStringLiteral("МПРазмер") + виды[k],
                         QStringLiteral("МПЖирный") + виды[k], QStringLiteral("МПКурсив") + виды[k],
                         QStringLiteral("МППодч") + виды[k],   QStringLiteral("МПЦвет") + виды[k]};
        }
        return result;
    }();
    return поля;
}

namespace {

// The colour field holds a colour value in decimal, as its colour dialog writes it.
int цветПоля(const QString& текст) {
    // The zero in front leaves «255» at 255 but turns «-5» into «0-5», which is no number and so
    // gives 0.
    QString s = (QStringLiteral("0") + текст).trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok)
        return 0;
    return ЦветКакЦелое(value).value_or(0);
}

}  // namespace

std::array<СтильПодписи, 3> ПрочитатьСтилиПодписей(const ПоляНастроекПодписей& поля) {
    // The records start from their defaults, so a field that is absent leaves its property reset
    // rather than carried over from an earlier reading.
    std::array<СтильПодписи, 3> стили{};
    for (int k = 0; k < 3; ++k) {
        const ПоляСтиляПодписи& ключи = ПоляСтилейПодписей()[k];
        СтильПодписи& стиль = стили[k];
        if (const std::optional<QString> шрифт = поля.текст(ключи.шрифт))
            стиль.шрифт = *шрифт;
        if (const std::optional<QString> размер = поля.текст(ключи.размер))
            стиль.размер = static_cast<float>(std::max(0.0, ЧислоЦеликом(*размер).value_or(0)));
        if (const std::optional<bool> жирный = поля.отмечено(ключи.жирный))
            стиль.жирный = *жирный;
        if (const std::optional<bool> курсив = поля.отмечено(ключи.курсив))
            стиль.курсив = *курсив;
        if (const std::optional<bool> подчеркивание = поля.отмечено(ключи.подчеркивание))
            стиль.подчеркнутый = *подчеркивание;
        // Blank text is caught before `цветПоля`, which would turn it into 0, a real colour,
        // instead of -1 for not set.
        if (const std::optional<QString> цвет = поля.текст(ключи.цвет))
            стиль.цвет = цвет->trimmed().isEmpty() ? -1 : цветПоля(*цвет);
    }
    return стили;
}

std::array<СтильПодписи, 3>& СтилиПодписей() {
    static std::array<СтильПодписи, 3> стили{};
    return стили;
}

// The array is assigned in place, so references got earlier from СтилиПодписей stay valid and see
// the new values.
void ПараметрыСимволов(const ПоляНастроекПодписей& поля) { СтилиПодписей() = ПрочитатьСтилиПодписей(поля); }
