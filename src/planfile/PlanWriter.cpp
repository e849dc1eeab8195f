#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "planfile/PlanWriter.h"

#include "planfile/ForeignBlanks.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanFileState.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "planfile/PlanCopies.h"
#include "platform/CodePage.h"
#include "platform/ContentHash.h"
#include "platform/TextFile.h"

namespace ЗаписьПлана {

using namespace ФорматПлана;

namespace {

bool takesEncodedValue(const QString& kind) {
    static const QSet<QString> kinds = {"Текст", "ТекстН", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить", "Комбо"};
    return kinds.contains(kind);
}

// The lines as one text, as ТекстПлана gives them.
class СтрокиВТекст {
public:
    СтрокиВТекст() { m_text.reserve(1 << 16); }
    void строка(std::initializer_list<QStringView> items) { ДобавитьСтроку(m_text, items); }
    void строка(const QStringList& items) { ДобавитьСтроку(m_text, items); }
    // The cells of one table come after the table's first items and the keys of its columns.
    void начатьТаблицу(QStringView section, QStringView instance, QStringView key, const QStringList& columns) {
        m_section = section;
        m_instance = instance;
        m_key = key;
        m_columns = &columns;
    }
    void строкаТаблицы(int row) { m_row = QString::number(row); }
    // A cell's line breaks are written as "<ENTER>".
    void ячейка(int column, QStringView cell) {
        if (std::any_of(cell.begin(), cell.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }))
            ДобавитьСтроку(m_text, {m_section, m_instance, m_key, m_row, (*m_columns)[column],
                                    КодироватьПереносыЯчейки(cell.toString())});
        else
            ДобавитьСтроку(m_text, {m_section, m_instance, m_key, m_row, (*m_columns)[column], cell});
    }
    bool идет() const { return true; }
    QString& текст() { return m_text; }

private:
    QString m_text;
    QString m_row;
    QStringView m_section, m_instance, m_key;
    const QStringList* m_columns = nullptr;
};

// The lines as Windows-1251 bytes, encoded by the code page's table straight into a buffer
// that is handed on in pieces as it fills, so that neither the text nor the bytes of a large
// plan are held whole. A table's first items and its column keys are encoded once for all its
// cells. A character the code page cannot hold stops the lines (`недопустимый`), and so does a
// piece the output refuses (`отказ`).
class СтрокиВБайты {
public:
    // Takes a ready piece; false stops the writing.
    using Выдача = std::function<bool(QByteArrayView)>;
    explicit СтрокиВБайты(Выдача give) : m_give(std::move(give)) { m_buffer.resize(static_cast<size_t>(кКусок + кКусок / 4)); }

    void строка(std::initializer_list<QStringView> items) {
        bool first = true;
        for (QStringView item : items) {
            if (!first)
                байт(',');
            first = false;
            элемент(item);
        }
        конецСтроки();
    }
    void строка(const QStringList& items) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i)
                байт(',');
            элемент(items[i]);
        }
        конецСтроки();
    }
    void начатьТаблицу(QStringView section, QStringView instance, QStringView key, const QStringList& columns) {
        m_head = закодировано({section, instance, key}, true);
        m_columns.clear();
        for (const QString& column : columns)
            m_columns << закодировано({column}, false);
    }
    // The rows of a table: the table's items and the row's number come first in each line.
    void строкаТаблицы(int row) {
        m_rowHead = m_head;
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
        m_rowHead.append(digits, end - digits);
    }
    // The line of a cell: the row's items, the column's key and the text (its line breaks
    // written as "<ENTER>"), each character of the text looked up in the code page's table.
    void ячейка(int column, QStringView cell) {
        if (!идет())
            return;
        const QByteArray& key = m_columns[column];
        место(m_rowHead.size() + key.size() + 2 * cell.size() + 8);
        const qsizetype start = m_size;
        готовое(m_rowHead);
        готовое(key);
        char* out = m_buffer.data() + m_size;
        for (const QChar qc : cell) {
            const char16_t c = qc.unicode();
            if (c < 0x80) {
                if (c == u'"') {
                    *out++ = '"';
                } else if (c == u'\r' || c == u'\n') {
                    m_size = start;
                    ячейка(column, КодироватьПереносыЯчейки(cell.toString()));
                    return;
                }
                *out++ = static_cast<char>(c);
            } else if (const unsigned char b = m_table[c]) {
                *out++ = static_cast<char>(b);
            } else {
                m_invalid = true;
                return;
            }
        }
        m_size = out - m_buffer.data();
        байт('"');
        конецСтроки();
    }

    bool идет() const { return !m_invalid && !m_refused; }
    bool недопустимый() const { return m_invalid; }
    bool отказ() const { return m_refused; }
    // Hands on what is left; false when the lines stopped.
    bool закончить() {
        if (идет() && m_size > 0)
            выдать();
        return идет();
    }

