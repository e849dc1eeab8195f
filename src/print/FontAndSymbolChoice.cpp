/*
 * Supplies the lists of the symbol and font choices and the entries they start on. The symbol list
 * is fixed, and the index chosen last is shared by the whole program; a font list is handed in,
 * put in order and then searched for the wanted name.
 */
#include <algorithm>

#include "print/FontAndSymbolChoice.h"

namespace {

int последний = 0;

}  // namespace

const QList<СимволСписка>& СимволыВставки() {
    static const QList<СимволСписка> symbols = {
        {QStringLiteral("Корень"), QStringLiteral("<sqrt>")},
        {QStringLiteral("Дельта"), QStringLiteral("<delta>")},
        {QStringLiteral("Плюс-минус"), QString(QChar(0x00B1))},
        {QStringLiteral("Квадрат"), QStringLiteral("<2>")},
        {QStringLiteral("Альфа"), QStringLiteral("<alpha>")},
        {QStringLiteral("Бета"), QStringLiteral("<beta>")},
        {QStringLiteral("Ро"), QStringLiteral("<rho>")},
        {QStringLiteral("Сигма"), QStringLiteral("<sigma>")},
        {QStringLiteral("Пи"), QStringLiteral("<pi>")},
    };
    return symbols;
}

int ПоследнийСимвол() { return последний; }

void ЗапомнитьПоследнийСимвол(int индекс) { последний = индекс; }

QStringList СписокШрифтов(QStringList имена) {
    std::stable_sort(имена.begin(), имена.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ just in case are ordered by case, so exact repeats become neighbours,
        // as std::unique needs: "Arial", "arial", "Arial" ends as "Arial", "arial".
        return c != 0 ? c < 0 : a < b;
    });
    имена.erase(std::unique(имена.begin(), имена.end()), имена.end());
    return имена;
}

int ВыбранныйШрифт(const QStringList& список, const QString& имяШрифта) {
    if (список.isEmpty())
        return -1;
    const QString wanted = (имяШрифта.isEmpty() ? ШрифтПоУмолчанию : имяШрифта).toUpper();
    for (int i = 0; i < список.size(); ++i)
        if (список[i].toUpper() == wanted)
            return i;
    return 0;
}
