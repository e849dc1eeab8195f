#include <algorithm>

#include "coordimport/CoordinateTextReaders.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/CoordinateTextFile.h"
#include "geometry/InsertOptions.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The text of the file, or nothing after the engineer was told why it cannot be read.
std::optional<QString> ТекстФайлаИмпорта(const QString& path) {
    QString error;
    auto text = ТекстФайлаКоординат::Текст(path, &error);
    if (!text) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        prompter().message(ТекстФайлаКоординат::ТекстОшибки(path, error), MessageButtons::Ok, MessageIcon::Warning,
                           НазваниеПрограммы);
    }
    return text;
}

ТекстФайлаКоординат::Виды Виды(const QStringList& lines) { return {lines.begin(), lines.end()}; }

// A line of blanks only, or none.
bool ПустаяСтрока(QStringView line) { return ОбрезатьПробелыВида(line).isEmpty(); }

// A line of separators and blanks only (a spreadsheet's empty row saved as text): a blank line.
bool ПустыеПоля(const std::vector<QStringView>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](QStringView field) { return ПустаяСтрока(field); });
}

// A line that holds fields set apart by the separator: the separator and something besides it
// and blanks (a line of Tabs alone is a spreadsheet's empty row, whatever the file's separator).
bool ПоляЧерез(QStringView line, QChar separator) {
    bool separated = false, filled = false;
    for (const QChar c : line) {
        if (c == separator)
            separated = true;
        else if (!c.isSpace())
            filled = true;
        if (separated && filled)
            return true;
    }
    return false;
}

// The separator of a CSV file: Tab when a line holds fields set apart by Tabs, else ";" when one
// holds fields set apart by ";"; when no line holds fields, the first of them the text holds at
// all (its lines are then empty rows). Nothing when the text holds neither.
QChar РазделительCSV(const ТекстФайлаКоординат::Виды& lines) {
    QChar found;
    for (const QChar separator : {QChar(u'\t'), QChar(u';')}) {
        bool present = false;
        for (QStringView line : lines) {
            if (!line.contains(separator))
                continue;
            if (ПоляЧерез(line, separator))
                return separator;
            present = true;
        }
        if (present && found.isNull())
            found = separator;
    }
    return found;
}

// Two blanks one after the other, looked for without a search of Qt's (a million lines).
bool ДваПробелаПодряд(QStringView line) {
    for (qsizetype i = 1; i < line.size(); ++i)
        if (line[i] == u' ' && line[i - 1] == u' ')
            return true;
    return false;
}

class НетДиалогаТекста final : public ДиалогИмпортаТекста {
public:
    std::optional<НастройкиИмпортаТекста> Показать(int, bool) override {
        prompter().message(QStringLiteral("Окно параметров импорта текста пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return std::nullopt;
    }
};

}  // namespace

ИтогЧтения ЧтениеТахеометра::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto text = ТекстФайлаИмпорта(path);
    if (!text)
        return ИтогЧтения::Завершено;
    ПрочитатьСтрокиФайла(ТекстФайлаКоординат::ВидыСтрок(*text), run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТахеометра::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    ПрочитатьСтрокиФайла(Виды(lines), run);
}

void ЧтениеТахеометра::ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, ПрогонИмпортаТочек& run) const {
    run.Записи.reserve(run.Записи.size() + lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        QString line = lines[n].toString();
        line.replace(u',', u'.');
        УбратьДвойныеПробелы(line);
        // An empty line is no fault; any other line gives a point or is named.
        if (ПустаяСтрока(line))
            continue;
        const QStringList fields = line.split(u' ');
        const int d = m_первое - 1;
        const auto x = fields.size() >= m_полей ? ЧислоКоординаты(fields[d + 1]) : std::nullopt;
        const auto y = fields.size() >= m_полей ? ЧислоКоординаты(fields[d + 2]) : std::nullopt;
        run.ЗаписьСтроки(static_cast<int>(n) + 1, x, y, fields.value(d));
    }
}

ИтогЧтения ЧтениеCSV::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto text = ТекстФайлаИмпорта(path);
    if (!text)
        return ИтогЧтения::Завершено;
    ПрочитатьСтрокиФайла(ТекстФайлаКоординат::ВидыСтрок(*text), run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеCSV::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    ПрочитатьСтрокиФайла(Виды(lines), run);
}

void ЧтениеCSV::ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, ПрогонИмпортаТочек& run) const {
    const QChar separator = РазделительCSV(lines);
    if (separator.isNull()) {
        prompter().message(НетРазделителя, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    run.Записи.reserve(run.Записи.size() + lines.size());
    const QStringView delimiter(&separator, 1);
    std::vector<QStringView> fields;
    for (size_t n = 0; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        // An empty line, or one of Tabs and blanks (a spreadsheet's empty row), is no fault; any
        // other line gives a point or is named.
        if (std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); }))
            continue;
        // A separator inside double quotes belongs to its field.
        ТекстФайлаКоординат::Поля(line, delimiter, fields);
        if (ПустыеПоля(fields))
            continue;
        const auto x = ЧислоКоординаты(fields[0]);
        const auto y = fields.size() > 1 ? ЧислоКоординаты(fields[1]) : ЧислоКоординаты(QStringView());
        run.ЗаписьСтроки(static_cast<int>(n) + 1, x, y, QString());
    }
}

