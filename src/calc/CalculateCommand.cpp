#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <utility>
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
#include "app/NumberReading.h"
#include "plan/GridHelpers.h"
#include "plan/PointCoordinates.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanDescriptions.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

ИтогРасчета Итог(ИтогВетвиРасчета итог) {
    return итог == ИтогВетвиРасчета::ОбщийКонец ? ИтогРасчета::ОбщийКонец : ИтогРасчета::Прервать;
}

// The plain point tables: a selected block numbered, else the copy of coordinates.
ИтогРасчета ТаблицаТочек(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!grid)
        return ИтогРасчета::ОбщийКонец;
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
    return Итог(КоличествоМежевыхЗнаков(прогон.план(), прогон.контекст().элемент,
                                        прогон.таблица(QStringLiteral("АСТочки")), prompter()));
}

struct Случай {
    QStringList ключи;
    ОбработчикРасчета расчет;
    // The calculation reads the coordinates, errors or lengths of the tables of its section
    // instance as numbers.
    bool читаетЧисла = false;
};

// The cells of table n a calculation cannot read, row by row: the texts its number columns refuse
// and the coordinates its points leave empty.
QList<ЯчейкаНеЧисло> НечитаемыеЯчейки(PlanDocument& plan, PlanDescriptions& d, int n) {
    QList<ЯчейкаНеЧисло> cells = НедопустимыеЯчейки(plan, d, n);
    cells += ПустыеКоординаты(plan, d, n);
    std::stable_sort(cells.begin(), cells.end(), [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) {
        return std::pair(a.строка, a.графа) < std::pair(b.строка, b.графа);
    });
    return cells;
}

// The tables of the current section instance hold no text their number columns refuse (typing
// refuses it; an older plan or another program may have stored it) and no point without one of
// its coordinates: such a text is never read to its leading digits nor joined into another
// number, an empty coordinate never read as 0. Else the message names every such cell (the first
// ten) and the calculation does not run.
bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон) {
    PlanDescriptions& d = прогон.описания();
    const КонтекстРасчета& c = прогон.контекст();
    const QString section = d.ЗаклРаздел(c.индексОписания);
    constexpr int kNamed = 10;
    QStringList named;
    int count = 0;
    bool refused = false, empty = false;
    for (int field = 0; field < d.fieldCount(); ++field) {
        if (d.ЗаклРаздел(field) != section || (d.ЗаклВид(field) != u"Таблица" && d.ЗаклВид(field) != u"ТаблицаН"))
            continue;
        const int n = c.базаЭкземпляра + field;
        const TextGrid* grid = прогон.план().grid(n);
        for (const ЯчейкаНеЧисло& cell : НечитаемыеЯчейки(прогон.план(), d, n)) {
            const bool none = cell.текст.isEmpty();
            (none ? empty : refused) = true;
            if (count++ >= kNamed)
                continue;
            const QString place = QStringLiteral("«%1», строка %2, графа «%3»: ")
                                      .arg(НадписьБезМеток(d.ЗаклНадпись(field)))
                                      .arg(cell.строка)
                                      .arg(НадписьБезМеток(grid->text(0, cell.графа)).simplified());
            named << place + (none ? QStringLiteral("координата точки не заполнена")
                                   : QStringLiteral("«%1» %2").arg(cell.текст, ОтказЧислаГрафы(cell.текст)));
        }
    }
    if (count == 0)
        return true;
    if (count > named.size())
        named << QStringLiteral("и еще %1").arg(count - named.size());
    const QString what = empty && refused ? QStringLiteral("точки без координаты и значения, которые не читаются как числа")
                         : empty          ? QStringLiteral("точки без координаты")
                                          : QStringLiteral("значения, которые не читаются как числа");
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    prompter().message(QStringLiteral("Расчет не выполнен: в таблицах раздела есть ") + what + QStringLiteral(":\n") +
                           named.join(u'\n') + QStringLiteral("\nИсправьте их и повторите расчет."),
                       MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

// The key table, cases in their order.
const std::vector<Случай>& ТаблицаРасчетов() {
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
    };
    return table;
}

// Key -> index into the table; a key stands in one case only.
const QHash<QString, int>& ИндексКлючей() {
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
    const auto found = ИндексКлючей().constFind(key);
    return found == ИндексКлючей().constEnd() ? 0 : *found + 1;
}

void Расчет(СредаПлана& среда, int элемент) {
    if (элемент < 0) {
        statusSink().showStatus(QStringLiteral("Расчет не выполнен."));
        prompter().message(QStringLiteral("Сначала выберите показатель для расчета."), MessageButtons::Ok,
                           MessageIcon::Warning);
        return;
    }
    ПрогонРасчета прогон(среда, ПрочитатьКонтекст(среда, элемент));
    const QString& key = прогон.контекст().ключ;
    if ((прогон.версия() == 2 || прогон.версия() == 3) && key == u"СДПриложения")
        return;
    среда.УбратьКомбо();
    const int случай = СлучайРасчета(key);
    ИтогРасчета итог = ИтогРасчета::ОбщийКонец;
    if (случай == 0)
        prompter().message(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."),
                           MessageButtons::Ok, MessageIcon::Warning);
    else if (const Случай& расчет = ТаблицаРасчетов()[static_cast<size_t>(случай - 1)];
             расчет.читаетЧисла && !ЧислаТаблицЧитаются(прогон))
        return;
    else
        итог = расчет.расчет(прогон);
    if (итог == ИтогРасчета::ОбщийКонец && среда.план().ПланИзменен())
        среда.ЗаголовокОкна();
}
