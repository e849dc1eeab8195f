/*
 * Gathers the buildings and the parts of changed and refined plots from their sections into
 * summary tables, leaving out entries already listed. A small set of key records tells the loops
 * which section and fields belong to each kind of plot. Building data travels as XML text beside a
 * readable text: in version 8 both come from the rows of the buildings table, otherwise
 * XMLОбъектовНедвижимости composes them from the plot's number fields. Both calculations put the
 * table question first, then add rows and set the plan's changed flag, which decides whether the
 * table is numbered.
 */
#include <QSet>

#include "calc/SourceBuildings.h"

#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "xml/XmlNodes.h"

namespace {

// One record serves one kind of plot, so the same loop can run over several kinds. таблицаОКС and
// части may be null; a loop that reads them must leave out the records without them.
struct КлючиУчастка {
    int раздел;
    const char16_t* номер;
    const char16_t* текстОКС;
    const char16_t* таблицаНомеров;
    const char16_t* таблицаОКС;
    const char16_t* части;
};

constexpr КлючиУчастка ИзмененныйУчасток{РазделИзмененныеУчастки, u"ИУНомерЗемУч", u"ИУКадНомОКС", u"ИУКадНомТабл",
                                         u"ИУКадастрНомерЗданияТабл", u"ИУСведенияОЧастях"};
constexpr КлючиУчастка УточняемыйУчасток{РазделУточняемыеУчастки, u"УУНомерЗемУч", u"УУКадНомОКС", u"УУКадНомТабл",
                                         u"УУКадастрНомерЗданияТабл", u"УУЧасти"};
// The two null keys are why the loops over buildings and parts do not include this record;
// XMLОбъектовНедвижимости does not use them.
constexpr КлючиУчастка ОбразуемыйУчасток{РазделОбразуемыеУчастки, u"ОУНомерЗемУч", u"ОУКадНомОКС", u"ОУКадНомТабл",
                                         nullptr, nullptr};

// The key must end with a zero character, since no length is passed.
QString K(const char16_t* key) { return QString::fromUtf16(key); }

bool ЕстьДанные(const QString& text) { return !text.isEmpty() && text != u"-"; }

// An empty XML adds no row, while an empty text is replaced by a general phrase, so a row with
// data always has something readable in column 2.
void ДобавитьЗдание(ПрогонРасчета& прогон, TextGrid& grid, const QString& plot, QString text, const QString& xml) {
    if (xml.isEmpty())
        return;
    if (text.isEmpty())
        text = QStringLiteral("добавлены сведения");
    // A repeat is the same plot with the same XML; the readable text is not compared. The test
    // reads the last column and the row is written to column 3, so the two agree only in a grid of
    // four columns.
    for (int row = 1; row < grid.rows(); ++row)
        if (grid.text(row, 1) == plot && grid.text(row, grid.cols() - 1) == xml)
            return;
    const int row = СтрокаДляЗаписи(grid);
    grid.setText(row, 1, plot);
    grid.setText(row, 2, text);
    grid.setText(row, 3, xml);
    прогон.план().УстановитьПланИзменен(true);
}

}  // namespace

// Builds two forms of the same data side by side: текст for reading and the returned XML. A
// section without a key record returns an empty string and leaves текст untouched.
QString XMLОбъектовНедвижимости(ПрогонРасчета& прогон, QString& текст, int раздел, int экземпляр) {
    const КлючиУчастка* keys = nullptr;
    for (const КлючиУчастка* k : {&ОбразуемыйУчасток, &ИзмененныйУчасток, &УточняемыйУчасток})
        if (k->раздел == раздел)
            keys = k;
    if (!keys)
        return {};
    текст = прогон.значениеЭкземпляра(K(keys->текстОКС), экземпляр);
    QString xml;
    if (ЕстьДанные(текст)) {
        xml = QStringLiteral("<ObjectRealty><InnerCadastralNumbers>");
        // The field may list several numbers: "12, 13" gives two CadastralNumber elements, "12"
        // and "13", with the blank after the comma trimmed.
        for (const QString& item : текст.split(u','))
            xml += QStringLiteral("<CadastralNumber>") + escapeXml(ОбрезатьПробелы(item)) +
                   QStringLiteral("</CadastralNumber>");
        xml += QStringLiteral("</InnerCadastralNumbers>");
    }
    const TextGrid* old = прогон.таблицаЭкземпляра(K(keys->таблицаНомеров), экземпляр);
    if (!ТаблицаПустая(old, 0)) {
        // ObjectRealty is opened here only if the cadastral numbers have not opened it already, so
        // data from both sources ends up inside one element.
        xml += xml.isEmpty() ? QStringLiteral("<ObjectRealty><OldNumbers>") : QStringLiteral("<OldNumbers>");
        for (int row = 1; row < old->rows(); ++row) {
            const QString type = old->text(row, 1);
            const QString number = old->text(row, 2);
            // Only a type that opens the text keeps its capital: types "A" and "B" with numbers 1
            // and 2 give "A 1, b 2", and after a cadastral number "12" they give "12, a 1, b 2".
            текст += ОбрезатьПробелы((текст.isEmpty() ? type : QStringLiteral(", ") + type.toLower()) + u' ' + number);
            xml += QStringLiteral("<OldNumber Type=\"") +
                   escapeXml(НайтиВКлассификаторе(type, QStringLiteral("dOldNumber")), true) +
                   QStringLiteral("\" Number=\"") + escapeXml(number, true) + QStringLiteral("\"/>");
        }
        xml += QStringLiteral("</OldNumbers>");
    }
    // This has to follow the escaping of the values, otherwise the angle brackets of the marker
    // would be escaped as well.
    xml.replace(QStringLiteral("\r\n"), QStringLiteral("<ENTER>"));
    // Closes the element opened by either branch; an XML still empty here means neither source had
    // data, and ДобавитьЗдание then adds nothing.
    if (!xml.isEmpty())
        xml += QStringLiteral("</ObjectRealty>");
    return xml;
}

