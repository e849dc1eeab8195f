#pragma once

#include <QString>

#include <functional>

class PlanDocument;
class ОписаниеПоддокумента;

// Wiping what was entered in the sub-document editor: the whole document, or only the values
// that go to the printed document ("NotXML_" ids) or only those that go to the XML. Works on
// the window's document; tables come back to one empty row (ОчиститьТаблицу).
namespace ОчисткаПоддокумента {

// The modes of ОчиститьПоля.
inline constexpr int Все = -1;
inline constexpr int Печатные = 0;
inline constexpr int XML = 1;

// Whether a field takes part in a clearing of `mode` (0 print-only values, 1 XML values).
bool ВыбранПоМоде(const QString& id, int mode);

// ОчиститьЗначения: in every existing instance of every tab, the chosen fields of mode 0 or 1
// emptied: the text kinds, browse, font, colour, nested-document and list fields to "",
// tables to one empty row; dates, check boxes, the settings kinds "Выбор" and "Пароль",
// captions and separators keep their values. True when anything changed.
bool ОчиститьЗначения(ОписаниеПоддокумента& описание, PlanDocument& документ, int mode);

// What ОчиститьПоля needs of its window.
struct Окно {
    // СоздатьФайл: the document rebuilt new and empty (mode -1).
    std::function<void()> создатьФайл;
    // The first panel of the status bar.
    std::function<void(const QString&)> статус;
    // NoSaveM set and the caption renewed.
    std::function<void()> отметитьИзменение;
};

// ОчиститьПоля(mode): after "Данное действие невозможно отменить. Очистить поля?" (Yes),
// mode -1 rebuilds the document empty and modes 0 and 1 clear their values; the document then
// counts as changed. False when the answer was not Yes (nothing changed, no status).
bool ОчиститьПоля(int mode, ОписаниеПоддокумента& описание, PlanDocument& документ, const Окно& окно);

}  // namespace ОчисткаПоддокумента
