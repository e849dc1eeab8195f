/*
 * Decides where imported coordinates go. НайтиЦельИмпорта narrows the engineer's place down step
 * by step, from section and instance to field, table, column row and grid, and the first step that
 * fails shows a warning and returns nothing. The column numbers come from one constant table,
 * which ГрафыИмпорта filters and adjusts for the schema generation. For tables with refined
 * columns the search only preselects the choice in the options: the returned columns are still
 * unshifted, and СдвинутьКУточненным has to be called separately to move them.
 */
#include <array>

#include "coordimport/CoordinateImportTarget.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "geometry/InsertOptions.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The tables with a refined designation column of their own, whatever the generation.
bool СОтдельнымУточненнымОбозначением(const QString& key) {
    static const std::array<QString, 4> keys = {QStringLiteral("УУТочки"), QStringLiteral("ИУГраницыЧасти"),
                                                 QStringLiteral("УУУГраницыЧасти"), QStringLiteral("ОЧГраницыЧасти")};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Holds plain literals and numbers so that the whole table can be constexpr, which QString members
// would prevent; ГрафыИмпорта converts the UTF-8 keys. Rows with чертеж set also receive the
// contour, remark and style columns, and rows with толькоС6 set are left out below generation 6.
struct СтрокаТаблицыИмпорта {
    const char* ключ;
    const char* ключУчастка;
    int обозначение;
    int x;
    int y;
    bool чертеж;
    bool толькоС6;
};

// The rows of the column table in their order.
constexpr std::array<СтрокаТаблицыИмпорта, 20> СтрокиИмпорта = {{
    {"ОУТочкиЗемУч", "ОУНомерЗемУч", 1, 2, 3, false, false},
    {"ОУТочкиЧастиЗемУч", "ОУНомерЧастиЗемУч", 1, 2, 3, false, false},
    {"ИУГраницыЧастей", "ИУНомерЧастиЗемУч", 1, 2, 3, false, false},
    {"ИУГраницыЧасти", "ИУНомерЧастиЗемУч", 1, 3, 4, false, true},
    {"УУТочки", "УУНомерЗемУч", 1, 3, 4, false, false},
    {"УУГраницыЧасти", "УУНомерЧастГр", 1, 2, 3, false, false},
    {"УУУГраницыЧасти", "УУНомерЧастГр", 1, 3, 4, false, true},
    {"ОбразЧастиА", "ОбразЧастиОЧ", 1, 2, 3, false, false},
    {"ОЧГраницыЧасти", "ОбразЧастиОЧ", 1, 3, 4, false, true},
    {"ГПТочки", "", 2, 3, 4, true, false},
    {"РУТочки", "", 2, 3, 4, true, false},
    {"ЧУТочки", "", 2, 3, 4, true, false},
    {"АбрисАТочки", "", 2, 3, 4, true, false},
    {"АбрисБТочки", "", 2, 3, 4, true, false},
    {"АбрисВТочки", "", 2, 3, 4, true, false},
    {"АбрисГТочки", "", 2, 3, 4, true, false},
    {"ИДГеоОснова", "", 1, 4, 5, false, false},
    {"СхемаМежЗнТочки", "", 2, 3, 4, true, false},
    {"АСТочки", "", 1, 2, 3, false, false},
    {"СхемаКПТТочки", "", 2, 3, 4, true, false},
}};

void Отказ(const QString& text, bool withStatus, Prompter& prompter, StatusSink& status) {
    if (withStatus)
        status.showStatus(ИмпортНеВыполнен);
    prompter.message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
}

}  // namespace

std::vector<ГрафыТаблицыИмпорта> ГрафыИмпорта(int версияXML) {
    std::vector<ГрафыТаблицыИмпорта> rows;
    const bool all = версияXML >= 6;
    for (const СтрокаТаблицыИмпорта& r : СтрокиИмпорта) {
        if (r.толькоС6 && !all)
            continue;
        ГрафыТаблицыИмпорта g;
        g.КлючТаблицы = QString::fromUtf8(r.ключ);
        g.КлючОбозначенияУчастка = QString::fromUtf8(r.ключУчастка);
        g.ГрафаОбозначения = r.обозначение;
        g.ГрафаX = r.x;
        g.ГрафаY = r.y;
        // Generations 2 and 3 have X and Y in columns 3 and 4 here, one to the left of the 4 and 5
        // in the constant row.
        if (g.КлючТаблицы == QStringLiteral("ИДГеоОснова") && (версияXML == 2 || версияXML == 3)) {
            g.ГрафаX = 3;
            g.ГрафаY = 4;
        }
        // Rows that skip this block keep 0 in these fields, meaning no such column. Radius and
        // sign share column 5.
        if (r.чертеж) {
            g.ГрафаКонтура = 1;
            g.ГрафаПримечания = 11;
            g.ГрафаРадиуса = 5;
            g.ГрафаЗнака = 5;
            g.ГрафаЦветаТочки = 6;
            g.ГрафаТипаЛинии = 7;
            g.ГрафаЦветаЛинии = 8;
        }
        rows.push_back(std::move(g));
    }
    return rows;
}

