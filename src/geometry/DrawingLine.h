#pragma once

#include <QString>

#include <vector>

// One line of the drawing model: a row of a line table of a drawing section ("Дополнительные
// соединения между точками") or a polyline of the Ukrainian exchange file.
struct ЛинияЧертежа {
    QString КлючТаблицы;
    int СтрокаТаблицы = 0;
    // The viewer changed the style or colour or toggled the length label.
    bool Изменена = false;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    QString ТипЛинии;
    QString ЦветЛинии;
    bool ПоказыватьДлину = false;
    // ДлинаЛинии of the line when its length is shown.
    double Длина = 0;
    // Indexes of the end points in the point array (Ukrainian exchange file only).
    int ТочкаНачала = 0;
    int ТочкаКонца = 0;

    bool operator==(const ЛинияЧертежа&) const = default;
};

using МассивЛиний = std::vector<ЛинияЧертежа>;
