/*
 * Shows the drawing of the selected tab's section instance in a modal viewer and, if the user
 * agrees, copies the restyling back into the plan's grids. The tab's tag and caption give the
 * section and instance, their tables are read into a local model, and the viewer edits that model
 * through a pointer. Changed records then go back cell by cell. The write-back finds each cell by
 * the table key and row held in the record, so rows must not move between reading and writing.
 */
#include <QRegularExpression>

#include "mainwindow/widgets/ViewDrawingCommand.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "app/TextHelpers.h"
#include "drawing/DrawingModel.h"
#include "drawing/DrawingModelReading.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/PlanDrawingSource.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The grid of a record's table in the instance shown; nullptr when the description has no such
// field or the plan no such grid.
TextGrid* таблицаЗаписиЧертежа(PlanDocument& plan, int экземпляр, const QString& ключ) {
    // The index is checked against the range of one instance before it is combined with the
    // instance into an element number.
    const int индекс = НомерЗакладки(ключ);
    if (индекс < 0 || индекс >= ЭлементовВЭкземпляре)
        return nullptr;
    return plan.grid(НомерЭлемента(экземпляр, индекс));
}

void записатьСтилиЧертежа(TextGrid& grid, int строка, const QList<std::pair<int, QString>>& стили,
                   const QList<std::pair<int, bool>>& флаги) {
    // Lives until the function returns, so it covers the style texts, their conversion and the
    // flags alike.
    const ИдетЗагрузкаНаВремя загрузка;
    for (const auto& [графа, текст] : стили) {
        grid.setText(строка, графа, текст);
        // Must follow setText: the conversion is given only the cell's position, not the new text.
        ПреобразоватьСтилиТаблицы(grid, строка, графа);
    }
    // Cleared flags are written too, as empty text, so an old "+" does not survive.
    for (const auto& [графа, отмечено] : флаги)
        grid.setText(строка, графа, отмечено ? QStringLiteral("+") : QString());
}

// Writes the style cells of every changed record of an array, in array order.
template <class Запись, class Ячейки>
bool записатьИзмененныеЗаписиЧертежа(PlanDocument& plan, int экземпляр, const std::vector<Запись>& записи,
                                      Ячейки ячейки) {
    bool записано = false;
    for (const Запись& запись : записи) {
        if (!запись.Изменена)
            continue;
        TextGrid* grid = таблицаЗаписиЧертежа(plan, экземпляр, запись.КлючТаблицы);
        if (!grid)
            continue;
        // The callable maps a record to two lists of (column, value) pairs, which lets one loop
        // serve both points and lines.
        const auto [стили, флаги] = ячейки(запись);
        записатьСтилиЧертежа(*grid, запись.СтрокаТаблицы, стили, флаги);
        // Set once a changed record's grid is found, even if the cells already held the same text.
        записано = true;
    }
    return записано;
}

}  // namespace

bool ЗаписатьЧертежВТаблицы(PlanDocument& plan, int экземпляр, const НаборТочек& модель) {
    using Стили = QList<std::pair<int, QString>>;
    using Флаги = QList<std::pair<int, bool>>;
    // Point tables keep styles in columns 5 to 8 and flags in 9 and 10. A point with Курсив true
    // and Подчеркнутая false gets "+" in column 9 and an empty column 10.
    const bool точки = записатьИзмененныеЗаписиЧертежа(plan, экземпляр, модель.ТочкиЧертежа, [](const ТочкаЧертежа& т) {
        return std::pair{Стили{{5, т.ТипТочки}, {6, т.ЦветТочки}, {7, т.ТипЛинии}, {8, т.ЦветЛинии}},
                         Флаги{{9, т.Курсив}, {10, т.Подчеркнутая}}};
    });
    const bool линии = записатьИзмененныеЗаписиЧертежа(plan, экземпляр, модель.ЛинииЧертежа, [](const ЛинияЧертежа& л) {
        return std::pair{Стили{{3, л.ТипЛинии}, {4, л.ЦветЛинии}}, Флаги{{5, л.ПоказыватьДлину}}};
    });
    // Both arrays are already written here; joining the two calls directly with || would skip the
    // lines whenever a point was written.
    const bool записано = точки || линии;
    // The restyling is a change of the plan: without the mark, closing the plan would lose it.
    if (записано)
        plan.УстановитьПланИзменен(true);
    return записано;
}

