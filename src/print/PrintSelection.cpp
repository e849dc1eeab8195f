/*
 * Controls which section instances a print run covers. Printing a tab saves the plan's flag
 * matrix, narrows it to one instance, calls the routine it was handed, and lets a scope guard put
 * the flags back on exit. The choice lists work the other way round: flags or names become
 * check-box items, and the ticked items become flags, a string or a list of booleans. An item
 * holds no pointer to its source, so its tag and caption must be enough to find it again.
 */
#include <algorithm>
#include <array>
#include <bitset>

#include "print/PrintSelection.h"

#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"

bool РазделПечатается(const QString& ключ, int версияXML) {
    if (ключ == u"Настройки" || ключ == u"Содержание")
        return false;
    // The test has only an upper bound: 2 and 3 pass, 4 is refused.
    if (ключ == u"XML")
        return версияXML <= 3;
    // Any other key counts as printable, an unknown one included.
    return true;
}

QString ВопросПечати(ОфисПечати офис) {
    switch (офис) {
    case ОфисПечати::Writer:
        return QStringLiteral("Печатать текущий раздел в Writer (LibreOffice)?");
    case ОфисПечати::Excel:
        return QStringLiteral("Печатать текущий раздел в Excel?");
    case ОфисПечати::Word:
        // Word has no wording of its own and falls to the general question after the switch.
        break;
    }
    return QStringLiteral("Печатать текущий раздел?");
}

namespace {

using КопияВыбора = std::array<std::bitset<PlanDocument::Экземпляров>, PlanDocument::Разделов>;

// Sweeps the whole matrix, index 0 and numbers above the instance count included, so that no stale
// flag joins a narrowed run.
void очиститьВыбор(PlanDocument& план) {
    for (int s = 0; s < PlanDocument::Разделов; ++s)
        for (int j = 0; j < PlanDocument::Экземпляров; ++j)
            план.УстановитьПечать(s, j, false);
}

}  // namespace

