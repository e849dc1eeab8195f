#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "coordimport/OfficeTable.h"
#include "coordimport/SheetMerges.h"

// Comma-separated, double quotes, UTF-8 (76), the first line, the cells' values rather than
// their shown text, the first sheet.
const QString ЧтениеТаблицыОфиса::ФорматЛиста =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,false,false,false,1");
const QString ЧтениеТаблицыОфиса::ФорматДокумента = QStringLiteral("html:HTML (StarWriter):UTF8");

namespace {
int& пределВремени() {
    static int ms = ЧтениеТаблицыОфиса::ПределВремениМс;
    return ms;
}
}  // namespace

int ЧтениеТаблицыОфиса::ПределВремени() { return пределВремени(); }
void ЧтениеТаблицыОфиса::УстановитьПределВремени(int ms) { пределВремени() = ms > 0 ? ms : ПределВремениМс; }

QString ЧтениеТаблицыОфиса::ТаблицаСлишкомВелика(const QString& fileName) {
    return QStringLiteral("Первая таблица документа \"%1\" слишком велика: объединенные ячейки в ней занимают "
                          "больше %2 мест. Таблица не прочитана. Разделите ее на части или уберите лишние "
                          "объединения ячеек.")
        .arg(fileName, QLocale(QLocale::Russian).toString(ПределЗакрытыхМест));
}

int ТаблицаОфиса::ЧислоСтолбцов() const {
    qsizetype widest = 0;
    for (const QStringList& row : Строки)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

QString ТаблицаОфиса::Ячейка(int r, int c) const {
    if (r < 1 || r > ЧислоСтрок())
        return {};
    return Строки[static_cast<size_t>(r - 1)].value(c - 1);
}

const ЗакрытаяЯчейка* ТаблицаОфиса::Закрыта(int r, int c) const {
    const auto found = Закрытые.find({r, c});
    return found == Закрытые.end() ? nullptr : &found->second;
}

bool ТаблицаОфиса::ПустаяСтрока(int r) const {
    if (r < 1 || r > ЧислоСтрок())
        return true;
    const QStringList& row = Строки[static_cast<size_t>(r - 1)];
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

int ТаблицаОфиса::НомерСтолбца(const QString& letters) {
    const QString text = letters.trimmed().toUpper();
    if (text.isEmpty() || text.size() > 3)
        return 0;
    int number = 0;
    for (const QChar c : text) {
        if (c < u'A' || c > u'Z')
            return 0;
        number = number * 26 + (c.unicode() - u'A' + 1);
    }
    return number;
}

QString ТаблицаОфиса::ЯчейкаЛиста(const QString& letters, int r) const {
    const int c = НомерСтолбца(letters);
    return c > 0 ? Ячейка(r, c) : QString();
}

ТаблицаОфиса ЧтениеТаблицыОфиса::ИзCsv(const QString& text) {
    ТаблицаОфиса table;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << cell;
            table.Строки.push_back(row);
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (any || !cell.isEmpty()) {
        row << cell;
        table.Строки.push_back(row);
    }
    return table;
}

namespace {

bool Элемент(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

const xmlNode* ПерваяТаблица(const xmlNode* node) {
    for (const xmlNode* n = node; n; n = n->next) {
        if (Элемент(n, "table"))
            return n;
        if (const xmlNode* inner = ПерваяТаблица(n->children))
            return inner;
    }
    return nullptr;
}

void ТекстДетей(const xmlNode* first, QString& out);

// The text of a node as HTML shows it: runs of blanks and line ends become one blank; a
// no-break space stays.
void ТекстУзла(const xmlNode* n, QString& out) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(n->content));
        for (const QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (!out.isEmpty() && !out.endsWith(u' '))
                    out += u' ';
            } else {
                out += c;
            }
        }
    } else if (Элемент(n, "br")) {
        out += u' ';
    } else if (n->type == XML_ELEMENT_NODE && !Элемент(n, "script") && !Элемент(n, "style")) {
        ТекстДетей(n->children, out);
    }
}

void ТекстДетей(const xmlNode* first, QString& out) {
    for (const xmlNode* n = first; n; n = n->next)
        ТекстУзла(n, out);
}

bool Абзац(const xmlNode* n) {
    static const char* names[] = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "pre"};
    return std::any_of(std::begin(names), std::end(names), [n](const char* name) { return Элемент(n, name); });
}

