#pragma once

#include <QString>

#include <memory>

#include "drawing/DrawingModel.h"

// The model of a tab's section instance read for the viewer from a copy of the plan's tables
// (КопияИсточникаЧертежа), and the points as the viewer's workers draw them (ТочкиРисунка).
struct ПрочитанныйЧертеж {
    МодельЧертежа модель;
    // ТочкиРисунка of the model's points as read; null where the drawing was read on the
    // calling thread (a small one: its viewer copies them when it needs them).
    std::shared_ptr<const МассивТочек> точкиРисунка;
};

// Point tables of at least so many rows in all are read off the window's thread: reading
// 10,000 rows held it for tens of milliseconds, 50,000 for hundreds.
inline constexpr qsizetype kСтрокДляЧтенияВФоне = 1000;

// Reads the model from the copy: a small drawing on the calling thread; a large one on a thread of
// the application's pool, while the calling thread's event loop turns (its windows repaint, its
// timers tick), the user's keys and clicks kept for after the reading, as a window opening keeps
// them. An exception of the reading is thrown here.
ПрочитанныйЧертеж ПрочитатьЧертеж(КопияИсточникаЧертежа копия, const QString& ключВкладки,
                                  const QString& подписьВкладки, int версияXML);
