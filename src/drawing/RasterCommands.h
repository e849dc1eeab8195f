#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "plan/SectionRasters.h"


// The raster commands of the main window's toolbar menu: a raster from an image file registered
// in the viewer ("Вставить растр из файла..."), a registration copied from another instance of
// the plan ("Вставить растр из раздела...") or from another plan file ("Вставить растр из
// плана (проекта, карты)... "), and the copy dialog's list of registered rasters.

// Which instances a plan holds: the open plan's or the one read from another plan file.
struct ЭкземплярыРастров {
    std::function<int(int раздел)> число;  // the highest instance number of a section
    std::function<bool(int раздел, int экземпляр)> есть;
    const ТаблицаРастров* растры = nullptr;
};

// One entry of the copy dialog: the section's tab caption, " (n)" for an instance above 1.
struct ПунктРастра {
    QString текст;
    int раздел = 0;
    int экземпляр = 1;
};

// The registered rasters of every existing instance, in the order of the section table and,
// within a section, of the instances.
std::vector<ПунктРастра> СписокРастров(const ЭкземплярыРастров& источник);

// The instances read from another plan file (its "Раздел" records).
struct ЭкземплярыДругогоПлана {
    std::array<int, ТаблицаРастров::ЧислоРазделов> число{};
    std::vector<std::array<bool, ТаблицаРастров::ЧислоЭкземпляров>> есть =
        std::vector<std::array<bool, ТаблицаРастров::ЧислоЭкземпляров>>(ТаблицаРастров::ЧислоРазделов);
    ЭкземплярыРастров источник(const ТаблицаРастров& растры) const;
};

// The progress text of step j of 50 while another plan file is read.
QString ТекстОткрытияФайла(int j);

// Reads the "Раздел" and "Растр" records of another plan file's text (UTF-8 detected, else
// Windows-1251; CR LF, LF or CR line ends); every other line is passed over. The progress goes
// to the status bar in 50 steps.
void ПрочитатьРастрыДругогоПлана(const QByteArray& bytes, ЭкземплярыДругогоПлана& экземпляры,
                                 ТаблицаРастров& растры);

// What the commands need of the main window.
class СредаРастров {
public:
    virtual ~СредаРастров() = default;
    // The selected tab: its tag (the section key) and caption.
    virtual QString ключВкладки() const = 0;
    virtual QString подписьВкладки() const = 0;
    // The open plan's instances (`ЧислоЭкземпляров`, `ЭкземплярыРазделов`).
    virtual int числоЭкземпляров(int раздел) const = 0;
    virtual bool экземплярЕсть(int раздел, int экземпляр) const = 0;
    // Builds the drawing of (раздел, экземпляр) and registers `растр` (its file set) in the
    // viewer's raster-insertion mode. The registered record is handed to `зарегистрирован` as
    // soon as the registration completes (the viewer may stay open). Returns when the viewer
    // closed.
    virtual void зарегистрироватьВПросмотре(int раздел, int экземпляр, const РастрРаздела& растр,
                                           const std::function<void(const РастрРаздела&)>& зарегистрирован) = 0;
    // `frmImPic` over the entries (never empty); the chosen entry, nothing when cancelled.
    virtual std::optional<ПунктРастра> выбратьРастр(const std::vector<ПунктРастра>& пункты,
                                                    const ТаблицаРастров& растры) = 0;
    // The plan changed: the mark and the main window's caption.
    virtual void планИзменен() = 0;
};

// `ВставитьРастр`, `ЗарегистрироватьРастр`, `ПеренестиРастрИзФайла` over the open plan's
// `РастрыРазделов()`; the other plan's records go to `РастрыДругогоПлана()`.
void ВставитьРастр(СредаРастров& среда);
void ЗарегистрироватьРастр(СредаРастров& среда);
void ПеренестиРастрИзФайла(СредаРастров& среда);
