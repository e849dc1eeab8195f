#include <QFileInfo>
#include <QString>

#include <pugixml.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "officetable/OfficeTable.h"

#include "platform/ZipArchive.h"

namespace {

// The largest part of a workbook that is read for its merges.
constexpr qint64 ПределЧасти = 64 * 1024 * 1024;

// A merged range: its first row and column and how many rows and columns it spans (from 1).
struct Объединение {
    int строка = 0;
    int столбец = 0;
    int строк = 1;
    int столбцов = 1;
};

std::optional<pugi::xml_document> ПрочитатьXml(const ZipArchive& zip, const QString& name) {
    const std::optional<QByteArray> bytes = zip.read(name, ПределЧасти);
    if (!bytes)
        return std::nullopt;
    std::optional<pugi::xml_document> document(std::in_place);
    if (!document->load_buffer(bytes->constData(), static_cast<size_t>(bytes->size()), pugi::parse_default))
        return std::nullopt;
    return document;
}

// The name of an element without its namespace prefix.
QString Имя(const pugi::xml_node& n) {
    const QString name = QString::fromUtf8(n.name());
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

pugi::xml_node Дочерний(const pugi::xml_node& parent, const char* local) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && Имя(c) == QLatin1String(local))
            return c;
    return {};
}

// An attribute by its name without the prefix.
QString Атрибут(const pugi::xml_node& n, const char* local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const QString name = QString::fromUtf8(a.name());
        const qsizetype colon = name.indexOf(u':');
        if ((colon < 0 ? name : name.mid(colon + 1)) == QLatin1String(local))
            return QString::fromUtf8(a.value());
    }
    return {};
}

// What reading a sheet's file gives: its merged ranges, its hidden rows (those of the table,
// in order) and whether a row, column, repeat or merge went beyond the largest sheet.
struct ЧтениеЛиста {
    std::vector<Объединение> merges;
    std::vector<int> hidden;
    std::vector<int> hiddenColumns;
    bool заПределами = false;
    // The rows of the table the CSV gave: hidden rows below it hold nothing to import.
    int rows = 0;

    // Rows first..first + count - 1 hidden.
    void скрыть(qint64 first, qint64 count) {
        for (qint64 r = first; r < first + count && r <= rows; ++r)
            hidden.push_back(static_cast<int>(r));
    }
    // Columns first..first + count - 1 hidden (a sheet's last columns hidden up to its edge
    // are all of them).
    void скрытьСтолбцы(qint64 first, qint64 count) {
        if (first + count - 1 > ПределСтолбцовЛиста) {
            заПределами = true;
            return;
        }
        for (qint64 c = first; c < first + count; ++c)
            hiddenColumns.push_back(static_cast<int>(c));
    }
    // A merge from row r and column c over `rows` rows and `columns` columns, unless it goes
    // beyond the largest sheet.
    void объединение(qint64 r, qint64 c, qint64 spanRows, qint64 spanColumns) {
        if (r + spanRows - 1 > ПределСтрокЛиста || c + spanColumns - 1 > ПределСтолбцовЛиста) {
            заПределами = true;
            return;
        }
        merges.push_back({static_cast<int>(r), static_cast<int>(c), static_cast<int>(spanRows),
                          static_cast<int>(spanColumns)});
    }
};

// A count of the file (a repeat, a span, a row number): `otherwise` when it is missing or no
// positive number; a number too long for 64 bits counts as beyond every limit.
qint64 Число(const QString& text, qint64 otherwise) {
    if (text.isEmpty())
        return otherwise;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        const QString digits = text.trimmed();
        const bool number = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        return number ? std::numeric_limits<qint64>::max() / 4 : otherwise;
    }
    return value > 0 ? std::min(value, std::numeric_limits<qint64>::max() / 4) : otherwise;
}

// A cell reference of a sheet ("AB12") as row and column; nothing for anything else.
std::optional<std::pair<qint64, qint64>> Ячейка(const QString& reference) {
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter())
        ++letters;
    const int column = ТаблицаОфиса::НомерСтолбца(reference.left(letters));
    const qint64 row = Число(reference.mid(letters), 0);
    if (column <= 0 || row <= 0)
        return std::nullopt;
    return std::pair<qint64, qint64>{row, column};
}

