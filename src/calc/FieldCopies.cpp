/*
 * Fills single fields of the plan from its other sections, from the title sheet or from a search
 * on disk. The calculations that take plan data first call ВопросПоля and stop when it returns
 * false, then mark the plan changed and write through прогон.записать. НомерИлиПлощадьАкта leaves
 * the choice of plot to РассчитатьИз, while ПутьКлассификатора relies on НайтиКлассификаторАдресов
 * and writes without asking.
 */
#include <QFileInfo>
#include <QStandardPaths>

#include "calc/FieldCopies.h"

#include "address/KladrLocation.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "calc/ListChoice.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// One section instance that can be copied from, with the text that stands for it in the choice
// list.
struct Кандидат {
    int раздел;
    int экземпляр;
    QString текст;
};

// РассчитатьИз: the plot sections to copy from, the user's choice among them, the copy.
void РассчитатьИз(ПрогонРасчета& прогон, int n) {
    QList<Кандидат> candidates;
    PlanDocument& plan = прогон.план();
    const std::pair<int, QString> sections[] = {{РазделОбразуемыеУчастки, QStringLiteral("Образуемые")},
                                                {РазделУточняемыеУчастки, QStringLiteral("Уточняемые")}};
    // Formed plots come before refined ones, each by rising instance number; instances for which
    // ЭкземплярыРазделов gives false are left out. The first instance is shown by its word alone,
    // the second as "Образуемые (2)".
    for (const auto& [s, word] : sections)
        for (int j = 1; j <= plan.ЧислоЭкземпляров(s); ++j)
            if (plan.ЭкземплярыРазделов(s, j))
                candidates.append({s, j, j == 1 ? word : word + QStringLiteral(" (") + QString::number(j) + u')'});
    // Reached when neither the formed nor the refined plots have an instance to copy from.
    if (candidates.isEmpty()) {
        prompter().message(QStringLiteral("Нет заполненных разделов \"Уточняемые\"!"), MessageButtons::Ok,
                           MessageIcon::Warning);
        прогон.статус(QStringLiteral("Расчет не выполнен."));
        return;
    }
    // A lone candidate is used without asking; the list opens from two candidates up.
    Кандидат chosen = candidates.first();
    if (candidates.size() > 1) {
        ВыборИзСписка& choice = выборИзСписка();
        if (!choice.доступен()) {
            прогон.недоступно();
            return;
        }
        ЗапросВыбора request;
        request.заголовок = QStringLiteral("Рассчитать из...");
        request.надписьСписка = QStringLiteral("Выберите раздел из списка:");
        // Each item carries its index in `candidates`, which is how the answer is mapped back
        // below.
        for (int i = 0; i < candidates.size(); ++i)
            request.пункты.append({candidates[i].текст, i});
        const std::optional<ЗапросВыбора::Пункт> answer = choice.выбрать(request);
        // A closed list and an index out of range are both treated as a cancelled calculation,
        // before the index is used.
        if (!answer || answer->данные < 0 || answer->данные >= candidates.size()) {
            прогон.статус(QStringLiteral("Расчет отменен."));
            return;
        }
        chosen = candidates[answer->данные];
    }
    // Two choices give the source field: the section picks the ОУ or УУ prefix, and the calculated
    // key picks area or number. АктСогласПлощ with a refined plot therefore reads УУПлощадьЗемУч.
    const bool formed = chosen.раздел == РазделОбразуемыеУчастки;
    const bool area = прогон.контекст().ключ == u"АктСогласПлощ";
    const QString source = area ? (formed ? QStringLiteral("ОУПлощадьЗемУч") : QStringLiteral("УУПлощадьЗемУч"))
                                : (formed ? QStringLiteral("ОУНомерЗемУч") : QStringLiteral("УУНомерЗемУч"));
    // Tested before reading, so a missing source field leaves the target as it was.
    if (прогон.полеЭкземпляра(source, chosen.экземпляр) < 0)
        return;
    QString text = прогон.значениеЭкземпляра(source, chosen.экземпляр);
    // An area may be stored together with its error; the part before the sign is what gets copied,
    // so "1200 ± 12" gives "1200".
    if (area && text.contains(u'±'))
        text = ОбрезатьПробелы(text.left(text.indexOf(u'±')));
    прогон.записать(n, text);
}

}  // namespace

