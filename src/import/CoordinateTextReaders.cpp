/*
 * Reads points from three kinds of text file into the import run: total station lines, CSV, and
 * text laid out by the user's settings. Each Прочитать loads the lines, ends the import if that
 * fails, and passes them to its ПрочитатьСтроки. There every line with content becomes a point or
 * is recorded by its number, counted from 1 over all lines including empty ones; in the text
 * format a line may instead open a contour. CSV and total station files open no contours here.
 */
#include "import/CoordinateTextReaders.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "geometry/InsertOptions.h"
#include "import/CoordinateNumber.h"
#include "import/CoordinateTextFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The lines of the file, or nothing after the engineer was told why it cannot be read.
std::optional<QStringList> СтрокиФайлаИмпорта(const QString& path) {
    QString error;
    auto lines = ТекстФайлаКоординат::Строки(path, &error);
    if (!lines) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        prompter().message(ТекстФайлаКоординат::ТекстОшибки(path, error), MessageButtons::Ok, MessageIcon::Warning,
                           НазваниеПрограммы);
    }
    return lines;
}

class НетДиалогаТекста final : public ДиалогИмпортаТекста {
public:
    // Returning nothing looks to the reader like a cancelled dialog, so the import ends there.
    std::optional<НастройкиИмпортаТекста> Показать(int, bool) override {
        prompter().message(QStringLiteral("Окно параметров импорта текста пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return std::nullopt;
    }
};

}  // namespace

ИтогЧтения ЧтениеТахеометра::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto lines = СтрокиФайлаИмпорта(path);
    if (!lines)
        return ИтогЧтения::Завершено;
    ПрочитатьСтроки(*lines, run);
    return ИтогЧтения::Продолжить;
}

// The designation stands in field m_первое, counted from 1, and x and y in the two after it. With
// m_первое = 2, the line "7 T5 100,5 200,7" gives T5, 100.5 and 200.7. m_полей must be at least
// m_первое + 2, because the size check is all that guards the indexing of the coordinates.
void ЧтениеТахеометра::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    run.Набор.ТочкиЧертежа.reserve(run.Набор.ТочкиЧертежа.size() + static_cast<size_t>(lines.size()));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        line.replace(u',', u'.');
        УбратьДвойныеПробелы(line);
        // An empty line is no fault; any other line gives a point or is named.
        if (ОбрезатьПробелы(line).isEmpty())
            continue;
        const QStringList fields = line.split(u' ');
        const int d = m_первое - 1;
        const auto x = fields.size() >= m_полей ? ЧислоКоординаты(fields[d + 1]) : std::nullopt;
        const auto y = fields.size() >= m_полей ? ЧислоКоординаты(fields[d + 2]) : std::nullopt;
        // value() gives an empty string for a missing field, so a line that is too short can still
        // be passed on and recorded.
        run.ТочкаСтроки(static_cast<int>(n) + 1, x, y, fields.value(d));
    }
}

ИтогЧтения ЧтениеCSV::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto lines = СтрокиФайлаИмпорта(path);
    if (!lines)
        return ИтогЧтения::Завершено;
    ПрочитатьСтроки(*lines, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеCSV::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    // One separator is chosen for the whole file, and a tab on any line wins over semicolons. If
    // one line is "1;2" and another holds a tab, the first is not split and is passed over.
    QChar separator;
    for (const QString& line : lines) {
        if (line.contains(u'\t')) {
            separator = u'\t';
            break;
        }
    }
    if (separator.isNull()) {
        for (const QString& line : lines) {
            if (line.contains(u';')) {
                separator = u';';
                break;
            }
        }
    }
    if (separator.isNull()) {
        // An empty file ends here too. No points are added, yet Прочитать still returns
        // Продолжить.
        prompter().message(НетРазделителя, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    run.Набор.ТочкиЧертежа.reserve(run.Набор.ТочкиЧертежа.size() + static_cast<size_t>(lines.size()));
    const QString delimiter(separator);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // An empty line is no fault; any other line gives a point or is named.
        if (ОбрезатьПробелы(line).isEmpty())
            continue;
        // A separator inside double quotes belongs to its field.
        const QStringList fields = ТекстФайлаКоординат::Поля(line, delimiter);
        // A missing field comes back empty, which does not read as a number, so a line with one
        // field is passed over rather than indexed out of range.
        const auto x = ЧислоКоординаты(fields.value(0));
        const auto y = ЧислоКоординаты(fields.value(1));
        run.ТочкаСтроки(static_cast<int>(n) + 1, x, y, QString());
    }
}

ДиалогИмпортаТекста& недоступныйДиалогТекста() {
    static НетДиалогаТекста none;
    return none;
}

ИтогЧтения ЧтениеТекста::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const int numbering = run.Параметры.ИмпортНумерация;
    // The settings are asked for before the file is opened, so cancelling reads nothing.
    const auto settings = run.окно().диалогТекста().Показать(0, numbering == 0 || numbering == 2);
    if (!settings) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        return ИтогЧтения::Завершено;
    }
    const auto lines = СтрокиФайлаИмпорта(path);
    if (!lines)
        return ИтогЧтения::Завершено;
    ПрочитатьСтроки(*lines, *settings, run);
    return ИтогЧтения::Продолжить;
}

