#include <QDate>
#include <QSet>

#include <algorithm>
#include <optional>

#include "planfile/PlanReaderLines.h"

#include "app/RegionalFormat.h"
#include "app/TextHelpers.h"
#include "plan/DrawingStyles.h"
#include "plan/PlanFileState.h"

namespace ЧтениеПлана::чтение {

namespace {

bool isTextKind(const QString& kind) {
    static const QSet<QString> kinds = {"Текст", "ТекстН", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить"};
    return kinds.contains(kind);
}

// Paints a cell whose column edits a drawing style: a point symbol or line type gets
// the picture of its name, a colour its background and a contrasting text colour.
void paintStyleCell(TextGrid& grid, int row, int col, int code, QStringView text) {
    if (code == 1 || code == 2) {
        const auto& items = ЭлементыСтиля(code == 1 ? ВидСтиля::СимволТочки : ВидСтиля::ТипЛинии);
        int picture = 0;
        for (const ЭлементСтиля& item : items)
            if (item.текст == text && item.картинка > 0)
                picture = item.картинка;
        grid.row = row;
        grid.col = col;
        if (picture > 0)
            grid.setPicture(row, col, picture);
    } else if (code == 3) {
        grid.row = row;
        grid.col = col;
        const std::optional<int> colour = ЦветКакЦелое(ЦветПоИмени(text));
        int back = colour && *colour >= 0 && *colour <= 0xFFFFFF ? *colour : 0;
        if (back == 0)
            back = 1;
        grid.setBackColor(row, col, back);
        grid.setForeColor(row, col, КонтрастныйЦвет(back));
    }
}

// A cell's text from its item: "<ENTER>" back to a line break; an empty item gives a null text.
QString cellText(QStringView item) {
    if (item.isEmpty())
        return {};
    // Most cells hold no "<": the search for the whole code is left to those that do.
    if (std::find(item.begin(), item.end(), u'<') == item.end() || !item.contains(КодПереноса))
        return item.toString();
    return ДекодироватьПереносыЯчейки(item.toString());
}

}  // namespace

QString decoded(const ЭлементыСтроки& items, qsizetype i) {
    if (i >= items.size())
        return {};
    return ДекодироватьПереносы(items.текст(i));
}

Строки линииТекста(QStringView text) {
    const ОбходСтрок pass = [text](const std::function<bool(QStringView)>& visit) { ДляКаждойСтроки(text, visit); };
    return {pass, [pass](const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit) {
                return ОтобратьСтрокиОбхода(pass, words, visit);
            }};
}

bool isVersionLine(const ЭлементыСтроки& items) {
    return items.size() >= 3 && items[2] == КлючВерсииXML && items[0] == РазделКлюч(РазделТитульныйЛист) &&
           items[1] == u"1";
}

ВидЗаписи видЗаписи(const QString& kind) {
    if (kind == u"Таблица" || kind == u"ТаблицаН")
        return ВидЗаписи::Таблица;
    if (kind == u"Расчет")
        return ВидЗаписи::Расчет;
    if (isTextKind(kind))
        return ВидЗаписи::Текст;
    if (kind == u"Комбо")
        return ВидЗаписи::Комбо;
    if (kind == u"Дата")
        return ВидЗаписи::Дата;
    if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет")
        return ВидЗаписи::Галочка;
    return ВидЗаписи::Прочее;
}

// The first version line near the real one, in a file that holds no real one, is the version.
bool Загрузка::readNearVersion(const ЭлементыСтроки& items) {
    const int d = описания.НомерЗакладки(КлючВерсииXML);
    if (d < 0)
        return false;
    const int n = НомерЭлемента(1, d);
    if (версииПрочитаны.contains(n))
        return false;
    версииПрочитаны.insert(n);
    QString value = ПереписатьЗначениеВерсии(decoded(items, 3));
    if (force)
        value = среда.ТекстВерсии(среда.ВерсияXML());
    среда.план().setValue(n, value);
    исправлена = true;
    return true;
}

// Sets field n to the value of a line, unless the field holds it already; false for a damaged line.
bool Загрузка::setValue(int n, const QString& value, bool empty) {
    const Запись outcome = записьПоля(n, [&] { return среда.план().value(n); }, value, empty);
    if (outcome == Запись::Записать || outcome == Запись::ЗаписатьВместоПустого)
        среда.план().setValue(n, value);
    return outcome != Запись::Отказ;
}

Загрузка::Поле& Загрузка::field(int d) {
    Поле& f = поля[static_cast<size_t>(d)];
    if (!f.известно) {
        f.известно = true;
        f.вид = видЗаписи(описания.ЗаклВид(d));
        f.имя = описания.ЗаклИмя(d);
        f.версия = f.имя == КлючВерсииXML;
        for (int s = 0; s < описания.числоРазделов(); ++s)
            if (d >= описания.НачалоРаздела(s) && d < описания.НачалоРаздела(s + 1))
                f.раздел = s;
        f.повторяемый = f.раздел >= 0 && описания.разделПовторяемый(f.раздел);
    }
    return f;
}

// The grid column of a column key and its cell editor.
const Загрузка::Графа& Загрузка::gridColumn(Поле& table, QStringView column) {
    const size_t count = table.графы.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (table.следующая + k) % count;
        if (same(table.графы[i].ключ, column)) {
            table.следующая = i + 1;
            return table.графы[i];
        }
    }
    Графа found;
    found.ключ = column.toString();
    found.номер = описания.НомерГрафы(table.имя, found.ключ);
    if (found.номер > 0)
        if (const std::optional<int> first = описания.НомерНачальныйТаблицы(table.имя))
            found.редактор = описания.ГрафРедактор(*first + found.номер - 1).trimmed().toInt();
    table.графы.push_back(std::move(found));
    table.следующая = table.графы.size();
    return table.графы.back();
}

bool Загрузка::readCell(int n, Поле& table, const ЭлементыСтроки& items) {
    if (items.size() < 6)
        return false;
    TextGrid* grid = gridOf(n);
    if (!grid)
        return false;
    // A row item that is empty or not a number would address the caption row: the line is passed over.
    const std::optional<int> row = НомерСтрокиЯчейки(items[3]);
    if (!row || *row > строкФайла)
        return false;
    const Графа& column = gridColumn(table, items[4]);
    const int col = column.номер;
    if (col <= 0 || col >= grid->cols())
        return false;
    if (grid->rows() < *row + 1) {
        const qsizetype added = *row + 1 - grid->rows();
        if (добавленоСтрок + added > строкФайла)
            return false;
        добавленоСтрок += added;
        grid->setRows(*row + 1);
        if (!grownSet.contains(n)) {
            grownSet.insert(n);
            grown.push_back(n);
        }
    }
    // Most cells are written as they stand in the line: no copy is made of them.
    const QStringView item = items[5];
    QString decoded;
    if (std::find(item.begin(), item.end(), u'<') != item.end())
        decoded = cellText(item);
    const QStringView text = decoded.isNull() ? item : QStringView(decoded);
    std::vector<Прочитано>& filled = cellsRead(n);
    const auto cell = static_cast<size_t>(*row) * static_cast<size_t>(grid->cols()) + static_cast<size_t>(col);
    if (filled.size() <= cell)
        filled.resize(std::max(cell + 1, filled.size() * 2), Прочитано::Нет);
    // A cell read for the first time is written; one read before is judged by its value.
    if (filled[cell] == Прочитано::Нет) {
        filled[cell] = text.isEmpty() ? Прочитано::Пусто : Прочитано::Значение;
        вместоПустого = false;
    } else {
        const Запись outcome = повтор(filled[cell], [&] { return grid->text(*row, col); }, text.toString(), text.isEmpty());
        if (outcome == Запись::Отказ || outcome == Запись::Оставить)
            return outcome == Запись::Оставить;
    }
    grid->setText(*row, col, text);
    if (column.редактор >= 1 && column.редактор <= 3)
        paintStyleCell(*grid, *row, col, column.редактор, text);
    return true;
}

// False for a line passed over.
bool Загрузка::readValue(const ЭлементыСтроки& items) {
    исправлена = создан = вместоПустого = false;
    const bool taken = readValueLine(items);
    if (taken && !неуказанные.isEmpty() && !исправлена) {
        const int d = fieldIndex(items[2]);
        const std::optional<int> instance = ЧислоВНачале(items[1]);
        if (d >= 0 && instance)
            создан = неуказанные.remove({field(d).раздел, *instance});
    }
    return taken;
}

bool Загрузка::readValueLine(const ЭлементыСтроки& items) {
    if (items.size() < 3)
        return false;
    if (!естьТочнаяВерсия && !isVersionLine(items) && isNearVersionLine(items))
        return readNearVersion(items);
    const std::optional<int> instance = ЧислоВНачале(items[1]);
    if (!instance || *instance < 1 || *instance > МаксЭкземпляров)
        return false;
    const int d = fieldIndex(items[2]);
    if (d < 0 || d >= ЭлементовВЭкземпляре)
        return false;
    const int n = НомерЭлемента(*instance, d);
    Поле& f = field(d);
    if (найдены && f.повторяемый && !среда.план().ЭкземплярыРазделов(f.раздел, *instance) && givesValue(f, items))
        noteUndeclared(f.раздел, *instance);
    // A value of an instance that was not built would be lost without a word at the first
    // save: the line is a damaged line, so that the file is kept before it is written over.
    if (!built(f.раздел, *instance))
        return false;
    PlanDocument& plan = среда.план();
    switch (f.вид) {
    case ВидЗаписи::Таблица:
        return readCell(n, f, items);
    case ВидЗаписи::Расчет: {
        const QString value = decoded(items, 3);
        const Запись outcome = записьПоля(n, [&] { return plan.ТекстыРасчета(n); }, value, value.isEmpty());
        if (outcome == Запись::Отказ || outcome == Запись::Оставить)
            return outcome == Запись::Оставить;
        plan.УстановитьТекстРасчета(n, value);
        break;
    }
    case ВидЗаписи::Текст: {
        QString value = decoded(items, 3);
        if (f.версия) {
            // The first version line chose the generation: a second one (a damaged or
            // hand-joined file), or a line of the key that is no version line, would show
            // another generation than the fields read for it and switch the plan at its next
            // opening, so it is a damaged line.
            if (!isVersionLine(items) || версииПрочитаны.contains(n))
                return false;
            версииПрочитаны.insert(n);
            value = ПереписатьЗначениеВерсии(value);
            if (force)
                value = среда.ТекстВерсии(среда.ВерсияXML());
            plan.setValue(n, value);
            break;
        }
        return setValue(n, value, value.isEmpty());
    }
    case ВидЗаписи::Комбо: {
        const QString value = decoded(items, 3);
        return setValue(n, value, value.isEmpty());
    }
    case ВидЗаписи::Дата: {
        // An empty or unreadable date stays as the file holds it until the user sets one:
        // a date of the works is never made up.
        const QString item = items.текст(3);
        const QDate date = ПрочитатьДатуРегиональную(item);
        const bool taken = setValue(n, date.isValid() ? ДатаРегиональная(date) : item, item.isEmpty());
        if (taken)
            plan.файл().датыБезСтроки.remove(n);
        return taken;
    }
    case ВидЗаписи::Галочка: {
        const bool ticked = items[3].toString().toUpper() == u"ДА";
        const Запись outcome = записьПоля(n, [&] { return plan.checked(n) ? QStringLiteral("1") : QStringLiteral("0"); },
                                          ticked ? QStringLiteral("1") : QStringLiteral("0"), items[3].isEmpty());
        if (outcome == Запись::Отказ || outcome == Запись::Оставить)
            return outcome == Запись::Оставить;
        plan.setChecked(n, ticked);
        break;
    }
    case ВидЗаписи::Прочее:
        break;
    }
    return true;
}

}  // namespace ЧтениеПлана::чтение
