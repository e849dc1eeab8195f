#include "plan/StyleCells.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "plan/DrawingStyles.h"
#include "plan/TextGrid.h"

namespace {

// A colour cell: its colour as back colour (black, no colour and a colour value out of range
// stored as 1) and the contrasting text colour.
void покраситьЦвет(TextGrid& таблица, int строка, int графа) {
    int цвет = ЦветКакЦелое(ЦветПоИмени(таблица.textView(строка, графа))).value_or(0);
    if (цвет <= 0 || цвет > 16777215)
        цвет = 1;
    таблица.setBackColor(строка, графа, цвет);
    таблица.setForeColor(строка, графа, КонтрастныйЦвет(цвет));
}

}  // namespace

void ПреобразоватьСтилиТаблицы(TextGrid& таблица, int строка, int графа) {
    if (строка < 1 || !таблица.contains(строка, графа))
        return;
    const ИдетЗагрузкаНаВремя загрузка;  // the grid events of the painting return at once
    таблица.row = строка;
    таблица.col = графа;
    таблица.setPicture(строка, графа, -1);
    const std::optional<ВидСтиля> вид = ВидСтиляГрафы(таблица.textView(0, графа));
    if (!вид)
        return;
    const TextGrid::TextView текст = таблица.textView(строка, графа);
    switch (*вид) {
    case ВидСтиля::Цвет:
        покраситьЦвет(таблица, строка, графа);
        break;
    case ВидСтиля::ТипЛинии:
    case ВидСтиля::СимволТочки: {
        const int код = КодСтиля(текст, *вид == ВидСтиля::ТипЛинии);
        if (код != -1)
            таблица.setPicture(строка, графа, код);
        break;
    }
    }
}

void ПокраситьЯчейкуПоРедактору(TextGrid& таблица, int строка, int графа, int редактор) {
    if (строка < 1 || !таблица.contains(строка, графа))
        return;
    if (редактор < static_cast<int>(ВидСтиля::СимволТочки) || редактор > static_cast<int>(ВидСтиля::Цвет))
        return;
    const ИдетЗагрузкаНаВремя загрузка;  // the grid events of the painting return at once
    таблица.row = строка;
    таблица.col = графа;
    const ВидСтиля вид = static_cast<ВидСтиля>(редактор);
    if (вид == ВидСтиля::Цвет) {
        покраситьЦвет(таблица, строка, графа);
        return;
    }
    const QString& текст = таблица.text(строка, графа);
    for (const ЭлементСтиля& элемент : ЭлементыСтиля(вид))
        if (элемент.картинка > 0 && элемент.текст == текст)
            таблица.setPicture(строка, графа, элемент.картинка);
}