private:
    static constexpr qsizetype кКусок = qsizetype(1) << 20;

    // The items, each quoted, joined by commas; with `open` a comma and the opening quote of
    // the next item follow; without, the comma before the item and the opening quote after it.
    QByteArray закодировано(std::initializer_list<QStringView> items, bool open) {
        QByteArray bytes;
        if (!open)
            bytes += '"';
        for (QStringView item : items) {
            if (!open)
                bytes += ',';
            bytes += '"';
            const qsizetype at = bytes.size();
            bytes.resize(at + 2 * item.size());
            char* end = CodePage::encodeWindows1251(item, bytes.data() + at, true);
            if (!end) {
                m_invalid = true;
                return {};
            }
            bytes.resize(end - bytes.constData());
            bytes += '"';
            if (open)
                bytes += ',';
        }
        if (open)
            bytes += '"';
        else
            bytes += ",\"";
        return bytes;
    }

    // Room for `bytes` more; a full piece is handed on first.
    void место(qsizetype bytes) {
        if (m_size + bytes <= static_cast<qsizetype>(m_buffer.size()))
            return;
        if (m_size >= кКусок)
            выдать();
        if (m_size + bytes > static_cast<qsizetype>(m_buffer.size()))
            m_buffer.resize(static_cast<size_t>(m_size + bytes));
    }
    void выдать() {
        if (!m_give(QByteArrayView(m_buffer.data(), m_size)))
            m_refused = true;
        m_size = 0;
    }
    void байт(char c) { m_buffer[static_cast<size_t>(m_size++)] = c; }
    void готовое(const QByteArray& bytes) {
        std::memcpy(m_buffer.data() + m_size, bytes.constData(), static_cast<size_t>(bytes.size()));
        m_size += bytes.size();
    }
    void элементБезКавычек(QStringView item) {
        char* out = CodePage::encodeWindows1251(item, m_buffer.data() + m_size, true);
        if (!out) {
            m_invalid = true;
            return;
        }
        m_size = out - m_buffer.data();
    }
    void элемент(QStringView item) {
        место(2 * item.size() + 8);
        байт('"');
        элементБезКавычек(item);
        байт('"');
    }
    void конецСтроки() {
        байт('\r');
        байт('\n');
        if (m_size >= кКусок && идет())
            выдать();
    }

    Выдача m_give;
    std::vector<char> m_buffer;
    qsizetype m_size = 0;
    const unsigned char* m_table = CodePage::windows1251Bytes();
    QByteArray m_head;
    QByteArray m_rowHead;
    QList<QByteArray> m_columns;
    bool m_invalid = false;
    bool m_refused = false;
};