// Generation 4 has its own list of keys and every other generation uses the second one, although
// below 6 ГрафыИмпорта yields only УУТочки from it.
bool ТаблицаУточняемая(const QString& key, int версияXML) {
    if (версияXML == 4)
        return key == QStringLiteral("УУТочки") || key == QStringLiteral("ИУГраницыЧастей") ||
               key == QStringLiteral("УУГраницыЧасти");
    return key == QStringLiteral("УУТочки") || key == QStringLiteral("ИУГраницыЧасти") ||
           key == QStringLiteral("УУУГраницыЧасти") || key == QStringLiteral("ОЧГраницыЧасти");
}

bool УточненныеПоСтолбцу(const QString& key, int версияXML, int col) {
    if (!ТаблицаУточняемая(key, версияXML))
        return false;
    // The basic columns are 1, 3 and 4 where column 2 holds the refined designation, otherwise 1,
    // 2 and 3. Whatever is left counts as refined: in УУТочки column 2 gives true and column 3
    // false, and column 0 gives true as well.
    if (СОтдельнымУточненнымОбозначением(key))
        return col != 1 && col != 3 && col != 4;
    return col != 1 && col != 2 && col != 3;
}

// Adds to the numbers in place, so a second call would shift them again, and it does not check
// that the table is refinable. УУТочки goes from 1, 3, 4 to 2, 5, 6; ИУГраницыЧастей goes from 1,
// 2, 3 to 1, 4, 5.
void СдвинутьКУточненным(ГрафыТаблицыИмпорта& графы) {
    if (СОтдельнымУточненнымОбозначением(графы.КлючТаблицы))
        графы.ГрафаОбозначения += 1;
    графы.ГрафаX += 2;
    графы.ГрафаY += 2;
}

std::optional<ЦельИмпорта> НайтиЦельИмпорта(PlanDocument& plan, PlanDescriptions& descriptions,
                                           const МестоИмпорта& место, ПараметрыВставки& options, Prompter& prompter,
                                           StatusSink& status) {
    ЦельИмпорта цель;
    цель.ИндексРаздела = НомерРаздела(место.ТегВкладки);
    const double digits = ЧислоИзЦифр(место.ЗаголовокВкладки);
    // Limited while still a double, because converting a value too large for int is undefined. 12
    // stays 12, 0 becomes 1, and 5000 becomes 301, which the next check refuses.
    цель.НомерЭкземпляра = digits < 1 ? 1 : (digits > 300 ? 301 : static_cast<int>(digits));
    // The range tests come first, so the plan is asked only about sections 0 to 20 and instances 1
    // to 300.
    if (цель.ИндексРаздела < 0 || цель.ИндексРаздела > 20 || цель.НомерЭкземпляра > 300 ||
        !plan.ЭкземплярыРазделов(цель.ИндексРаздела, цель.НомерЭкземпляра)) {
        Отказ(РазделНеДобавлен, false, prompter, status);
        return std::nullopt;
    }
    if (место.Элемент < 0) {
        Отказ(ВыберитеТаблицу, true, prompter, status);
        return std::nullopt;
    }
    const int n = место.Элемент;
    const int d = ИндексОписания(n);
    // The bound is tested first so that ЗаклВид is not asked for an index past the last
    // description.
    if (d >= descriptions.fieldCount() || descriptions.ЗаклВид(d) != QStringLiteral("Таблица")) {
        Отказ(ТолькоВТаблицу, true, prompter, status);
        return std::nullopt;
    }
    const int version = descriptions.ВерсияXML();
    const QString key = descriptions.ЗаклИмя(d);
    const auto rows = ГрафыИмпорта(version);
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const ГрафыТаблицыИмпорта& r) { return r.КлючТаблицы == key; });
    if (found == rows.end()) {
        Отказ(НетГрафТочек, true, prompter, status);
        return std::nullopt;
    }
    цель.НомерЭлемента = n;
    цель.Сетка = plan.grid(n);
    // A copy is needed: rows is local, and the iterator into it ends with this call.
    цель.Графы = *found;
    if (ТаблицаУточняемая(key, version)) {
        цель.УточняемыеГрафы = true;
        // The grid can still be null here, hence the 0; that case is refused just below. For
        // tables that are not refinable the option keeps the caller's value.
        options.ИмпортУточненные = УточненныеПоСтолбцу(key, version, цель.Сетка ? цель.Сетка->col : 0);
    }
    if (!цель.Сетка) {
        // A table field whose grid was never built holds nothing to write into.
        Отказ(ТолькоВТаблицу, true, prompter, status);
        return std::nullopt;
    }
    return цель;
}
