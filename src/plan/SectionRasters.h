#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <utility>
#include <vector>

// `РастрРаздела`: the raster of one section instance, an image file tied to the ground by two
// control points. Ground X is north, ground Y east, in metres; image rows are counted from the
// image's bottom edge upwards, columns from its left edge, both in pixels and possibly
// fractional. A registered record maps pixel (column c, row r) to
// X = МинX + r * (МаксX - МинX) / ВысотаРастра, Y = МинY + c * (МаксY - МинY) / ШиринаРастра.
// Readers look at `Зарегистрирован` first and ignore a record without it.
struct РастрРаздела {
    QString ФайлРастра;
    std::array<double, 2> ОпорныеX{};
    std::array<double, 2> ОпорныеY{};
    std::array<double, 2> ОпорныеСтроки{};
    std::array<double, 2> ОпорныеСтолбцы{};
    double ВысотаРастра = 0;
    double ШиринаРастра = 0;
    bool Зарегистрирован = false;
    double МинX = 0;
    double МаксX = 0;
    double МинY = 0;
    double МаксY = 0;

    bool operator==(const РастрРаздела&) const = default;
};

// Empties a record: no file, every number 0, not registered.
void СброситьРастр(РастрРаздела& растр);

// The raster records of every section instance: section index 0..20 by instance 0..300.
// Every record starts empty. Addresses outside that range hold no record: reading one gives
// an empty record, writing one does nothing.
class ТаблицаРастров {
public:
    static constexpr int ЧислоРазделов = 21;
    static constexpr int ЧислоЭкземпляров = 301;

    static bool вПределах(int раздел, int экземпляр);

    const РастрРаздела& запись(int раздел, int экземпляр) const;
    // The record to change; nullptr outside the range.
    РастрРаздела* изменить(int раздел, int экземпляр);
    void записать(int раздел, int экземпляр, const РастрРаздела& растр);
    // `СброситьРастр`(section, instance).
    void СброситьРастр(int раздел, int экземпляр);
    // Empties every record (the editor reset before a new or opened plan).
    void очистить();
    // The addresses of the registered records, in section and instance order.
    std::vector<std::pair<int, int>> зарегистрированные() const;

    bool operator==(const ТаблицаРастров& other) const;

private:
    // Only records that were ever written are kept; the others read as empty.
    std::map<std::pair<int, int>, РастрРаздела> m_записи;
};

// `РастрыРазделов`: the records of the open plan. `РастрыДругогоПлана`: the records read from
// another plan file when its registrations are carried over.
ТаблицаРастров& РастрыРазделов();
ТаблицаРастров& РастрыДругогоПлана();

// The plan file's "Растр" record, items numbered from 0 as the quoted-line parser gives them:
// 0 "Растр", 1 section key, 2 instance, 3 height, 4 width, 5 МинX, 6 МаксX, 7 МинY, 8 МаксY,
// 9..12 X, Y, row and column of control point 1, 13..16 the same of control point 2,
// 17 the image path in the stored form ("<ENTER>" for a line break, quotes doubled).
//
// Reads one record into the table: the section by its key (НомерРаздела), the instance with 0
// read as 1. Returns false and changes nothing when the record is not a "Растр" record, lacks
// items 1 or 2, names an unknown section or an instance that is no whole number from 0 to 300.
// Numbers are read with "." or "," as the decimal separator; one that is missing or does not
// convert leaves its field as it was. The record is registered whatever its numbers. A path
// that is a bare file name is made absolute under the program folder: its "Растры" folder when
// that exists, else the program folder itself.
bool ПрочитатьЗаписьРастра(const QStringList& элементы, ТаблицаРастров& таблица, const QString& папкаПрограммы);
// The same under the program folder (Paths::dataRoot()).
bool ПрочитатьЗаписьРастра(const QStringList& элементы, ТаблицаРастров& таблица);

// The items of the "Растр" record of a section instance, for the plan writer: numbers with
// "." as the decimal separator, the path in the stored form. The writer puts each item in
// double quotes as it is (the path's quotes are already doubled).
QStringList ЗаписьРастра(int раздел, int экземпляр, const РастрРаздела& растр);

// The file to load for a record's path: the path itself when the file exists; otherwise (a path
// written on Windows, "C:\Растры\план.jpg", or a file moved away) the file of that name in the
// program's "Растры" folder or the program folder when one exists there; else the path unchanged.
QString ФайлРастраДляЗагрузки(const QString& путь, const QString& папкаПрограммы);
QString ФайлРастраДляЗагрузки(const QString& путь);