// The path of the first sheet of an .xlsx, as its workbook and the workbook's relations name it.
QString ПервыйЛистXlsx(const ZipArchive& zip) {
    const auto workbook = ПрочитатьXml(zip, QStringLiteral("xl/workbook.xml"));
    const auto relations = ПрочитатьXml(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !relations)
        return {};
    const pugi::xml_node sheets = Дочерний(Дочерний(*workbook, "workbook"), "sheets");
    const pugi::xml_node first = Дочерний(sheets, "sheet");
    const QString id = Атрибут(first, "id");
    if (id.isEmpty())
        return {};
    for (pugi::xml_node r = Дочерний(*relations, "Relationships").first_child(); r; r = r.next_sibling()) {
        if (Атрибут(r, "Id") != id)
            continue;
        const QString target = Атрибут(r, "Target");
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    return {};
}

// The hidden rows of an .xlsx sheet ("row" with "hidden" 1 or true; a row without its number
// follows the one before).
void СкрытыеXlsx(const pugi::xml_node& worksheet, ЧтениеЛиста& reading) {
    qint64 row = 0;
    for (pugi::xml_node n = Дочерний(worksheet, "sheetData").first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || Имя(n) != u"row")
            continue;
        row = Число(Атрибут(n, "r"), row + 1);
        if (row > ПределСтрокЛиста) {
            reading.заПределами = true;
            return;
        }
        const QString hidden = Атрибут(n, "hidden");
        if (hidden == u"1" || hidden == u"true")
            reading.скрыть(row, 1);
    }
}

// The hidden columns of an .xlsx sheet ("col" of "cols" with "hidden" 1 or true, over its
// columns "min" to "max").
void СкрытыеСтолбцыXlsx(const pugi::xml_node& worksheet, ЧтениеЛиста& reading) {
    for (pugi::xml_node cols = worksheet.first_child(); cols && !reading.заПределами; cols = cols.next_sibling()) {
        if (cols.type() != pugi::node_element || Имя(cols) != u"cols")
            continue;
        for (pugi::xml_node n = cols.first_child(); n && !reading.заПределами; n = n.next_sibling()) {
            if (n.type() != pugi::node_element || Имя(n) != u"col")
                continue;
            const QString hidden = Атрибут(n, "hidden");
            if (hidden != u"1" && hidden != u"true")
                continue;
            const qint64 first = Число(Атрибут(n, "min"), 0);
            const qint64 last = Число(Атрибут(n, "max"), first);
            if (first > 0 && last >= first)
                reading.скрытьСтолбцы(first, last - first + 1);
        }
    }
}

void ПрочитатьXlsx(const ZipArchive& zip, ЧтениеЛиста& reading) {
    const QString sheetPath = ПервыйЛистXlsx(zip);
    if (sheetPath.isEmpty())
        return;
    const auto sheet = ПрочитатьXml(zip, sheetPath);
    if (!sheet)
        return;
    const pugi::xml_node worksheet = Дочерний(*sheet, "worksheet");
    СкрытыеXlsx(worksheet, reading);
    СкрытыеСтолбцыXlsx(worksheet, reading);
    const pugi::xml_node list = Дочерний(worksheet, "mergeCells");
    for (pugi::xml_node m = list.first_child(); m && !reading.заПределами; m = m.next_sibling()) {
        if (m.type() != pugi::node_element || Имя(m) != u"mergeCell")
            continue;
        const QString ref = Атрибут(m, "ref");
        const auto from = Ячейка(ref.section(u':', 0, 0));
        const auto to = Ячейка(ref.section(u':', 1, 1));
        if (!from || !to || to->first < from->first || to->second < from->second)
            continue;
        reading.объединение(from->first, from->second, to->first - from->first + 1, to->second - from->second + 1);
    }
}

// The rows of an .ods table, however they are grouped (header rows, row groups), in order.
class ЧтениеOds {
public:
    explicit ЧтениеOds(ЧтениеЛиста& reading) : m_reading(reading) {}

