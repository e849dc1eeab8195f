/*
 * Finds the merged cells of a workbook's first sheet by opening the .xlsx or .ods as a zip and
 * walking its XML, then records each place they cover in a table that has already been read.
 * ОбъединенияЛиста chooses the reader by file suffix, and both readers return the same kind of
 * list of 1-based rectangles, so the step that marks covered places is shared. The XML helpers
 * compare names without their namespace prefix, so the prefix a file happens to use does not
 * matter. A part that cannot be read or parsed gives an empty list rather than an error.
 */
#include <QFileInfo>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "coordimport/SheetMerges.h"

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
    // Built in place and moved out on return, because a pugixml document cannot be copied.
    std::optional<pugi::xml_document> document(std::in_place);
    // load_buffer takes its own copy of the bytes, so `bytes` may go at the end of this function.
    // Nodes live only as long as their document, so callers must keep the returned value in a
    // local while they walk it.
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

// The first child element with this local name, or a null node. pugixml lets a null node be asked
// for children and gives null again, so lookups can be chained and tested once at the end.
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
    // An absent attribute reads as empty text: Число turns it into its default and Ячейка into
    // nothing.
    return {};
}

// A positive integer, else `otherwise`: "3" gives 3, while "", "0", "-2" and a number too large
// for int give the default. With a default of 1, repeats and spans are at least 1, so the position
// always moves on.
int Число(const QString& text, int otherwise) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : otherwise;
}

// A cell reference of a sheet ("AB12") as row and column; nothing for anything else.
std::optional<std::pair<int, int>> Ячейка(const QString& reference) {
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter())
        ++letters;
    // For "AB12" `letters` is 2: "AB" goes to the column and "12" to the row. Text without a row
    // number, such as "A", fails the toInt below.
    const int column = ТаблицаОфиса::НомерСтолбца(reference.left(letters));
    bool ok = false;
    const int row = reference.mid(letters).toInt(&ok);
    if (column <= 0 || !ok || row <= 0)
        return std::nullopt;
    return std::pair{row, column};
}

// The path of the first sheet of an .xlsx, as its workbook and the workbook's relations name it.
QString ПервыйЛистXlsx(const ZipArchive& zip) {
    const auto workbook = ПрочитатьXml(zip, QStringLiteral("xl/workbook.xml"));
    const auto relations = ПрочитатьXml(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !relations)
        return {};
    const pugi::xml_node sheets = Дочерний(Дочерний(*workbook, "workbook"), "sheets");
    const pugi::xml_node first = Дочерний(sheets, "sheet");
    // This matches the prefixed relationship id ("r:id"); "sheetId" is a different local name and
    // is not taken for it.
    const QString id = Атрибут(first, "id");
    if (id.isEmpty())
        return {};
    for (pugi::xml_node r = Дочерний(*relations, "Relationships").first_child(); r; r = r.next_sibling()) {
        if (Атрибут(r, "Id") != id)
            continue;
        const QString target = Атрибут(r, "Target");
        // A target with a leading slash counts from the root of the package, others from the
        // workbook's folder: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    return {};
}

std::vector<Объединение> ОбъединенияXlsx(const ZipArchive& zip) {
    std::vector<Объединение> merges;
    const QString sheetPath = ПервыйЛистXlsx(zip);
    if (sheetPath.isEmpty())
        return merges;
    const auto sheet = ПрочитатьXml(zip, sheetPath);
    if (!sheet)
        return merges;
    const pugi::xml_node list = Дочерний(Дочерний(*sheet, "worksheet"), "mergeCells");
    for (pugi::xml_node m = list.first_child(); m; m = m.next_sibling()) {
        if (m.type() != pugi::node_element || Имя(m) != u"mergeCell")
            continue;
        const QString ref = Атрибут(m, "ref");
        const auto from = Ячейка(ref.section(u':', 0, 0));
        const auto to = Ячейка(ref.section(u':', 1, 1));
        // A reference without a colon has an empty second part and is skipped here, as is a range
        // whose end lies before its start; the spans below are therefore at least 1.
        if (!from || !to || to->first < from->first || to->second < from->second)
            continue;
        // Both ends are inclusive, hence the + 1: "A2:B4" gives row 2, column 1, 3 rows and 2
        // columns.
        merges.push_back({from->first, from->second, to->first - from->first + 1, to->second - from->second + 1});
    }
    return merges;
}

// The rows of an .ods table, however they are grouped (header rows, row groups), in order.
class ЧтениеOds {
public:
    std::vector<Объединение> merges;

    // Recurses into the row groups, while m_row runs on across them, so a row's number does not
    // depend on how deeply it is nested.
    void строки(const pugi::xml_node& parent) {
        for (pugi::xml_node n = parent.first_child(); n && m_row <= m_rowLimit; n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            const QString name = Имя(n);
            if (name == u"table-row")
                строка(n);
            else if (name == u"table-header-rows" || name == u"table-row-group" || name == u"table-rows")
                строки(n);
        }
    }

private:
    void строка(const pugi::xml_node& row) {
        const int repeated = Число(Атрибут(row, "number-rows-repeated"), 1);
        int column = 1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            const QString name = Имя(c);
            if (name != u"table-cell" && name != u"covered-table-cell")
                continue;
            const int rows = Число(Атрибут(c, "number-rows-spanned"), 1);
            const int columns = Число(Атрибут(c, "number-columns-spanned"), 1);
            // A covered cell takes up its column but starts no merge; only the cell that carries
            // the spans is recorded, at the position reached before its own repeats are added.
            if (name == u"table-cell" && (rows > 1 || columns > 1))
                merges.push_back({m_row, column, rows, columns});
            column += Число(Атрибут(c, "number-columns-repeated"), 1);
            // The cells past the limit are left, but the row is still counted below, so the
            // numbers of later rows stay right.
            if (column > m_columnLimit)
                break;
        }
        // A row written once for several alike (empty ones, mostly) counts as all of them.
        m_row += repeated;
    }

    static constexpr int m_rowLimit = 1048576;
    static constexpr int m_columnLimit = 16384;
    // The 1-based number of the next row to read. It is not reset, so one object reads one table.
    int m_row = 1;
};

