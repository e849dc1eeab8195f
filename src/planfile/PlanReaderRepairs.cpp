#include <QDate>
#include <QDir>

#include <charconv>
#include <optional>

#include "planfile/PlanReaderRepairs.h"

#include "app/NumberReading.h"
#include "app/RegionalFormat.h"
#include "model/SectionTable.h"
#include "plan/PlanFileFormat.h"
#include "planfile/PlanCopies.h"

namespace ЧтениеПлана::чтение {

// Two values of one field or cell alike: the same text, or the same date or decimal number
// written another way («01.02.2024» and «1.2.2024», «12,50» and «12.5»). Whole numbers are
// compared as texts: «01» and «1» may be two designations.
bool одноЗначение(const QString& a, const QString& b) {
    if (a == b)
        return true;
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (const QDate date = ПрочитатьДатуРегиональную(a); date.isValid())
        return date == ПрочитатьДатуРегиональную(b);
    const auto decimal = [](const QString& text) { return text.contains(u',') || text.contains(u'.'); };
    if (!decimal(a) || !decimal(b))
        return false;
    const std::optional<double> x = ЧислоСГруппами(a);
    const std::optional<double> y = ЧислоСГруппами(b);
    return x && y && *x == *y;
}

// A version line whose section, instance or key differs from the real one only by blanks or
// letter case ("1 ", "мпверсияxml"): where the file holds no real one, it is still read as the
// version (and named as a line read with a correction), so that the plan opens in the generation
// its fields were written for.
bool isNearVersionLine(const ЭлементыСтроки& items) {
    return items.size() >= 3 && items[2].trimmed().compare(ФорматПлана::КлючВерсииXML, Qt::CaseInsensitive) == 0 &&
           items[0].trimmed().compare(РазделКлюч(РазделТитульныйЛист), Qt::CaseInsensitive) == 0 &&
           items[1].trimmed() == u"1";
}

void ПротоколПропусков::Добавить(int номер, ВидОшибки вид, QStringView line) {
    (вид == ВидОшибки::Пропущена ? m_passed : вид == ВидОшибки::НеПолностью ? m_cut : m_fixed) += 1;
    if (!m_protocol) {
        m_protocol.emplace(m_name, QStringLiteral("Строки плана, которые не удалось прочитать"));
        m_protocol->Добавить(QString(QStringLiteral("Файл: ") + m_path));
        m_protocol->Добавить(QStringView());
    }
    m_line.resize(0);
    m_line.append(QStringLiteral("Строка "));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, номер).ptr;
    m_line.append(QLatin1StringView(digits, end - digits));
    switch (вид) {
    case ВидОшибки::Пропущена: m_line.append(QStringLiteral(" пропущена: ")); break;
    case ВидОшибки::НеПолностью:
        m_line.append(QStringLiteral(" прочитана не полностью (оборвана внутри кавычек): "));
        break;
    case ВидОшибки::Исправлена:
        m_line.append(QStringLiteral(" записана с ошибкой и прочитана как строка версии XML-схемы: "));
        break;
    case ВидОшибки::ВместоПустого:
        m_line.append(QStringLiteral(" повторяет строку того же поля с пустым значением: взято значение этой строки: "));
        break;
    case ВидОшибки::СозданЭкземпляр:
        m_line.append(QStringLiteral(" относится к экземпляру раздела, которого нет в строке раздела: экземпляр "
                                     "создан по строкам своих значений: "));
        break;
    }
    appendShownLine(m_line, line);
    m_protocol->Добавить(m_line);
}

// The line as the protocol shows it, appended to `shown`: control characters (U+0000..U+001F,
// U+007F..U+009F) as "?", at most 120 characters.
void appendShownLine(QString& shown, QStringView line) {
    const qsizetype start = shown.size();
    shown.append(line.left(120));
    for (qsizetype i = start; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            shown[i] = u'?';
    }
    if (line.size() > 120)
        shown.append(u'…');
}

QString shownLine(QStringView line) {
    QString shown;
    appendShownLine(shown, line);
    return shown;
}

СообщенияОПропусках СообщениеОПропусках(const QString& path, ПротоколПропусков& problems) {
    QString error;
    const QString protocol = problems.Завершить(&error);
    QString counts = QStringLiteral("пропущено строк: %1").arg(problems.пропущено());
    if (problems.неПолностью() > 0)
        counts += QStringLiteral(", прочитано не полностью: %1").arg(problems.неПолностью());
    if (problems.исправлено() > 0)
        counts += QStringLiteral(", прочитано с исправлением: %1").arg(problems.исправлено());
    СообщенияОПропусках texts;
    texts.строка = QStringLiteral("Файл открыт с ошибками: ") + counts;
    texts.строка += protocol.isEmpty() ? QStringLiteral(" (протокол записать не удалось: %1).").arg(error)
                                       : QStringLiteral(". Номера строк - в протоколе \"%1\".").arg(protocol);
    texts.строка += QStringLiteral(" Перед сохранением поверх файла его копия будет сохранена в папке \"Резервные копии\".");
    texts.окно = QStringLiteral("Файл \"%1\" открыт с ошибками: %2.\n\n").arg(QDir::toNativeSeparators(path), counts);
    texts.окно += protocol.isEmpty()
                      ? QStringLiteral("Протокол этих строк записать не удалось: %1\n\n").arg(error)
                      : QStringLiteral("Номера и текст этих строк записаны в протокол \"%1\".\n\n")
                            .arg(QDir::toNativeSeparators(protocol));
    texts.окно += QStringLiteral("Перед первым сохранением поверх этого файла его копия в том виде, в каком он был "
                                 "открыт, будет сохранена в папке \"%1\".")
                      .arg(QDir::toNativeSeparators(КопииПлана::ПапкаРезервныхКопий()));
    return texts;
}

}  // namespace ЧтениеПлана::чтение