void ПросмотрЧертежа(CommandWindow& window) {
    SectionEditorEngine& engine = window.editorEngine();
    PlanDocument& plan = engine.plan();
    const int tab = engine.selectedTab();
    if (tab < 0 || tab >= engine.tabs().size())
        return;
    const QString ключ = engine.tabs()[tab].tag;
    const QString подпись = engine.tabs()[tab].caption;
    const int раздел = НомерРаздела(ключ);
    // A caption without digits stands for instance 1.
    const bool естьЦифры = подпись.contains(QRegularExpression(QStringLiteral("\\d")));
    const int экземпляр = естьЦифры ? static_cast<int>(ЧислоИзЦифр(подпись)) : 1;
    if (!plan.ЭкземплярыРазделов(раздел, экземпляр)) {
        prompter().message(QStringLiteral("Просмотр невозможен, так как этот раздел не добавлен в Межевой план. Нажмите "
                                          "кнопку \"Добавить раздел\" на панели инструментов, заполните раздел, затем "
                                          "выполните просмотр."),
                           MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }

    // A large drawing is read off the window's thread, from a copy of its tables.
    const int версия = ВерсияXML();
    ПрочитанныйЧертеж прочитано =
        ПрочитатьЧертеж(КопияИсточникаЧертежа(PlanDrawingSource(plan), ключ, подпись, версия), ключ, подпись, версия);
    НаборТочек модель;
    bool found = false;
    // The read model moves into the local `модель`, which the viewer and the write-back share;
    // `found` only selects the wording of the refusal below.
    const ПостроенныйЧертеж показан = ПринятьМодельЧертежа(модель, std::move(прочитано.модель), found);
    РастрРаздела* растр = РастрыРазделов().изменить(показан.раздел, показан.экземпляр);
    // A registered raster is enough to open the viewer even when no drawing was built; `растр` may
    // be null.
    if (!показан.построен && !(растр && растр->Зарегистрирован)) {
        prompter().message(QStringLiteral("Просмотр невозможен, т.к. ") +
                               (found ? QStringLiteral("в таблицах нет точек с координатами.")
                                      : QStringLiteral("в этом разделе нет таблиц с координатами.")),
                           MessageButtons::Ok, MessageIcon::Information, НазваниеПрограммы);
        return;
    }
    ПараметрыСимволов(plan);

    ОткрытиеПросмотра открытие;
    открытие.модель = &модель;
    открытие.точкиРисунка = std::move(прочитано.точкиРисунка);
    открытие.раздел = показан.раздел;
    открытие.экземпляр = показан.экземпляр;
    открытие.подписьВкладки = подпись;
    открытие.внеЧертежа = показан.внеЧертежа;
    открытие.растр = растр;
    открытие.сокращатьНомера = СокращатьКадНомера(PlanDrawingSource(plan));
    открытие.знаменательПечати = ЗнаменательМасштабаРаздела(plan, показан.раздел, показан.экземпляр);
    // Removing the raster marks the plan changed at once, whatever the answer to the later
    // question about the tables.
    открытие.растрУдален = [&plan, &window] {
        plan.УстановитьПланИзменен(true);
        window.planEnvironment().ЗаголовокОкна();
    };
    bool изменен = false;
    {
        DrawingViewerWindow viewer(открытие, window.окно());
        if (viewer.загрузить())
            viewer.exec();
        // Read before the viewer is destroyed at the end of this block; the edits themselves stay
        // in `модель`, which outlives it. A failed load skips the dialog but still passes here.
        изменен = viewer.ЧертежИзменен();
    }
    // For a section that is not a drawing section, changes made in the viewer are dropped without
    // a question.
    if (!РазделЧертеж(показан.раздел) || !изменен)
        return;
    if (prompter().message(QStringLiteral("В графическом окне были внесены изменения. Сохранить эти изменения в таблицах?"),
                           MessageButtons::YesNo, MessageIcon::Warning, НазваниеПрограммы) != Answer::Yes)
        return;
    // Floating editors are put away before the cells of the grids are rewritten.
    if (engine.view())
        engine.view()->hideFloatingEditors();
    if (ЗаписатьЧертежВТаблицы(plan, показан.экземпляр, модель))
        window.planEnvironment().ЗаголовокОкна();
}
