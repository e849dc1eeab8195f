#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/DesignationStore.h"
#include "geometry/PointRegistry.h"
#include "geometry/PointSet.h"
#include "coordimport/CoordinateImportTarget.h"
#include "geometry/InsertOptions.h"
#include "coordimport/CoordinateImportWindow.h"
#include "platform/LargeBuffers.h"

// One point of a file whose lines give no more than the place and the designation (text, CSV
// and tachymeter files), as it is kept from the reading to the writing: the drawing point is
// made of it only while its contour is normalised, numbered and written.
struct ЗаписьИмпорта {
    double X = 0;
    double Y = 0;
    QString Обозначение;
    // The contour key, as an index into ПрогонИмпортаТочек::КлючиКонтуров.
    int Ключ = 0;
    // The line of the file the point was read from (from 1; 0 when not known).
    int строка = 0;
};
// (A million points hold tens of megabytes of them: on huge pages where there are.)
using МассивЗаписей = std::vector<ЗаписьИмпорта, РазмещениеНаБольшихСтраницах<ЗаписьИмпорта>>;

// The work state of one coordinate import: the target, the chosen file and filter, the points
// and contour starts the reader leaves, the point registry of the plan when one number is
// given to coinciding points, and the answer of the default styles dialog. A reader leaves its
// points either as drawing points (Набор.ТочкиЧертежа, the readers that set more fields: MIF,
// DXF, office tables, object files) or as compact records (Записи), never both. Its dialogs are
// those of the window that started it.
struct ПрогонИмпортаТочек {
    // `стили`: the default styles the points of a drawing section receive, kept from run to run
    // by the window that starts runs (its styles dialog writes the ones it hands on), as it
    // keeps `параметры`; a run handed none (a reader's alone) keeps its own, the first defaults.
    ПрогонИмпортаТочек(ПараметрыВставки& параметры, ОкноИмпортаТочек& окно) : Параметры(параметры), m_window(&окно) {}
    ПрогонИмпортаТочек(ПараметрыВставки& параметры, СтилиТочекПоУмолчанию& стили, ОкноИмпортаТочек& окно)
        : Параметры(параметры), m_window(&окно), m_styles(&стили) {}

    ОкноИмпортаТочек& окно() const { return *m_window; }
    СтилиТочекПоУмолчанию& стили() { return m_styles ? *m_styles : m_ownStyles; }

    ПараметрыВставки& Параметры;
    ЦельИмпорта Цель;
    QString Путь;
    int ИндексФильтра = 1;
    // The last four characters of the file name in lower case (".txt").
    QString Расширение;
    // The drawing section's default styles were confirmed.
    bool СтилиПодтверждены = false;
    // ИмпортНумероватьКонтуры of a MIF file: its contours are numbered automatically.
    bool НумероватьКонтуры = false;
    QString КодРазделаУчастка;
    // Where the designations of the records are kept (those the file gives and the numbers
    // the import gives), a few large blocks for a million of them: the records, and the point
    // registry that numbering adds them to, live no longer than the run (and stand after it).
    ХранилищеОбозначений Обозначения;
    РеестрТочек ТочкиВсехТаблиц;
    // ТочкиЧертежа and НачалаКонтуров as the reader leaves them.
    НаборТочек Набор;
    // The points of a text, CSV or tachymeter file in the order of the file, then, after the
    // import, in the order they were written, numbered; and the contour keys they name, the
    // first of them empty. Contours begin in НачалаКонтуров as with drawing points.
    МассивЗаписей Записи;
    std::vector<QString> КлючиКонтуров{QString()};
    // The lines (or table rows) of the file, by number from 1, that the reader passed over
    // because their coordinates did not read; and where in the file they lie, when that is
    // more than the file ("лист \"Лист1\"").
    std::vector<int> ПропущенныеСтроки;
    // Why lines were passed over, by number, as a reader that knows its fields says it («строка 2
    // («н1;10;20»): в поле 1 (X) «н1» не читается как координата»: the first ПоказатьПричин of
    // them); and which fields it reads X and Y from («X читается из поля 1, Y — из поля 2, поля
    // разделены знаком «;»»), with what helps (the window where they are chosen): said when no
    // point was read at all.
    static constexpr size_t ПоказатьПричин = 30;
    std::vector<std::pair<int, QString>> ПричиныПропуска;
    QString ПоляКоординат;
    QString СоветПоПолям;
    // The lines passed over because they read two ways, each with its two readings.
    std::vector<std::pair<int, QString>> ДвоякиеСтроки;
    // What the reader left unread besides, each counted in the status after the points: the rows
    // that hold coordinates outside the rows read (above the first row chosen, below the last),
    // the columns that hold something and were not read («4 «Mt»», «D»), and the rows of the points
    // that lie far from the others (ОбластьТочек, найтиТочкиВдали); the reader's words on them,
    // said in the warning after the run.
    std::vector<int> непрочитанныеСтроки;
    QStringList непрочитанныеСтолбцы;
    std::vector<int> точкиВдали;
    QStringList замечания;
    QString МестоСтрок;
    // The name of the sheet a spreadsheet was read from, for the status.
    QString Лист;
    // A reader's warning that names the numbers the numbering gave its points: said by the common
    // end once the points are numbered (the points it names carry their row in СтрокаТаблицы).
    std::function<void(const МассивТочек&)> СказатьПослеНумерации;

