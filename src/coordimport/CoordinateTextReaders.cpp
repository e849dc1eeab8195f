#include <algorithm>
#include <map>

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

// What a header field names: 0 the designation, 1 X, 2 Y, -1 nothing. The words a table of
// points is headed with, a unit after a comma or in brackets aside ("X, м", "Y (м)").
int столбецЗаголовка(QStringView field) {
    QStringView word = field.trimmed();
    if (word.size() > 1 && word.startsWith(u'"') && word.endsWith(u'"'))
        word = word.sliced(1, word.size() - 2).trimmed();
    for (const QChar end : {QChar(u','), QChar(u'('), QChar(u'[')})
        if (const qsizetype at = word.indexOf(end); at > 0)
            word = word.first(at).trimmed();
    const QString w = word.toString().toLower();
    static const QStringList designation{"n", "№", "no", "nn", "№ точки", "номер", "номер точки", "имя", "имя точки",
                                         "точка", "обозначение", "обозначение точки", "name", "point"};
    if (w == u"x" || w == u"х")
        return 1;
    if (w == u"y" || w == u"у")
        return 2;
    return designation.contains(w) ? 0 : -1;
}

// The columns a header line names: designation (0 when none), X and Y; nothing when it does not
// name both X and Y.
std::optional<std::array<int, 3>> столбцыЗаголовка(const std::vector<QStringView>& fields) {
    std::array<int, 3> columns{0, 0, 0};
    for (size_t i = 0; i < fields.size(); ++i)
        if (const int named = столбецЗаголовка(fields[i]); named >= 0 && columns[static_cast<size_t>(named)] == 0)
            columns[static_cast<size_t>(named)] = static_cast<int>(i) + 1;
    if (columns[1] == 0 || columns[2] == 0)
        return std::nullopt;
    return columns;
}

// Whether the fields of a point line give both coordinates at these columns.
bool читаетсяТочкой(const QStringList& fields, const std::array<int, 3>& columns) {
    for (const int column : {columns[1], columns[2]})
        if (column < 1 || column > fields.size() || !ЧислоКоординаты(fields[column - 1]))
            return false;
    return true;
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
    run.ПоляКоординат = ПоляКоординатСловами(1, 2, separator);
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
        if (x && y)
            run.ДобавитьЗапись(*x, *y, QString());
        else
            run.ПропуститьСтроку(static_cast<int>(n) + 1, run.ПричиныПропуска.size() < ПрогонИмпортаТочек::ПоказатьПричин
                                                              ? ПричинаПропуска(line, fields, 1, 2)
                                                              : QString());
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

std::optional<std::array<int, 3>> СтолбцыТекста(const ТекстФайлаКоординат::Виды& lines,
                                                const НастройкиИмпортаТекста& settings, bool сохранены) {
    СтрокаТекста reading(settings);
    // The file's first point lines are enough to tell its columns (a million-line file is not
    // read twice).
    constexpr int kПроба = 1000;
    std::vector<QStringList> probe;
    bool pointSeen = false;
    for (QStringView raw : lines) {
        const QStringView line = reading.подготовить(raw);
        if (reading.контурная(line))
            continue;
        const std::vector<QStringView>& fields = reading.поля(line);
        if (ПустыеПоля(fields))
            continue;
        // A header before the first point line names the columns itself.
        if (!pointSeen)
            if (const auto named = столбцыЗаголовка(fields))
                return named;
        pointSeen = true;
        QStringList copied;
        for (QStringView field : fields)
            copied << field.toString();
        probe.push_back(std::move(copied));
        if (static_cast<int>(probe.size()) >= kПроба)
            break;
    }
    if (probe.empty())
        return std::nullopt;
    // The fields most of its point lines have: the first three a designation, X and Y; two X and Y.
    std::map<size_t, int> counts;
    for (const auto& fields : probe)
        ++counts[fields.size()];
    const size_t usual =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    if (usual < 2)
        return std::nullopt;
    const std::array<int, 3> proposed = usual >= 3 ? std::array<int, 3>{1, 2, 3} : std::array<int, 3>{0, 1, 2};
    if (!сохранены)
        return proposed;
    // Columns the engineer confirmed before stay while they read the file as well.
    const auto readBy = [&probe](const std::array<int, 3>& columns) {
        return std::count_if(probe.begin(), probe.end(), [&columns](const auto& f) { return читаетсяТочкой(f, columns); });
    };
    return readBy(settings.Столбцы) >= readBy(proposed) ? std::nullopt : std::optional<std::array<int, 3>>(proposed);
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
    dialog.ПредложитьРазделитель(stored.Разделитель);
    dialog.ПредложитьСтолбцы(СтолбцыТекста(lines, stored, НастройкиИмпортаТекста::Сохранены(0)));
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
    СтрокаТекста reading(settings);
    bool pointSeen = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const QStringView line = reading.подготовить(lines[n]);
        if (reading.контурная(line)) {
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
        // The header the columns were chosen by ("N;X;Y") is no point line.
        if (!pointSeen) {
            pointSeen = true;
            if (const auto named = столбцыЗаголовка(fields); named && (*named)[1] == settings.Столбцы[1] &&
                                                               (*named)[2] == settings.Столбцы[2])
                continue;
        }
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
        QStringView designation = designated ? полеСтолбца(fields, settings.Столбцы[0]) : QStringView();
        if (designation.size() > 1 && designation.startsWith(u'"'))
            designation = designation.sliced(1);
        if (designation.size() > 1 && designation.endsWith(u'"'))
            designation.chop(1);
        run.ДобавитьЗапись(*x, *y, run.Обозначения.Добавить(ОбрезатьПробелыВида(designation)));
    }
}