    void строки(const pugi::xml_node& parent) {
        for (pugi::xml_node n = parent.first_child(); n && !m_reading.заПределами; n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            const QString name = Имя(n);
            if (name == u"table-row")
                строка(n);
            else if (name == u"table-column")
                столбец(n);
            else if (name == u"table-header-rows" || name == u"table-row-group" || name == u"table-rows" ||
                     name == u"table-header-columns" || name == u"table-column-group" || name == u"table-columns")
                строки(n);
        }
    }

private:
    // A column written once for several alike counts as all of them.
    void столбец(const pugi::xml_node& column) {
        const qint64 repeated = Число(Атрибут(column, "number-columns-repeated"), 1);
        const QString visibility = Атрибут(column, "visibility");
        if (visibility == u"collapse" || visibility == u"filter")
            m_reading.скрытьСтолбцы(m_column, repeated);
        m_column += repeated;
    }
    void строка(const pugi::xml_node& row) {
        // A row written once for several alike (empty ones, mostly) counts as all of them.
        const qint64 repeated = Число(Атрибут(row, "number-rows-repeated"), 1);
        if (m_row + repeated - 1 > ПределСтрокЛиста) {
            m_reading.заПределами = true;
            return;
        }
        const QString visibility = Атрибут(row, "visibility");
        if (visibility == u"collapse" || visibility == u"filter")
            m_reading.скрыть(m_row, repeated);
        qint64 column = 1;
        for (pugi::xml_node c = row.first_child(); c && !m_reading.заПределами; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            const QString name = Имя(c);
            if (name != u"table-cell" && name != u"covered-table-cell")
                continue;
            const qint64 rows = Число(Атрибут(c, "number-rows-spanned"), 1);
            const qint64 columns = Число(Атрибут(c, "number-columns-spanned"), 1);
            const qint64 cells = Число(Атрибут(c, "number-columns-repeated"), 1);
            if (column + cells - 1 > ПределСтолбцовЛиста) {
                m_reading.заПределами = true;
                return;
            }
            if (name == u"table-cell" && (rows > 1 || columns > 1))
                m_reading.объединение(m_row, column, rows, columns);
            column += cells;
        }
        m_row += repeated;
    }

    ЧтениеЛиста& m_reading;
    qint64 m_row = 1;
    qint64 m_column = 1;
};

void ПрочитатьOds(const ZipArchive& zip, ЧтениеЛиста& reading) {
    const auto content = ПрочитатьXml(zip, QStringLiteral("content.xml"));
    if (!content)
        return;
    const pugi::xml_node spreadsheet =
        Дочерний(Дочерний(Дочерний(*content, "document-content"), "body"), "spreadsheet");
    const pugi::xml_node table = Дочерний(spreadsheet, "table");
    if (!table)
        return;
    ЧтениеOds(reading).строки(table);
}

}  // namespace

namespace {

// The sheet's file read for its merges, hidden rows and columns; nothing for another file or
// one that cannot be read so.
std::optional<ЧтениеЛиста> ПрочитатьЛист(const QString& path, int rows) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"ods")
        return std::nullopt;
    const std::unique_ptr<ZipArchive> zip = ZipArchive::open(path);
    if (!zip)
        return std::nullopt;
    std::optional<ЧтениеЛиста> reading(std::in_place);
    reading->rows = rows;
    if (suffix == u"xlsx")
        ПрочитатьXlsx(*zip, *reading);
    else
        ПрочитатьOds(*zip, *reading);
    // A column a file names twice (ranges that overlap) is hidden once, and they come in order.
    std::vector<int>& columns = reading->hiddenColumns;
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return reading;
}

}  // namespace

std::vector<int> СкрытыеСтолбцыЛиста(const QString& path) {
    const std::optional<ЧтениеЛиста> reading = ПрочитатьЛист(path, 0);
    if (!reading || reading->заПределами)
        return {};
    return reading->hiddenColumns;
}

bool ОбъединенияЛиста(const QString& path, ТаблицаОфиса& table) {
    std::optional<ЧтениеЛиста> read = ПрочитатьЛист(path, table.ЧислоСтрок());
    if (!read)
        return true;
    ЧтениеЛиста& reading = *read;
    if (reading.заПределами)
        return false;
    table.СкрытыеСтроки = std::move(reading.hidden);
    table.СкрытыеСтолбцы = std::move(reading.hiddenColumns);
    std::map<std::pair<int, int>, ЗакрытаяЯчейка> covered;
    qint64 places = 0;
    for (const Объединение& m : reading.merges) {
        places += static_cast<qint64>(m.строк) * m.столбцов - 1;
        if (places > ЧтениеТаблицыОфиса::ПределЗакрытыхМест)
            return true;
    }
    for (const Объединение& m : reading.merges) {
        const ЗакрытаяЯчейка cover{table.Ячейка(m.строка, m.столбец), m.столбцов, m.столбец, m.строка};
        for (int r = m.строка; r < m.строка + m.строк; ++r)
            for (int c = m.столбец; c < m.столбец + m.столбцов; ++c)
                if (r != m.строка || c != m.столбец)
                    covered.emplace(std::pair{r, c}, cover);
    }
    table.Закрытые = std::move(covered);
    return true;
}
