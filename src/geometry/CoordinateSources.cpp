/*
 * Describes the point tables that coordinates can be copied between and answers lookups on them. A
 * static table of literals marks each row with the generations it belongs to; построить picks the
 * rows of one generation, turns them into entries and then links the entries of a group to each
 * other. ИсточникиКоординат keeps the finished lists for the whole run, so callers can hold
 * pointers into them. The remaining functions match an entry key, a table key or a point
 * designation.
 */
#include <algorithm>

#include "geometry/CoordinateSources.h"

namespace {

// Which generations list an entry.
enum Поколения : unsigned {
    // The bit number is the generation number, so a row is tested with 1u << version: generation 4
    // gives 16, which is G4. A new generation needs its bit here and in the combined masks.
    G2 = 1u << 2, G3 = 1u << 3, G4 = 1u << 4, G5 = 1u << 5, G6 = 1u << 6, G8 = 1u << 8,
    Все = G2 | G3 | G4 | G5 | G6 | G8,
    Кроме4 = G2 | G3 | G5 | G6 | G8,
    Только4 = G4,
    С6 = G6 | G8,
};

// The rows are filled by position, so a field added in the middle shifts every value after it. For
// example "2, 5, 6, false, false, 1, true" means designation in column 2, X in 5, Y in 6, no
// drawing table, not counted as parts, every point new, one set of two.
struct Строка {
    const char16_t* ключ;
    unsigned поколения;
    const char16_t* раздел;
    const char16_t* поле;
    int обозначение;
    int x;
    int y;
    bool чертеж;
    bool части;
    int вид;
    bool дваНабора;
};

// Every entry in list order; the generation's list holds the rows marked for it. A formed plot
// or part keeps the points of its parent: which of them are new its designations say (the
// prefix "н"), as in the electronic document; the table they stand in does not.
const Строка строки[] = {
    {u"ОУТочкиЗемУч", Все, u"ОбразуемыеУчастки", u"ОУНомерЗемУч", 1, 2, 3, false, false, 0, false},
    {u"ОУТочкиЧастиЗемУч", Все, u"ОбразуемыеУчастки", u"ОУНомерЧастиЗемУч", 1, 2, 3, false, true, 0, false},
    {u"ИУГраницыЧастей", Кроме4, u"ИзмененныеУчастки", u"ИУНомерЧастиЗемУч", 1, 2, 3, false, true, 0, false},
    {u"ИУГраницыЧастейС", Только4, u"ИзмененныеУчастки", u"ИУНомерЧастиЗемУч", 1, 2, 3, false, true, 2, true},
    {u"ИУГраницыЧастейУ", Только4, u"ИзмененныеУчастки", u"ИУНомерЧастиЗемУч", 1, 4, 5, false, true, 2, true},
    {u"ИУГраницыЧастиС", С6, u"ИзмененныеУчастки", u"ИУНомерЧастиЗемУч", 1, 3, 4, false, true, 2, true},
    {u"ИУГраницыЧастиУ", С6, u"ИзмененныеУчастки", u"ИУНомерЧастиЗемУч", 2, 5, 6, false, false, 1, true},
    {u"УУТочкиС", Все, u"УточняемыеУчастки", u"УУНомерЗемУч", 1, 3, 4, false, false, 2, true},
    {u"УУТочкиУ", Все, u"УточняемыеУчастки", u"УУНомерЗемУч", 2, 5, 6, false, false, 1, true},
    {u"УУГраницыЧасти", Кроме4, u"УточняемыеУчастки", u"УУНомерЧастГр", 1, 2, 3, false, true, 0, false},
    {u"УУГраницыЧастиС", Только4, u"УточняемыеУчастки", u"УУНомерЧастГр", 1, 2, 3, false, true, 2, true},
    {u"УУГраницыЧастиУ", Только4, u"УточняемыеУчастки", u"УУНомерЧастГр", 1, 4, 5, false, true, 2, true},
    {u"УУУГраницыЧастиС", С6, u"УточняемыеУчастки", u"УУНомерЧастГр", 1, 3, 4, false, true, 2, true},
    {u"УУУГраницыЧастиУ", С6, u"УточняемыеУчастки", u"УУНомерЧастГр", 2, 5, 6, false, true, 1, true},
    {u"ОбразЧастиА", Все, u"ОбразуемыеЧасти", u"ОбразЧастиОЧ", 1, 2, 3, false, false, 0, false},
    {u"ОЧГраницыЧастиС", С6, u"ОбразуемыеЧасти", u"ОбразЧастиОЧ", 1, 3, 4, false, false, 2, true},
    {u"ОЧГраницыЧастиУ", С6, u"ОбразуемыеЧасти", u"ОбразЧастиОЧ", 2, 5, 6, false, false, 1, true},
    {u"ГПТочки", Все, u"ГеодезическиеПостроения", u"", 2, 3, 4, true, false, 0, false},
    {u"РУТочки", Все, u"РасположениеУчастков", u"", 2, 3, 4, true, false, 0, false},
    {u"ЧУТочки", Все, u"ЧертежУчастков", u"", 2, 3, 4, true, false, 0, false},
    {u"АбрисАТочки", Все, u"АбрисыТочек", u"", 2, 3, 4, true, false, 0, false},
    {u"АбрисБТочки", Все, u"АбрисыТочек", u"", 2, 3, 4, true, false, 0, false},
    {u"АбрисВТочки", Все, u"АбрисыТочек", u"", 2, 3, 4, true, false, 0, false},
    {u"АбрисГТочки", Все, u"АбрисыТочек", u"", 2, 3, 4, true, false, 0, false},
    {u"ИДГеоОснова", Все, u"ИсходныеДанные", u"", 1, 4, 5, false, false, 2, false},
    {u"АСТочки", Все, u"АктСдачи", u"", 1, 2, 3, false, false, 0, false},
    {u"СхемаМежЗнТочки", Все, u"СхемаМежЗн", u"", 2, 3, 4, true, false, 0, false},
    {u"СхемаКПТТочки", Все, u"СхемаКПТ", u"", 2, 3, 4, true, false, 0, false},
};

using Группа = std::vector<const char16_t*>;

// The groups of entries whose tables "все таблицы раздела" takes together.
std::vector<Группа> группы(int version) {
    // The keys must be spelled as in the table above and belong to the same generation, since they
    // are compared as text. No key stands in two groups of one version.
    std::vector<Группа> list{{u"ОУТочкиЗемУч", u"ОУТочкиЧастиЗемУч"},
                             {u"АбрисАТочки", u"АбрисБТочки", u"АбрисВТочки", u"АбрисГТочки"}};
    if (version == 4) {
        list.push_back({u"ИУГраницыЧастейС", u"ИУГраницыЧастейУ"});
        list.push_back({u"УУТочкиС", u"УУТочкиУ", u"УУГраницыЧастиС", u"УУГраницыЧастиУ"});
    } else if (version >= 6) {
        list.push_back({u"ИУГраницыЧастей", u"ИУГраницыЧастиС", u"ИУГраницыЧастиУ"});
        list.push_back({u"УУТочкиС", u"УУТочкиУ", u"УУГраницыЧасти", u"УУУГраницыЧастиС", u"УУУГраницыЧастиУ"});
        list.push_back({u"ОбразЧастиА", u"ОЧГраницыЧастиС", u"ОЧГраницыЧастиУ"});
    } else {
        list.push_back({u"УУТочкиС", u"УУТочкиУ", u"УУГраницыЧасти"});
    }
    return list;
}

std::vector<ИсточникКоординат> построить(int version) {
    std::vector<ИсточникКоординат> list;
    // Shifting by a negative count or by 32 and more is undefined for a 32-bit value; such a
    // version gets no bit and therefore an empty list.
    const unsigned bit = version >= 0 && version < 32 ? 1u << version : 0u;
    for (const Строка& s : строки) {
        if (!(s.поколения & bit))
            continue;
        ИсточникКоординат e;
        e.КлючИсточника = QString::fromUtf16(s.ключ);
        e.Раздел = QString::fromUtf16(s.раздел);
        e.ПолеОбозначенияУчастка = QString::fromUtf16(s.поле);
        e.ГрафаОбозначения = s.обозначение;
        e.ГрафаX = s.x;
        e.ГрафаY = s.y;
        // Up to generation 3 the coordinates of this table stand one column further left, in 3 and
        // 4 instead of 4 and 5.
        if (e.КлючИсточника == u"ИДГеоОснова" && version <= 3) {
            e.ГрафаX = 3;
            e.ГрафаY = 4;
        }
        e.ЧертежнаяТаблица = s.чертеж;
        e.ГрафаПримечания = s.чертеж ? 11 : 0;
        e.ТаблицаЧастей = s.части;
        e.ВидТочек = s.вид;
        e.ДваНабора = s.дваНабора;
        list.push_back(std::move(e));
    }
    // Runs after the list is complete. Each member receives the other keys of its group but not
    // its own: in generation 5 УУТочкиС gets УУТочкиУ and УУГраницыЧасти. The copy compares an
    // entry's own key separately, so leaving it out loses nothing.
    for (const Группа& group : группы(version)) {
        for (auto& e : list) {
            const bool member = std::any_of(group.begin(), group.end(), [&](const char16_t* k) { return e.КлючИсточника == QStringView(k); });
            if (!member)
                continue;
            for (const char16_t* k : group)
                if (e.КлючИсточника != QStringView(k))
                    e.ТаблицыРаздела << QString::fromUtf16(k);
        }
    }
    return list;
}

}  // namespace

