/*
 * Computes the difference between a refined plot's area and its cadastral area and writes it into
 * the field the command was called on. The command asks before replacing an earlier result, reads
 * both areas, and leaves the arithmetic and wording to ТекстРасхождения. Only the first line of
 * each area text counts.
 */
#include "calc/AreaDiscrepancy.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"

namespace {

QString ПерваяСтрока(const QString& text) { return text.section(QStringLiteral("\r\n"), 0, 0); }

// The number a line begins with once the label is removed, made whole (halves to even). A
// minus sign keeps its sign, so a negative area written after its warning reads as negative.
double ЦелоеСтроки(QString line, const QString& label) {
    if (!label.isEmpty())
        line.remove(label);
    line = line.trimmed();
    return ОкруглитьКЧетному(ЧислоТекста(line), 0);
}

}  // namespace

QString ТекстРасхождения(const QString& P, const QString& Pкад, bool единицы) {
    const QString first = ПерваяСтрока(P);
    // Without a ")" there is no label and the line is read from its start. "1) 1500" against "1)
    // 1480" gives the label "1)" and the result "1) 20".
    const qsizetype close = first.indexOf(u')');
    const QString label = close < 0 ? QString() : first.left(close + 1);
    const double a = ЦелоеСтроки(first, label);
    // The label of P is removed from the cadastral text too, or its digits would be read as the
    // area.
    const double b = ЦелоеСтроки(ПерваяСтрока(Pкад), label);
    QString result = label.isEmpty() ? QString() : label + u' ';
    result += ОкруглитьДоЦелого(ТекстЧислаСТочкой(a - b));
    if (единицы)
        result += QStringLiteral(" кв.м");
    return result;
}

ИтогРасчета РасхождениеПлощади(ПрогонРасчета& прогон) {
    PlanDocument& plan = прогон.план();
    const int field = прогон.контекст().элемент;
    if (!ОбрезатьПробелы(plan.value(field)).isEmpty() &&
        prompter().message(QStringLiteral("Показатель уже был рассчитан. Рассчитать заново?"), MessageButtons::YesNo,
                           MessageIcon::Question) != Answer::Yes)
        return ИтогРасчета::Прервать;
    const QString P = прогон.значение(QStringLiteral("УУПлощадьЗемУч"));
    const QString Pкад = прогон.значение(QStringLiteral("УУПлощадьКадастрЗемУ"));
    // Both areas are needed, and "-" counts as no value; the field then keeps what it had.
    if (P.isEmpty() || P == u"-" || Pкад.isEmpty() || Pкад == u"-")
        return ИтогРасчета::Прервать;
    const QString result = ТекстРасхождения(P, Pкад, прогон.флаг(QStringLiteral("МПЕдиницыИзмерения")));
    plan.setValue(field, result);
    plan.УстановитьПланИзменен(true);
    прогон.статус(QStringLiteral("Оценка расхождения рассчитана: ") + result);
    return ИтогРасчета::ОбщийКонец;
}
