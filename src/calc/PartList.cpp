/*
 * Fills a table of general information about parts from one or two tables of boundary points.
 * СписокЧастей finds the description of the table by key, settles with the user what happens to
 * existing rows, and then runs Проход once or twice over the same target. A pass reads contours
 * into the run's shared list, lets ЧастиКонтуров group them, and writes a row per part followed by
 * rows for its contours. The list and the default-error flag in ПрогонРасчета are overwritten by
 * each pass, while the current row is kept in Проход between writes.
 */
#include <array>

#include "calc/PartList.h"

#include "calc/CalculationRun.h"
#include "calc/PartAreas.h"
#include "app/NumberText.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

// The extern declaration in the included header gives this constant external linkage; a const at
// namespace scope would otherwise be visible in this source only.
const QString ОбременениеXML =
    QStringLiteral("<Encumbrance><Name>Не зарегистрировано</Name><Type>022099000000</Type></Encumbrance>");
const QString ОбременениеЗапись =
    QStringLiteral("13'022099000000'Не зарегистрировано''''''''0'0'''''''''''''''Its new version");

namespace {

const QString НеЗарегистрировано = QStringLiteral("Не зарегистрировано");
const QString ОбременениеТекст = QStringLiteral("Иные ограничения (обременения) прав, 022099000000, Не зарегистрировано");

// Ties a target table to its sources: ключ is the table being calculated, таблица its point table,
// обозначение the field with the default designation, and слово the adjective put into the
// question about a filled table.
struct СтрокаЧастей {
    const char16_t* ключ;
    const char16_t* таблица;
    const char16_t* обозначение;
    const char16_t* слово;
    // Column triples are in the order X, Y, error. This one applies to XML version 4, the next one
    // to the other versions.
    std::array<int, 3> столбцы4;
    std::array<int, 3> столбцы;
    // The table of refined part boundaries (generations 6 and 8); none for formed plots.
    const char16_t* таблица2;
};

// The two triples differ only for ИУСведенияОЧастях and УУЧасти, where version 4 reads columns 4,
// 5, 6 and the others read 2, 3, 4.
constexpr std::array<СтрокаЧастей, 4> ТаблицаЧастей{{
    {u"ОбразЧастиБ", u"ОбразЧастиА", u"ОбразЧастиОЧ", u"", {2, 3, 4}, {2, 3, 4}, u"ОЧГраницыЧасти"},
    {u"ОУСведенияОЧастях", u"ОУТочкиЧастиЗемУч", u"ОУНомерЧастиЗемУч", u"образуемых", {2, 3, 4}, {2, 3, 4}, nullptr},
    {u"ИУСведенияОЧастях", u"ИУГраницыЧастей", u"ИУНомерЧастиЗемУч", u"измененных", {4, 5, 6}, {2, 3, 4},
     u"ИУГраницыЧасти"},
    {u"УУЧасти", u"УУГраницыЧасти", u"УУНомерЧастГр", u"уточняемых", {4, 5, 6}, {2, 3, 4}, u"УУУГраницыЧасти"},
}};

// Writes parts into the target from m_row on. It keeps references to the run, the table row and
// the grid, so these must outlive it.
class Проход {
public:
    Проход(ПрогонРасчета& прогон, const СтрокаЧастей& строка, TextGrid& target, int row)
        : m_прогон(прогон), m_строка(строка), m_target(target), m_row(row) {}

