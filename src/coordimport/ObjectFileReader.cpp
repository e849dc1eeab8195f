#include <algorithm>
#include <cmath>

#include "coordimport/ObjectFileReader.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/CoordinateTextFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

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

// A number that a decimal comma may have split in two: a whole part, then digits that are no
// whole coordinate beside it (fewer digits than the whole part, or led by a zero: "6543210,05"),
// however many decimals they are.
bool ПараЗапятой(const QString& whole, const QString& fraction) {
    const QStringView w = ГруппаЦифр(whole, true), f = ГруппаЦифр(fraction, false);
    return !w.isEmpty() && !f.isEmpty() && (f.size() < w.size() || (f.size() > 1 && f.front() == u'0'));
}

// A record that does not read as the format writes it: field 5, which the format writes as "0",
// holds anything else or is missing (the decimal commas of
// "ТЧ",1,0,6543210,12345,1234567,12345,0,н1 put Y's whole part there).
bool ЗаписьНеПоФормату(const QStringList& fields) { return fields.size() < 6 || fields[5].trimmed() != u"0"; }

// X's whole part from which a coordinate is surely of a state grid: there a Y below 1 metre is
// no place of the registry.
constexpr double КрупнаяКоордината = 10000;

// A record whose four number fields could as well be two coordinates split at their decimal
// commas: "ТЧ",1,0,1000,120,0,12 reads X 1000, Y 120 and the designation 12, or X 1000,120 and
// Y 0,12. The second reading is dropped as implausible where its Y (always below 1, its whole
// part being field 5's "0") stands beside an X of a state grid: "ТЧ",1,0,6583287,299533,0,1 is
// a point of whole metres. A designation that is no digits alone ("о12") cannot be a fraction.
bool ЗаписьДвояка(const QStringList& fields) {
    if (!ПараЗапятой(fields[3], fields[4]) || fields.size() <= 6 || ГруппаЦифр(fields[6], false).isEmpty())
        return false;
    return std::abs(ЧислоТекста(fields[3])) < КрупнаяКоордината;
}

// The two readings of an ambiguous record, as the warning shows them.
QString ДваПрочтения(const QStringList& fields) {
    return QStringLiteral("X %1, Y %2 и обозначение %3 или X %1,%2 и Y 0,%3")
        .arg(fields[3].trimmed(), fields[4].trimmed(), fields[6].trimmed());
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
        if (ЗаписьНеПоФормату(fields)) {
            run.ПропуститьСтроку(static_cast<int>(n) + 1);
            continue;
        }
        if (ЗаписьДвояка(fields)) {
            run.ПропуститьДвоякую(static_cast<int>(n) + 1, ДваПрочтения(fields));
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
