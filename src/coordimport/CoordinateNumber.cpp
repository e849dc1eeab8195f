#include "coordimport/CoordinateNumber.h"

#include "app/NumberReading.h"

#include <QStringList>


std::optional<double> ЧислоКоординаты(QStringView поле) {
    if (const auto simple = ЧислоГрафы(поле))
        return simple;
    QStringView text = поле.trimmed();
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return ЧислоГрафы(text.mid(1, text.size() - 2));
    return std::nullopt;
}

QString ПредупреждениеОПропусках(const std::vector<int>& строки, const QString& файл, const QString& место) {
    QStringList numbers;
    for (size_t k = 0; k < строки.size() && k < static_cast<size_t>(ПоказатьНомеров); ++k)
        numbers << QString::number(строки[k]);
    QString list = numbers.join(QStringLiteral(", "));
    if (строки.size() > static_cast<size_t>(ПоказатьНомеров))
        list += QStringLiteral(" и еще %1").arg(строки.size() - ПоказатьНомеров);
    const bool one = строки.size() == 1;
    QString where = QStringLiteral("файл \"%1\"").arg(файл);
    if (!место.isEmpty())
        where += QStringLiteral(", ") + место;
    return (one ? QStringLiteral("Строка %1 пропущена") : QStringLiteral("Строки %1 пропущены")).arg(list) +
           QStringLiteral(": координаты не распознаны (") + where + QStringLiteral(").");
}