std::vector<Объединение> ОбъединенияOds(const ZipArchive& zip) {
    const auto content = ПрочитатьXml(zip, QStringLiteral("content.xml"));
    if (!content)
        return {};
    const pugi::xml_node spreadsheet =
        Дочерний(Дочерний(Дочерний(*content, "document-content"), "body"), "spreadsheet");
    // The first table only; a null node from any step above ends in the check below.
    const pugi::xml_node table = Дочерний(spreadsheet, "table");
    if (!table)
        return {};
    ЧтениеOds reading;
    reading.строки(table);
    return reading.merges;
}

}  // namespace

void ОбъединенияЛиста(const QString& path, ТаблицаОфиса& table) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"ods")
        return;
    const std::unique_ptr<ZipArchive> zip = ZipArchive::open(path);
    if (!zip)
        return;
    const std::vector<Объединение> merges = suffix == u"xlsx" ? ОбъединенияXlsx(*zip) : ОбъединенияOds(*zip);
    std::map<std::pair<int, int>, ЗакрытаяЯчейка> covered;
    // Places are counted before any are stored, in 64 bits, so that a huge span cannot overflow
    // the product or fill the map. A merge of 3 rows by 2 columns adds 5, its first cell not being
    // covered.
    qint64 places = 0;
    for (const Объединение& m : merges) {
        places += static_cast<qint64>(m.строк) * m.столбцов - 1;
        if (places > ЧтениеТаблицыОфиса::ПределЗакрытыхМест)
            return;
    }
    for (const Объединение& m : merges) {
        // The text comes from `table`, so the table must hold its cells before this is called.
        const ЗакрытаяЯчейка cover{table.Ячейка(m.строка, m.столбец), m.столбцов};
        // A merge at row 2, column 1 over 3 rows marks (3, 1) and (4, 1) with the text of (2, 1).
        // Where merges overlap, emplace keeps the earlier one.
        for (int r = m.строка; r < m.строка + m.строк; ++r)
            for (int c = m.столбец; c < m.столбец + m.столбцов; ++c)
                if (r != m.строка || c != m.столбец)
                    covered.emplace(std::pair{r, c}, cover);
    }
    // The map is built aside and replaces the old one whole, even when no merges were found; the
    // early returns above leave the old one in place.
    table.Закрытые = std::move(covered);
}
