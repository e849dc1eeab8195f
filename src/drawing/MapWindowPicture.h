#pragma once

#include <QString>

#include <functional>

#include "platform/Service.h"

class PlanDocument;

// "Импорт изображения из MapInfo": the map window in front in a running MapInfo saved as an
// image file in the program's "Растры" folder under a free name, and that name written into the
// picture field of the selected drawing section ("Изображение готового чертежа для вставки в
// печатный документ").

// The map exporter: MapInfo reached by its MapBasic statements.
class ЭкспортерКарты {
public:
    enum class Подключение { Есть, НеЗапущена, Ошибка };
    virtual ~ЭкспортерКарты() = default;
    // False when this system has no way to reach MapInfo at all.
    virtual bool Доступен() const { return true; }
    // Attaches to the running MapInfo (never starts one).
    virtual Подключение Подключиться() = 0;
    // Runs one MapBasic statement.
    virtual void Выполнить(const QString& оператор) = 0;
};

// The exporter of this system: MapInfo runs on Windows only, so it cannot be reached here.
template <>
ЭкспортерКарты& Service<ЭкспортерКарты>::fallback();
inline ЭкспортерКарты& экспортерКарты() { return Service<ЭкспортерКарты>::get(); }

// The picture type of the value of "КРТипКартинки": "JPEG", "PNG", "BMP" or "WMF", compared in
// upper case; any other value, an empty one too, gives "JPEG".
QString ТипКартинки(const QString& значение);

// The first free file for the picture in `папкаРастров`: the plan's name (the name box's text
// without its folder and ".vmr"), a blank, the tab's caption without "*", forbidden characters
// removed, then a blank, " (i)" from the second candidate on, and the type in lower case as the
// extension: "План 1 Чертеж .jpeg", "План 1 Чертеж  (1).jpeg".
QString СвободноеИмяКартинки(const QString& папкаРастров, const QString& имяПлана, const QString& подписьВкладки,
                             const QString& тип);

// The MapBasic statement that saves the front window: Save Window FrontWindow() As "path" Type "JPEG".
QString ОператорСохраненияОкна(const QString& путь, const QString& тип);

// `ВставитьКартинку` over the plan's selected tab. `планИзменен` refreshes the main window's
// caption after the field was written.
void ВставитьКартинку(PlanDocument& plan, const QString& ключВкладки, const QString& подписьВкладки,
                      const std::function<void()>& планИзменен);
