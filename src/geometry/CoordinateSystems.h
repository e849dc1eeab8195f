#pragma once

#include <QStringList>

class TextGrid;
class ТаблицыПлана;

// The coordinate-system fields the table "Системы координат" collects, in their order:
// section key and field key.
struct ПолеСистемыКоординат {
    QString Раздел;
    QString Поле;
};
const std::vector<ПолеСистемыКоординат>& ПоляСистемКоординат();

// The hidden code field that goes with a plot's or part's coordinate-system field
// ("ОУСистемаКоординат" gives "ОУКодСК"); "" for any other key.
QString ПолеКодаСистемы(const QString& systemKey);

// The code of a coordinate system in the table "Системы координат" of the source data: column 2
// of the first row whose column 1, trimmed, is the name; "" when no row names it or its cell
// holds no code (digits around a point: empty, "-", a description).
QString КодСистемыИзТаблицы(const TextGrid& grid, const QString& name);

// Collects every coordinate system named in the plan (the source data, each instance of the
// formed, changed and refined plots and of the formed parts) into the table's column 1, one
// row per name not yet in the table (names compared exactly, letter case included). In generation 8 a name found in `codeList` (the drop-down
// entries of the table's first column, "name |code") also gets its zone code in column 2.
void ИДДокументы(TextGrid& grid, const ТаблицыПлана& plan, const QStringList* codeList = nullptr);
