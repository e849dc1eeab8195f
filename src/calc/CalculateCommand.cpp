/*
 * Maps the key of the current field to one calculation and runs it. A static table pairs groups of
 * keys with a handler and a flag, and a hash built from that table on first use turns a key into
 * its case number. The command builds the run first, so the handler gets the context, the plan and
 * the shared results through one object. Rows flagged as reading numbers pass a check of the
 * section's tables before their handler starts. Small adapters bring calculations with other
 * parameters to the common handler signature.
 */
#include <QHash>
#include <QList>
#include <QStringList>

#include <vector>

#include "calc/CalculateCommand.h"

#include "calc/AdjacentPlots.h"
#include "calc/AgreementAct.h"
#include "calc/BoundaryParts.h"
#include "calc/AreaDiscrepancy.h"
#include "calc/BoundaryMarks.h"
#include "calc/DocumentLists.h"
#include "calc/EarlierInstanceCopy.h"
#include "calc/EngineerDetails.h"
#include "calc/FieldCopies.h"
#include "calc/HandOverCalls.h"
#include "calc/MeasurementRun.h"
#include "calc/PackageFileListCall.h"
#include "calc/SourceBuildings.h"
#include "calc/CalculationRun.h"
#include "calc/PartList.h"
#include "calc/PhraseMenuCalls.h"
#include "calc/PlanTabs.h"
#include "calc/PlotArea.h"
#include "calc/RefinedContours.h"
#include "calc/RefinedPointTables.h"
#include "calc/SchemeFormedPlots.h"
#include "calc/UnifiedHolding.h"
#include "calc/UnreadableCells.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanDescriptions.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// Only ОбщийКонец is carried over; every other branch result becomes Прервать, so a value added to
// ИтогВетвиРасчета would skip the caption refresh unless it gets its own mapping here.
ИтогРасчета Итог(ИтогВетвиРасчета итог) {
    return итог == ИтогВетвиРасчета::ОбщийКонец ? ИтогРасчета::ОбщийКонец : ИтогРасчета::Прервать;
}

// The plain point tables: a selected block numbered, else the copy of coordinates.
ИтогРасчета ТаблицаТочек(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* grid = прогон.план().grid(c.элемент);
    // An element without a grid leaves the plan as it is and still goes through the common end.
    if (!grid)
        return ИтогРасчета::ОбщийКонец;
    // The key is passed on because one table row sends many different point tables here. The
    // section name is looked up by description index, not by element number, since descriptions
    // are shared by all instances of a section.
    return Итог(РасчетТаблицыТочек(c.ключ, *grid, *ТаблицыПланаРасчета(прогон),
                                   прогон.описания().ЗаклРаздел(c.индексОписания), prompter()));
}

// The marks table of the act of delivery of boundary marks.
ИтогРасчета ТаблицаЗнаков(ПрогонРасчета& прогон) {
    TextGrid* grid = прогон.план().grid(прогон.контекст().элемент);
    if (!grid)
        return ИтогРасчета::ОбщийКонец;
    return Итог(РасчетТаблицыЗнаков(*grid, *ТаблицыПланаРасчета(прогон), prompter()));
}

// The number of boundary marks listed in the act's marks table.
ИтогРасчета ЧислоЗнаков(ПрогонРасчета& прогон) {
    // The current element identifies the field being calculated, while the marks table is found by
    // its key in the same section instance.
    return Итог(КоличествоМежевыхЗнаков(прогон.план(), прогон.контекст().элемент,
                                        прогон.таблица(QStringLiteral("АСТочки")), prompter()));
}

// One row of the key table: the keys that share a handler. A row written with only keys and a
// handler keeps читаетЧисла false and so runs without the cell check.
struct Случай {
    QStringList ключи;
    ОбработчикРасчета расчет;
    // The calculation reads the coordinates, errors or lengths of the tables of its section
    // instance as numbers.
    bool читаетЧисла = false;
};

