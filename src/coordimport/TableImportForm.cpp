/*
 * Holds the state and the checks of the window that asks which columns and rows of a table to
 * import; nothing here draws it. ФормаEx takes the settings in as text, filters typed keys, and in
 * OK writes the settings back only after the checks have passed, so a refused form leaves them as
 * they were. The settings object is one for the whole program, so what is confirmed in one import
 * is offered in the next. A dialog that shows a message and cancels serves where there is no real
 * window.
 */
#include <cmath>
#include <utility>

#include "coordimport/TableImportForm.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "platform/Prompter.h"

namespace {

// Both calls show the same message and return the result for a cancelled window, leaving the
// settings and the plots untouched.
class НетДиалогаТаблицы final : public ДиалогТаблицы {
public:
    bool ПоказатьСтолбцы(РежимТаблицы, НастройкиИмпортаТаблиц&) override {
        сказать();
        return false;
    }
    std::optional<qint64> ВыбратьУчасток(const std::vector<УчастокОбъектов>&) override {
        сказать();
        return std::nullopt;
    }

private:
    static void сказать() {
        prompter().message(QStringLiteral("Окно импорта таблиц пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
    }
};

// The number value of "0" followed by the trimmed text, rounded (halves to even).
double ЧислоПоля(const QString& text) {
    // The leading "0" makes an empty box read as 0, which the checks in OK treat as not filled in;
    // "12" becomes "012" and still gives 12.
    return std::nearbyint(ЧислоТекста(QString(u'0' + ОбрезатьПробелы(text))));
}

int ЦелоеПоля(const QString& text) {
    const double value = ЧислоПоля(text);
    // Converting a double outside the range of int is undefined, so it is caught first. The
    // condition is negated so that NaN, which fails every comparison, also gives 0.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<int>(value);
}

}  // namespace

НастройкиИмпортаТаблиц& настройкиИмпортаТаблиц() {
    static НастройкиИмпортаТаблиц settings;
    return settings;
}

// In plot mode the column and row fields keep their defaults, since that mode does not use them.
// Word columns are numbers and become text here; Excel columns are letters already.
ФормаEx::ФормаEx(РежимТаблицы mode, const НастройкиИмпортаТаблиц& settings) : m_mode(mode) {
    if (mode == РежимТаблицы::Участки)
        return;
    for (size_t i = 0; i < 3; ++i)
        Столбцы[i] = mode == РежимТаблицы::Word ? QString::number(settings.ИмпортWordСтолбцы[i])
                                                : settings.ИмпортExcelСтолбцы[i];
    ПерваяСтрока = QString::number(settings.ИмпортТаблицыСтроки[0]);
    ПоследняяСтрока = QString::number(settings.ИмпортТаблицыСтроки[1]);
    ДоКонца = settings.ИмпортДоПустойСтроки;
}

QString ФормаEx::Заголовок() const {
    switch (m_mode) {
    case РежимТаблицы::Word:
        return QStringLiteral("Импорт из Microsoft Word");
    case РежимТаблицы::Excel:
        return QStringLiteral("Импорт из Microsoft Excel");
    case РежимТаблицы::Участки:
        break;
    }
    return QStringLiteral("Импорт из \"Тессера\"");
}

QString ФормаEx::ПодписьДоКонца() const {
    return m_mode == РежимТаблицы::Word ? QStringLiteral("до конца таблицы") : QStringLiteral("до пустой строки");
}

std::optional<QChar> ФормаEx::КлавишаСтолбца(QChar typed) {
    if (typed == u'\b')
        return typed;
    // Raising the case first lets one list serve both cases: a small Cyrillic "с" becomes "С" and
    // then Latin "C", while "Ж" matches nothing and is refused.
    const QChar upper = typed.toUpper();
    if (upper >= u'A' && upper <= u'Z')
        return upper;
    // The Cyrillic capitals that look like Latin ones, as a Russian (or another Cyrillic)
    // keyboard layout types them.
    static constexpr std::pair<char16_t, char16_t> похожие[] = {
        {u'А', u'A'}, {u'В', u'B'}, {u'Е', u'E'}, {u'К', u'K'}, {u'М', u'M'}, {u'Н', u'H'},
        {u'О', u'O'}, {u'Р', u'P'}, {u'С', u'C'}, {u'Т', u'T'}, {u'У', u'Y'}, {u'Х', u'X'},
        {u'І', u'I'}, {u'Ј', u'J'}, {u'Ѕ', u'S'}};
    for (const auto& [cyrillic, latin] : похожие)
        if (upper == cyrillic)
            return QChar(latin);
    return std::nullopt;
}

bool ФормаEx::КлавишаЧисла(QChar typed) { return typed == u'\b' || (typed >= u'0' && typed <= u'9'); }

// Returns the message of the first failed check, so the order of the checks decides what the user
// sees when several fields are wrong.
std::optional<QString> ФормаEx::OK(НастройкиИмпортаТаблиц& settings) const {
    const bool word = m_mode == РежимТаблицы::Word;
    const QString x = ОбрезатьПробелы(Столбцы[0]);
    const QString y = ОбрезатьПробелы(Столбцы[1]);
    const QString name = ОбрезатьПробелы(Столбцы[2]);
    if (word) {
        // A column number of 0 means none was chosen. The designation column is not checked in
        // this mode, because 0 is a valid choice there.
        if (ЧислоПоля(x) == 0)
            return QStringLiteral("Не выбран столбец для ввода координаты X.");
        if (ЧислоПоля(y) == 0)
            return QStringLiteral("Не выбран столбец для ввода координаты Y.");
    } else {
        if (x.isEmpty())
            return QStringLiteral("Не выбран столбец для ввода координаты X.");
        if (y.isEmpty())
            return QStringLiteral("Не выбран столбец для ввода координаты Y.");
        if (x.size() > 2)
            return QStringLiteral("Некорректное наименование столбца для ввода координаты X.");
        if (y.size() > 2)
            return QStringLiteral("Некорректное наименование столбца для ввода координаты Y.");
        // The designation may stay empty; only its length is limited.
        if (name.size() > 2)
            return QStringLiteral("Некорректное наименование столбца для ввода наименований точек.");
        if (x == y)
            return QStringLiteral("Столбцы для ввода координат X и Y совпадают.");
    }
    // The rows are compared as doubles, so a number too large for int is still refused by the
    // limit instead of turning into 0 first.
    const double first = ЧислоПоля(ПерваяСтрока);
    const double last = ЧислоПоля(ПоследняяСтрока);
    if (first == 0 || first > НаибольшаяСтрока)
        return QStringLiteral("Некорректный номер начальной строки.");
    if (!ДоКонца && (last == 0 || last > НаибольшаяСтрока))
        return QStringLiteral("Некорректный номер конечной строки.");
    // Equal numbers pass and give a single row; 4 and 3 are refused.
    if (!ДоКонца && first > last)
        return QStringLiteral("Номер конечной строки меньше, чем номер начальной строки.");
    for (size_t i = 0; i < 3; ++i) {
        if (word)
            settings.ИмпортWordСтолбцы[i] = ЦелоеПоля(Столбцы[i]);
        else
            settings.ИмпортExcelСтолбцы[i] = Столбцы[i];
    }
    // With ДоКонца set the last row was not checked but is stored all the same; ЦелоеПоля makes it
    // 0 if it does not fit an int.
    settings.ИмпортТаблицыСтроки = {ЦелоеПоля(ПерваяСтрока), ЦелоеПоля(ПоследняяСтрока)};
    settings.ИмпортДоПустойСтроки = ДоКонца;
    return std::nullopt;
}

qint64 ФормаEx::НомерУчастка() const {
    // Covers both -1, for nothing selected, and an index left over from a longer list.
    if (ВыбранУчасток < 0 || ВыбранУчасток >= static_cast<int>(Участки.size()))
        return 0;
    const qint64 number = Участки[static_cast<size_t>(ВыбранУчасток)].Номер;
    return number > 0 ? number : 0;
}

ДиалогТаблицы& недоступныйДиалогТаблицы() {
    static НетДиалогаТаблицы none;
    return none;
}
