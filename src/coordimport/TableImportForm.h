#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The settings of the table imports, kept for the program run (never stored): the
// word-processor columns of X, Y and the designation (1-based, designation 0 for none), the
// spreadsheet column letters, the first and the last row, and whether reading goes on to the
// table's end (word processor) or the first empty row (spreadsheet) rather than the last row.
struct НастройкиИмпортаТаблиц {
    std::array<int, 3> ИмпортWordСтолбцы{2, 3, 1};
    std::array<QString, 3> ИмпортExcelСтолбцы{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")};
    std::array<int, 2> ИмпортТаблицыСтроки{4, 100};
    bool ИмпортДоПустойСтроки = true;
};
НастройкиИмпортаТаблиц& настройкиИмпортаТаблиц();

// The modes of the window "frmEx": the columns of a word-processor table, of a spreadsheet,
// or the choice of a plot of an object file.
enum class РежимТаблицы { Word, Excel, Участки };

// One plot of an object file as the plot list shows it: its name line and its number.
struct УчастокОбъектов {
    QString Имя;
    qint64 Номер = 0;
};

// The state of the window between its load and its OK.
class ФормаEx {
public:
    static constexpr int НаибольшаяСтрока = 65536;
    static inline const QString НужнаБуква = QStringLiteral("Нужно ввести английскую букву");
    static inline const QString НужноЧисло = QStringLiteral("Нужно ввести число");

    // Load: the controls from the settings in the mode.
    ФормаEx(РежимТаблицы mode, const НастройкиИмпортаТаблиц& settings);

    РежимТаблицы Режим() const { return m_mode; }
    QString Заголовок() const;
    // The caption of the open-ended option: "до конца таблицы" or "до пустой строки".
    QString ПодписьДоКонца() const;

    std::array<QString, 3> Столбцы;  // T2(0..2) or C1(0..2): X, Y, designation
    QString ПерваяСтрока;             // Text1(0)
    QString ПоследняяСтрока;          // Text1(1)
    bool ДоКонца = true;              // O1(0) selected, else O1(1)
    bool ПоследняяДоступна() const { return !ДоКонца; }

    // A key typed into a column letter box: the Latin letter in upper case (a Cyrillic letter
    // that looks like one, "А", "В", "С"..., gives it), or nothing (the key is refused with
    // НужнаБуква). Backspace passes as itself.
    static std::optional<QChar> КлавишаСтолбца(QChar typed);
    // A key typed into a number box passes: a digit or backspace (otherwise НужноЧисло).
    static bool КлавишаЧисла(QChar typed);

    // OK in a column mode: the message of the first check that fails, or nothing after the
    // settings were written.
    std::optional<QString> OK(НастройкиИмпортаТаблиц& settings) const;

    // Plot mode: the plots listed, the selected one (-1 for none) and the number OK gives:
    // the plot's number when it is above 0, else 0.
    std::vector<УчастокОбъектов> Участки;
    int ВыбранУчасток = -1;
    qint64 НомерУчастка() const;

private:
    РежимТаблицы m_mode;
};

// The window as the readers see it: shown modally in a column mode (the settings then hold the
// engineer's choice when it returns true), or in plot mode over the plots with the first
// selected (the chosen plot's number from OK, 0 for none; nothing when cancelled).
class ДиалогТаблицы {
public:
    virtual ~ДиалогТаблицы() = default;
    virtual bool ПоказатьСтолбцы(РежимТаблицы mode, НастройкиИмпортаТаблиц& settings) = 0;
    virtual std::optional<qint64> ВыбратьУчасток(const std::vector<УчастокОбъектов>& plots) = 0;
};
// What an import's window gives when it has no such window of its own: a window that says in one
// line that it is not available yet and is never confirmed.
ДиалогТаблицы& недоступныйДиалогТаблицы();