    // One pass over a point table.
    void выполнить(const QString& pointTable, const QString& designationField, std::array<int, 3> columns,
                   bool compress) {
        // A start taken as rows() - 1 is 0 when the grid holds only row 0; writing begins at row 1
        // at the earliest.
        if (m_row <= 0)
            m_row = 1;
        const int gridNumber = m_прогон.поле(pointTable);
        TextGrid* grid = gridNumber < 0 ? nullptr : m_прогон.план().grid(gridNumber);
        СписокКонтуров& контуры = m_прогон.контуры;
        // Cleared even when the point table is missing, so that the contours of an earlier pass or
        // calculation are not written again.
        контуры.clear();
        if (grid) {
            ЗапросКонтуров запрос;
            запрос.столбецX = columns[0];
            запрос.столбецY = columns[1];
            запрос.столбецПогрешности = columns[2];
            запрос.параметры.ОбозначениеПоУмолчанию = m_прогон.значение(designationField);
            контуры = чтениеКонтуров().прочитать(*grid, запрос);
            НормализоватьЧислаТаблицы(m_прогон.план(), m_прогон.описания(), gridNumber);
            m_прогон.среда().ПронумероватьСтроки(*grid, gridNumber);
        }
        // ЧастиКонтуров raises this flag but does not lower it, so it is reset for each pass;
        // otherwise the second pass would repeat the message of the first.
        m_прогон.ПогрешностьПоУмолчанию = false;
        ПроверитьВнутренниеГраницы(контуры, ВопросКонтура::Часть);
        if (compress)
            СжатьСписокУчастков(контуры);
        const КонтекстРасчета& c = m_прогон.контекст();
        const ТочкиЧастей точки{grid, columns[0], columns[1]};
        const ПравилаПогрешности правила{c.МПФормула, c.МППогрешностьЦелая, c.версияXML};
        for (const ЧастьУчастка& part : ЧастиКонтуров(контуры, точки, правила, m_прогон.ПогрешностьПоУмолчанию)) {
            записатьЧасть(part);
            for (const КонтурЧасти& contour : part.контуры)
                записатьКонтур(contour);
        }
        // Shown after the rows are written and once per pass, however many entries received the
        // default.
        if (m_прогон.ПогрешностьПоУмолчанию)
            prompter().message(ТекстПогрешностиПоУмолчанию, MessageButtons::Ok, MessageIcon::Information);
    }

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }

private:
    // Makes m_row a row that can be written. If columns 1 to 3 are blank the row is used as it is;
    // otherwise one row is appended and becomes current. With rows() at 2 and row 1 blank, the
    // first call keeps row 1, and after it is filled the next call grows the grid to 3 rows and
    // moves to row 2.
    void занятьСтроку() {
        for (int col = 1; col <= 3; ++col)
            if (!m_target.isEmpty(m_row, col)) {
                m_target.setRows(m_target.rows() + 1);
                m_row = m_target.rows() - 1;
                return;
            }
    }

    // A contour row gets only designation, area and error; the defaults from column 4 on belong to
    // the part row above it.
    void записатьКонтур(const КонтурЧасти& contour) {
        занятьСтроку();
        m_target.setText(m_row, 1, contour.обозначение);
        m_target.setText(m_row, 2, ФиксированныйКЧетному(contour.площадь, 2));
        m_target.setText(m_row, 3, ФиксированныйКЧетному(contour.погрешность, m_прогон.версия() == 4 ? 0 : 2));
    }

    // Columns 1 to 3 are the same in all cases, while the columns after them depend on the target
    // table and the XML version.
    void записатьЧасть(const ЧастьУчастка& part) {
        занятьСтроку();
        m_target.setText(m_row, 1, part.основа);
        m_target.setText(m_row, 2, ТекстЧислаСТочкой(part.площадь));
        m_target.setText(m_row, 3, ТекстОдинарногоСТочкой(part.погрешность));
        const int v = m_прогон.версия();
        // QStringView makes these comparisons go by text; comparing the bare char16_t pointers
        // would compare addresses.
        const bool formedParts = QStringView(m_строка.ключ) == u"ОбразЧастиБ";
        const bool formedPlots = QStringView(m_строка.ключ) == u"ОУСведенияОЧастях";
        if (formedParts) {
            if (v <= 5) {
                // Up to version 5 this table takes the restriction text from a field of the
                // document instead of a fixed default.
                m_target.setText(m_row, 4, m_прогон.значение(QStringLiteral("ОбразЧастиСведенияОбОгр")));
            } else {
                m_target.setText(m_row, 4, ТипЧасти(part.основа));
                m_target.setText(m_row, 5, НеЗарегистрировано);
                m_target.setText(m_row, 6, ОбременениеXML);
            }
        } else if (v <= 3) {
            // Up to version 3 the readable text goes to column 6 and the matching record to column
            // 7; columns 4 and 5 are not touched.
            m_target.setText(m_row, 6, ОбременениеТекст);
            m_target.setText(m_row, 7, ОбременениеЗапись);
        } else if (v == 4) {
            m_target.setText(m_row, 4, НеЗарегистрировано);
            m_target.setText(m_row, 6, ОбременениеXML);
        } else if (formedPlots) {
            // Formed plots get no part type, so from version 5 the state and the XML stand one
            // column further left than in the branch below.
            m_target.setText(m_row, 4, НеЗарегистрировано);
            m_target.setText(m_row, 5, ОбременениеXML);
        } else {
            m_target.setText(m_row, 4, ТипЧасти(part.основа));
            m_target.setText(m_row, 5, НеЗарегистрировано);
            m_target.setText(m_row, 6, ОбременениеXML);
        }
    }