ИтогРасчета СведенияОСРО(ПрогонРасчета& прогон) {
    // Other versions get a message and the field is left alone.
    if (прогон.версия() != 8) {
        prompter().message(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return ИтогРасчета::ОбщийКонец;
    }
    const int n = прогон.контекст().элемент;
    if (!ВопросПоля(прогон, n))
        return ИтогРасчета::Прервать;
    прогон.план().УстановитьПланИзменен(true);
    прогон.записать(n, прогон.значениеЭкземпляра(QStringLiteral("КИСРО"), 1));
    return ИтогРасчета::ОбщийКонец;
}

ИтогРасчета НомерИлиПлощадьАкта(ПрогонРасчета& прогон) {
    const int n = прогон.контекст().элемент;
    if (!ВопросПоля(прогон, n))
        return ИтогРасчета::Прервать;
    прогон.план().УстановитьПланИзменен(true);
    // РассчитатьИз writes the field or reports the reason itself, so a cancelled choice returns
    // the same result as a copy.
    РассчитатьИз(прогон, n);
    return ИтогРасчета::ОбщийКонец;
}

QString ОрганизацияСхемыКПТ(ПрогонРасчета& прогон) {
    QString kind = ОбрезатьПробелы(прогон.значение(QStringLiteral("СхКПТНаимXML")));
    // A lone dash stands for no value, both for the kind here and for the authors below.
    if (kind == u"-")
        kind.clear();
    QString result = kind.isEmpty() ? QString() : kind + QStringLiteral("\r\n");
    if (const TextGrid* authors = прогон.таблица(QStringLiteral("СхемаКПТАвтор")))
        for (int row = 1; row < authors->rows(); ++row) {
            const QString author = ОбрезатьПробелы(authors->text(row, 1));
            if (!author.isEmpty() && author != u"-")
                result += author + QStringLiteral(", ");
        }
    // Each author adds a comma and a space. The trim takes off the last space, which leaves the
    // comma at the end where it can be cut. Kind "Приказ" with authors "Комитет", "-" and "Отдел"
    // gives "Приказ", a line break and "Комитет, Отдел".
    result = ОбрезатьПробелы(result);
    if (result.size() > 1 && result.endsWith(u','))
        result.chop(1);
    return result;
}

ИтогРасчета НаименованиеСхемы(ПрогонРасчета& прогон) {
    const int n = прогон.контекст().элемент;
    if (!ВопросПоля(прогон, n))
        return ИтогРасчета::Прервать;
    прогон.план().УстановитьПланИзменен(true);
    прогон.записать(n, ОрганизацияСхемыКПТ(прогон));
    return ИтогРасчета::ОбщийКонец;
}

// The first place that holds a regular file wins, so the order given by МестаБазыКладр decides; a
// folder at that path is passed over.
QString НайтиКлассификаторАдресов() {
    // The places the address dialog opens it from, the last one (the program folder) too;
    // the plan's field itself is not among them, since it is what is being found.
    for (const QString& path : МестаБазыКладр(QString()))
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

ИтогРасчета ПутьКлассификатора(ПрогонРасчета& прогон) {
    const QString path = НайтиКлассификаторАдресов();
    // When nothing is found the field keeps its old value.
    if (path.isEmpty())
        prompter().message(QStringLiteral("Адресный классификатор (КЛАДР) не найден."), MessageButtons::Ok,
                           MessageIcon::Information);
    else
        прогон.записать(прогон.контекст().элемент, path);
    return ИтогРасчета::ОбщийКонец;
}
