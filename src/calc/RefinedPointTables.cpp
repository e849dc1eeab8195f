/*
 * Works on point tables that keep existing and refined points side by side: designations in
 * columns 1 and 2, existing X and Y in 3 and 4, refined X and Y in 5 and 6. ТочкиСУточнением is
 * the way in: it first tries to number a selected block, then sends an empty table straight to the
 * coordinate copy, and otherwise lets one question choose between ordering or transfer, copy, and
 * filling of designations. The helpers change the grid in place and start at row 1.
 */
#include "calc/RefinedPointTables.h"

#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "calc/PlanTabs.h"
#include "calc/PointTableNumbering.h"
#include "geometry/CoordinateCopy.h"
#include "geometry/CopyChoice.h"
#include "geometry/PointOrdering.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"


namespace {

// Blanks around the text are ignored, and "" and "-" count as no value. Перенести uses the same
// test for coordinates, so it must not be narrowed to the form of a designation.
bool Обозначение(const QString& text) {
    const QString t = ОбрезатьПробелы(text);
    return !t.isEmpty() && t != u"-";
}

ИтогРасчета КопияКоординат(ПрогонРасчета& прогон, TextGrid& grid) {
    const auto tables = ТаблицыПланаРасчета(прогон);
    РасстоянияИПереносКоординат(grid, прогон.контекст().ключ, *tables, диалогКопирования(), prompter());
    return ИтогРасчета::ОбщийКонец;
}

// Every data row: column `to` receives the trimmed text of column `from`, for each pair. A
// source without a value ("" or "-") never replaces a target that holds one: designations
// typed into one column only survive the transfer of the coordinates.
void Перенести(TextGrid& grid, std::initializer_list<std::pair<int, int>> columns) {
    for (int row = 1; row < grid.rows(); ++row)
        for (const auto& [from, to] : columns) {
            const QString text = ОбрезатьПробелы(grid.text(row, from));
            // With "-" in the source and "5" in the target, the "5" stays. When neither holds a
            // value the source text is still written, so "-" can replace an empty cell.
            if (!Обозначение(text) && Обозначение(grid.text(row, to)))
                continue;
            grid.setText(row, to, text);
        }
}

// Any answer other than Yes gives false, so the callers leave the table as it is.
bool Спросить(const QString& question, std::optional<Answer> defaultAnswer = std::nullopt) {
    return prompter().message(question, MessageButtons::YesNo, MessageIcon::Question, {}, defaultAnswer) ==
           Answer::Yes;
}

// The pattern of empty columns decides what happens: one complete coordinate pair beside an empty
// one offers a transfer, both pairs present lead to the ordering, and anything else is refused
// with a message.
ИтогРасчета УпорядочениеИПеренос(ПрогонРасчета& прогон, TextGrid& grid) {
    // Seven entries, so that the index equals the column number; entry 0 is not used.
    bool empty[7] = {};
    for (int c = 1; c <= 6; ++c)
        empty[c] = СтолбецПуст(&grid, c);
    // The designations move together with the coordinates, column 2 into 1 here and 1 into 2 in
    // the opposite case below. The run ends here whatever the answer, because with one pair only
    // there is nothing to order.
    if (empty[3] && empty[4] && !empty[5] && !empty[6]) {
        if (Спросить(QStringLiteral("Перенести уточняемые координаты в существующие?"), Answer::No))
            Перенести(grid, {{2, 1}, {5, 3}, {6, 4}});
        return ИтогРасчета::Прервать;
    }
    if (!empty[3] && !empty[4] && empty[5] && empty[6]) {
        if (Спросить(QStringLiteral("Перенести существующие координаты в уточняемые?"), Answer::No))
            Перенести(grid, {{1, 2}, {3, 5}, {4, 6}});
        return ИтогРасчета::Прервать;
    }
    // One filled designation column is enough, but each of the four coordinate columns needs a
    // value somewhere: with column 1 empty the ordering goes on, with only column 6 empty it stops
    // here.
    if ((empty[1] && empty[2]) || empty[3] || empty[4] || empty[5] || empty[6]) {
        prompter().message(QStringLiteral("Невозможно выполнить упорядочение существующих и уточняемых точек, т.к. "
                                          "не все столбцы в этой таблице заполнены."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return ИтогРасчета::ОбщийКонец;
    }
    ИтогУпорядочения итог = ИтогУпорядочения::Упорядочено;
    // Column 9 of the refined plot's points holds the existing point's accuracy in one schema
    // generation and the kind of the point's fixing in another.
    const Графа9 графа9 = прогон.описания().НомерГрафы(прогон.контекст().ключ, QStringLiteral("УУНормТочностьСущ")) == 9
                              ? Графа9::ТочностьСуществующей
                              : Графа9::Закрепления;
    УпорядочитьТочки(grid, &итог, графа9);
    if (итог == ИтогУпорядочения::НечегоУпорядочить)
        прогон.статус(QStringLiteral("Таблица не изменена: нет точек, у которых заполнены только существующие или "
                                     "только уточняемые координаты."));
    else if (итог == ИтогУпорядочения::СтрокиБезМеста)
        прогон.статус(QStringLiteral("Таблица не изменена: упорядочить удалось не все строки с координатами."));
    НормализоватьЧислаТаблицы(прогон.план(), прогон.описания(), прогон.контекст().элемент);
    прогон.план().УстановитьПланИзменен(true);
    return ИтогРасчета::ОбщийКонец;
}

// Column `to` of every row whose column `from` holds a designation receives it.
void ЗаполнитьОбозначения(TextGrid& grid, int from, int to) {
    // A row without a designation in the source is skipped, so what its target holds is kept.
    for (int row = 1; row < grid.rows(); ++row)
        if (Обозначение(grid.text(row, from)))
            grid.setText(row, to, ОбрезатьПробелы(grid.text(row, from)));
}

ИтогРасчета Обозначения(ПрогонРасчета& прогон, TextGrid& grid) {
    if (СтолбецПуст(&grid, 1) && СтолбецПуст(&grid, 2)) {
        прогон.статус(QStringLiteral("Обозначения не найдены."));
        return ИтогРасчета::Прервать;
    }
    bool existingMissing = false;
    bool refinedMissing = false;
    // One pass finds which directions have gaps. Rows ("1", "") and ("", "2") set refinedMissing
    // and existingMissing in turn; a row with both designations or with neither sets no flag.
    for (int row = 1; row < grid.rows(); ++row) {
        const bool existing = Обозначение(grid.text(row, 1));
        const bool refined = Обозначение(grid.text(row, 2));
        existingMissing = existingMissing || (!existing && refined);
        refinedMissing = refinedMissing || (existing && !refined);
    }
    const QString fromRefined = QStringLiteral(
        "Заполнить недостающие обозначения существующих точек из графы \"Обозначение уточняемых точек\" (в печатные "
        "документы обозначения точек печатаются из 1-й графы)");
    const QString fromExisting =
        QStringLiteral("заполнить недостающие обозначения уточняемых точек из графы \"Обозначение существующих точек\"");
    if (!existingMissing && !refinedMissing) {
        прогон.статус(QStringLiteral("Обозначения уже заполнены."));
        return ИтогРасчета::Прервать;
    }
    // One run fills one direction only. For rows ("1", "") and ("", "2") the answer Yes puts "2"
    // into column 1 of the second row, while column 2 of the first stays empty until a further
    // run.
    if (existingMissing && refinedMissing) {
        const Answer answer = prompter().message(
            fromRefined + QStringLiteral(" - нажмите \"Да\", ") + fromExisting + QStringLiteral(" - нажмите \"Нет\"?"),
            MessageButtons::YesNoCancel, MessageIcon::Warning, {}, Answer::Yes);
        if (answer == Answer::Cancel)
            return ИтогРасчета::Прервать;
        if (answer == Answer::Yes)
            ЗаполнитьОбозначения(grid, 2, 1);
        else
            ЗаполнитьОбозначения(grid, 1, 2);
        return ИтогРасчета::ОбщийКонец;
    }
    // Exactly one of the two flags is set at this point, so this one alone gives the direction.
    const bool toExisting = existingMissing;
    // fromExisting starts in lower case to continue the combined question above; standing alone it
    // has its first letter replaced by a capital.
    const QString question = toExisting ? fromRefined + u'?' : u'З' + fromExisting.mid(1) + u'?';
    if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Warning) != Answer::Yes)
        return ИтогРасчета::Прервать;
    if (toExisting)
        ЗаполнитьОбозначения(grid, 2, 1);
    else
        ЗаполнитьОбозначения(grid, 1, 2);
    return ИтогРасчета::ОбщийКонец;
}

}  // namespace

