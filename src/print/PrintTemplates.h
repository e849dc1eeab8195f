#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The office templates of the drawing sections in the program's "Шаблоны" folder. The program
// ships one per drawing section, "<section key>.ott" (A4, with its "Чертеж" frame, "АбрисА" to
// "АбрисГ" for the sketches of the points), and "ЧертежА2.ots" (A2, one "Чертеж" frame); it
// writes those missing at start-up and keeps the ones there, edited or not.
namespace ШаблоныПечати {

struct Шаблон {
    QString имяФайла;
    QString раздел;  // the section key; "" for the A2 drawing
};
const QList<Шаблон>& Шаблоны();

// The templates folder: "Шаблоны" under the program folder.
QString ПапкаШаблонов();
QString ПапкаШаблонов(const QString& папкаПрограммы);

// Writes a template the program ships to the path (atomically).
bool ЗаписатьШаблон(const Шаблон& шаблон, const QString& путь, QString* error = nullptr);
// Puts every shipped template missing from the templates folder there; returns the paths
// written. Failures are passed over: the drawing scale reports a missing template.
QStringList ЗаписатьНедостающиеШаблоны(const QString& папкаПрограммы);
QStringList ЗаписатьНедостающиеШаблоны();

// The file a template path names: the path itself when it exists; else a file in its folder
// whose name differs only in the letter case of the extension ("ЧертежА2.XLT" finds
// "ЧертежА2.xlt"); else, for the word-processor or spreadsheet twin of a template the program
// ships ("ЧертежУчастков.DOT", "ЧертежА2.XLT" in the templates folder), the shipped template.
// "" when none is found.
QString НайтиФайлШаблона(const QString& путь);

}  // namespace ШаблоныПечати