    ПрогонРасчета& m_прогон;
    const СтрокаЧастей& m_строка;
    TextGrid& m_target;
    int m_row;
};

}  // namespace

// "ЧЗУ1" gives "Образуемая", "12/1" gives "Изменяемая".
QString ТипЧасти(const QString& основа) {
    return основа.toLower().contains(QStringLiteral("чзу")) ? QStringLiteral("Образуемая")
                                                            : QStringLiteral("Изменяемая");
}

ИтогРасчета СписокЧастей(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const СтрокаЧастей* found = nullptr;
    for (const СтрокаЧастей& row : ТаблицаЧастей)
        if (c.ключ == QStringView(row.ключ))
            found = &row;
    TextGrid* target = прогон.план().grid(c.элемент);
    if (!found || !target)
        return ИтогРасчета::ОбщийКонец;
    const СтрокаЧастей& строка = *found;

    int row = 1;
    if (!ТаблицаПустая(target, 0)) {
        const Answer answer = prompter().message(
            QStringLiteral("Таблица общих сведений о частях ") + QString::fromUtf16(строка.слово) +
                QStringLiteral(" земельных участков не пуста. Очистить таблицу? - \"Да\", добавить новые строки - "
                               "\"Нет\", отменить расчет - \"Отмена\"."),
            MessageButtons::YesNoCancel, MessageIcon::Warning, {}, Answer::Yes);
        // Cancelling leaves before anything in the target has changed and before its redraw is
        // switched off.
        if (answer == Answer::Cancel)
            return ИтогРасчета::Прервать;
        // Yes empties the table and leaves the start at row 1. No starts at the last row, which
        // занятьСтроку reuses if its first three cells are blank and otherwise leaves alone by
        // appending.
        if (answer == Answer::Yes)
            ОчиститьТаблицу(*target, c.элемент, прогон.описания());
        else
            row = target->rows() - 1;
    }

    // The previous redraw state is restored at the end rather than forced on, so a caller that had
    // switched it off keeps it off.
    const bool redraw = target->redraw();
    target->setRedraw(false);
    Проход проход(прогон, строка, *target, row);
    const QString designation = QString::fromUtf16(строка.обозначение);
    const std::array<int, 3> columns = c.версияXML == 4 ? строка.столбцы4 : строка.столбцы;
    проход.выполнить(QString::fromUtf16(строка.таблица), designation, columns, false);
    // The table of refined boundaries is read only for versions 6 and 8 and only where the
    // description names one; for formed plots таблица2 is null.
    if ((c.версияXML == 6 || c.версияXML == 8) && строка.таблица2) {
        // Continues from the last row. If the first pass wrote nothing and that row is still
        // blank, it is filled instead of being left as a gap.
        проход.setRow(target->rows() - 1);
        проход.выполнить(QString::fromUtf16(строка.таблица2), designation, {5, 6, 7}, true);
    }
    target->setRedraw(redraw);
    прогон.среда().ПронумероватьСтроки(*target, c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
