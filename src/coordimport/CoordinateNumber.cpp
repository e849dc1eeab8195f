/*
 * Reads one coordinate field and words the warnings about lines that gave no point.
 * ЧислоКоординаты is also the test behind ПричинаПропуска, so a stated reason follows the same
 * rule as the reading itself. The warnings are assembled from shared pieces: the shortened number
 * list, the singular or plural opening, and the closing part with the file name. Nothing is shown
 * or stored here; each function only returns its text.
 */
#include <QStringList>

#include "coordimport/CoordinateNumber.h"

#include "app/NumberReading.h"


std::optional<double> ЧислоКоординаты(QStringView поле) {
    if (const auto simple = ЧислоГрафы(поле))
        return simple;
    QStringView text = поле.trimmed();
    // The size test keeps a lone quote, which is both first and last character, from passing as an
    // enclosing pair.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return ЧислоГрафы(text.mid(1, text.size() - 2));
    return std::nullopt;
}

QString номераСтрок(const std::vector<int>& строки) {
    QStringList numbers;
    for (size_t k = 0; k < строки.size() && k < static_cast<size_t>(ПоказатьНомеров); ++k)
        numbers << QString::number(строки[k]);
    QString list = numbers.join(QStringLiteral(", "));
    // With 35 lines the list shows 30 numbers and then "и еще 5"; with exactly 30 nothing is
    // added.
    if (строки.size() > static_cast<size_t>(ПоказатьНомеров))
        list += QStringLiteral(" и еще %1").arg(строки.size() - ПоказатьНомеров);
    return list;
}

// Brings its own leading space and the closing full stop, so it has to be the last piece of a
// sentence.
QString гдеСтроки(const QString& файл, const QString& место) {
    QString where = QStringLiteral(" (файл \"%1\"").arg(файл);
    if (!место.isEmpty())
        where += QStringLiteral(", ") + место;
    return where + QStringLiteral(").");
}

namespace {

// "Строка 7 пропущена" or "Строки 1, 7 пропущены".
QString ПропущенныеНомера(const std::vector<int>& строки) {
    return (строки.size() == 1 ? QStringLiteral("Строка %1 пропущена") : QStringLiteral("Строки %1 пропущены"))
        .arg(номераСтрок(строки));
}

}  // namespace

// The list should hold at least one line: an empty one is not caught here and would give the
// plural sentence without numbers.
QString ПредупреждениеОПропусках(const std::vector<int>& строки, const QString& файл, const QString& место) {
    return ПропущенныеНомера(строки) + QStringLiteral(": координаты не распознаны") + гдеСтроки(файл, место);
}

QString ПредупреждениеОДвояких(const std::vector<std::pair<int, QString>>& строки, const QString& файл,
                               const QString& место) {
    // No ambiguous lines means an empty string, so the caller has no warning to show.
    if (строки.empty())
        return {};
    std::vector<int> numbers;
    for (const auto& line : строки)
        numbers.push_back(line.first);
    if (строки.size() == 1)
        return ПропущенныеНомера(numbers) + QStringLiteral(": запись можно прочитать двояко: ") +
               строки.front().second + гдеСтроки(файл, место);
    // Each line with its two readings (as many as the numbers shown).
    QStringList readings;
    for (size_t k = 0; k < строки.size() && k < static_cast<size_t>(ПоказатьНомеров); ++k)
        readings << QStringLiteral("строка %1 — %2").arg(строки[k].first).arg(строки[k].second);
    // The remainder is attached to the last reading shown instead of becoming an item of its own,
    // which would put a semicolon before it. The list cannot be empty here, since more than 30
    // lines were given.
    if (строки.size() > static_cast<size_t>(ПоказатьНомеров))
        readings.back() += QStringLiteral(" и еще %1").arg(строки.size() - ПоказатьНомеров);
    return ПропущенныеНомера(numbers) + QStringLiteral(": записи можно прочитать двояко: ") +
           readings.join(QStringLiteral("; ")) + гдеСтроки(файл, место);
}

QString ПричинаПропуска(QStringView строка, const std::vector<QStringView>& поля, int столбецX, int столбецY,
                        int столбецОбозначения) {
    QString line = строка.trimmed().toString();
    if (line.size() > ДлинаСтрокиВПричине)
        line = line.left(ДлинаСтрокиВПричине) + u'…';
    // Makes tabs visible in the message. One character replaces one, so the shortened length does
    // not change.
    line.replace(u'\t', QStringLiteral("→"));
    // Returns an empty string when the column reads well or is below 1. The field count is checked
    // before indexing, as columns count from 1 and the vector from 0: column 3 of a two-field line
    // is reported as missing, with 2 fields present.
    const auto why = [&поля](int column, QChar axis) -> QString {
        if (column < 1)
            return {};
        if (column > static_cast<int>(поля.size()))
            return QStringLiteral("поля %1 (%2) в строке нет, в ней полей: %3").arg(column).arg(axis).arg(поля.size());
        const QStringView field = поля[static_cast<size_t>(column) - 1];
        if (field.trimmed().isEmpty())
            return QStringLiteral("поле %1 (%2) пустое").arg(column).arg(axis);
        if (!ЧислоКоординаты(field))
            return QStringLiteral("в поле %1 (%2) «%3» не читается как координата").arg(column).arg(axis).arg(field.trimmed());
        return {};
    };
    QString reason = why(столбецX, u'X');
    if (reason.isEmpty())
        reason = why(столбецY, u'Y');
    // Only the presence of the designation field matters, not its content. The default 0 never
    // exceeds the field count, so it switches this test off.
    if (reason.isEmpty() && столбецОбозначения > static_cast<int>(поля.size()))
        reason = QStringLiteral("поля %1 (обозначение) в строке нет, в ней полей: %2").arg(столбецОбозначения).arg(поля.size());
    // Both texts go into one arg call, so a "%2" inside the file's own line is not taken for a
    // placeholder.
    return QStringLiteral("\"%1\": %2").arg(line, reason);
}

QString ПредупреждениеНетТочек(const std::vector<int>& строки, const std::vector<std::pair<int, QString>>& причины,
                               const QString& поля, const QString& совет, const QString& файл) {
    QStringList lines{QStringLiteral("Ни одна строка не прочитана как точка (файл \"%1\"): %2.").arg(файл, поля)};
    for (const auto& [number, reason] : причины)
        lines << QStringLiteral("Строка %1 %2.").arg(number).arg(reason);
    // The comparison also protects the unsigned subtraction from wrapping. With 12 lines and 5
    // reasons the text counts 7 more.
    if (строки.size() > причины.size())
        lines << QStringLiteral("И еще строк: %1.").arg(строки.size() - причины.size());
    if (!совет.isEmpty())
        lines << совет;
    return lines.join(u'\n');
}

QString ПоляКоординатСловами(int столбецX, int столбецY, QChar разделитель) {
    // Blank and tab are named in words because they could not be seen between the quotation marks.
    // The sentence ends without a full stop, which ПредупреждениеНетТочек adds after its поля
    // text.
    const QString how = разделитель == u' '    ? QStringLiteral("пробелом")
                        : разделитель == u'\t' ? QStringLiteral("табуляцией")
                                               : QStringLiteral("знаком «%1»").arg(разделитель);
    return QStringLiteral("X читается из поля %1, Y — из поля %2, поля разделены %3").arg(столбецX).arg(столбецY).arg(how);
}
