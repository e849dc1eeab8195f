#pragma once

#include <QChar>
#include <QString>

#include <array>

// The settings of the delimited text import, three sets (the coordinate import uses set 0),
// kept in the settings store, section "User": the separator (sImT<n>), designations taken
// from a column (bImTp0<n>), the two blank switches (bImTp1<n> "Много пробелов как один",
// bImTp2<n> "Удалить начальные пробелы") and the designation, X and Y columns (iImT<i><n>),
// 1-based, 0 for none.
struct НастройкиИмпортаТекста {
    QChar Разделитель = u' ';
    bool СОбозначениями = true;
    bool ПробелыКакОдин = true;
    bool БезНачальныхПробелов = true;
    std::array<int, 3> Столбцы{0, 1, 2};

    // The stored set n, with its defaults where a key is missing.
    static НастройкиИмпортаТекста Прочитать(int n);
    // Whether set n was confirmed once (its columns stored), not the defaults of a new installation.
    static bool Сохранены(int n);
    void Записать(int n) const;
};

// The state of the dialog "Параметры импорта" between its load and its OK.
class ФормаИмпортаТекста {
public:
    static constexpr int НаибольшийСтолбец = 32767;

    // Load of settings set n: the controls from the stored settings.
    void Загрузить(int n);
    // The separator option chosen for a character: "Пробел", "Tab", or "Символ:" with it.
    void ВыбратьРазделитель(QChar separator);
    // The designation, X and Y columns shown (those the file has); the designation's box ticked
    // exactly when there is a designation column.
    void ВыбратьСтолбцы(const std::array<int, 3>& columns);
    // When designations are not read from the file (numbering "Не нумеровать" or "Нумеровать
    // все"): the designation box unticked and disabled, its column "0".
    void БезОбозначений();
    // OK: the settings from the controls, stored under set n; returns them.
    НастройкиИмпортаТекста OK(int n) const;

    // Option1: 0 "Пробел", 1 "Tab", 2 "Символ:".
    int ВидРазделителя = 0;
    QString Символ = QStringLiteral(";");  // Text1
    bool ПробелыКакОдин = true;            // Check1(0)
    bool БезНачальныхПробелов = true;      // Check1(1)
    bool СОбозначениями = true;            // Check2
    bool ОбозначенияДоступны = true;       // Check2 enabled
    std::array<QString, 3> Столбцы;        // Text2(0..2)

    // Which controls are enabled by the choices.
    bool ПробелыДоступны() const { return ВидРазделителя == 0; }
    bool СимволДоступен() const { return ВидРазделителя == 2; }
    bool СтолбецОбозначенийДоступен() const { return СОбозначениями; }

    // The whole number a column box holds: 0 for an empty or non-numeric text or a negative
    // one, at most НаибольшийСтолбец.
    static int СтолбецИзТекста(const QString& text);
};