void НомераЗданийУточняемых(ПрогонРасчета& прогон, TextGrid& grid, int n) {
    PlanDocument& plan = прогон.план();
    for (const КлючиУчастка* keys : {&ИзмененныйУчасток, &УточняемыйУчасток})
        for (int j : plan.existingInstances(keys->раздел)) {
            const QString plot = прогон.значениеЭкземпляра(K(keys->номер), j);
            // Version 8 gives a row for each building, with the XML taken ready from the last
            // column; other versions give at most one row for the whole plot.
            if (прогон.версия() == 8) {
                const TextGrid* objects = прогон.таблицаЭкземпляра(K(keys->таблицаОКС), j);
                if (!objects || ТаблицаПустая(objects, 0))
                    continue;
                for (int row = 1; row < objects->rows(); ++row)
                    ДобавитьЗдание(прогон, grid, plot, objects->text(row, 1), objects->text(row, objects->cols() - 1));
            } else {
                QString text;
                const QString xml = XMLОбъектовНедвижимости(прогон, text, keys->раздел, j);
                ДобавитьЗдание(прогон, grid, plot, text, xml);
            }
        }
    // The flag belongs to the whole plan, so a change made before this calculation leads to
    // numbering too.
    if (plan.ПланИзменен())
        прогон.пронумеровать(n);
}

ИтогРасчета ЗданияНаУчастках(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    // The version is tested before the table question, so an unsupported version leaves the table
    // as it was.
    if (c.версияXML < 5) {
        prompter().message(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return ИтогРасчета::ОбщийКонец;
    }
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid, c.элемент, c.надпись))
        return ИтогРасчета::Прервать;
    if (grid)
        НомераЗданийУточняемых(прогон, *grid, c.элемент);
    прогон.среда().УбратьКомбо();
    return ИтогРасчета::ОбщийКонец;
}

ИтогРасчета ЧастиИсходныхУчастков(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid, c.элемент, c.надпись))
        return ИтогРасчета::Прервать;
    if (!grid)
        return ИтогРасчета::ОбщийКонец;
    // A part is a repeat when the same plot lists it already.
    QSet<std::pair<QString, QString>> listed;
    // Rows still in the table after the question are entered first, so running the calculation
    // again does not repeat them.
    for (int row = 1; row < grid->rows(); ++row)
        if (!СтрокаПустая(grid, row))
            listed.insert({grid->text(row, 1), grid->text(row, 2)});
    PlanDocument& plan = прогон.план();
    for (const КлючиУчастка* keys : {&ИзмененныйУчасток, &УточняемыйУчасток})
        for (int j : plan.existingInstances(keys->раздел)) {
            const TextGrid* parts = прогон.таблицаЭкземпляра(K(keys->части), j);
            if (!parts)
                continue;
            for (int row = 1; row < parts->rows(); ++row) {
                const QString part = parts->text(row, 1);
                if (!ЕстьДанные(part))
                    continue;
                // A part designation with a slash names its own plot: "12/3" belongs to "12",
                // whichever instance lists it. Without a slash, as in "3", the plot number of the
                // instance is used.
                const QString plot = part.contains(u'/') ? part.left(part.indexOf(u'/'))
                                                         : прогон.значениеЭкземпляра(K(keys->номер), j);
                if (listed.contains({plot, part}))
                    continue;
                const int target = СтрокаДляЗаписи(*grid);
                grid->setText(target, 1, plot);
                grid->setText(target, 2, part);
                // Recorded at once, so the same part met again in a later row or instance is
                // skipped.
                listed.insert({plot, part});
                plan.УстановитьПланИзменен(true);
            }
        }
    if (plan.ПланИзменен())
        прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