    // The points read, drawing points or records.
    int ЧислоТочек() const { return static_cast<int>(Набор.ТочкиЧертежа.size() + Записи.size()); }
    int ИндексПоследнейТочки() const { return ЧислоТочек() - 1; }
    // Appends a point read from the file (the other fields empty) and returns it.
    ТочкаЧертежа& ДобавитьТочку(double x, double y, const QString& designation);
    // A contour begins with the next point.
    void НачатьКонтур() { Набор.НачалаКонтуров.push_back(ИндексПоследнейТочки() + 1); }
    // Line (row) `номер` of the file gives no point: its coordinates did not read (`причина` says
    // why, when the reader knows).
    void ПропуститьСтроку(int номер, QString причина = {}) {
        ПропущенныеСтроки.push_back(номер);
        if (!причина.isEmpty() && ПричиныПропуска.size() < ПоказатьПричин)
            ПричиныПропуска.emplace_back(номер, std::move(причина));
    }
    // Line `номер` gives no point: it reads two ways (`прочтения` says both).
    void ПропуститьДвоякую(int номер, QString прочтения) { ДвоякиеСтроки.emplace_back(номер, std::move(прочтения)); }
    // The point of line `номер` when both coordinates read, else the line passed over.
    void ТочкаСтроки(int номер, std::optional<double> x, std::optional<double> y, const QString& designation) {
        if (x && y)
            ДобавитьТочку(*x, *y, designation);
        else
            ПропуститьСтроку(номер);
    }

    // The same for the readers that keep compact records: the records appended carry the
    // contour key given last (КлючКонтура), empty until one is given.
    void ДобавитьЗапись(double x, double y, QString designation, int line = 0) {
        Записи.push_back({x, y, std::move(designation), m_ключ, line});
    }
    // A contour begins with the next record, under the key given.
    void НачатьКонтур(const QString& key) {
        НачатьКонтур();
        if (key != КлючиКонтуров[static_cast<size_t>(m_ключ)]) {
            КлючиКонтуров.push_back(key);
            m_ключ = static_cast<int>(КлючиКонтуров.size()) - 1;
        }
    }
    // The contour key of a record.
    const QString& КлючЗаписи(const ЗаписьИмпорта& record) const {
        return КлючиКонтуров[static_cast<size_t>(record.Ключ)];
    }

    // The rows of the points read that lie outside the range of the others (ОбластьТочек) into
    // точкиВдали: the records by their line, drawing points by СтрокаТаблицы.
    void найтиТочкиВдали();

    // The points as drawing points: those the reader left, or its records made into drawing
    // points (place, designation and contour key; the other fields empty), their designations
    // copied out of the run's store.
    МассивТочек Точки() const;

private:
    ОкноИмпортаТочек* m_window;
    СтилиТочекПоУмолчанию* m_styles = nullptr;
    СтилиТочекПоУмолчанию m_ownStyles;
    int m_ключ = 0;
};

// What a reader tells the command: go on to the common end, or the import has ended (the
// reader has said why).
enum class ИтогЧтения { Продолжить, Завершено };

// A reader of one kind of coordinate file: reads the file at `path` into the run's points and
// contour starts.
class ЧтениеФайлаКоординат {
public:
    virtual ~ЧтениеФайлаКоординат() = default;
    virtual ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) = 0;
};
