#include "coordimport/ObjectFileReader.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/CoordinateTextFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include <algorithm>
#include <cmath>

namespace {

const QString МаркерУчастка = QStringLiteral("\"УЧ\"");
const QString МаркерТочки = QStringLiteral("\"ТЧ\"");

// A plot number as the file writes it, rounded; 0 for anything that is no number.
qint64 НомерУчастка(const QString& field) {
    const double value = std::nearbyint(ЧислоТекста(field));
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    return static_cast<qint64>(value);
}

// The digits of a field of digits alone, a sign allowed where `withSign` ("6543210", "-12", not
// "12.5"); empty for any other field.
QStringView ГруппаЦифр(const QString& field, bool withSign) {
    const QStringView digits = withSign && (field.startsWith(u'-') || field.startsWith(u'+')) ? QStringView(field).mid(1)
                                                                                              : QStringView(field);
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    return digits;
}

// A number that a decimal comma split in two: a whole part, then one to four digits that are no
// whole coordinate beside it (fewer digits than the whole part, or led by a zero: "6543210,05").
bool ПараЗапятой(const QString& whole, const QString& fraction) {
    const QStringView w = ГруппаЦифр(whole, true), f = ГруппаЦифр(fraction, false);
    return !w.isEmpty() && !f.isEmpty() && f.size() <= 4 && (f.size() < w.size() || (f.size() > 1 && f.front() == u'0'));
}

// A point record written with decimal commas: X split in two at its comma and Y, whole or split
// too, after it, whatever the number of fields ("ТЧ",1,0,6543210,10,1234567,20 or
// "ТЧ",1,0,6543210,10,1234567,20,0,н1). Read as the format says, it would give X 6543210, Y 10.
// Whole-metre coordinates stay a point: "ТЧ",1,0,6543210,1234567,0,22,1.
bool ЗапятыеВКоординатах(const QStringList& fields) {
    return fields.size() > 5 && ПараЗапятой(fields[3], fields[4]) && !ГруппаЦифр(fields[5], true).isEmpty();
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
        text.remove(u'"');
        const QStringList fields = text.split(u',');
        const QString plot = fields.value(1);
        if (ЧислоТекста(plot) != static_cast<double>(number))
            continue;
        if (ЗапятыеВКоординатах(fields)) {
            run.ПропуститьСтроку(static_cast<int>(n) + 1);
            continue;
        }
        const auto x = ЧислоКоординаты(fields.value(3));
        const auto y = ЧислоКоординаты(fields.value(4));
        run.ТочкаСтроки(static_cast<int>(n) + 1, x, y, fields.value(6));
    }
}

ИтогЧтения ЧтениеФайлаОбъектов::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    QString error;
    const auto bytes = ТекстФайлаКоординат::Байты(path, &error);
    const auto text = bytes ? ТекстФайлаКоординат::ТекстБайтов(*bytes) : std::nullopt;
    if (!text || text->isEmpty())
        return Отказ(НеФайлПрограммы);
    const QStringList lines = ТекстФайлаКоординат::РазбитьНаСтроки(*text);
    const Разбор parsed = Участки(lines);
    if (parsed.Отказ)
        return Отказ(*parsed.Отказ);
    qint64 number = 0;
    if (parsed.Участки.size() == 1) {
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
