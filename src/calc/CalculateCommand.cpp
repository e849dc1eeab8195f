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
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanDescriptions.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include <QHash>
#include <QStringList>

#include <vector>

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
};

// The key table, cases in their order.
const std::vector<Случай>& ТаблицаРасчетов() {
    static const std::vector<Случай> table{
        {{"ЗИСРО"}, СведенияОСРО},
        {{"АктСогласКН", "АктСогласПлощ"}, НомерИлиПлощадьАкта},
        {{"СхКПТНаим"}, НаименованиеСхемы},
        {{"ИДЧастиЗемУч"}, ЧастиИсходныхУчастков},
        {{"ИДЗдания"}, ЗданияНаУчастках},
        {{"СхемаКПТОбрЗУ"}, ОбразуемыеУчасткиСхемы},
        {{"ГПЛинии", "РУЛинии", "ЧУЛинии", "АбрисАЛинии", "АбрисБЛинии", "АбрисВЛинии", "АбрисГЛинии",
          "СхемаМежЗнЛинии", "СхемаКПТЛинии"},
         ЛинииЧертежа},
        {{"XMLДопФайлы"}, СписокФайловПакета},
        {{"УУДоступ"}, НовыеКонтурыУточняемых},
        {{"ПутьККладр"}, ПутьКлассификатора},
        {{"ИДСистемыКоординат"}, СистемыКоординат},
        {{"АктСоглас"}, СтрокиАктаСогласования},
        {{"УУТочкиКонтуры"}, КонтурыИзТочек},
        {{"ЗИ"}, МенюФразПоля},
        {{"ОУВидИспользованияXML"}, ТаблицаВидовИспользования},
        {{"ОУАдресЗемУч", "ОУСведОбОгр", "ИУСведенияОбОгр", "УУСведенияОбОгр", "ОбразЧастиСведенияОбОгр"},
         КопияИзПредыдущего},
        {{"ГПМасштаб", "РУМасштаб", "ЧУМасштаб", "АбрисМасштаб", "СхемаМежЗнМасштаб", "СхемаКПТМасштаб"},
         МасштабЧертежа},
        {{"УУВключЕЗНовые"}, НовыеУчасткиЕЗ},
        {{"КРНаименование"}, МенюФразПоля},
        {{"ОУВидИспользования"}, ВидИспользования},
        {{"АктСдачиПредоставл"}, МенюФразПоля},
        {{"ИзвещениеАдрес"}, МенюФразПоля},
        {{"ОбразЧастиБ", "ОУСведенияОЧастях", "ИУСведенияОЧастях", "УУЧасти"}, СписокЧастей},
        {{"XMLОргОтправителя", "XMLДолжность", "XMLФИО", "XMLMail", "XMLТелефон"}, ДанныеИнженера},
        {{"ИзвещениеФИО", "ИзвещениеНА", "ИзвещениеПА", "ИзвещениеЕА", "ИзвещениеТелефон", "ИСНИЛС"},
         ДанныеИнженера},
        {{"УУТочки", "ОЧГраницыЧасти", "УУУГраницыЧасти", "ИУГраницыЧасти"}, ТочкиСУточнением},
        {{"УУГраницы", "ОУГраницыЗемУч", "ОУГраницыЧастиЗемУч", "ИУГраницыЧастиЗемУч", "УУГраницыЧастиЗемУч",
          "ОбразЧастиГраницыЧастиЗемУч"},
         ЧастиГраницы},
        {{"АСТочки"}, ТаблицаЗнаков},
        {{"ИДДокументы", "СДПриложения"}, СпискиДокументов},
        {{"УУСмежные"}, СмежныеУточняемого},
        {{"АктСдачиКолМежЗн"}, ЧислоЗнаков},
        {{"ОУТочкиЗемУч", "ОУТочкиЧастиЗемУч", "ИУГраницыЧастей", "УУГраницыЧасти", "ОбразЧастиА", "ГПТочки",
          "РУТочки", "ЧУТочки", "АбрисАТочки", "АбрисБТочки", "АбрисВТочки", "АбрисГТочки", "ИДГеоОснова",
          "СхемаМежЗнТочки", "СхемаКПТТочки"},
         ТаблицаТочек},
        {{"ОУПлощадьЗемУч", "УУПлощадьЗемУч", "УУПлощадьКадастрЗемУ", "ОбразЧастиПлощадь"}, ПлощадьУчастка},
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
    else
        итог = ТаблицаРасчетов()[static_cast<size_t>(случай - 1)].расчет(прогон);
    if (итог == ИтогРасчета::ОбщийКонец && среда.план().ПланИзменен())
        среда.ЗаголовокОкна();
}
