#include "plan/StyleCells.h"

#include "plan/DrawingStyles.h"
#include "plan/TextGrid.h"

void ПреобразоватьСтилиТаблицы(TextGrid& таблица, int строка, int графа) {
    if (строка < 1 || !таблица.contains(строка, графа))
        return;
    таблица.row = строка;
    таблица.col = графа;
    таблица.setPicture(строка, графа, -1);
    const std::optional<ВидСтиля> вид = ВидСтиляГрафы(таблица.text(0, графа));
    if (!вид)
        return;
    const QString& текст = таблица.text(строка, графа);
    switch (*вид) {
    case ВидСтиля::Цвет: {
        int цвет = ЦветКакЦелое(ЦветПоИмени(текст)).value_or(0);
        if (цвет <= 0 || цвет > 16777215)
            цвет = 1;
        таблица.setBackColor(строка, графа, цвет);
        таблица.setForeColor(строка, графа, КонтрастныйЦвет(цвет));
        break;
    }
    case ВидСтиля::ТипЛинии:
    case ВидСтиля::СимволТочки: {
        const int код = КодСтиля(текст, *вид == ВидСтиля::ТипЛинии);
        if (код != -1)
            таблица.setPicture(строка, графа, код);
        break;
    }
    }
}
