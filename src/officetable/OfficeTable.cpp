/*
 * Reads a table from a spreadsheet or a text document by letting LibreOffice convert a temporary
 * copy, to CSV for a sheet and to HTML for a document, and parsing the output. Both readers go
 * through Преобразовать, which yields either the output bytes or a failure with its message. A
 * sheet needs a second step, because CSV carries no merged cells: ОбъединенияФайла adds them to
 * the table already parsed. The table's accessors count rows and columns from 1 and answer a
 * position outside the table with an empty string.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>

#include "officetable/OfficeTable.h"

// Comma-separated, double quotes, UTF-8 (76), the first line, the cells' values rather than
// their shown text, the first sheet.
const QString ЧтениеТаблицыОфиса::ФорматЛиста =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,false,false,false,1");
const QString ЧтениеТаблицыОфиса::ФорматДокумента = QStringLiteral("html:HTML (StarWriter):UTF8");

namespace {
// One value shared by the conversions that are given no positive timeout of their own.
int& пределВремени() {
    static int ms = ЧтениеТаблицыОфиса::ПределВремениМс;
    return ms;
}
}  // namespace

int ЧтениеТаблицыОфиса::ПределВремени() { return пределВремени(); }
// Zero or a negative number restores the default limit.
void ЧтениеТаблицыОфиса::УстановитьПределВремени(int ms) { пределВремени() = ms > 0 ? ms : ПределВремениМс; }

QString ЧтениеТаблицыОфиса::ТаблицаСлишкомВелика(const QString& fileName) {
    return QStringLiteral("Первая таблица документа \"%1\" слишком велика: объединенные ячейки в ней занимают "
                          "больше %2 мест. Таблица не прочитана. Разделите ее на части или уберите лишние "
                          "объединения ячеек.")
        .arg(fileName, QLocale(QLocale::Russian).toString(ПределЗакрытыхМест));
}

// Rows may differ in length, as ИзCsv stores each one as it came, so the widest row sets the
// count.
int ТаблицаОфиса::ЧислоСтолбцов() const {
    qsizetype widest = 0;
    for (const QStringList& row : Строки)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

QString ТаблицаОфиса::Ячейка(int r, int c) const {
    if (r < 1 || r > ЧислоСтрок())
        return {};
    // value() gives an empty string for an index outside the row, so short rows need no padding
    // and column 0 (index -1) does no harm.
    return Строки[static_cast<size_t>(r - 1)].value(c - 1);
}

// The pointer leads into the table's own data, so it must not be used after the table is gone.
const ЗакрытаяЯчейка* ТаблицаОфиса::Закрыта(int r, int c) const {
    const auto found = Закрытые.find({r, c});
    return found == Закрытые.end() ? nullptr : &found->second;
}

bool ТаблицаОфиса::ПустаяСтрока(int r) const {
    // A row outside the table counts as empty, like one whose cells hold only white space.
    if (r < 1 || r > ЧислоСтрок())
        return true;
    const QStringList& row = Строки[static_cast<size_t>(r - 1)];
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

int ТаблицаОфиса::НомерСтолбца(const QString& letters) {
    const QString text = letters.trimmed().toUpper();
    // The limit of three letters keeps the number small: "ZZZ" gives 18278.
    if (text.isEmpty() || text.size() > 3)
        return 0;
    int number = 0;
    for (const QChar c : text) {
        if (c < u'A' || c > u'Z')
            return 0;
        // The letters are digits from 1 to 26 with no zero, so "Z" is 26, "AA" is 27 and "AB" is 1
        // * 26 + 2 = 28.
        number = number * 26 + (c.unicode() - u'A' + 1);
    }
    return number;
}

QString ТаблицаОфиса::ЯчейкаЛиста(const QString& letters, int r) const {
    const int c = НомерСтолбца(letters);
    return c > 0 ? Ячейка(r, c) : QString();
}

// One pass with a flag for being inside quotes, where commas and line breaks are plain text and a
// doubled quote stands for one. The line a,"b ""c""" gives the two cells a and b "c".
ТаблицаОфиса ЧтениеТаблицыОфиса::ИзCsv(const QString& text) {
    ТаблицаОфиса table;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Tells whether the current line has begun. Without it, a text ending in a line break would
    // gain an empty last row, or a last line holding only "" would be lost.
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
            // CR LF is one line break, not two; a lone CR or LF ends the row as well. A blank line
            // becomes a row with one empty cell.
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
    // The last line may lack its line break. A quote left open also ends here, with the text read
    // so far as the last cell.
    if (any || !cell.isEmpty()) {
        row << cell;
        table.Строки.push_back(row);
    }
    return table;
}

namespace {

// The output of a conversion under the fixed name "source"; a sheet written as
// "source-<sheet name>.csv" gives its name in `sheet`.
ИтогТаблицыОфиса Преобразовать(const QString& path, const QString& format, int timeoutMs, QByteArray& output,
                               QString* sheet = nullptr) {
    ИтогТаблицыОфиса result;
    // The folder and its files are deleted when this function returns, so the result is handed
    // back as bytes and not as a path.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessera-table-XXXXXX"));
    const QString source = folder.filePath(QStringLiteral("source.") + QFileInfo(path).suffix().toLower());
    if (!folder.isValid() || !QFile::copy(path, source)) {
        result.Отказ = OfficeConverter::Failure::Failed;
        result.Ошибка = QStringLiteral("Не удается скопировать файл \"%1\" во временную папку.").arg(QFileInfo(path).fileName());
        return result;
    }
    // A copy takes over the original's permissions; this gives the owner write access even when
    // the original is read-only.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const OfficeConverter::Result run = OfficeConverter::convert(
        {source}, format, folder.path(), timeoutMs > 0 ? timeoutMs : ЧтениеТаблицыОфиса::ПределВремени(), true);
    QString written = run.outputs.value(0);
    // A sheet chosen by its number is written as "source-<sheet name>.csv".
    if (written.isEmpty() && run.failure == OfficeConverter::Failure::NoOutput) {
        // The part of the format before its first colon is the file extension, "csv" for
        // ФорматЛиста.
        const QStringList named = QDir(folder.path()).entryList(
            {QStringLiteral("source-*.") + format.section(u':', 0, 0)}, QDir::Files);
        // With several matching files the right one is unknown, so none is taken. A single
        // "source-A.1.csv" gives the sheet name "A.1", since completeBaseName cuts only the last
        // suffix.
        if (named.size() == 1) {
            written = folder.filePath(named.first());
            if (sheet)
                *sheet = QFileInfo(named.first()).completeBaseName().mid(QStringLiteral("source-").size());
        }
    }
    if (written.isEmpty()) {
        // No output without a reported failure still becomes Failed, so the caller does not go on
        // to parse empty bytes.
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
    // Преобразовать has already deleted its own folder, so the workbook's bytes need a new file
    // for ОбъединенияЛиста to read.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessera-table-XXXXXX"));
    const QString copy = folder.filePath(QStringLiteral("source.xlsx"));
    QFile file(copy);
    if (!converted.Удалось() || !folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(workbook) != workbook.size()) {
        // True is returned even so, because false would make Лист throw away the cell values it
        // already has.
        table.ОбъединенияНеПрочитаны = true;
        return true;
    }
    // Closing writes out what is still buffered before the file is read again by its path.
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
    // The timeout applies to each conversion separately, so an .xls, which is converted twice, can
    // take about double the time.
    if (!ОбъединенияФайла(path, timeoutMs, *result.Таблица)) {
        // The parsed values are dropped too, so a failed result carries no table without its
        // merges.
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
    // The conversion itself succeeded, so a table over the limit has to be turned into a failure
    // here.
    if (tooLarge) {
        result.Отказ = OfficeConverter::Failure::Failed;
        result.Ошибка = ТаблицаСлишкомВелика(QFileInfo(path).fileName());
    }
    return result;
}
