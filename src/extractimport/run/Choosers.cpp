/*
 * Builds the list of objects an extract offers, shows the choice dialog and reduces the outcome to
 * a code: 0 for one object, 1 for several, 2 for none or declined. Both choosers write entries
 * into ИмпортСтрокаВыбора, and after acceptance the same string holds only the chosen indices,
 * which результат counts. начатьВыбор has to come first, as entries are appended to that string.
 */
#include "extractimport/run/Choosers.h"

#include "extractimport/scan/ExtractScan.h"
#include "extractimport/run/ImportRun.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

void элемент(ImportRun& run, const QString& подпись, int индекс) {
    run.ИмпортСтрокаВыбора += QStringLiteral("/*/") + подпись + QStringLiteral("--") + QString::number(индекс);
}

int результат(ImportRun& run) {
    if (run.ИмпортСтрокаВыбора.isEmpty() || !run.ДиалогПодтвержден)
        return 2;
    const qsizetype без = QString(run.ИмпортСтрокаВыбора).remove(QStringLiteral("/*/")).size();
    if (run.ИмпортСтрокаВыбора.size() - без < 4) {
        run.ИмпортВыбранОдин = true;
        return 0;
    }
    return 1;
}

}  // namespace

int ВыборУчастков(ImportRun& run, const СканИзвлечения& скан, bool строчные) {
    run.начатьВыбор();
    statusSink().showStatus(QStringLiteral("Подождите..."));
    const bool графика = run.ИмпортВГрафическийРаздел;
    const std::vector<ОбъектИзвлечения>& первый = строчные ? скан.земельные : скан.участки;
    // The two lists share one index range: the first keeps its own positions, the second follows
    // after it.
    const std::vector<ОбъектИзвлечения>& второй = строчные ? скан.образуемые : скан.потомки;
    int счет = 0;
    for (size_t j = 0; j < первый.size(); ++j) {
        const ОбъектИзвлечения& об = первый[j];
        // A text section takes every object of the first list. A drawing section needs geometry,
        // or, for parcels, parts or entries that have coordinates.
        bool включить = !графика || об.геометрия;
        if (!строчные) {
            const bool части = графика ? об.частиСКоординатами : об.естьЧасти;
            const bool состав = графика && об.записиСКоординатами;
            включить = включить || части || состав;
            if (включить && части)
                run.ИмпортЧастиПредложены = true;
        }
        if (!включить)
            continue;
        // The prefix is more than a caption: the choice model looks for "(ЕЗП)" to leave the entry
        // unticked at first and to import it alone.
        const bool езп = !строчные && об.ЕЗП;
        const QString подпись = !об.номер.isEmpty() ? об.номер : QStringLiteral("ЗУ") + QString::number(счет + 1);
        элемент(run, езп ? QStringLiteral("(ЕЗП) ") + подпись : подпись, static_cast<int>(j));
        ++счет;
    }
    // Counts the whole first list, skipped objects included, so the index still tells the lists
    // apart: with three objects there, the first of the second list is 3.
    const int P = static_cast<int>(первый.size());
    // The number of a derived parcel is the one its place in the document gives it.
    const QString родительНомера = скан.корень == u"KPZU" ? QStringLiteral("Parcel") : QStringLiteral("Parcels");
    for (size_t j = 0; j < второй.size(); ++j) {
        const ОбъектИзвлечения& об = второй[j];
        if ((строчные || графика) && !об.геометрия)
            continue;
        QString номер = об.номер;
        // A parcel whose parent is unknown or has another name loses its number and gets the
        // fallback label.
        if (!строчные && (j >= скан.родителиПотомков.size() || скан.родителиПотомков[j] != родительНомера))
            номер.clear();
        ++счет;
        элемент(run, !номер.isEmpty() ? номер : QStringLiteral("ЗУ Потомок") + QString::number(счет + static_cast<int>(j)),
                P + static_cast<int>(j));
    }
    // Cleared before the dialog so that closing it without acceptance gives 2. With an empty list
    // only the message appears, and the result is 2 as well.
    run.ДиалогПодтвержден = false;
    if (!run.ИмпортСтрокаВыбора.isEmpty())
        run.окно().ПоказатьВыбор(run);
    else
        prompter().message(графика ? QStringLiteral("В XML-файле не содержится координат. Выберите, пожалуйста, для "
                                                    "импорта в графический раздел другой файл.")
                                   : QStringLiteral("В XML-файле не содержится данных для импорта. Выберите, "
                                                    "пожалуйста, для импорта другой файл."),
                           MessageButtons::Ok, MessageIcon::Warning);
    return результат(run);
}

int ВыборОКС(ImportRun& run, const СканИзвлечения& скан) {
    run.начатьВыбор();
    statusSink().showStatus(QStringLiteral("Подождите..."));
    int счет = 0;
    // Nothing is filtered here, so the index is the plain position in элементыОКС. An empty list
    // shows no dialog and no message and gives 2.
    for (size_t i = 0; i < скан.элементыОКС.size(); ++i) {
        const QString& номер = скан.элементыОКС[i].номер;
        элемент(run, !номер.isEmpty() ? номер : QString::number(счет + 1), static_cast<int>(i));
        ++счет;
    }
    run.ДиалогПодтвержден = false;
    // Raised only while the dialog is up, so that a later choice of parcels does not find it set.
    run.ИмпортВыборОКС = true;
    if (!run.ИмпортСтрокаВыбора.isEmpty())
        run.окно().ПоказатьВыбор(run);
    run.ИмпортВыборОКС = false;
    return результат(run);
}
