#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>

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

// A line of a delimited text as the reader sees it under its settings: the leading blanks and
// the runs of blanks taken away by the switches, then split at the separator.
class СтрокаТекста {
public:
    explicit СтрокаТекста(const НастройкиИмпортаТекста& settings) : m_settings(settings) {}

    // The line as the switches leave it (valid until the next call).
    QStringView подготовить(QStringView line) {
        if (m_settings.БезНачальныхПробелов) {
            qsizetype blanks = 0;
            while (blanks < line.size() && line[blanks] == u' ')
                ++blanks;
            line = line.sliced(blanks);
        }
        if (m_settings.ПробелыКакОдин && ДваПробелаПодряд(line)) {
            m_collapsed = line.toString();
            УбратьДвойныеПробелы(m_collapsed);
            line = m_collapsed;
        }
        return line;
    }
    // A line without the separator (or blank) is a contour line.
    bool контурная(QStringView line) const { return ПустаяСтрока(line) || !line.contains(m_settings.Разделитель); }
    // The fields of a prepared line.
    const std::vector<QStringView>& поля(QStringView line) {
        m_fields.clear();
        qsizetype from = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == m_settings.Разделитель) {
                m_fields.push_back(line.sliced(from, i - from));
                from = i + 1;
            }
        }
        m_fields.push_back(line.sliced(from));
        return m_fields;
    }

private:
    const НастройкиИмпортаТекста& m_settings;
    QString m_collapsed;
    std::vector<QStringView> m_fields;
};

// The field at a column from 1, or an empty view.
QStringView полеСтолбца(const std::vector<QStringView>& fields, int column) {
    return column > 0 && column <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column) - 1]
                                                                    : QStringView();
}

// A designation field without the double quote that opens it and the one that closes it (a
// field that is one double quote alone stays).
QStringView безКавычек(QStringView designation) {
    if (designation.size() > 1 && designation.startsWith(u'"'))
        designation = designation.sliced(1);
    if (designation.size() > 1 && designation.endsWith(u'"'))
        designation.chop(1);
    return designation;
}

// The file's name for the question and the warnings.
QString имяФайла(const QString& path) { return QFileInfo(path).fileName(); }

// The rows of a text for the reading of its columns (FileColumns.h): the fields `split` gives each
// line, from the first line on; a line it gives none of (nullptr) is no row.
СледующаяСтрока строкиПолей(const ТекстФайлаКоординат::Виды& lines,
                            std::function<const std::vector<QStringView>*(QStringView)> split) {
    auto at = std::make_shared<size_t>(0);
    return [&lines, at, split = std::move(split)](СтрокаФайла& row) {
        for (; *at < lines.size(); ++*at) {
            const std::vector<QStringView>* fields = split(lines[*at]);
            if (!fields)
                continue;
            row.номер = static_cast<int>(*at) + 1;
            row.поля.clear();
            for (QStringView field : *fields)
                row.поля << field.toString();
            ++*at;
            return true;
        }
        return false;
    };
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
    const int d = m_первое - 1;
    run.ПоляКоординат = ПоляКоординатСловами(d + 2, d + 3, u' ');
    std::vector<QStringView> views;
    for (size_t n = 0; n < lines.size(); ++n) {
        QString line = lines[n].toString();
        line.replace(u',', u'.');
        УбратьДвойныеПробелы(line);
        // An empty line is no fault; any other line gives a point or is named.
        if (ПустаяСтрока(line))
            continue;
        const QStringList fields = line.split(u' ');
        const auto x = fields.size() >= m_полей ? ЧислоКоординаты(fields[d + 1]) : std::nullopt;
        const auto y = fields.size() >= m_полей ? ЧислоКоординаты(fields[d + 2]) : std::nullopt;
        if (x && y) {
            run.ДобавитьЗапись(*x, *y, fields.value(d));
            continue;
        }
        views.assign(fields.begin(), fields.end());
        run.ПропуститьСтроку(static_cast<int>(n) + 1, run.ПричиныПропуска.size() < ПрогонИмпортаТочек::ПоказатьПричин
                                                          ? ПричинаПропуска(lines[n], views, d + 2, d + 3)
                                                          : QString());
    }
}

ИтогЧтения ЧтениеCSV::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto text = ТекстФайлаИмпорта(path);
    if (!text)
        return ИтогЧтения::Завершено;
    return ПрочитатьСтрокиФайла(ТекстФайлаКоординат::ВидыСтрок(*text), run);
}

ИтогЧтения ЧтениеCSV::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    return ПрочитатьСтрокиФайла(Виды(lines), run);
}

