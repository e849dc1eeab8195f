#pragma once

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/CoordinateTextFile.h"
#include "coordimport/FileColumns.h"
#include "coordimport/TextImportForm.h"

// The readers of plain coordinate files. Each reads the whole file through ТекстФайлаКоординат
// and leaves its points as compact records of the run (ПрогонИмпортаТочек::Записи);
// a file that cannot be read gets a warning naming it and the reason, "Импорт не выполнен." in
// the status bar, and ends the import. Coordinates are read by ЧислоКоординаты; a line that
// should give a point but whose coordinates do not read (a heading, a typo, a missing field) is
// passed over by its number (ПрогонИмпортаТочек::ПропуститьСтроку), never taken as 0.

// Leica TC307 (.tob): blank-separated lines, designation, X, Y. The 2ТА5 tachymeter (.txt
// chosen under its filter): designation in the third field, X and Y in the fourth and fifth.
class ЧтениеТахеометра final : public ЧтениеФайлаКоординат {
public:
    // `полей`: the fields a line needs; `первое`: the field (from 1) of the designation, X and
    // Y following it.
    ЧтениеТахеометра(int полей, int первое) : m_полей(полей), m_первое(первое) {}
    static ЧтениеТахеометра TOB() { return {3, 1}; }
    static ЧтениеТахеометра ТА5() { return {5, 3}; }

    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
    void ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const;
    // The same over views of the file's lines.
    void ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, ПрогонИмпортаТочек& run) const;

private:
    int m_полей;
    int m_первое;
};

// CSV (.csv): lines split at Tab (when a line holds fields set apart by Tabs) or at ";", read by
// the columns their header names (after any title lines, which with the header give no point), or
// that their rows give (СтолбцыФайла; asked where they cannot tell), else X and Y in the first two
// fields; a designation column gives the points their designations.
class ЧтениеCSV final : public ЧтениеФайлаКоординат {
public:
    static inline const QString НетРазделителя = QStringLiteral(
        "Неверный формат файла: нет символа-разделителя. Должен быть либо символ ; (точка с запятой), либо символ "
        "Tab.");
    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
    ИтогЧтения ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const;
    ИтогЧтения ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, ПрогонИмпортаТочек& run) const;
};

// The dialog "Параметры импорта" of delimited text, as the reader sees it: shown for settings
// set n; `безОбозначений` when the designations are not read from the file. The settings
// confirmed, or nothing when cancelled.
class ДиалогИмпортаТекста {
public:
    virtual ~ДиалогИмпортаТекста() = default;
    virtual std::optional<НастройкиИмпортаТекста> Показать(int n, bool безОбозначений) = 0;
    // The separator the file uses, chosen when the dialog is next shown in place of the stored
    // one (null: the stored one stays).
    virtual void ПредложитьРазделитель(QChar separator) { m_разделительФайла = separator; }
    // The designation, X and Y columns the file has (СтолбцыТекста), shown when the dialog is next
    // shown in place of the stored ones (nothing: the stored ones stay).
    virtual void ПредложитьСтолбцы(std::optional<std::array<int, 3>> columns) { m_столбцыФайла = columns; }

protected:
    QChar m_разделительФайла;
    std::optional<std::array<int, 3>> m_столбцыФайла;
};
// The separator a delimited text uses: of the stored one, Tab, ";" and the blank, the one that sets
// apart the fields of the most lines; the stored one when none does better.
QChar РазделительТекста(const ТекстФайлаКоординат::Виды& lines, QChar stored);
// The columns of a delimited text under the separator and the blank switches of `settings`
// (СтолбцыФайла: its header's, else its data's, or the question where its rows cannot tell); its
// rows are its point lines, contour lines and blank lines left out.
СтолбцыФайла РазобратьТекст(const ТекстФайлаКоординат::Виды& lines, const НастройкиИмпортаТекста& settings);
// The designation, X and Y columns (from 1; 0 none) «Параметры импорта» proposes for a text whose
// columns were read (a question answered): those its header names or its rows give. Nothing (the
// columns of `settings` stand) where it found none, or where the engineer confirmed columns before
// (`сохранены`) that read the same X and Y from a file without a header.
std::optional<std::array<int, 3>> ПредложитьСтолбцыТекста(const СтолбцыФайла& found,
                                                          const НастройкиИмпортаТекста& settings, bool сохранены);
// What an import's window gives when it has no such dialog of its own: a dialog that says in one
// line that it is not available yet and is never confirmed.
ДиалогИмпортаТекста& недоступныйДиалогТекста();

// Delimited text (any other .txt): the settings of "Параметры импорта" (set 0), shown with the
// separator and the columns the file has (the question «Столбцы файла» put first where its rows
// cannot tell), say the separator and the designation, X and Y columns; a line without the
// separator is a contour line whose text keys the points after it; a line with the separator but
// fewer fields than the widest column is a point line that is passed over, by its number and why
// (ПричинаПропуска); a header before the first data line and the title lines above it are no
// point lines.
class ЧтениеТекста final : public ЧтениеФайлаКоординат {
public:
    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
    // The lines read under confirmed settings.
    static void ПрочитатьСтроки(const QStringList& lines, const НастройкиИмпортаТекста& settings,
                                ПрогонИмпортаТочек& run);
    static void ПрочитатьСтрокиФайла(const ТекстФайлаКоординат::Виды& lines, const НастройкиИмпортаТекста& settings,
                                ПрогонИмпортаТочек& run);
};
