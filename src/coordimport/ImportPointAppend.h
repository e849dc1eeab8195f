#pragma once

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "coordimport/CoordinateImportRun.h"

// The point a drawing reader (MIF, DXF) is about to append and what goes with it.
struct ТекущаяТочкаИмпорта {
    double X = 0;
    double Y = 0;
    // Above 0 only while the centre of an ellipse is appended.
    double Радиус = 0;
    QString Имя;
    QString Контур;
    QString Примечание;
    // The contour is an open line: its points are neither normalised nor closed.
    bool ОткрытаяЛиния = false;
};

// ДобавитьТочкуИмпорта, the append step the MIF and DXF readers share, over one run: drops a
// point that repeats the previous point of its contour, gives a point under "one number" the
// designation of the plan's point on the same place (coordinates rounded to 0.01), and enters
// every appended point into the plan's point registry. Places are looked up through hashes.
class ДобавлениеТочекИмпорта {
public:
    // `mif`: the file is a MIF file (contour key and note are taken; for DXF only the mark).
    ДобавлениеТочекИмпорта(ПрогонИмпортаТочек& run, bool mif);

    ТекущаяТочкаИмпорта Текущая;

    // Appends the current point; false when it repeated the previous one.
    bool Добавить();
    // A new contour begins with the next point.
    void НачатьКонтур() { m_run.НачатьКонтур(); }

    // The indices of the appended points standing exactly on (x, y), in order.
    const std::vector<int>& НаМесте(double x, double y);
    // A point the caller appended to the run itself is entered into the look-up by place.
    void УчестьДобавленную();

    ПрогонИмпортаТочек& прогон() { return m_run; }

private:
    struct Место {
        std::uint64_t x;
        std::uint64_t y;
        bool operator==(const Место&) const = default;
    };
    struct ХешМеста {
        size_t operator()(const Место& m) const noexcept;
    };
    static Место место(double x, double y);
    void Запомнить(int index);

    ПрогонИмпортаТочек& m_run;
    bool m_mif;
    // Built on the first look-up by place, then kept up to date.
    bool m_индексПостроен = false;
    std::unordered_map<Место, std::vector<int>, ХешМеста> m_поМесту;
};