ИтогЧтения ЧтениеCSV::ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, ПрогонИмпортаТочек& run) const {
    const QChar separator = РазделительCSV(lines);
    if (separator.isNull()) {
        prompter().message(НетРазделителя, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return ИтогЧтения::Продолжить;
    }
    const QStringView delimiter(&separator, 1);
    // An empty line, or one of Tabs and blanks (a spreadsheet's empty row), is no row.
    const auto blank = [](QStringView line) {
        return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
    };
    // The columns its header names or its rows give; asked where they cannot tell.
    auto split = std::make_shared<std::vector<QStringView>>();
    СтолбцыФайла found = прочитатьСтолбцыФайла(
        строкиПолей(lines, [split, delimiter, &blank](QStringView line) -> const std::vector<QStringView>* {
            if (blank(line))
                return nullptr;
            ТекстФайлаКоординат::Поля(line, delimiter, *split);
            return ПустыеПоля(*split) ? nullptr : split.get();
        }));
    if (!спроситьСтолбцы(found, run.окно().диалогСтолбцов(), имяФайла(run.Путь), {}, false)) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        return ИтогЧтения::Завершено;
    }
    const СтолбцыТочек columns = found.итог == СтолбцыФайла::Итог::Нет ? СтолбцыТочек{0, 1, 2} : found.столбцы;
    run.Записи.reserve(run.Записи.size() + lines.size());
    run.ПоляКоординат = ПоляКоординатСловами(columns.x, columns.y, separator);
    std::vector<QStringView> fields;
    // The header and the title lines above it are no points.
    for (size_t n = static_cast<size_t>(found.строкаЗаголовка); n < lines.size(); ++n) {
        const QStringView line = lines[n];
        if (blank(line))
            continue;
        // A separator inside double quotes belongs to its field.
        ТекстФайлаКоординат::Поля(line, delimiter, fields);
        if (ПустыеПоля(fields))
            continue;
        const auto x = ЧислоКоординаты(полеСтолбца(fields, columns.x));
        const auto y = ЧислоКоординаты(полеСтолбца(fields, columns.y));
        if (x && y)
            run.ДобавитьЗапись(*x, *y,
                               columns.обозначение > 0
                                   ? run.Обозначения.Добавить(
                                         ОбрезатьПробелыВида(безКавычек(полеСтолбца(fields, columns.обозначение))))
                                   : QString(),
                               static_cast<int>(n) + 1);
        else
            run.ПропуститьСтроку(static_cast<int>(n) + 1,
                                 run.ПричиныПропуска.size() < ПрогонИмпортаТочек::ПоказатьПричин
                                     ? ПричинаПропуска(line, fields, columns.x, columns.y)
                                     : QString());
    }
    run.непрочитанныеСтолбцы = found.непрочитанные(columns, false);
    run.найтиТочкиВдали();
    return ИтогЧтения::Продолжить;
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
    for (const QChar separator : {QChar(u'\t'), QChar(u';'), QChar(u' ')})
        if (separator != stored)
            if (const qsizetype count = split(separator); count > most) {
                best = separator;
                most = count;
            }
    return best;
}

namespace {

// The rows of a delimited text for the reading of its columns: its point lines (those that hold
// the separator and something besides blanks), prepared by the switches and split.
СледующаяСтрока строкиТекста(const ТекстФайлаКоординат::Виды& lines, const НастройкиИмпортаТекста& settings) {
    auto reading = std::make_shared<СтрокаТекста>(settings);
    return строкиПолей(lines, [reading](QStringView raw) -> const std::vector<QStringView>* {
        const QStringView line = reading->подготовить(raw);
        if (reading->контурная(line))
            return nullptr;
        const std::vector<QStringView>& fields = reading->поля(line);
        return ПустыеПоля(fields) ? nullptr : &fields;
    });
}

}  // namespace

СтолбцыФайла РазобратьТекст(const ТекстФайлаКоординат::Виды& lines, const НастройкиИмпортаТекста& settings) {
    return прочитатьСтолбцыФайла(строкиТекста(lines, settings));
}

std::optional<std::array<int, 3>> ПредложитьСтолбцыТекста(const СтолбцыФайла& found,
                                                          const НастройкиИмпортаТекста& settings, bool сохранены) {
    if (found.итог == СтолбцыФайла::Итог::Нет)
        return std::nullopt;
    const СтолбцыТочек& c = found.столбцы;
    // Columns the engineer confirmed before stay where the rows give the same X and Y: the
    // designation the rows guess is the weaker choice.
    if (found.итог == СтолбцыФайла::Итог::Данные && сохранены && settings.Столбцы[1] == c.x &&
        settings.Столбцы[2] == c.y)
        return std::nullopt;
    return std::array<int, 3>{c.обозначение, c.x, c.y};
}