// Four lists are enough because generations 2 and 3, and likewise 6 and 8, carry the same marks
// and groups. Version 7 falls under >= 6, and a number below 4 gets the list of generation 2. A
// row marked for only one generation of such a pair would need a list of its own.
const std::vector<ИсточникКоординат>& ИсточникиКоординат(int версияXML) {
    static const std::vector<ИсточникКоординат> g23 = построить(2);
    static const std::vector<ИсточникКоординат> g4 = построить(4);
    static const std::vector<ИсточникКоординат> g5 = построить(5);
    static const std::vector<ИсточникКоординат> g68 = построить(8);
    if (версияXML == 4)
        return g4;
    if (версияXML == 5)
        return g5;
    return версияXML >= 6 ? g68 : g23;
}

// The pointer leads into the caller's list and is valid only as long as that list lives unchanged.
// Keys are compared exactly, letter case included.
const ИсточникКоординат* НайтиИсточник(const std::vector<ИсточникКоординат>& list, const QString& key) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.КлючИсточника == key; });
    return found == list.end() ? nullptr : &*found;
}

bool ЭтоНоваяТочка(const QString& designation) {
    // The test for empty text must come first, because front() needs at least one character. "н1"
    // and "Н1" are new points, "1" is not.
    return !designation.isEmpty() && designation.front().toLower() == u'н';
}

// Expects the table key without the set letter. In generation 4 each of the three names plus "С"
// or "У" is an entry key, which the copy command relies on when it appends the letter.
bool ТаблицаСУточнением(const QString& table, int версияXML) {
    if (версияXML == 4)
        return table == u"УУТочки" || table == u"ИУГраницыЧастей" || table == u"УУГраницыЧасти";
    return table == u"УУТочки" || table == u"ИУГраницыЧасти" || table == u"УУУГраницыЧасти" ||
           table == u"ОЧГраницыЧасти";
}