template <typename Out>
void sectionLines(Out& out, const PlanDocument& plan) {
    for (int s = 0; s < ЧислоРазделов; ++s) {
        // The count covers every instance whose values follow: a count below one of them would
        // leave its values to no instance when the file is read again.
        const QList<int> existing = plan.existingInstances(s);
        const int n = std::max(plan.ЧислоЭкземпляров(s), existing.isEmpty() ? 0 : existing.last());
        QStringList items{СловоРаздел, РазделКлюч(s), QString::number(n)};
        for (int i = 1; i <= n; ++i)
            items << (plan.ЭкземплярыРазделов(s, i) ? QStringLiteral("1") : QStringLiteral("0"));
        for (int i = 1; i <= n; ++i)
            items << (plan.ПечатьЭкземпляров(s, i) ? QStringLiteral("1") : QStringLiteral("0"));
        out.строка(items);
    }
}

template <typename Out>
void rasterLines(Out& out, СредаПлана& среда) {
    const PlanDocument& plan = среда.план();
    const ТаблицаРастров& rasters = среда.растры();
    for (const auto& [s, j] : rasters.зарегистрированные())
        if (plan.ЭкземплярыРазделов(s, j))
            out.строка(ЗаписьРастра(s, j, rasters.запись(s, j)));
}

template <typename Out>
void fieldLines(Out& out, СредаПлана& среда) {
    const PlanDocument& plan = среда.план();
    const QSet<int>& undated = plan.файл().датыБезСтроки;
    PlanDescriptions& описания = среда.описания();
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const QString& section = РазделКлюч(s);
        struct Запись {
            int d;
            QString key;
            QString kind;
            QStringList columns;
        };
        QList<Запись> records;
        const int last = std::min(описания.НачалоРаздела(s + 1), ЭлементовВЭкземпляре);
        for (int d = std::max(0, описания.НачалоРаздела(s)); d < last; ++d) {
            Запись record{d, описания.ЗаклИмя(d), описания.ЗаклВид(d), {}};
            if (record.key.isEmpty() || описания.ЗаклРаздел(d) != section)
                continue;
            if (record.kind == u"Таблица" || record.kind == u"ТаблицаН") {
                const PlanDescriptions::Columns columns = описания.columnsOf(d);
                for (int c = columns.first; c < columns.first + columns.count; ++c)
                    record.columns << описания.ГрафИмя(c);
            }
            records << record;
        }
        if (records.isEmpty())
            continue;
        for (int j : plan.existingInstances(s)) {
            const QString instance = QString::number(j);
            for (const Запись& record : records) {
                const int n = НомерЭлемента(j, record.d);
                const QString& key = record.key;
                const QString& kind = record.kind;
                if (kind == u"Расчет") {
                    out.строка({section, instance, key, КодироватьПереносы(QString(plan.ТекстыРасчета(n)))});
                } else if (kind == u"Таблица" || kind == u"ТаблицаН") {
                    const TextGrid* grid = plan.grid(n);
                    if (!grid)
                        continue;
                    const int lastColumn = std::min<int>(grid->cols() - 1, static_cast<int>(record.columns.size()));
                    out.начатьТаблицу(section, instance, key, record.columns);
                    for (int r = 1; r < grid->rows() && out.идет(); ++r) {
                        out.строкаТаблицы(r);
                        for (int c = 1; c <= lastColumn; ++c)
                            out.ячейка(c - 1, grid->textView(r, c));
                    }
                } else if (!plan.hasValue(n)) {
                    continue;
                } else if (key == КлючВерсииXML) {
                    // The generation in use, whatever the field shows: a saved file never names
                    // another generation than the one its fields were written for.
                    out.строка({section, instance, key, КодироватьПереносы(среда.ТекстВерсии(среда.ВерсияXML()))});
                } else if (takesEncodedValue(kind)) {
                    out.строка({section, instance, key, КодироватьПереносы(QString(plan.value(n)))});
                } else if (kind == u"Дата") {
                    // A date the file read had no line for, still empty: no line either.
                    if (!plan.value(n).isEmpty() || !undated.contains(n))
                        out.строка({section, instance, key, plan.value(n)});
                } else if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет") {
                    out.строка({section, instance, key, plan.checked(n) ? u"ДА" : u"НЕТ"});
                }
            }
        }
    }
}

