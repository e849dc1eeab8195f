#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/Service.h"

// A choice of one entry from a short list (the small modal choice window): a caption, the
// caption of the list, the entries with their data, and the entry chosen at first.
struct ЗапросВыбора {
    QString заголовок;
    QString надписьСписка;
    struct Пункт {
        QString текст;
        int данные = 0;
    };
    QList<Пункт> пункты;
    int выбранный = 0;
};

// The window that lets the user choose. Until the program has one, a choice among several
// entries says in one line that it is not available yet.
class ВыборИзСписка {
public:
    virtual ~ВыборИзСписка() = default;
    // The entry confirmed with OK; nothing when the user cancelled.
    virtual std::optional<ЗапросВыбора::Пункт> выбрать(const ЗапросВыбора& запрос) = 0;
    // False while no window is there to choose in.
    virtual bool доступен() const { return true; }
};

template <>
ВыборИзСписка& Service<ВыборИзСписка>::fallback();
inline ВыборИзСписка& выборИзСписка() { return Service<ВыборИзСписка>::get(); }