void ПечатьВкладки(PlanDocument& план, int версияXML, ОфисПечати офис, const QString& ключВкладки,
                   const QString& подписьВкладки, const ПодпрограммаПечати& печать) {
    // The print flags turned for this print and back are no edit of the plan, nor is the print
    // run, which only reads it: the plan stays marked as it was, and the status line keeps its
    // report («Файл успешно сохранен.»).
    const PlanDocument::ChangeMarkSuspender безПравки(план);
    // Read before the first flag is touched, because the guard must hand back the value found on
    // entry.
    const bool былИзменен = план.ПланИзменен();
    КопияВыбора копия{};
    for (int s = 0; s < PlanDocument::Разделов; ++s)
        for (int j = 0; j < PlanDocument::Экземпляров; ++j)
            копия[static_cast<size_t>(s)][static_cast<size_t>(j)] = план.ПечатьЭкземпляров(s, j);

    const int s = НомерРаздела(ключВкладки);
    const int n = ЭкземплярВкладки(подписьВкладки);
    очиститьВыбор(план);
    план.УстановитьПечать(s, n, true);

    // Whatever happens below, the user's selection comes back.
    struct Восстановление {
        PlanDocument& план;
        // A reference, so the copy must be declared before the guard and thus outlive it.
        const КопияВыбора& копия;
        bool былИзменен;
        // Locals are destroyed in reverse order, so this runs while the change-mark suspender
        // declared at the top is still alive. It covers the early returns and an exception
        // unwinding from the print routine.
        ~Восстановление() {
            очиститьВыбор(план);
            for (int r = 0; r < ЧислоРазделов; ++r)
                for (int j = 1; j <= std::min(план.ЧислоЭкземпляров(r), PlanDocument::Экземпляров - 1); ++j)
                    план.УстановитьПечать(r, j, копия[static_cast<size_t>(r)][static_cast<size_t>(j)]);
            // Comes after the flag writes so that it has the last word on the mark.
            план.УстановитьПланИзменен(былИзменен);
        }
    } восстановление{план, копия, былИзменен};

    // Tested before printability, so a section that fails both checks gets the "not added"
    // message.
    if (!план.ЭкземплярыРазделов(s, n)) {
        prompter().message(РазделНеДобавленДляПечати, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (!РазделПечатается(ключВкладки, версияXML)) {
        prompter().message(НеДляПечати, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (prompter().message(ВопросПечати(офис), MessageButtons::YesNo, MessageIcon::Question, {}, Answer::Yes) !=
        Answer::Yes)
        return;
    // A named variable because the routine takes a non-const reference; whatever it writes there
    // is not read back. True tells it that the flags already hold the choice.
    bool выборСделан = true;
    if (печать)
        печать(выборСделан);
}

QList<ПунктОтметки> ПунктыРазделовПечати(const PlanDocument& план, int версияXML) {
    QList<ПунктОтметки> пункты;
    for (int s = 0; s < ЧислоРазделов; ++s) {
        if (!РазделПечатается(РазделКлюч(s), версияXML))
            continue;
        const int count = std::min(план.ЧислоЭкземпляров(s), PlanDocument::Экземпляров - 1);
        for (int n = 1; n <= count; ++n) {
            // A gap does not renumber what follows: with instance 2 absent, instance 3 is still
            // captioned " (3)".
            if (!план.ЭкземплярыРазделов(s, n))
                continue;
            ПунктОтметки п;
            // ЗаписатьВыборРазделов reads the instance number back from this suffix, as the tag
            // holds just the section. Section 4, instance 2 gives the tag "4" and a caption ending
            // in " (2)".
            п.подпись = РазделЯрлык(s) + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString());
            п.тег = QString::number(s);
            п.отмечен = план.ПечатьЭкземпляров(s, n);
            пункты.append(п);
        }
    }
    return пункты;
}

QList<ПунктОтметки> ПунктыЛистов(const QString& razd, int iKolGr) {
    QList<ПунктОтметки> пункты;
    for (int k = 1; k <= iKolGr; ++k)
        пункты.append({razd + QStringLiteral(" [%1]").arg(k), QString::number(k), true});
    return пункты;
}

QList<ПунктОтметки> ПунктыУчастков(const QString& список) {
    QList<ПунктОтметки> пункты;
    const QStringList части = список.split(u'/');
    // Starts at 1 to pass over the text before the first slash. Empty parts still use up a number:
    // "/A//B" gives A the tag 0 and B the tag 2.
    for (int k = 1; k < части.size(); ++k)
        if (!части[k].isEmpty())
            пункты.append({части[k], QString::number(k - 1), true});
    return пункты;
}

bool ЗаписатьВыборРазделов(PlanDocument& план, const QList<ПунктОтметки>& пункты) {
    bool изменено = false;
    for (const ПунктОтметки& п : пункты) {
        bool ok = false;
        const int s = п.тег.toInt(&ok);
        const int n = ЭкземплярВкладки(п.подпись);
        if (!ok || s < 0 || s > 20 || n > 300)
            continue;
        // Comparing first keeps an OK with untouched ticks from marking the plan as changed.
        if (план.ПечатьЭкземпляров(s, n) != п.отмечен) {
            план.УстановитьПечать(s, n, п.отмечен);
            изменено = true;
        }
    }
    // The flags are stored in the plan file: a change of them is a change of the plan.
    if (изменено)
        план.УстановитьПланИзменен(true);
    return изменено;
}

QString ВыбранныеУчастки(const QList<ПунктОтметки>& пункты) {
    QString result;
    for (const ПунктОтметки& п : пункты)
        if (п.отмечен)
            result += u'/' + QString::number(п.тег.toInt());
    return result;
}

QList<bool> ОтметкиЛистов(const QList<ПунктОтметки>& пункты) {
    QList<bool> result;
    for (const ПунктОтметки& п : пункты)
        result.append(п.отмечен);
    return result;
}

// 31 items give 30 / 15 - 1 = 1, while 30 items give 29 / 15 - 1 = 0, as both columns fit at once.
// An empty list would give -1, which the max lifts to 0.
int ЛистаниеСписка::ПоследняяКолонка() const { return std::max(0, (количество - 1) / ВКолонке - 1); }

void ЛистаниеСписка::Назад() { колонка = std::max(0, колонка - 1); }

void ЛистаниеСписка::Вперед() { колонка = std::min(ПоследняяКолонка(), колонка + 1); }

QList<int> ЛистаниеСписка::Показанные() const {
    QList<int> result;
    // Paging moves by one column, so neighbouring views share fifteen items. With 31 items, column
    // 0 shows 0..29 and column 1 shows 15..30, cut short by the count.
    for (int i = колонка * ВКолонке; i < std::min(количество, колонка * ВКолонке + 2 * ВКолонке); ++i)
        result.append(i);
    return result;
}