ДиалогИмпортаТекста& недоступныйДиалогТекста() {
    static НетДиалогаТекста none;
    return none;
}

QChar РазделительТекста(const ТекстФайлаКоординат::Виды& lines, QChar stored) {
    const auto split = [&lines](QChar separator) {
        qsizetype count = 0;
        for (QStringView line : lines)
            count += ПоляЧерез(line, separator) ? 1 : 0;
        return count;
    };
    QChar best = stored;
    qsizetype most = split(stored);
    for (const QChar separator : {QChar(u'\t'), QChar(u';')})
        if (separator != stored)
            if (const qsizetype count = split(separator); count > most) {
                best = separator;
                most = count;
            }
    return best;
}

ИтогЧтения ЧтениеТекста::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    // The file is read first: the dialog starts with the separator it uses.
    const auto text = ТекстФайлаИмпорта(path);
    if (!text)
        return ИтогЧтения::Завершено;
    const ТекстФайлаКоординат::Виды lines = ТекстФайлаКоординат::ВидыСтрок(*text);
    const int numbering = run.Параметры.ИмпортНумерация;
    ДиалогИмпортаТекста& dialog = run.окно().диалогТекста();
    dialog.ПредложитьРазделитель(РазделительТекста(lines, НастройкиИмпортаТекста::Прочитать(0).Разделитель));
    const auto settings = dialog.Показать(0, numbering == 0 || numbering == 2);
    if (!settings) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        return ИтогЧтения::Завершено;
    }
    ПрочитатьСтрокиФайла(lines, *settings, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТекста::ПрочитатьСтроки(const QStringList& lines, const НастройкиИмпортаТекста& settings,
                                   ПрогонИмпортаТочек& run) {
    ПрочитатьСтрокиФайла(Виды(lines), settings, run);
}

void ЧтениеТекста::ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, const НастройкиИмпортаТекста& settings,
                                   ПрогонИмпортаТочек& run) {
    const ПараметрыВставки& options = run.Параметры;
    // The reader takes the file's designations only: numbers, the prefix "н" and the designations
    // of the plan's points at the same place are given afterwards by the numbering of the
    // import, which knows the start number and the numbers the plan already uses.
    const bool designated = options.ИмпортНумерация == 1 && settings.СОбозначениями && settings.Столбцы[0] > 0;
    int widest = 0;
    for (int column : settings.Столбцы)
        widest = qMax(widest, column);
    const QChar s = settings.Разделитель;
    run.Записи.reserve(run.Записи.size() + lines.size());
    const auto field = [](const std::vector<QStringView>& fields, int column) {
        return column > 0 && column <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column) - 1]
                                                                        : QStringView();
    };
    std::vector<QStringView> fields;
    QString collapsed;
    for (size_t n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (settings.БезНачальныхПробелов) {
            qsizetype blanks = 0;
            while (blanks < line.size() && line[blanks] == u' ')
                ++blanks;
            line = line.sliced(blanks);
        }
        if (settings.ПробелыКакОдин && ДваПробелаПодряд(line)) {
            collapsed = line.toString();
            УбратьДвойныеПробелы(collapsed);
            line = collapsed;
        }
        if (ПустаяСтрока(line) || !line.contains(s)) {
            run.НачатьКонтур(line.toString());
            continue;
        }
        // A line that holds the separator is a point line: too few fields, or coordinates that
        // do not read, pass it over by its number.
        fields.clear();
        qsizetype from = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == s) {
                fields.push_back(line.sliced(from, i - from));
                from = i + 1;
            }
        }
        fields.push_back(line.sliced(from));
        if (ПустыеПоля(fields)) {
            run.НачатьКонтур(QString());
            continue;
        }
        const auto coordinate = [&](int column) -> std::optional<double> {
            return column > 0 ? ЧислоКоординаты(field(fields, column)) : std::optional<double>(0.0);
        };
        const bool enough = static_cast<int>(fields.size()) >= widest;
        const auto x = enough ? coordinate(settings.Столбцы[1]) : std::nullopt;
        const auto y = enough ? coordinate(settings.Столбцы[2]) : std::nullopt;
        if (!x || !y) {
            run.ПропуститьСтроку(static_cast<int>(n) + 1);
            continue;
        }
        QStringView designation = designated ? field(fields, settings.Столбцы[0]) : QStringView();
        if (designation.size() > 1 && designation.startsWith(u'"'))
            designation = designation.sliced(1);
        if (designation.size() > 1 && designation.endsWith(u'"'))
            designation.chop(1);
        run.ДобавитьЗапись(*x, *y, run.Обозначения.Добавить(ОбрезатьПробелыВида(designation)));
    }
}