// The line of the text that holds position `at`, for the message about a character
// the code page cannot hold.
QString lineAt(const QString& text, qsizetype at) {
    const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
    qsizetype end = text.indexOf(u'\r', at);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

QString shown(const QString& caption, const QString& key) { return ПодписьНаСтранице(caption, key); }

// Where a line of the plan file stands on screen: the field (or the table's column and
// row) by its caption, and the section by its tab.
QString placeOf(PlanDescriptions& описания, const QStringList& items) {
    const int s = НомерРаздела(items.value(0));
    const int d = items.size() > 2 ? описания.НомерЗакладки(items[2]) : -1;
    if (s < 0 || d < 0)
        return QStringLiteral("в поле \"%1\"").arg(items.size() > 2 ? items[2] : items.value(0));
    QString section = shown(РазделЯрлык(s), РазделКлюч(s));
    if (const std::optional<int> instance = ЧислоВНачале(items.value(1)); instance && *instance > 1)
        section += QStringLiteral(" (%1)").arg(*instance);
    const QString field = shown(описания.ЗаклНадпись(d), items[2]);
    const QString kind = описания.ЗаклВид(d);
    if ((kind == u"Таблица" || kind == u"ТаблицаН") && items.size() > 5) {
        const int column = описания.НомерГрафы(items[2], items[4]);
        const std::optional<int> first = описания.НомерНачальныйТаблицы(items[2]);
        const QString columnCaption =
            column > 0 && first ? shown(описания.ГрафНадпись(*first + column - 1), items[4]) : items[4];
        return QStringLiteral("в графе \"%1\" строки %2 таблицы \"%3\" раздела \"%4\"")
            .arg(columnCaption, items[3], field, section);
    }
    return QStringLiteral("в поле \"%1\" раздела \"%2\"").arg(field, section);
}

// Calls `visit(at, length)` for each character of the text the code page cannot hold (a
// surrogate pair is one character, of length 2), until `visit` returns false.
template <typename Visit>
void обойтиНеКодируемые(const QString& text, Visit&& visit) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype length = at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1;
        // The code page's table answers for most characters (a large plan has millions).
        char bytes[4];
        if (length == 1 && CodePage::encodeWindows1251(QStringView(text).mid(at, 1), bytes))
            continue;
        if (!CodePage::canEncode(QStringView(text).mid(at, length)) && !visit(at, length))
            return;
        at += length - 1;
    }
}

// The refusal of a text the code page cannot hold: every character it cannot hold, with the
// place where it stands, at most ten, so that one look shows what to replace.
QString НеКодируемыеСимволы(СредаПлана& среда, const QString& text) {
    constexpr int кНеБольше = 10;
    QStringList found;
    bool more = false;
    обойтиНеКодируемые(text, [&](qsizetype at, qsizetype length) {
        // A blank the code page lacks looks like a space: it is named by its code and name.
        const QString character = length == 1 && ЧужиеПробелы::Пробел(text[at])
                                      ? QStringLiteral("«%1»").arg(ЧужиеПробелы::Имя(text[at]))
                                      : QStringLiteral("\"%1\"").arg(text.mid(at, length));
        const QString item = QStringLiteral("%1 %2").arg(
            character, placeOf(среда.описания(), РазобратьСтрокиВКавычках(lineAt(text, at))));
        if (found.contains(item))
            return true;
        if (found.size() == кНеБольше) {
            more = true;
            return false;
        }
        found << item;
        return true;
    });
    if (found.size() == 1)
        return QStringLiteral("Символ %1 нельзя записать в кодировке Windows-1251. Замените его и сохраните план снова.")
            .arg(found.front());
    return QStringLiteral("Символы нельзя записать в кодировке Windows-1251: %1%2. Замените их и сохраните план снова.")
        .arg(found.join(QStringLiteral("; ")), more ? QStringLiteral(" и другие") : QString());
}

}  // namespace

