#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

#include "app/Protocols.h"
#include "model/QuotedLine.h"

// What the reading of a plan file (ЧтениеПлана, planfile/PlanReader.h) does with the lines that do
// not fit: a field or cell given twice (Прочитано, Запись), a version line near the real one, and
// the protocol (ПротоколПропусков) and messages (СообщенияОПропусках) that name the lines passed
// over (ВидОшибки) or read with a correction. The lowest of the reader's four parts: each includes
// only those below it (this, PlanReaderLines.h, PlanReaderSections.h, PlanReader.h).
namespace ЧтениеПлана::чтение {

// What the lines read so far have put in a field or cell: nothing, an empty value, a value.
enum class Прочитано : unsigned char { Нет, Пусто, Значение };
// What a line of a field or cell does: sets it (the first line, or a value where an earlier line
// left it empty), leaves it (the same value again), or is a damaged line (another value).
enum class Запись { Записать, ЗаписатьВместоПустого, Оставить, Отказ };

// Two values of one field or cell alike: the same text, or the same date or decimal number
// written another way («01.02.2024» and «1.2.2024», «12,50» and «12.5»).
bool одноЗначение(const QString& a, const QString& b);

// `before` gives what the field or cell holds; it is asked only for a line that repeats a value.
template <typename Before>
Запись ПовторЗначения(Прочитано& read, const Before& before, const QString& value, bool empty) {
    switch (read) {
    case Прочитано::Нет:
        read = empty ? Прочитано::Пусто : Прочитано::Значение;
        return Запись::Записать;
    case Прочитано::Пусто:
        if (empty)
            return Запись::Оставить;
        read = Прочитано::Значение;
        return Запись::ЗаписатьВместоПустого;
    case Прочитано::Значение:
        break;
    }
    return одноЗначение(before(), value) ? Запись::Оставить : Запись::Отказ;
}

// A version line whose section, instance or key differs from the real one only by blanks or
// letter case ("1 ", "мпверсияxml"): the version where the file holds no real one.
bool isNearVersionLine(const ЭлементыСтроки& items);

// What the loading pass tells of a line: passed over, taken only as far as it goes (cut inside
// quotes), taken with a correction (a version line near the real one, a value given where an
// earlier line of the field left it empty), or the first value line of an instance no section line
// declared, built for it.
enum class ВидОшибки { Пропущена, НеПолностью, Исправлена, ВместоПустого, СозданЭкземпляр };
// What the loading pass does with such a line: its number from 1 and its text, valid during the call.
using ПриемПропуска = std::function<void(int номер, ВидОшибки вид, QStringView line)>;

// The protocol of the lines passed over, written as the loading pass finds them (a damaged
// file may hold hundreds of thousands): each line is composed in one reused buffer and goes
// straight into the protocol `name` of the program folder, which is made at the first of them.
class ПротоколПропусков {
public:
    ПротоколПропусков(const QString& path, const QString& name) : m_path(path), m_name(name) {}

    void Добавить(int номер, ВидОшибки вид, QStringView line);

    bool пусто() const { return m_passed + m_cut + m_fixed == 0; }
    int пропущено() const { return m_passed; }
    int неПолностью() const { return m_cut; }
    int исправлено() const { return m_fixed; }
    // The protocol's path, or "" with `error` set when it could not be written.
    QString Завершить(QString* error) { return m_protocol ? m_protocol->Завершить(error) : QString(); }

private:
    QString m_path;
    QString m_name;
    std::optional<ПротоколОперации> m_protocol;
    QString m_line;
    int m_passed = 0;
    int m_cut = 0;
    int m_fixed = 0;
};

// What the user is told of a file read in part: the status bar's line and the message box
// shown once on opening (the file, the counts, the protocol, the copy kept before a save).
struct СообщенияОПропусках {
    QString строка;
    QString окно;
};

СообщенияОПропусках СообщениеОПропусках(const QString& path, ПротоколПропусков& problems);

// The line as the protocol shows it: control characters as "?", at most 120 characters;
// appendShownLine appends it to `shown`.
void appendShownLine(QString& shown, QStringView line);
QString shownLine(QStringView line);

}  // namespace ЧтениеПлана::чтение
