/*
 * Creates a new plan in the editor and fills its empty tables with default rows from a side file
 * chosen by schema generation. Creation asks about saving first, then clears and rebuilds the
 * sections, restores remembered values, applies default tables, picks a folder and a free name,
 * and sets the version field. The file state is shared with the save commands and the lock, so it
 * is reset before the plan is marked unchanged. Default tables can also be applied to a single
 * section.
 */
#include <QFileInfo>

#include "planfile/NewPlan.h"

#include "app/Globals.h"
#include "model/SectionTable.h"
#include "plan/DefaultTablesText.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanFileState.h"
#include "plan/SettingsSheets.h"
#include "plan/SideFileNames.h"
#include "plan/TextGrid.h"
#include "planfile/GenerationChange.h"
#include "planfile/PlanCommands.h"
#include "planfile/PlanLock.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

namespace {

// A key missing from the description reads as an empty string, the same as a field left empty. The
// value comes from instance 1.
QString fieldValue(СредаПлана& среда, const QString& key) {
    const int d = среда.описания().НомерЗакладки(key);
    return d < 0 ? QString() : среда.план().value(d);
}

}  // namespace

// With a section of 0 or more, just the blocks of that section are applied, and the plan is not
// asked whether it holds it. A negative section admits every block whose section has the given
// instance.
void ПрименитьТаблицыПоУмолчанию(СредаПлана& среда, const QString& text, int section, int instance) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    for (const ТекстТаблицПоУмолчанию::Блок& block : ТекстТаблицПоУмолчанию::Разобрать(text)) {
        // The key is compared exactly with every field key, first to last.
        int field = -1;
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.ЗаклИмя(i) == block.ключ) {
                field = i;
                break;
            }
        if (field < 0 || block.строки.isEmpty())
            continue;
        // A table of a section the plan does not hold stays empty: its rows come when the
        // section is added.
        const int s = НомерРаздела(d.ЗаклРаздел(field));
        if (section >= 0 ? s != section : !plan.ЭкземплярыРазделов(s, instance))
            continue;
        const int n = НомерЭлемента(instance, field);
        TextGrid* grid = plan.grid(n);
        // Rows already present are never overwritten, so a table that has been filled is passed
        // over on a later call.
        if (!grid || !ТаблицаПустая(grid))
            continue;
        const int k = static_cast<int>(block.строки.size());
        // Row 0 and column 0 are left alone: 3 block rows make 4 grid rows, and the first cell of
        // a block row goes to column 1. Cells beyond the last column are dropped.
        grid->setRows(k + 1);
        for (int r = 1; r <= k; ++r) {
            const QStringList& cells = block.строки[r - 1];
            for (int c = 1; c < grid->cols() && c <= cells.size(); ++c)
                grid->setText(r, c, cells[c - 1]);
        }
        // Numbering comes after the rows exist and hold their texts.
        среда.ПронумероватьСтроки(*grid, n);
    }
}

void ТаблицыПоУмолчаниюРаздела(СредаПлана& среда, int s, int instance) {
    const QString tables = ПутьБоковогоФайла(БоковойФайл::ТаблицыПоУмолчанию, среда.ВерсияXML());
    if (!QFileInfo(tables).isFile())
        return;
    const QString text = TextFile::readAll(tables).value_or(QString());
    // A file that cannot be read, is empty or holds just one line end brings no tables.
    if (!text.isEmpty() && text != ФорматПлана::КонецСтроки)
        ПрименитьТаблицыПоУмолчанию(среда, text, s, instance);
}

QString ПапкаНовогоПлана(СредаПлана& среда) {
    // The plan's own folder wins if it exists, then the plans folder, then the program folder.
    const QString own = fieldValue(среда, QStringLiteral("МППутьФайлМП")).trimmed();
    if (!own.isEmpty() && QFileInfo(own).isDir())
        return own;
    const QString plans = ПапкаПрограммы() + u'/' + ПапкаПланов;
    if (QFileInfo(plans).isDir())
        return plans;
    return ПапкаПрограммы();
}

void СоздатьФайл(СредаПлана& среда) {
    // Cancel leaves here, before anything of the open plan is cleared.
    if (КомандыПлана::СохранитьСпросить(среда) == Answer::Cancel)
        return;
    statusSink().showStatus(QStringLiteral("Идет создание нового файла..."));
    statusSink().repaint();
    PlanDocument& plan = среда.план();
    среда.ОчиститьРедактор();
    statusSink().repaint();
    среда.ПостроитьРаздел();
    среда.УстановитьИдетПерестройкаВкладок(true);
    среда.ПоказатьВкладки();
    среда.УстановитьИдетПерестройкаВкладок(false);
    среда.ОбновитьСостояниеОтправки();

    // Runs before the default tables, which go into empty tables only, so a table restored here
    // keeps its rows.
    ВосстановитьЗапомненное(среда);

    const int v = среда.ВерсияXML();
    const QString tables = ПутьБоковогоФайла(БоковойФайл::ТаблицыПоУмолчанию, v);
    if (QFileInfo(tables).isFile()) {
        const QString text = TextFile::readAll(tables).value_or(QString());
        if (!text.isEmpty() && text != ФорматПлана::КонецСтроки)
            ПрименитьТаблицыПоУмолчанию(среда, text);
    }

    if (fieldValue(среда, QStringLiteral("МПШиринаГраф")) != u"1")
        среда.ШиринаГрафПоОписанию();
    statusSink().repaint();

    const QString folder = ПапкаНовогоПлана(среда);
    const QString name = СменаВерсии::СвободноеИмяПлана(folder);
    СостояниеФайлаПлана& state = среда.план().файл();
    // A name in the plans folder is stored bare, elsewhere with its folder: "D:/A" gives
    // "D:/A/План 1".
    state.TextFile = folder == ПапкаПрограммы() + u'/' + ПапкаПланов ? name : folder + u'/' + name;
    // A new plan has no file yet: nothing may take the file of the plan it replaced for its own.
    state.MainSFile.clear();
    state.отпечаток = {};
    state.датыБезСтроки.clear();
    ЗамокПлана::Следовать({});

    const int version = среда.описания().НомерЗакладки(ФорматПлана::КлючВерсииXML);
    if (version >= 0 && plan.hasValue(version)) {
        // For generation 5 an empty field first becomes "Версия 05"; the text from ТекстВерсии
        // then replaces it if it differs.
        if (plan.value(version).isEmpty())
            plan.setValue(version, QStringLiteral("Версия 0") + QString::number(v));
        const QString text = среда.ТекстВерсии(v);
        if (plan.value(version) != text)
            plan.setValue(version, text);
    }

    // Must follow the last write to the plan, so that filling in defaults does not leave a new
    // plan looking edited.
    plan.УстановитьПланИзменен(false);
    среда.ЗаголовокОкна();
    statusSink().showStatus(QStringLiteral("Новый файл успешно создан."));
}
