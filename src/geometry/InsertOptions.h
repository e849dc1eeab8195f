#pragma once

#include <QString>

// The options of importing coordinates ("Параметры вставки"): how imported points are ordered,
// numbered and laid into a point table. A run of a coordinate or extract import is handed them;
// its options dialog writes them on OK, its point pipeline reads them. The main window keeps
// them from run to run; only "Один номер для всех совпадающих точек" is kept in the settings store.
struct ПараметрыВставки {
    // "Начинать с северо-запада": each contour starts at its north-west point.
    bool ИмпортОтСевероЗапада = true;
    // "По часовой стрелке": each contour runs clockwise.
    bool ИмпортПоЧасовой = true;
    // "Поменять X и Y местами": X and Y of every read point are exchanged first.
    bool ИмпортПоменятьXY = false;
    // "Не импортировать точки, совпадающие с вершинами фигур, использовать их обозначения".
    bool ИмпортБезСовпадающихТочек = true;
    // 0 "Не нумеровать", 1 "Нумеровать, если нет обозначения", 2 "Нумеровать все".
    int ИмпортНумерация = 1;
    // Letter "н" in front: 0 "не подставлять", 1 "у нумеруемых", 2 "у всех точек".
    int ИмпортПрефиксН = 1;
    // "Начать нумерацию с:": the next number to give; the numbering advances it.
    int ИмпортНачальныйНомер = 1;
    // "Один номер для всех совпадающих точек".
    bool ИмпортОдинНомер = false;
    // "От текущей строки" rather than "Добавлять строки".
    bool ИмпортСТекущейСтроки = false;
    // "Уточняемые" rather than "Характерные" columns of a table of refined points.
    bool ИмпортУточненные = false;
    // "Вставлять пустую строку после контура".
    bool ИмпортПустаяСтрока = true;
};

// The start number the dialog stores from the typed text: the number at the start of the text
// ("," read as "."), rounded to a whole number, and 1 when below 1 or not a number.
int НачальныйНомерИзТекста(const QString& text);

// The styles imported and copied points receive: the four of existing points are also the
// defaults of every import; the four of new points start empty.
struct СтилиТочекПоУмолчанию {
    QString ЗнакТочкиПоУмолчанию = QStringLiteral("окружн.");
    QString ЦветТочкиПоУмолчанию = QStringLiteral("черный");
    QString СтильЛинииПоУмолчанию = QStringLiteral("сплошная");
    QString ЦветЛинииПоУмолчанию = QStringLiteral("черный");
    QString ЗнакНовойТочки;
    QString ЦветНовойТочки;
    QString СтильНовойЛинии;
    QString ЦветНовойЛинии;
};

// The program-wide default styles.
СтилиТочекПоУмолчанию& стилиТочекПоУмолчанию();