QString ПодписьНаСтранице(const QString& caption, const QString& key) {
    QString text = caption.trimmed();
    while (!text.isEmpty() && (text.front() == u'!' || text.front() == u'*' || text.front().isSpace()))
        text.remove(0, 1);
    while (text.endsWith(u':'))
        text.chop(1);
    text = text.trimmed();
    return text.isEmpty() ? key : text;
}

namespace {

template <typename Out>
void planLines(Out& out, СредаПлана& среда) {
    out.строка({МаркерПродукта, ВерсияФормата, ТекстВерсииПрограммы()});
    sectionLines(out, среда.план());
    rasterLines(out, среда);
    fieldLines(out, среда);
}

// The plan's lines as bytes handed to `give` piece by piece; false when they stopped, with
// `error` set when a character the code page cannot hold stopped them.
bool planBytes(СредаПлана& среда, const СтрокиВБайты::Выдача& give, QString* error) {
    if (!CodePage::windows1251Bytes()) {
        // The system's converter gave no usable table: the text is encoded whole by it.
        const QString text = ТекстПлана(среда);
        const std::optional<QByteArray> bytes = CodePage::encode(text);
        if (!bytes) {
            if (error)
                *error = НеКодируемыеСимволы(среда, text);
            return false;
        }
        return give(*bytes);
    }
    СтрокиВБайты out(give);
    planLines(out, среда);
    if (out.закончить())
        return true;
    if (out.недопустимый() && error)
        *error = НеКодируемыеСимволы(среда, ТекстПлана(среда));
    return false;
}

}  // namespace

QString ТекстПлана(СредаПлана& среда) {
    СтрокиВТекст out;
    planLines(out, среда);
    return std::move(out.текст());
}

bool МешаютТолькоЧужиеПробелы(СредаПлана& среда) {
    const QString text = ТекстПлана(среда);
    bool есть = false;
    bool только = true;
    обойтиНеКодируемые(text, [&](qsizetype at, qsizetype length) {
        есть = true;
        только = length == 1 && ЧужиеПробелы::Пробел(text[at]);
        return только;
    });
    return есть && только;
}

bool Записать(СредаПлана& среда, const QString& path, QString* error, QString* backup, QByteArray* hash) {
    if (backup)
        backup->clear();
    std::optional<ХешСодержимого> hashing;
    if (hash) {
        hash->clear();
        hashing.emplace();
    }
    КопииПлана& copies = КопииПлана::у(среда);
    // The pieces go to the temporary file of the atomic write as they are made.
    {
        AtomicFileWriter file(path);
        if (file.open()) {
            const bool written = planBytes(
                                     среда,
                                     [&](QByteArrayView piece) {
                                         if (hashing)
                                             hashing->добавить(piece.data(), static_cast<size_t>(piece.size()));
                                         return file.write(piece, error);
                                     },
                                     error) &&
                                 file.commit(error);
            if (written && hash)
                *hash = hashing->итог();
            // The marks of a save in place that was cut no longer say the plan is torn.
            if (written)
                copies.уладить(path);
            return written;
        }
    }
    // The folder takes no new file: the bytes are made whole and written in place after a
    // copy of the file is kept (or the folder's refusal is told).
    QByteArray bytes;
    if (!planBytes(
            среда,
            [&bytes](QByteArrayView piece) {
                bytes += piece;
                return true;
            },
            error))
        return false;
    QString copy;
    const bool written = copies.записатьИлиНаМесте(path, bytes, &copy, error);
    if (backup)
        *backup = copy;
    if (written && hash) {
        hashing->добавить(bytes.constData(), static_cast<size_t>(bytes.size()));
        *hash = hashing->итог();
    }
    return written;
}

}  // namespace ЗаписьПлана
