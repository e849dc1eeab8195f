#pragma once

#include <QString>

#include <optional>

#include "platform/Service.h"

class ТаблицыПлана;

// What the coordinate copy dialog leaves for the copy and for its own next showing. The values
// live as long as the program runs.

// The source chosen last: an entry key (with its pair letter "С" or "У") or a group code "-1" to
// "-4", and the section instance of an entry. The raster copy dialog keeps its choice in the same
// two values.
struct ВыборИсточника {
    QString КодРастра;
    int НомерРастра = 0;
};
ВыборИсточника& выборРастра();

// The options of the copy dialog. The two "все ..." options are truth values held as text, empty
// until the dialog's first OK.
struct ПараметрыКопирования {
    QString КопироватьВсеТаблицы;
    QString КопироватьВсеЭкземпляры;
    // "из исходной таблицы" for existing and for new points: their styles come from the source.
    bool ТипыСуществующихИзИсходной = false;
    bool ТипыНовыхИзИсходной = false;
};
ПараметрыКопирования& параметрыКопирования();

// The text form of a truth value, and the value a text holds: nothing for a text that is no
// truth value (the empty text among them).
QString ТекстИстины(bool value);
std::optional<bool> ИстинаИзТекста(const QString& text);

// The copy dialog as the copy command sees it: shown modally over the plan's tables; true when
// it was confirmed, after which the values above hold the choice. `fromGr`: the target is a
// drawing table, so the dialog offers the styles of existing and new points.
class ДиалогКопированияКоординат {
public:
    virtual ~ДиалогКопированияКоординат() = default;
    virtual bool Показать(const ТаблицыПлана& plan, bool fromGr) = 0;
};

// The dialog the program shows; until the window library installs one, a dialog that says in one
// line that the copy is not available yet and is never confirmed.
template <>
ДиалогКопированияКоординат& Service<ДиалогКопированияКоординат>::fallback();
inline ДиалогКопированияКоординат& диалогКопирования() { return Service<ДиалогКопированияКоординат>::get(); }
