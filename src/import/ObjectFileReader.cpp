/*
 * Imports the points of one plot from the program's own exchange text file. Участки checks the two
 * heading lines and lists the plots, Прочитать settles on one of them, asking when there are
 * several, and Точки then goes through the same lines again for that plot's points. Every refusal
 * comes before the first point is handed to the run.
 */
#include "import/ObjectFileReader.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "import/CoordinateNumber.h"
#include "import/CoordinateTextFile.h"
#include "platform/CodePage.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include <cmath>

namespace {

const QString МаркерУчастка = QStringLiteral("\"УЧ\"");
const QString МаркерТочки = QStringLiteral("\"ТЧ\"");

// A plot number as the file writes it, rounded; 0 for anything that is no number.
qint64 НомерУчастка(const QString& field) {
    const double value = std::nearbyint(ЧислоТекста(field));
    // The bounds keep the value within 32-bit whole numbers; NaN fails the test too. The 0
    // returned then is what Прочитать treats as no plot.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    return static_cast<qint64>(value);
}

ИтогЧтения Отказ(const QString& text) {
    statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
    return ИтогЧтения::Завершено;
}

}  // namespace

ЧтениеФайлаОбъектов::Разбор ЧтениеФайлаОбъектов::Участки(const QStringList& lines) {
    Разбор result;
    if (lines.isEmpty() || lines[0].left(7).toUpper() != QStringLiteral("ТЕССЕРА")) {
        result.Отказ = НеФайлПрограммы;
        return result;
    }
    if (lines.size() < 2 || lines[1].toUpper() != QStringLiteral("ОБРАТНАЯ")) {
        result.Отказ = НеОбратная;
        return result;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(МаркерУчастка))
            continue;
        const QStringList fields = lines[i].split(u',');
        // The number is the field after the marker, and the line below the marker goes with it.
        // value() gives empty text when either is missing, so a marker on the last line is still
        // listed.
        result.Участки.push_back({lines.value(i + 1), НомерУчастка(fields.value(1))});
    }
    if (result.Участки.empty())
        result.Отказ = НетУчастков;
    return result;
}

void ЧтениеФайлаОбъектов::Точки(const QStringList& lines, qint64 number, ПрогонИмпортаТочек& run) {
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (!lines[n].startsWith(МаркерТочки))
            continue;
        QString text = lines[n];
        // Quotes go before the split, so a quoted plot number compares as a number. The fields
        // used are 1 for the plot, 3 and 4 for the coordinates and 6 for the designation.
        text.remove(u'"');
        const QStringList fields = text.split(u',');
        const QString plot = fields.value(1);
        if (ЧислоТекста(plot) != static_cast<double>(number))
            continue;
        const auto x = ЧислоКоординаты(fields.value(3));
        const auto y = ЧислоКоординаты(fields.value(4));
        // Coordinates that did not read are handed on as empty optionals, together with the line's
        // number counted from 1.
        run.ТочкаСтроки(static_cast<int>(n) + 1, x, y, fields.value(6));
    }
}

ИтогЧтения ЧтениеФайлаОбъектов::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    QString error;
    const auto bytes = ТекстФайлаКоординат::Байты(path, &error);
    if (!bytes || bytes->isEmpty())
        return Отказ(НеФайлПрограммы);
    const QStringList lines = ТекстФайлаКоординат::РазбитьНаСтроки(CodePage::decodeDetectingUtf8(*bytes));
    const Разбор parsed = Участки(lines);
    if (parsed.Отказ)
        return Отказ(*parsed.Отказ);
    qint64 number = 0;
    if (parsed.Участки.size() == 1) {
        // A lone plot is taken without asking; a negative number becomes 0 and is refused below.
        number = std::max<qint64>(parsed.Участки.front().Номер, 0);
    } else {
        const auto chosen = run.окно().диалогТаблицы().ВыбратьУчасток(parsed.Участки);
        if (!chosen) {
            statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
            return ИтогЧтения::Завершено;
        }
        number = *chosen;
    }
    if (number == 0)
        return Отказ(НеВыбранУчасток);
    Точки(lines, number, run);
    return ИтогЧтения::Продолжить;
}