// The tables of the current section instance, as the calculations of its fields read them.
bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон) {
    // Walks all field descriptions, keeps the tables that belong to the section of the current
    // field, and hands them to the overload with three arguments. Description index plus instance
    // base gives the element number: for current element 2015 the base is 2000, so a table
    // described at index 17 is checked as element 2017.
    PlanDescriptions& d = прогон.описания();
    const КонтекстРасчета& c = прогон.контекст();
    const QString section = d.ЗаклРаздел(c.индексОписания);
    QList<ЧитаемаяТаблица> tables;
    for (int field = 0; field < d.fieldCount(); ++field)
        if (d.ЗаклРаздел(field) == section && (d.ЗаклВид(field) == u"Таблица" || d.ЗаклВид(field) == u"ТаблицаН"))
            tables.append({field, c.базаЭкземпляра + field, {}});
    return ЧислаТаблицЧитаются(прогон, tables, QStringLiteral("в таблицах раздела"));
}

// The key table, cases in their order.
const std::vector<Случай>& ТаблицаРасчетов() {
    // The position of a row is its case number less one, so inserting or moving a row renumbers
    // the cases after it. A key that reads coordinates, errors or lengths needs the trailing true,
    // otherwise its handler starts without the check of the cells.
    static const std::vector<Случай> table{
        {{"ЗИСРО"}, СведенияОСРО},
        {{"АктСогласКН", "АктСогласПлощ"}, НомерИлиПлощадьАкта},
        {{"СхКПТНаим"}, НаименованиеСхемы},
        {{"ИДЧастиЗемУч"}, ЧастиИсходныхУчастков},
        {{"ИДЗдания"}, ЗданияНаУчастках},
        {{"СхемаКПТОбрЗУ"}, ОбразуемыеУчасткиСхемы, true},
        {{"ГПЛинии", "РУЛинии", "ЧУЛинии", "АбрисАЛинии", "АбрисБЛинии", "АбрисВЛинии", "АбрисГЛинии",
          "СхемаМежЗнЛинии", "СхемаКПТЛинии"},
         ЛинииЧертежа},
        {{"XMLДопФайлы"}, СписокФайловПакета},
        {{"УУДоступ"}, НовыеКонтурыУточняемых, true},
        {{"ПутьККладр"}, ПутьКлассификатора},
        {{"ИДСистемыКоординат"}, СистемыКоординат},
        {{"АктСоглас"}, СтрокиАктаСогласования},
        {{"УУТочкиКонтуры"}, КонтурыИзТочек, true},
        {{"ЗИ"}, МенюФразПоля},
        {{"ОУВидИспользованияXML"}, ТаблицаВидовИспользования},
        {{"ОУАдресЗемУч", "ОУСведОбОгр", "ИУСведенияОбОгр", "УУСведенияОбОгр", "ОбразЧастиСведенияОбОгр"},
         КопияИзПредыдущего},
        {{"ГПМасштаб", "РУМасштаб", "ЧУМасштаб", "АбрисМасштаб", "СхемаМежЗнМасштаб", "СхемаКПТМасштаб"},
         МасштабЧертежа,
         true},
        {{"УУВключЕЗНовые"}, НовыеУчасткиЕЗ, true},
        {{"КРНаименование"}, МенюФразПоля},
        {{"ОУВидИспользования"}, ВидИспользования},
        {{"АктСдачиПредоставл"}, МенюФразПоля},
        {{"ИзвещениеАдрес"}, МенюФразПоля},
        {{"ОбразЧастиБ", "ОУСведенияОЧастях", "ИУСведенияОЧастях", "УУЧасти"}, СписокЧастей, true},
        {{"XMLОргОтправителя", "XMLДолжность", "XMLФИО", "XMLMail", "XMLТелефон"}, ДанныеИнженера},
        {{"ИзвещениеФИО", "ИзвещениеНА", "ИзвещениеПА", "ИзвещениеЕА", "ИзвещениеТелефон", "ИСНИЛС"},
         ДанныеИнженера},
        {{"УУТочки", "ОЧГраницыЧасти", "УУУГраницыЧасти", "ИУГраницыЧасти"}, ТочкиСУточнением, true},
        {{"УУГраницы", "ОУГраницыЗемУч", "ОУГраницыЧастиЗемУч", "ИУГраницыЧастиЗемУч", "УУГраницыЧастиЗемУч",
          "ОбразЧастиГраницыЧастиЗемУч"},
         ЧастиГраницы,
         true},
        {{"АСТочки"}, ТаблицаЗнаков, true},
        {{"ИДДокументы", "СДПриложения"}, СпискиДокументов},
        {{"УУСмежные"}, СмежныеУточняемого, true},
        {{"АктСдачиКолМежЗн"}, ЧислоЗнаков},
        {{"ОУТочкиЗемУч", "ОУТочкиЧастиЗемУч", "ИУГраницыЧастей", "УУГраницыЧасти", "ОбразЧастиА", "ГПТочки",
          "РУТочки", "ЧУТочки", "АбрисАТочки", "АбрисБТочки", "АбрисВТочки", "АбрисГТочки", "ИДГеоОснова",
          "СхемаМежЗнТочки", "СхемаКПТТочки"},
         ТаблицаТочек},
        {{"ОУПлощадьЗемУч", "УУПлощадьЗемУч", "УУПлощадьКадастрЗемУ", "ОбразЧастиПлощадь"}, ПлощадьУчастка, true},
        {{"УУПлощадьРасхождение"}, РасхождениеПлощади},
        {{"ИРТочностьПлощади", "ИРМетод", "ИРТочностьТочек", "ИРТочностьТочекЧастей", "ИРТочностьПлощадиЧастей",
          "ДУДоступ"},
         ТаблицыМетодовИТочности},
        {{"ОУСведСмеж"}, СмежныеОбразуемого},
    };
    return table;
}