bool Обертка(const xmlNode* n) {
    static const char* names[] = {"div", "table", "thead", "tbody", "tfoot", "tr", "td", "th", "ul", "ol", "center"};
    return std::any_of(std::begin(names), std::end(names), [n](const char* name) { return Элемент(n, name); });
}

// The paragraphs of a node; text outside paragraphs gathers in `loose` and counts as one.
void АбзацыУзла(const xmlNode* n, QStringList& paragraphs, QString& loose) {
    if (Абзац(n)) {
        if (!loose.trimmed().isEmpty())
            paragraphs << loose.trimmed();
        loose.clear();
        QString text;
        ТекстДетей(n->children, text);
        paragraphs << text.trimmed();
    } else if (Обертка(n)) {
        for (const xmlNode* child = n->children; child; child = child->next)
            АбзацыУзла(child, paragraphs, loose);
    } else {
        ТекстУзла(n, loose);
    }
}

// A cell's text: its paragraphs joined by CR.
QString ТекстЯчейки(const xmlNode* cell) {
    QStringList paragraphs;
    QString loose;
    for (const xmlNode* n = cell->children; n; n = n->next)
        АбзацыУзла(n, paragraphs, loose);
    if (!loose.trimmed().isEmpty())
        paragraphs << loose.trimmed();
    return paragraphs.join(u'\r');
}

// A table row is never wider than this many grid columns.
constexpr int ПределСтолбцов = 1000;

// A span attribute of a cell ("rowspan", "colspan"): 1 when it is missing or no number, at most
// the limit (a document's tables have no more rows; a row is never that wide).
int Охват(const xmlNode* cell, const char* name, int limit) {
    xmlChar* value = xmlGetProp(cell, BAD_CAST name);
    if (!value)
        return 1;
    bool ok = false;
    const int span = QByteArray(reinterpret_cast<const char*>(value)).trimmed().toInt(&ok);
    xmlFree(value);
    return ok && span > 1 ? std::min(span, limit) : 1;
}

// A cell merged over rows, from the grid column where it starts: the rows still under it, the
// grid columns it is wide and its text.
struct ОхватСтрок {
    int Строк = 0;
    ЗакрытаяЯчейка Ячейка;
};

// What the reading of one table's rows carries from row to row: the cells merged from the rows
// above, by their grid column (from 0), and whether the places merged cells cover went past
// their limit (the rest of the table is then not read).
struct ЧтениеСтрок {
    std::map<int, ОхватСтрок> covered;
    bool слишкомВелика = false;
};

// The rows of a table by grid column: a merged cell's text stands in its first row and column,
// and each place it covers, to its right and in the rows below, is an empty cell known in the
// table's Закрытые, so that every later cell keeps its column. Each covered place counts against
// ЧтениеТаблицыОфиса::ПределЗакрытыхМест, whatever rows and columns it is made of: a cell merged
// over a thousand columns and as many rows as the document holds is refused at that limit.
void Строки(const xmlNode* node, ТаблицаОфиса& table, ЧтениеСтрок& reading) {
    std::map<int, ОхватСтрок>& covered = reading.covered;
    for (const xmlNode* n = node; n && !reading.слишкомВелика; n = n->next) {
        if (Элемент(n, "tr")) {
            // The cells merged from the rows above that cover this row, by their grid column (from
            // 0); those that go on below it are handed on.
            std::map<int, ОхватСтрок> above = std::move(covered);
            covered.clear();
            const int r = table.ЧислоСтрок() + 1;
            QStringList row;
            // `count` places of a merged cell at the row's end: empty cells it covers (none beyond
            // the widest row there can be).
            const auto coverPlaces = [&](int count, const ЗакрытаяЯчейка& cell) {
                for (int k = 0; k < count && row.size() < ПределСтолбцов; ++k) {
                    if (table.Закрытые.size() >= static_cast<size_t>(ЧтениеТаблицыОфиса::ПределЗакрытыхМест)) {
                        reading.слишкомВелика = true;
                        return;
                    }
                    row << QString();
                    table.Закрытые[{r, static_cast<int>(row.size())}] = cell;
                }
            };
            // The covered cells up to the grid column reached (all of them at the row's end); one
            // that a cell of the row already took the place of is only handed on.
            const auto coveredCells = [&](bool all) {
                while (!above.empty() && (all || above.begin()->first <= row.size())) {
                    const auto [start, span] = *above.begin();
                    above.erase(above.begin());
                    if (start >= row.size()) {
                        while (row.size() < start)
                            row << QString();
                        coverPlaces(span.Ячейка.Столбцов, span.Ячейка);
                    }
                    if (span.Строк > 1)
                        covered[start] = {span.Строк - 1, span.Ячейка};
                }
            };
            for (const xmlNode* c = n->children; c && !reading.слишкомВелика; c = c->next) {
                if (!Элемент(c, "td") && !Элемент(c, "th"))
                    continue;
                coveredCells(false);
                // A row is never wider than its limit, whether merged cells or plain ones filled it.
                if (row.size() >= ПределСтолбцов)
                    break;
                const int start = static_cast<int>(row.size());
                const ЗакрытаяЯчейка cell{ТекстЯчейки(c), Охват(c, "colspan", ПределСтолбцов), start + 1};
                row << cell.Текст;
                coverPlaces(cell.Столбцов - 1, cell);
                if (const int rows = Охват(c, "rowspan", 65536); rows > 1)
                    covered[start] = {rows - 1, cell};
            }
            coveredCells(true);
            table.Строки.push_back(row);
        } else if (Элемент(n, "thead") || Элемент(n, "tbody") || Элемент(n, "tfoot")) {
            Строки(n->children, table, reading);
        }
    }
}

