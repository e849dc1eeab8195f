#pragma once

#include "geometry/PointRegistry.h"
#include "geometry/PointSet.h"
#include "import/CoordinateImportTarget.h"
#include "import/CoordinateImportWindow.h"

#include <QString>

#include <optional>
#include <vector>

struct ПараметрыВставки;

// The work state of one coordinate import: the target, the chosen file and filter, the points
// and contour starts the reader leaves, the point registry of the plan when one number is
// given to coinciding points, and the answer of the default styles dialog. Its dialogs are
// those of the window that started it.
struct ПрогонИмпортаТочек {
    ПрогонИмпортаТочек(ПараметрыВставки& параметры, ОкноИмпортаТочек& окно) : Параметры(параметры), m_window(&окно) {}

    ОкноИмпортаТочек& окно() const { return *m_window; }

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
    РеестрТочек ТочкиВсехТаблиц;
    // ТочкиЧертежа and НачалаКонтуров as the reader leaves them.
    НаборТочек Набор;
    // The lines (or table rows) of the file, by number from 1, that the reader passed over
    // because their coordinates did not read; and where in the file they lie, when that is
    // more than the file ("лист \"Лист1\"").
    std::vector<int> ПропущенныеСтроки;
    QString МестоСтрок;
    // The name of the sheet a spreadsheet was read from, for the status.
    QString Лист;

    int ИндексПоследнейТочки() const { return static_cast<int>(Набор.ТочкиЧертежа.size()) - 1; }
    // Appends a point read from the file (the other fields empty) and returns it.
    ТочкаЧертежа& ДобавитьТочку(double x, double y, const QString& designation);
    // A contour begins with the next point.
    void НачатьКонтур() { Набор.НачалаКонтуров.push_back(ИндексПоследнейТочки() + 1); }
    // Line (row) `номер` of the file gives no point: its coordinates did not read.
    void ПропуститьСтроку(int номер) { ПропущенныеСтроки.push_back(номер); }
    // The point of line `номер` when both coordinates read, else the line passed over.
    void ТочкаСтроки(int номер, std::optional<double> x, std::optional<double> y, const QString& designation) {
        if (x && y)
            ДобавитьТочку(*x, *y, designation);
        else
            ПропуститьСтроку(номер);
    }

private:
    ОкноИмпортаТочек* m_window;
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
