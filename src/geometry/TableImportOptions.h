#pragma once

#include <QString>

#include <array>

// The options of importing coordinates from a spreadsheet or a word-processor table: which
// columns hold X, Y and the point name, which rows are read, and whether the reading stops
// at the first empty row. They start with these values and live as long as the program
// runs; the import dialogs change them.
struct ПараметрыИмпортаТаблиц {
    // Column letters of X, Y and the point name in a spreadsheet.
    std::array<QString, 3> ИмпортExcelСтолбцы{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")};
    // Column numbers of X, Y and the point name in a word-processor table.
    std::array<int, 3> ИмпортWordСтолбцы{2, 3, 1};
    // First and last row read.
    std::array<int, 2> ИмпортТаблицыСтроки{4, 100};
    // The reading stops at the first empty row.
    bool ИмпортДоПустойСтроки = true;
};

// The program-wide option set.
ПараметрыИмпортаТаблиц& параметрыИмпортаТаблиц();
