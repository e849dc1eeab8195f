#include "print/JoinSelection.h"

#include "app/ShellServices.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "print/PlanPrinting.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

std::array<std::array<QString, 301>, 21>& таблицаСоединения() {
    static std::array<std::array<QString, 301>, 21> table;
    return table;
}

bool вПределах(int s, int n) { return s >= 0 && s <= 20 && n >= 0 && n <= 300; }

}  // namespace

QString СоединениеЭкземпляров(int s, int n) {
    return вПределах(s, n) ? таблицаСоединения()[static_cast<size_t>(s)][static_cast<size_t>(n)] : QString();
}

void УстановитьСоединение(int s, int n, const QString& value) {
    if (вПределах(s, n))
        таблицаСоединения()[static_cast<size_t>(s)][static_cast<size_t>(n)] = value;
}

QList<ПунктОтметки> ПунктыСоединения(const PlanDocument& план, PlanDescriptions& описания, const QString& sdir,
                                     const QString& sfl, bool isOO) {
    QList<ПунктОтметки> пункты;
    bool группаОбразуемых = false;
    bool группаУточняемых = false;
    const int поле = описания.НомерЗакладки(QStringLiteral("МППечОЗУВОдном"));
    const bool группировать = поле >= 0 && план.value(поле) == u"1";
    const QString ext = isOO ? QStringLiteral("odt") : QStringLiteral("doc");
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const QString ключ = РазделКлюч(s);
        for (int n = 1; n <= std::min(план.ЧислоЭкземпляров(s), 300); ++n) {
            if (ключ == u"XML" || ключ == u"Содержание") {
                УстановитьСоединение(s, n, QStringLiteral("0"));
                continue;
            }
            QString путь = Paths::join(sdir, ИмяПечатногоДокумента(sfl, s, n, ext));
            if (!QFileInfo(sdir).isDir() || !СледующийНомерКопии(путь)) {
                УстановитьСоединение(s, n, QStringLiteral("0"));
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
            if (!isOO && группировать) {
                группаОбразуемых = группаОбразуемых || образуемые;
                группаУточняемых = группаУточняемых || уточняемые;
            }
            пункты.append(п);
        }
    }
    return пункты;
}

QString ПутьДокументаСоединения(const QString& sdir, const ПунктОтметки& пункт) {
    return Paths::join(sdir, пункт.подпись);
}

bool ЗаписатьВыборСоединения(const QList<ПунктОтметки>& пункты) {
    bool any = false;
    for (const ПунктОтметки& п : пункты) {
        const int dash = static_cast<int>(п.тег.indexOf(u'-'));
        const int s = п.тег.left(dash).toInt();
        int n = п.тег.mid(dash + 1).toInt();
        if (n == 0)
            n = 1;
        УстановитьСоединение(s, n, п.отмечен ? QStringLiteral("1") : QStringLiteral("0"));
        any = any || п.отмечен;
    }
    return any;
}

namespace {

QString сообщениеСоединения(const QString& начало, bool isOO) {
    QString text = начало + QStringLiteral(" Распечатайте все разделы с помощью команды \"Печать в Word...\", после чего "
                                           "повторите эту команду для объединения всех разделов в один документ.");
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