// The grid columns of a table (its "col" elements, also inside "colgroup") narrower than a
// hundredth of the table: LibreOffice writes such a column ("0*") where the cell edges of two rows
// miss each other by a few twips. Nothing when the widths are not all given.
std::vector<bool> УзкиеСтолбцы(const xmlNode* table) {
    std::vector<double> widths;
    const auto column = [&widths](const xmlNode* col) {
        xmlChar* value = xmlGetProp(col, BAD_CAST "width");
        QByteArray width = value ? QByteArray(reinterpret_cast<const char*>(value)).trimmed() : QByteArray();
        xmlFree(value);
        while (width.endsWith('*') || width.endsWith('%'))
            width.chop(1);
        bool ok = false;
        const double w = width.toDouble(&ok);
        const int span = Охват(col, "span", ПределСтолбцов);
        for (int k = 0; k < span && widths.size() < static_cast<size_t>(ПределСтолбцов); ++k)
            widths.push_back(ok && w >= 0 ? w : -1);
    };
    for (const xmlNode* n = table->children; n; n = n->next) {
        if (Элемент(n, "col"))
            column(n);
        else if (Элемент(n, "colgroup"))
            for (const xmlNode* col = n->children; col; col = col->next)
                if (Элемент(col, "col"))
                    column(col);
    }
    double total = 0;
    for (const double w : widths) {
        if (w < 0)
            return {};
        total += w;
    }
    std::vector<bool> slivers;
    for (const double w : widths)
        slivers.push_back(total > 0 && w * 100 < total);
    return slivers;
}

// The output of a conversion under the fixed name "source"; a sheet written as
// "source-<sheet name>.csv" gives its name in `sheet`.
ИтогТаблицыОфиса Преобразовать(const QString& path, const QString& format, int timeoutMs, QByteArray& output,
                               QString* sheet = nullptr) {
    ИтогТаблицыОфиса result;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessera-table-XXXXXX"));
    const QString source = folder.filePath(QStringLiteral("source.") + QFileInfo(path).suffix().toLower());
    if (!folder.isValid() || !QFile::copy(path, source)) {
        result.Отказ = OfficeConverter::Failure::Failed;
        result.Ошибка = QStringLiteral("Не удается скопировать файл \"%1\" во временную папку.").arg(QFileInfo(path).fileName());
        return result;
    }
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const OfficeConverter::Result run = OfficeConverter::convert(
        {source}, format, folder.path(), timeoutMs > 0 ? timeoutMs : ЧтениеТаблицыОфиса::ПределВремени(), true);
    QString written = run.outputs.value(0);
    // A sheet chosen by its number is written as "source-<sheet name>.csv".
    if (written.isEmpty() && run.failure == OfficeConverter::Failure::NoOutput) {
        const QStringList named = QDir(folder.path()).entryList(
            {QStringLiteral("source-*.") + format.section(u':', 0, 0)}, QDir::Files);
        if (named.size() == 1) {
            written = folder.filePath(named.first());
            if (sheet)
                *sheet = QFileInfo(named.first()).completeBaseName().mid(QStringLiteral("source-").size());
        }
    }
    if (written.isEmpty()) {
        result.Отказ = run.failure == OfficeConverter::Failure::None ? OfficeConverter::Failure::Failed : run.failure;
        result.Ошибка = run.error;
        return result;
    }
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Отказ = OfficeConverter::Failure::NoOutput;
        result.Ошибка = QStringLiteral("LibreOffice не записал результат преобразования.");
        return result;
    }
    output = file.readAll();
    return result;
}

}  // namespace

