/*
 * Offers the printed documents of a plan for joining and keeps the choice in the plan's cells.
 * ПунктыСоединения looks for the files and makes the items, ЗаписатьВыборСоединения stores their
 * ticks, and ДокументыВыбораСоединения reads the cells back and returns the paths. An item carries
 * its instance in the tag and its file in the caption, and the later steps rely on both.
 */
#include <QFileInfo>

#include <algorithm>

#include "print/JoinSelection.h"

#include "app/ShellServices.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "print/PlanPrinting.h"

QList<ПунктОтметки> ПунктыСоединения(PlanDocument& план, PlanDescriptions& описания, const QString& sdir,
                                     const QString& sfl, bool isOO) {
    QList<ПунктОтметки> пункты;
    bool группаОбразуемых = false;
    bool группаУточняемых = false;
    const int поле = описания.НомерЗакладки(QStringLiteral("МППечОЗУВОдном"));
    // A plan description without this field counts as the option being off.
    const bool группировать = поле >= 0 && план.value(поле) == u"1";
    const QString ext = isOO ? QStringLiteral("odt") : QStringLiteral("doc");
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const QString ключ = РазделКлюч(s);
        // At most 300 instances of a section are looked at; the cells of later ones are not
        // touched.
        for (int n = 1; n <= std::min(план.ЧислоЭкземпляров(s), 300); ++n) {
            if (ключ == u"XML" || ключ == u"Содержание") {
                план.УстановитьСоединение(s, n, QStringLiteral("0"));
                continue;
            }
            QString путь = Paths::join(sdir, ИмяПечатногоДокумента(sfl, s, n, ext));
            // СледующийНомерКопии is given the path to change, so the caption below is taken from
            // it after the call. With no print folder every cell visited gets "0" and the list
            // stays empty.
            if (!QFileInfo(sdir).isDir() || !СледующийНомерКопии(путь)) {
                план.УстановитьСоединение(s, n, QStringLiteral("0"));
                continue;
            }
            ПунктОтметки п;
            п.подпись = QFileInfo(путь).fileName();
            п.тег = QStringLiteral("%1-%2").arg(s).arg(n);
            const bool образуемые = s == РазделОбразуемыеУчастки;
            const bool уточняемые = s == РазделУточняемыеУчастки;
            if ((образуемые && группаОбразуемых) || (уточняемые && группаУточняемых))
                п.отмечен = false;
            else
                п.отмечен = план.ЭкземплярыРазделов(s, n);
            // The flag is raised after the tick of this item is decided, so the first listed plot
            // keeps its own tick. With documents for instances 1, 2 and 3, the items 2 and 3 are
            // still listed but unticked.
            if (!isOO && группировать) {
                группаОбразуемых = группаОбразуемых || образуемые;
                группаУточняемых = группаУточняемых || уточняемые;
            }
            пункты.append(п);
        }
    }
    return пункты;
}

// Works because the caption is the exact file name; a decorated caption would break the path.
QString ПутьДокументаСоединения(const QString& sdir, const ПунктОтметки& пункт) {
    return Paths::join(sdir, пункт.подпись);
}

std::pair<int, int> ЭкземплярПунктаСоединения(const ПунктОтметки& пункт) {
    const int dash = static_cast<int>(пункт.тег.indexOf(u'-'));
    const int s = пункт.тег.left(dash).toInt();
    const int n = пункт.тег.mid(dash + 1).toInt();
    // "7-2" gives section 7, instance 2. A missing or unreadable number converts to 0 and so also
    // means instance 1.
    return {s, n == 0 ? 1 : n};
}

bool ЗаписатьВыборСоединения(PlanDocument& план, const QList<ПунктОтметки>& пункты) {
    bool any = false;
    for (const ПунктОтметки& п : пункты) {
        const auto [s, n] = ЭкземплярПунктаСоединения(п);
        // Unticked items are written too, which clears a choice made earlier.
        план.УстановитьСоединение(s, n, п.отмечен ? QStringLiteral("1") : QStringLiteral("0"));
        any = any || п.отмечен;
    }
    return any;
}

QStringList ДокументыВыбораСоединения(const PlanDocument& план, const QString& sdir,
                                     const QList<ПунктОтметки>& пункты) {
    QStringList paths;
    for (const ПунктОтметки& п : пункты) {
        const auto [s, n] = ЭкземплярПунктаСоединения(п);
        // The cell decides, not the item's tick, so ЗаписатьВыборСоединения has to run first for
        // new ticks to count.
        if (план.СоединениеЭкземпляров(s, n) == u"1")
            paths << ПутьДокументаСоединения(sdir, п);
    }
    return paths;
}

namespace {

QString сообщениеСоединения(const QString& начало, bool isOO) {
    QString text = начало + QStringLiteral(" Распечатайте все разделы с помощью команды \"Печать в Word...\", после чего "
                                           "повторите эту команду для объединения всех разделов в один документ.");
    // The replaced text includes the preposition, so it must match the wording of the shared
    // sentence above.
    if (isOO)
        text.replace(QStringLiteral(" в Word"), QStringLiteral(" в Writer"));
    return text;
}

}  // namespace

QString НетДокументовДляСоединения(bool isOO) {
    return сообщениеСоединения(QStringLiteral("Не найдено ни одного распечатанного раздела."), isOO);
}

QString ОдинДокументДляСоединения(bool isOO) {
    return сообщениеСоединения(QStringLiteral("Найден только один распечатанный раздел."), isOO);
}
