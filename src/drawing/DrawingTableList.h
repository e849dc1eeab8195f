#pragma once

#include <QList>
#include <QString>

// `СписокТаблицЧертежа`: the coordinate tables the drawing model reads, in reading order, with
// where their names and coordinates stand. The list depends on the schema generation: 16
// entries below generation 6, 19 from generation 6 on.
struct ТаблицаЧертежа {
    QString точки;         // key of the point table
    int имя = 1;           // column of the point name
    int x = 2;             // column of X (north)
    int y = 3;             // column of Y (east)
    QString обозначение;   // key of the field with the plot's designation; "-" for none
    bool красная = false;  // lines default to "красный" rather than "черный"
    bool стильная = false; // style columns follow Y, and column 1 is the contour key
    QString линии;         // key of the table of extra connections; empty for none
};

const QList<ТаблицаЧертежа>& СписокТаблицЧертежа(int версияXML);

// Whether a point table holds two coordinate pairs a row in that generation: the existing
// position in its X and Y columns and the refined one two columns to the right of each.
bool ДвеПарыКоординат(const QString& точки, int версияXML);