// Key -> index into the table; a key stands in one case only.
const QHash<QString, int>& ИндексКлючей() {
    // Filled once, on the first lookup, by a lambda called in place. QHash::insert replaces an
    // existing entry, so a key entered in two rows would silently go to the later one.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> keys;
        const std::vector<Случай>& table = ТаблицаРасчетов();
        for (int i = 0; i < static_cast<int>(table.size()); ++i)
            for (const QString& key : table[static_cast<size_t>(i)].ключи)
                keys.insert(key, i);
        return keys;
    }();
    return index;
}

}  // namespace

int СлучайРасчета(const QString& key) {
    // The stored index is shifted by one to keep 0 free for a key that is not found: АктСогласКН
    // stands in the second row, has index 1 and gives case 2.
    const auto found = ИндексКлючей().constFind(key);
    return found == ИндексКлючей().constEnd() ? 0 : *found + 1;
}

void Расчет(СредаПлана& среда, int элемент) {
    // Must come before the context is read, because ПрочитатьКонтекст splits the number by
    // division and expects it to be 0 or more.
    if (элемент < 0) {
        statusSink().showStatus(QStringLiteral("Расчет не выполнен."));
        prompter().message(QStringLiteral("Сначала выберите показатель для расчета."), MessageButtons::Ok,
                           MessageIcon::Warning);
        return;
    }
    // The run keeps a reference to the environment and owns the context, so the key reference
    // taken below stays valid until the command returns.
    ПрогонРасчета прогон(среда, ПрочитатьКонтекст(среда, элемент));
    const QString& key = прогон.контекст().ключ;
    // In generations 2 and 3 this key ends the command silently, before the cell editors are
    // hidden. ИДДокументы shares its table row but is not affected.
    if ((прогон.версия() == 2 || прогон.версия() == 3) && key == u"СДПриложения")
        return;
    среда.УбратьКомбо();
    const int случай = СлучайРасчета(key);
    ИтогРасчета итог = ИтогРасчета::ОбщийКонец;
    // The row bound in the else-if condition stays in scope for the last else, which is where its
    // handler is called. Case numbers start at 1, hence the subtraction. A failed cell check
    // returns at once and so also skips the caption refresh.
    if (случай == 0)
        prompter().message(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."),
                           MessageButtons::Ok, MessageIcon::Warning);
    else if (const Случай& расчет = ТаблицаРасчетов()[static_cast<size_t>(случай - 1)];
             расчет.читаетЧисла && !ЧислаТаблицЧитаются(прогон))
        return;
    else
        итог = расчет.расчет(прогон);
    // Reached as well after the message about a missing calculation, because итог starts as
    // ОбщийКонец. A handler that returns Прервать leaves the caption alone even if it has already
    // changed the plan.
    if (итог == ИтогРасчета::ОбщийКонец && среда.план().ПланИзменен())
        среда.ЗаголовокОкна();
}