ИтогРасчета ТочкиСУточнением(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!grid)
        return ИтогРасчета::ОбщийКонец;
    // A block selected in a designation column with an empty designation is numbered.
    const auto tables = ТаблицыПланаРасчета(прогон);
    // True means that the call has dealt with the request, so the questions below are not asked.
    // The null test has to stay above, as the grid is dereferenced here.
    if (НумероватьВыделенныйБлок(c.ключ, *grid, {1, 2}, *tables, прогон.описания().ЗаклРаздел(c.индексОписания),
                                 prompter()))
        return ИтогРасчета::Прервать;
    // An empty table has nothing to order and no designations to fill from, which leaves only the
    // copy.
    if (ТаблицаПустая(grid, 0))
        return КопияКоординат(прогон, *grid);
    // Cancel does not abandon the calculation: it is the third choice and the default, and leads
    // to the filling of designations.
    const Answer answer = prompter().message(
        QStringLiteral("Упорядочить существующие и уточняемые координаты - нажмите \"Да\", перенести координаты из "
                       "другой таблицы - нажмите \"Нет\", заполнить недостающие обозначения характерных точек - "
                       "нажмите \"Отмена\"?"),
        MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::Cancel);
    if (answer == Answer::Yes)
        return УпорядочениеИПеренос(прогон, *grid);
    if (answer == Answer::No)
        return КопияКоординат(прогон, *grid);
    return Обозначения(прогон, *grid);
}