// Walks the lines once, carrying the key of the current contour and a running point number. A line
// without the separator opens a contour, and its text becomes the key of the points that follow.
// Each point line is checked for its field count, then for both coordinates, and only then gets a
// designation.
void ЧтениеТекста::ПрочитатьСтроки(const QStringList& lines, const НастройкиИмпортаТекста& settings,
                                   ПрогонИмпортаТочек& run) {
    const ПараметрыВставки& options = run.Параметры;
    // Modes 1 and 2 both prefix the numbers generated here; mode 2 also prefixes designations
    // taken from the file.
    const QString prefix = options.ИмпортПрефиксН == 1 || options.ИмпортПрефиксН == 2 ? QStringLiteral("н") : QString();
    // The designation column counts as well: with columns 5, 1 and 2, a line of four fields is
    // passed over even though its coordinates are there.
    int widest = 0;
    for (int column : settings.Столбцы)
        widest = qMax(widest, column);
    const QChar s = settings.Разделитель;
    QString contourKey;
    int k = 0;
    run.Набор.ТочкиЧертежа.reserve(run.Набор.ТочкиЧертежа.size() + static_cast<size_t>(lines.size()));
    // Columns are numbered from 1, and 0 means the column is not used.
    const auto field = [](const QStringList& fields, int column) {
        return column > 0 && column <= fields.size() ? fields[column - 1] : QString();
    };
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (settings.БезНачальныхПробелов) {
            qsizetype blanks = 0;
            while (blanks < line.size() && line.at(blanks) == u' ')
                ++blanks;
            line.remove(0, blanks);
        }
        // This must come before the split, or each extra blank would yield an empty field and move
        // the columns.
        if (settings.ПробелыКакОдин)
            УбратьДвойныеПробелы(line);
        // The key is the line after the blank handling above, and an empty line gives an empty
        // key. Two such lines in a row record the same start index twice.
        if (ОбрезатьПробелы(line).isEmpty() || !line.contains(s)) {
            contourKey = line;
            run.НачатьКонтур();
            continue;
        }
        // A line that holds the separator is a point line: too few fields, or coordinates that
        // do not read, pass it over by its number.
        const QStringList fields = line.split(s);
        // An unused coordinate column reads as 0.0 and does not count as a failure.
        const auto coordinate = [&](int column) -> std::optional<double> {
            return column > 0 ? ЧислоКоординаты(field(fields, column)) : std::optional<double>(0.0);
        };
        const auto x = fields.size() >= widest ? coordinate(settings.Столбцы[1]) : std::nullopt;
        const auto y = fields.size() >= widest ? coordinate(settings.Столбцы[2]) : std::nullopt;
        if (!x || !y) {
            run.ПропуститьСтроку(static_cast<int>(n) + 1);
            continue;
        }
        // Counts accepted points only and runs on across contours: if the second of three point
        // lines is passed over, the others are numbered 1 and 2.
        ++k;
        QString d;
        if (options.ИмпортНумерация == 1 && settings.СОбозначениями) {
            if (settings.Столбцы[0] > 0)
                d = field(fields, settings.Столбцы[0]);
            // A blank designation falls back to the running number, so the point does not stay
            // unnamed.
            if (ОбрезатьПробелы(d).isEmpty())
                d = prefix + QString::number(k);
            else if (options.ИмпортПрефиксН == 2 && !d.startsWith(u'н'))
                d = QStringLiteral("н") + d;
        } else {
            d = prefix + QString::number(k);
        }
        // With numbering 0 the designation is dropped, whichever branch above produced it.
        if (options.ИмпортНумерация == 0)
            d.clear();
        if (d.size() > 1 && d.startsWith(u'"'))
            d.remove(0, 1);
        if (d.size() > 1 && d.endsWith(u'"'))
            d.chop(1);
        ТочкаЧертежа& point = run.ДобавитьТочку(*x, *y, ОбрезатьПробелы(d));
        point.КлючКонтура = contourKey;
    }
}
