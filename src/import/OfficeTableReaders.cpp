/*
 * Imports points from a table in a Word document or on an Excel sheet. Both readers first let the
 * user choose columns and rows, then convert the file to a plain table, then walk its rows and add
 * a point for each row that is not empty. Asking first means that a cancelled dialog costs no
 * conversion. The Word reader addresses columns by number, the Excel reader by letters, and the
 * two judge an empty row differently.
 */
#include "import/OfficeTableReaders.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

const QString НеВыполнен = QStringLiteral("Импорт не выполнен.");

void Предупредить(const QString& text) {
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
}

// A conversion that failed is said in a warning; the import ends.
ИтогЧтения Отказ(const ИтогТаблицыОфиса& converted) {
    statusSink().showStatus(НеВыполнен);
    Предупредить(converted.Ошибка);
    return ИтогЧтения::Завершено;
}

// A word-processor cell's text without its paragraph marks and end-of-cell marks.
QString ТекстЯчейкиWord(QString text) {
    text.remove(QChar(13));
    text.remove(QChar(7));
    return text;
}

// A coordinate of a word-processor cell: "," read as ".", no-break spaces dropped.
QString ТекстКоординаты(QString text) {
    // "1 234,5" with a no-break space between the thousands becomes "1234.5".
    text = ТекстЯчейкиWord(std::move(text));
    text.replace(u',', u'.');
    text.remove(QChar(0xA0));
    return text;
}

}  // namespace

ИтогЧтения ЧтениеТаблицыWord::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    НастройкиИмпортаТаблиц& settings = настройкиИмпортаТаблиц();
    if (!диалогТаблицы().ПоказатьСтолбцы(РежимТаблицы::Word, settings)) {
        statusSink().showStatus(НеВыполнен);
        return ИтогЧтения::Завершено;
    }
    const ИтогТаблицыОфиса converted = ЧтениеТаблицыОфиса::Документ(path);
    if (!converted.Удалось())
        return Отказ(converted);
    ПрочитатьТаблицу(converted.Таблица, settings, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТаблицыWord::ПрочитатьТаблицу(const std::optional<ТаблицаОфиса>& table, НастройкиИмпортаТаблиц& settings,
                                          ПрогонИмпортаТочек& run) {
    // A document without a table only brings a warning; Прочитать still returns Продолжить, with
    // no points added. The same holds for the three size checks below.
    if (!table) {
        Предупредить(НетТаблиц);
        return;
    }
    const int rows = table->ЧислоСтрок();
    const int columns = table->ЧислоСтолбцов();
    const auto [xColumn, yColumn, nameColumn] = settings.ИмпортWordСтолбцы;
    const int first = settings.ИмпортТаблицыСтроки[0];
    if (rows < first) {
        Предупредить(МалоСтрок);
        return;
    }
    if (xColumn > columns) {
        Предупредить(МалоСтолбцовX);
        return;
    }
    if (yColumn > columns) {
        Предупредить(МалоСтолбцовY);
        return;
    }
    // The setting itself is changed, and the caller passes the shared settings: for a table of 12
    // rows a last row of 40 becomes 12 and stays so.
    if (rows < settings.ИмпортТаблицыСтроки[1])
        settings.ИмпортТаблицыСтроки[1] = rows;
    // In spite of the option's name, an empty row does not end the reading here: it is skipped,
    // and the rows run on to the table's end.
    const int last = settings.ИмпортДоПустойСтроки ? rows : settings.ИмпортТаблицыСтроки[1];
    for (int r = std::max(first, 1); r <= last; ++r) {
        const QString x = ТекстКоординаты(table->Ячейка(r, xColumn));
        const QString y = ТекстКоординаты(table->Ячейка(r, yColumn));
        // An empty row is no point at (0, 0).
        if (ОбрезатьПробелы(x).isEmpty() && ОбрезатьПробелы(y).isEmpty())
            continue;
        // Column 0 means that no designation column was chosen.
        const QString name = nameColumn > 0 ? ТекстЯчейкиWord(table->Ячейка(r, nameColumn)) : QString();
        run.ДобавитьТочку(ЧислоТекста(x), ЧислоТекста(y), name);
    }
}

ИтогЧтения ЧтениеТаблицыExcel::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    НастройкиИмпортаТаблиц& settings = настройкиИмпортаТаблиц();
    if (!диалогТаблицы().ПоказатьСтолбцы(РежимТаблицы::Excel, settings)) {
        statusSink().showStatus(НеВыполнен);
        return ИтогЧтения::Завершено;
    }
    const ИтогТаблицыОфиса converted = ЧтениеТаблицыОфиса::Лист(path);
    if (!converted.Удалось())
        return Отказ(converted);
    // A conversion that succeeds without giving a table is no error: no points are added and the
    // import goes on.
    if (converted.Таблица)
        ПрочитатьЛист(*converted.Таблица, settings, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТаблицыExcel::ПрочитатьЛист(const ТаблицаОфиса& sheet, const НастройкиИмпортаТаблиц& settings,
                                        ПрогонИмпортаТочек& run) {
    const auto& [xLetters, yLetters, nameLetters] = settings.ИмпортExcelСтолбцы;
    const bool toEmpty = settings.ИмпортДоПустойСтроки;
    // Under "до пустой строки" the first empty row ends the reading; past the sheet's last row
    // every row is empty.
    const int last = toEmpty ? sheet.ЧислоСтрок() + 1 : settings.ИмпортТаблицыСтроки[1];
    for (int r = std::max(settings.ИмпортТаблицыСтроки[0], 1); r <= last; ++r) {
        const QString y = sheet.ЯчейкаЛиста(yLetters, r);
        const QString name = sheet.ЯчейкаЛиста(nameLetters, r);
        // X is not consulted, so a row that holds only an X counts as empty. Under "до пустой
        // строки", rows 2 to 5 filled and row 6 empty end the reading at 6; with a fixed last row,
        // the gap is passed over and reading continues.
        if (y.isEmpty() && name.isEmpty()) {
            if (toEmpty)
                break;
            continue;
        }
        QString x = sheet.ЯчейкаЛиста(xLetters, r);
        QString yText = y;
        // A decimal comma becomes a point before the text is read as a number, so "12,5" is passed
        // on as "12.5".
        x.replace(u',', u'.');
        yText.replace(u',', u'.');
        run.ДобавитьТочку(ЧислоТекста(x), ЧислоТекста(yText), name);
    }
}