ИтогЧтения ЧтениеТекста::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    // The file is read first: the dialog starts with the separator and the columns it has.
    const auto text = ТекстФайлаИмпорта(path);
    if (!text)
        return ИтогЧтения::Завершено;
    const ТекстФайлаКоординат::Виды lines = ТекстФайлаКоординат::ВидыСтрок(*text);
    const int numbering = run.Параметры.ИмпортНумерация;
    ДиалогИмпортаТекста& dialog = run.окно().диалогТекста();
    НастройкиИмпортаТекста stored = НастройкиИмпортаТекста::Прочитать(0);
    stored.Разделитель = РазделительТекста(lines, stored.Разделитель);
    // Where its rows cannot tell its columns, the engineer is asked first.
    СтолбцыФайла found = РазобратьТекст(lines, stored);
    if (!спроситьСтолбцы(found, run.окно().диалогСтолбцов(), имяФайла(path), {}, false)) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        return ИтогЧтения::Завершено;
    }
    dialog.ПредложитьРазделитель(stored.Разделитель);
    dialog.ПредложитьСтолбцы(ПредложитьСтолбцыТекста(found, stored, НастройкиИмпортаТекста::Сохранены(0)));
    const auto settings = dialog.Показать(0, numbering == 0 || numbering == 2);
    if (!settings) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        return ИтогЧтения::Завершено;
    }
    ПрочитатьСтрокиФайла(lines, *settings, run);
    run.СоветПоПолям = QStringLiteral("Разделитель и столбцы X и Y выбираются в окне «Параметры импорта».");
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
    run.ПоляКоординат = ПоляКоординатСловами(settings.Столбцы[1], settings.Столбцы[2], settings.Разделитель);
    run.Записи.reserve(run.Записи.size() + lines.size());
    // The header and the title lines above it that hold the separator are no point lines; the
    // contour lines among them begin their contours all the same.
    const СтолбцыФайла found = РазобратьТекст(lines, settings);
    СтрокаТекста reading(settings);
    bool pointLine = false, contourText = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const QStringView line = reading.подготовить(lines[n]);
        if (reading.контурная(line)) {
            contourText = contourText || !ПустаяСтрока(line);
            run.НачатьКонтур(line.toString());
            continue;
        }
        // A line that holds the separator is a point line: too few fields, or coordinates that
        // do not read, pass it over by its number.
        const std::vector<QStringView>& fields = reading.поля(line);
        if (ПустыеПоля(fields)) {
            run.НачатьКонтур(QString());
            continue;
        }
        if (static_cast<int>(n) < found.строкаЗаголовка)
            continue;
        pointLine = true;
        const auto coordinate = [&](int column) -> std::optional<double> {
            return column > 0 ? ЧислоКоординаты(полеСтолбца(fields, column)) : std::optional<double>(0.0);
        };
        const bool enough = static_cast<int>(fields.size()) >= widest;
        const auto x = enough ? coordinate(settings.Столбцы[1]) : std::nullopt;
        const auto y = enough ? coordinate(settings.Столбцы[2]) : std::nullopt;
        if (!x || !y) {
            run.ПропуститьСтроку(static_cast<int>(n) + 1,
                                 run.ПричиныПропуска.size() < ПрогонИмпортаТочек::ПоказатьПричин
                                     ? ПричинаПропуска(lines[n], fields, settings.Столбцы[1], settings.Столбцы[2],
                                                       designated ? settings.Столбцы[0] : 0)
                                     : QString());
            continue;
        }
        const QStringView designation = designated ? безКавычек(полеСтолбца(fields, settings.Столбцы[0])) : QStringView();
        run.ДобавитьЗапись(*x, *y, run.Обозначения.Добавить(ОбрезатьПробелыВида(designation)), static_cast<int>(n) + 1);
    }
    const QChar separator = settings.Разделитель;
    // Every line taken for a contour's name: the separator is none of the file's.
    if (!pointLine && contourText)
        run.замечания << QStringLiteral("Ни одна строка не прочитана как точка (файл \"%1\"): ни в одной строке нет "
                                        "разделителя %2, и каждая строка взята как название контура. Разделитель и "
                                        "столбцы X и Y выбираются в окне «Параметры импорта».")
                             .arg(имяФайла(run.Путь),
                                  separator == u' '    ? QStringLiteral("«пробел»")
                                  : separator == u'\t' ? QStringLiteral("«Tab»")
                                                       : QStringLiteral("«%1»").arg(separator));
    run.непрочитанныеСтолбцы = found.непрочитанные(
        {settings.СОбозначениями ? settings.Столбцы[0] : 0, settings.Столбцы[1], settings.Столбцы[2]}, false);
    run.найтиТочкиВдали();
}