std::optional<ТаблицаОфиса> ЧтениеТаблицыОфиса::ИзHtml(const QByteArray& html, bool* tooLarge) {
    if (tooLarge)
        *tooLarge = false;
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(html.constData(), static_cast<int>(html.size()), "table.html", "UTF-8", options), &xmlFreeDoc);
    if (!doc)
        return std::nullopt;
    const xmlNode* table = ПерваяТаблица(xmlDocGetRootElement(doc.get()));
    if (!table)
        return std::nullopt;
    ТаблицаОфиса result;
    ЧтениеСтрок reading;
    Строки(table->children, result, reading);
    if (reading.слишкомВелика) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    result.УбратьСтолбцы(УзкиеСтолбцы(table));
    return result;
}

namespace {

// The merged cells and hidden rows of a workbook into `table`: those of an .xls from the .xlsx
// LibreOffice makes of it (when it makes none, the table says that its merges are not known).
// False when the file goes beyond the largest sheet.
bool ОбъединенияФайла(const QString& path, int timeoutMs, ТаблицаОфиса& table) {
    if (QFileInfo(path).suffix().toLower() != u"xls")
        return ОбъединенияЛиста(path, table);
    QByteArray workbook;
    const ИтогТаблицыОфиса converted =
        Преобразовать(path, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), timeoutMs, workbook);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessera-table-XXXXXX"));
    const QString copy = folder.filePath(QStringLiteral("source.xlsx"));
    QFile file(copy);
    if (!converted.Удалось() || !folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(workbook) != workbook.size()) {
        table.ОбъединенияНеПрочитаны = true;
        return true;
    }
    file.close();
    return ОбъединенияЛиста(copy, table);
}

}  // namespace

QString ЧтениеТаблицыОфиса::ЛистЗаПределами(const QString& fileName) {
    return QStringLiteral("Первый лист файла \"%1\" не прочитан: номера его строк и столбцов, их повторы или "
                          "объединенные ячейки выходят за пределы листа (%2 строк, %3 столбца).")
        .arg(fileName, QLocale(QLocale::Russian).toString(ПределСтрокЛиста),
             QLocale(QLocale::Russian).toString(ПределСтолбцовЛиста));
}

ИтогТаблицыОфиса ЧтениеТаблицыОфиса::Лист(const QString& path, int timeoutMs) {
    QByteArray csv;
    QString sheet;
    ИтогТаблицыОфиса result = Преобразовать(path, ФорматЛиста, timeoutMs, csv, &sheet);
    if (!result.Удалось())
        return result;
    result.Таблица = ИзCsv(QString::fromUtf8(csv));
    if (!ОбъединенияФайла(path, timeoutMs, *result.Таблица)) {
        result.Таблица.reset();
        result.Отказ = OfficeConverter::Failure::Failed;
        result.Ошибка = ЛистЗаПределами(QFileInfo(path).fileName());
        return result;
    }
    result.Лист = sheet;
    return result;
}

ИтогТаблицыОфиса ЧтениеТаблицыОфиса::Документ(const QString& path, int timeoutMs) {
    QByteArray html;
    ИтогТаблицыОфиса result = Преобразовать(path, ФорматДокумента, timeoutMs, html);
    if (!result.Удалось())
        return result;
    bool tooLarge = false;
    result.Таблица = ИзHtml(html, &tooLarge);
    if (tooLarge) {
        result.Отказ = OfficeConverter::Failure::Failed;
        result.Ошибка = ТаблицаСлишкомВелика(QFileInfo(path).fileName());
    }
    return result;
}
