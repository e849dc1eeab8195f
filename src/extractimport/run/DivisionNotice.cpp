/*
 * Compares the formed-plot fields before and after an import and words the reminder for a
 * division. ПоляОбразуемыхДоИмпорта has to run before the importer, as it keeps each field as one
 * string; ЧтоПроверитьПриРазделе reads the same fields afterwards through the same значение, so a
 * differing text means the field changed in between. Both walk the поля table, and строкаПоля
 * words the sentence for each changed field. The plan itself is only read.
 */
#include <QStringList>

#include "extractimport/run/DivisionNotice.h"

#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"

namespace {

// The fields a division must look at, in the order the message names them.
enum class Поле { Обозначение, ИзКоторыхОбразован, Площадь, Смежные, ТипАдреса };
struct ОписаниеПоля {
    Поле вид;
    const char16_t* ключ;
};
// The order matters beyond the wording: ТипАдреса has to stay last, because its empty case asks
// whether an earlier field of the same plot was already named. A new entry also needs its case in
// строкаПоля, or its line comes out blank.
constexpr ОписаниеПоля поля[] = {
    {Поле::Обозначение, u"ОУНомерЗемУч"},
    {Поле::ИзКоторыхОбразован, u"ОУНомераЗемУч"},
    {Поле::Площадь, u"ОУПлощадьЗемУч"},
    {Поле::Смежные, u"ОУСведСмеж"},
    {Поле::ТипАдреса, u"ОУАдресТип"},
};

// The rows of a table that hold anything, joined: what is compared before and after a run.
QString строкиТаблицы(const TextGrid& сетка, int* заполнено) {
    QStringList строки;
    // Row 0 and column 0 are left out of the comparison, so a difference there alone never counts
    // as a change.
    for (int r = 1; r < сетка.rows(); ++r) {
        QStringList ячейки;
        bool есть = false;
        for (int c = 1; c < сетка.cols(); ++c) {
            const QString t = сетка.text(r, c).trimmed();
            // A row of blanks and "-" is dropped, so adding such rows leaves the result equal. In
            // a kept row the dash stays: "", "-", "5" join as "\t-\t5".
            есть = есть || (!t.isEmpty() && t != u"-");
            ячейки << t;
        }
        if (есть)
            строки << ячейки.join(u'\t');
    }
    if (заполнено)
        *заполнено = int(строки.size());
    return строки.join(u'\n');
}

// `строк` is written only for a table; for a plain field it keeps the caller's value, which is why
// the caller starts it at 0.
QString значение(const PlanDocument& план, int n, int* строк = nullptr) {
    if (const TextGrid* сетка = план.grid(n))
        return строкиТаблицы(*сетка, строк);
    return план.value(n).trimmed();
}

// Caption and text go into one arg call together, so a "%1" inside the imported text is not taken
// for a placeholder.
QString строкаПоля(Поле вид, const QString& надпись, const QString& текст, int строк) {
    switch (вид) {
    case Поле::Обозначение:
        return QStringLiteral("«%1»: %2 — номер участка из выписки; образуемому участку дайте его обозначение "
                              "(например, :ЗУ1).")
            .arg(надпись, текст);
    case Поле::ИзКоторыхОбразован:
        return QStringLiteral("«%1»: %2 — прежние номера из выписки; при разделе здесь указывается номер "
                              "делимого участка.")
            .arg(надпись, текст);
    // An area of "1200\r\n(1) 700" is quoted as 1200.
    case Поле::Площадь:
        // Its first line: the area of the whole parcel (its contours' lines after it).
        return QStringLiteral("«%1»: %2 — площадь всего участка из выписки; площадь образуемого участка "
                              "рассчитайте по его точкам (F9 в этом поле).")
            .arg(надпись, текст.section(QStringLiteral("\r\n"), 0, 0).trimmed());
    case Поле::Смежные:
        return QStringLiteral("«%1»: %2 — смежные участки всего делимого участка; оставьте только те, с "
                              "которыми граничит образуемый участок, и обозначения его точек.")
            .arg(надпись, QStringLiteral("строк: %1").arg(строк));
    case Поле::ТипАдреса:
        return QStringLiteral("«%1»: %2 — проверьте, подходит ли он образуемому участку.").arg(надпись, текст);
    }
    return {};
}

}  // namespace

// Keys without a bookmark number are skipped here and again after the run, so both passes cover
// the same fields.
ПоляОбразуемых ПоляОбразуемыхДоИмпорта(const PlanDocument& план) {
    ПоляОбразуемых снимок;
    for (int j : план.existingInstances(РазделОбразуемыеУчастки))
        for (const ОписаниеПоля& п : поля)
            if (const int d = НомерЗакладки(QString::fromUtf16(п.ключ)); d >= 0)
                снимок.значения.insert(НомерЭлемента(j, d), значение(план, НомерЭлемента(j, d)));
    return снимок;
}

QString ЧтоПроверитьПриРазделе(const PlanDocument& план, const ПоляОбразуемых& до) {
    QStringList строки;
    for (int j : план.existingInstances(РазделОбразуемыеУчастки)) {
        QStringList своих;
        for (const ОписаниеПоля& п : поля) {
            const int d = НомерЗакладки(QString::fromUtf16(п.ключ));
            if (d < 0)
                continue;
            const int n = НомерЭлемента(j, d);
            int строк = 0;
            const QString текст = значение(план, n, &строк);
            // The address type the extract does not give stays empty: named for a plot the run
            // filled all the same, as the export will ask for it.
            if (текст.isEmpty() && п.вид == Поле::ТипАдреса && !своих.isEmpty()) {
                своих << QStringLiteral("— «%1»: выписка его не дает — выберите тип адреса образуемого участка.")
                             .arg(НадписьБезМеток(ЗаклНадпись(d)));
                continue;
            }
            // An instance added by the run has no entry in the snapshot, so value(n) gives "" and
            // whatever text it holds counts as new. A field the run emptied is not named.
            if (текст.isEmpty() || текст == до.значения.value(n))
                continue;
            своих << QStringLiteral("— ") + строкаПоля(п.вид, НадписьБезМеток(ЗаклНадпись(d)), текст, строк);
        }
        if (своих.isEmpty())
            continue;
        const int обозначение = НомерЗакладки(QStringLiteral("ОУНомерЗемУч"));
        const QString участок = обозначение >= 0 ? план.value(НомерЭлемента(j, обозначение)).trimmed() : QString();
        // The tab as the editor names it: the short name, " (j)" from the second instance on.
        QString вкладка = РазделЯрлык(РазделОбразуемыеУчастки);
        if (j > 1)
            вкладка += QStringLiteral(" (%1)").arg(j);
        строки << QStringLiteral("Вкладка «%1»%2:").arg(вкладка, участок.isEmpty() ? QString() : QStringLiteral(", ") + участок);
        строки << своих;
    }
    // No plot changed, so the heading is not added and the caller gets "".
    if (строки.isEmpty())
        return {};
    строки.prepend(QStringLiteral("Импорт заполнил в разделе «%1» сведения, которые выписка дает о самом участке. "
                                  "Если участок образуется разделом, проверьте их:")
                       .arg(РазделЯрлык(РазделОбразуемыеУчастки)));
    return строки.join(u'\n');
}
